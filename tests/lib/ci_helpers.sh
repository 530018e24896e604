# shellcheck shell=bash
# What .ci/run and the tests it calls share, written once: a test held to
# its Usage line, and need(), as the packaging scripts have them; temporary
# folders and what is left running, all ended by one trap; a document's
# block run as written; a stand-in for sudo; a wine prefix; a root for a
# package manager; a HOME with a blank in its name and private folders;
# the checks that an uninstall left nothing, and of what a test run
# skipped; and a page server watched until it serves. Each test sources
# it itself, from the top of the tree, so that it runs by itself, with
# no .ci/run around it, and removes what it made however it ends.

step() { printf '\n=== %s\n' "$*"; }
fail() {
    echo "$0: $*" >&2
    exit 1
}
# Holds a test to the Usage line of its opening comment, as the packaging
# scripts are held (packaging/usage.sh): called with the test's arguments.
arguments() {
    # shellcheck source=packaging/usage.sh
    . "${BASH_SOURCE[0]%/*}/../../packaging/usage.sh"
}
# need COMMAND PACKAGE, as the packaging scripts have it.
# shellcheck source=packaging/need.sh
. "${BASH_SOURCE[0]%/*}/../../packaging/need.sh"

# Everything a script leaves running or lying about goes in the one trap:
# temporary folders live under $scratch, and a script that starts a
# process adds the command that stops it to $stoppers.
scratch=$(mktemp -d)
stoppers=()
cleanup() {
    local stopper
    for stopper in "${stoppers[@]}"; do
        eval "$stopper" || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT # so that the EXIT trap runs on an interrupt too
trap 'exit 143' TERM
temporary() { mktemp -d -p "$scratch"; }

# Runs a command with its output in the log $1, and shows the end of that
# log when it fails.
logged() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 || { tail -n 60 "$log"; exit 1; }
}

# Runs the shell block NAME of DOCUMENT as it is written there, in FOLDER
# (the checkout where none is given), with the folder $shims first on
# PATH; with wine_cmd set, a block of Windows' cmd, each line by wine's
# cmd. Root needs no sudo, which a machine may lack: as the README tells
# root to leave it out, a stand-in in $shims runs the command itself.
shims=$(temporary)
if ! command -v sudo >/dev/null && [ "$(id -u)" -eq 0 ]; then
    printf '#!/bin/sh\nexec "$@"\n' >"$shims/sudo"
    chmod +x "$shims/sudo"
fi
run_block() {
    local block line
    block=$(sh tests/documents/doc_block.sh "$1" "run: $2")
    if [ -n "${wine_cmd-}" ]; then
        (cd "${3:-.}" && while IFS= read -r line; do wine cmd /c "$line" || exit; done <<<"$block")
    else
        (cd "${3:-.}" && PATH="$shims:$PATH" sh -eu -c "$block")
    fi
}

# A root of its own for the package manager $1 (rpm or pacman) in $root,
# and in $shims a stand-in for sudo that runs that manager there and no
# other command: the README's sudo lines install into it, never into this
# machine.
manager_root() {
    root=$(temporary)
    shims=$(temporary)
    printf '#!/bin/sh\n[ "$1" = %s ] || exit 1\nshift\nexec %s --root "%s" "$@"\n' "$1" "$1" "$root" >"$shims/sudo"
    chmod +x "$shims/sudo"
}

# A wine prefix in $1, set up, and one wine server kept for all the runs
# in it instead of one started for each, stopped however the run ends.
# The first program run starts wine's services, which keep the
# descriptors they inherit: that run's output goes to /dev/null, so that
# no test's pipe is held open.
wine_prefix() {
    export WINEDEBUG=-all WINEPREFIX=$1 WINEDLLOVERRIDES="mscoree,mshtml="
    stoppers+=("WINEPREFIX='$1' wineserver --kill 2>/dev/null")
    wineboot --init >/dev/null 2>&1
    wineserver --wait
    wineserver --persistent
    wine cmd /c exit >/dev/null 2>&1 || true # only to start the services
}

# A HOME of its own in $home, with a blank in its name, as a user's may
# have.
blank_home() {
    home="$(temporary)/a home"
    mkdir "$home"
}
# Private folders of the user's own in $home/.local, as an install may
# find them: 0700, and of a time long past.
private_folders() {
    mkdir -p "$home/.local/bin" "$home/.local/share"
    chmod 0700 "$home/.local" "$home/.local/bin" "$home/.local/share"
    touch -d @1000000000 "$home/.local" "$home/.local/bin" "$home/.local/share"
    touch "$scratch/installed"
}
# Fails where an install ($1) changed them: their modes, or their times
# to any but the one that the files put in them give (not the archive's).
folders_as_they_were() {
    local folder
    [ "$(stat -c '%a %Y' "$home/.local")" = "700 1000000000" ] ||
        fail "$1 changed ~/.local: $(stat -c '%a %y' "$home/.local")"
    for folder in bin share; do
        { [ "$(stat -c %a "$home/.local/$folder")" = 700 ] && [ ! "$home/.local/$folder" -ot "$scratch/installed" ]; } ||
            fail "$1 changed ~/.local/$folder: $(stat -c '%a %y' "$home/.local/$folder")"
    done
}
# Fails where the prefix $1 still holds a file, or a folder of the tool's
# own: one named for it, and those given after $2. Folders that other
# programs share, such as share/man, may stay.
left_nothing() {
    local prefix=$1 what=$2 folder
    shift 2
    [ -z "$(find "$prefix" -type f)" ] || fail "$what left files behind: $(find "$prefix" -type f | head -n 3)"
    [ -z "$(find "$prefix" -name '*utf8hex*')" ] ||
        fail "$what left the tool's own folders behind: $(find "$prefix" -name '*utf8hex*')"
    for folder; do
        [ ! -e "$prefix/$folder" ] || fail "$what left $folder behind"
    done
}

# The tests that ctest skipped, by its log $1, one a line.
ctest_skipped() {
    sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$1"
}
# Fails where the tests that a GoogleTest run skipped, in the log $1, are
# not exactly those named after it, as the documents name them.
skipped_only() {
    local log=$1 skipped
    shift
    skipped=$(sed -n 's/^\[  SKIPPED \] \([^ ]*\)$/\1/p' "$log" | sort -u | paste -s -d ' ')
    [ "$skipped" = "$*" ] || fail "$log: the tests skipped are '$skipped', not '$*' as the documents say"
}

# Whether every path given is served by 127.0.0.1:8000, with `want` as the
# last one's text.
probe() {
    want=$1 node -e 'Promise.all(process.argv.slice(1).map((f) => fetch("http://127.0.0.1:8000/" + f)))
        .then(async (r) => process.exit(r.every((x) => x.ok) && await r.at(-1).text() === process.env.want ? 0 : 1),
              () => process.exit(1))' "${@:2}"
}
# Runs the command after $1 and $2, a server of the page's folder $1 on
# port 8000, until it serves the page, the module, the names and a file
# made for this run alone, so that no other server passes for it; fails
# where it has not within $2 seconds, or ended first. The port must be
# free first. The command runs in a process group of its own, which is
# stopped by its id however the run ends, before anything else is.
serves_page() {
    local page=$1 limit=$2 started=$SECONDS nonce job group served=
    shift 2
    if node -e 'require("net").connect(8000, "127.0.0.1").on("connect", () => process.exit(0)).on("error", () => process.exit(1))'; then
        fail "port 8000 is in use by another program: the README's server cannot be checked"
    fi
    nonce=ci-$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')
    set -m # the job gets a process group of its own
    "$@" >"$scratch/server.log" 2>&1 &
    job=$!
    set +m
    group=$(ps -o pgid= -p "$job" | tr -d ' ')
    { [ "$job" -gt 1 ] && [ "$group" = "$job" ]; } || { kill "$job"; fail "the server has no process group of its own"; }
    stoppers=("kill -- -$group 2>/dev/null; wait $job" "${stoppers[@]}")
    while [ $((SECONDS - started)) -lt "$limit" ]; do
        # The run's own file, once the server's folder is there.
        [ ! -d "$page" ] || [ -e "$page/$nonce.txt" ] || echo "$nonce" >"$page/$nonce.txt"
        if probe "$nonce"$'\n' index.html utf8hex.wasm names.txt "$nonce.txt"; then
            served=yes
            break
        fi
        kill -0 "$job" 2>/dev/null || break # the command ended: it failed
        sleep 0.5
    done
    kill -- -"$group" 2>/dev/null || true
    wait "$job" 2>/dev/null || true
    [ -n "$served" ] || { tail -n 60 "$scratch/server.log"; fail "the server did not serve the page"; }
}
