// The reserve copy made before every save of the main tactic: the file as it
// is on disk, copied beside it under its display name and ".old".
#pragma once

#include <cstdint>
#include <string>

#include "platform/BinaryFile.h"

// Writes the size bytes at `bytes`, the whole tactic file as just read from
// `source` (open on tacticPath), to reservePath with one write, creating the
// copy or replacing what it held, and flushes it. Returns false, with the
// reason in error and a sentence naming the copy and the reason in errorText,
// when the copy cannot be made: the target cannot be written (read-only, a
// folder, disk full), or it is the tactic file itself (a file opened as
// "ABC.old", or a link to it), which would overwrite the very file it is
// meant to keep; the tactic file is not touched then.
bool WriteReserveCopy(const platform::BinaryFile& source, const std::string& tacticPath,
                      const std::string& reservePath, const uint8_t* bytes, int64_t size,
                      platform::FileError& error, std::string& errorText);
