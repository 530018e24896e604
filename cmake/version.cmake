# The version of a snapshot: the release it follows, then, in Debian's
# form, the day of its commit, how many commits lead to it, and the commit:
# 1.0.0+git20261222.63.79dc0f4. dpkg and rpm compare the day and the count
# as numbers, so every commit of main sorts after the ones before it, on
# the same day too, and before the next release.
function(utf8hex_snapshot_version out release epoch count commit)
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch}) # string(TIMESTAMP) then tells that time
    string(TIMESTAMP day "%Y%m%d" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    set(${out} "${release}+git${day}.${count}.${commit}" PARENT_SCOPE)
endfunction()

# As a script, for the test of versions over the history:
# cmake -DRELEASE=1.0.0 -DEPOCH=... -DCOUNT=... -DCOMMIT=... -P version.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    utf8hex_snapshot_version(version ${RELEASE} ${EPOCH} ${COUNT} ${COMMIT})
    message("${version}")
endif()
