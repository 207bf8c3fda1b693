// The PNG writer: a table of small pictures (one pixel, one row, one column,
// odd widths, runs around deflate's longest match, many colours, rows that
// differ only in alpha, rows with padding after them) written, read back by
// Qt and compared pixel by pixel; every chunk's CRC checked by a bit-by-bit
// CRC of the test's own, the zlib stream inflated with its Adler-32 checked,
// and the resolution kept.
#include <QImage>
#include <QRandomGenerator>
#include <QtTest>
#include <cstring>
#include <vector>

#include "editor/pitch/PngEncoder.h"

namespace {

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// CRC-32 one bit at a time: a second way to the chunks' checksums.
uint32_t BitwiseCrc(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

struct Chunk {
    QByteArray type;
    std::vector<uint8_t> data;
};

// The chunks after the signature; fails the test on a bad CRC or length.
std::vector<Chunk> Chunks(const std::vector<uint8_t>& file) {
    std::vector<Chunk> chunks;
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0) {
        QTest::qFail("no PNG signature", __FILE__, __LINE__);
        return chunks;
    }
    size_t at = 8;
    while (at + 12 <= file.size()) {
        const size_t length = Read32(file, at);
        if (at + 12 + length > file.size()) break;
        Chunk chunk;
        chunk.type = QByteArray(reinterpret_cast<const char*>(&file[at + 4]), 4);
        chunk.data.assign(file.begin() + qsizetype(at + 8), file.begin() + qsizetype(at + 8 + length));
        const uint32_t stored = Read32(file, at + 8 + length);
        if (stored != BitwiseCrc(&file[at + 4], 4 + length))
            QTest::qFail(qPrintable("bad CRC in " + chunk.type), __FILE__, __LINE__);
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    if (at != file.size()) QTest::qFail("bytes after the last whole chunk", __FILE__, __LINE__);
    return chunks;
}

// Pictures made by the rows' kind, ARGB32 so alpha can differ from row to row.
QImage Picture(const QString& kind, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    QRandomGenerator random(width * 7919 + height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (kind == "random") row[x] = random.generate() | 0xFF000000u;
            else if (kind == "few") row[x] = QList<QRgb>{0xFFFFFFFF, 0xFF00FF00, 0xFF123456, 0xFF000000}[random.bounded(4)];
            else if (kind == "bands") {
                // A run of the same colour (not grey) a row long, a grey run,
                // and black: the same pixel repeated, as deflate repeats it.
                const int band = (y / 2) % 3;
                row[x] = band == 0 ? 0xFF10A0F0u : band == 1 ? 0xFF777777u : 0xFF000000u;
                if (x == y % width) row[x] = 0xFFFF0000u;
            } else if (kind == "runs") {
                // White with one dark pixel at a column that moves, so that
                // runs of zero differences of every length around 86 pixels
                // (258 bytes, the longest match) occur.
                if (x == (y * 37) % width) row[x] = 0xFF202020u;
            } else if (kind == "alpha") {
                // Every other row the same colours with another alpha.
                row[x] = qRgba(x * 3, y * 5, 200, y % 2 ? 0x80 : 0xFF);
            }
        }
    }
    return image;
}

}  // namespace

class PngEncoderTest : public QObject {
    Q_OBJECT

private slots:
    void crcIsTheStandardOne() {
        const QByteArray check("123456789");
        const auto* bytes = reinterpret_cast<const uint8_t*>(check.constData());
        QCOMPARE(png_encoder::Crc32(bytes, 9), 0xCBF43926u);
        // Carried on from a part: the same as in one go.
        QCOMPARE(png_encoder::Crc32(bytes + 4, 5, png_encoder::Crc32(bytes, 4)), 0xCBF43926u);
        std::vector<uint8_t> long_(1000);
        for (size_t i = 0; i < long_.size(); ++i) long_[i] = uint8_t(i * 31 + 7);
        QCOMPARE(png_encoder::Crc32(long_.data(), long_.size()), BitwiseCrc(long_.data(), long_.size()));
    }

    void picturesReadBackPixelForPixel_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("padding");  // bytes after each row in memory
        QTest::newRow("one pixel") << "random" << 1 << 1 << 0;
        QTest::newRow("one row, odd width") << "random" << 7 << 1 << 0;
        QTest::newRow("one column") << "random" << 1 << 9 << 0;
        QTest::newRow("many colours, odd width") << "random" << 61 << 33 << 0;
        QTest::newRow("few colours") << "few" << 40 << 30 << 0;
        QTest::newRow("blank") << "blank" << 300 << 5 << 0;
        QTest::newRow("repeated colours, long rows") << "bands" << 301 << 12 << 0;
        QTest::newRow("runs around the longest match") << "runs" << 260 << 200 << 0;
        QTest::newRow("rows that differ in alpha alone") << "alpha" << 45 << 6 << 0;
        QTest::newRow("padded rows") << "random" << 13 << 11 << 12;
    }

    void picturesReadBackPixelForPixel() {
        QFETCH(QString, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, padding);
        const QImage source = Picture(kind, width, height);
        // The pixels as the caller has them, rows `padding` bytes apart beyond
        // their own, the padding filled with what would show if it were read.
        const size_t bytesPerLine = size_t(width) * 4 + size_t(padding);
        std::vector<uint8_t> memory(bytesPerLine * size_t(height), 0xAB);
        for (int y = 0; y < height; ++y) std::memcpy(&memory[size_t(y) * bytesPerLine], source.constScanLine(y), size_t(width) * 4);
        png_encoder::RgbPicture picture;
        picture.pixels = reinterpret_cast<const uint32_t*>(memory.data());
        picture.width = width;
        picture.height = height;
        picture.bytesPerLine = bytesPerLine;
        picture.pixelsPerMetreX = 5906;
        picture.pixelsPerMetreY = 11811;
        const std::vector<uint8_t> file = png_encoder::EncodeRgb(picture);

        const std::vector<Chunk> chunks = Chunks(file);
        QStringList types;
        for (const Chunk& chunk : chunks) types << QString::fromLatin1(chunk.type);
        QCOMPARE(types, (QStringList{"IHDR", "pHYs", "IDAT", "IEND"}));
        // 8-bit RGB, deflate, no interlace.
        QCOMPARE(Read32(chunks[0].data, 0), uint32_t(width));
        QCOMPARE(Read32(chunks[0].data, 4), uint32_t(height));
        QCOMPARE(std::vector<uint8_t>(chunks[0].data.begin() + 8, chunks[0].data.end()),
                 (std::vector<uint8_t>{8, 2, 0, 0, 0}));
        QCOMPARE(chunks[1].data, (std::vector<uint8_t>{0, 0, 0x17, 0x12, 0, 0, 0x2E, 0x23, 1}));
        // The zlib stream inflates (its Adler-32 checked) to one filter byte
        // and three bytes a pixel for every row.
        QByteArray stream(4, '\0');
        const uint32_t rawSize = uint32_t(height) * (1 + 3 * uint32_t(width));
        for (int i = 0; i < 4; ++i) stream[i] = char(rawSize >> (24 - 8 * i));
        stream.append(reinterpret_cast<const char*>(chunks[2].data.data()), qsizetype(chunks[2].data.size()));
        QCOMPARE(qUncompress(stream).size(), qsizetype(rawSize));

        const QImage read = QImage::fromData(file.data(), int(file.size()), "PNG");
        QVERIFY(!read.isNull());
        QCOMPARE(read.size(), QSize(width, height));
        QCOMPARE(read.dotsPerMeterX(), 5906);
        QCOMPARE(read.dotsPerMeterY(), 11811);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (qRgb(qRed(read.pixel(x, y)), qGreen(read.pixel(x, y)), qBlue(read.pixel(x, y))) !=
                    (source.pixel(x, y) | 0xFF000000u))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 read, %4 written")
                                         .arg(x).arg(y).arg(read.pixel(x, y), 8, 16).arg(source.pixel(x, y), 8, 16)));
    }

    void noResolutionNoPhysChunkAndNoPixelsNoFile() {
        const QImage source = Picture("random", 5, 4);
        png_encoder::RgbPicture picture;
        picture.pixels = reinterpret_cast<const uint32_t*>(source.constBits());
        picture.width = 5;
        picture.height = 4;
        picture.bytesPerLine = size_t(source.bytesPerLine());
        QStringList types;
        for (const Chunk& chunk : Chunks(png_encoder::EncodeRgb(picture))) types << QString::fromLatin1(chunk.type);
        QCOMPARE(types, (QStringList{"IHDR", "IDAT", "IEND"}));
        for (const QSize size : {QSize(0, 4), QSize(5, 0), QSize(-1, 4)}) {
            picture.width = size.width();
            picture.height = size.height();
            QVERIFY(png_encoder::EncodeRgb(picture).empty());
        }
        picture = {};
        picture.width = 5;
        picture.height = 4;
        QVERIFY(png_encoder::EncodeRgb(picture).empty());
    }
};

QTEST_MAIN(PngEncoderTest)
#include "PngEncoderTest.moc"
