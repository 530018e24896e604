# fish completion for utf8hex: the mode flag first, then hexadecimal values,
# which are never file names.
complete -c utf8hex -f
complete -c utf8hex -n __fish_is_first_arg -s c -d 'compress code values into UTF-8 bytes'
complete -c utf8hex -n __fish_is_first_arg -s e -d 'expand UTF-8 bytes into code values'
