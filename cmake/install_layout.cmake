# The part of the install that differs between Debian's package, which
# `cpack -G DEB` makes, and any other install, under any prefix, /usr
# included, which an .rpm holds too; CMakeLists.txt says why.
# Run by `cmake --install` with the utf8hex_* paths set before it, and by
# cpack with UTF8HEX_PACKAGE_FORMAT naming the package it fills.
if("$ENV{UTF8HEX_PACKAGE_FORMAT}" STREQUAL "DEB")
    file(INSTALL ${utf8hex_source}/completions/_utf8hex
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${utf8hex_datadir}/zsh/vendor-completions)
    file(INSTALL ${utf8hex_build}/README.md.gz ${utf8hex_build}/GUIDE.md.gz
                 ${utf8hex_build}/copyright ${utf8hex_build}/changelog.gz
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${utf8hex_docdir})
    file(INSTALL ${utf8hex_build}/lintian-overrides
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${utf8hex_datadir}/lintian/overrides RENAME utf8hex)
else()
    file(INSTALL ${utf8hex_source}/completions/_utf8hex
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${utf8hex_datadir}/zsh/site-functions)
    file(INSTALL ${utf8hex_build}/README.md ${utf8hex_build}/GUIDE.md ${utf8hex_source}/LICENSE
                 ${utf8hex_notices}
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${utf8hex_docdir})
endif()
