// The desktop's pictures read on a thread of their own while the window opens.
#include "assets/pictures_ahead.h"

#include <future>

namespace {

// Waited for at exit too, should the program end while the files are read.
// The pictures read ahead.
struct PicturesAhead {
    std::future<Pictures>
        ahead; // waited for at exit too, should the program end while the files are read
};
PicturesAhead reading = {{}};

} // namespace

void readTexturesAhead() {
    if (!reading.ahead.valid()) reading.ahead = std::async(std::launch::async, readPictures);
}

bool takePicturesReadAhead(Pictures *pictures) {
    if (!reading.ahead.valid()) return false;
    *pictures = reading.ahead.get();
    return true;
}
