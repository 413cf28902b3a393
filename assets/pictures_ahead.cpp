// The desktop's pictures read on a thread of their own while the window opens.
#include "assets/pictures_ahead.h"

#include <future>

namespace {

// Waited for at exit too, should the program end while the files are read.
std::future<Pictures> ahead;

} // namespace

void readTexturesAhead() {
    if (!ahead.valid()) ahead = std::async(std::launch::async, readPictures);
}

bool takePicturesReadAhead(Pictures *pictures) {
    if (!ahead.valid()) return false;
    *pictures = ahead.get();
    return true;
}
