# The .rpm, made by Debian's rpm and checked by rpmlint with the
# rpmlint.toml beside this file. rpm stamps the build host and the time,
# and the files' times: here every one is the commit's.
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The licence files are marked as such. The package's licence is MIT and
# that of each part linked into the program, in SPDX's words; musl's and
# Zig's are MIT too.
set(spdx_gcc "GPL-3.0-or-later WITH GCC-exception-3.1")
set(spdx_glibc "LGPL-2.1-or-later")
set(licences MIT)
set(CPACK_RPM_USER_FILELIST "%license /usr/${CMAKE_INSTALL_DOCDIR}/LICENSE")
foreach(notice IN LISTS UTF8HEX_NOTICE_FILES)
    get_filename_component(file ${notice} NAME)
    list(APPEND CPACK_RPM_USER_FILELIST "%license /usr/${CMAKE_INSTALL_DOCDIR}/${file}")
    string(REGEX REPLACE "^LICENSE\\." "" part ${file})
    if(DEFINED spdx_${part})
        list(APPEND licences "${spdx_${part}}")
    endif()
endforeach()
list(JOIN licences " AND " CPACK_RPM_PACKAGE_LICENSE)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_PACKAGE_RELOCATABLE OFF) # installed under /usr, as the .deb is
if(UTF8HEX_RPM_ARCH)
    set(CPACK_RPM_PACKAGE_ARCHITECTURE ${UTF8HEX_RPM_ARCH})
else()
    set(CPACK_RPM_PACKAGE_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${UTF8HEX_MAINTAINER}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define __spec_install_post find %{buildroot} -exec touch -h -d @${UTF8HEX_SOURCE_DATE_EPOCH} {} +")
# Folders that the system's own packages own. zsh's and fish's belong to
# the shells, which the package does not require: it owns them too, so
# that rpm -e leaves them behind only where a shell keeps them.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/man /usr/share/man/man1 /usr/share/bash-completion
    /usr/share/bash-completion/completions /usr/share/doc)
