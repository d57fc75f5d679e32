#pragma once
// The real media graph: FFmpeg's libraries (libavformat, libavcodec, libswscale) open the file and
// decode its video. Time is the installable clock's tick count (as for the null media), and the graph
// moves on whenever it is asked (a picture, the position or an event): the picture shown is the last
// one due, and the file completes once its duration has played and its last picture has come. The
// completion is then announced once to the notify window through the message queue of the thread that
// set it, and GetEvent gives it.
//
// The sound is resampled to 16-bit stereo and queued on a sound stream (SDL's by default) up to half a
// second ahead of the position, with the volume applied; pausing pauses it, a stop or a seek drops what
// is queued. The video window is not drawn here: the window layer takes the picture (CopyFrame) and
// the place the graph was told.
#include "Platform/PfMedia.h"
#include "Platform/PfSdlSound.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Pf
{
class FfmpegMediaGraph : public MediaGraph
{
  public:
    // The current picture as 32-bit BGRA rows, top first, iWidth * 4 bytes each; false before the first.
    virtual bool CopyFrame(std::vector<uint8_t>& bgra, int& iWidth, int& iHeight) = 0;
    virtual uint32_t PositionMs() = 0;
    virtual uint32_t DurationMs() const = 0;
    virtual bool Visible() const = 0;
    virtual void GetWindowPosition(int& iX, int& iY, int& iWidth, int& iHeight) const = 0;
};

// Null when this build has no FFmpeg. The sound goes to OpenSdlSoundStream's streams.
std::unique_ptr<MediaGraph> CreateFfmpegMediaGraph();
// The same with the sound going to streams from pSound (none for null).
std::unique_ptr<FfmpegMediaGraph> CreateFfmpegMediaGraphWith(SoundStreamFactory pSound);
} // namespace Pf
