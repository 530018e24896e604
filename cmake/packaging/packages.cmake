# What the .deb and the .rpm share. cpack makes them in a build folder
# (`cpack -G DEB`, `cpack -G RPM`) from an install under /usr.
set(CPACK_PACKAGE_NAME utf8hex)
set(CPACK_PACKAGE_VERSION ${UTF8HEX_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The utf8hex authors")
set(CPACK_PACKAGE_CONTACT "${UTF8HEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${UTF8HEX_SYNOPSIS}")
set(CPACK_PACKAGE_DESCRIPTION "utf8hex turns character code values written in hexadecimal into the
hexadecimal bytes of their UTF-8 form, and UTF-8 byte values back into code
values, for checking and building text encodings by hand at a shell prompt
or in scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install step tells the package's tree from an install under a
# user's prefix by DESTDIR, which cpack sets.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# cpack's own time stamps are the commit's too. The install step is told
# which package it fills, as an .rpm holds the files of an install under a
# prefix, not Debian's.
set(epoch_config ${PROJECT_BINARY_DIR}/CPackSourceDateEpoch.cmake)
file(WRITE ${epoch_config} "set(ENV{SOURCE_DATE_EPOCH} ${UTF8HEX_SOURCE_DATE_EPOCH})
set(ENV{UTF8HEX_PACKAGE_FORMAT} \${CPACK_GENERATOR})\n")
set(CPACK_PROJECT_CONFIG_FILE ${epoch_config})
