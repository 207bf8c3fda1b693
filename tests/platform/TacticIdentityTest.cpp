// A tactic file's edition by its size and trailer, and its fingerprint: the
// expected fingerprints were worked out with another SHA-256 and base-32
// implementation (Python's hashlib and base64).
#include <QtTest>

#include "platform/TacticEdition.h"
#include "platform/TacticFingerprint.h"

using tactic_file::TacticEdition;

namespace {

// The trailer overwrites the last bytes instead of being appended, so the result is exactly size
// bytes long: FileOf(1476, kTrailer) gives 1472 zero bytes and then the four trailer bytes. size
// must not be smaller than the trailer, because the unsigned subtraction would wrap and replace
// would throw.
std::string FileOf(std::size_t size, std::string trailer = {}) {
    std::string bytes(size, '\0');
    bytes.replace(size - trailer.size(), trailer.size(), trailer);
    return bytes;
}

const std::string kTrailer = "\xF2\xFF\xFF\xF2";

}  // namespace

class TacticIdentityTest : public QObject {
    Q_OBJECT
private slots:
    void EditionFollowsSizeAndTrailer_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("trailer");
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("name");
        // The edition goes in as an int to match its column; the types in addColumn, in this row
        // and in QFETCH have to agree.
        const auto row = [](const char* tag, int size, std::string trailer, TacticEdition edition, const char* name) {
            QTest::newRow(tag) << size << QByteArray::fromStdString(trailer) << int(edition) << QString(name);
        };
        row("1460 bytes", 1460, "", TacticEdition::TooShort, "too short");
        row("1461 bytes", 1461, "", TacticEdition::Cm0001, "00-01");
        row("1476 with trailer", 1476, kTrailer, TacticEdition::Cm0102, "01-02");
        row("1476 without trailer", 1476, "", TacticEdition::Other, "other");
        row("1476, trailer's last byte changed", 1476, "\xF2\xFF\xFF\xF3", TacticEdition::Other, "other");
        // The trailer alone is not enough: one byte over 1476 and the edition is Other.
        row("1477 ending in the trailer", 1477, kTrailer, TacticEdition::Other, "other");
        // 1461 is an exact size and not a minimum, so 1462 is already Other.
        row("1462 bytes", 1462, "", TacticEdition::Other, "other");
    }
    void EditionFollowsSizeAndTrailer() {
        QFETCH(int, size);
        QFETCH(QByteArray, trailer);
        QFETCH(int, edition);
        QFETCH(QString, name);
        const std::string bytes = FileOf(size, trailer.toStdString());
        QCOMPARE(int(tactic_file::EditionOf(bytes)), edition);
        QCOMPARE(QString(tactic_file::EditionName(tactic_file::EditionOf(bytes))), name);
    }

    void FingerprintIsSha256InBase32_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fingerprint");
        // Eight base-32 characters carry 40 bits, the first five bytes of the digest. SHA-256 of
        // no bytes begins e3 b0 c4 42 98, whose five-bit groups 28, 14, 24, 12, 8, 16, 20, 24
        // spell 4OYMIQUY.
        QTest::newRow("no bytes") << QByteArray() << "4OYMIQUY";
        QTest::newRow("abc") << QByteArray("abc") << "XJ4BNP4P";
        QTest::newRow("1461 zero bytes") << QByteArray(1461, '\0') << "3J4725GD";
        QTest::newRow("one more byte, 1") << (QByteArray(1461, '\0') + '\x01') << "FIXJZJGZ";
    }
    void FingerprintIsSha256InBase32() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fingerprint);
        QCOMPARE(platform::TacticFingerprint(bytes), fingerprint);
    }
};

QTEST_GUILESS_MAIN(TacticIdentityTest)
#include "TacticIdentityTest.moc"
