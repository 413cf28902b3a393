// The program's own folder from /proc/self/exe, and folder identity by device and inode.
#include "app/folders.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

bool sameFolder(const std::string &a, const std::string &b) {
    struct stat first, second;
    // Inode numbers repeat across devices, so both must match; stat follows links, so a link
    // equals its target.
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string executableFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    // readlink adds no terminating null, so the length it returned bounds the string.
    const std::string exe(path, static_cast<size_t>(length));
    const size_t slash = exe.rfind('/');
    // "/opt/demo/run" gives "/opt/demo", with no trailing slash.
    return slash == std::string::npos ? "" : exe.substr(0, slash);
}
