// Read-only access to the system registry below HKEY_LOCAL_MACHINE.
//
// On Windows this is the registry API, asking for read access only, in the
// 32-bit view (the programs that store keys there are 32-bit) and, when the key
// is not there, in the 64-bit view, the same rule as the Wine-prefix reader's
// (in a 64-bit prefix Software\Wow6432Node first, the key itself as the
// fallback). Elsewhere it is
// the registry of the Wine prefix in use ($WINEPREFIX, else ~/.wine): its
// system.reg is read in pieces, in one pass, when a key is opened, without locking it
// (Wine writes it whole and replaces it), and nothing is ever written.
#pragma once

#include <memory>
#include <string>

namespace platform {

class RegistryKey {
public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key below HKEY_LOCAL_MACHINE for reading, never
    // creating it. False when the key is not there or cannot be read (no
    // registry, a damaged file, no right to read).
    bool Open(const std::string& keyPath);
    // The text of a value of the open key. Empty when no key is open, the
    // value is missing, or it is not a text value.
    std::string ReadText(const std::string& valueName) const;
    void Close();
    bool IsOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The host folder for a Windows path read from the registry: on Windows the
// path itself; elsewhere mapped through the Wine prefix's drive links (see
// wine::MapWindowsPath). A path that cannot be mapped is returned unchanged.
std::string HostPathForWindowsPath(const std::string& windowsPath);

}  // namespace platform
