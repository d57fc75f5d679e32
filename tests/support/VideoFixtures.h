#pragma once
// Short media files made in the test with FFmpeg's encoders (MPEG-4 video and 16-bit PCM sound in AVI),
// so that no media file is shipped: each picture is one flat colour (the frame number picks it) so a
// decoded picture can be told from the next; the sound is stereo at 44100 frames a second, every sample
// at one level, as long as the pictures last.
#include <cstdint>
#include <string>

namespace qmtest
{
// The colour of picture iFrame as 0xRRGGBB.
uint32_t VideoFrameColour(int iFrame);
struct TestClip
{
    int iFrames = 10; // pictures, or the length in pictures when there is no video
    int iRate = 10;   // pictures a second
    int iWidth = 64;
    int iHeight = 48;
    bool bVideo = true;
    int iSoundLevel = 0; // 0: no sound
};
bool WriteTestClip(const std::string& sPath, const TestClip& clip, std::string& sError);
// Video only: iFrames pictures of iWidth x iHeight at iRate a second; false with sError on failure.
bool WriteTestVideo(const std::string& sPath, int iFrames, int iRate, int iWidth, int iHeight,
                    std::string& sError);
} // namespace qmtest
