# shellcheck shell=sh
# need COMMAND PACKAGE: stops the script at once where COMMAND is missing,
# with the line that installs it, so that a missing tool never reads as a
# fault of what the script checks. Every script sources this as
# packaging/need.sh, from the top of the tree.
need() {
    command -v "$1" >/dev/null || { echo "${0##*/}: needs $1: apt-get install $2" >&2; exit 1; }
}
