// The one loader of the settings: the defaults, whatever the store holds, checked and named in
// one line per problem the same way for the file and the page's local storage, then --set.
#include "app/settings.h"
#include "app/settings_file.h"
#include "text/language.h"
#include "text/messages.h"

#include <string>

namespace {

// The default as a message names it.
std::string defaultWords(int id) {
    return settingInfo(id).type == TYPE_KEYS ? _("the layout's keys") : settingInfo(id).defaultText;
}

void warn(int line, const std::string &what) {
    const std::string where =
        settingsFilePath() + (line > 0 ? ":" + std::to_string(line) : std::string());
    sayMessage(where, what);
}

} // namespace

void loadSettings() {
    setDefaultSettings();
    const StoredSettings stored = readSettingsStore();
    if (!stored.unreadable.empty())
        sayMessage(formatText(_("cannot read the settings %s; using the defaults"),
                              stored.unreadable.c_str()));
    int seenOn[SETTING_COUNT] = {}; // the line each setting was given on, 0 for not yet
    for (const StoredSetting &s : stored.settings) {
        const int id = findSetting(s.name);
        if (id < 0) {
            warn(s.line, formatText(_("unknown setting %s, ignored"), s.name.c_str()));
            continue;
        }
        std::string canonical, why;
        if (checkSettingValue(id, s.value, &canonical, &why)) {
            setSettingText(id, canonical);
        } else {
            warn(s.line, formatText(_("%s = %s %s; keeping %s"), s.name.c_str(), s.value.c_str(),
                                    why.c_str(), defaultWords(id).c_str()));
            setSettingText(id, settingInfo(id).defaultText);
        }
        if (seenOn[id])
            warn(s.line, formatText(_("%s is set again (first on line %d); this line counts"),
                                    s.name.c_str(), seenOn[id]));
        seenOn[id] = s.line > 0 ? s.line : 1;
    }
    // inih gives the first line it could not read at all; the lines after it were still read.
    if (stored.badLine > 0)
        warn(stored.badLine, _("not a setting line (KEY = VALUE or [SECTION]), ignored"));
    applySettingOverrides();
}
