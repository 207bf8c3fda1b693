// Tactic files for tests, built from their bytes by code.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

// The bytes of a tactic file, index = file offset.
class TacticBytes {
public:
    explicit TacticBytes(size_t size = 1461) : bytes_(size, 0) {}

    // A well-formed tactic: every field holds a code of the tables, every
    // Yes/No pair exactly one bit, every position word zero in its second and
    // fourth byte; the positions differ per slot, zone and mode.
    static TacticBytes WellFormed(size_t size = 1461) {
        TacticBytes t(size);
        for (int slot = 1; slot <= 11; ++slot)
            for (int zone = 1; zone <= 12; ++zone) {
                t.SetPosition(slot, zone, false, (slot * 2 + zone) % 27, (slot + zone * 3) % 36);
                t.SetPosition(slot, zone, true, (slot + zone) % 27, (slot * 3 + zone) % 36);
            }
        // Player word A: Mixed, Left, Normal, Yes, Forward, Back, Yes/No pairs.
        for (int slot = 1; slot <= 11; ++slot) {
            uint32_t a = 0x2 | 0x40 | 0x400 | 0x8000 | 0x20000 | 0x80000;
            a |= (slot % 2) ? 0x200000 : 0x100000;
            a |= 0x400000 | 0x2000000 | 0x8000000 | 0x10000000;
            t.SetWord(1365 + 8 * slot, a);
            t.SetWord(1369 + 8 * slot, (slot % 2 ? 0x1 : 0x2) | 0x8);
        }
        t.SetWord(1369, 0x00025528);  // Normal, Long, Easy, Yes x4
        return t;
    }

    // Every byte random; the same seed gives the same file.
    static TacticBytes Random(uint32_t seed, size_t size = 1461) {
        TacticBytes t(size);
        std::mt19937 generator(seed);
        for (uint8_t& byte : t.bytes_) byte = static_cast<uint8_t>(generator());
        return t;
    }

    void SetWord(size_t offset, uint32_t word) {
        for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(word >> (8 * i));
    }
    uint32_t Word(size_t offset) const {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(bytes_[offset + i]) << (8 * i);
        return word;
    }
    // Slot 1..11, zone 1..12.
    void SetPosition(int slot, int zone, bool withBall, int x, int y) {
        SetWord((withBall ? 265 : 217) + 96 * slot + 4 * (zone - 1),
                static_cast<uint32_t>(x) + 65536u * static_cast<uint32_t>(y));
    }

    std::vector<uint8_t>& bytes() { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    void WriteTo(const std::filesystem::path& path) const { WriteFile(path, bytes_); }

    static void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
#ifdef _WIN32
        // mingw's file streams cannot open names beyond the ANSI code page.
        if (std::FILE* out = _wfopen(path.c_str(), L"wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
#else
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
#endif
    }
    static std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
#ifdef _WIN32
        std::vector<uint8_t> bytes;
        if (std::FILE* in = _wfopen(path.c_str(), L"rb")) {
            uint8_t buffer[4096];
            for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
                bytes.insert(bytes.end(), buffer, buffer + got);
            std::fclose(in);
        }
        return bytes;
#else
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
#endif
    }

private:
    std::vector<uint8_t> bytes_;
};

// A fresh folder under the system's temporary folder, removed on destruction.
class TempDir {
public:
    TempDir() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                ("pitch-test-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        // Make everything removable again first.
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of a file in the folder, as UTF-8 (name is UTF-8 too).
    std::string File(const std::string& name) const {
        const std::u8string path =
            (path_ / std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()))
                .u8string();
        return std::string(reinterpret_cast<const char*>(path.data()), path.size());
    }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
