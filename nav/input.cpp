// One tick's input: what the keys, sticks and auto-walk hold, gathered into one frame that the
// tick hands to the walker or the ghost mover.
#include "nav/input.h"

#include "nav/bindings.h"
#include "nav/commands.h"

#include <algorithm>
#include <limits>

namespace {

static_assert(STICK_SLOT >= MAX_KEYS_PER_COMMAND, "the stick after every key of a command");
static_assert(STICK_SLOT < std::numeric_limits<unsigned>::digits, "a bit per key and the stick");

struct Held {
    unsigned bits[HELD_COMMAND_COUNT]; // per moving command, a bit for each of its keys down
    double shareForward, shareLeft;    // a stick's or auto-walk's shares of walking speed
    double turnRate, lookRate;         // a stick's turn, degrees per second
    double turnAtOnce;                 // degrees to the left for the next frame to turn at once
};
Held held = {};

int axis(Command positive, Command negative) {
    return (held.bits[positive] != 0 ? 1 : 0) - (held.bits[negative] != 0 ? 1 : 0);
}

double withShare(int keys, double share) { return std::clamp(keys + share, -1.0, 1.0); }

} // namespace

bool holdCommand(int command, bool down, int slot) {
    if (command < 0 || command >= HELD_COMMAND_COUNT) return false;
    const unsigned bit = 1u << slot;
    held.bits[command] = down ? held.bits[command] | bit : held.bits[command] & ~bit;
    return true;
}

void holdWalkShare(double forward, double left) {
    held.shareForward = std::clamp(forward, -1.0, 1.0);
    held.shareLeft = std::clamp(left, -1.0, 1.0);
}

void holdTurnRates(double turnLeft, double lookUp) {
    held.turnRate = turnLeft;
    held.lookRate = lookUp;
}

void turnAtOnce(double degrees) { held.turnAtOnce += degrees; }

void releaseHeldKeys() { std::fill(std::begin(held.bits), std::end(held.bits), 0u); }

InputFrame takeInputFrame() {
    const InputFrame frame = {withShare(axis(CMD_FORWARD, CMD_BACK), held.shareForward),
                              withShare(axis(CMD_STEP_LEFT, CMD_STEP_RIGHT), held.shareLeft),
                              double(axis(CMD_TURN_LEFT, CMD_TURN_RIGHT)),
                              double(axis(CMD_LOOK_UP, CMD_LOOK_DOWN)),
                              held.turnRate,
                              held.lookRate,
                              held.turnAtOnce};
    held.turnAtOnce = 0;
    return frame;
}
