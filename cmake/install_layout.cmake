# The part of the install that differs between Debian's package (the prefix
# /usr, but for an .rpm) and an install under any other prefix, which an
# .rpm holds too; CMakeLists.txt says why.
# Run by `cmake --install` with the utf8hex_* paths set before it.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND NOT "$ENV{UTF8HEX_PACKAGE_FORMAT}" STREQUAL "RPM")
    file(INSTALL ${utf8hex_source}/completions/_utf8hex
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${utf8hex_datadir}/zsh/vendor-completions)
    file(INSTALL ${utf8hex_build}/README.md.gz ${utf8hex_build}/copyright
                 ${utf8hex_build}/changelog.gz
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${utf8hex_docdir})
    file(INSTALL ${utf8hex_source}/packaging/lintian-overrides
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${utf8hex_datadir}/lintian/overrides RENAME utf8hex)
else()
    file(INSTALL ${utf8hex_source}/completions/_utf8hex
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${utf8hex_datadir}/zsh/site-functions)
    file(INSTALL ${utf8hex_source}/README.md ${utf8hex_source}/LICENSE
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${utf8hex_docdir})
endif()
