#!/bin/sh
# Scripts that cannot do their work say so in one line, at once, before
# they make or remove anything:
# - dist.sh, given a folder that exists and holds more than this project's
#   release files and their SHA256SUMS, which it leaves as it is: another
#   project's, with a SHA256SUMS of their own, among them. An earlier run's
#   output it replaces whole.
# - dist.sh, in a tree whose versions would be wrong or that cannot make
#   the source tarball: a shallow clone, a work tree that differs from its
#   commit, a source tarball's tree, an export, and a clone that another
#   user owns, which git refuses to read.
# - .ci/debian-node, given a folder whose node is not its own.
# - bench/compare and dist.sh without their tools (dist.sh's bsdtar among
#   them), and the install test with rpm but without dpkg-parsechangelog,
#   each naming the package to install.
# And every such line of the builds is made by cmake/needs.cmake.
# Usage: refusals_test.sh SOURCE_DIR
set -eu
cd "$1"
source=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "refusals test: $*" >&2; exit 1; }
. packaging/need.sh
need git git
need sha256sum coreutils

# refuses WHAT SAID COMMAND...: COMMAND ends with status 1 and one line on
# standard error that holds SAID, and prints nothing else.
refuses() {
    what=$1 said=$2
    shift 2
    if "$@" >"$work/out" 2>"$work/err"; then
        fail "$what: the script went on"
    fi
    { [ "$(wc -l <"$work/err")" -eq 1 ] && grep -qF -- "$said" "$work/err" && [ ! -s "$work/out" ]; } ||
        fail "$what: not one line that says '$said': $(cat "$work/out" "$work/err")"
}

# This tree's files, as they are, in a folder of their own.
export_to() {
    mkdir "$1"
    git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$1"
}
# dist_refuses WHAT SAID TREE: dist.sh of TREE refuses, and makes nothing
# there or where it was to write.
dist_refuses() {
    refuses "$1" "$2" sh "$3/packaging/dist.sh" "$work/release-files"
    [ ! -e "$3/build" ] || fail "$1: dist.sh made $3/build"
    [ ! -e "$work/release-files" ] || fail "$1: dist.sh made its output"
}
# This tree's dist.sh, over the committed one of a clone.
with_this_dist() {
    cp packaging/dist.sh packaging/dist_output.sh "$1/packaging/"
}

# A folder of the user's, with a file in it, and an empty one.
export_to "$work/tree"
mkdir "$work/mine" "$work/empty"
echo "a file of the user's" >"$work/mine/notes.txt"
echo "a file of the user's" >"$work/a-file"
for given in mine empty a-file; do
    refuses "a folder of the user's, $given" "$work/$given exists" \
        sh "$work/tree/packaging/dist.sh" "$work/$given"
    [ ! -e "$work/tree/build" ] || fail "a folder of the user's, $given: dist.sh made a build"
done
[ "$(cat "$work/mine/notes.txt")" = "a file of the user's" ] || fail "dist.sh changed the user's file"
[ "$(cat "$work/a-file")" = "a file of the user's" ] || fail "dist.sh changed the user's file"
[ -d "$work/empty" ] || fail "dist.sh removed the user's empty folder"

# An earlier run's output, of this version or another, told from one a
# user added to or changed, and from another project's release files that
# their own SHA256SUMS vouches for, as a folder of downloads may hold.
. packaging/dist_output.sh
vouched() { # FOLDER NAME...: the files NAME... and their SHA256SUMS
    folder=$1
    shift
    mkdir "$folder"
    for name; do printf '%s\n' "$name" >"$folder/$name"; done
    (cd "$folder" && sha256sum -- * >SHA256SUMS)
}
earlier() { vouched "$1" utf8hex-1.0.0.tar.gz utf8hex-1.0.0-web.zip; }
earlier "$work/earlier"
vouched "$work/others" utf8hex-1.0.0+57.git20261222.79dc0f4-x86_64-linux.tar.gz \
    utf8hex_1.0.0+0unknown_arm64.deb utf8hex-1.0.0-1.s390x.rpm utf8hex-1.0.0_1-1-x86_64.pkg.tar.zst \
    utf8hex-1.0.0.tgz utf8hex-1.0.0-arm64-macos-not-run.tar.gz utf8hex-2.0.0-x86_64-windows.msi
for own in earlier others; do
    is_dist_output "$work/$own" || fail "release files, $own, are not taken for an earlier run's output"
done
earlier "$work/added" && touch "$work/added/.hidden"
earlier "$work/changed" && echo more >>"$work/changed/utf8hex-1.0.0-web.zip"
earlier "$work/linked" && rm "$work/linked/utf8hex-1.0.0-web.zip" &&
    ln -s "$work/a-file" "$work/linked/utf8hex-1.0.0-web.zip"
earlier "$work/a folder" && mkdir "$work/a folder/sub"
vouched "$work/downloads" other-2.1.tar.gz other-2.1.zip NOTES.txt
vouched "$work/one-more" utf8hex-1.0.0.tar.gz utf8hex-1.0.0-notes.txt
vouched "$work/no-version" utf8hex-latest-x86_64-linux.tar.gz
for other in added changed linked "a folder" downloads one-more no-version; do
    ! is_dist_output "$work/$other" || fail "$other is taken for an earlier run's output"
done
refuses "another project's release files" "$work/downloads exists" \
    sh "$work/tree/packaging/dist.sh" "$work/downloads"
{ (cd "$work/downloads" && sha256sum --quiet --check SHA256SUMS) && [ -f "$work/downloads/NOTES.txt" ]; } ||
    fail "dist.sh changed another project's release files"
remove_dist_output "$work/earlier"
[ ! -e "$work/earlier" ] || fail "an earlier run's output is not removed whole"

# Trees that dist.sh cannot number, or make the source tarball of.
dist_refuses "an export" "no git clone" "$work/tree"
export_to "$work/tarball"
echo 'set(UTF8HEX_COMMIT_EPOCH 1)' >"$work/tarball/release-info.cmake"
dist_refuses "a source tarball's tree" "source tarball" "$work/tarball"
git clone -q --depth 1 "file://$source" "$work/shallow"
with_this_dist "$work/shallow"
dist_refuses "a shallow clone" "git fetch --unshallow" "$work/shallow"
git clone -q --shared "$source" "$work/changed-clone"
with_this_dist "$work/changed-clone"
echo >>"$work/changed-clone/README.md"
dist_refuses "a changed work tree" "differs from its commit" "$work/changed-clone"
if [ "$(id -u)" -eq 0 ]; then # who alone can give a clone to another user
    git clone -q --no-hardlinks "$source" "$work/foreign"
    with_this_dist "$work/foreign"
    chown -R nobody:nogroup "$work/foreign"
    dist_refuses "a clone another user owns" \
        "another user owns, so its versions are unknown: git config --global --add safe.directory $work/foreign" \
        "$work/foreign"
fi

# .ci/debian-node, given a folder whose node is the user's, or a link to
# the user's (as ~/bin/node often is): it neither runs that node nor
# writes over it or through the link.
mkdir "$work/users-node" "$work/linked-node"
printf '#!/bin/sh\necho run >>"%s"\nexit 1\n' "$work/node-ran" >"$work/users-node/node"
chmod +x "$work/users-node/node"
cp "$work/users-node/node" "$work/users-node.copy"
ln -s "$work/users-node/node" "$work/linked-node/node"
for given in users-node linked-node; do
    refuses ".ci/debian-node over $given" "$work/$given/node is not this script's" \
        sh .ci/debian-node "$work/$given"
done
{ cmp -s "$work/users-node/node" "$work/users-node.copy" && [ -L "$work/linked-node/node" ] &&
    [ ! -e "$work/node-ran" ] && [ "$(ls -A "$work/linked-node")" = node ]; } ||
    fail ".ci/debian-node ran, changed or moved the user's node"

# Tools that are missing, where PATH has all but them.
bin=$work/bin
mkdir "$bin"
for directory in /usr/local/bin /usr/bin /bin; do
    for tool in "$directory"/*; do
        name=${tool##*/}
        case $name in hyperfine | dpkg-parsechangelog | bsdtar) continue ;; esac
        [ -e "$bin/$name" ] || ln -s "$tool" "$bin/$name"
    done
done
refuses "bench/compare without hyperfine" "needs hyperfine: apt-get install hyperfine" \
    env PATH="$bin" bash bench/compare
# dist.sh, in a clone of this tree's files as they are, committed, and
# without makepkg's bsdtar, which it would need only after every build.
git clone -q --shared "$source" "$work/tools-clone"
export_to "$work/tools-files"
cp -R "$work/tools-files/." "$work/tools-clone/"
git -C "$work/tools-clone" add -A
git -C "$work/tools-clone" -c user.name=A -c user.email=a@example.org commit -q --allow-empty -m "this tree"
# Its other tools may be missing where only the README's packages are: a
# stand-in, which dist.sh never runs before bsdtar is found, stands for each.
mkdir "$work/stand-ins"
sed -n 's/^need \([^ ]*\) .*/\1/p' packaging/dist.sh | while IFS= read -r name; do
    if [ "$name" != bsdtar ] && [ ! -e "$bin/$name" ]; then
        printf '#!/bin/sh\nexit 1\n' >"$work/stand-ins/$name"
        chmod +x "$work/stand-ins/$name"
    fi
done
refuses "dist.sh without bsdtar" "needs bsdtar: apt-get install libarchive-tools" \
    env PATH="$bin:$work/stand-ins" sh "$work/tools-clone/packaging/dist.sh" "$work/release-files"
{ [ ! -e "$work/tools-clone/build" ] && [ ! -e "$work/release-files" ]; } || fail "dist.sh without bsdtar made files"
if command -v rpm >/dev/null; then
    mkdir "$work/no-build"
    refuses "the install test without dpkg-parsechangelog" \
        "needs dpkg-parsechangelog: apt-get install dpkg-dev" \
        env PATH="$bin" sh tests/packaging/install_test.sh . "$work/no-build"
fi
# The builds' lines of what to install are made in one place.
others=$(git grep -l 'apt-get install' -- '*.cmake' '*CMakeLists.txt' ':!cmake/needs.cmake' || true)
[ -z "$others" ] || fail "these name apt-get install beside cmake/needs.cmake: $others"

echo "refusals test: dist.sh refuses what it did not make and trees it cannot number, at once;" \
    "missing tools are named with their package"
