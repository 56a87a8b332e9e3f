# Writes the service worker from its template: the files it keeps, and a cache name that changes
# whenever one of them does.
# Usage: cmake -DFOLDER=dir -DFILES="a;b" -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -P service_worker.cmake
set(digests "")
set(list "")
foreach(file ${FILES})
    file(SHA256 "${FOLDER}/${file}" digest)
    string(APPEND digests "${digest}")
    string(APPEND list "    \"./${file}\",\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 CACHE_VERSION)
set(CACHED_FILES "${list}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
