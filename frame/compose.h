// One complete frame: the mirror pass, the translucent floor, the upright pass, then the swap.
#pragma once

void drawFrame();
// Frames drawn since the start.
long framesComposed();

// Off: no mirror pass, and the floor drawn opaque (display.reflection); on by default.
void setReflection(bool on);

// The frame drawn again for another view of the same moment (a headset's second eye): it is not
// counted again in the frame rate.
void setLaterView(bool later);

// The torches' flames in the hall, as the frame places them: where their fires are heard.
constexpr int TORCH_COUNT = 2;
struct TorchFlame {
    float x, y, z;
};
TorchFlame torchFlame(int torch);
