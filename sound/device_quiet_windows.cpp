// OpenAL Soft's log level through its variable; Windows' sound has no library of its own to quiet.
#include "sound/device_quiet.h"

#include <cstdlib>

void quietSoundLibraries() {
    if (!getenv("ALSOFT_LOGFILE")) _putenv_s("ALSOFT_LOGLEVEL", "0");
}
