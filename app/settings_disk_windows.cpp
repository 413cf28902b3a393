// The settings file's usual folder under %APPDATA%, and its replacement by a temporary file
// flushed and moved over it (rename fails over an existing file there; MoveFileEx does not).
#include "app/settings_disk.h"

#include "app/settings_file.h"

#include <cstdlib>
#include <windows.h>

namespace {

// The system's own words for the last error, without the line break they end with.
std::string lastErrorText() {
    const DWORD code = GetLastError();
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                   text, sizeof text, nullptr);
    std::string why = text;
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.'))
        why.pop_back();
    return why.empty() ? "error " + std::to_string(code) : why;
}

// A name no other file has: CREATE_NEW refuses one that exists, so two programs saving at once
// never share a temporary file.
HANDLE createTemporary(const std::string &stem, std::string *name) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        *name = stem + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
        HANDLE handle = CreateFileA(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
    }
    return INVALID_HANDLE_VALUE;
}

} // namespace

std::string usualSettingsPath() {
    const char *appData = getenv("APPDATA");
    return std::string(appData ? appData : "") + "\\" + SETTINGS_FOLDER_NAME + "\\" +
           SETTINGS_FILE_NAME;
}

std::string replaceFileWith(const std::string &path, const std::string &temporaryStem,
                            const std::string &text) {
    std::string temporary;
    HANDLE handle = createTemporary(temporaryStem, &temporary);
    if (handle == INVALID_HANDLE_VALUE) return lastErrorText();
    DWORD written = 0;
    const bool whole =
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 &&
        written == text.size() && FlushFileBuffers(handle) != 0;
    const std::string whyNot = whole ? "" : lastErrorText();
    CloseHandle(handle);
    // The file it replaces is shown, so the new one is too.
    SetFileAttributesA(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!whole) {
        DeleteFileA(temporary.c_str());
        return whyNot;
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::string why = lastErrorText();
        DeleteFileA(temporary.c_str());
        return why;
    }
    return "";
}
