# Debian's machine-readable copyright file: LICENSE, and the licence of
# each part linked into the program (cmake/licences.cmake), as its
# distributor gives it.

# A text as the copyright file holds it: each line indented by one blank,
# and each empty line " .". The replacement runs twice, because one pass
# skips the second of two empty lines in a row.
function(utf8hex_copyright_text text result)
    string(STRIP "${text}" text)
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    set(${result} " ${text}" PARENT_SCOPE)
endfunction()

# LICENSE's copyright line, and its text after that line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
if(NOT license_text MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]*)\n\n(.*)$")
    message(FATAL_ERROR "LICENSE does not open with \"MIT License\" and a copyright line")
endif()
set(copyright "${CMAKE_MATCH_1}")
utf8hex_copyright_text("${CMAKE_MATCH_2}" license_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
set(program_licences Expat)
set(linked_licences "")
foreach(notice IN LISTS UTF8HEX_NOTICE_FILES)
    string(REGEX REPLACE ".*/LICENSE\\." "" name "${notice}")
    file(READ ${notice} notice_text)
    utf8hex_copyright_text("${notice_text}" notice_text)
    string(APPEND program_licences " and ${name}")
    string(APPEND linked_licences "\nLicense: ${name}\n${notice_text}\n")
endforeach()
set(program_stanza "")
if(UTF8HEX_NOTICE_FILES)
    set(program_stanza "
Files: usr/bin/utf8hex
Copyright: ${copyright}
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
Copyright: ${copyright}
License: Expat
${program_stanza}
License: Expat
${license_text}
${linked_licences}")
