#include "platform/TacticFingerprint.h"

#include <QCryptographicHash>

namespace platform {

QString TacticFingerprint(const QByteArray& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    // Eight characters of five bits each come from the hash's first five bytes.
    quint64 bits = 0;
    for (int i = 0; i < 5; ++i) bits = (bits << 8) | static_cast<unsigned char>(hash[i]);
    QString fingerprint;
    for (int i = kFingerprintLength - 1; i >= 0; --i) fingerprint += QLatin1Char(kAlphabet[(bits >> (5 * i)) & 31]);
    return fingerprint;
}

}  // namespace platform
