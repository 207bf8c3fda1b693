// What a drop onto a window offers as a file to load.
//
// DroppedFilePath accepts exactly one URL that names a local regular file (or
// a link to one) and returns its path; the file's content is not looked at:
// the program's load refuses a file that is not a tactic with its usual
// message. Everything else is refused without a word: no URL, several URLs,
// a remote URL, a folder, a path that does not exist, plain text that merely
// looks like a path.
//
// Use it both when a drag enters or moves (to accept or refuse the drag) and
// at the drop (to get the path).
//
// AnswerFileDrag is both programs' one rule for answering a drag or a drop
// of a file: taken only as a copy (the file is only read, never moved or
// linked), refused when the drag offers no copy or the program will not load
// it there.
#pragma once

#include <QString>
#include <optional>

class QDropEvent;
class QMimeData;

namespace platform {

std::optional<QString> DroppedFilePath(const QMimeData* data);

// Accepts `event` (a drag entering or moving, or the drop) as a copy when
// `takes` and the drag offers a copy; ignores it otherwise.
void AnswerFileDrag(QDropEvent* event, bool takes);

}  // namespace platform
