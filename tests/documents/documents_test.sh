#!/bin/sh
# Checks what the documents state about the tree itself:
# - every shell block follows a marker, <!-- run: NAME --> with the block
#   run as `run_block DOCUMENT NAME` by .ci/run or a test in tests/ that it
#   calls, or the large-input recipe's;
#   and every console example <!-- example -->, in a document whose
#   examples recipes_test.sh runs;
# - every link leads to a file, and a heading, that exists;
# - the map of CONTRIBUTING.md names every top-level folder, and every
#   path or file it names exists;
# - every release file a document names is one that
#   packaging/release_files.sh names, and PACKAGING.md's table of release
#   files names each of those;
# - the README's packages for a build from source hold every package that
#   the shell tests of its test command need;
# - every preset of CONTRIBUTING.md's table, but the linux-CPU ones it
#   says otherwise of, has a workflow.
# Usage: documents_test.sh SOURCE_DIR
set -eu
cd "$1"
documents="README.md GUIDE.md CONTRIBUTING.md PACKAGING.md CHANGELOG.md bench/README.md"
# What failed, in a file: the checks in pipelines run in subshells.
failures=$(mktemp)
trap 'rm -f "$failures"' EXIT
fail() {
    echo "documents test: $*" | tee -a "$failures" >&2
}

for doc in $documents; do
    [ -f "$doc" ] || { fail "$doc is missing"; continue; }
    # Each shell block and console example, the line before it, and
    # whether a test runs it.
    awk '/^```(sh|bat|console)$/ { print prev } { prev = $0 }' "$doc" | while IFS= read -r marker; do
        case $marker in
        '<!-- recipe: large input -->') ;;
        '<!-- example -->')
            grep -q "^documents=.*\<$doc\>" tests/documents/recipes_test.sh ||
                fail "$doc: an example, which tests/documents/recipes_test.sh does not run"
            ;;
        '<!-- run: '*' -->')
            name=${marker#'<!-- run: '}
            name=${name%' -->'}
            cat .ci/run tests/*/*.sh | grep -q "^ *\(.* \)\?run_block $doc $name\( .*\)\?$" ||
                fail "$doc: the block '$name' is not run by .ci/run, nor by a test it calls"
            sh tests/documents/doc_block.sh "$doc" "run: $name" >/dev/null || fail "$doc: the block '$name' is cut"
            ;;
        *) fail "$doc: a shell block without a marker, after: $marker" ;;
        esac
    done
    # Each link that is not to the web leads to a file and a heading.
    sh tests/documents/doc_links.sh "$doc" | while IFS= read -r broken; do fail "$doc: the link $broken"; done
done

# The map: every top-level folder as `NAME/`, and every path in
# backquotes that exists, from the top or as a file somewhere in the tree.
map=$(awk '/<!-- map -->/ { on = 1 } /<!-- end of map -->/ { on = 0 } on' CONTRIBUTING.md)
[ -n "$map" ] || fail "CONTRIBUTING.md has no map"
files=$(git ls-files 2>/dev/null || find . -path ./build -prune -o -type f -print | sed 's|^\./||')
for folder in $(printf '%s\n' "$files" | sed -n 's|^\([^/]*\)/.*|\1|p' | sort -u); do
    printf '%s\n' "$map" | grep -qF "\`$folder/\`" || fail "the map does not name $folder/"
done
for named in $(printf '%s\n' "$map" | grep -o '`[^` ]*[./][^` ]*`' | tr -d '`' | sort -u); do
    [ -e "$named" ] && continue
    printf '%s\n' "$files" | grep -q "\(^\|/\)$named\$" || fail "the map names $named, which is not there"
done

# The release files, named for the version VERSION, as the documents
# write it: in a document's name, CPU and ARCH stand for a processor as
# `*` does, for whatever a release file has there.
set -f # the names are patterns, never to be matched against files here
version=VERSION
. packaging/release_files.sh
made=$(release_files && package_files)
[ -n "$made" ] || fail "packaging/release_files.sh names no release file"
named_by() { # the name, as a shell pattern, of each release file that FILE... names
    grep -ho 'utf8hex[-_][A-Za-z0-9_.*+-]*\.\(tar\.gz\|zip\|deb\|rpm\|wasm\|msi\|pkg\.tar\.zst\|tgz\|whl\)' "$@" |
        sed 's/CPU/*/g; s/ARCH/*/g' | sort -u
}
matches() { # PATTERN: whether one of the release files $made is PATTERN
    for file in $made; do
        # shellcheck disable=SC2254 # the name is a pattern
        case $file in $1) return 0 ;; esac
    done
    return 1
}
for pattern in $(named_by README.md GUIDE.md CONTRIBUTING.md PACKAGING.md bench/README.md); do
    matches "$pattern" || fail "the documents name $pattern, which no release file is"
done
table=$(awk '/^## Release files$/ { on = 1; next } /^## / { on = 0 }
             on && /^\| `/ { split($0, cell, "|"); print cell[2] }' PACKAGING.md |
        sed 's/^ *`\([^`]*\)`.*/\1/; s/CPU/*/g; s/ARCH/*/g')
[ -n "$table" ] || fail "PACKAGING.md has no table of release files"
for file in $made; do
    listed=
    for pattern in $table; do
        # shellcheck disable=SC2254 # the name is a pattern
        case $file in $pattern) listed=yes ;; esac
    done
    [ -n "$listed" ] || fail "PACKAGING.md's table of release files does not name $file"
done

# The packages that each shell test ctest runs needs, by its `need` lines
# (those in an `if` are needed only where the `if` says): all in the
# README's list, or Debian's own (essential). The test of versions runs
# only where rpm is installed.
readme_packages=$(sh tests/documents/doc_block.sh README.md 'packages: source' | tr '\n' ' ')
[ -n "$readme_packages" ] || fail "README.md names no packages for a build from source"
if command -v dpkg-query >/dev/null; then
    given=" $readme_packages $(dpkg-query -W -f '${Package} ${Essential}\n' |
        awk '$2 == "yes" { printf "%s ", $1 }')"
    scripts=$(for list in $(find tests -mindepth 2 -name CMakeLists.txt | sort); do
        sed -n "s|.*sh \${CMAKE_CURRENT_SOURCE_DIR}/\([a-z_]*\.sh\).*|${list%/CMakeLists.txt}/\1|p" "$list"
    done | grep -v '/versions_test\.sh$')
    [ -n "$scripts" ] || fail "no CMakeLists.txt in tests/ runs a shell test"
    for script in $scripts; do
        # shellcheck disable=SC2013 # a name a word: none holds a blank
        for package in $(sed -n 's/^need [^ ]* \([^ ]*\)$/\1/p' "$script"); do
            case $given in *" $package "*) ;; *)
                fail "$script needs $package, which README.md's packages for a build from source lack" ;;
            esac
        done
    done
fi

# Every preset of the table has a workflow, but the linux-CPU ones, of
# which the table says that they take three commands.
workflows=$(cmake --workflow --list-presets 2>/dev/null | sed -n 's/^ *"\([^"]*\)".*/\1/p')
[ -n "$workflows" ] || fail "cmake lists no workflow preset"
for preset in $(awk '/^## Presets$/ { on = 1; next } /^## / { on = 0 }
        on && /^\| `/ { split($0, cell, "|"); print cell[2] }' CONTRIBUTING.md |
        grep -o '`[^`]*`' | tr -d '`' | grep -v '^linux-CPU$'); do
    printf '%s\n' "$workflows" | grep -qxF "$preset" ||
        fail "CONTRIBUTING.md's preset $preset has no workflow for cmake --workflow --preset"
done

# The forms of bytes that GUIDE.md says the page takes are those that the
# page itself names where it cannot read a paste (web/pasted.js).
guide_forms=$(tr '\n' ' ' <GUIDE.md | sed -n 's/.*or bytes as \(.*\), and the page writes.*/\1/p' |
    grep -o '`[^`]*`' | tr -d '`' | sort)
page_forms=$(sed -n 's/.*two hex digits, as in \(.*\)\.`,$/\1/p' web/pasted.js |
    sed 's/, /\n/g; s/ or /\n/' | sed 's/\\\\/\\/g' | sort)
{ [ -n "$page_forms" ] && [ "$guide_forms" = "$page_forms" ]; } ||
    fail "GUIDE.md gives the page's forms of bytes as '$(printf '%s\n' "$guide_forms" | paste -s -d ' ')'," \
        "where the page takes '$(printf '%s\n' "$page_forms" | paste -s -d ' ')'"

# Every build a block configures uses every core, as CONTRIBUTING.md says:
# with Ninja, through a preset or by name, never one Makefile job.
for doc in $documents; do
    awk '/^```sh$/ { on = 1; next } /^```$/ { on = 0 } on' "$doc" | grep -E 'cmake (-S|-B)' | grep -v -- '-G Ninja' |
        while IFS= read -r line; do fail "$doc configures a build with Make, on one core: $line"; done
done

[ ! -s "$failures" ] || exit 1
echo "documents test: every block runs, every link leads somewhere, the map matches the tree," \
    "every release file named is made, the packages named for the tests suffice, every preset has a workflow," \
    "the page's forms of bytes are the guide's, every build configured uses Ninja"
