#include "editor/registry/Registry.h"

#ifdef _WIN32
#ifndef NOMINMAX  // mingw's standard library defines it already
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>
#else
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "editor/registry/WineRegistry.h"
#endif

namespace platform {

#ifdef _WIN32

namespace {

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                          static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        count);
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                        count, nullptr, nullptr);
    return utf8;
}

}  // namespace

struct RegistryKey::Impl {
    HKEY key = nullptr;
};

RegistryKey::RegistryKey() : impl_(std::make_unique<Impl>()) {}
RegistryKey::~RegistryKey() { Close(); }

bool RegistryKey::Open(const std::string& keyPath) {
    Close();
    const std::wstring path = Widen(keyPath);
    // The 32-bit view first, where 32-bit programs store their keys, then the
    // 64-bit view, as the Wine-prefix reader does (on 32-bit Windows both are
    // the one registry).
    for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | view, &key) ==
            ERROR_SUCCESS) {
            impl_->key = key;
            return true;
        }
    }
    return false;
}

std::string RegistryKey::ReadText(const std::string& valueName) const {
    if (!impl_->key) return std::string();
    const std::wstring name = Widen(valueName);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(impl_->key, name.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(impl_->key, name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    // The stored text need not end in a null; stop at the first one if it does.
    std::wstring text(buffer.data(), bytes / sizeof(wchar_t));
    if (const size_t end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
    return Narrow(text);
}

void RegistryKey::Close() {
    if (impl_ && impl_->key) RegCloseKey(impl_->key);
    if (impl_) impl_->key = nullptr;
}

bool RegistryKey::IsOpen() const { return impl_->key != nullptr; }

std::string HostPathForWindowsPath(const std::string& windowsPath) { return windowsPath; }

#else

namespace {

// The key as a 32-bit program sees it in the prefix's system.reg; nothing when
// the file is missing, not a regular file, or has no such key. The file is
// read in pieces without a lock: Wine writes it whole and replaces it.
std::optional<wine::KeyValues> ReadKeyFromPrefix(const std::string& keyPath) {
    const std::filesystem::path path = wine::CurrentPrefix() / "system.reg";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return wine::FindKeyFor32BitProgram(in, keyPath);
}

}  // namespace

struct RegistryKey::Impl {
    std::optional<wine::KeyValues> key;
};

RegistryKey::RegistryKey() : impl_(std::make_unique<Impl>()) {}
RegistryKey::~RegistryKey() = default;

bool RegistryKey::Open(const std::string& keyPath) {
    Close();
    impl_->key = ReadKeyFromPrefix(keyPath);
    return impl_->key.has_value();
}

std::string RegistryKey::ReadText(const std::string& valueName) const {
    if (!impl_->key) return std::string();
    return impl_->key->Text(valueName).value_or(std::string());
}

void RegistryKey::Close() { impl_->key.reset(); }

bool RegistryKey::IsOpen() const { return impl_->key.has_value(); }

std::string HostPathForWindowsPath(const std::string& windowsPath) {
    return wine::MapWindowsPath(wine::CurrentPrefix(), windowsPath);
}

#endif

}  // namespace platform
