// Plays the installed game the way a player starts it, from its Start-menu shortcut: follows the
// shortcut to the program, checks the entry among the installed apps against the program's version
// record, checks that record's version, starts the program, and answers one colour right.
// Usage: win32_installed_game SHORTCUT.lnk VERSION (the version the entry must show)
#include "game/rules.h"
#include "tests/win32/form_thread.h"
#include "tests/win32/process_window.h"
#include "win32/color_square.h"
#include "win32/control_text.h"
#include "win32/form1.h"
#include "win32/utf16_conversion.h"

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace pintaro::testing {
namespace {

// Checks an installed game from its shortcut to a played answer, and reports by exit code: 0 when
// all held, 1 after a failure, 2 for wrong arguments. wmain reads the shortcut first, because its
// target is both the file whose version record is compared and the program PlayFrom starts. That
// program is a separate process, so it is driven through window handles and posted messages, and
// progress is seen by polling. Fail sets the shared flag without stopping the run, so one run can
// report several failures; an unreadable shortcut ends it at once.
bool failed = false;

void Fail(const std::string& what) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    failed = true;
}

void Expect(const std::string& what, const std::string& expected, const std::string& seen) {
    if (expected != seen) {
        Fail(what + ": expected '" + expected + "', saw '" + seen + "'");
    }
}

struct Shortcut {
    std::wstring target;
    std::wstring workingDirectory;
    std::wstring icon;
};

// Needs COM initialised on the calling thread. Gives nullopt when the link object cannot be made
// or the file not loaded; a field that cannot be read is left empty instead, so the caller has to
// check target as well.
std::optional<Shortcut> ReadShortcut(const std::wstring& path) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return std::nullopt;
    }
    IPersistFile* file = nullptr;
    std::optional<Shortcut> shortcut;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
        // Zeroed and shared by the three reads below, each of which copies its text out before the
        // next overwrites it.
        std::vector<wchar_t> text(MAX_PATH);
        int iconIndex = 0;
        shortcut.emplace();
        if (SUCCEEDED(link->GetPath(text.data(), MAX_PATH, nullptr, 0))) {
            shortcut->target = text.data();
        }
        if (SUCCEEDED(link->GetWorkingDirectory(text.data(), MAX_PATH))) {
            shortcut->workingDirectory = text.data();
        }
        if (SUCCEEDED(link->GetIconLocation(text.data(), MAX_PATH, &iconIndex))) {
            shortcut->icon = text.data();
        }
    }
    // Still null if QueryInterface failed, but set if only Load did, so it is released on its own
    // condition.
    if (file != nullptr) {
        file->Release();
    }
    link->Release();
    return shortcut;
}

// A string of the program's version record, from its one table (French, code page 1252).
std::string VersionRecordString(const std::wstring& program, const wchar_t* name) {
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), nullptr);
    std::vector<char> record(size);
    void* value = nullptr;
    UINT length = 0;
    // 040C is the language and 04E4 the code page, 1252 in hexadecimal. For FileVersion the query
    // is \StringFileInfo\040C04E4\FileVersion.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040C04E4\\") + name;
    // The size is tested first, so an empty buffer is never handed to the calls after it.
    if (size == 0 || GetFileVersionInfoW(program.c_str(), 0, size, record.data()) == FALSE ||
        VerQueryValueW(record.data(), query.c_str(), &value, &length) == FALSE || length == 0) {
        return {};
    }
    // The value points into record, so the string has to be built before record goes away.
    return Narrow(static_cast<const wchar_t*>(value));
}

std::string RegistryString(HKEY key, const wchar_t* name) {
    std::vector<wchar_t> text(1024);
    // The size is counted in bytes, here 2048 for 1024 characters. RegGetValueW includes the
    // terminator in that and adds one if the stored text lacks it; a missing value, another type
    // or a longer text gives an empty string.
    DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS) {
        return {};
    }
    return Narrow(text.data());
}

struct UninstallEntry {
    // The hive and the subkey, as in HKCU\name, to tell apart two entries with the same display
    // name.
    std::string where;
    std::string publisher;
    std::string version;
};

// Every entry among the installed apps, the user's and the machine's, that carries the game's name.
std::vector<UninstallEntry> EntriesNamed(std::string_view name) {
    std::vector<UninstallEntry> entries;
    const wchar_t* const uninstall = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    for (const auto& [hive, hiveName] :
         {std::pair{HKEY_CURRENT_USER, "HKCU"}, std::pair{HKEY_LOCAL_MACHINE, "HKLM"}}) {
        HKEY list = nullptr;
        // A hive without this key, or one that cannot be opened, counts as having no entries.
        if (RegOpenKeyExW(hive, uninstall, 0, KEY_READ, &list) != ERROR_SUCCESS) {
            continue;
        }
        // A registry key's name has at most 255 characters, which leaves room for the terminator.
        wchar_t subkey[256];
        for (DWORD i = 0;; ++i) {
            // Set anew each time round, because the call replaces it with the length of the name
            // it read; a short name would otherwise leave too little room for a longer one.
            DWORD length = 256;
            if (RegEnumKeyExW(list, i, subkey, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS) {
                break;
            }
            HKEY entry = nullptr;
            if (RegOpenKeyExW(list, subkey, 0, KEY_READ, &entry) != ERROR_SUCCESS) {
                continue;
            }
            // An entry without a display name reads as empty and so does not match.
            if (RegistryString(entry, L"DisplayName") == name) {
                entries.push_back({std::string(hiveName) + "\\" + Narrow(subkey),
                                   RegistryString(entry, L"Publisher"),
                                   RegistryString(entry, L"DisplayVersion")});
            }
            RegCloseKey(entry);
        }
        RegCloseKey(list);
    }
    return entries;
}

// Polls `condition` until it holds or the ceiling for an event has passed.
template <typename Condition> bool WaitFor(Condition condition) {
    // Polled because the game runs in another process, where there is no settler window to ask.
    const auto deadline = std::chrono::steady_clock::now() + EventCeiling;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Sleep(5);
    }
    return true;
}

HWND ControlOf(HWND window, std::size_t index) {
    return GetDlgItem(window, ControlIdOf(index));
}

// Starts a game in the program's window and answers the square's colour with the button that
// names it.
void AnswerOneColourRight(HWND window) {
    PostMessageW(ControlOf(window, IndexOf(Control::Button11)), BM_CLICK, 0, 0);
    HWND square = ControlOf(window, IndexOf(Control::Panel1));
    // The click was only posted, so the square's appearance is the sign that the game has begun
    // and its colour can be read.
    if (!WaitFor([&] { return IsWindowVisible(square) != FALSE; })) {
        Fail("the square never showed after a click on the start button");
        return;
    }
    const COLORREF shown = ColorOfSquare(square);
    const auto color = std::find(ColorValues.begin(), ColorValues.end(),
                                 MakeColor(GetRValue(shown), GetGValue(shown), GetBValue(shown)));
    if (color == ColorValues.end()) {
        Fail("the square shows a colour outside the colour table");
        return;
    }
    // The colour's position in the table is the button's colorIndex: a colour found at position 3
    // selects the control whose colorIndex is 3. That control's own position in Form1Controls then
    // gives its identifier.
    const auto button =
        std::find_if(Form1Controls.begin(), Form1Controls.end(), [&](const auto& c) {
            return c.colorIndex == static_cast<int>(color - ColorValues.begin());
        });
    PostMessageW(ControlOf(window, static_cast<std::size_t>(button - Form1Controls.begin())),
                 BM_CLICK, 0, 0);
    HWND box = WaitForBox();
    if (box == nullptr) {
        Fail("no verdict box after the right button");
        return;
    }
    Expect("the verdict for " + std::string(button->caption), std::string(RightVerdict),
           BoxText(box));
    PressOk(box);
    // Waits for the box to go, so that the WM_CLOSE PlayFrom posts next does not reach the window
    // while the box is still up.
    if (!WaitFor([] { return OpenBox() == nullptr; })) {
        Fail("the verdict box stayed open after OK");
    }
}

void PlayFrom(const Shortcut& shortcut) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // The quotes keep a path with spaces, as under Program Files, together as one argument.
    // CreateProcessW may write to the command line, so it gets a string of its own that can be
    // changed.
    std::wstring commandLine = L"\"" + shortcut.target + L"\"";
    if (CreateProcessW(shortcut.target.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                       nullptr, shortcut.workingDirectory.c_str(), &startup, &process) == FALSE) {
        Fail("cannot start " + Narrow(shortcut.target));
        return;
    }
    HWND window = nullptr;
    if (WaitFor([&] {
            // Matched by process identifier as well as class, so a game already running is not
            // taken for this one.
            window = ShownWindowOf(process.dwProcessId, Form1ClassName);
            return window != nullptr;
        })) {
        AnswerOneColourRight(window);
        PostMessageW(window, WM_CLOSE, 0, 0);
    } else {
        Fail("the program showed no window");
    }
    // Reached whether or not a window showed. A program still running after the ceiling is ended
    // by force, so that none is left behind.
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(EventCeiling.count())) !=
        WAIT_OBJECT_0) {
        Fail("the program did not end once its window was closed");
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace
} // namespace pintaro::testing

int wmain(int argc, wchar_t* argv[]) {
    using namespace pintaro;
    using namespace pintaro::testing;
    if (argc != 3) {
        std::fprintf(stderr, "usage: win32_installed_game SHORTCUT.lnk VERSION\n");
        return 2;
    }
    // The shell link object used by ReadShortcut needs this first.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const auto shortcut = ReadShortcut(argv[1]);
    if (!shortcut || shortcut->target.empty()) {
        Fail("cannot read the shortcut " + Narrow(argv[1]));
        return 1;
    }
    std::printf("shortcut target: %s\nshortcut icon: %s\n", Narrow(shortcut->target).c_str(),
                Narrow(shortcut->icon).c_str());

    const auto entries = EntriesNamed(ApplicationTitle);
    // A wrong count does not stop the run: whatever entries were found are still checked, and the
    // game is still played.
    if (entries.size() != 1) {
        Fail("expected one installed app named " + std::string(ApplicationTitle) + ", saw " +
             std::to_string(entries.size()));
    }
    for (const UninstallEntry& entry : entries) {
        std::printf("installed app: %s, %s, %s\n", entry.where.c_str(), entry.publisher.c_str(),
                    entry.version.c_str());
        // The publisher is compared with the program's own record, but the version with the
        // argument, so the entry and the record are each held to the version asked for.
        Expect("the installed app's publisher",
               VersionRecordString(shortcut->target, L"CompanyName"), entry.publisher);
        Expect("the installed app's version", Narrow(argv[2]), entry.version);
    }
    Expect("the version record of " + Narrow(shortcut->target), Narrow(argv[2]),
           VersionRecordString(shortcut->target, L"FileVersion"));
    PlayFrom(*shortcut);
    CoUninitialize();
    std::printf(failed ? "FAILED\n" : "played one right answer from the shortcut\n");
    return failed ? 1 : 0;
}
