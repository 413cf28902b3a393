// The desktop's pictures read on a thread of their own while the window opens.
#include "assets/pictures.h"

#include <future>
#include <malloc.h>

namespace {

// Waited for at exit too, should the program end while the files are read.
std::future<Pictures> ahead;

// Blocks this large come from the system and go back to it when freed. glibc would otherwise
// raise that size past a picture's once the first is freed, and keep the pictures after it (and
// GLU's copies of them) in its heap for the rest of the run.
constexpr int RETURNED_BLOCK_BYTES = 128 * 1024;

} // namespace

void readTexturesAhead() {
    mallopt(M_MMAP_THRESHOLD, RETURNED_BLOCK_BYTES);
    if (!ahead.valid()) ahead = std::async(std::launch::async, readPictures);
}

bool takePicturesReadAhead(Pictures *pictures) {
    if (!ahead.valid()) return false;
    *pictures = ahead.get();
    return true;
}
