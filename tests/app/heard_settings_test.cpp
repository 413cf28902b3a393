// The settings of the captions, the two volumes and the centre dot: their defaults, and each
// value put in force reaching what it sets (the sound's hand-over, the captions, the dot).
#include "app/settings.h"
#include "app/settings_effects.h"
#include "frame/captions.h"
#include "frame/centre_dot.h"
#include "sound/sound.h"
#include "support/gl_test.h"
#include "support/settings_reset.h"

#include <gtest/gtest.h>

namespace {

// The value as --set gives it, then in force as a change in the panel is.
void set(const char *assignment) {
    std::string error;
    ASSERT_TRUE(addSettingOverride(assignment, &error)) << error;
    applySettingOverrides();
    forgetSettingOverrides();
    const std::string name(assignment, std::string(assignment).find('='));
    applySettingChange(findSetting(name));
}

// A window, as a change of setting asks it for a frame.
class HeardSettings : public GlTest {};

// The frame the sound's device side takes next.
SoundFrame handedOver() {
    SoundFrame frame{};
    EXPECT_TRUE(takeSoundFrame(&frame));
    return frame;
}

TEST_F(HeardSettings, DefaultsLeaveTheProgramAsItWas) {
    setDefaultSettings();
    const struct {
        const char *name, *value;
    } DEFAULTS[] = {{"audio.ambience_volume", "100"},
                    {"audio.effects_volume", "100"},
                    {"audio.captions", "false"},
                    {"view.centre_dot", "false"}};
    for (const auto &d : DEFAULTS) {
        const int id = findSetting(d.name);
        ASSERT_GE(id, 0) << d.name;
        EXPECT_EQ(settingText(id), d.value) << d.name;
    }
    for (const auto &d : DEFAULTS)
        applySettingChange(findSetting(d.name));
    EXPECT_FALSE(captionsShown());
    EXPECT_FALSE(centreDotShown());
    const SoundFrame frame = handedOver();
    EXPECT_EQ(frame.ambienceGain, 1.0);
    EXPECT_EQ(frame.effectsGain, 1.0);
    // The two volumes sit under the Sound heading with the volume itself.
    const int heading = settingHeadingOf(SET_AUDIO_VOLUME);
    EXPECT_STREQ(settingHeading(heading), "Sound");
    EXPECT_EQ(settingHeadingOf(findSetting("audio.ambience_volume")), heading);
    EXPECT_EQ(settingHeadingOf(findSetting("audio.effects_volume")), heading);
}

TEST_F(HeardSettings, EachValueReachesWhatItSets) {
    set("audio.ambience_volume=35");
    SoundFrame frame = handedOver();
    EXPECT_DOUBLE_EQ(frame.ambienceGain, 0.35);
    EXPECT_DOUBLE_EQ(frame.effectsGain, 1.0) << "the effects left alone";
    set("audio.effects_volume=80");
    frame = handedOver();
    EXPECT_DOUBLE_EQ(frame.ambienceGain, 0.35) << "the ambience left alone";
    EXPECT_DOUBLE_EQ(frame.effectsGain, 0.8);
    set("audio.ambience_volume=0");
    set("audio.effects_volume=100");
    frame = handedOver();
    EXPECT_EQ(frame.ambienceGain, 0.0);
    EXPECT_EQ(frame.effectsGain, 1.0);
    std::string why;
    EXPECT_FALSE(addSettingOverride("audio.effects_volume=101", &why));
    EXPECT_FALSE(addSettingOverride("audio.ambience_volume=-5", &why));

    set("audio.captions=on");
    EXPECT_TRUE(captionsShown());
    set("audio.captions=false");
    EXPECT_FALSE(captionsShown());
    set("view.centre_dot=yes");
    EXPECT_TRUE(centreDotShown());
    set("view.centre_dot=0");
    EXPECT_FALSE(centreDotShown());
    setDefaultSettings();
    for (int id : {SET_AUDIO_AMBIENCE_VOLUME, SET_AUDIO_EFFECTS_VOLUME, SET_AUDIO_CAPTIONS,
                   SET_VIEW_CENTRE_DOT})
        applySettingChange(id);
}

} // namespace
