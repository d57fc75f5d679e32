#pragma once
// Short video files made in the test with FFmpeg's encoders (MPEG-4 in AVI), so that no media file is
// shipped: each picture is one flat colour (the frame number picks it) so a decoded picture can be told
// from the next.
#include <cstdint>
#include <string>

namespace qmtest
{
// The colour of picture iFrame as 0xRRGGBB.
uint32_t VideoFrameColour(int iFrame);
// Writes iFrames pictures of iWidth x iHeight at iRate a second; false with sError on failure.
bool WriteTestVideo(const std::string& sPath, int iFrames, int iRate, int iWidth, int iHeight,
                    std::string& sError);
} // namespace qmtest
