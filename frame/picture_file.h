// A picture file opened for writing and the local time a picture is named by: the parts each
// system answers its own way (frame/picture_file.cpp, frame/picture_file_windows.cpp).
#pragma once

#include <cstdio>
#include <ctime>

// The file at path opened to write bytes; when exclusive, created here or not at all (errno
// EEXIST when something is there already), so an existing file is never replaced.
FILE *openPictureFile(const char *path, bool exclusive);
// The broken-down local time of when.
std::tm localTimeOf(std::time_t when);
