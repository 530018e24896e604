# The .deb: Debian's fields, and the user's documents, compressed as
# Debian keeps them. They link to none of the files beside them: each
# other's name ends in .gz there, and the copyright file stands for
# LICENSE.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A cross build's package is for its target, not for the machine that
# built it, which cpack would ask dpkg for: the preset names it.
if(UTF8HEX_DEBIAN_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${UTF8HEX_DEBIAN_ARCH})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The bash completion is loaded by the bash-completion package. The program
# is static, so the package depends on nothing.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)

foreach(document README GUIDE)
    utf8hex_installed_document(${document}.md ${PROJECT_BINARY_DIR}/${document}.debian.md)
    string(TOLOWER ${document} name)
    utf8hex_gzip(${name} ${PROJECT_BINARY_DIR}/${document}.debian.md
                 ${PROJECT_BINARY_DIR}/${document}.md.gz)
endforeach()
