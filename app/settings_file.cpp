// The settings file: its lines read with inih for the loader, and a changed setting written back
// into it atomically, keeping the person's other lines and comments.
#include "app/settings_file.h"

#include "app/settings.h"
#include "app/settings_disk.h"
#include "nav/bindings.h"
#include "text/language.h"
#include "text/messages.h"

#include <ini.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace {

// Which settings file, and whether it may be written.
struct SettingsFile {
    std::string filePath; // empty: the usual place
    // The file was there but could not be read: writing over it would lose the person's lines.
    bool fileUnreadable;
};
SettingsFile store = {{}, false};

// What one reading of the file has seen so far.
struct Reading {
    FILE *file;
    int line; // number of the line last handed to the parser
    StoredSettings stored;
};

// Hands inih one whole line at a time, so the count of lines is the number of the line the
// parser is looking at when it calls back. A line longer than the buffer is cut, not split.
char *readLine(char *buffer, int size, void *stream) {
    Reading *reading = static_cast<Reading *>(stream);
    std::string line;
    int c;
    while ((c = fgetc(reading->file)) != EOF) {
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    if (line.empty()) return nullptr;
    ++reading->line;
    const size_t kept = std::min(line.size(), static_cast<size_t>(size - 1));
    memcpy(buffer, line.data(), kept);
    buffer[kept] = '\0';
    return buffer;
}

int onSettingLine(void *user, const char *section, const char *key, const char *value) {
    Reading *reading = static_cast<Reading *>(user);
    const std::string name = *section ? std::string(section) + "." + key : std::string(key);
    reading->stored.settings.push_back({name, value, reading->line});
    return 1;
}

bool isSectionLine(const std::string &line, std::string *section) {
    const std::string text = trimSpace(line);
    if (text.size() < 2 || text[0] != '[') return false;
    const size_t end = text.find(']');
    if (end == std::string::npos) return false;
    *section = trimSpace(text.substr(1, end - 1));
    return true;
}

bool isKeyLine(const std::string &line, const std::string &key) {
    const std::string text = trimSpace(line);
    if (text.empty() || text[0] == ';' || text[0] == '#') return false;
    const size_t equals = text.find_first_of("=:");
    return equals != std::string::npos && trimSpace(text.substr(0, equals)) == key;
}

std::vector<std::string> splitLines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The file's lines with this setting's line put in: the last line that sets it replaced, or a
// new line after the last line of its section, or a new section at the end.
std::string withSettingLine(const std::string &old, int id) {
    const SettingInfo &info = settingInfo(id);
    const std::string line = std::string(info.key) + " = " + settingText(id);
    std::vector<std::string> lines = splitLines(old);
    int found = -1, sectionEnd = -1;
    std::string section;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        std::string name;
        if (isSectionLine(lines[i], &name)) {
            section = name;
            if (section == info.section) sectionEnd = i;
            continue;
        }
        if (section != info.section) continue;
        // Comments and blank lines at a section's end belong to what follows it.
        const std::string text = trimSpace(lines[i]);
        if (!text.empty() && text[0] != ';' && text[0] != '#') sectionEnd = i;
        if (isKeyLine(lines[i], info.key)) found = i;
    }
    if (found >= 0)
        lines[found] = line;
    else if (sectionEnd >= 0)
        lines.insert(lines.begin() + sectionEnd + 1, line);
    else {
        if (!lines.empty() && !trimSpace(lines.back()).empty()) lines.push_back("");
        lines.push_back(std::string("[") + info.section + "]");
        lines.push_back(line);
    }
    std::string text;
    for (const std::string &each : lines)
        text += each + "\n";
    return text;
}

std::string failure(const std::string &path, const std::string &why) {
    const std::string what = formatText(_("cannot save the settings to %s"), path.c_str());
    sayMessage(what, why);
    return messageWords(what, why);
}

} // namespace

void useSettingsFile(const char *path) {
    store.filePath = path ? path : "";
    store.fileUnreadable = false;
}

std::string settingsFilePath() {
    return store.filePath.empty() ? usualSettingsPath() : store.filePath;
}

StoredSettings readSettingsStore() {
    store.fileUnreadable = false;
    const std::string path = settingsFilePath();
    FILE *file = fopen(path.c_str(), "r");
    if (!file && errno == ENOENT) return {};
    struct stat info;
    if (file && (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))) {
        fclose(file);
        file = nullptr;
        errno = EISDIR;
    }
    if (!file) {
        store.fileUnreadable = true;
        return {path + " (" + strerror(errno) + ")", {}, 0};
    }
    // An indented line is a line of its own, not the rest of the one above.
    ini_allow_multiline = false;
    Reading reading = {file, 0, {}};
    const int status = ini_parse_stream(readLine, &reading, onSettingLine, &reading);
    fclose(file);
    if (status > 0) reading.stored.badLine = status;
    return reading.stored;
}

std::string saveSetting(int id) {
    const std::string path = settingsFilePath();
    if (store.fileUnreadable)
        return failure(path, _("the file could not be read, so it is left alone"));
    const std::filesystem::path target(path);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return failure(path, error.message());

    std::string old;
    if (FILE *file = fopen(path.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, file)) > 0)
            old.append(buffer, got);
        fclose(file);
    } else if (errno != ENOENT) {
        return failure(path, strerror(errno));
    }
    const std::string text = withSettingLine(old, id);

    // Written beside the file and renamed over it, so the file is whole at every moment.
    const std::string why =
        replaceFileWith(path, (folder / ("." + target.filename().string())).string(), text);
    if (!why.empty()) return failure(path, why);
    store.fileUnreadable = false;
    return "";
}
