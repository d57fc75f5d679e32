/*
 * Pretends to play media clips by arithmetic on the clock: while running, the position is a base
 * plus the ticks since the start, cut at the clip's duration. A graph takes its clip in
 * RenderFile, Run starts the time, and GetEvent reports the end when the caller asks for it. Graph
 * and caller share one script, which decides which calls fail and collects the log.
 * CreateMediaGraph hands out such graphs unless another factory is set.
 */
#include "Platform/PfNullMedia.h"

#include "Platform/PfClock.h"
#include "Platform/PfFile.h"

namespace Pf
{
namespace
{
class NullGraph final : public NullMediaGraph
{
  public:
    explicit NullGraph(std::shared_ptr<NullMediaScript> script) : m_Script(std::move(script))
    {
        m_Script->pLast = this;
    }
    ~NullGraph() override
    {
        // A newer graph may have taken over pLast, and then its pointer must stay; otherwise pLast
        // would be left pointing to a destroyed graph.
        if (m_Script->pLast == this)
            m_Script->pLast = nullptr;
        Log("Release");
    }

    MediaResult RenderFile(const std::string& sPath) override
    {
        Log("RenderFile " + sPath);
        auto it = m_Script->clips.find(sPath);
        if (it != m_Script->clips.end())
            m_Clip = it->second;
        else if (FileExists(sPath))
            m_Clip = NullMediaClip();
        else
            return kMediaNotFound;
        m_bRendered = true;
        return kMediaOk;
    }

    MediaResult SetMessageDrain(void*) override { return Video("SetMessageDrain"); }
    MediaResult SetVisible(bool b) override { return Video(b ? "SetVisible 1" : "SetVisible 0"); }
    MediaResult SetWindowStyle(uint32_t uStyle) override
    {
        return Video("SetWindowStyle " + std::to_string(uStyle));
    }
    MediaResult SetOwner(void*) override { return Video("SetOwner"); }
    MediaResult SetWindowForeground(bool b) override
    {
        return Video(b ? "SetWindowForeground 1" : "SetWindowForeground 0");
    }
    MediaResult SetWindowPosition(int iX, int iY, int iWidth, int iHeight) override
    {
        return Video("SetWindowPosition " + std::to_string(iX) + " " + std::to_string(iY) + " " +
                     std::to_string(iWidth) + " " + std::to_string(iHeight));
    }

    MediaResult Run() override
    {
        Log("Run");
        if (m_Script->bRunFails || !m_bRendered)
            return kMediaFail;
        // A second Run must not move the start tick, or the time played since the first would be
        // lost.
        if (!m_bRunning)
        {
            m_bRunning = true;
            m_uStartTick = GetClock().GetTickCount();
        }
        return kMediaOk;
    }
    MediaResult Pause() override
    {
        Log("Pause");
        if (m_Script->bPauseFails)
            return kMediaFail;
        Hold();
        return kMediaOk;
    }
    // Holds the position just as Pause does; going back to the start takes a seek.
    MediaResult Stop() override
    {
        Log("Stop");
        if (m_Script->bStopFails)
            return kMediaFail;
        Hold();
        return kMediaOk;
    }
    MediaResult SetCurrentPosition(int64_t iPosition) override
    {
        Log("SetCurrentPosition " + std::to_string(iPosition));
        if (m_Script->bSeekFails || !m_bRendered || iPosition < 0)
            return kMediaFail;
        // Positions come in units of 100 ns, 10000 to the millisecond: 15000000 becomes 1500 ms.
        // The new start tick keeps time played before the seek from being added, and clearing the
        // flag lets the end be reported again.
        m_uBaseMs = static_cast<uint32_t>(iPosition / 10000);
        m_uStartTick = GetClock().GetTickCount();
        m_bCompleted = false;
        return kMediaOk;
    }

    MediaResult SetNotifyWindow(void* pWindow, uint32_t uMessage, intptr_t) override
    {
        Log("SetNotifyWindow " + std::string(pWindow ? "window " : "none ") + std::to_string(uMessage));
        return kMediaOk;
    }
    MediaResult GetEvent(uint32_t& uCode, intptr_t& iParam1, intptr_t& iParam2, uint32_t) override
    {
        // Never waits, whatever timeout is passed. The graph still counts as running after the
        // end, so m_bCompleted is what stops a second event.
        if (!m_bRunning || m_bCompleted || PositionMs() < m_Clip.uDurationMs)
            return kMediaNoEvent;
        m_bCompleted = true;
        uCode = kMediaEventComplete;
        iParam1 = iParam2 = 0;
        return kMediaOk;
    }
    MediaResult FreeEventParams(uint32_t uCode, intptr_t, intptr_t) override
    {
        Log("FreeEventParams " + std::to_string(uCode));
        return kMediaOk;
    }

    bool HasAudioControl() override { return !m_Script->bNoAudioControl; }
    MediaResult GetVolume(int32_t& iVolume) override
    {
        if (!m_Clip.bAudio)
            return kMediaNotImplemented;
        if (m_Script->bGetVolumeFails)
            return kMediaFail;
        iVolume = m_iVolume;
        return kMediaOk;
    }
    MediaResult PutVolume(int32_t iVolume) override
    {
        Log("PutVolume " + std::to_string(iVolume));
        if (m_Script->bPutVolumeFails || iVolume > 0 || iVolume < -10000)
            return kMediaFail;
        m_iVolume = iVolume;
        return kMediaOk;
    }

    void RaiseOwner(void*) override { Log("RaiseOwner"); }
    void FocusOwner(void*) override { Log("FocusOwner"); }

    bool Running() const override { return m_bRunning; }
    // With base 800 and 300 ticks since the start the sum is 1100, which a 1000 ms clip cuts to
    // 1000; GetEvent sees the end when this reaches the duration.
    uint32_t PositionMs() const override
    {
        uint64_t u = m_uBaseMs;
        if (m_bRunning)
            u += GetClock().GetTickCount() - m_uStartTick;
        return static_cast<uint32_t>(u < m_Clip.uDurationMs ? u : m_Clip.uDurationMs);
    }
    int32_t Volume() const override { return m_iVolume; }

  private:
    void Log(const std::string& s) { m_Script->calls.push_back(s); }
    // Video window calls: a clip without video has no window to take them.
    MediaResult Video(const std::string& s)
    {
        // Logged first, so refused calls show up in the script too. m_bRendered is tested because
        // the default clip claims to have video.
        Log(s);
        return m_bRendered && m_Clip.bVideo ? kMediaOk : kMediaNotImplemented;
    }
    void Hold()
    {
        // The position has to be read while m_bRunning is still set; afterwards the ticks since
        // the start would not count.
        m_uBaseMs = PositionMs();
        m_bRunning = false;
    }

    std::shared_ptr<NullMediaScript> m_Script;
    NullMediaClip m_Clip;
    bool m_bRendered = false;
    bool m_bRunning = false;
    bool m_bCompleted = false;
    uint32_t m_uBaseMs = 0;
    uint32_t m_uStartTick = 0;
    int32_t m_iVolume = 0;
};

// Null stands for the null media, so setting a null factory brings it back.
MediaGraphFactory s_Factory = nullptr;
} // namespace

// Returned by reference, so a caller can put another script in place for later graphs; those
// already made keep theirs.
std::shared_ptr<NullMediaScript>& NullMediaScriptOf()
{
    static std::shared_ptr<NullMediaScript> s_Script = std::make_shared<NullMediaScript>();
    return s_Script;
}

std::unique_ptr<MediaGraph> CreateNullMediaGraph(std::shared_ptr<NullMediaScript> script)
{
    if (script->bCreateFails)
        return nullptr;
    return std::make_unique<NullGraph>(std::move(script));
}

std::unique_ptr<MediaGraph> CreateMediaGraph()
{
    return s_Factory ? s_Factory() : CreateNullMediaGraph(NullMediaScriptOf());
}

void SetMediaGraphFactory(MediaGraphFactory factory)
{
    s_Factory = factory;
}
} // namespace Pf
