# What a build says it is: its version, its date and who packaged it.
#
# All three come from the commit being built: from git in a clone, and from
# release-info.cmake in a source tarball, which the tarball's maker wrote
# from that same commit (see packaging/source_tarball.sh). git is asked only
# where the source is the top of a work tree of its own (a clone, or a
# `git worktree`): a bare export unpacked inside another repository, a
# distribution's packaging one say, is no commit of that repository. The environment
# overrides them: SOURCE_DATE_EPOCH the date, DEBFULLNAME and DEBEMAIL (or
# DEBEMAIL alone, as "Name <address>") the maintainer. What none of these
# gives stops the configure step, naming the variable to set.
#
# A commit tagged v<version> builds as that version. Any other commit is a
# snapshot after it (cmake/version.cmake says how it is named), and a tree
# that knows no commit at all is 1.0.0+0unknown: after the release it says
# it follows, before every snapshot, and never the release itself.
#
# Sets UTF8HEX_PACKAGE_VERSION, UTF8HEX_SOURCE_DATE_EPOCH, UTF8HEX_MAINTAINER
# and, for the tarball's maker, UTF8HEX_COMMIT, UTF8HEX_COMMIT_COUNT,
# UTF8HEX_COMMIT_TAGGED and UTF8HEX_COMMIT_AUTHOR.

set(release_file ${PROJECT_SOURCE_DIR}/release-info.cmake)
if(EXISTS ${release_file})
    include(${release_file})
else()
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(commit "")
    if(top)
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
    endif()
    if(top AND top STREQUAL source)
        execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 "--format=%ct %h %an <%ae>"
                        OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(commit MATCHES "^([0-9]+) ([0-9a-f]+) (.*)$")
        set(UTF8HEX_COMMIT_EPOCH ${CMAKE_MATCH_1})
        set(UTF8HEX_COMMIT ${CMAKE_MATCH_2})
        set(UTF8HEX_COMMIT_AUTHOR "${CMAKE_MATCH_3}")
        execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-list --count HEAD
                        OUTPUT_VARIABLE UTF8HEX_COMMIT_COUNT OUTPUT_STRIP_TRAILING_WHITESPACE)
        execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --is-shallow-repository
                        OUTPUT_VARIABLE shallow OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(shallow STREQUAL "true")
            message(WARNING "utf8hex: a shallow clone cannot count the commits before this one, "
                            "so its snapshot version sorts wrongly (git fetch --unshallow)")
        endif()
        execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} tag --points-at HEAD
                                "v${PROJECT_VERSION}"
                        OUTPUT_VARIABLE tag OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        set(UTF8HEX_COMMIT_TAGGED OFF)
        if(tag)
            set(UTF8HEX_COMMIT_TAGGED ON)
        endif()
    endif()
endif()

set(UTF8HEX_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT UTF8HEX_SOURCE_DATE_EPOCH)
    set(UTF8HEX_SOURCE_DATE_EPOCH "${UTF8HEX_COMMIT_EPOCH}")
endif()
if(NOT UTF8HEX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "utf8hex: the date of this source is not known (no git commit and no "
                        "release-info.cmake): set SOURCE_DATE_EPOCH to it, in seconds since 1970")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
if(NOT UTF8HEX_COMMIT)
    set(UTF8HEX_PACKAGE_VERSION ${PROJECT_VERSION}+0unknown)
elseif(UTF8HEX_COMMIT_TAGGED)
    set(UTF8HEX_PACKAGE_VERSION ${PROJECT_VERSION})
else()
    set(UTF8HEX_SNAPSHOT ON)
    utf8hex_snapshot_version(UTF8HEX_PACKAGE_VERSION ${PROJECT_VERSION} ${UTF8HEX_COMMIT_EPOCH}
                             ${UTF8HEX_COMMIT_COUNT} ${UTF8HEX_COMMIT})
endif()

# Who maintains this package, in Debian's "Name <address>" form.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
    set(UTF8HEX_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
elseif("$ENV{DEBEMAIL}" MATCHES "^[^<>]+ <[^<>]+@[^<>]+>$")
    set(UTF8HEX_MAINTAINER "$ENV{DEBEMAIL}")
else()
    set(UTF8HEX_MAINTAINER "${UTF8HEX_COMMIT_AUTHOR}")
endif()
if(NOT UTF8HEX_MAINTAINER MATCHES "^[^<>]+ <[^<>]+@[^<>]+>$")
    message(FATAL_ERROR "utf8hex: who maintains this package is not known (no git commit and no "
                        "release-info.cmake): set DEBFULLNAME and DEBEMAIL, or DEBEMAIL to "
                        "\"Name <address>\"")
endif()

# string(TIMESTAMP) gives the time of SOURCE_DATE_EPOCH where it is set.
set(ENV{SOURCE_DATE_EPOCH} ${UTF8HEX_SOURCE_DATE_EPOCH})
string(TIMESTAMP UTF8HEX_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP UTF8HEX_MAN_DATE "%Y-%m-%d" UTC) # short, so that the page's footer has room
