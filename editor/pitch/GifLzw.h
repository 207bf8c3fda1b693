// The LZW code stream of a GIF image's pixels, as the image's data
// sub-blocks carry it (without the code-size byte and the sub-block lengths).
//
// The parse is the usual greedy one (the longest string in the table each
// time, a clear code first and again when the next free code reaches 4095,
// the code width growing one step behind the table as decoders expect), so
// the codes are the ones any GIF encoder of that kind writes. It is fast
// where the pictures are plain:
// - the table is a direct child table: a string's code and the next pixel
//   give the longer string's code (0: none) in one lookup, rows cleared as
//   codes are made;
// - the pixels come as runs of one index, and at the start of a string a
//   run is matched by length against the strings made only of that index
//   (the table always holds all of them up to the longest), so a run costs
//   one step per code written instead of one per pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gif_lzw {

// `count` pixels of colour index `index`, in the order the image lists its
// pixels (rows one after another; a run may go on into the next row).
struct Run {
    uint8_t index = 0;
    uint32_t count = 0;
};

// `count` pixels of a value that stands for a pixel index (kValues of
// them), looked up when compressed: a picture's runs kept before its
// colour table is final.
struct ValueRun {
    uint16_t value = 0;
    uint32_t count = 0;
};
inline constexpr size_t kValues = 257;

class Encoder {
public:
    // `minCodeSize`: the code size byte of the image, 2 to 8; every pixel
    // index is below 1 << minCodeSize.
    explicit Encoder(int minCodeSize);

    int MinCodeSize() const { return minCodeSize_; }

    // The packed codes of one image: the clear code, the pixels, the end
    // code, the last byte padded with zero bits. `out` is replaced.
    void Compress(const std::vector<Run>& runs, std::vector<uint8_t>& out);
    // The same for runs of values, each value's index given by `indexOf`.
    void Compress(std::span<const ValueRun> runs, const std::array<uint8_t, kValues>& indexOf,
                  std::vector<uint8_t>& out);

private:
    template <typename RunType, typename IndexOf>
    void CompressRuns(std::span<const RunType> runs, IndexOf indexOf, std::vector<uint8_t>& out);
    void Reset();
    void Put(unsigned code);
    // Room for the next Put's bytes.
    void Reserve();
    // Writes `code` and makes (code's string + `pixel`) the next code, or
    // clears the table when it is full.
    void EmitAndAdd(unsigned code, unsigned pixel);

    int minCodeSize_;
    unsigned clear_;
    unsigned alphabet_;  // 1 << minCodeSize_
    std::vector<uint16_t> child_;    // [code * alphabet_ + pixel]
    std::vector<uint16_t> runLength_;  // per code: n when its string is one index n times, else 0
    std::vector<uint8_t> runIndex_;    // per code: that index
    std::vector<uint16_t> runCode_;    // [index * 4096 + n]: the code of index n times
    std::vector<uint16_t> longestRun_;  // per index: the longest n with a code
    unsigned next_ = 0;
    int bits_ = 0;
    unsigned widthLimit_ = 0;
    uint64_t pending_ = 0;  // bits not yet written, the first in the lowest
    int pendingBits_ = 0;
    std::vector<uint8_t>* out_ = nullptr;
    size_t written_ = 0;  // bytes of out_ in use; it is kept larger
};

// Plain pixels, for callers that have no runs.
std::vector<uint8_t> Compress(const uint8_t* pixels, size_t count, int minCodeSize);

}  // namespace gif_lzw
