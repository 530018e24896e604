#!/bin/sh
# Installs a build under a fresh prefix and packages it as a .deb, then
# checks that both hold a working utf8hex, its manual page, completions and
# documents, whose links all lead somewhere, and that the package says
# what it is; and, where rpm is installed, that the .rpm's changelog is the
# .deb's, that its licence names glibc's where it links glibc, and that
# rpmlint, where it is installed, finds nothing.
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -eu
build=$(cd "$2" && pwd)
cd "$1"
. packaging/need.sh
need dpkg-deb dpkg
need man man-db
# The .rpm's changelog is read against the .deb's, where rpm is installed.
if command -v rpm >/dev/null; then
    need dpkg-parsechangelog dpkg-dev
fi
version='' # the build's
facts=$(cmake -P packaging/package_info.cmake "$build" version)
eval "$facts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { printf 'install test: %s\n' "$1" >&2; exit 1; }

# expect_links_resolve ROOT : every link of every document that ROOT
# holds leads to a file and a heading there, where the document is.
expect_links_resolve() {
    documents=$(find "$1/share/doc/utf8hex" -name '*.md' -o -name '*.md.gz')
    [ -n "$documents" ] || fail "$1 holds no document"
    for document in $documents; do
        broken=$(sh tests/documents/doc_links.sh "$document")
        [ -z "$broken" ] || fail "in the installed $document, the link $broken"
    done
}

# expect_working_tree ROOT FILE... : ROOT holds the files every install
# has, and the FILEs of its kind, and a program that works; every link of
# its documents leads somewhere.
expect_working_tree() {
    root=$1
    shift
    for file in bin/utf8hex share/man/man1/utf8hex.1.gz share/bash-completion/completions/utf8hex \
        share/fish/vendor_completions.d/utf8hex.fish "$@"; do
        [ -f "$root/$file" ] || fail "$root lacks $file"
    done
    out=$("$root/bin/utf8hex" -c 41 E9 20AC)
    [ "$out" = "41 C3 A9 E2 82 AC" ] || fail "the installed program printed '$out'"
    expect_links_resolve "$root"
}
# What a prefix install holds beside those, and what it must not: Debian's
# own files belong to the package alone.
prefix_files="share/doc/utf8hex/README.md share/doc/utf8hex/GUIDE.md share/doc/utf8hex/LICENSE
    share/zsh/site-functions/_utf8hex"
# The licence of each library linked into the program, which the build
# names: beside LICENSE in an install, in the copyright file in the package.
notices=$( (cd "$build" && ls licences) 2>/dev/null || true)
expect_prefix_tree() {
    # shellcheck disable=SC2086 # a file a word
    expect_working_tree "$1" $prefix_files
    for notice in $notices; do
        cmp -s "$build/licences/$notice" "$1/share/doc/utf8hex/$notice" ||
            fail "$1 lacks $notice, or holds another"
    done
    for file in share/doc/utf8hex/copyright share/doc/utf8hex/changelog.gz share/lintian; do
        [ ! -e "$1/$file" ] || fail "a prefix install holds Debian's $file"
    done
}
package_files="share/doc/utf8hex/README.md.gz share/doc/utf8hex/GUIDE.md.gz share/doc/utf8hex/copyright
    share/doc/utf8hex/changelog.gz share/zsh/vendor-completions/_utf8hex
    share/lintian/overrides/utf8hex"
expect_package_tree() {
    # shellcheck disable=SC2086 # a file a word
    expect_working_tree "$1" $package_files
    [ ! -e "$1/share/doc/utf8hex/LICENSE" ] || fail "the package holds LICENSE beside copyright"
    for notice in $notices; do
        grep -qx "License: ${notice#LICENSE.}" "$1/share/doc/utf8hex/copyright" ||
            fail "the package's copyright file lacks the licence of ${notice#LICENSE.}"
    done
}

# bash_completes FILE WORD... : what the bash completion in FILE offers for
# the last WORD of the command line WORD...
bash_completes() {
    bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _utf8hex
        echo "${COMPREPLY[*]}"' sh "$@"
}

# From the build tree, as the README and PACKAGING.md say.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
expect_prefix_tree "$work/prefix"
MANWIDTH=80 man -M "$work/prefix/share/man" -P cat utf8hex 2>/dev/null |
    grep -q 'utf8hex - convert hexadecimal code values' || fail "man utf8hex does not find the page"
completion=$work/prefix/share/bash-completion/completions/utf8hex
reply=$(bash_completes "$completion" utf8hex -)
[ "$reply" = "-c -e" ] || fail "bash completion offers '$reply' for the mode flag"
reply=$(bash_completes "$completion" utf8hex -c 41)
[ -z "$reply" ] || fail "bash completion offers '$reply' for a token"
# After a redirection, a file name, as everywhere else.
mkdir "$work/files" && touch "$work/files/out.txt"
reply=$(cd "$work/files" && bash_completes "$completion" utf8hex -c 41 '>' o)
[ "$reply" = "out.txt" ] || fail "bash completion offers '$reply' after a redirection"
# The bash-completion package finds it by itself, as the README says, in
# ~/.local, where the prefix is here.
loader=/usr/share/bash-completion/bash_completion
if [ -f "$loader" ]; then
    mkdir "$work/home" && ln -s "$work/prefix" "$work/home/.local"
    env -u XDG_DATA_HOME -u BASH_COMPLETION_USER_DIR HOME="$work/home" \
        bash --norc -c '. "$1" && __load_completion utf8hex && complete -p utf8hex' sh "$loader" |
        grep -q -- '-F _utf8hex utf8hex$' || fail "bash-completion does not find the completion in ~/.local"
else
    echo "install test: bash-completion is not installed, so its loading of the completion is not checked (apt-get install bash-completion)"
fi

# fish, from where it looks under a prefix's share (as ~/.local/share), for
# the program on PATH, as fish loads no completion for a command it cannot
# find: the modes with their words, and no file names after one.
if command -v fish >/dev/null; then
    fish_completes() { # COMMAND_LINE: what fish offers at its end, in $work/files
        (cd "$work/files" && HOME=$work/fish-home XDG_DATA_DIRS=$work/prefix/share \
            PATH="$work/prefix/bin:$PATH" fish -c 'complete -C $argv[1]' "$1")
    }
    compress=$(printf -- '-c\tcompress code values into UTF-8 bytes')
    expand=$(printf -- '-e\texpand UTF-8 bytes into code values')
    # The modes, each alone: never one joined to the other (-ce, -ec).
    for line in 'utf8hex -' 'utf8hex -c' 'utf8hex -e'; do
        case $line in
        *-) expected="$compress
$expand" ;;
        *-c) expected=$compress ;;
        *-e) expected=$expand ;;
        esac
        reply=$(fish_completes "$line")
        [ "$reply" = "$expected" ] || fail "fish completes '$line' with '$reply'"
    done
    for line in 'utf8hex -c ' 'utf8hex -e 41 ' 'utf8hex -c 41 o'; do
        reply=$(fish_completes "$line")
        [ -z "$reply" ] || fail "fish offers '$reply' after '$line'"
    done
else
    echo "install test: fish is not installed, so its completion is not run (apt-get install fish)"
fi

# Under /usr as a distribution installs it, with DESTDIR: still no Debian
# file, which only the Debian package holds.
DESTDIR=$work/destdir cmake --install "$build" --prefix /usr >/dev/null
expect_prefix_tree "$work/destdir/usr"

# From the package.
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = utf8hex ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), not $version"
[ "$(field Section)" = utils ] || fail "package section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "the package names no maintainer"
[ "$(field Suggests)" = bash-completion ] || fail "the package does not suggest bash-completion"
[ -z "$(field Depends)" ] || fail "the static program should depend on nothing, not $(field Depends)"
field Description | grep -q 'UTF-8' || fail "the package has no description"
dpkg-deb -x "$deb" "$work/root"
expect_package_tree "$work/root/usr"
# zsh finds the package's completion where Debian's zsh looks for it.
if command -v zsh >/dev/null; then
    zsh -f -c 'print -l $fpath' | grep -qx /usr/share/zsh/vendor-completions ||
        fail "zsh does not search /usr/share/zsh/vendor-completions"
    found=$(zsh -f -c 'fpath=("$1" $fpath); autoload -Uz compinit; compinit -u -d "$2"
        print -r -- "$_comps[utf8hex]"' zsh "$work/root/usr/share/zsh/vendor-completions" \
        "$work/zcompdump")
    [ "$found" = _utf8hex ] || fail "zsh's compinit does not load the package's completion"
fi

# Installed and removed by dpkg itself, in a root of its own.
dpkg_root=$work/dpkg
mkdir -p "$dpkg_root/var/lib/dpkg/info" "$dpkg_root/var/lib/dpkg/updates"
touch "$dpkg_root/var/lib/dpkg/status" "$dpkg_root/var/lib/dpkg/available"
# dpkg wants ldconfig and start-stop-daemon on PATH, where a user's PATH
# on Debian has no sbin.
dpkg_in_root() {
    PATH=$PATH:/usr/sbin:/sbin dpkg --root="$dpkg_root" --log=/dev/null --force-not-root "$@" >/dev/null
}
dpkg_in_root -i "$deb" || fail "dpkg cannot install the package"
expect_package_tree "$dpkg_root/usr"
dpkg_in_root -r utf8hex || fail "dpkg cannot remove the package"
[ ! -e "$dpkg_root/usr/bin/utf8hex" ] || fail "removing the package left the program behind"

# The .rpm's changelog is the .deb's, entry for entry, as rpm reads it:
# each entry's day, maintainer, version and items, where rpm is installed.
packages=$(basename "$deb")
if command -v rpm >/dev/null; then
    (cd "$build" && cpack -G RPM -B "$work/rpm-package" >"$work/cpack-rpm.log" 2>&1) ||
        { cat "$work/cpack-rpm.log" >&2; fail "cpack cannot make the .rpm"; }
    rpm=$(ls "$work"/rpm-package/*.rpm)
    packages="$packages and $(basename "$rpm")"
    release=$(rpm -qp --qf '%{RELEASE}' "$rpm")
    # A program on glibc carries glibc's licence, the LGPL, and rpmlint
    # knows the licence as a whole.
    if [ -e "$build/licences/LICENSE.glibc" ]; then
        rpm -qp --qf '%{LICENSE}' "$rpm" | grep -q ' LGPL-2\.1-or-later ' ||
            fail "the .rpm's licence, $(rpm -qp --qf '%{LICENSE}' "$rpm"), does not name glibc's"
    fi
    if command -v rpmlint >/dev/null; then
        sh packaging/rpm/rpmlint.sh "$rpm" >"$work/rpmlint" 2>&1 ||
            { cat "$work/rpmlint" >&2; fail "rpmlint finds fault with the .rpm"; }
    fi
    [ "$(rpm -qp --qf '%{VERSION}' "$rpm")" = "$version" ] || fail "the .rpm is not of version $version"
    debian_changelog=$work/root/usr/share/doc/utf8hex/changelog.gz
    gzip -dc "$debian_changelog" >"$work/changelog"
    dpkg-parsechangelog -l "$work/changelog" --all --format rfc822 >"$work/entries"
    [ "$(sed -n 's/^Version: //p' "$work/entries" | head -n 1)" = "$version" ] ||
        fail "the .deb's changelog does not open with version $version"
    sed -n 's/^Date: //p' "$work/entries" | while read -r date; do
        date -u -d "$date" '+%a %b %d %Y'
    done >"$work/days"
    sed -n 's/^Maintainer: //p' "$work/entries" >"$work/maintainers"
    sed -n 's/^Version: //p' "$work/entries" >"$work/versions"
    paste -d '|' "$work/days" "$work/maintainers" "$work/versions" |
        sed "s/\$/-$release/; s/|\([^|]*\)|/|\1 - /" >"$work/deb-entries"
    rpm -qp --qf '[%{CHANGELOGTIME:day}|%{CHANGELOGNAME}\n]' "$rpm" >"$work/rpm-entries"
    cmp -s "$work/deb-entries" "$work/rpm-entries" ||
        fail "the .rpm's changelog entries are not the .deb's:
$(diff "$work/deb-entries" "$work/rpm-entries")"
    [ "$(head -n 1 "$work/maintainers")" = "$(field Maintainer)" ] ||
        fail "the changelog's maintainer is not the package's, $(field Maintainer)"
    # The README sends a report of a fault to this maintainer, by either name.
    [ "$(rpm -qp --qf '%{PACKAGER}' "$rpm")" = "$(field Maintainer)" ] ||
        fail "the .rpm's Packager is not the .deb's Maintainer, $(field Maintainer)"
    # The items, each a line, with neither format's marks.
    grep '^  ' "$work/changelog" | sed 's/^ *\* /\n/; s/^ *//' | tr '\n' ' ' >"$work/deb-items"
    rpm -qp --qf '[%{CHANGELOGTEXT}\n]' "$rpm" | sed 's/^- /\n/; s/^ *//' | tr '\n' ' ' \
        >"$work/rpm-items"
    [ -s "$work/deb-items" ] || fail "the .deb's changelog has no items"
    cmp -s "$work/deb-items" "$work/rpm-items" || fail "the .rpm's changelog items are not the .deb's"
else
    echo "install test: rpm is not installed, so the .rpm is not checked (apt-get install rpm)"
fi
echo "install test: prefix and packages $packages work"
