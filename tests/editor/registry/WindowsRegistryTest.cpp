// The game lookup through the Windows registry API. HKEY_LOCAL_MACHINE is
// redirected to a scratch key below HKEY_CURRENT_USER for each case
// (RegOverridePredefKey), so the real registry is never read or changed.
// Below such a key the 32-bit and the 64-bit view are one key, so the cases
// that need the two views apart use the machine key itself, and only in a
// throwaway Wine prefix (PITCH_SCRATCH_WINE_PREFIX=1, set by the Windows test
// script); elsewhere they are skipped.
#include <gtest/gtest.h>

#ifndef NOMINMAX  // mingw's standard library defines it already
#define NOMINMAX
#endif
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>

#include "editor/tactic/Cm_info.h"

namespace {

// Relative to HKEY_LOCAL_MACHINE, so the same path reaches the scratch key while the redirection
// is on and the real machine key when it is not.
constexpr const wchar_t* kGameKeyW = L"Software\\Sports Interactive Ltd\\Championship Manager 00-01";

// Writes values through the (redirected) HKEY_LOCAL_MACHINE.
class ScratchMachine {
public:
    // Creates the game's key in one view: KEY_WOW64_32KEY or KEY_WOW64_64KEY.
    HKEY CreateGameKey(REGSAM view) {
        HKEY key = nullptr;
        // Missing parent keys are created on the way and an existing key is simply opened. The
        // view flag travels in the access mask. The caller owns the returned handle and has to
        // close it.
        EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kGameKeyW, 0, nullptr, 0,
                                  KEY_ALL_ACCESS | view, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    static void SetText(HKEY key, const wchar_t* name, const std::wstring& text,
                        DWORD type = REG_SZ) {
        // The size is in bytes and includes the terminating zero: L"1.0" is stored as (3 + 1) * 2
        // = 8 bytes. `type` changes only the label on the value, so REG_EXPAND_SZ stores the same
        // characters.
        EXPECT_EQ(RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    static void SetDword(HKEY key, const wchar_t* name, DWORD value) {
        EXPECT_EQ(RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                 sizeof value),
                  ERROR_SUCCESS);
    }
    // The usual setup in one call: both values written in the given view and the handle closed
    // before the lookup runs.
    void GameKey(REGSAM view, const std::wstring& location, const std::wstring& version) {
        HKEY key = CreateGameKey(view);
        SetText(key, L"Location", location);
        SetText(key, L"Version", version);
        RegCloseKey(key);
    }
};

// `setup` writes the keys, `found` is the lookup's return value, and the three texts are what must
// be in the info and the folder afterwards, also when nothing was found.
struct RegistryCase {
    const char* name;
    std::function<void(ScratchMachine&)> setup;
    bool found;
    const char* location;
    const char* version;
    const char* tacticsFolder;
};

// Gives each test an empty machine key of its own. The redirection holds for the whole process, so
// it has to be undone before the next test makes its own.
class ScratchRegistry : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the tick count
        // separates runs that happen to get the same id.
        scratchName_ = L"Software\\pitchwright-tests\\" + std::to_wstring(GetCurrentProcessId()) +
                       L"-" + std::to_wstring(GetTickCount64());
        // Fatal on failure, because redirecting without a valid scratch key would leave the cases
        // writing to the real machine key.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, scratchName_.c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &scratch_, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, scratch_), ERROR_SUCCESS);
    }
    void TearDown() override {
        // The redirection goes first, then the handle, then the keys themselves. GoogleTest calls
        // TearDown even after a fatal failure in SetUp, which is why scratch_ may still be null
        // here.
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        if (scratch_) RegCloseKey(scratch_);
        RegDeleteTreeW(HKEY_CURRENT_USER, scratchName_.c_str());
        // RegDeleteKeyW refuses a key that has subkeys, so the shared parent survives while
        // another run still has its scratch key below it.
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\pitchwright-tests");  // when empty
    }

    std::wstring scratchName_;
    HKEY scratch_ = nullptr;
};

// A table of cases: each case's keys are set up through the machine key, then
// the lookup's result is checked against the case.
class LookupCases : public testing::WithParamInterface<RegistryCase> {
protected:
    // Shared by both fixtures below. It needs the machine key prepared by the fixture's SetUp,
    // since the case's setup starts writing at once.
    void SetUpAndLookUp() {
        const RegistryCase& c = GetParam();
        ScratchMachine machine;
        c.setup(machine);
        // Starting from "old" shows that the lookup overwrites both members in every case, with
        // the not-found text or an empty string where there is no value to read.
        TCmInfo info{"old", "old"};
        EXPECT_EQ(ReadGameRegistry(info), c.found) << c.name;
        EXPECT_EQ(info.Location, c.location) << c.name;
        EXPECT_EQ(info.Version, c.version) << c.name;
        EXPECT_EQ(GameTacticsFolder(info), c.tacticsFolder) << c.name;
    }
};

// The parameter comes from a plain interface class, so the scratch fixture stays the only base
// derived from testing::Test and can also serve the TEST_F below.
class WindowsGameLookup : public ScratchRegistry, public LookupCases {};

}  // namespace

TEST_P(WindowsGameLookup, FillsTheMembersAndTheStartFolder) {
    SetUpAndLookUp();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsGameLookup,
    testing::Values(
        RegistryCase{"in the 32-bit view",
                     [](ScratchMachine& m) { m.GameKey(KEY_WOW64_32KEY, L"C:\\Games\\CM", L"3.9.68"); },
                     true, "C:\\Games\\CM", "3.9.68", "C:\\Games\\CM\\tactics"},
        RegistryCase{"no key", [](ScratchMachine&) {}, false, "CM 00-01 not found",
                     "CM 00-01 not found", "CM 00-01 not found\\tactics"},
        RegistryCase{"another game's key only",
                     [](ScratchMachine&) {
                         // A sibling under the same vendor key: the lookup has to match the full
                         // key name, not settle for whatever the vendor has installed.
                         HKEY key = nullptr;
                         RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                                         L"Software\\Sports Interactive Ltd\\Championship Manager 01-02",
                                         0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr,
                                         &key, nullptr);
                         ScratchMachine::SetText(key, L"Location", L"C:\\CM2");
                         RegCloseKey(key);
                     },
                     false, "CM 00-01 not found", "CM 00-01 not found", "CM 00-01 not found\\tactics"},
        RegistryCase{"key without values",
                     [](ScratchMachine& m) { RegCloseKey(m.CreateGameKey(KEY_WOW64_32KEY)); }, true,
                     "", "", "\\tactics"},
        RegistryCase{"Location that is not text",
                     [](ScratchMachine& m) {
                         HKEY key = m.CreateGameKey(KEY_WOW64_32KEY);
                         // A number in place of text leaves Location empty, yet the key still
                         // counts as found and Version is read on its own.
                         ScratchMachine::SetDword(key, L"Location", 1);
                         ScratchMachine::SetText(key, L"Version", L"1.0");
                         RegCloseKey(key);
                     },
                     true, "", "1.0", "\\tactics"},
        RegistryCase{"expandable text is read as stored",
                     [](ScratchMachine& m) {
                         HKEY key = m.CreateGameKey(KEY_WOW64_32KEY);
                         // The %ProgramFiles% part must come back unexpanded, and it is carried
                         // into the tactics folder as it is. Version is never written, so an empty
                         // string is expected for it.
                         ScratchMachine::SetText(key, L"Location", L"%ProgramFiles%\\CM", REG_EXPAND_SZ);
                         RegCloseKey(key);
                     },
                     true, "%ProgramFiles%\\CM", "", "%ProgramFiles%\\CM\\tactics"},
        RegistryCase{"Cyrillic Location",
                     [](ScratchMachine& m) {
                         // The escapes spell the same letters as the expected narrow strings, so
                         // this case covers the conversion from the registry's wide text.
                         m.GameKey(KEY_WOW64_32KEY, L"C:\\\u0418\u0433\u0440\u044b\\CM", L"\u0432 1.1");
                     },
                     true, "C:\\Игры\\CM", "в 1.1", "C:\\Игры\\CM\\tactics"}),
    [](const testing::TestParamInfo<RegistryCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "in the
        // 32-bit view" becomes in_the_32_bit_view. Names must still differ after the replacement.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The lookup never creates the key it looks for.
TEST_F(ScratchRegistry, LookingUpNeverCreatesTheKey) {
    TCmInfo info;
    EXPECT_FALSE(ReadGameRegistry(info));
    for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
        HKEY key = nullptr;
        // RegOpenKeyExW is used for the check because, unlike RegCreateKeyExW, it cannot bring the
        // key into being itself.
        EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kGameKeyW, 0, KEY_READ | view, &key),
                  ERROR_FILE_NOT_FOUND);
        HKEY vendor = nullptr;
        // Creating the game's key would have created this parent as well, so its absence shows
        // that not even part of the path was made.
        EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Sports Interactive Ltd", 0,
                                KEY_READ | view, &vendor),
                  ERROR_SUCCESS);
    }
}

// ---- The two views, on the machine key of a throwaway prefix ---------------------

namespace {

// Works on the real machine key without redirection, so SetUp must establish that the keys are the
// test's own before anything is written or deleted.
class MachineKeyInScratchPrefix : public testing::Test, public LookupCases {
protected:
    void SetUp() override {
        const char* scratch = std::getenv("PITCH_SCRATCH_WINE_PREFIX");
        // The null check comes first because a std::string cannot be built from a null pointer.
        // Any value other than exactly "1" skips too.
        if (!scratch || std::string(scratch) != "1")
            GTEST_SKIP() << "needs the machine key of a throwaway Wine prefix "
                            "(PITCH_SCRATCH_WINE_PREFIX=1)";
        // Both views are examined because TearDown deletes the vendor's whole tree from both;
        // finding it in either one is reason to skip.
        for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
            HKEY vendor = nullptr;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kVendorKeyW, 0, KEY_READ | view, &vendor) ==
                ERROR_SUCCESS) {
                // Closed before the skip, which returns from SetUp at once.
                RegCloseKey(vendor);
                GTEST_SKIP() << "the vendor's key exists already: left alone";
            }
        }
        // Reached only when neither skip was taken, so from here on the vendor's tree is the
        // test's to delete.
        owned_ = true;
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp; without this check it would delete the very
        // key that the skip left alone.
        if (!owned_) return;
        for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
            HKEY software = nullptr;
            // RegDeleteTreeW takes no view flag, so the parent is opened in each view and the tree
            // is deleted through that handle.
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_ALL_ACCESS | view,
                              &software) == ERROR_SUCCESS) {
                RegDeleteTreeW(software, L"Sports Interactive Ltd");
                RegCloseKey(software);
            }
        }
    }
    static constexpr const wchar_t* kVendorKeyW = L"Software\\Sports Interactive Ltd";
    bool owned_ = false;
};

}  // namespace

TEST_P(MachineKeyInScratchPrefix, The32BitViewFirstThenThe64BitView) {
    SetUpAndLookUp();
}

// The cases are numbered, Case0 onwards, as their descriptions contain punctuation that a test
// name may not have.
INSTANTIATE_TEST_SUITE_P(
    Views, MachineKeyInScratchPrefix,
    testing::Values(
        RegistryCase{"the views are apart: a key in the 64-bit view only is not in the 32-bit one",
                     [](ScratchMachine& m) {
                         m.GameKey(KEY_WOW64_64KEY, L"C:\\Sixty-four", L"64");
                         HKEY key = nullptr;
                         // Checks the premise of the other cases: if the 32-bit view showed this
                         // key too, finding it would say nothing about a fallback.
                         EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kGameKeyW, 0,
                                                 KEY_READ | KEY_WOW64_32KEY, &key),
                                   ERROR_FILE_NOT_FOUND);
                     },
                     true, "C:\\Sixty-four", "64", "C:\\Sixty-four\\tactics"},
        RegistryCase{"only in the 64-bit view: the fallback",
                     [](ScratchMachine& m) { m.GameKey(KEY_WOW64_64KEY, L"D:\\CM64", L"1"); }, true,
                     "D:\\CM64", "1", "D:\\CM64\\tactics"},
        RegistryCase{"in both views: the 32-bit one wins",
                     [](ScratchMachine& m) {
                         // The two keys hold different values, so the result tells which view
                         // answered: "32" means the 32-bit view was taken although the 64-bit key
                         // was there as well.
                         m.GameKey(KEY_WOW64_32KEY, L"C:\\Thirty-two", L"32");
                         m.GameKey(KEY_WOW64_64KEY, L"C:\\Sixty-four", L"64");
                     },
                     true, "C:\\Thirty-two", "32", "C:\\Thirty-two\\tactics"},
        RegistryCase{"in the 32-bit view only",
                     [](ScratchMachine& m) { m.GameKey(KEY_WOW64_32KEY, L"C:\\Games\\CM", L"3.9"); },
                     true, "C:\\Games\\CM", "3.9", "C:\\Games\\CM\\tactics"}),
    [](const testing::TestParamInfo<RegistryCase>& info) { return "Case" + std::to_string(info.index); });
