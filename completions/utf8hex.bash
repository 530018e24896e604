# bash completion for utf8hex: the mode flag is the only word to complete.
_utf8hex() {
    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W '-c -e' -- "${COMP_WORDS[1]}")
    fi
}
complete -F _utf8hex utf8hex
