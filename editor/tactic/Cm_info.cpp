#include "editor/tactic/Cm_info.h"

#include "editor/registry/Registry.h"

bool ReadGameRegistry(TCmInfo& info) {
    platform::RegistryKey key;
    if (!key.Open(kGameRegistryKey)) {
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
    // "\tactics" alone names the root of the current drive, and there is no
    // current drive here: leave the start folder to the dialog.
    if (info.Location.empty()) return std::string();
    // The whole Windows path is mapped, so that "tactics" is matched ignoring
    // case like the install folder's own components.
    const std::string windowsPath = info.Location + "\\tactics";
    const std::string mapped = platform::HostPathForWindowsPath(windowsPath);
    if (mapped != windowsPath) return mapped;
    // Not a path on a drive of the prefix: used as it is, with the host's separator.
    return info.Location + "/tactics";
#endif
}
