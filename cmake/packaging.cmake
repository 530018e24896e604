# The package: the manual page, changelog and README compressed as Debian
# wants them, a machine-readable copyright file made from LICENSE, and
# `cpack -G DEB` in a build directory to make the .deb of the install tree.
#
# Reproducible: the same commit gives the same bytes, from a clone or from
# its source tarball. Every time stamp in the package is SOURCE_DATE_EPOCH
# (cmake/release_info.cmake says where it comes from). gzip leaves out names
# and times (-n), and nothing built records a path or the time of the build.

include(${CMAKE_CURRENT_LIST_DIR}/release_info.cmake)

# Compresses `input` into `output` at build time, reproducibly.
find_program(UTF8HEX_GZIP gzip REQUIRED)
function(utf8hex_gzip input output)
    add_custom_command(OUTPUT ${output}
                       COMMAND sh -c [["$0" -9n < "$1" > "$2"]] ${UTF8HEX_GZIP} ${input} ${output}
                       DEPENDS ${input} VERBATIM)
endfunction()

configure_file(man/utf8hex.1.in man/utf8hex.1 @ONLY)
set(UTF8HEX_MAN_PAGE ${PROJECT_BINARY_DIR}/man/utf8hex.1.gz)
utf8hex_gzip(${PROJECT_BINARY_DIR}/man/utf8hex.1 ${UTF8HEX_MAN_PAGE})
# The packages' changelogs, Debian's and rpm's, made of CHANGELOG.md; a
# snapshot's, or that of a tree that knows no commit, opens with an entry
# of its own, above the release history, so that both name the version and
# the maintainer of the package's control data.
find_program(UTF8HEX_AWK awk REQUIRED)
set(CPACK_RPM_PACKAGE_RELEASE 1)
string(TIMESTAMP rpm_snapshot_date "%a %b %d %Y" UTC) # SOURCE_DATE_EPOCH's day
function(utf8hex_changelog format snapshot_date output)
    set(variables -v "format=${format}" -v "maintainer=${UTF8HEX_MAINTAINER}"
        -v "release=${CPACK_RPM_PACKAGE_RELEASE}")
    if(NOT UTF8HEX_PACKAGE_VERSION STREQUAL PROJECT_VERSION)
        list(APPEND variables -v "snapshot=${UTF8HEX_PACKAGE_VERSION}"
             -v "snapshot_date=${snapshot_date}" -v "commit=${UTF8HEX_COMMIT}"
             -v "after=${PROJECT_VERSION}")
    endif()
    if(UTF8HEX_TREE_CHANGED)
        list(APPEND variables -v changed=1)
    endif()
    execute_process(COMMAND ${UTF8HEX_AWK} ${variables} -f packaging/changelog.awk CHANGELOG.md
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
utf8hex_changelog(debian "${UTF8HEX_RELEASE_DATE}" ${PROJECT_BINARY_DIR}/changelog)
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm-changelog)
utf8hex_changelog(rpm "${rpm_snapshot_date}" ${CPACK_RPM_CHANGELOG_FILE})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/packaging/changelog.awk
             ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides)
set(UTF8HEX_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
utf8hex_gzip(${PROJECT_BINARY_DIR}/changelog ${UTF8HEX_CHANGELOG})
# The package's README links to none of the files beside it, LICENSE
# included, which is its copyright file there.
utf8hex_installed_readme(${PROJECT_BINARY_DIR}/README.debian.md)
set(UTF8HEX_README_GZ ${PROJECT_BINARY_DIR}/README.md.gz)
utf8hex_gzip(${PROJECT_BINARY_DIR}/README.debian.md ${UTF8HEX_README_GZ})
add_custom_target(utf8hex_documents ALL
                  DEPENDS ${UTF8HEX_MAN_PAGE} ${UTF8HEX_CHANGELOG} ${UTF8HEX_README_GZ})

# A text in the copyright file's format: each line indented by one blank,
# empty lines as " ." (replaced twice, as one pass skips the second of two
# empty lines in a row, which shares its newline with the first).
function(utf8hex_copyright_text text result)
    string(STRIP "${text}" text)
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    set(${result} " ${text}" PARENT_SCOPE)
endfunction()
file(READ LICENSE license_text)
string(REGEX REPLACE "^MIT License\n\nCopyright [^\n]*\n\n" "" license_text "${license_text}")
utf8hex_copyright_text("${license_text}" license_text)
# What is linked into the program besides its own code (CMakeLists.txt),
# each under its own licence, given as its distributor gives it.
set(program_licences Expat)
set(linked_licences "")
foreach(notice IN LISTS UTF8HEX_NOTICE_FILES)
    string(REGEX REPLACE ".*/LICENSE\\." "" name "${notice}")
    file(READ ${notice} notice_text)
    utf8hex_copyright_text("${notice_text}" notice_text)
    string(APPEND program_licences " and ${name}")
    string(APPEND linked_licences "\nLicense: ${name}\n${notice_text}\n")
endforeach()
# lintian's overrides: packaging/lintian-overrides, and for a copyright file
# that holds musl's own list of authors, one of their names, which lintian
# takes for a misspelling.
file(READ packaging/lintian-overrides lintian_overrides)
if(linked_licences MATCHES "Jo-Philipp Wich")
    string(APPEND lintian_overrides "utf8hex: spelling-error-in-copyright Wich Which\n")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/lintian-overrides "${lintian_overrides}")
set(program_stanza "")
if(UTF8HEX_NOTICE_FILES)
    set(program_stanza "
Files: usr/bin/utf8hex
Copyright: 2026 The utf8hex authors
Comment: Linked into the program besides its own code, each under its own
 licence, which follows as its distributor gives it: ${program_licences}.
License: ${program_licences}
")
endif()
set(UTF8HEX_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)
file(WRITE ${UTF8HEX_COPYRIGHT}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: utf8hex

Files: *
Copyright: 2026 The utf8hex authors
License: Expat
${program_stanza}
License: Expat
${license_text}
${linked_licences}")

set(CPACK_PACKAGE_NAME utf8hex)
set(CPACK_PACKAGE_VERSION ${UTF8HEX_PACKAGE_VERSION})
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
# A cross build's package is for its target's architecture, not for that of
# the machine that built it (which cpack would ask dpkg for): its preset
# names it, in Debian's words and in rpm's.
if(UTF8HEX_DEBIAN_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${UTF8HEX_DEBIAN_ARCH})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The bash completion is loaded by the bash-completion package.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
# The program is static, so the package depends on nothing.
#
# cpack installs with the prefix /usr and DESTDIR set, so that the install
# step can tell the package's tree from an install under a user's prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# cpack's own time stamps are the build's too; and the install step is told
# which package it fills, as an .rpm holds the files of an install under a
# prefix, not Debian's.
set(epoch_config ${PROJECT_BINARY_DIR}/CPackSourceDateEpoch.cmake)
file(WRITE ${epoch_config} "set(ENV{SOURCE_DATE_EPOCH} ${UTF8HEX_SOURCE_DATE_EPOCH})
set(ENV{UTF8HEX_PACKAGE_FORMAT} \${CPACK_GENERATOR})\n")
set(CPACK_PROJECT_CONFIG_FILE ${epoch_config})

# The .rpm (`cpack -G RPM`, with Debian's rpm): the same program,
# reproducible as the .deb is (rpm stamps the build host and time, and the
# files' times, as told here: every time the commit's), checked by rpmlint
# with packaging/rpmlint.toml.
set(CPACK_RPM_PACKAGE_SUMMARY "Convert hexadecimal code values to UTF-8 bytes and back")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# Its licence files are marked as such, and its licence names that of each
# part linked into the program (CMakeLists.txt): MIT, and GCC's start files
# where GCC links it.
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_USER_FILELIST "%license /usr/${CMAKE_INSTALL_DOCDIR}/LICENSE")
foreach(notice IN LISTS UTF8HEX_NOTICE_FILES)
    get_filename_component(name ${notice} NAME)
    list(APPEND CPACK_RPM_USER_FILELIST "%license /usr/${CMAKE_INSTALL_DOCDIR}/${name}")
    if(name STREQUAL "LICENSE.gcc")
        set(CPACK_RPM_PACKAGE_LICENSE "MIT AND GPL-3.0-or-later WITH GCC-exception-3.1")
    elseif(name STREQUAL "LICENSE.glibc")
        set(CPACK_RPM_PACKAGE_LICENSE "MIT AND LGPL-2.1-or-later AND GPL-3.0-or-later WITH GCC-exception-3.1")
    endif()
endforeach()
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
# Folders that the system's own packages own. zsh's and fish's are the
# shells', which the package does not require: it owns them too, so that
# rpm -e leaves them behind only where a shell keeps them.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/man /usr/share/man/man1 /usr/share/bash-completion
    /usr/share/bash-completion/completions /usr/share/doc)
include(CPack)

# The source tarball of the commit being built, from a clone only.
if(UTF8HEX_COMMIT AND NOT EXISTS ${PROJECT_SOURCE_DIR}/release-info.cmake)
    add_custom_target(source_tarball
        COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/source_tarball.sh ${PROJECT_BINARY_DIR}
                ${UTF8HEX_PACKAGE_VERSION} ${UTF8HEX_COMMIT_EPOCH} ${UTF8HEX_COMMIT_ID}
                ${UTF8HEX_COMMIT_COUNT} ${UTF8HEX_COMMIT_TAGGED} "${UTF8HEX_COMMIT_AUTHOR}"
        VERBATIM)
endif()
