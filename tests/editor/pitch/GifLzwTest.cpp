// The LZW encoder's code stream, read back by two decoders that share no
// code with it: giflib's reader and Qt's GIF reader. Each case's image is
// put into a one-image GIF89a file assembled here byte by byte (header,
// colour table, image descriptor, code size, the codes in sub-blocks of at
// most 255 bytes, trailer), and its pixels must come back exactly. giflib's
// own encoder writes the same images for a second opinion: its codes are
// the greedy parse too, so they must be the same bytes.
// Then whole animations through gif_writer::GifAnimation, read back by
// giflib's reader frame by frame.
#include <gif_lib.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <cstring>
#include <functional>
#include <vector>

#include "editor/pitch/GifLzw.h"
#include "editor/pitch/GifWriter.h"
#include "tests/support/GifFrames.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    int minCodeSize = 2;
    std::vector<uint8_t> pixels;  // row after row
};

// The colour of index i: distinct for every i below 256.
QRgb ColorOf(int i) { return qRgb(i, 255 - i, (i * 37) & 0xff); }

QByteArray OneImageGif(const Picture& picture, const std::vector<uint8_t>& codes) {
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) {
        gif.append(static_cast<char>(value & 0xff));
        gif.append(static_cast<char>(value >> 8));
    };
    word(picture.width);
    word(picture.height);
    const int tableBits = std::max(1, picture.minCodeSize);
    gif.append(static_cast<char>(0x80 | (tableBits - 1)));  // global table, 2^bits entries
    gif.append('\0');  // background
    gif.append('\0');  // aspect
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb color = ColorOf(i);
        gif.append(static_cast<char>(qRed(color)));
        gif.append(static_cast<char>(qGreen(color)));
        gif.append(static_cast<char>(qBlue(color)));
    }
    gif.append(',');
    word(0);
    word(0);
    word(picture.width);
    word(picture.height);
    gif.append('\0');  // no local table, not interlaced
    gif.append(static_cast<char>(picture.minCodeSize));
    for (size_t at = 0; at < codes.size(); at += 255) {
        const size_t size = std::min<size_t>(255, codes.size() - at);
        gif.append(static_cast<char>(size));
        gif.append(reinterpret_cast<const char*>(codes.data() + at), static_cast<qsizetype>(size));
    }
    gif.append('\0');
    gif.append(';');
    return gif;
}

struct MemoryRead {
    const QByteArray* bytes;
    int at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* into, int length) {
    auto* source = static_cast<MemoryRead*>(gif->UserData);
    const int n = std::min(length, static_cast<int>(source->bytes->size()) - source->at);
    std::memcpy(into, source->bytes->constData() + source->at, n);
    source->at += n;
    return n;
}

// The first image's indices as giflib's reader gives them; empty on error.
std::vector<uint8_t> GiflibPixels(const QByteArray& bytes) {
    MemoryRead source{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadFromMemory, &error);
    if (!gif) return {};
    std::vector<uint8_t> pixels;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const SavedImage& image = gif->SavedImages[0];
        pixels.assign(image.RasterBits, image.RasterBits + image.ImageDesc.Width * image.ImageDesc.Height);
    }
    DGifCloseFile(gif, &error);
    return pixels;
}

int WriteToMemory(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// The image data (everything after the code-size byte up to the block
// terminator, sub-block lengths removed) as giflib's encoder makes it.
std::vector<uint8_t> GiflibCodes(const Picture& picture) {
    QByteArray file;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, WriteToMemory, &error);
    if (!gif) return {};
    ColorMapObject* map = GifMakeMapObject(1 << picture.minCodeSize, nullptr);
    bool ok = EGifPutScreenDesc(gif, picture.width, picture.height, picture.minCodeSize, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(picture.width);
    for (int y = 0; ok && y < picture.height; ++y) {
        std::memcpy(line.data(), picture.pixels.data() + static_cast<size_t>(y) * picture.width, picture.width);
        ok = EGifPutLine(gif, line.data(), picture.width) == GIF_OK;
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    if (!ok) return {};
    // 13 header bytes, the table, 10 descriptor bytes, the code size.
    int at = 13 + 3 * (1 << picture.minCodeSize) + 10 + 1;
    std::vector<uint8_t> codes;
    while (at < file.size() && file[at] != 0) {
        const int size = static_cast<uint8_t>(file[at]);
        codes.insert(codes.end(), file.constData() + at + 1, file.constData() + at + 1 + size);
        at += 1 + size;
    }
    return codes;
}

// A small deterministic generator, so the cases are the same on every run.
struct Lcg {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

Picture Make(int width, int height, int minCodeSize, const std::function<int(int x, int y, Lcg&)>& pixel) {
    Picture picture{width, height, minCodeSize, {}};
    Lcg random{12345};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back(static_cast<uint8_t>(pixel(x, y, random)));
    return picture;
}

}  // namespace

Q_DECLARE_METATYPE(Picture)

using Frames = std::vector<QImage>;
Q_DECLARE_METATYPE(Frames)

namespace {

// A frame of `size` whose pixel (x, y) is colour(x, y).
QImage FrameOf(QSize size, const std::function<QRgb(int x, int y)>& colour) {
    QImage frame(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) frame.setPixel(x, y, colour(x, y));
    return frame;
}

QImage With(QImage frame, std::initializer_list<std::pair<QPoint, QRgb>> changes) {
    for (const auto& [at, colour] : changes) frame.setPixel(at, colour);
    return frame;
}

}  // namespace

class GifLzwTest : public QObject {
    Q_OBJECT

private slots:
    void decodersReadThePixelsBack_data();
    void decodersReadThePixelsBack();
    void runsSplitAnyWayGiveTheSameCodes();
    void animationFramesComeBack_data();
    void animationFramesComeBack();
};

void GifLzwTest::decodersReadThePixelsBack_data() {
    QTest::addColumn<Picture>("picture");
    QTest::newRow("one pixel") << Make(1, 1, 2, [](int, int, Lcg&) { return 3; });
    QTest::newRow("one colour, 2-bit codes") << Make(100, 100, 2, [](int, int, Lcg&) { return 1; });
    QTest::newRow("one colour, long enough to clear the table")
        << Make(1000, 1000, 2, [](int, int, Lcg&) { return 0; });
    QTest::newRow("every index once, 8-bit codes") << Make(16, 16, 8, [](int x, int y, Lcg&) { return y * 16 + x; });
    QTest::newRow("7 x 13 stripes of three") << Make(7, 13, 2, [](int x, int y, Lcg&) { return (x + y) % 3; });
    QTest::newRow("noise past 4096 codes, 8-bit")
        << Make(211, 97, 8, [](int, int, Lcg& random) { return static_cast<int>(random.Next() & 0xff); });
    QTest::newRow("noise past 4096 codes, 3-bit")
        << Make(333, 101, 3, [](int, int, Lcg& random) { return static_cast<int>(random.Next() % 6); });
    // Runs of every length, across rows: the run matching meets strings
    // longer and shorter than each run, before and after the table clears.
    QTest::newRow("runs of growing length then noise, 6-bit") << Make(331, 401, 6, [](int x, int y, Lcg& random) {
        const int at = y * 331 + x;
        if (at < 60000) {
            int length = 1, start = 0, colour = 0;
            while (start + length <= at) start += length, ++length, colour = (colour + 1) % 5;
            return colour;
        }
        return (random.Next() % 7 == 0) ? static_cast<int>(random.Next() % 64) : 63;
    });
}

void GifLzwTest::decodersReadThePixelsBack() {
    QFETCH(Picture, picture);
    const std::vector<uint8_t> codes =
        gif_lzw::Compress(picture.pixels.data(), picture.pixels.size(), picture.minCodeSize);
    const QByteArray file = OneImageGif(picture, codes);

    QVERIFY(GiflibPixels(file) == picture.pixels);

    // Qt's own reader too, where Qt was built with it (not in our Qt for Windows).
    if (!QImageReader::supportedImageFormats().contains("gif")) {
        QVERIFY(codes == GiflibCodes(picture));
        return;
    }
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "gif");
    const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(read.size(), QSize(picture.width, picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (read.pixel(x, y) != ColorOf(picture.pixels[static_cast<size_t>(y) * picture.width + x]))
                QFAIL(qPrintable(QStringLiteral("Qt reads a different pixel at %1,%2").arg(x).arg(y)));

    QVERIFY(codes == GiflibCodes(picture));
}

// The same pixels given as one run per pixel, as joined runs, and with
// empty runs and equal neighbours left unjoined.
void GifLzwTest::runsSplitAnyWayGiveTheSameCodes() {
    const Picture picture = Make(97, 61, 4, [](int x, int y, Lcg& random) {
        return (x / 9 + y / 5) % 3 == 0 ? static_cast<int>(random.Next() % 16) : 2;
    });
    std::vector<gif_lzw::Run> single, joined, awkward;
    for (uint8_t index : picture.pixels) {
        single.push_back({index, 1});
        if (!joined.empty() && joined.back().index == index) ++joined.back().count;
        else joined.push_back({index, 1});
    }
    for (const gif_lzw::Run& run : joined) {
        awkward.push_back({run.index, 0});
        if (run.count > 2) {
            awkward.push_back({run.index, run.count / 2});
            awkward.push_back({run.index, run.count - run.count / 2});
        } else {
            awkward.push_back(run);
        }
    }
    gif_lzw::Encoder encoder(picture.minCodeSize);
    std::vector<uint8_t> fromSingle, fromJoined, fromAwkward;
    encoder.Compress(single, fromSingle);
    encoder.Compress(joined, fromJoined);
    encoder.Compress(awkward, fromAwkward);
    QVERIFY(!fromSingle.empty());
    QVERIFY(fromJoined == fromSingle);
    QVERIFY(fromAwkward == fromSingle);
    QVERIFY(fromSingle == GiflibCodes(picture));
}

void GifLzwTest::animationFramesComeBack_data() {
    QTest::addColumn<Frames>("frames");
    const QRgb red = qRgb(200, 0, 0), blue = qRgb(0, 0, 200), white = qRgb(255, 255, 255);
    const QImage stripes = FrameOf({37, 23}, [&](int x, int y) { return (x + 2 * y) % 5 == 0 ? red : white; });
    // Changes in the first and last column and row, one pixel, a frame
    // the same as the one before, a colour met late.
    QTest::newRow("few colours, edges and single pixels")
        << Frames{stripes,
                  With(stripes, {{{36, 22}, blue}}),
                  With(stripes, {{{36, 22}, blue}}),
                  With(stripes, {{{0, 0}, blue}, {{36, 0}, blue}, {{0, 22}, red}}),
                  With(stripes, {{{18, 11}, qRgb(1, 2, 3)}, {{19, 11}, qRgb(1, 2, 3)}, {{20, 11}, qRgb(1, 2, 3)}}),
                  stripes};
    // 256 colours: no free entry for transparency, so unchanged pixels are
    // written with their colours.
    const QImage all = FrameOf({16, 16}, [](int x, int y) { return qRgb(y * 16 + x, 255 - x, y); });
    QImage swapped = all;
    for (int y = 3; y < 9; ++y)
        for (int x = 2; x < 14; ++x) swapped.setPixel(x, y, all.pixel(15 - x, 15 - y));
    QTest::newRow("256 colours") << Frames{all, swapped, With(swapped, {{{15, 15}, all.pixel(0, 0)}}), all};
    const QImage column = FrameOf({1, 9}, [&](int, int y) { return y % 2 ? red : blue; });
    QTest::newRow("one pixel wide") << Frames{column, With(column, {{{0, 8}, white}}), column};
    QTest::newRow("1 x 1") << Frames{FrameOf({1, 1}, [&](int, int) { return red; }),
                                     FrameOf({1, 1}, [&](int, int) { return blue; })};
}

void GifLzwTest::animationFramesComeBack() {
    QFETCH(Frames, frames);
    gif_writer::GifAnimation animation(frames[0].width(), frames[0].height());
    // Frame i shown for i + 2 centiseconds; a frame equal to the one before
    // lengthens it.
    Frames expected;
    std::vector<int> delays;
    for (size_t i = 0; i < frames.size(); ++i) {
        QVERIFY(animation.AddFrame(frames[i], static_cast<int>(i) + 2));
        if (!expected.empty() && expected.back() == frames[i]) {
            delays.back() += static_cast<int>(i) + 2;
        } else {
            expected.push_back(frames[i]);
            delays.push_back(static_cast<int>(i) + 2);
        }
    }
    const testing_support::DecodedGif gif = testing_support::DecodeGif(animation.Bytes());
    QVERIFY(gif.ok);
    QCOMPARE(gif.frames.size(), expected.size());
    QCOMPARE(gif.delays, delays);
    for (size_t i = 0; i < expected.size(); ++i) QVERIFY2(gif.frames[i] == expected[i], qPrintable(QString::number(i)));

    // Told only where each frame may differ from the one before (a 1 x 1
    // rectangle on each changed pixel, the same pixel twice, a rectangle
    // reaching past the picture's edge), the writer makes the same file.
    gif_writer::GifAnimation told(frames[0].width(), frames[0].height());
    for (size_t i = 0; i < frames.size(); ++i) {
        std::vector<QRect> rects{QRect(-3, frames[i].height() - 1, 2, 5)};
        for (int y = 0; i > 0 && y < frames[i].height(); ++y)
            for (int x = 0; x < frames[i].width(); ++x)
                if (frames[i].pixel(x, y) != frames[i - 1].pixel(x, y)) {
                    rects.push_back(QRect(x, y, 1, 1));
                    if (x % 3 == 0) rects.push_back(QRect(x, y, 1, 1));
                }
        QVERIFY(told.AddFrame(frames[i], static_cast<int>(i) + 2, rects));
    }
    QVERIFY(told.Bytes() == animation.Bytes());
}

QTEST_GUILESS_MAIN(GifLzwTest)
#include "GifLzwTest.moc"
