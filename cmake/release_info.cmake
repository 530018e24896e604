# What a build says it is: its version, its date and who packaged it.
#
# All three come from the commit being built. A clone asks git. A source
# tarball reads release-info.cmake, which packaging/source/source_tarball.sh
# wrote from that commit. git is asked only where the source is the top
# of a work tree of its own, a clone or a `git worktree`: an export
# unpacked inside another repository is no commit of that one. No setting
# of the builder's changes git's answers: the commit is read as git
# stores it, and its id is cut to 7 digits here, not by core.abbrev.
#
# The environment overrides them: SOURCE_DATE_EPOCH the date, DEBFULLNAME
# and DEBEMAIL the maintainer (or DEBEMAIL alone, as "Name <address>").
# Where nothing gives one of them, configure stops and names every
# variable to set.
#
# A commit tagged v<version> builds as that version. Any other commit
# builds as a snapshot after it, and so does a work tree that differs
# from its commit, with a mark (version.cmake names both). A tree that
# knows no commit is 1.0.0+0unknown: after the release, before every
# snapshot, and never the release itself.
#
# Sets UTF8HEX_PACKAGE_VERSION, UTF8HEX_SOURCE_DATE_EPOCH and
# UTF8HEX_MAINTAINER; and, for the tarball's maker, UTF8HEX_COMMIT,
# UTF8HEX_COMMIT_ID (all its digits), UTF8HEX_COMMIT_COUNT,
# UTF8HEX_COMMIT_TAGGED and UTF8HEX_COMMIT_AUTHOR.

set(release_file ${PROJECT_SOURCE_DIR}/release-info.cmake)
# git, run in the source, with its answer in `out`.
function(utf8hex_git out)
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} ${ARGN}
                    OUTPUT_VARIABLE answer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(${out} "${answer}" PARENT_SCOPE)
endfunction()

if(EXISTS ${release_file})
    include(${release_file})
else()
    # git refuses a clone that another user owns (a build chroot's, a
    # mounted checkout), as its configuration could run commands of that
    # user's. Which clone to trust is the builder's to say, so the build
    # stops with git's words, which say how, rather than number it as a
    # tree of no commit or tell git to trust it.
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_VARIABLE refusal ERROR_STRIP_TRAILING_WHITESPACE)
    if(EXISTS ${PROJECT_SOURCE_DIR}/.git AND refusal MATCHES "dubious ownership")
        message(FATAL_ERROR "utf8hex: git will not read this clone, which another user owns, "
                            "so its version is unknown. git says:\n${refusal}")
    endif()
    set(commit "")
    if(top)
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
        if(top STREQUAL source)
            utf8hex_git(id rev-parse --verify -q HEAD)
            utf8hex_git(commit cat-file commit "${id}")
        endif()
    endif()
    # The committer's time, and the author as "Name <address>".
    if(commit MATCHES "\ncommitter [^\n]* ([0-9]+) [-+][0-9]+(\n|$)")
        set(UTF8HEX_COMMIT_EPOCH ${CMAKE_MATCH_1})
    endif()
    if(commit MATCHES "\nauthor ([^\n]* <[^\n<>]*>) [0-9]+ [-+][0-9]+\n")
        set(UTF8HEX_COMMIT_AUTHOR "${CMAKE_MATCH_1}")
    endif()
    # (Compared with "", as if() takes a date of 0, 1970's first second,
    # for false.)
    if(NOT "${UTF8HEX_COMMIT_EPOCH}" STREQUAL "" AND NOT "${UTF8HEX_COMMIT_AUTHOR}" STREQUAL "")
        set(UTF8HEX_COMMIT_ID ${id})
        string(SUBSTRING ${id} 0 7 UTF8HEX_COMMIT)
        utf8hex_git(UTF8HEX_COMMIT_COUNT rev-list --count ${id})
        utf8hex_git(shallow rev-parse --is-shallow-repository)
        if(shallow STREQUAL "true")
            message(WARNING "utf8hex: a shallow clone cannot count the commits that lead to "
                            "this one, so its snapshot version sorts wrongly (git fetch --unshallow)")
        endif()
        utf8hex_git(tag tag --points-at ${id} "v${PROJECT_VERSION}")
        set(UTF8HEX_COMMIT_TAGGED OFF)
        if(tag)
            set(UTF8HEX_COMMIT_TAGGED ON)
        endif()
        utf8hex_git(changes --no-optional-locks status --porcelain --untracked-files=no)
        set(UTF8HEX_TREE_CHANGED OFF)
        if(changes)
            set(UTF8HEX_TREE_CHANGED ON)
            message(STATUS "utf8hex: the work tree differs from its commit, and its version "
                           "says so")
        endif()
    endif()
endif()

set(UTF8HEX_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if("${UTF8HEX_SOURCE_DATE_EPOCH}" STREQUAL "") # 0 is a date too
    set(UTF8HEX_SOURCE_DATE_EPOCH "${UTF8HEX_COMMIT_EPOCH}")
endif()
set(unknown "")
if(NOT UTF8HEX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    list(APPEND unknown "SOURCE_DATE_EPOCH to its date, in seconds since 1970")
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
    list(APPEND unknown
         "DEBFULLNAME and DEBEMAIL, or DEBEMAIL to \"Name <address>\", to who maintains it")
endif()
# Everything that is missing, in one run.
if(unknown)
    list(JOIN unknown "; and set " unknown)
    message(FATAL_ERROR "utf8hex: no git commit or release-info.cmake says these, so set "
                        "${unknown}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
if("${UTF8HEX_COMMIT}" STREQUAL "") # an id of digits alone may read as 0
    set(UTF8HEX_PACKAGE_VERSION ${PROJECT_VERSION}+0unknown)
elseif(UTF8HEX_COMMIT_TAGGED AND NOT UTF8HEX_TREE_CHANGED)
    set(UTF8HEX_PACKAGE_VERSION ${PROJECT_VERSION})
else()
    set(UTF8HEX_SNAPSHOT ON)
    utf8hex_snapshot_version(UTF8HEX_PACKAGE_VERSION ${PROJECT_VERSION} ${UTF8HEX_COMMIT_EPOCH}
                             ${UTF8HEX_COMMIT_COUNT} ${UTF8HEX_COMMIT} "${UTF8HEX_TREE_CHANGED}")
endif()

# string(TIMESTAMP) gives the time of SOURCE_DATE_EPOCH where it is set.
set(ENV{SOURCE_DATE_EPOCH} ${UTF8HEX_SOURCE_DATE_EPOCH})
string(TIMESTAMP UTF8HEX_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP UTF8HEX_MAN_DATE "%Y-%m-%d" UTC) # short, so that the page's footer has room
