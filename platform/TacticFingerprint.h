// A short name for a tactic file's bytes that is the same on every machine:
// the first eight characters of the base-32 form (RFC 4648: A-Z, 2-7) of the
// SHA-256 of every byte of the file, so two files share it only when their
// bytes are the same (40 bits of the hash).
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

inline constexpr int kFingerprintLength = 8;

// The fingerprint of the whole file's `bytes`, e.g. "K7Q2MZ4D".
QString TacticFingerprint(const QByteArray& bytes);

}  // namespace platform
