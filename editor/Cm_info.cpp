/*
 * Reads the game's location and version from the registry and builds its tactics folder from the
 * location.
 */
#include "editor/Cm_info.h"

#include "platform/Registry.h"

bool ReadGameRegistry(TCmInfo& info) {
    platform::RegistryKey key;
    if (!key.Open(kGameRegistryKey)) {
        // Location now holds this text, not a path, so check the result before building a folder.
        info.Location = kGameNotFound;
        info.Version = kGameNotFound;
        return false;
    }
    info.Location = key.ReadText("Location");
    info.Version = key.ReadText("Version");
    key.Close();
    return true;
}

std::string GameTacticsFolder(const TCmInfo& info) {
#ifdef _WIN32
    return info.Location + "\\tactics";
#else
    return platform::HostPathForWindowsPath(info.Location) + "/tactics";
#endif
}
