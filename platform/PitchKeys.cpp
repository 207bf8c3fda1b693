/*
 * Translates a Qt key and its modifiers into a request, without touching any window state. Keys
 * with a fixed meaning are settled in the switch; the rest are tried as slot characters through
 * grid_keys.
 */
#include "platform/PitchKeys.h"

#include <optional>

#include "platform/GridKeys.h"

namespace platform {

PitchKey ReadPitchKey(int key, Qt::KeyboardModifiers modifiers) {
    using Kind = PitchKey::Kind;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    const int step = shift ? kShiftStep : 1;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (control) return {};
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift held; both step back.
        return {key == Qt::Key_Tab && !shift ? Kind::NextSlot : Kind::PreviousSlot};
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int direction = key == Qt::Key_Left ? -1 : 1;
        if (control) return {Kind::Zone, 0, direction, 0};
        return {Kind::Step, 0, direction * step, 0};
    }
    case Qt::Key_Up:
        return {Kind::Step, 0, 0, step};
    case Qt::Key_Down:
        return {Kind::Step, 0, 0, -step};
    case Qt::Key_PageUp:
        return {Kind::Zone, 0, 0, 1};
    case Qt::Key_PageDown:
        return {Kind::Zone, 0, 0, -1};
    case Qt::Key_B:
        if (control) return {};
        return {Kind::SwitchMode};
    case Qt::Key_Escape:
        return {Kind::Escape};
    default:
        break;
    }
    // Tested only after the switch, so that Ctrl+Left and Ctrl+Right still reach their zone case.
    if (control) return {};
    // Digits and the slot-11 key, on the main keys or the keypad.
    char typed = 0;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) typed = static_cast<char>('0' + (key - Qt::Key_0));
    if (key == Qt::Key_Minus) typed = grid_keys::kSlot11Key;
    // Other keys leave `typed` at 0, which selects no slot. Key 0 gives index 9.
    if (const std::optional<int> slot = grid_keys::SlotForKey(typed)) return {Kind::Slot, *slot};
    return {};
}

}  // namespace platform
