// Fixtures for the viewer's tests: tactic files built by code (formations
// whose players stand apart in every position set, so each marker can be
// seen) and files whose block writes go wrong on purpose.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/BinaryFile.h"
#include "tests/support/TacticBytes.h"

namespace viewer_testing {

// A 4-4-2 that leans towards the ball's zone and moves up with the ball.
// `shift` moves the whole team sideways, to tell two tactics apart.
inline testing_support::TacticBytes FormationTactic(int shift = 0) {
    static constexpr int kBase[11][2] = {{13, 1},  {3, 9},   {10, 7},  {16, 7},
                                         {23, 9},  {4, 17},  {10, 15}, {16, 15},
                                         {22, 17}, {10, 25}, {16, 25}};
    testing_support::TacticBytes tactic = testing_support::TacticBytes::WellFormed();
    for (int slot = 1; slot <= 11; ++slot)
        for (int zone = 1; zone <= 12; ++zone)
            for (bool withBall : {false, true}) {
                const int column = (zone - 1) / 4, row = (zone - 1) % 4;
                const int x = std::clamp(kBase[slot - 1][0] + (column - 1) * 3 + shift, 0, 26);
                int y = kBase[slot - 1][1] + (row - 1) * 2 + (withBall ? 4 : 0);
                if (slot == 1) y = 1;
                tactic.SetPosition(slot, zone, withBall, x, std::clamp(y, 0, 35));
            }
    return tactic;
}

enum class WriteFault { Short, Fails, FlushFails };

// A real file whose block write falls short or fails, or whose flush fails.
class FaultyBlockFile final : public platform::BinaryFile {
public:
    FaultyBlockFile(std::unique_ptr<platform::BinaryFile> real, WriteFault fault)
        : real_(std::move(real)), fault_(fault) {}
    bool Seek(int64_t offset) override { return real_->Seek(offset); }
    bool ReadWord(uint32_t& word) override { return real_->ReadWord(word); }
    bool WriteWord(uint32_t word) override { return real_->WriteWord(word); }
    int64_t ReadBlock(uint8_t* data, int64_t size) override { return real_->ReadBlock(data, size); }
    int64_t WriteBlock(const uint8_t* data, int64_t size) override {
        if (fault_ == WriteFault::Short) return real_->WriteBlock(data, size / 2);
        if (fault_ == WriteFault::Fails) return -1;
        return real_->WriteBlock(data, size);
    }
    int64_t Size() override { return real_->Size(); }
    bool Flush() override { return fault_ == WriteFault::FlushFails ? false : real_->Flush(); }
    platform::FileError LastError() const override { return real_->LastError(); }

private:
    std::unique_ptr<platform::BinaryFile> real_;
    WriteFault fault_;
};

// While alive, every file opened through the platform layer has that fault.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(WriteFault fault) {
        previous_ = platform::ReplaceBinaryFileOpener(
            [fault](const std::string& path, platform::FileAccess access,
                    platform::FileShare share,
                    platform::FileError& error) -> std::unique_ptr<platform::BinaryFile> {
                auto real = platform::OpenRealBinaryFile(path, access, share, error);
                if (!real) return nullptr;
                return std::make_unique<FaultyBlockFile>(std::move(real), fault);
            });
    }
    ~ScopedWriteFault() { platform::ReplaceBinaryFileOpener(std::move(previous_)); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    platform::BinaryFileOpener previous_;
};

}  // namespace viewer_testing
