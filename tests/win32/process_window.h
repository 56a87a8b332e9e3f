// Finds the window a started program shows, for the tests and the benchmarks that start one.
#pragma once

#include <windows.h>

#include <string_view>

namespace pintaro::testing {

namespace process_window_detail {

struct Search {
    DWORD processId;
    std::wstring_view className;
    HWND found;
};

inline BOOL CALLBACK Match(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || IsWindowVisible(window) == FALSE) {
        return TRUE;
    }
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (!search->className.empty() && std::wstring_view(className) != search->className) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

} // namespace process_window_detail

// The top-level window the process shows, of the class `className` if one is named; null while
// it shows none.
inline HWND ShownWindowOf(DWORD processId, std::wstring_view className = {}) {
    process_window_detail::Search search{processId, className, nullptr};
    EnumWindows(process_window_detail::Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace pintaro::testing
