// A GoogleTest fixture whose WINEPREFIX names a prefix folder in a fresh
// temporary folder during each test, and is set back afterwards (removed when
// there was none). The prefix itself is not made: each test writes the one it
// needs (MakeWinePrefix).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TacticBytes.h"

namespace testing_support {

template <typename Base = testing::Test>
class WinePrefixTest : public Base {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("WINEPREFIX")) saved_ = old;
        setenv("WINEPREFIX", prefix().c_str(), 1);
    }
    void TearDown() override {
        if (saved_.empty())
            unsetenv("WINEPREFIX");
        else
            setenv("WINEPREFIX", saved_.c_str(), 1);
    }
    std::filesystem::path prefix() const { return dir_.path() / "prefix"; }

    TempDir dir_;
    std::string saved_;
};

}  // namespace testing_support
