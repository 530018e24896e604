# The package: the manual page and changelog compressed as Debian wants them,
# a machine-readable copyright file made from LICENSE, and `cpack -G DEB` in
# a build directory to make the .deb of the install tree.
#
# Reproducible: the same commit gives the same bytes. Every time stamp in
# the package is SOURCE_DATE_EPOCH: taken from the environment when it is
# set, else from the time of the commit being built. gzip leaves out names
# and times (-n), and nothing built records a path or the time of the build.

set(UTF8HEX_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT UTF8HEX_SOURCE_DATE_EPOCH)
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE UTF8HEX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
endif()

# Who maintains this package: the packager named by Debian's DEBFULLNAME
# and DEBEMAIL where they are set, else the author of the commit built.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
    set(UTF8HEX_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 "--format=%an <%ae>"
                    OUTPUT_VARIABLE UTF8HEX_MAINTAINER OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
endif()
if(NOT UTF8HEX_MAINTAINER)
    set(UTF8HEX_MAINTAINER "The utf8hex authors")
endif()
if(UTF8HEX_SOURCE_DATE_EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} ${UTF8HEX_SOURCE_DATE_EPOCH}) # for string(TIMESTAMP)
endif()
string(TIMESTAMP UTF8HEX_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# Compresses `input` into `output` at build time, reproducibly.
find_program(GZIP gzip REQUIRED)
function(utf8hex_gzip input output)
    add_custom_command(OUTPUT ${output}
                       COMMAND sh -c [["$0" -9n < "$1" > "$2"]] ${GZIP} ${input} ${output}
                       DEPENDS ${input} VERBATIM)
endfunction()

configure_file(man/utf8hex.1.in man/utf8hex.1 @ONLY)
set(UTF8HEX_MAN_PAGE ${PROJECT_BINARY_DIR}/man/utf8hex.1.gz)
utf8hex_gzip(${PROJECT_BINARY_DIR}/man/utf8hex.1 ${UTF8HEX_MAN_PAGE})
configure_file(packaging/changelog.in changelog @ONLY)
set(UTF8HEX_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
utf8hex_gzip(${PROJECT_BINARY_DIR}/changelog ${UTF8HEX_CHANGELOG})
add_custom_target(utf8hex_documents ALL DEPENDS ${UTF8HEX_MAN_PAGE} ${UTF8HEX_CHANGELOG})

# The licence text in the copyright file's format: each line indented by
# one blank, empty lines as " .".
file(READ LICENSE license_text)
string(REGEX REPLACE "^MIT License\n\nCopyright [^\n]*\n\n" "" license_text "${license_text}")
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(UTF8HEX_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)
file(WRITE ${UTF8HEX_COPYRIGHT}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: utf8hex

Files: *
Copyright: 2026 The utf8hex authors
License: Expat
 ${license_text}
")

set(CPACK_PACKAGE_NAME utf8hex)
set(CPACK_PACKAGE_VENDOR "The utf8hex authors")
set(CPACK_PACKAGE_CONTACT "${UTF8HEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "convert hexadecimal code values to UTF-8 bytes and back")
set(CPACK_PACKAGE_DESCRIPTION "utf8hex turns character code values written in hexadecimal into the
hexadecimal bytes of their UTF-8 form, and UTF-8 byte values back into code
values, for checking and building text encodings by hand at a shell prompt
or in scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The bash completion is loaded by the bash-completion package.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
# The program is static, so the package depends on nothing.
if(UTF8HEX_SOURCE_DATE_EPOCH)
    set(epoch_config ${PROJECT_BINARY_DIR}/CPackSourceDateEpoch.cmake)
    file(WRITE ${epoch_config} "set(ENV{SOURCE_DATE_EPOCH} ${UTF8HEX_SOURCE_DATE_EPOCH})\n")
    set(CPACK_PROJECT_CONFIG_FILE ${epoch_config})
endif()
include(CPack)
