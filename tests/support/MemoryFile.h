// A BinaryFile over bytes in memory, for fuzzing and tests that need no disk.
// Installed through platform::ReplaceBinaryFileOpener by ScopedMemoryFiles.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/BinaryFile.h"

namespace testing_support {

// Serves the platform layer's file interface from byte vectors, so code that opens files by path
// runs without a disk. ScopedMemoryFiles owns the vectors in a map and installs an opener that
// looks a path up and returns a MemoryFile pointing at its vector. Handles on one path share the
// bytes, but each has its own position and last error. A handle owns nothing, so it must not
// outlive the ScopedMemoryFiles it came from.
class MemoryFile final : public platform::BinaryFile {
public:
    explicit MemoryFile(std::vector<uint8_t>* bytes) : bytes_(bytes) {}

    bool Seek(int64_t offset) override {
        if (offset < 0) return Fail(platform::FileError::SeekError);
        position_ = offset;
        return true;
    }
    bool ReadWord(uint32_t& word) override {
        uint8_t b[4];
        if (ReadBlock(b, 4) != 4) return Fail(platform::FileError::ReadError);
        // Lowest byte first: 28 55 02 00 in the file reads as 0x00025528.
        word = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool WriteWord(uint32_t word) override {
        const uint8_t b[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16),
                              uint8_t(word >> 24)};
        if (WriteBlock(b, 4) != 4) return Fail(platform::FileError::WriteError);
        return true;
    }
    int64_t ReadBlock(uint8_t* data, int64_t size) override {
        // Reads stop at the end: with 10 bytes and position 8, asking for 4 gives 2, and past the
        // end gives 0.
        const int64_t available = std::max<int64_t>(0, int64_t(bytes_->size()) - position_);
        const int64_t count = std::min(size, available);
        std::copy_n(bytes_->begin() + position_, count, data);
        position_ += count;
        return count;
    }
    int64_t WriteBlock(const uint8_t* data, int64_t size) override {
        // Grow before taking begin(), since resize may move the storage. A gap left by seeking
        // past the end fills with zeros: writing 2 bytes at 10 in a 4-byte file makes it 12 long.
        if (position_ + size > int64_t(bytes_->size())) bytes_->resize(size_t(position_ + size));
        std::copy_n(data, size, bytes_->begin() + position_);
        position_ += size;
        return size;
    }
    int64_t Size() override { return int64_t(bytes_->size()); }
    bool SetLength(int64_t size) override {
        if (size < 0) return Fail(platform::FileError::WriteError);
        bytes_->resize(size_t(size));
        return true;
    }
    bool Flush() override { return true; }
    // One file per registered path: the bytes' address tells them apart.
    platform::FileIdentity Identity() const override {
        return platform::FileIdentity{true, 0, reinterpret_cast<uintptr_t>(bytes_)};
    }
    platform::FileError LastError() const override { return error_; }

private:
    bool Fail(platform::FileError error) {
        // Stays set after later successes; only another failure replaces it.
        error_ = error;
        return false;
    }
    std::vector<uint8_t>* bytes_;
    int64_t position_ = 0;
    platform::FileError error_ = platform::FileError::None;
};

// While alive, opening a path through the platform layer opens the bytes
// registered for it here; other paths are missing, except to WriteOrCreate,
// which registers them empty.
class ScopedMemoryFiles {
public:
    ScopedMemoryFiles() {
        previous_ = platform::ReplaceBinaryFileOpener(
            [this](const std::string& path, platform::FileAccess access, platform::FileShare,
                   platform::FileError& error) -> std::unique_ptr<platform::BinaryFile> {
                // An existing file keeps its contents here, as try_emplace adds an empty one only
                // for a new path.
                if (access == platform::FileAccess::WriteOrCreate) files_.try_emplace(path);
                auto found = files_.find(path);
                if (found == files_.end()) {
                    error = platform::FileError::NotFound;
                    return nullptr;
                }
                error = platform::FileError::None;
                // Map entries stay put when other paths are added, so this address remains valid.
                return std::make_unique<MemoryFile>(&found->second);
            });
    }
    // Nested instances must end in reverse order, or the wrong opener is put back.
    ~ScopedMemoryFiles() { platform::ReplaceBinaryFileOpener(std::move(previous_)); }
    ScopedMemoryFiles(const ScopedMemoryFiles&) = delete;
    ScopedMemoryFiles& operator=(const ScopedMemoryFiles&) = delete;

    // Registers an empty file when the path is new, even if the caller only meant to look.
    std::vector<uint8_t>& operator[](const std::string& path) { return files_[path]; }

private:
    std::map<std::string, std::vector<uint8_t>> files_;
    platform::BinaryFileOpener previous_;
};

}  // namespace testing_support
