# shellcheck shell=sh
# The release files that packaging/dist.sh made in a folder, told apart
# from anything else, so that it replaces only what it made itself;
# sourced by dist.sh and its test, from the top of a checkout.

# is_dist_output DIR: whether DIR is a folder that holds SHA256SUMS and the
# files it names, each as it names it, and nothing else, where every one is
# named as packaging/release_files.sh names this project's release files,
# of this version or another. A checksum file proves only that the files
# are whole: a folder of another project's downloads has one too.
is_dist_output() (
    # Each name as a pattern, of any version: one that starts with a digit
    # (no "-" in the pattern, which pacman_version would change).
    patterns=$(version='[0123456789]*' && . packaging/release_files.sh && release_files && package_files) ||
        exit 1
    [ -d "$1" ] && [ ! -L "$1" ] && cd "$1" || exit 1
    [ -f SHA256SUMS ] && sha256sum --quiet --strict --check SHA256SUMS >/dev/null 2>&1 || exit 1
    listed=$(cut -c 67- SHA256SUMS)
    for name in * .[!.]* ..?*; do
        [ -e "$name" ] || [ -L "$name" ] || continue
        [ -f "$name" ] && [ ! -L "$name" ] || exit 1
        [ "$name" = SHA256SUMS ] || printf '%s\n' "$listed" | grep -qxF -- "$name" || exit 1
        printf '%s\n' "$patterns" | is_release_name "$name" || exit 1
    done
)

# is_release_name NAME, with the patterns on standard input: whether NAME
# matches one of them.
is_release_name() {
    while IFS= read -r pattern; do
        # shellcheck disable=SC2254 # the pattern is meant to match
        case $1 in $pattern) return 0 ;; esac
    done
    return 1
}

# remove_dist_output DIR: removes a DIR that is_dist_output holds to be
# dist.sh's, entry by entry as it finds them, and DIR itself.
remove_dist_output() {
    (cd "$1" && for name in * .[!.]* ..?*; do
        [ -e "$name" ] || [ -L "$name" ] || continue
        rm -- "./$name"
    done) && rmdir -- "$1"
}
