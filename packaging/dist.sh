#!/bin/sh
# Makes in OUT_DIR every file a release publishes, the same bytes every
# time for the same commit: packaging/release_files.sh names them, and
# PACKAGING.md says what each holds. Each target is built afresh from its
# preset into build/dist-PRESET, the program alone; their tests are
# .ci/run's.
#
# OUT_DIR is made only once every file is. One that exists is replaced
# only where it holds this project's release files (of any version) and
# their SHA256SUMS, and nothing else, and is refused at once otherwise. So is a tree whose versions would be wrong:
# a shallow clone, a work tree that differs from its commit, and a tree
# that is no clone (a source tarball's, or an export).
# Usage: dist.sh OUT_DIR
set -eu
[ $# -eq 1 ] || { echo "Usage: dist.sh OUT_DIR" >&2; exit 1; }
out_name=$1
case $1 in
/*) out_dir=$1 ;;
*) out_dir=$PWD/$1 ;;
esac
cd "$(dirname "$0")/.."
refuse() { echo "dist.sh: $*" >&2; exit 1; }

. packaging/dist_output.sh
if [ -e "$out_dir" ] || [ -L "$out_dir" ]; then
    is_dist_output "$out_dir" ||
        refuse "$out_name exists, and holds more than utf8hex's release files and their SHA256SUMS: name a folder that does not exist"
fi
[ ! -e release-info.cmake ] ||
    refuse "this is the tree of a source tarball: the release files, that tarball among them, are made from a git clone"
# git refuses a clone that another user owns, and says how to trust it.
refusal=$(git rev-parse --show-toplevel 2>&1 >/dev/null) || true
case $refusal in
*"dubious ownership"*)
    refuse "git will not read this clone, which another user owns, so its versions are unknown:" \
        "$(printf '%s\n' "$refusal" | sed -n 's/^[[:space:]]*\(git config .*safe\.directory\)/\1/p')" ;;
esac
{ top=$(git rev-parse --show-toplevel 2>/dev/null) && [ "$(cd "$top" && pwd -P)" = "$(pwd -P)" ]; } ||
    refuse "this tree is no git clone (an export?): the release files, the source tarball among them, are made from one"
[ "$(git rev-parse --is-shallow-repository)" = false ] ||
    refuse "a shallow clone cannot count its commits, so its versions would sort wrongly: git fetch --unshallow"
[ -z "$(git --no-optional-locks status --porcelain --untracked-files=no)" ] ||
    refuse "the work tree differs from its commit (git status): commit the changes, or stash them"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out
mkdir "$out"

# What the packaging below needs beyond the README's packages and the
# presets' tools: each missing one stops the script at once, with the line
# that installs it.
. packaging/need.sh
need zip zip
need rpmbuild rpm
need dpkg-deb dpkg
need wixl wixl
need msibuild msitools
need makepkg pacman-package-manager
need bsdtar libarchive-tools # which makepkg packs with, after every other build
need fakeroot fakeroot
need zstd zstd
need npm npm

# Configures PRESET afresh, so that nothing left in a folder from before (a
# cache of other settings) can change what a release holds. A tool the
# preset lacks stops the script with its toolchain's first error, which
# CMake wraps, on one line: the line that installs it.
configure() {
    rm -rf "build/dist-$1"
    cmake --preset "$1" -B "build/dist-$1" -DBUILD_TESTING=OFF >"$work/$1.log" 2>&1 ||
        { awk -v preset="$1" '/^CMake Error/ { on = 1; next } on && /^Call Stack/ { exit }
              on && NF { sub(/^ +/, ""); line = line (line ? " " : "") $0 }
              END { print "dist.sh: " (line ? line : "the preset " preset " does not configure") }' \
              "$work/$1.log" >&2
          exit 1; }
}
build() {
    cmake --build "build/dist-$1" >>"$work/$1.log" 2>&1 || { cat "$work/$1.log" >&2; exit 1; }
}

# Every preset is configured before any is built, so that whatever is
# missing is said at once.
config=build/dist-release
configure release
version='' epoch='' description='' # the build's, read once
facts=$(cmake -P packaging/package_info.cmake "$config" version epoch description)
eval "$facts"
. packaging/release_files.sh
presets=
for cpu in $linux_cpus; do presets="$presets $(linux_preset "$cpu")"; done
for cpu in $macos_cpus; do presets="$presets macos-$cpu"; done
presets="$presets windows wasi"
for preset in $presets; do
    [ "$preset" = release ] || configure "$preset"
done

# The folder NAME of $work as OUT_DIR/NAME.tar.gz: sorted, owned by root,
# every time stamp the commit's.
archive() {
    tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode=go-w \
        -C "$work" -cf - "$1" | gzip -9n >"$out/$1.tar.gz"
}

# The same as OUT_DIR/NAME.zip, in UTC, with no extra fields.
zip_folder() {
    (cd "$work" && find "$1" -exec touch -h -d "@$epoch" {} + &&
        find "$1" -type f | LC_ALL=C sort | TZ=UTC zip -X -q -D "$out/$1.zip" -@)
}

for cpu in $linux_cpus; do
    preset=$(linux_preset "$cpu")
    name=$(linux_folder "$cpu")
    build "$preset"
    cmake --install "build/dist-$preset" --prefix "$work/$name" --strip >/dev/null
    archive "$name"
    SOURCE_DATE_EPOCH=$epoch python3 packaging/wheel/wheel.py "$work/$name" "$version" "$description" \
        "$(wheel_cpu "$cpu")" "$out" >/dev/null
    (cd "build/dist-$preset" && rm -f ./*.deb ./*.rpm && cpack -G DEB >/dev/null &&
        cpack -G RPM >/dev/null)
    cp "build/dist-$preset"/*.deb "build/dist-$preset"/*.rpm "$out/"
done

build windows
cmake --install build/dist-windows --prefix "$work/$windows_folder" >/dev/null # linked stripped
zip_folder "$windows_folder"
sh packaging/msi/msi.sh build/dist-windows "$version" "$epoch" "$out" >/dev/null

for cpu in $macos_cpus; do
    build "macos-$cpu"
    cmake --install "build/dist-macos-$cpu" --prefix "$work/$(macos_folder "$cpu")" >/dev/null
    archive "$(macos_folder "$cpu")"
done

build wasi
cp build/dist-wasi/utf8hex.wasm "$out/$wasm_file"
# The npm packages: the module's, and one of each program that npm_targets
# names, from the folder of its archive.
# shellcheck disable=SC2046 # three words a target; $work holds no blank
sh packaging/npm/npm_package.sh build/dist-wasi "$out" $(printf '%s\n' "$npm_targets" | while read -r os cpu release; do
    if [ "$release" = windows ]; then folder=$windows_folder; else folder=$(linux_folder "$release"); fi
    echo "$os $cpu $work/$folder"
done) >/dev/null
# The page's folder as the wasi preset builds it: cmake/page.cmake lists
# its files, and adds the module, the names and every licence.
cp -R build/dist-wasi/page "$work/$web_folder"
zip_folder "$web_folder"

cmake --build "$config" --target source_tarball >/dev/null
cp "$config/$source_file" "$out/"
sh packaging/arch/arch_package.sh "$config" "$out" >/dev/null

# Every file but SHA256SUMS itself, in the C locale's order.
(cd "$out" && export LC_ALL=C && sha256sum -- * >"$work/SHA256SUMS")
mv "$work/SHA256SUMS" "$out/"
if [ -e "$out_dir" ] || [ -L "$out_dir" ]; then
    is_dist_output "$out_dir" || refuse "$out_name changed while the release files were made, and is left as it is"
    remove_dist_output "$out_dir"
fi
mv "$out" "$out_dir"
set -- "$out_dir"/*
echo "dist: $# release files in ${1%/*}"
