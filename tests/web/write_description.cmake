# Runs the description's writer with a digest of the sources the window's description comes from,
# so that the browser tests can tell a description built from other sources than theirs.
# Usage: cmake -DNODE=node -DWRITER=write_description.js -DROOT=source-dir -DSOURCES="a.h;b.h"
#              -DJSON=form1.json -P write_description.cmake
# The description names its sources relative to ROOT, for the tests to digest them as the build did.
set(digests "")
set(names "")
foreach(file ${SOURCES})
    file(SHA256 "${file}" digest)
    string(APPEND digests "${digest}")
    file(RELATIVE_PATH name "${ROOT}" "${file}")
    list(APPEND names "${name}")
endforeach()
string(SHA256 digest "${digests}")
string(REPLACE ";" "," names "${names}")
execute_process(COMMAND "${NODE}" --no-experimental-fetch "${WRITER}" "${digest}" "${names}"
                        "${JSON}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${WRITER} failed: ${result}")
endif()
