// A picture file opened with C's "x" mode, and the local time from localtime_r.
#include "frame/picture_file.h"

FILE *openPictureFile(const char *path, bool exclusive) {
    // "x": the file is created here or not at all, so an existing one is never replaced.
    return fopen(path, exclusive ? "wbx" : "wb");
}

std::tm localTimeOf(std::time_t when) {
    std::tm local;
    localtime_r(&when, &local);
    return local;
}
