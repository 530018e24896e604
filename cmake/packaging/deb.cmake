# The .deb: Debian's fields, and its README, compressed as Debian keeps
# it. That README links to none of the files beside it, LICENSE included,
# as the copyright file stands for LICENSE there.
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

utf8hex_installed_readme(${PROJECT_BINARY_DIR}/README.debian.md)
set(UTF8HEX_README_GZ ${PROJECT_BINARY_DIR}/README.md.gz)
utf8hex_gzip(readme ${PROJECT_BINARY_DIR}/README.debian.md ${UTF8HEX_README_GZ})
