#!/bin/sh
# lintian on Debian packages, down to the pedantic tags: any tag that is not
# overridden, of any severity, fails. PACKAGING.md's block, the reproducible
# test and the release files' test all run it.
# Usage: lintian.sh DEB...
set -eu
# shellcheck source=packaging/preamble.sh
. "$(dirname "$0")/../preamble.sh"
need lintian lintian
exec lintian -EviIL +pedantic --fail-on error,warning,info,pedantic "$@"
