# Fills the page's folder at build time (page.cmake says with what): the
# files of web/, the module as utf8hex.wasm and the licences, then the
# worker, with the list of what it keeps and the name of its cache: the
# version, and a digest of every file it serves, so that any change to the
# page makes a new worker. Lists come joined by |.
string(REPLACE "|" ";" files "${files}")
string(REPLACE "|" ";" licences "${licences}")
file(MAKE_DIRECTORY ${folder})
set(kept ./ utf8hex.wasm)
foreach(file IN LISTS files)
    if(NOT file STREQUAL "service_worker.js")
        configure_file(${source}/${file} ${folder}/${file} COPYONLY)
        list(APPEND kept ${file})
    endif()
endforeach()
configure_file(${module} ${folder}/utf8hex.wasm COPYONLY)
foreach(licence IN LISTS licences)
    configure_file(${licence} ${folder} COPYONLY)
endforeach()
configure_file(${unicode_licence} ${folder}/LICENSE.unicode COPYONLY)

set(digests "")
foreach(file IN LISTS kept ITEMS names.txt)
    if(NOT file STREQUAL "./")
        file(SHA256 ${folder}/${file} digest)
        string(APPEND digests "${digest} ${file}\n")
    endif()
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 12 digest)
set(UTF8HEX_PAGE_VERSION "${version}-${digest}")
list(JOIN kept " " UTF8HEX_PAGE_KEPT)
configure_file(${source}/service_worker.js ${folder}/service_worker.js @ONLY)
