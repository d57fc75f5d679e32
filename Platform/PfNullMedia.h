#pragma once
// The timed null media: a file "plays" for the duration the script gives it, on the installable clock
// (Pf::GetClock's tick count), and completes with an event; nothing is shown or heard. The script says
// which files there are and which calls fail; the graph logs its calls.
#include "Platform/PfMedia.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pf
{
struct NullMediaClip
{
    uint32_t uDurationMs = 1000;
    bool bVideo = true;
    bool bAudio = true;
};

class NullMediaGraph;

struct NullMediaScript
{
    // Files by path as given; an existing file not listed plays as the default clip.
    std::map<std::string, NullMediaClip> clips;
    bool bCreateFails = false;
    bool bRunFails = false;
    bool bPauseFails = false;
    bool bStopFails = false;
    bool bSeekFails = false;
    bool bNoAudioControl = false;
    bool bGetVolumeFails = false;
    bool bPutVolumeFails = false;

    std::vector<std::string> calls;
    NullMediaGraph* pLast = nullptr; // the graph made last, while it lives
};

class NullMediaGraph : public MediaGraph
{
  public:
    virtual bool Running() const = 0;
    // Milliseconds into the clip now.
    virtual uint32_t PositionMs() const = 0;
    virtual int32_t Volume() const = 0;
};

std::shared_ptr<NullMediaScript>& NullMediaScriptOf();
std::unique_ptr<MediaGraph> CreateNullMediaGraph(std::shared_ptr<NullMediaScript> script);
} // namespace Pf
