#!/bin/sh
# Versions sort by the history, for dpkg, for rpm, and for pacman's
# vercmp as the Arch package holds them (pacman_version):
# - each pair of neighbours of main, named as cmake/version.cmake names
#   them, whatever the dates of their commits;
# - a commit dated earlier than its parent, as a rebase makes one;
# - a snapshot against the release it follows, the next one, and the
#   version of a tree that knows no commit.
# And a build takes the right version:
# - PACKAGING.md's example is the version of its commit;
# - an export unpacked inside another repository knows no commit, not
#   that repository's, and its configure names every variable it needs;
# - a `git worktree` takes its own commit's;
# - git's settings (core.abbrev) change nothing;
# - a tagged commit builds as the release;
# - a work tree that differs from its commit, tagged or not, builds as a
#   snapshot that says so, between its commit and the next release, with
#   a changelog within 80 columns, and no source tarball is made of it.
# - a commit dated 0 (1970) is a snapshot of its day; SOURCE_DATE_EPOCH=0
#   stamps 0;
# - a clone that another user owns stops configure with git's words, and
#   is its commit once the builder trusts it (as root, who can make one).
# Usage: versions_test.sh SOURCE_DIR RELEASE
set -eu
cd "$1"
source=$PWD
release=$2
fail() { echo "versions test: $*" >&2; exit 1; }
. packaging/need.sh
need dpkg dpkg
need rpm rpm
need git git
# pacman's, where it is installed.
if command -v vercmp >/dev/null; then
    pacman=vercmp
else
    pacman=
    echo "versions test: vercmp is not installed, so pacman's order is not checked (apt-get install pacman-package-manager)"
fi
# packaging/release_files.sh names pacman's form of a version.
version=VERSION
. packaging/release_files.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sorts_before OLDER NEWER : every tool puts OLDER first.
sorts_before() {
    dpkg --compare-versions "$1" lt "$2" || fail "dpkg does not sort $1 before $2"
    order=$(rpm --eval "%{lua: print(rpm.vercmp('$1', '$2'))}")
    [ "$order" = -1 ] || fail "rpm does not sort $1 before $2 (rpm.vercmp gives '$order')"
    [ -z "$pacman" ] || order=$(vercmp "$(pacman_version "$1")" "$(pacman_version "$2")")
    [ -z "$pacman" ] || [ "$order" = -1 ] ||
        fail "pacman does not sort $(pacman_version "$1") before $(pacman_version "$2") (vercmp gives '$order')"
}
version_of() { # COMMIT, in the repository of the current folder
    set -- "$1" "$(git log -1 --format=%ct "$1")" "$(git rev-list --count "$1")"
    cmake -DRELEASE="$release" -DEPOCH="$2" -DCOUNT="$3" \
        -DCOMMIT="$(git rev-parse "$1" | cut -c 1-7)" -P "$source/cmake/version.cmake" 2>&1
}

commits=$(git rev-list --first-parent --reverse HEAD)
[ "$(printf '%s\n' "$commits" | wc -l)" -ge 2 ] || fail "no history to read"
older=
pairs=0
for commit in $commits; do
    newer=$(version_of "$commit")
    if [ -n "$older" ]; then
        sorts_before "$older" "$newer"
        pairs=$((pairs + 1))
    else
        first=$newer
    fi
    older=$newer
done
next_release=${release%.*}.$((${release##*.} + 1))
unknown=$release+0unknown
sorts_before "$release" "$unknown"
sorts_before "$unknown" "$first"
sorts_before "$release" "$first"
sorts_before "$newer" "$next_release"

# A child whose commit date is a year before its parent's.
git init -q "$work/rebased"
(
    cd "$work/rebased"
    commit_at() { # DATE
        GIT_AUTHOR_DATE=$1 GIT_COMMITTER_DATE=$1 git -c user.name=A -c user.email=a@example.org \
            commit -q --allow-empty -m "$1"
    }
    commit_at 2026-12-24T12:00:00Z
    commit_at 2025-12-24T12:00:00Z
    sorts_before "$(version_of HEAD~1)" "$(version_of HEAD)"
)

example=$(grep -o "\`$release+[0-9]*\.git[0-9]*\.[0-9a-f]*\`" PACKAGING.md | tr -d '`')
[ -n "$example" ] || fail "PACKAGING.md shows no snapshot version"
example_commit=${example##*.}
git cat-file -e "$example_commit^{commit}" 2>/dev/null ||
    fail "PACKAGING.md's example names $example_commit, which is no commit here"
[ "$(version_of "$example_commit")" = "$example" ] ||
    fail "PACKAGING.md's example $example is not its commit's version, $(version_of "$example_commit")"

# The files of the tree, as git archive gives them, unpacked inside a
# repository of another author, and configured as a packager would.
git init -q "$work/outer"
git -C "$work/outer" -c user.name=Outer -c user.email=o@example.org commit -q --allow-empty -m outer
mkdir "$work/outer/utf8hex"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$work/outer/utf8hex"
configure() { # TREE BUILD_DIR, then the environment's assignments
    tree=$1 build=$2
    shift 2
    env -u DEBFULLNAME -u DEBEMAIL -u SOURCE_DATE_EPOCH "$@" \
        cmake -S "$tree" -B "$build" -DBUILD_TESTING=OFF >"$build.log" 2>&1
}
built_as() ( # BUILD_DIR: the version its packages carry
    facts=$(cmake -P "$source/packaging/package_info.cmake" "$1" version)
    eval "$facts"
    echo "$version"
)
export=$work/outer/utf8hex
! configure "$export" "$work/unknown" ||
    fail "an export inside another repository configures without a date or a maintainer"
said() { tr -s ' \n' ' ' <"$1.log"; } # what a configure said, unwrapped
said "$work/unknown" | grep -q 'set SOURCE_DATE_EPOCH .* and set DEBFULLNAME and DEBEMAIL' ||
    fail "an export's configure does not name all it needs at once: $(tail -n 5 "$work/unknown.log")"
! configure "$export" "$work/nobody" SOURCE_DATE_EPOCH=1 ||
    fail "an export inside another repository took its maintainer: $(grep -h CONTACT "$work/nobody/CPackConfig.cmake")"
said "$work/nobody" | grep -q 'set DEBFULLNAME and DEBEMAIL' ||
    fail "an export that names no maintainer does not say what to set: $(tail -n 5 "$work/nobody.log")"
configure "$export" "$work/packaged" SOURCE_DATE_EPOCH=1 "DEBEMAIL=Packager <p@example.org>" ||
    fail "an export with SOURCE_DATE_EPOCH and DEBEMAIL fails: $(tail -n 5 "$work/packaged.log")"
[ "$(built_as "$work/packaged")" = "$unknown" ] ||
    fail "an export inside another repository is $(built_as "$work/packaged"), not $unknown"

# A checkout that `git worktree add` made is the top of a work tree of its
# own, and builds as its commit.
git clone -q --shared "$source" "$work/clone"
git -C "$work/clone" worktree add -q --detach "$work/worktree" HEAD
cp -R "$export/." "$work/worktree/" # this tree's files, on that commit
configure "$work/worktree" "$work/from-worktree" ||
    fail "a git worktree does not configure: $(tail -n 5 "$work/from-worktree.log")"
expected=$(cd "$work/worktree" && version_of HEAD)
# (This tree's files differ from the commit where they are not committed.)
[ -z "$(git -C "$work/worktree" status --porcelain --untracked-files=no)" ] ||
    expected=$(printf %s "$expected" | sed 's/\.git/.gitmod/')
[ "$(built_as "$work/from-worktree")" = "$expected" ] ||
    fail "a git worktree is $(built_as "$work/from-worktree"), not $expected"

# This tree's files as a commit of their own, configured again and again
# in one folder: with git's settings of a builder, tagged, and changed.
git init -q "$work/own"
cp -R "$export/." "$work/own/"
git -C "$work/own" add -A
git -C "$work/own" -c user.name=A -c user.email=a@example.org commit -q -m own
own_version=$(cd "$work/own" && version_of HEAD)
own_is() { # WHAT EXPECTED: the tree configures, and builds as EXPECTED
    configure "$work/own" "$work/own-build" || fail "$1 does not configure: $(tail -n 5 "$work/own-build.log")"
    [ "$(built_as "$work/own-build")" = "$2" ] || fail "$1 is $(built_as "$work/own-build"), not $2"
}
own_is "a commit" "$own_version"
git -C "$work/own" config core.abbrev 12
own_is "a commit with core.abbrev=12" "$own_version"
git -C "$work/own" tag "v$release"
own_is "the commit tagged v$release" "$release"
echo >>"$work/own/README.md"
changed=$(printf %s "$own_version" | sed 's/\.git/.gitmod/')
own_is "the tagged commit with a changed work tree" "$changed"
sorts_before "$release" "$changed"
sorts_before "$own_version" "$changed"
sorts_before "$changed" "$next_release"
git -C "$work/own" tag -d "v$release" >/dev/null
own_is "a commit with a changed work tree" "$changed"
# Its snapshot's changelog says so within Debian's 80 columns.
long=$(awk 'length($0) > 80' "$work/own-build/changelog")
[ -z "$long" ] || fail "the changelog of a changed work tree runs past 80 columns: $long"
! cmake --build "$work/own-build" --target source_tarball >"$work/tarball.log" 2>&1 ||
    fail "a changed work tree makes a source tarball, which holds only its commit"
grep -q 'differs from its commit' "$work/tarball.log" ||
    fail "the source tarball of a changed work tree fails without saying why: $(tail -n 3 "$work/tarball.log")"

# A commit of 1970's first second (a date of 0) is a snapshot of that
# day, as any other; SOURCE_DATE_EPOCH=0 is that date too, and stamps it.
git init -q "$work/epoch0"
cp -R "$export/." "$work/epoch0/"
git -C "$work/epoch0" add -A
GIT_AUTHOR_DATE='@0 +0000' GIT_COMMITTER_DATE='@0 +0000' \
    git -C "$work/epoch0" -c user.name=A -c user.email=a@example.org commit -q -m 1970
epoch0_version=$(cd "$work/epoch0" && version_of HEAD)
# (Its one commit counts itself, as a snapshot's count does.)
case $epoch0_version in "$release+1.git19700101."*) ;; *) fail "the one commit of 1970 is $epoch0_version" ;; esac
configure "$work/epoch0" "$work/epoch0-build" || fail "a commit of 1970 does not configure: $(tail -n 5 "$work/epoch0-build.log")"
[ "$(built_as "$work/epoch0-build")" = "$epoch0_version" ] ||
    fail "a commit of 1970 is $(built_as "$work/epoch0-build"), not $epoch0_version"
configure "$work/worktree" "$work/stamped" SOURCE_DATE_EPOCH=0 ||
    fail "SOURCE_DATE_EPOCH=0 does not configure: $(tail -n 5 "$work/stamped.log")"
stamped=$(cmake -P "$source/packaging/package_info.cmake" "$work/stamped" epoch)
[ "$stamped" = "epoch='0'" ] || fail "SOURCE_DATE_EPOCH=0 stamps the files with $stamped"
# A maintainer's name with a quote in it reaches the scripts whole, through
# the shell that reads the facts.
configure "$work/worktree" "$work/quoted" DEBFULLNAME="Dara O'Neill" DEBEMAIL=dara@example.org ||
    fail "a maintainer with a quote does not configure: $(tail -n 5 "$work/quoted.log")"
facts=$(cmake -P "$source/packaging/package_info.cmake" "$work/quoted" maintainer epoch)
maintainer='' epoch=''
eval "$facts"
{ [ "$maintainer" = "Dara O'Neill <dara@example.org>" ] && [ -n "$epoch" ]; } ||
    fail "the facts of a maintainer with a quote read as '$maintainer', '$epoch': $facts"

# A clone that another user owns, which git refuses to read: configure
# stops, with git's words, which name safe.directory, however much the
# environment gives; once the builder trusts it, it is its commit.
if [ "$(id -u)" -eq 0 ]; then
    git clone -q "$work/epoch0" "$work/foreign"
    chown -R nobody:nogroup "$work/foreign"
    ! configure "$work/foreign" "$work/foreign-build" SOURCE_DATE_EPOCH=1 "DEBEMAIL=Packager <p@example.org>" ||
        fail "a clone another user owns configures as $(built_as "$work/foreign-build")"
    { said "$work/foreign-build" | grep -q 'another user owns' &&
        said "$work/foreign-build" | grep -qF "dubious ownership in repository at '$work/foreign'" &&
        said "$work/foreign-build" | grep -qF "git config --global --add safe.directory $work/foreign"; } ||
        fail "a clone another user owns stops without git's words: $(tail -n 5 "$work/foreign-build.log")"
    printf '[safe]\n\tdirectory = %s\n' "$work/foreign" >"$work/trusting.gitconfig"
    configure "$work/foreign" "$work/trusted-build" GIT_CONFIG_GLOBAL="$work/trusting.gitconfig" ||
        fail "a trusted clone of another user's does not configure: $(tail -n 5 "$work/trusted-build.log")"
    [ "$(built_as "$work/trusted-build")" = "$epoch0_version" ] ||
        fail "a trusted clone of another user's is $(built_as "$work/trusted-build"), not $epoch0_version"
else
    echo "versions test: not root, so no clone of another user's can be made to configure"
fi

echo "versions test: $pairs neighbours of main, a commit older than its parent and $unknown" \
    "sort in order for dpkg, rpm${pacman:+ and pacman}; an export inside another repository knows no commit," \
    "a git worktree its own; a changed tree is never the release; a commit of 1970 and" \
    "SOURCE_DATE_EPOCH=0 are dates; a clone another user owns stops with git's words"
