// A second process for the Windows file tests: opens the file named by its
// argument (UTF-8 or not, it arrives as UTF-16) exclusively for reading and
// writing, says "held" on its output, and keeps the file until its input
// closes. Says "failed <code>" and exits 1 when the open fails.
#ifndef NOMINMAX  // mingw's standard library defines it already
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args || count != 2) {
        std::puts("usage: hold_file <path>");
        return 2;
    }
    HANDLE file = CreateFileW(args[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("failed %lu\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    char buffer[64];
    DWORD got = 0;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    while (ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    }
    CloseHandle(file);
    return 0;
}
