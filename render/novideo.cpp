// Where the build found no FFmpeg libraries: videos are refused with the reason.
#include "render/video.h"

// Gives the video writer's calls for a build without FFmpeg libraries: opening returns null with a
// reason that names the packages to install and points to numbered PNG pictures, and every other
// call does nothing and, where it returns a result, reports failure.
VID_Out *VID_Open(const std::string &, VID_Kind, int, int, int, int, int, int, std::string *why) {
    *why = "this build has no FFmpeg libraries (apt-get install libavformat-dev libavcodec-dev "
           "libswscale-dev, then build again); numbered PNG pictures work";
    return nullptr;
}

bool VID_WriteAudio(VID_Out *, const int16_t *, int, std::string *) { return false; }

bool VID_WriteRgb(VID_Out *, const uint8_t *, std::string *) { return false; }

bool VID_WriteIndexed(VID_Out *, const uint8_t *, const uint32_t *, std::string *) { return false; }

bool VID_Close(VID_Out *, std::string *) { return false; }

void VID_Abort(VID_Out *) {}
