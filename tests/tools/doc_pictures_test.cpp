// The pictures committed in docs/ are what tools/building-pictures makes from today's program,
// within a bound: a change to the scene, its pictures or a view shows up here.
#include "support/process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <png.h>
#include <string>
#include <vector>

namespace {

// Every picture the script makes, as the README and the package use them.
const char *const DOC_PICTURES[] = {
    "start-view.png",
    "reflection.png",
    "torch.png",
    "overlay.png",
    "settings.png",
    "wireframe.png",
    "building-start.png",
    "building-above.png",
    "walk-gallery.png",
    "text-demo.png",
    "textures.png",
    "icons/super-vorandel-16.png",
    "icons/super-vorandel-32.png",
    "icons/super-vorandel-48.png",
    "icons/super-vorandel-64.png",
    "icons/super-vorandel-128.png",
    "icons/super-vorandel-256.png",
};

// The bound. The same build on the same machine makes the same pixels, but Mesa's software
// rasteriser may round a channel one step differently from one version or processor to the
// next (at most 1 on the mean, and no pixel far apart), and the help overlay's frame-rate
// figure is measured anew each time: 0.02 % of overlay.png's pixels, mean 0.04. A changed
// picture, view or scene moves far more: the new sky changed 1.0 % of start-view.png (the sky
// is a sliver there, mean 1.45), 26 % of reflection.png and 4 % of textures.png.
constexpr double MAX_MEAN_DIFFERENCE = 1.0; // mean absolute difference per channel, of 255
constexpr int FAR_APART = 48;               // a channel this far off counts the pixel as changed
constexpr double MAX_CHANGED_SHARE = 0.002; // share of pixels that may have changed

struct Rgb {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

Rgb readPng(const std::string &path) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    Rgb rgb;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return rgb;
    image.format = PNG_FORMAT_RGB;
    rgb.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    rgb.width = static_cast<int>(image.width);
    rgb.height = static_cast<int>(image.height);
    return rgb;
}

::testing::AssertionResult matches(const std::string &name, const std::string &made) {
    const Rgb committed = readPng(std::string(VORANDEL_SOURCE_DIR) + "/docs/" + name);
    const Rgb fresh = readPng(made + "/" + name);
    if (committed.pixels.empty()) return ::testing::AssertionFailure() << "no docs/" << name;
    if (fresh.pixels.empty()) return ::testing::AssertionFailure() << name << " was not made";
    if (committed.width != fresh.width || committed.height != fresh.height)
        return ::testing::AssertionFailure()
               << name << ": " << fresh.width << " x " << fresh.height << " made, "
               << committed.width << " x " << committed.height << " committed";
    double total = 0;
    size_t changed = 0;
    for (size_t i = 0; i < committed.pixels.size(); i += 3) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(committed.pixels[i + c] - fresh.pixels[i + c]);
            total += d;
            worst = std::max(worst, d);
        }
        changed += worst > FAR_APART;
    }
    const double mean = total / committed.pixels.size();
    const double share = 3.0 * changed / committed.pixels.size();
    if (mean <= MAX_MEAN_DIFFERENCE && share <= MAX_CHANGED_SHARE)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "docs/" << name << " no longer matches what tools/building-pictures makes: mean "
           << "difference " << mean << " (bound " << MAX_MEAN_DIFFERENCE << "), " << share * 100
           << " % of pixels changed (bound " << MAX_CHANGED_SHARE * 100 << " %)";
}

TEST(DocPictures, CommittedPicturesMatchWhatTheirToolMakes) {
    const std::string folder = makeTempDir();
    const std::string command = "BUILD_DIR='" + std::string(VORANDEL_BINARY_DIR) + "' '" +
                                VORANDEL_SOURCE_DIR + "/tools/building-pictures' --no-build '" +
                                folder + "' 2>&1 && echo made";
    const std::string output = shell(command);
    ASSERT_NE(output.find("made"), std::string::npos) << output;
    for (const char *name : DOC_PICTURES)
        EXPECT_TRUE(matches(name, folder));
}

} // namespace
