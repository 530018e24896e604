#!/bin/sh
# Makes in OUT_DIR every file a release publishes, the same bytes every time
# for the same commit:
#   utf8hex-VERSION-CPU-linux.tar.gz  the static program for each Linux
#                                     target, its manual page, completions,
#                                     README and licence (x86_64 on musl)
#   utf8hex_VERSION_ARCH.deb          Debian's package for each of them
#   utf8hex-VERSION-1.CPU.rpm         the .rpm for x86_64 and aarch64
#   utf8hex-VERSION-x86_64-windows.zip
#   utf8hex-VERSION-CPU-macos-not-run.tar.gz   built here, never run here
#   utf8hex-VERSION-wasm32-wasi.wasm  the WebAssembly module, for any WASI runtime
#   utf8hex-VERSION-web.zip           the web page with the module in it
#   utf8hex-VERSION.tar.gz            the source tarball
#   SHA256SUMS
# Each target is built from its preset into build/dist-PRESET, the program
# alone; the tests of each are .ci/run's. Run by `cmake --workflow --preset
# dist`; the macOS targets need Zig in build/zig (see CONTRIBUTING.md).
# Usage: dist.sh OUT_DIR
set -eu
out=$1
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"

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

for target in release:x86_64 linux-aarch64:aarch64 linux-armhf:armhf linux-i686:i686 \
    linux-s390x:s390x linux-riscv64:riscv64; do
    preset=${target%%:*}
    name=utf8hex-$version-${target#*:}-linux
    [ "$preset" = release ] || build "$preset"
    cmake --install "build/dist-$preset" --prefix "$work/$name" --strip >/dev/null
    archive "$name"
    (cd "build/dist-$preset" && rm -f ./*.deb && cpack -G DEB >/dev/null)
    cp "build/dist-$preset"/utf8hex_*.deb "$out/"
    case $preset in
    release | linux-aarch64)
        (cd "build/dist-$preset" && rm -f ./*.rpm && cpack -G RPM >/dev/null)
        cp "build/dist-$preset"/utf8hex-*.rpm "$out/"
        ;;
    esac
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
cp -R web/index.html web/style.css web/utf8hex.js web/vendor LICENSE "$work/$name/"
cp build/dist-wasi/utf8hex.wasm "$work/$name/"
zip_folder "$name"

cmake --build "$config" --target source_tarball >/dev/null
cp "$config/utf8hex-$version.tar.gz" "$out/"

(cd "$out" && LC_ALL=C ls | grep -v '^SHA256SUMS$' | xargs sha256sum >SHA256SUMS)
ls "$out"
