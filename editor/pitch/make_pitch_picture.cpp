// Writes the editor's pitch picture: make_pitch_picture <path/to/pitch.bmp>
#include <cstdio>
#include <fstream>

#include "editor/pitch/PitchPicture.h"

int main(int argc, char** argv) {
    // argc counts the program name, so one argument makes 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pitch_picture <output.bmp>\n");
        return 2;
    }
    const std::vector<uint8_t> bytes = pitch_picture::BmpFile();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error, like a failed open, shows in
    // the stream state tested next.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_pitch_picture: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
