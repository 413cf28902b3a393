// The pads' library and the sound start from the first idle call after the first frame, once.
#include "app/callbacks.h"
#include "app/devices_later.h"
#include "app/gl_state.h"
#include "app/startup.h"
#include "sound/sound.h"
#include "support/gl_test.h"

#include <SDL2/SDL.h>

namespace {

class DevicesLater : public SceneTest {};

TEST_F(DevicesLater, StartAfterTheNextFrameAndOnlyOnce) {
    initGlState(640, 480);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    ASSERT_EQ(soundStatus(), SOUND_OFF);
    startDevicesAfterFirstFrame();
    // Idle calls before the frame start nothing.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(startDevicesIfDue());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    EXPECT_EQ(soundStatus(), SOUND_OFF);
    onDisplay();
    EXPECT_TRUE(startDevicesIfDue());
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    // Sound is wanted by default: its device is being looked for, or found.
    EXPECT_NE(soundStatus(), SOUND_OFF);
    onDisplay();
    EXPECT_FALSE(startDevicesIfDue());
}

} // namespace
