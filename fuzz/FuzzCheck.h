// Check(condition) in fuzz targets: a failed check names its line and aborts,
// which libFuzzer reports as a finding with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void FuzzCheckAt(bool condition, const char* file, int line) {
    if (condition) return;
    std::fprintf(stderr, "check failed at %s:%d\n", file, line);
    std::abort();
}
#define Check(condition) FuzzCheckAt((condition), __FILE__, __LINE__)
