# Runs the page's writer with a digest of the sources the window's description comes from, so that
# the browser tests can tell a description built from other sources than theirs.
# Usage: cmake -DNODE=node -DWRITER=write_page.js -DSOURCES="a.h;b.h" -DJSON=form1.json
#              "-DTEMPLATES=in;out;in;out" -P describe_page.cmake
set(digests "")
foreach(file ${SOURCES})
    file(SHA256 "${file}" digest)
    string(APPEND digests "${digest}")
endforeach()
string(SHA256 digest "${digests}")
execute_process(COMMAND "${NODE}" --no-experimental-fetch "${WRITER}" "${digest}" "${JSON}"
                        ${TEMPLATES}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${WRITER} failed: ${result}")
endif()
