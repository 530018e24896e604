#!/bin/sh
# Makes in OUT_DIR every file a release publishes, the same bytes every time
# for the same commit:
#   utf8hex-VERSION-CPU-linux.tar.gz  the static program on musl for each
#                                     Linux target, its manual page,
#                                     completions, README and licences
#   utf8hex_VERSION_ARCH.deb          Debian's package for each of them
#   utf8hex-VERSION-1.ARCH.rpm        and the .rpm
#   utf8hex-VERSION-x86_64-windows.zip
#   utf8hex-VERSION-CPU-macos-not-run.tar.gz   built here, never run here
#   utf8hex-VERSION-wasm32-wasi.wasm  the WebAssembly module, for any WASI runtime
#   utf8hex-VERSION-web.zip           the web page with the module in it
#   utf8hex-VERSION.tar.gz            the source tarball
#   SHA256SUMS
# The Linux targets are x86-64 (the release preset) and every linux-CPU
# preset. Each target is built from its preset into build/dist-PRESET, the
# program alone; the tests of each are .ci/run's. OUT_DIR is replaced only
# once every file is made.
# Usage: dist.sh OUT_DIR
set -eu
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out
mkdir "$out"

# What the builds below need beyond the README's packages: each missing one
# stops the script at once, with the line that installs it.
need() {
    command -v "$1" >/dev/null || { echo "dist: needs $1: apt-get install $2" >&2; exit 1; }
}
need zip zip
need rpmbuild rpm
need dpkg-deb dpkg
need llvm-strip llvm
need x86_64-w64-mingw32-g++ g++-mingw-w64-x86-64
# Zig, which its toolchain checks: its first error, which CMake wraps, on
# one line.
cmake --preset wasi -B "$work/zig" -DBUILD_TESTING=OFF >"$work/zig.log" 2>&1 ||
    { awk '/^CMake Error/ { on = 1; next } on && /^Call Stack/ { exit }
           on && NF { sub(/^ +/, ""); line = line (line ? " " : "") $0 }
           END { print "dist: " line }' "$work/zig.log" >&2; exit 1; }

# Builds PRESET afresh, so that nothing left in a folder from before (a
# cache of other settings) can change what a release holds.
build() {
    rm -rf "build/dist-$1"
    cmake --preset "$1" -B "build/dist-$1" -DBUILD_TESTING=OFF >"$work/$1.log" 2>&1 &&
        cmake --build "build/dist-$1" >>"$work/$1.log" 2>&1 ||
        { cat "$work/$1.log" >&2; exit 1; }
}

build release
config=build/dist-release
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$config/CPackConfig.cmake")
epoch=$(sed -n 's/^set(ENV{SOURCE_DATE_EPOCH} \([0-9]*\))$/\1/p' "$config/CPackSourceDateEpoch.cmake")
[ -n "$version" ] && [ -n "$epoch" ] || { echo "dist: no version or date in $config" >&2; exit 1; }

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

for preset in release $(sh packaging/linux_presets.sh); do
    cpu=${preset#linux-}
    [ "$preset" != release ] || cpu=x86_64
    name=utf8hex-$version-$cpu-linux
    [ "$preset" = release ] || build "$preset"
    cmake --install "build/dist-$preset" --prefix "$work/$name" --strip >/dev/null
    archive "$name"
    (cd "build/dist-$preset" && rm -f ./*.deb ./*.rpm && cpack -G DEB >/dev/null &&
        cpack -G RPM >/dev/null)
    cp "build/dist-$preset"/*.deb "build/dist-$preset"/*.rpm "$out/"
done

build windows
name=utf8hex-$version-x86_64-windows
cmake --install build/dist-windows --prefix "$work/$name" >/dev/null # linked stripped
zip_folder "$name"

for cpu in x86_64 arm64; do
    build "macos-$cpu"
    name=utf8hex-$version-$cpu-macos-not-run
    cmake --install "build/dist-macos-$cpu" --prefix "$work/$name" >/dev/null
    archive "$name"
done

build wasi
cp build/dist-wasi/utf8hex.wasm "$out/utf8hex-$version-wasm32-wasi.wasm"
name=utf8hex-$version-web
mkdir "$work/$name"
cp web/index.html web/*.css web/*.js LICENSE build/dist-wasi/licences/* \
    "$work/$name/"
cp build/dist-wasi/utf8hex.wasm "$work/$name/"
zip_folder "$name"

cmake --build "$config" --target source_tarball >/dev/null
cp "$config/utf8hex-$version.tar.gz" "$out/"

(cd "$out" && LC_ALL=C ls | grep -v '^SHA256SUMS$' | xargs sha256sum >SHA256SUMS)
rm -rf "$1"
mv "$out" "$1"
ls "$1"
