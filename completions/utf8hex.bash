# bash completion for utf8hex: the mode flag is the only word of its own to
# complete; after a redirection, a file name, as for any command.
_utf8hex() {
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    case $previous in
    *'<' | *'>' | *'>>' | *'>|' | *'&>' | *'<>')
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "${COMP_WORDS[COMP_CWORD]}")
        ;;
    *)
        if ((COMP_CWORD == 1)); then
            mapfile -t COMPREPLY < <(compgen -W '-c -e' -- "${COMP_WORDS[1]}")
        fi
        ;;
    esac
}
complete -F _utf8hex utf8hex
