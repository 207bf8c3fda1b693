// The game installation as found in the registry, and its lookup.
#pragma once

#include <string>

// Registry key of the game below HKEY_LOCAL_MACHINE.
inline constexpr const char* kGameRegistryKey =
    "Software\\Sports Interactive Ltd\\Championship Manager 00-01";
// What both members hold when the game's key is not found.
inline constexpr const char* kGameNotFound = "CM 00-01 not found";

class TCmInfo {
public:
    std::string Location;  // the value "Location": the game's install folder, as stored
    std::string Version;   // the value "Version", as stored
};

// Fills both members from the game's registry key and returns true when the
// key was found; a missing value, or one that is not text, reads as empty.
// When the key is not found both members hold kGameNotFound and it returns
// false. The registry is only read, never created or written.
bool ReadGameRegistry(TCmInfo& info);

// The folder the open dialog starts in: Location joined with "tactics". On
// Windows that is Location + "\tactics". Elsewhere Location + "\tactics" is
// mapped as one Windows path to a host folder through the Wine prefix (so a
// folder "Tactics" is found too, and ".." stays inside the drive); a Location
// that cannot be mapped is used as it is, joined with "/tactics"; an empty
// Location gives an empty folder, which leaves the dialog where it starts by
// default, as after a failed lookup.
std::string GameTacticsFolder(const TCmInfo& info);
