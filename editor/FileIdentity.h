// A tactic file's identity for the copies, the sheet and the report: its
// fingerprint and edition from the whole file's bytes, and its share code.
#pragma once

#include <QByteArray>
#include <QString>

#include "editor/tactic/Captions.h"
#include "editor/tactic/TacticText.h"

namespace file_identity {

// Of the whole file `bytes`; the share code only when `withShareCode` (and
// empty for a file that has none).
tactic_text::FileIdentity IdentityOf(const QByteArray& bytes, bool withShareCode);

// tactic_text::IdentityLine of the file `bytes`.
QString IdentityText(const QByteArray& bytes, Language language);

}  // namespace file_identity
