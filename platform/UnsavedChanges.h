// The question both programs ask before unsaved changes would be lost
// (closing, loading another tactic): Save / Discard / Cancel, with a warning
// icon, through platform::ShowMessageBox (so tests answer it).
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

// Asks with the program's own caption and text. Save runs `save`; true when
// the caller may go on: saved (`save` returned true) or discarded. Cancel,
// closing the box, or a save that failed: false.
bool MaySetChangesAside(QWidget* parent, const QString& caption, const QString& text,
                        const std::function<bool()>& save);

}  // namespace platform
