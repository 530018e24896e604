# shellcheck shell=sh
# The release files that packaging/dist.sh made in a folder, told apart
# from anything else, so that it replaces only what it made itself;
# sourced by dist.sh and its test.

# is_dist_output DIR: whether DIR is a folder that holds SHA256SUMS and the
# files it names, each as it names it, and nothing else.
is_dist_output() (
    [ -d "$1" ] && [ ! -L "$1" ] && cd "$1" || exit 1
    [ -f SHA256SUMS ] && sha256sum --quiet --strict --check SHA256SUMS >/dev/null 2>&1 || exit 1
    listed=$(cut -c 67- SHA256SUMS)
    for name in * .[!.]* ..?*; do
        [ -e "$name" ] || [ -L "$name" ] || continue
        [ -f "$name" ] && [ ! -L "$name" ] || exit 1
        [ "$name" = SHA256SUMS ] || printf '%s\n' "$listed" | grep -qxF -- "$name" || exit 1
    done
)

# remove_dist_output DIR: removes a DIR that is_dist_output holds to be
# dist.sh's, entry by entry as it finds them, and DIR itself.
remove_dist_output() {
    (cd "$1" && for name in * .[!.]* ..?*; do
        [ -e "$name" ] || [ -L "$name" ] || continue
        rm -- "./$name"
    done) && rmdir -- "$1"
}
