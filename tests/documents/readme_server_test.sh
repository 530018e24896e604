#!/usr/bin/env bash
# The README's way to serve the page, as a newcomer runs it: its block as
# written, in a clone of the checkout SOURCE_DIR of its own, with the node
# of NODE_DIR first on PATH (Debian 12's, as .ci/debian-node unpacks it),
# until it serves the page, the module, the names and a file made for
# this run alone on port 8000, which must be free.
# Usage: readme_server_test.sh SOURCE_DIR NODE_DIR
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
node_dir=$(cd "$2" && pwd)
cd "$1"

clone=$(temporary)/utf8hex
git clone -q . "$clone"
block() { PATH=$node_dir:$PATH run_block README.md web-page "$clone"; }
# The block installs Zig and builds first.
serves_page "$clone/build/wasi/page" 900 block
echo "the README's server, built with $("$node_dir/node" --version), serves the page, the module, the names and this run's file"
