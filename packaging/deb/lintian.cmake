# lintian's overrides: lintian-overrides beside this file, and one more
# where the copyright file holds musl's list of authors, one of whose
# names lintian takes for a misspelling.
file(READ ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides lintian_overrides)
foreach(notice IN LISTS UTF8HEX_NOTICE_FILES)
    file(READ ${notice} notice_text)
    if(notice_text MATCHES "Jo-Philipp Wich")
        string(APPEND lintian_overrides "utf8hex: spelling-error-in-copyright Wich Which\n")
        break()
    endif()
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/lintian-overrides "${lintian_overrides}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides)
