// The program's own folder from GetModuleFileName, and folder identity by volume and file index
// (MinGW's stat gives every file the identity 0).
#include "app/folders.h"

#include <windows.h>

namespace {

struct FolderIdentity {
    bool known;
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
};

FolderIdentity identify(const std::string &path) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a folder at all.
    HANDLE handle =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {false, 0, 0, 0};
    BY_HANDLE_FILE_INFORMATION info;
    const bool got = GetFileInformationByHandle(handle, &info) != 0 &&
                     (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    CloseHandle(handle);
    if (!got) return {false, 0, 0, 0};
    return {true, info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

} // namespace

bool sameFolder(const std::string &a, const std::string &b) {
    const FolderIdentity first = identify(a), second = identify(b);
    return first.known && second.known && first.volume == second.volume &&
           first.indexHigh == second.indexHigh && first.indexLow == second.indexLow;
}

std::string executableFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A path cut at the buffer's end names no file.
    if (length == 0 || length >= sizeof path) return "";
    const std::string exe(path, length);
    const size_t slash = exe.find_last_of("\\/");
    return slash == std::string::npos ? "" : exe.substr(0, slash);
}
