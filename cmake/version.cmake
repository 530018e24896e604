# The version of a snapshot: the release it follows, then how many commits
# lead to it, the day of its commit, and the commit:
# 1.0.0+57.git20261222.79dc0f4. dpkg and rpm both compare the count first,
# as a number, so every commit of main sorts after the ones before it,
# whatever the dates that a rebase gives them, and before the next release;
# 1.0.0+0unknown, of a tree that knows no commit, sorts before them all.
# A work tree that differs from its commit is "gitmod" where its commit is
# "git": 1.0.0+57.gitmod20261222.79dc0f4, which dpkg, rpm and pacman all
# sort after its commit and before the next, and which is no longer, so
# that the manual page's footer still holds it whole.
function(utf8hex_snapshot_version out release epoch count commit changed)
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch}) # string(TIMESTAMP) then tells that time
    string(TIMESTAMP day "%Y%m%d" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    set(tag git)
    if(changed)
        set(tag gitmod)
    endif()
    set(${out} "${release}+${count}.${tag}${day}.${commit}" PARENT_SCOPE)
endfunction()

# As a script, for the test of versions over the history:
# cmake -DRELEASE=1.0.0 -DEPOCH=... -DCOUNT=... -DCOMMIT=... [-DCHANGED=ON] -P version.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    utf8hex_snapshot_version(version ${RELEASE} ${EPOCH} ${COUNT} ${COMMIT} "${CHANGED}")
    message("${version}")
endif()
