// The share code from the command line, without a window and without the
// game lookup:
//
//   --share-code MAIN.tct                    prints the tactic file's code
//   --from-share-code OUT.tct [CODE] [--replace]
//                                            writes the file a code carries
//
// A code left out of the command line is read from standard input (at most
// kMaxInputSize bytes), where it may stand in the text of a forum post or a
// mail. OUT.tct is written complete or not at all (QSaveFile), and an
// existing file is replaced only with --replace. The line printed after a
// write names the file, its length, edition and fingerprint.
//
// Exit status: 0 done; 1 with one line on standard error when a file or the
// code cannot be read or written.
#pragma once

#include <QString>
#include <cstddef>

class QIODevice;
class QTextStream;

namespace share_code_command {

// The most standard input read for a code: far more than the longest code.
inline constexpr qint64 kMaxInputSize = 4 * 1024 * 1024;

enum class Direction { ToCode, FromCode };

struct ShareCodeRequest {
    Direction direction = Direction::ToCode;
    QString tacticFile;  // read (ToCode) or written (FromCode)
    QString code;        // FromCode: the code's text, unless read from `input`
    bool codeGiven = false;
    bool replace = false;
};

// Carries the request out: the exit status, with the code or the written
// file's line on `out`, or the one line of a failure on `err`. `input` is
// read when the code is not given.
int RunShareCode(const ShareCodeRequest& request, QIODevice& input, QTextStream& out, QTextStream& err);

}  // namespace share_code_command
