#include "editor/pitch/GifLzw.h"

#include <algorithm>
#include <cstring>

namespace gif_lzw {
namespace {

constexpr unsigned kMaxBits = 12;
constexpr unsigned kTableSize = 1u << kMaxBits;  // 4096 codes
// When the next free code reaches this, the table is cleared instead of
// growing (as giflib's encoder does; the code 4095 is never made).
constexpr unsigned kClearAt = kTableSize - 1;

}  // namespace

Encoder::Encoder(int minCodeSize)
    : minCodeSize_(std::clamp(minCodeSize, 2, 8)),
      clear_(1u << minCodeSize_),
      alphabet_(clear_),
      child_(static_cast<size_t>(kTableSize) * alphabet_),
      runLength_(kTableSize),
      runIndex_(kTableSize),
      runCode_(static_cast<size_t>(alphabet_) * kTableSize),
      longestRun_(alphabet_) {}

void Encoder::Reset() {
    next_ = clear_ + 2;
    bits_ = minCodeSize_ + 1;
    widthLimit_ = 1u << bits_;
    std::fill_n(child_.begin(), static_cast<size_t>(alphabet_) * alphabet_, uint16_t{0});
    for (unsigned index = 0; index < alphabet_; ++index) {
        runLength_[index] = 1;
        runIndex_[index] = static_cast<uint8_t>(index);
        runCode_[static_cast<size_t>(index) * kTableSize + 1] = static_cast<uint16_t>(index);
        longestRun_[index] = 1;
    }
}

void Encoder::Reserve() {
    if (out_->size() < written_ + 8) out_->resize(std::max<size_t>(2 * out_->size(), 4096));
}

inline void Encoder::Put(unsigned code) {
    pending_ |= static_cast<uint64_t>(code) << pendingBits_;
    pendingBits_ += bits_;
    if (pendingBits_ >= 32) {  // four whole bytes, lowest first
        if (out_->size() < written_ + 4) Reserve();
        uint8_t* at = out_->data() + written_;
        at[0] = static_cast<uint8_t>(pending_);
        at[1] = static_cast<uint8_t>(pending_ >> 8);
        at[2] = static_cast<uint8_t>(pending_ >> 16);
        at[3] = static_cast<uint8_t>(pending_ >> 24);
        written_ += 4;
        pending_ >>= 32;
        pendingBits_ -= 32;
    }
    // The decoder's table has grown past what the width can name: one bit more.
    if (next_ >= widthLimit_ && bits_ < static_cast<int>(kMaxBits)) {
        ++bits_;
        widthLimit_ <<= 1;
    }
}

inline void Encoder::EmitAndAdd(unsigned code, unsigned pixel) {
    Put(code);
    if (next_ >= kClearAt) {
        Put(clear_);
        Reset();
        return;
    }
    const unsigned made = next_++;
    child_[(static_cast<size_t>(code) << minCodeSize_) | pixel] = static_cast<uint16_t>(made);
    // The new code's row cleared eight bytes at a time (a row is 8 to 512
    // bytes): a call to memset for so few costs more than the stores.
    uint16_t* const row = child_.data() + static_cast<size_t>(made) * alphabet_;
    for (unsigned at = 0; at < alphabet_; at += 4) std::memset(row + at, 0, 4 * sizeof(uint16_t));
    if (runLength_[code] != 0 && runIndex_[code] == pixel) {
        // One more of the same index: the longest run of it so far (a
        // shorter string would have gone on through the table).
        const uint16_t length = static_cast<uint16_t>(runLength_[code] + 1);
        runLength_[made] = length;
        runIndex_[made] = static_cast<uint8_t>(pixel);
        runCode_[static_cast<size_t>(pixel) * kTableSize + length] = static_cast<uint16_t>(made);
        longestRun_[pixel] = length;
    } else {
        runLength_[made] = 0;
    }
}

template <typename RunType, typename IndexOf>
void Encoder::CompressRuns(std::span<const RunType> runs, IndexOf indexOf, std::vector<uint8_t>& out) {
    out.clear();
    out_ = &out;
    written_ = 0;
    pending_ = 0;
    pendingBits_ = 0;
    bits_ = minCodeSize_ + 1;
    widthLimit_ = 1u << bits_;
    next_ = clear_ + 2;
    Put(clear_);
    Reset();

    // The cursor: the next run to read, the index of the run being read
    // and its pixels left.
    const RunType* run = runs.data();
    const RunType* const end = run + runs.size();
    unsigned index = 0;
    uint32_t left = 0;
    const auto advance = [&]() -> bool {  // the next run with pixels; false at the end
        while (run != end) {
            const RunType& next = *run++;
            if (next.count != 0) {
                index = indexOf(next);
                left = next.count;
                return true;
            }
        }
        return false;
    };
    if (advance()) {
        for (;;) {
            // A new string: as much of this run as the table has, then on
            // through the table pixel by pixel.
            const uint32_t take = std::min<uint32_t>(left, longestRun_[index]);
            unsigned code = runCode_[static_cast<size_t>(index) * kTableSize + take];
            left -= take;
            bool more = left != 0 || advance();
            while (more) {
                const unsigned longer = child_[(static_cast<size_t>(code) << minCodeSize_) | index];
                if (longer == 0) break;
                code = longer;
                more = --left != 0 || advance();
            }
            if (!more) {
                Put(code);
                break;
            }
            EmitAndAdd(code, index);
        }
    }
    Put(clear_ + 1);  // end of the image
    Reserve();
    for (; pendingBits_ > 0; pendingBits_ -= 8, pending_ >>= 8) out[written_++] = static_cast<uint8_t>(pending_);
    out.resize(written_);
    out_ = nullptr;
}

void Encoder::Compress(const std::vector<Run>& runs, std::vector<uint8_t>& out) {
    const unsigned mask = alphabet_ - 1;
    CompressRuns(std::span<const Run>(runs), [mask](const Run& run) { return run.index & mask; }, out);
}

void Encoder::Compress(std::span<const ValueRun> runs, const std::array<uint8_t, kValues>& indexOf,
                       std::vector<uint8_t>& out) {
    const unsigned mask = alphabet_ - 1;
    CompressRuns(runs, [&indexOf, mask](const ValueRun& run) { return indexOf[run.value] & mask; }, out);
}

std::vector<uint8_t> Compress(const uint8_t* pixels, size_t count, int minCodeSize) {
    std::vector<Run> runs;
    for (size_t i = 0; i < count; ++i) {
        if (!runs.empty() && runs.back().index == pixels[i] && runs.back().count < UINT32_MAX)
            ++runs.back().count;
        else
            runs.push_back(Run{pixels[i], 1});
    }
    Encoder encoder(minCodeSize);
    std::vector<uint8_t> out;
    encoder.Compress(runs, out);
    return out;
}

}  // namespace gif_lzw
