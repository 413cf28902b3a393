// The headset's comfort settings as the page's headset reads them: each vr.* value in force, and
// motion.reduced making the vignette high and the turning snap whatever they are set to.
#include "app/headset.h"
#include "app/settings.h"
#include "support/settings_reset.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The value in force, handed to the headset as its effect row does (that row needs a window).
void set(int id, const std::string &value) {
    setSettingText(id, value);
    switch (id) {
    case SET_VR_VIGNETTE: setHeadsetVignette(settingChoice(id)); break;
    case SET_VR_HEIGHT: setHeadsetHeight(settingChoice(id)); break;
    case SET_VR_RENDER_SCALE: setHeadsetRenderScale(settingNumber(id)); break;
    case SET_VR_TURN: setHeadsetTurn(settingChoice(id)); break;
    case SET_VR_SNAP_ANGLE: setHeadsetSnapAngle(settingNumber(id)); break;
    default: break; // motion.reduced is read where it is used
    }
}

TEST(HeadsetSettings, DefaultsThenEachValueAndReducedMotionOverTheVignetteAndTurning) {
    resetSettings();
    for (int id :
         {SET_VR_VIGNETTE, SET_VR_HEIGHT, SET_VR_RENDER_SCALE, SET_VR_TURN, SET_VR_SNAP_ANGLE})
        set(id, settingText(id));
    EXPECT_EQ(headsetVignette(), VIGNETTE_LOW);
    EXPECT_EQ(headsetHeight(), HEIGHT_STANDING);
    EXPECT_DOUBLE_EQ(headsetRenderScale(), 1.0);
    EXPECT_EQ(headsetTurn(), TURN_SNAP);
    EXPECT_DOUBLE_EQ(headsetSnapAngle(), 30.0);

    set(SET_VR_VIGNETTE, "off");
    set(SET_VR_HEIGHT, "seated");
    set(SET_VR_RENDER_SCALE, "0.65");
    set(SET_VR_TURN, "smooth");
    set(SET_VR_SNAP_ANGLE, "75");
    EXPECT_EQ(headsetVignette(), VIGNETTE_OFF);
    EXPECT_EQ(headsetHeight(), HEIGHT_SEATED);
    EXPECT_DOUBLE_EQ(headsetRenderScale(), 0.65);
    EXPECT_EQ(headsetTurn(), TURN_SMOOTH);
    EXPECT_DOUBLE_EQ(headsetSnapAngle(), 75.0);

    // Reduced motion: the strongest vignette and snap turns, the rest as set.
    set(SET_MOTION_REDUCED, "true");
    EXPECT_EQ(headsetVignette(), VIGNETTE_HIGH);
    EXPECT_EQ(headsetTurn(), TURN_SNAP);
    EXPECT_EQ(headsetHeight(), HEIGHT_SEATED);
    EXPECT_DOUBLE_EQ(headsetSnapAngle(), 75.0);
    set(SET_MOTION_REDUCED, "false");
    EXPECT_EQ(headsetVignette(), VIGNETTE_OFF);
    EXPECT_EQ(headsetTurn(), TURN_SMOOTH);
    resetSettings();
    for (int id :
         {SET_VR_VIGNETTE, SET_VR_HEIGHT, SET_VR_RENDER_SCALE, SET_VR_TURN, SET_VR_SNAP_ANGLE})
        set(id, settingText(id));
}

TEST(HeadsetSettings, OutOfRangeValuesAreRefused) {
    struct Case {
        int id;
        const char *value;
        bool accepted;
    };
    const Case cases[] = {
        {SET_VR_RENDER_SCALE, "0.45", false}, {SET_VR_RENDER_SCALE, "0.5", true},
        {SET_VR_RENDER_SCALE, "1.05", false}, {SET_VR_SNAP_ANGLE, "14", false},
        {SET_VR_SNAP_ANGLE, "90", true},      {SET_VR_SNAP_ANGLE, "91", false},
        {SET_VR_TURN, "jump", false},         {SET_VR_VIGNETTE, "High", true},
        {SET_VR_HEIGHT, "lying", false},
    };
    for (const Case &c : cases) {
        std::string canonical, why;
        EXPECT_EQ(checkSettingValue(c.id, c.value, &canonical, &why), c.accepted)
            << settingName(c.id) << " = " << c.value << ": " << why;
    }
}

} // namespace
