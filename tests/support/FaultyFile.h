// A BinaryFile that passes every operation to a real file and fails on
// purpose at a chosen operation; it also records what was read and written
// where, word by word or block by block, and the order of every operation.
// Installed through platform::ReplaceBinaryFileOpener by ScopedFaultyOpener.
//
// The operations are counted across every file opened while one
// ScopedFaultyOpener is alive, in the order they happen: failWriteAt = 1 is
// the second write of the run, to whichever file it goes.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/BinaryFile.h"

namespace testing_support {

struct FaultPlan {
    int failWriteAt = -1;    // 0-based index of the write (word, block or length) that fails
    bool shortWrite = false; // that write puts half its bytes, then fails
    bool failLaterWrites = false;  // every write after that one fails too (no bytes put)
    int failSeekAt = -1;     // 0-based index of the seek that fails
    int failReadAt = -1;     // 0-based index of the read (word or block) that fails
    bool shortRead = false;  // that read gets half its bytes, then stops
    int failFlushAt = -1;    // 0-based index of the flush that fails
    bool failFlush = false;  // every flush fails
    bool failBlockWrites = false;   // every block write fails
    bool shortBlockWrites = false;  // every block write puts half its bytes
};

struct FileLog {
    struct Block {
        int64_t offset = 0;
        std::vector<uint8_t> bytes;  // as written, or as read
    };
    std::vector<std::pair<int64_t, uint32_t>> writes;  // (offset, word) of word writes
    std::vector<int64_t> reads;                        // offsets of word reads
    std::vector<Block> blockWrites;
    std::vector<Block> blockReads;
    int seeks = 0;
    bool flushed = false;
    // Every operation that went through, in order, with the file's name:
    // "open Keep.tct", "seek Keep.tct 0", "read Keep.tct 0 1461",
    // "write KEEP.old 0 1461", "length KEEP.old 1461", "flush KEEP.old",
    // "close KEEP.old".
    std::vector<std::string> events;
};

// The operations counted so far in one run.
struct FaultCounters {
    int seeks = 0, reads = 0, writes = 0, flushes = 0;
};

class FaultyFile final : public platform::BinaryFile {
public:
    FaultyFile(std::unique_ptr<platform::BinaryFile> real, FaultPlan plan, FileLog* log,
               std::shared_ptr<FaultCounters> counters = std::make_shared<FaultCounters>(),
               std::string name = "file")
        : real_(std::move(real)),
          plan_(plan),
          log_(log),
          counters_(std::move(counters)),
          name_(std::move(name)) {
        Note("open");
    }
    ~FaultyFile() override { Note("close"); }

    bool Seek(int64_t offset) override {
        if (log_) ++log_->seeks;
        if (counters_->seeks++ == plan_.failSeekAt) return Fail(platform::FileError::SeekError);
        if (!real_->Seek(offset)) return false;
        position_ = offset;
        Note("seek", offset);
        return true;
    }
    bool ReadWord(uint32_t& word) override {
        if (counters_->reads++ == plan_.failReadAt) return Fail(platform::FileError::ReadError);
        if (log_) log_->reads.push_back(position_);
        Note("read", position_, 4);
        position_ += 4;
        return real_->ReadWord(word);
    }
    bool WriteWord(uint32_t word) override {
        if (const WriteFault fault = NextWriteFault(); fault != WriteFault::None) {
            if (fault == WriteFault::Short) {
                const uint8_t half[2] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
                real_->WriteBlock(half, 2);
            }
            return Fail(platform::FileError::WriteError);
        }
        if (log_) log_->writes.emplace_back(position_, word);
        Note("write", position_, 4);
        position_ += 4;
        return real_->WriteWord(word);
    }
    int64_t ReadBlock(uint8_t* data, int64_t size) override {
        if (counters_->reads++ == plan_.failReadAt) {
            if (!plan_.shortRead) {
                Fail(platform::FileError::ReadError);
                return -1;
            }
            size /= 2;  // as at the end of a file that shrank
        }
        const int64_t got = real_->ReadBlock(data, size);
        if (log_ && got > 0) log_->blockReads.push_back({position_, std::vector<uint8_t>(data, data + got)});
        if (got > 0) {
            Note("read", position_, got);
            position_ += got;
        }
        return got;
    }
    int64_t WriteBlock(const uint8_t* data, int64_t size) override {
        if (plan_.failBlockWrites) {
            Fail(platform::FileError::WriteError);
            return -1;
        }
        if (const WriteFault fault = NextWriteFault(); fault != WriteFault::None) {
            if (fault == WriteFault::Short) real_->WriteBlock(data, size / 2);
            Fail(platform::FileError::WriteError);
            return fault == WriteFault::Short ? size / 2 : -1;
        }
        const int64_t put = real_->WriteBlock(data, plan_.shortBlockWrites ? size / 2 : size);
        if (log_ && put > 0) log_->blockWrites.push_back({position_, std::vector<uint8_t>(data, data + put)});
        if (put > 0) {
            Note("write", position_, put);
            position_ += put;
        }
        return put;
    }
    int64_t Size() override { return real_->Size(); }
    bool SetLength(int64_t size) override {
        if (NextWriteFault() != WriteFault::None) return Fail(platform::FileError::WriteError);
        if (!real_->SetLength(size)) return false;
        Note("length", size);
        return true;
    }
    bool Flush() override {
        if (plan_.failFlush || counters_->flushes++ == plan_.failFlushAt)
            return Fail(platform::FileError::FlushError);
        if (!real_->Flush()) return false;
        if (log_) log_->flushed = true;
        Note("flush");
        return true;
    }
    platform::FileIdentity Identity() const override { return real_->Identity(); }
    platform::FileError LastError() const override {
        return error_ != platform::FileError::None ? error_ : real_->LastError();
    }

private:
    enum class WriteFault { None, Fails, Short };
    // Counts one write and says how the plan has it fail.
    WriteFault NextWriteFault() {
        const int index = counters_->writes++;
        if (index == plan_.failWriteAt) return plan_.shortWrite ? WriteFault::Short : WriteFault::Fails;
        if (plan_.failLaterWrites && plan_.failWriteAt >= 0 && index > plan_.failWriteAt) return WriteFault::Fails;
        return WriteFault::None;
    }
    bool Fail(platform::FileError error) {
        error_ = error;
        return false;
    }
    void Note(const char* what, int64_t a = -1, int64_t b = -1) {
        if (!log_) return;
        std::string event = std::string(what) + " " + name_;
        if (a >= 0) event += " " + std::to_string(a);
        if (b >= 0) event += " " + std::to_string(b);
        log_->events.push_back(std::move(event));
    }
    std::unique_ptr<platform::BinaryFile> real_;
    FaultPlan plan_;
    FileLog* log_;
    std::shared_ptr<FaultCounters> counters_;
    std::string name_;
    int64_t position_ = 0;
    platform::FileError error_ = platform::FileError::None;
};

// While alive, every file opened through the platform layer is a FaultyFile,
// all of them counting their operations together.
class ScopedFaultyOpener {
public:
    explicit ScopedFaultyOpener(FaultPlan plan, FileLog* log = nullptr) {
        auto counters = std::make_shared<FaultCounters>();
        previous_ = platform::ReplaceBinaryFileOpener(
            [plan, log, counters](const std::string& path, platform::FileAccess access,
                                  platform::FileShare share, platform::FileError& error)
                -> std::unique_ptr<platform::BinaryFile> {
                auto real = platform::OpenRealBinaryFile(path, access, share, error);
                if (!real) return nullptr;
                return std::make_unique<FaultyFile>(std::move(real), plan, log, counters,
                                                    path.substr(path.find_last_of("/\\") + 1));
            });
    }
    ~ScopedFaultyOpener() { platform::ReplaceBinaryFileOpener(std::move(previous_)); }
    ScopedFaultyOpener(const ScopedFaultyOpener&) = delete;
    ScopedFaultyOpener& operator=(const ScopedFaultyOpener&) = delete;

private:
    platform::BinaryFileOpener previous_;
};

}  // namespace testing_support
