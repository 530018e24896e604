# shellcheck shell=sh
# The names of the release files of $version, which packaging/dist.sh makes
# and tests/packaging/dist_test.sh checks; sourced by both, from the top of a
# checkout. Each archive is named for the folder it holds, with .tar.gz or
# .zip after it; the .deb and .rpm of each Linux target as CPack names
# them (package_files).

# The Linux targets, one a line: the preset, its processor, and that
# processor as Debian's and rpm's packages name it. The release preset
# builds for this machine, x86-64; each linux-CPU preset for its CPU.
linux_targets="release x86_64 amd64 x86_64
$(cmake -P packaging/presets.cmake linux UTF8HEX_DEBIAN_ARCH UTF8HEX_RPM_ARCH |
    sed 's/^linux-\([^ ]*\)/& \1/')"
linux_cpus=$(printf '%s\n' "$linux_targets" | cut -d ' ' -f 2 | paste -s -d ' ')
linux_preset() { printf '%s\n' "$linux_targets" | awk -v cpu="$1" '$2 == cpu { print $1 }'; }
macos_cpus=$(cmake -P packaging/presets.cmake macos | sed 's/^macos-//')
# shellcheck disable=SC2154 # $version is the sourcing script's
linux_folder() { echo "utf8hex-$version-$1-linux"; }
macos_folder() { echo "utf8hex-$version-$1-macos-not-run"; } # built here, never run here
windows_folder=utf8hex-$version-x86_64-windows
web_folder=utf8hex-$version-web
wasm_file=utf8hex-$version-wasm32-wasi.wasm
source_file=utf8hex-$version.tar.gz
# The installers of other systems: Windows', Arch Linux's package, and the
# npm package of the WebAssembly module, as npm pack names it.
msi_file=utf8hex-$version-x86_64-windows.msi
npm_file=utf8hex-$version.tgz
# The npm packages of the native programs, one a line: npm's os and cpu,
# which npm matches, and the release's processor; each named as npm pack
# names it.
npm_targets="linux x64 x86_64
linux arm64 aarch64
linux arm armhf
linux ia32 i686
linux s390x s390x
linux riscv64 riscv64
win32 x64 windows"
npm_platform_file() { echo "utf8hex-$1-$2-$version.tgz"; }
# The wheel of each Linux program, for pip: its processor as pip names it,
# and the tags that packaging/wheel/wheel.py gives it, every glibc and musl.
wheel_cpu() { case $1 in armhf) echo armv7l ;; *) echo "$1" ;; esac; }
wheel_file() {
    echo "utf8hex-$version-py3-none-manylinux_2_17_$1.manylinux2014_$1.musllinux_1_1_$1.whl"
}

# The version $1 as pacman's pkgver, which cannot hold "-" or ":" (its
# separators of the package's release and epoch): each is "_" there, which
# pacman's vercmp, like dpkg and rpm, takes for a separator of fields.
pacman_version() { echo "$1" | tr -- '-:' '__'; }
arch_file=utf8hex-$(pacman_version "$version")-1-x86_64.pkg.tar.zst

# Every release file but the packages, one a line.
release_files() {
    for cpu in $linux_cpus; do echo "$(linux_folder "$cpu").tar.gz"; done
    for cpu in $linux_cpus; do wheel_file "$(wheel_cpu "$cpu")"; done
    for cpu in $macos_cpus; do echo "$(macos_folder "$cpu").tar.gz"; done
    echo "$windows_folder.zip"
    echo "$web_folder.zip"
    echo "$wasm_file"
    echo "$source_file"
    echo "$msi_file"
    echo "$arch_file"
    echo "$npm_file"
    printf '%s\n' "$npm_targets" | while read -r os cpu _; do npm_platform_file "$os" "$cpu"; done
    echo SHA256SUMS
}

# The .deb and the .rpm of each Linux target, one a line, as CPack names
# them. The .rpm's release, after the version, is packaging/rpm/rpm.cmake's.
package_files() {
    printf '%s\n' "$linux_targets" | while read -r _ _ deb _; do echo "utf8hex_${version}_$deb.deb"; done
    printf '%s\n' "$linux_targets" | while read -r _ _ _ rpm; do echo "utf8hex-$version-1.$rpm.rpm"; done
}
