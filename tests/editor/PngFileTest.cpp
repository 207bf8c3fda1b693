// The editor's one PNG path (picture_export::WritePngTo, PngBytes, WritePng):
// a table of RGB32 pictures (one pixel, one row, one column, odd widths, runs
// of one colour, many colours, rows with padding after them in memory)
// written, read back by Qt and compared pixel by pixel, with the resolution
// kept; the file is 8-bit RGB and its zlib stream says it was made by the
// fastest level, compressed. A file written to disk holds the same bytes, and
// a picture that cannot be written leaves no file and says so.
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <vector>

#include "editor/PictureExport.h"

namespace {

uint32_t Read32(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return uint32_t(uint8_t(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

struct Chunk {
    QByteArray type;
    QByteArray data;
};

// The chunks after the signature, by their lengths.
std::vector<Chunk> Chunks(const QByteArray& file) {
    std::vector<Chunk> chunks;
    if (!file.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) {
        QTest::qFail("no PNG signature", __FILE__, __LINE__);
        return chunks;
    }
    qsizetype at = 8;
    while (at + 12 <= file.size()) {
        const qsizetype length = Read32(file, at);
        if (at + 12 + length > file.size()) break;
        chunks.push_back(Chunk{file.mid(at + 4, 4), file.mid(at + 8, length)});
        at += 12 + length;
    }
    if (at != file.size()) QTest::qFail("bytes after the last whole chunk", __FILE__, __LINE__);
    return chunks;
}

// Pictures made by the rows' kind, RGB32 as the editor's pictures are.
QImage Picture(const QString& kind, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    QRandomGenerator random(width * 7919 + height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (kind == "random") row[x] = random.generate() | 0xFF000000u;
            else if (kind == "few") row[x] = QList<QRgb>{0xFFFFFFFF, 0xFF00FF00, 0xFF123456, 0xFF000000}[random.bounded(4)];
            else if (kind == "bands") {
                // A run of the same colour (not grey) a row long, a grey run,
                // and black, with one red pixel moving along.
                const int band = (y / 2) % 3;
                row[x] = band == 0 ? 0xFF10A0F0u : band == 1 ? 0xFF777777u : 0xFF000000u;
                if (x == y % width) row[x] = 0xFFFF0000u;
            } else if (kind == "runs") {
                // White with one dark pixel at a column that moves.
                if (x == (y * 37) % width) row[x] = 0xFF202020u;
            }
        }
    }
    return image;
}

}  // namespace

class PngFileTest : public QObject {
    Q_OBJECT

private slots:
    void picturesReadBackPixelForPixel_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("padding");  // bytes after each row in memory
        QTest::addColumn<bool>("compressible");  // to less than half of its pixels' bytes
        QTest::newRow("one pixel") << "random" << 1 << 1 << 0 << false;
        QTest::newRow("one row, odd width") << "random" << 7 << 1 << 0 << false;
        QTest::newRow("one column") << "random" << 1 << 9 << 0 << false;
        QTest::newRow("many colours, odd width") << "random" << 61 << 33 << 0 << false;
        QTest::newRow("few colours") << "few" << 40 << 30 << 0 << false;
        QTest::newRow("blank") << "blank" << 300 << 5 << 0 << true;
        QTest::newRow("repeated colours, long rows") << "bands" << 301 << 12 << 0 << true;
        QTest::newRow("runs of white") << "runs" << 260 << 200 << 0 << true;
        QTest::newRow("padded rows") << "random" << 13 << 11 << 12 << false;
    }

    void picturesReadBackPixelForPixel() {
        QFETCH(QString, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, padding);
        QFETCH(bool, compressible);
        const QImage drawn = Picture(kind, width, height);
        // The pixels as the caller may have them: rows `padding` bytes apart
        // beyond their own, the padding filled with what would show if it
        // were read.
        const qsizetype bytesPerLine = qsizetype(width) * 4 + padding;
        std::vector<uchar> memory(size_t(bytesPerLine) * size_t(height), 0xAB);
        for (int y = 0; y < height; ++y)
            std::memcpy(&memory[size_t(y) * size_t(bytesPerLine)], drawn.constScanLine(y), size_t(width) * 4);
        QImage picture(memory.data(), width, height, bytesPerLine, QImage::Format_RGB32);
        picture.setDotsPerMeterX(5906);
        picture.setDotsPerMeterY(11811);
        const QByteArray file = picture_export::PngBytes(picture);

        const std::vector<Chunk> chunks = Chunks(file);
        QVERIFY(!chunks.empty());
        // 8-bit RGB, deflate, no interlace.
        QCOMPARE(chunks[0].type, QByteArray("IHDR"));
        QCOMPARE(Read32(chunks[0].data, 0), uint32_t(width));
        QCOMPARE(Read32(chunks[0].data, 4), uint32_t(height));
        QCOMPARE(chunks[0].data.mid(8), QByteArray("\x08\x02\x00\x00\x00", 5));
        // The zlib stream starts in the first IDAT: deflate, and the level
        // bits say "fastest" (levels 0 and 1).
        QByteArray stream;
        for (const Chunk& chunk : chunks)
            if (chunk.type == "IDAT") stream += chunk.data;
        QVERIFY(stream.size() >= 2);
        QCOMPARE(uint8_t(stream[0]) & 0x0F, 8);
        QCOMPARE(uint8_t(stream[1]) >> 6, 0);
        // Compressed, not only stored (level 0): a filter byte and three
        // bytes a pixel for every row, and flat pictures take far less.
        const qsizetype rawSize = qsizetype(height) * (1 + 3 * qsizetype(width));
        if (compressible) QVERIFY2(stream.size() < rawSize / 2, qPrintable(QString::number(stream.size())));

        const QImage read = QImage::fromData(file, "PNG");
        QVERIFY(!read.isNull());
        QCOMPARE(read.format(), QImage::Format_RGB32);
        QCOMPARE(read.size(), QSize(width, height));
        QCOMPARE(read.dotsPerMeterX(), 5906);
        QCOMPARE(read.dotsPerMeterY(), 11811);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (read.pixel(x, y) != drawn.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 read, %4 written")
                                         .arg(x).arg(y).arg(read.pixel(x, y), 8, 16).arg(drawn.pixel(x, y), 8, 16)));
    }

    // Export Picture's file is the same PNG, written whole; a picture that
    // cannot be written (none) leaves no file and gives the sentence.
    void fileHoldsTheSameBytesOrIsNotThere() {
        QTemporaryDir folder;
        const QImage picture = Picture("bands", 331, 401);
        const QString path = folder.filePath(QStringLiteral("pitch.png"));
        QString error = QStringLiteral("left from before");
        QVERIFY2(picture_export::WritePng(picture, path, error), qPrintable(error));
        QCOMPARE(error, QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), picture_export::PngBytes(picture));

        const QString none = folder.filePath(QStringLiteral("none.png"));
        QVERIFY(!picture_export::WritePng(QImage(), none, error));
        QCOMPARE(error, QStringLiteral("Cannot write \"") + none + QStringLiteral("\": the picture could not be written."));
        QVERIFY(!QFile::exists(none));
        QVERIFY(picture_export::PngBytes(QImage()).isEmpty());
    }
};

QTEST_MAIN(PngFileTest)
#include "PngFileTest.moc"
