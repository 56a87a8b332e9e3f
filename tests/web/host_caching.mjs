// How other static hosts let browsers keep their files, as caching policies for serveFolder:
// "max-age=600" lets them keep a file ten minutes untouched, as many static hosts do;
// "last-modified" gives only the file's time, from which browsers guess how long to keep it.
function notModifiedSince(request, file) {
    const since = Date.parse(request.headers["if-modified-since"] ?? "");
    return !Number.isNaN(since) && file.modified.getTime() <= since;
}

export const HostCaching = {
    "max-age=600": {
        headers: (file) => ({ "Cache-Control": "max-age=600",
                              "Last-Modified": file.modified.toUTCString() }),
        unchanged: notModifiedSince,
    },
    "last-modified": {
        headers: (file) => ({ "Last-Modified": file.modified.toUTCString() }),
        unchanged: notModifiedSince,
    },
};
