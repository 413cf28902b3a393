// The pads and the sound started once the first frame is up, which needs neither.
#pragma once

// Platform bodies: app/devices_later.cpp (desktop), web/devices_later_page.cpp (page).
// The pads' library and the sound start from the first idle call after the first frame (the idle
// callback stands in for the usual one until then); in the page, at once.
void startDevicesAfterFirstFrame();
// That idle's share, for whatever draws frames itself (the benchmark): starts them when a frame
// has been drawn and they have not yet started; true when it did.
bool startDevicesIfDue();
// End of platform bodies.
