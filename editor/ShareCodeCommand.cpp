/*
 * Converts a tactic file to its share code or back, as the request's direction says. One way reads
 * the file, encodes it and prints the code; the other takes text from the request or the input
 * stream, decodes it and writes the bytes to the named file. A step that fails returns through
 * Fail at once, so the result line reaches `out` only after everything before it succeeded.
 */
#include "editor/ShareCodeCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTextStream>

#include "editor/tactic/ShareCode.h"
#include "platform/SaveFile.h"
#include "platform/TacticEdition.h"
#include "platform/TacticFingerprint.h"

namespace share_code_command {
namespace {

constexpr int kFileOrCodeProblem = 1;

// Returns the exit status, so a caller can report the problem and leave in one statement.
int Fail(QTextStream& err, const QString& line) {
    err << "pitchwright: " << line << '\n';
    err.flush();
    return kFileOrCodeProblem;
}

int PrintCode(const QString& path, QTextStream& out, QTextStream& err) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(err, QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    // One byte more than a code carries tells a file that is too long.
    const QByteArray bytes = file.read(static_cast<qint64>(share_code::kMaxFileSize) + 1);
    // A failed read can look like a short or empty file, so the file's error state is checked
    // before the bytes are used.
    if (file.error() != QFileDevice::NoError)
        return Fail(err, QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    std::string code, reason;
    if (!share_code::Encode(bytes.toStdString(), code, reason))
        return Fail(err, QStringLiteral("\"%1\": %2").arg(path, QString::fromStdString(reason)));
    out << QString::fromLatin1(code) << '\n';
    out.flush();
    return 0;
}

int WriteFromCode(const ShareCodeRequest& request, QIODevice& input, QTextStream& out, QTextStream& err) {
    QByteArray text = request.code.toUtf8();
    // The flag decides, not the text: a code given as an empty string is decoded as it stands, and
    // the input is not read.
    if (!request.codeGiven) {
        // A pipe gives its text in pieces: read to its end, but never more
        // than a code could need.
        text.clear();
        while (text.size() <= kMaxInputSize) {
            // The limit is 4 * 1024 * 1024 = 4194304 bytes. With 4194300 held, up to 5 more are
            // asked for, so the text can reach 4194305, which ends the loop and is refused below;
            // exactly 4194304 passes.
            const QByteArray piece = input.read(kMaxInputSize + 1 - text.size());
            if (piece.isEmpty()) break;
            text += piece;
        }
        if (text.size() > kMaxInputSize) return Fail(err, QStringLiteral("Standard input is too long for a share code."));
    }
    const share_code::DecodeResult read = share_code::Decode(std::string_view(text.constData(), text.size()));
    if (read.refusal != share_code::Refusal::None)
        return Fail(err, QString::fromStdString(share_code::RefusalText(read.refusal)));
    const QString& path = request.tacticFile;
    // Tested after decoding, so a bad code is reported first, and before writing, because the
    // write would replace the existing file.
    if (!request.replace && QFileInfo::exists(path))
        return Fail(err, QStringLiteral("\"%1\" exists: nothing was written (--replace replaces it).").arg(path));
    const QByteArray bytes = QByteArray::fromStdString(read.bytes);
    QString error;
    const bool written = platform::WriteNewFile(
        path,
        [&bytes](QIODevice& file, QString& reason) {
            // A short count is a failure too, not only an error result.
            if (file.write(bytes) == bytes.size()) return true;
            reason = file.errorString();
            return false;
        },
        error);
    if (!written) return Fail(err, error);
    // The length, edition and fingerprint are taken from the decoded bytes; the written file is
    // not read back.
    out << QStringLiteral("%1: %2 bytes, edition %3, fingerprint %4\n")
               .arg(path)
               .arg(bytes.size())
               .arg(QString::fromLatin1(tactic_file::EditionName(tactic_file::EditionOf(read.bytes))),
                    platform::TacticFingerprint(bytes));
    out.flush();
    return 0;
}

}  // namespace

int RunShareCode(const ShareCodeRequest& request, QIODevice& input, QTextStream& out, QTextStream& err) {
    return request.direction == Direction::ToCode ? PrintCode(request.tacticFile, out, err)
                                                  : WriteFromCode(request, input, out, err);
}

}  // namespace share_code_command
