// A GIF file read back by giflib's reader, as a viewer shows it: each frame
// laid over the picture so far (its transparent pixels leaving it as it
// was, "do not dispose"), with its delay; the loop count of the NETSCAPE2.0
// extension; the global colour table.
#pragma once

#include <gif_lib.h>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QVector>
#include <cstring>
#include <vector>

namespace testing_support {

struct DecodedGif {
    bool ok = false;
    QString version;  // "GIF89a"
    int width = 0, height = 0;
    int globalColors = 0;
    bool anyLocalTable = false;
    int loopCount = -1;  // -1: no NETSCAPE2.0 extension; 0: forever
    std::vector<QImage> frames;  // composed, RGB32
    std::vector<int> delays;     // centiseconds
    std::vector<QRect> rects;    // where each frame's image lies
    std::vector<int> disposals;
};

inline DecodedGif DecodeGif(const QByteArray& bytes) {
    DecodedGif result;
    struct Source {
        const QByteArray* bytes;
        int at;
    } source{&bytes, 0};
    const auto read = [](GifFileType* gif, GifByteType* into, int length) -> int {
        auto* s = static_cast<Source*>(gif->UserData);
        const int n = std::min(length, static_cast<int>(s->bytes->size()) - s->at);
        std::memcpy(into, s->bytes->constData() + s->at, n);
        s->at += n;
        return n;
    };
    if (bytes.size() >= 6) result.version = QString::fromLatin1(bytes.left(6));
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read, &error);
    if (!gif) return result;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    result.globalColors = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
    QImage canvas(result.width, result.height, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    for (int f = 0; f < gif->ImageCount; ++f) {
        const SavedImage& image = gif->SavedImages[f];
        // giflib keeps the extensions before an image with that image.
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock& data = image.ExtensionBlocks[e + 1];
                if (data.ByteCount == 3 && data.Bytes[0] == 1)
                    result.loopCount = data.Bytes[1] | (data.Bytes[2] << 8);
            }
        }
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, f, &control);
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        if (image.ImageDesc.ColorMap) result.anyLocalTable = true;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(d.Top + y));
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == control.TransparentColor) continue;
                const GifColorType c = map->Colors[index];
                row[d.Left + x] = qRgb(c.Red, c.Green, c.Blue);
            }
        }
        result.frames.push_back(canvas.copy());
        result.delays.push_back(control.DelayTime);
        result.rects.push_back(QRect(d.Left, d.Top, d.Width, d.Height));
        result.disposals.push_back(control.DisposalMode);
    }
    DGifCloseFile(gif, &error);
    result.ok = true;
    return result;
}

}  // namespace testing_support
