// The program's own window classes, registered once however many windows of them are made.
#pragma once

#include <windows.h>

namespace pintaro {

// A class with the arrow cursor; `icon` may be nullptr.
void RegisterClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC procedure,
                       HICON icon = nullptr);

} // namespace pintaro
