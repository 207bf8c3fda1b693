/*
 * Builds the pitch QImage once, in the initializer of a function-local static, and returns a
 * reference to it on each call.
 */
#include "editor/pitch/StoredPitchPicture.h"

#include <cstring>
#include <vector>

#include "editor/pitch/PitchPicture.h"

namespace pitch {

const QImage& StoredPitchPicture() {
    static const QImage picture = [] {
        const std::vector<uint32_t> pixels = pitch_picture::Rgb32Pixels();
        QImage image(pitch_picture::kWidth, pitch_picture::kHeight, QImage::Format_RGB32);
        const size_t rowBytes = size_t(pitch_picture::kWidth) * sizeof(uint32_t);
        // Copied row by row, since QImage decides where each scan line starts.
        for (int y = 0; y < pitch_picture::kHeight; ++y)
            std::memcpy(image.scanLine(y), pixels.data() + size_t(y) * pitch_picture::kWidth, rowBytes);
        return image;
    }();
    return picture;
}

}  // namespace pitch
