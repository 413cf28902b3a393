// Fuzzes the BMP reader: the input's first two bytes pick the threshold, the rest is the file.
// The same file goes to --view's readers too: the view a PNG carries, and the view as text.
#include "assets/bmp.h"
#include "frame/screenshot.h"
#include "nav/view.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

static std::string picturePath;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The reader reports on standard output; thousands of lines a second help nobody.
    if (!freopen("/dev/null", "w", stdout)) return 1;
    picturePath = "/tmp/fuzz-bmp-" + std::to_string(getpid()) + ".bmp";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    const int threshold = data[0] | (data[1] << 8);
    FILE *file = fopen(picturePath.c_str(), "wb");
    if (!file) return 0;
    fwrite(data + 2, 1, size - 2, file);
    fclose(file);

    for (auto reader : {loadBmp, loadBmpTranslucent}) {
        Image image = {0, 0, nullptr};
        if (reader(picturePath.c_str(), &image, threshold)) {
            const size_t bytes = static_cast<size_t>(image.width) * image.height * 4;
            // Touch the last byte: the buffer must hold every pixel it claims.
            if (bytes > 0 && image.pixels[bytes - 1] == 0x5a) fflush(stdout);
            free(image.pixels);
        } else if (image.pixels) {
            abort(); // a failed load must not leave the record pointing at a buffer
        }
    }
    std::string view, why;
    if (readPngView(picturePath.c_str(), &view, &why)) {
        Camera eye{};
        readView(view.c_str(), &eye, &why);
    }
    const std::string text(reinterpret_cast<const char *>(data + 2), size - 2);
    Camera eye{};
    readView(text.c_str(), &eye, &why);
    // Gone between inputs, so a run that ends leaves nothing behind.
    remove(picturePath.c_str());
    return 0;
}
