# utf8hex_gzip(NAME INPUT OUTPUT) compresses INPUT into OUTPUT in every
# build, as the target utf8hex_NAME. gzip -n leaves out the name and the
# time, so the same input gives the same bytes.
find_program(UTF8HEX_GZIP gzip REQUIRED)
function(utf8hex_gzip name input output)
    add_custom_command(OUTPUT ${output}
                       COMMAND sh -c [["$0" -9n < "$1" > "$2"]] ${UTF8HEX_GZIP} ${input} ${output}
                       DEPENDS ${input} VERBATIM)
    add_custom_target(utf8hex_${name} ALL DEPENDS ${output})
endfunction()
