#!/usr/bin/env bash
# The README's commands on a bare Debian 12: a root that debootstrap makes
# (minbase), holding only the packages of one of the README's lists, with
# what apt installs for them less its recommendations, and a user of its
# own, builder, who runs them from a clone of this commit that the root's
# git makes. A list that lacks a package fails there. Each root is kept
# in KEEP_DIR as a tarball named for its list's hash, and the tarballs of
# earlier lists are removed. It runs as root, for debootstrap and chroot.
# Usage: bare_debian_test.sh SOURCE_DIR KEEP_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
keep=$(mkdir -p "$2" && cd "$2" && pwd)
cd "$1"
[ "$(id -u)" -eq 0 ] || fail "makes a root with debootstrap and chroot: it runs as root"
: "${CMAKE_BUILD_PARALLEL_LEVEL:=$(nproc)}" "${CTEST_PARALLEL_LEVEL:=$(nproc)}"
logs=$(temporary)

# The Debian 12 suites this machine's apt reads, as lines of sources.list:
# the root takes its packages from the same mirrors.
bare_sources() {
    {
        sed 's/\[[^]]*\]//' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            awk '$1 == "deb" && $3 ~ /^bookworm(-updates|-security)?$/ { print $1, $2, $3, "main" }'
        cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v RS= '
            {
                types = uris = suites = ""
                enabled = "yes"
                n = split($0, lines, "\n")
                for (i = 1; i <= n; i++) {
                    if (lines[i] ~ /^#/) continue
                    key = tolower(lines[i])
                    sub(/:.*/, "", key)
                    value = lines[i]
                    sub(/^[^:]*:[ \t]*/, "", value)
                    if (key == "types") types = value
                    if (key == "uris") uris = value
                    if (key == "suites") suites = value
                    if (key == "enabled") enabled = tolower(value)
                }
                if (enabled == "no" || (" " types " ") !~ / deb /) next
                nu = split(uris, uri, /[ \t]+/)
                ns = split(suites, suite, /[ \t]+/)
                for (u = 1; u <= nu; u++)
                    for (s = 1; s <= ns; s++)
                        if (suite[s] ~ /^bookworm(-updates|-security)?$/) print "deb", uri[u], suite[s], "main"
            }'
    } | awk '!seen[$0]++'
}

# Runs the script $4 in the root $1 as $2 (root, or builder), in the
# folder $3 there, with /proc and /dev mounted in a mount namespace of its
# own: the mounts end with its last process, however the run ends. Each
# path that $hidden names in the root is hidden, as if not installed.
in_root() {
    local user=0 settings=(HOME=/root USER=root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
    if [ "$2" = builder ]; then
        user=1000 settings=(HOME=/home/builder USER=builder PATH=/usr/local/bin:/usr/bin:/bin)
    fi
    settings+=(CMAKE_BUILD_PARALLEL_LEVEL="$CMAKE_BUILD_PARALLEL_LEVEL" CTEST_PARALLEL_LEVEL="$CTEST_PARALLEL_LEVEL")
    [ ! -e "$1/etc/this-machine-ca.pem" ] || settings+=(NODE_EXTRA_CA_CERTS=/etc/this-machine-ca.pem)
    unshare --mount --propagation private sh -euc '
        mount -t proc proc "$1/proc"
        mount --rbind /dev "$1/dev"
        for path in ${hidden-}; do mount --bind /dev/null "$1$path"; done
        root=$1 user=$2 folder=$3
        shift 3
        exec chroot --userspec="$user:$user" "$root" env -i -C "$folder" "$@"' \
        in_root "$1" "$user" "$3" "${settings[@]}" sh -eu -c "$4"
}

# Unpacks into $2 the root of the packages $1: made once for the list, the
# mirrors and this way of making it, and kept in $keep as a tarball named
# for their hash.
bare_tarballs=()
bare_root() {
    local packages=$1 root=$2 sources mirror key tarball made
    sources=$(bare_sources)
    mirror=$(awk '$3 == "bookworm" { print $2; exit }' <<<"$sources")
    [ -n "$mirror" ] || fail "no Debian 12 mirror in /etc/apt/sources.list*, for debootstrap"
    key=$({ echo "$packages" "$sources"; declare -f bare_root in_root; } | sha256sum | cut -c 1-16)
    tarball=$keep/bare-root-$key.tar.zst
    bare_tarballs+=("$tarball")
    if [ ! -e "$tarball" ]; then
        step "making a Debian 12 root with debootstrap from $mirror, holding $packages"
        made=$(temporary)
        chmod 755 "$made" # the root's /, which mktemp made private
        stoppers+=("rm -rf --one-file-system '$made'")
        logged "$logs/debootstrap.log" debootstrap --variant=minbase bookworm "$made" "$mirror"
        echo "$sources" >"$made/etc/apt/sources.list"
        cp -L /etc/resolv.conf "$made/etc/resolv.conf"
        logged "$logs/apt.log" in_root "$made" root / "apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends $packages &&
            apt-get clean && useradd --create-home --uid 1000 --user-group --shell /bin/sh builder"
        tar -C "$made" --zstd -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
        rm -rf --one-file-system "$made"
    fi
    stoppers+=("rm -rf --one-file-system '$root'")
    tar -C "$root" --zstd -xf "$tarball" # its / too
    # This machine's way to npm's registry: its DNS, and the certificates
    # that node must trust here, where it names more.
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    [ -z "${NODE_EXTRA_CA_CERTS-}" ] || cp -L "$NODE_EXTRA_CA_CERTS" "$root/etc/this-machine-ca.pem"
    # This commit, for the root's git to clone as builder.
    git bundle create -q "$root/tmp/utf8hex.bundle" HEAD
    chmod 644 "$root/tmp/utf8hex.bundle"
    in_root "$root" builder /home/builder 'git -c advice.detachedHead=false clone -q /tmp/utf8hex.bundle utf8hex'
}

# The README's block $2 as builder runs it, in the clone in the root $1, or
# in its folder $3.
bare_block() {
    in_root "$1" builder "${3:-/home/builder/utf8hex}" "$(sh tests/documents/doc_block.sh README.md "run: $2")"
}

# Fails where the README's first command, in the clone in the root $1
# with the file $2 hidden, does anything but stop with one error, which
# says $3; and removes what it built.
bare_stops() {
    if hidden=$2 bare_block "$1" build-and-run >"$logs/missing.log" 2>&1; then
        fail "the README's build ran without $2"
    fi
    { tr -s ' \n' '  ' <"$logs/missing.log" | grep -qF "$3" &&
        [ "$(grep -c 'CMake Error' "$logs/missing.log")" -eq 1 ]; } ||
        { cat "$logs/missing.log"; fail "without $2, the build does not stop with one line that says '$3'"; }
    echo "without $2, the build stops: $(grep -F "$3" "$logs/missing.log" | sed 's/^ *//')"
    rm -rf "${1:?}/home/builder/utf8hex/build"
}

started=$SECONDS
packages=$(sh tests/documents/doc_block.sh README.md 'packages: source')
source_root=$(temporary)
bare_root "$packages" "$source_root"
step "the README's two commands as a user of a bare Debian 12 holding only $packages"
# Without git, or without g++, the first command stops at once with the
# line that installs it.
bare_stops "$source_root" /usr/bin/git "apt-get install git"
bare_stops "$source_root" "$(in_root "$source_root" root / 'readlink -f /usr/bin/g++')" "apt-get install g++"
logged "$logs/build-and-run.log" bare_block "$source_root" build-and-run
tail -n 1 "$logs/build-and-run.log"
logged "$logs/build-and-test.log" bare_block "$source_root" build-and-test
grep -E 'tests passed' "$logs/build-and-test.log"
echo "the two commands: $((SECONDS - started)) s from the start of the test"

packages=$(sh tests/documents/doc_block.sh README.md 'packages: page')
page_root=$(temporary)
bare_root "$packages" "$page_root"
step "the README's page block as a user of a bare Debian 12 holding only $packages"
# No C compiler among them: the page's build must need none.
! in_root "$page_root" builder / 'command -v cc || command -v gcc || command -v g++' || fail "the page's root holds a C compiler"
# Stopped first, before its root goes.
serves_page "$page_root/home/builder/utf8hex/build/wasi/page" $((1800 - (SECONDS - started))) \
    bare_block "$page_root" web-page
echo "the page block builds the page, its tests pass, and it serves it"

step "the README's npm package, as builder installs it with Debian 12's npm, runs it, and removes it"
# As the README says, npm's own global folder is root's.
[ "$(in_root "$page_root" builder / 'npm config get prefix')" = /usr/local ] ||
    fail "Debian 12's npm has another global folder than /usr/local, which the README names"
logged "$logs/npm.log" in_root "$page_root" builder /home/builder/utf8hex \
    'sh packaging/npm/npm_package.sh build/wasi /home/builder/npm'
logged "$logs/npm-install.log" bare_block "$page_root" install-npm /home/builder/npm
[ "$(in_root "$page_root" builder / '"$HOME/.local/bin/utf8hex" -c 41 E9 20AC')" = "41 C3 A9 E2 82 AC" ] ||
    fail "the npm package's utf8hex, installed as the README says, is not in ~/.local/bin, or printed another line"
logged "$logs/npm-uninstall.log" bare_block "$page_root" uninstall-npm /home/builder/npm
left_nothing "$page_root/home/builder/.local" "npm uninstall"
echo "npm installs the package into ~/.local as a user, and removes it"

# Earlier lists' roots are of no more use.
for tarball in "$keep"/bare-root-*.tar.zst; do
    [[ " ${bare_tarballs[*]} " == *" $tarball "* ]] || rm -f "$tarball"
done
echo "the bare Debian 12 test: $((SECONDS - started)) s"
