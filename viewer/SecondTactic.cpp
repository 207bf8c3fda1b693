/*
 * Takes over a file's path only after its bytes have loaded, so the two stay matched.
 */
#include "viewer/SecondTactic.h"

#include "platform/FileSystemPath.h"

namespace pitchboard {

bool SecondTactic::Load(const QString& path, std::string& reason) {
    if (!viewer::LoadBuffer(platform::FileSystemPath(path), secondBuffer_, reason)) return false;
    secondPath_ = path;
    return true;
}

}  // namespace pitchboard
