// The game's installation as the editor's registry lookup sees it, for window
// tests: installed in <prefix>/drive_c/Games/CM, or not installed at all.
//
// Elsewhere than Windows the lookup reads a Wine prefix: <prefix> becomes a
// prefix whose system.reg holds the game's key with Location C:\Games\CM, and
// WINEPREFIX names it. On Windows the lookup asks the registry API:
// HKEY_LOCAL_MACHINE is redirected, for this process only, to a fresh scratch
// key below HKEY_CURRENT_USER that holds the game's key in the 32-bit view, with
// Location the Windows path of <prefix>\drive_c\Games\CM. The real registry's
// HKEY_LOCAL_MACHINE is never written. (Built apart, so that <windows.h> and its
// macros stay out of the tests.)
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// The game's folder for an installation made by InstallGame.
std::filesystem::path GameFolder(const std::filesystem::path& prefix);

// The game's tactics folder for an installation made by InstallGame.
std::filesystem::path TacticsFolder(const std::filesystem::path& prefix);

// The game is installed, its tactics folder exists.
void InstallGame(const std::filesystem::path& prefix);

// No game in the registry (<prefix> is an empty folder elsewhere than Windows).
void UninstallGame(const std::filesystem::path& emptyPrefix);

// The game's Location as the registry holds it for an installation made by
// InstallGame: C:\Games\CM in a prefix; on Windows the Windows path of
// GameFolder(prefix).
std::string GameLocation(const std::filesystem::path& prefix);

// The folder the editor's open dialog starts in for an installation made by
// InstallGame: the game's tactics folder as the lookup names it.
std::string ExpectedTacticsFolder(const std::filesystem::path& prefix);

}  // namespace testing_support
