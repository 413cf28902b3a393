// A picture file created with _O_EXCL (msvcrt's fopen knows no "x" mode and replaces the file),
// and the local time from localtime_s.
#include "frame/picture_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

FILE *openPictureFile(const char *path, bool exclusive) {
    if (!exclusive) return fopen(path, "wb");
    // _O_EXCL opens with CREATE_NEW, which refuses a file that is there.
    const int fd = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    FILE *file = _fdopen(fd, "wb");
    if (!file) _close(fd);
    return file;
}

std::tm localTimeOf(std::time_t when) {
    std::tm local;
    localtime_s(&local, &when);
    return local;
}
