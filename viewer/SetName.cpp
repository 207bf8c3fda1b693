/*
 * Turns a tag into the label's words, for example 19 into "With ball — zone 7".
 */
#include "viewer/SetName.h"

#include "viewer/ViewerBuffer.h"

namespace viewer {

std::string SetNameText(int tag) {
    if (tag < 1 || tag > kTagCount) return kChooseSetText;
    return std::string(TagIsWithBall(tag) ? "With ball" : "Without ball") + " \xE2\x80\x94 zone " +
           std::to_string(ZoneOfTag(tag));
}

}  // namespace viewer
