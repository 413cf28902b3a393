// OpenAL Soft's log level through its variable, and ALSA's lines through a handler that drops them.
#include "sound/device_quiet.h"

#include <alsa/asoundlib.h>
#include <cstdlib>

namespace {

// ALSA's library writes its own lines to the console when it finds no card.
void keepQuiet(const char *, int, const char *, int, const char *, ...) {}

} // namespace

void quietSoundLibraries() {
    if (!getenv("ALSOFT_LOGFILE")) setenv("ALSOFT_LOGLEVEL", "0", 1);
    snd_lib_error_set_handler(keepQuiet);
}
