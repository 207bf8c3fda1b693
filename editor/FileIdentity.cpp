/*
 * Collects what identifies a tactic file from its raw bytes, and turns it into one line of text
 * for display.
 */
#include "editor/FileIdentity.h"

#include "editor/tactic/ShareCode.h"
#include "platform/TacticEdition.h"
#include "platform/TacticFingerprint.h"

namespace file_identity {

tactic_text::FileIdentity IdentityOf(const QByteArray& bytes, bool withShareCode) {
    const std::string file = bytes.toStdString();
    tactic_text::FileIdentity identity;
    identity.fingerprint = platform::TacticFingerprint(bytes).toStdString();
    identity.edition = tactic_file::EditionName(tactic_file::EditionOf(file));
    std::string reason;
    // A failed encoding is not an error here: the reason is dropped and the share code is left
    // empty.
    if (withShareCode && !share_code::Encode(file, identity.shareCode, reason)) identity.shareCode.clear();
    return identity;
}

// Passes false, which skips the encoding work.
QString IdentityText(const QByteArray& bytes, Language language) {
    return QString::fromStdString(tactic_text::IdentityLine(IdentityOf(bytes, false), language));
}

}  // namespace file_identity
