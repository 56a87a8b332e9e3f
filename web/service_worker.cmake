# Writes the service worker from its template: the files it keeps, each with the SHA-256 of its
# bytes, which it checks every download against, and a version that changes whenever one of them
# does.
# Usage: cmake -DFOLDER=dir -DFILES="a;b" -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -P service_worker.cmake
set(digests "")
set(list "")
foreach(file ${FILES})
    file(SHA256 "${FOLDER}/${file}" digest)
    string(APPEND digests "${digest}")
    # The folder's own address serves its index.html: the worker keeps that answer too.
    if(file STREQUAL "index.html")
        string(APPEND list "    \"./\": \"${digest}\",\n")
    endif()
    string(APPEND list "    \"./${file}\": \"${digest}\",\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 CACHE_VERSION)
set(CACHED_FILES "${list}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
