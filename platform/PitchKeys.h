// What a key pressed on a pitch asks for, the same on the editor's pitch and
// the viewer's large view: Tab and Shift+Tab step through the slots, digits
// and minus pick one, the arrows step the selected players (Shift: three
// cells), Ctrl+Left / Ctrl+Right and Page Up / Page Down step the zone shown,
// B switches With Ball / Without Ball, Escape takes the selection away.
// Each window decides what the request does in its own state (a ring not yet
// shown, the ends of the Tab order, no position set shown).
#pragma once

#include <Qt>

namespace platform {

struct PitchKey {
    enum class Kind { Other, NextSlot, PreviousSlot, Slot, Step, Zone, SwitchMode, Escape };
    Kind kind = Kind::Other;
    int slot = 0;     // Slot: the slot index 0..10
    int columns = 0;  // Step: cells to the right (negative: left); Zone: thirds
    int rows = 0;     // Step: cells up; Zone: rows towards the opponent's goal
};

// The cells an arrow steps with Shift held.
inline constexpr int kShiftStep = 3;

// Any key not named above, or named with a modifier that changes it (Ctrl+Tab,
// Ctrl+B, Ctrl with a digit), is Other.
PitchKey ReadPitchKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace platform
