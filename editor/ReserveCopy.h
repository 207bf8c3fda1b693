// The reserve copy made before every save of the main tactic: the file as it
// is on disk, copied beside it under its display name and ".old".
#pragma once

#include <string>

// Copies the tactic file to ReserveCopyPath(tacticPath), replacing an older
// copy. Returns false, and a sentence naming the copy and the reason in
// errorText, when the copy cannot be made: the tactic file is missing or
// unreadable, the target cannot be written (read-only, a folder, disk full),
// or the copy's name is the tactic file itself (a file opened as "ABC.old"),
// which would overwrite the very file it is meant to keep.
bool MakeReserveCopy(const std::string& tacticPath, std::string& errorText);
