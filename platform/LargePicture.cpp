#include "platform/LargePicture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

QImage LargePicture(const QSize& pixels) {
    if (pixels.width() <= 0 || pixels.height() <= 0) return QImage();
#ifdef __linux__
    constexpr uint64_t kHugePage = 2 * 1024 * 1024;
    const uint64_t bytesPerLine = uint64_t(pixels.width()) * 4;
    // Whole huge pages, as aligned_alloc asks for a multiple of the alignment.
    const uint64_t bytes = (bytesPerLine * uint64_t(pixels.height()) + kHugePage - 1) / kHugePage * kHugePage;
    if (bytes <= uint64_t(PTRDIFF_MAX) / 2) {
        if (void* memory = std::aligned_alloc(kHugePage, size_t(bytes))) {
            // Only advice: without huge pages the memory is ordinary memory.
            madvise(memory, size_t(bytes), MADV_HUGEPAGE);
            QImage picture(static_cast<uchar*>(memory), pixels.width(), pixels.height(), qsizetype(bytesPerLine),
                           QImage::Format_RGB32, [](void* data) { std::free(data); }, memory);
            if (!picture.isNull()) return picture;
            std::free(memory);
        }
    }
#endif
    return QImage(pixels, QImage::Format_RGB32);
}

}  // namespace platform
