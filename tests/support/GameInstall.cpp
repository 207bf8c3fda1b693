/*
 * Points the process-wide place where the registry lookup reads, the redirected machine key on
 * Windows or WINEPREFIX elsewhere, at a state made for one test. The latest install or uninstall
 * call decides for the whole process, and nothing here puts the earlier state back. The path
 * functions build on the prefix alone, so they describe an installation only when given the prefix
 * it was made with.
 */
#include "tests/support/GameInstall.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include "tests/support/WineRegistryFile.h"
#endif

namespace testing_support {

#ifdef _WIN32
namespace {

const wchar_t* kScratchParent = L"Software\\pitchwright-tests";

// A fresh, empty key that HKEY_LOCAL_MACHINE now stands for; the previous
// scratch key of this process is removed.
HKEY RedirectMachineKeyToScratch() {
    static int counter = 0;
    static std::wstring previous;
    // Lifts the redirection first, so that it no longer holds the old scratch key open when the
    // tree is deleted.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    if (!previous.empty()) RegDeleteTreeW(HKEY_CURRENT_USER, previous.c_str());
    previous = std::wstring(kScratchParent) + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(++counter);
    HKEY scratch = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, previous.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &scratch, nullptr);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, scratch);
    // The caller closes this handle; the redirection stays in force without it.
    return scratch;
}

void SetText(HKEY key, const wchar_t* name, const std::wstring& text) {
    // The size is in bytes and counts the closing null: "1.0" takes (3 + 1) * 2 = 8.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace
#endif

std::filesystem::path GameFolder(const std::filesystem::path& prefix) {
    return prefix / "drive_c" / "Games" / "CM";
}

std::filesystem::path TacticsFolder(const std::filesystem::path& prefix) {
    return GameFolder(prefix) / "tactics";
}

void InstallGame(const std::filesystem::path& prefix) {
    namespace fs = std::filesystem;
#ifdef _WIN32
    fs::create_directories(TacticsFolder(prefix));
    HKEY scratch = RedirectMachineKeyToScratch();
    HKEY game = nullptr;
    // Lands in the scratch key only because the redirection above came first.
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Sports Interactive Ltd\\Championship Manager 00-01",
                    0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY, nullptr, &game, nullptr);
    SetText(game, L"Location", GameFolder(prefix).make_preferred().wstring());
    SetText(game, L"Version", L"1.0");
    RegCloseKey(game);
    RegCloseKey(scratch);
#else
    // Backslashes are doubled in the registry file itself, so the four in this literal become two
    // there and are read as one.
    MakeWinePrefix(prefix, "WINE REGISTRY Version 2\n#arch=win64\n\n" + GameKeyBlock("C:\\\\Games\\\\CM", "1.0"));
    setenv("WINEPREFIX", prefix.c_str(), 1);
#endif
}

void UninstallGame(const std::filesystem::path& emptyPrefix) {
#ifdef _WIN32
    (void)emptyPrefix;
    RegCloseKey(RedirectMachineKeyToScratch());
#else
    // Creates the folder but clears nothing: a system.reg already in it would still be found.
    std::filesystem::create_directories(emptyPrefix);
    setenv("WINEPREFIX", emptyPrefix.c_str(), 1);
#endif
}

std::string GameLocation(const std::filesystem::path& prefix) {
#ifdef _WIN32
    const std::u8string text = std::filesystem::path(GameFolder(prefix)).make_preferred().u8string();
    return std::string(text.begin(), text.end());
#else
    (void)prefix;
    return "C:\\Games\\CM";
#endif
}

std::string ExpectedTacticsFolder(const std::filesystem::path& prefix) {
#ifdef _WIN32
    return std::filesystem::path(GameFolder(prefix)).make_preferred().string() + "\\tactics";
#else
    // canonical resolves links and throws if drive_c is missing, so InstallGame must have run.
    return (std::filesystem::canonical(prefix / "drive_c") / "Games/CM/tactics").string();
#endif
}

}  // namespace testing_support
