# fish completion for utf8hex: the mode flag first, then hexadecimal values,
# which are never file names. The flags are old-style (-o), as fish would
# join short ones (-s) into -ce and -ec, which are no modes.
complete -c utf8hex -f
complete -c utf8hex -n __fish_is_first_arg -o c -d 'compress code values into UTF-8 bytes'
complete -c utf8hex -n __fish_is_first_arg -o e -d 'expand UTF-8 bytes into code values'
