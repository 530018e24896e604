# The manual page, with the build's version and date, compressed.
configure_file(${PROJECT_SOURCE_DIR}/man/utf8hex.1.in man/utf8hex.1 @ONLY)
set(UTF8HEX_MAN_PAGE ${PROJECT_BINARY_DIR}/man/utf8hex.1.gz)
utf8hex_gzip(man_page ${PROJECT_BINARY_DIR}/man/utf8hex.1 ${UTF8HEX_MAN_PAGE})
