#pragma once
// A media graph that plays one video or audio file: rendering the file, the video window inside the
// owner window, run, pause and stop, seeking to a position, graph events announced to the owner window
// with a message, and the audio volume in hundredths of a decibel. Numbers (results, event codes, window
// styles) are the ones the engine uses. Backends: the timed null media (PfNullMedia) and FFmpeg's
// decoders (PfFfmpegMedia).
#include <cstdint>
#include <memory>
#include <string>

namespace Pf
{
using MediaResult = int32_t;
constexpr MediaResult kMediaOk = 0;
constexpr MediaResult kMediaFail = static_cast<int32_t>(0x80004005u);
constexpr MediaResult kMediaNotImplemented = static_cast<int32_t>(0x80004001u);
constexpr MediaResult kMediaNoEvent = static_cast<int32_t>(0x80004004u); // GetEvent timed out
constexpr MediaResult kMediaNotFound = static_cast<int32_t>(0x80070002u);
inline bool MediaSucceeded(MediaResult r)
{
    return r >= 0;
}

constexpr uint32_t kMediaEventComplete = 1;
constexpr uint32_t kWindowStyleChild = 0x40000000u;
constexpr uint32_t kWindowStyleClipSiblings = 0x04000000u;

class MediaGraph
{
  public:
    virtual ~MediaGraph() = default;
    // The file is a game path in the system code page.
    virtual MediaResult RenderFile(const std::string& sPath) = 0;

    // The video window.
    virtual MediaResult SetMessageDrain(void* pOwner) = 0;
    virtual MediaResult SetVisible(bool bVisible) = 0;
    virtual MediaResult SetWindowStyle(uint32_t uStyle) = 0;
    virtual MediaResult SetOwner(void* pOwner) = 0;
    virtual MediaResult SetWindowForeground(bool bFocus) = 0;
    virtual MediaResult SetWindowPosition(int iX, int iY, int iWidth, int iHeight) = 0;

    virtual MediaResult Run() = 0;
    virtual MediaResult Pause() = 0;
    virtual MediaResult Stop() = 0;
    // Absolute position in 100-nanosecond units; the stop position stays.
    virtual MediaResult SetCurrentPosition(int64_t iPosition) = 0;

    virtual MediaResult SetNotifyWindow(void* pWindow, uint32_t uMessage, intptr_t iParam) = 0;
    // kMediaNoEvent when none arrives within the timeout; each event taken is given back with
    // FreeEventParams.
    virtual MediaResult GetEvent(uint32_t& uCode, intptr_t& iParam1, intptr_t& iParam2,
                                 uint32_t uTimeoutMs) = 0;
    virtual MediaResult FreeEventParams(uint32_t uCode, intptr_t iParam1, intptr_t iParam2) = 0;

    // False when the graph offers no audio control at all.
    virtual bool HasAudioControl() = 0;
    // kMediaNotImplemented when the stream has no audio.
    virtual MediaResult GetVolume(int32_t& iVolume) = 0;
    virtual MediaResult PutVolume(int32_t iVolume) = 0;

    // The owner window is shown, updated and brought to the front, or given the keyboard focus (the
    // window layer's calls; their results do not matter).
    virtual void RaiseOwner(void* pOwner) = 0;
    virtual void FocusOwner(void* pOwner) = 0;
};

// A new graph of the installed backend; null when none can be built.
using MediaGraphFactory = std::unique_ptr<MediaGraph> (*)();
std::unique_ptr<MediaGraph> CreateMediaGraph();
// Null puts back the default: the timed null media over NullMediaScriptOf().
void SetMediaGraphFactory(MediaGraphFactory factory);
} // namespace Pf
