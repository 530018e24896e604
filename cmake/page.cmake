# The web page as it is served and released, in the build's page/ folder:
# the files of web/, each named once here; the module; the names of
# Unicode's characters, made of Debian's unicode-data by
# unicode_names.mjs; and the licences of the module and of that data. Its
# worker (web/service_worker.js) gets the list of what it keeps, and the
# page's version with the digest of those files as its cache's name.
set(UTF8HEX_PAGE_FILES
    index.html style.css icon.svg manifest.webmanifest served.js service_worker.js
    utf8hex.js characters.js items.js names.js pasted.js split_words.js table.js wasi_host.js
    strict.js fields.js kept_text.js forms.js from_codes.js find_name.js name_search.js)
set(UTF8HEX_PAGE_FOLDER ${PROJECT_BINARY_DIR}/page)

set(UTF8HEX_UNICODE_DATA /usr/share/unicode
    CACHE PATH "Unicode's character database, as Debian's unicode-data installs it")
set(UTF8HEX_UNICODE_LICENCE /usr/share/doc/unicode-data/copyright
    CACHE FILEPATH "The licence of Unicode's character database")
foreach(file UnicodeData.txt Jamo.txt ReadMe.txt)
    if(NOT EXISTS ${UTF8HEX_UNICODE_DATA}/${file})
        utf8hex_missing("The page's names are made of ${UTF8HEX_UNICODE_DATA}/${file}" unicode-data)
    endif()
endforeach()
find_program(UTF8HEX_NODE node)
if(NOT UTF8HEX_NODE)
    utf8hex_missing("The page's names are made with node" nodejs)
endif()

set(names ${UTF8HEX_PAGE_FOLDER}/names.txt)
add_custom_command(OUTPUT ${names}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${UTF8HEX_PAGE_FOLDER}
                   COMMAND ${UTF8HEX_NODE} ${CMAKE_CURRENT_LIST_DIR}/unicode_names.mjs
                           ${UTF8HEX_UNICODE_DATA} ${names}
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/unicode_names.mjs
                           ${UTF8HEX_UNICODE_DATA}/UnicodeData.txt ${UTF8HEX_UNICODE_DATA}/Jamo.txt
                           ${UTF8HEX_UNICODE_DATA}/ReadMe.txt
                   VERBATIM)

list(TRANSFORM UTF8HEX_PAGE_FILES PREPEND ${PROJECT_SOURCE_DIR}/web/ OUTPUT_VARIABLE sources)
set(licences ${PROJECT_SOURCE_DIR}/LICENSE ${UTF8HEX_NOTICE_FILES})
string(REPLACE ";" "|" files "${UTF8HEX_PAGE_FILES}")
string(REPLACE ";" "|" licence_list "${licences}")
add_custom_command(OUTPUT ${UTF8HEX_PAGE_FOLDER}/service_worker.js
                   COMMAND ${CMAKE_COMMAND} -D source=${PROJECT_SOURCE_DIR}/web
                           -D folder=${UTF8HEX_PAGE_FOLDER} -D files=${files}
                           -D module=$<TARGET_FILE:utf8hex> -D licences=${licence_list}
                           -D unicode_licence=${UTF8HEX_UNICODE_LICENCE}
                           -D version=${UTF8HEX_PACKAGE_VERSION}
                           -P ${CMAKE_CURRENT_LIST_DIR}/page_folder.cmake
                   DEPENDS ${sources} ${names} utf8hex ${licences} ${UTF8HEX_UNICODE_LICENCE}
                           ${CMAKE_CURRENT_LIST_DIR}/page_folder.cmake
                   VERBATIM)
add_custom_target(page ALL DEPENDS ${UTF8HEX_PAGE_FOLDER}/service_worker.js)
