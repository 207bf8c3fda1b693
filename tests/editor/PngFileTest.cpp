// The editor's one PNG path (picture_export::WritePngTo, PngBytes, WritePng):
// a table of pictures (one pixel, one row, one column, odd widths, runs of
// one colour, many colours, rows unlike the rows above them, rows with
// padding after them in memory; RGB32 as the editor draws, another opaque
// format, and translucent ARGB32) written, read back by Qt and compared pixel
// by pixel, with the resolution kept; the file is 8-bit RGB (RGBA for the
// translucent one) and its zlib stream says it was made by the fastest
// level, compressed. Qt's reader refuses a file whose IHDR, IDAT or IEND CRC
// is wrong and drops a pHYs whose CRC is wrong (checked here), so the read
// back checks every chunk's CRC too; the CRCs of the small chunks also equal
// values worked out apart from the writer. A write that falls short anywhere
// fails. A file written to disk holds the same bytes, and a picture that
// cannot be written leaves no file and says so.
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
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
    uint32_t crc = 0;        // as stored after the data
    qsizetype crcAt = 0;     // where it is stored in the file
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
        chunks.push_back(Chunk{file.mid(at + 4, 4), file.mid(at + 8, length), Read32(file, at + 8 + length),
                               at + 8 + length});
        at += 12 + length;
    }
    if (at != file.size()) QTest::qFail("bytes after the last whole chunk", __FILE__, __LINE__);
    return chunks;
}

// Pictures made by the rows' kind, RGB32 as the editor's pictures are
// (ARGB32 for "translucent").
QImage Picture(const QString& kind, int width, int height) {
    const bool translucent = kind == "translucent";
    QImage image(width, height, translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    QRandomGenerator random(width * 7919 + height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (kind == "random") row[x] = random.generate() | 0xFF000000u;
            else if (translucent) row[x] = random.generate();  // every alpha, 0 and 255 among them
            else if (kind == "unlike above") {
                // Every row differs from the one above in every pixel, and
                // every pixel from the one on its left.
                row[x] = qRgb((x * 7 + y * 13) & 0xFF, (x * 3 + y * y) & 0xFF, ((x * 11) ^ (y * 5)) & 0xFF);
            }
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

// A device that falls short once: the write that would take it past
// `limit` bytes takes only what fits, and every later write is taken whole
// again, so only the writer's own check of each write can notice.
class ShortOnceDevice : public QIODevice {
public:
    explicit ShortOnceDevice(qint64 limit) : limit_(limit) { open(QIODevice::WriteOnly); }
    const QByteArray& Taken() const { return taken_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 fits = shortYet_ ? size : std::min(size, limit_ - taken_.size());
        if (fits < size) shortYet_ = true;
        taken_.append(data, fits);
        return fits;
    }

private:
    qint64 limit_;
    bool shortYet_ = false;
    QByteArray taken_;
};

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
        // The picture handed to the writer: Picture's in this format.
        QTest::addColumn<QImage::Format>("format");
        // IHDR's bit depth, colour type, compression, filter method and
        // interlacing, and the format Qt reads the file as.
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QImage::Format>("readFormat");
        const QByteArray rgb("\x08\x02\x00\x00\x00", 5);
        const QByteArray rgba("\x08\x06\x00\x00\x00", 5);
        const QImage::Format rgb32 = QImage::Format_RGB32;
        const QImage::Format argb32 = QImage::Format_ARGB32;
        QTest::newRow("one pixel") << "random" << 1 << 1 << 0 << false << rgb32 << rgb << rgb32;
        QTest::newRow("one row, odd width") << "random" << 7 << 1 << 0 << false << rgb32 << rgb << rgb32;
        QTest::newRow("one column") << "random" << 1 << 9 << 0 << false << rgb32 << rgb << rgb32;
        QTest::newRow("many colours, odd width") << "random" << 61 << 33 << 0 << false << rgb32 << rgb << rgb32;
        QTest::newRow("few colours") << "few" << 40 << 30 << 0 << false << rgb32 << rgb << rgb32;
        QTest::newRow("blank") << "blank" << 300 << 5 << 0 << true << rgb32 << rgb << rgb32;
        QTest::newRow("repeated colours, long rows") << "bands" << 301 << 12 << 0 << true << rgb32 << rgb << rgb32;
        QTest::newRow("runs of white") << "runs" << 260 << 200 << 0 << true << rgb32 << rgb << rgb32;
        QTest::newRow("padded rows") << "random" << 13 << 11 << 12 << false << rgb32 << rgb << rgb32;
        QTest::newRow("rows unlike the rows above") << "unlike above" << 97 << 64 << 0 << false << rgb32 << rgb << rgb32;
        QTest::newRow("opaque, three bytes a pixel")
            << "unlike above" << 45 << 20 << 3 << false << QImage::Format_RGB888 << rgb << rgb32;
        QTest::newRow("translucent") << "translucent" << 33 << 17 << 8 << false << argb32 << rgba << argb32;
    }

    void picturesReadBackPixelForPixel() {
        QFETCH(QString, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, padding);
        QFETCH(bool, compressible);
        QFETCH(QImage::Format, format);
        QFETCH(QByteArray, header);
        QFETCH(QImage::Format, readFormat);
        const QImage drawn = Picture(kind, width, height);
        const QImage given = drawn.convertToFormat(format);
        const qsizetype pixelBytes = qsizetype(width) * given.depth() / 8;
        // The pixels as the caller may have them: rows `padding` bytes apart
        // beyond their own, the padding filled with what would show if it
        // were read.
        const qsizetype bytesPerLine = pixelBytes + padding;
        std::vector<uchar> memory(size_t(bytesPerLine) * size_t(height), 0xAB);
        for (int y = 0; y < height; ++y)
            std::memcpy(&memory[size_t(y) * size_t(bytesPerLine)], given.constScanLine(y), size_t(pixelBytes));
        QImage picture(memory.data(), width, height, bytesPerLine, format);
        picture.setDotsPerMeterX(5906);
        picture.setDotsPerMeterY(11811);
        const QByteArray file = picture_export::PngBytes(picture);

        const std::vector<Chunk> chunks = Chunks(file);
        QVERIFY(!chunks.empty());
        // 8-bit RGB (or RGBA), deflate, no interlace.
        QCOMPARE(chunks[0].type, QByteArray("IHDR"));
        QCOMPARE(Read32(chunks[0].data, 0), uint32_t(width));
        QCOMPARE(Read32(chunks[0].data, 4), uint32_t(height));
        QCOMPARE(chunks[0].data.mid(8), header);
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
        const qsizetype rawSize = qsizetype(height) * (1 + (header[1] == 6 ? 4 : 3) * qsizetype(width));
        if (compressible) QVERIFY2(stream.size() < rawSize / 2, qPrintable(QString::number(stream.size())));

        const QImage read = QImage::fromData(file, "PNG");
        QVERIFY(!read.isNull());
        QCOMPARE(read.format(), readFormat);
        QCOMPARE(read.size(), QSize(width, height));
        QCOMPARE(read.dotsPerMeterX(), 5906);
        QCOMPARE(read.dotsPerMeterY(), 11811);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (read.pixel(x, y) != drawn.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 read, %4 written")
                                         .arg(x).arg(y).arg(read.pixel(x, y), 8, 16).arg(drawn.pixel(x, y), 8, 16)));
    }

    // The CRCs stored after the small chunks, against values worked out
    // apart from the writer: IEND's and the IHDR of a 1 x 1 RGB and RGBA
    // picture are the ones every PNG file of the kind carries; the others
    // were computed bit by bit from PNG's CRC (polynomial EDB88320, reflected,
    // all ones in and out), which gives those three as well.
    void smallChunksCarryTheirCrc_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("dotsPerMetreX");
        QTest::addColumn<int>("dotsPerMetreY");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<quint32>("crc");
        QTest::newRow("IHDR, 1 x 1 RGB") << QSize(1, 1) << "random" << 5906 << 11811 << QByteArray("IHDR") << 0x907753DEu;
        QTest::newRow("IHDR, 1 x 1 RGBA") << QSize(1, 1) << "translucent" << 5906 << 11811 << QByteArray("IHDR") << 0x1F15C489u;
        QTest::newRow("IHDR, 331 x 401 RGB") << QSize(331, 401) << "bands" << 5906 << 11811 << QByteArray("IHDR") << 0x63700680u;
        QTest::newRow("pHYs, 150 by 300 dpi") << QSize(1, 1) << "random" << 5906 << 11811 << QByteArray("pHYs") << 0x8A780BFFu;
        QTest::newRow("pHYs, 300 dpi") << QSize(1, 1) << "random" << 11811 << 11811 << QByteArray("pHYs") << 0x78A53F76u;
        QTest::newRow("IEND") << QSize(1, 1) << "random" << 5906 << 11811 << QByteArray("IEND") << 0xAE426082u;
    }

    void smallChunksCarryTheirCrc() {
        QFETCH(QSize, size);
        QFETCH(QString, kind);
        QFETCH(int, dotsPerMetreX);
        QFETCH(int, dotsPerMetreY);
        QFETCH(QByteArray, type);
        QFETCH(quint32, crc);
        QImage picture = Picture(kind, size.width(), size.height());
        picture.setDotsPerMeterX(dotsPerMetreX);
        picture.setDotsPerMeterY(dotsPerMetreY);
        std::vector<Chunk> found;
        for (const Chunk& chunk : Chunks(picture_export::PngBytes(picture)))
            if (chunk.type == type) found.push_back(chunk);
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(QString::number(found[0].crc, 16), QString::number(crc, 16));
    }

    // A wrong CRC after any chunk shows when the file is read back: Qt's
    // reader refuses the file for IHDR, IDAT and IEND and leaves out pHYs
    // (the resolution is lost). So reading back pixel for pixel with the
    // resolution, as above, checks every chunk's CRC, the IDATs' too.
    void aWrongCrcShowsWhenReadBack() {
        QImage picture = Picture("unlike above", 61, 33);
        picture.setDotsPerMeterX(5906);
        picture.setDotsPerMeterY(11811);
        const auto readsBackWhole = [&picture](const QByteArray& file) {
            const QImage read = QImage::fromData(file, "PNG");
            return !read.isNull() && read.convertToFormat(QImage::Format_RGB32) == picture &&
                   read.dotsPerMeterX() == 5906 && read.dotsPerMeterY() == 11811;
        };
        const QByteArray file = picture_export::PngBytes(picture);
        QVERIFY(readsBackWhole(file));
        const std::vector<Chunk> chunks = Chunks(file);
        QCOMPARE(chunks.size(), size_t(4));  // IHDR, pHYs, one IDAT, IEND
        for (const Chunk& chunk : chunks) {
            QByteArray wrong = file;
            wrong[chunk.crcAt + 3] = char(wrong[chunk.crcAt + 3] ^ 0x01);
            QVERIFY2(!readsBackWhole(wrong), chunk.type.constData());
        }
    }

    // A write that falls short anywhere in the file (the signature, IHDR,
    // pHYs, the IDATs, IEND's CRC) fails the whole, and nothing is written
    // after it; a device that takes the whole file gets PngBytes' bytes.
    void aWriteThatFallsShortFails_data() {
        // The bytes the device takes; below 0, counted back from the file's end.
        QTest::addColumn<qint64>("taken");
        QTest::newRow("nothing") << qint64(0);
        QTest::newRow("into the signature") << qint64(5);
        QTest::newRow("into IHDR") << qint64(8 + 12);
        QTest::newRow("into pHYs") << qint64(8 + 25 + 10);
        QTest::newRow("into the first IDAT") << qint64(8 + 25 + 21 + 100);
        QTest::newRow("into the last IDAT") << qint64(-(12 + 40));
        QTest::newRow("all but IEND's last byte") << qint64(-1);
    }

    void aWriteThatFallsShortFails() {
        QFETCH(qint64, taken);
        // Random pixels compress to more than one IDAT chunk.
        QImage picture = Picture("random", 400, 300);
        picture.setDotsPerMeterX(5906);
        picture.setDotsPerMeterY(5906);
        const QByteArray whole = picture_export::PngBytes(picture);
        QVERIFY(Chunks(whole).size() > 4);
        const qint64 limit = taken >= 0 ? taken : whole.size() + taken;
        ShortOnceDevice device(limit);
        QVERIFY(!picture_export::WritePngTo(device, picture));
        QCOMPARE(device.Taken(), whole.left(limit));

        ShortOnceDevice roomy(whole.size());
        QVERIFY(picture_export::WritePngTo(roomy, picture));
        QCOMPARE(roomy.Taken(), whole);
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
