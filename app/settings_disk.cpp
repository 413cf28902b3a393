// The settings file's usual folder under the XDG base directories, and its replacement by a
// temporary file synced and renamed over it.
#include "app/settings_disk.h"

#include "app/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const std::string &text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

} // namespace

std::string usualSettingsPath() {
    const char *config = getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config)
        folder = config;
    else
        folder = std::string(getenv("HOME") ? getenv("HOME") : "") + "/.config";
    return folder + "/" + SETTINGS_FOLDER_NAME + "/" + SETTINGS_FILE_NAME;
}

std::string replaceFileWith(const std::string &path, const std::string &temporaryStem,
                            const std::string &text) {
    std::string temporary = temporaryStem + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return strerror(errno);
    struct stat info;
    // The person's own permissions on the file stay as they were.
    fchmod(fd, stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644);
    const bool written = writeAll(fd, text) && fsync(fd) == 0;
    const int writeErrno = errno;
    if (close(fd) != 0 || !written) {
        unlink(temporary.c_str());
        return strerror(written ? errno : writeErrno);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = strerror(errno);
        unlink(temporary.c_str());
        return why;
    }
    return "";
}
