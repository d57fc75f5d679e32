/*
 * Implements the sound device entirely in memory: a system, its buffers, its 3D listener and a
 * mixer that store what callers set and answer from that store. The system and its buffers share
 * one RecordingSound, through which the call log, the listener values and the planned failures
 * pass. Setters of those three log themselves before they check their arguments, so a refused call
 * still appears in the log, while getters leave no entry. The mixer stands apart: it works on a
 * state struct of its own and logs nothing.
 */
#include "Platform/PfRecordingSound.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Pf
{
namespace
{
// The values pass to snprintf as doubles, so a format must use floating conversions: %.0f for
// integers, which a double holds exactly up to 32 bits, and %g for floats, which prints six
// significant digits. Arguments the format does not name are ignored, and text beyond 127
// characters is cut.
std::string Text(const char* pFormat, double a = 0, double b = 0, double c = 0)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, pFormat, a, b, c);
    return buf;
}

// Part of the logged text, so a test that looks up a 3D call with Saw must include it. A value
// other than kSound3DDeferred counts as immediate.
const char* When(uint32_t uApply)
{
    return uApply == kSound3DDeferred ? " deferred" : " immediate";
}

// One object serves as both the plain buffer and its 3D side, so a pointer from Get3D ends with
// the buffer and is not released separately.
class RecBuffer final : public RecordingSoundBuffer, public Sound3DBuffer
{
  public:
    // Reads through desc.pFormat, so it must not be null; CreateBuffer checks that first. The
    // bytes start as zeros.
    RecBuffer(std::shared_ptr<RecordingSound> record, const SoundBufferDesc& desc)
        : m_Record(std::move(record)), m_uFlags(desc.uFlags), m_Format(*desc.pFormat), m_Bytes(desc.uBytes)
    {
        m_Record->buffers.push_back(this);
    }
    ~RecBuffer() override
    {
        // The list holds raw pointers, so the buffer must take itself out before it goes; remove
        // keeps the others in order. m_Record is still held here, since members are destroyed
        // after this body.
        auto& v = m_Record->buffers;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        m_Record->Log("ReleaseBuffer");
    }

    SoundResult GetStatus(uint32_t& uStatus) override
    {
        // Looping is reported only together with playing, although m_bLooping keeps its value
        // after Stop. Looping() returns the bare flag and can therefore differ from this status.
        uStatus = (m_bPlaying ? kSoundStatusPlaying : 0) |
                  (m_bPlaying && m_bLooping ? kSoundStatusLooping : 0) |
                  (m_bLost ? kSoundStatusBufferLost : 0);
        return kSoundOk;
    }
    SoundResult Play(uint32_t uFlags) override
    {
        m_Record->Log(Text("Play %.0f", uFlags));
        if (m_bLost)
            return kSoundBufferLost;
        // The cursor is left alone, so playing goes on from where Stop or SetCurrentPosition left
        // it.
        m_bPlaying = true;
        m_bLooping = (uFlags & kSoundPlayLooping) != 0;
        return kSoundOk;
    }
    SoundResult Stop() override
    {
        m_Record->Log("Stop");
        m_bPlaying = false;
        return kSoundOk;
    }
    SoundResult GetCurrentPosition(uint32_t& uPlay, uint32_t& uWrite) override
    {
        uPlay = uWrite = m_uCursor;
        return kSoundOk;
    }
    SoundResult SetCurrentPosition(uint32_t uPlay) override
    {
        m_Record->Log(Text("SetCurrentPosition %.0f", uPlay));
        // In a buffer of 1000 bytes 999 is the last offset taken; 1000 is refused and the cursor
        // stays where it was.
        if (uPlay >= m_Bytes.size() && uPlay != 0)
            return kSoundInvalidParam;
        m_uCursor = uPlay;
        return kSoundOk;
    }
    SoundResult SetVolume(int32_t iVolume) override
    {
        m_Record->Log(Text("SetVolume %.0f", iVolume));
        // The volume can change only on a buffer created with kSoundCapsVolume, and both limits
        // are themselves allowed. A refusal keeps the old volume.
        if (!(m_uFlags & kSoundCapsVolume) || iVolume > kSoundVolumeMax || iVolume < kSoundVolumeMin)
            return kSoundInvalidParam;
        m_iVolume = iVolume;
        return kSoundOk;
    }
    SoundResult Restore() override
    {
        m_Record->Log("Restore");
        // After Lose(2) the first two calls return kSoundBufferLost and the third one succeeds.
        if (m_iRestoreFailures > 0)
        {
            --m_iRestoreFailures;
            return kSoundBufferLost;
        }
        // Only the lost mark is cleared: the bytes are as they were before the loss, and the sound
        // stays stopped until the next Play.
        m_bLost = false;
        return kSoundOk;
    }
    SoundResult Lock(void** ppData, uint32_t* pBytes) override
    {
        m_Record->Log("Lock");
        // Tested before TakeLockFailure, so a lock refused because of a loss does not use up a
        // step of the FailNthLock countdown.
        if (m_bLost)
            return kSoundBufferLost;
        // The countdown runs first, so a second lock on an already locked buffer still counts as
        // one of the N.
        if (m_Record->TakeLockFailure() || m_bLocked)
            return kSoundFail;
        // A lock hands out the whole buffer. The pointer stays good because m_Bytes is not resized
        // after construction.
        m_bLocked = true;
        *ppData = m_Bytes.data();
        *pBytes = static_cast<uint32_t>(m_Bytes.size());
        return kSoundOk;
    }
    SoundResult Unlock(void* pData, uint32_t uBytes) override
    {
        m_Record->Log("Unlock");
        // Needs the pointer Lock gave; a length shorter than the buffer is accepted. A refused
        // Unlock leaves the buffer locked, so the next Lock fails.
        if (!m_bLocked || pData != m_Bytes.data() || uBytes > m_Bytes.size())
            return kSoundInvalidParam;
        m_bLocked = false;
        return kSoundOk;
    }
    Sound3DBuffer* Get3D() override { return (m_uFlags & kSoundCaps3D) ? this : nullptr; }

    SoundResult GetAllParameters(Sound3DParameters& params) override
    {
        params = m_3D;
        return kSoundOk;
    }
    // As in the other 3D setters, the values land in m_3D at once even when deferred; uApply
    // changes nothing but the log text.
    SoundResult SetAllParameters(const Sound3DParameters& params, uint32_t uApply) override
    {
        m_Record->Log(Text("SetAllParameters mode %.0f", params.uMode) + When(uApply));
        m_3D = params;
        return kSoundOk;
    }
    SoundResult SetMinDistance(float f, uint32_t uApply) override
    {
        m_Record->Log(Text("SetMinDistance %g", f) + When(uApply));
        m_3D.fMinDistance = f;
        return kSoundOk;
    }
    SoundResult SetMaxDistance(float f, uint32_t uApply) override
    {
        m_Record->Log(Text("SetMaxDistance %g", f) + When(uApply));
        m_3D.fMaxDistance = f;
        return kSoundOk;
    }
    SoundResult SetPosition(float x, float y, float z, uint32_t uApply) override
    {
        m_Record->Log(Text("SetPosition %g %g %g", x, y, z) + When(uApply));
        m_3D.position = {x, y, z};
        return kSoundOk;
    }
    SoundResult SetConeOrientation(float x, float y, float z, uint32_t uApply) override
    {
        m_Record->Log(Text("SetConeOrientation %g %g %g", x, y, z) + When(uApply));
        m_3D.coneOrientation = {x, y, z};
        return kSoundOk;
    }
    SoundResult SetConeAngles(uint32_t uInside, uint32_t uOutside, uint32_t uApply) override
    {
        m_Record->Log(Text("SetConeAngles %.0f %.0f", uInside, uOutside) + When(uApply));
        m_3D.uInsideConeAngle = uInside;
        m_3D.uOutsideConeAngle = uOutside;
        return kSoundOk;
    }
    SoundResult SetConeOutsideVolume(int32_t iVolume, uint32_t uApply) override
    {
        m_Record->Log(Text("SetConeOutsideVolume %.0f", iVolume) + When(uApply));
        // Unlike SetVolume, this asks for no capability flag and checks just the range.
        if (iVolume > kSoundVolumeMax || iVolume < kSoundVolumeMin)
            return kSoundInvalidParam;
        m_3D.iConeOutsideVolume = iVolume;
        return kSoundOk;
    }
    SoundResult GetConeAngles(uint32_t& uInside, uint32_t& uOutside) override
    {
        uInside = m_3D.uInsideConeAngle;
        uOutside = m_3D.uOutsideConeAngle;
        return kSoundOk;
    }
    SoundResult GetConeOrientation(SoundVector& v) override
    {
        v = m_3D.coneOrientation;
        return kSoundOk;
    }
    SoundResult GetConeOutsideVolume(int32_t& iVolume) override
    {
        iVolume = m_3D.iConeOutsideVolume;
        return kSoundOk;
    }

    uint32_t Flags() const override { return m_uFlags; }
    const SoundFormat& Format() const override { return m_Format; }
    const std::vector<uint8_t>& Bytes() const override { return m_Bytes; }
    bool Playing() const override { return m_bPlaying; }
    bool Looping() const override { return m_bLooping; }
    uint32_t PlayCursor() const override { return m_uCursor; }
    int32_t Volume() const override { return m_iVolume; }
    const Sound3DParameters& Parameters3D() const override { return m_3D; }
    void Advance(uint32_t uBytes) override
    {
        if (!m_bPlaying || m_Bytes.empty())
            return;
        // Summed in 64 bits so that a large step cannot wrap. With 1000 bytes and the cursor at
        // 900, a step of 250 gives 1150: a looping sound goes on at 150, another stops and rewinds
        // to 0. Reaching the end exactly, at 1000, already counts as the end.
        uint64_t uAt = static_cast<uint64_t>(m_uCursor) + uBytes;
        if (uAt >= m_Bytes.size() && !m_bLooping)
        {
            m_bPlaying = false;
            m_uCursor = 0;
            return;
        }
        m_uCursor = static_cast<uint32_t>(uAt % m_Bytes.size());
    }
    // The cursor, the looping flag and the bytes survive the loss. A new call replaces the
    // failures still left from an earlier one.
    void Lose(int iRestoreFailures) override
    {
        m_bLost = true;
        m_bPlaying = false;
        m_iRestoreFailures = iRestoreFailures;
    }

  private:
    std::shared_ptr<RecordingSound> m_Record;
    uint32_t m_uFlags;
    SoundFormat m_Format;
    std::vector<uint8_t> m_Bytes;
    Sound3DParameters m_3D;
    bool m_bPlaying = false;
    bool m_bLooping = false;
    bool m_bLost = false;
    bool m_bLocked = false;
    int m_iRestoreFailures = 0;
    uint32_t m_uCursor = 0;
    int32_t m_iVolume = 0;
};

// Keeps no values of its own: it reads and writes the record's listener, so what was set can still
// be read once the system is gone.
class RecListener final : public SoundListener
{
  public:
    explicit RecListener(RecordingSound& record) : m_Record(record) {}
    SoundResult GetAllParameters(SoundListenerParameters& params) override
    {
        params = m_Record.listener;
        return kSoundOk;
    }
    SoundResult SetDistanceFactor(float f, uint32_t uApply) override
    {
        m_Record.Log(Text("SetDistanceFactor %g", f) + When(uApply));
        m_Record.listener.fDistanceFactor = f;
        return kSoundOk;
    }
    SoundResult SetDopplerFactor(float f, uint32_t uApply) override
    {
        m_Record.Log(Text("SetDopplerFactor %g", f) + When(uApply));
        // Both 0 and 10 are accepted; a refused factor is logged but leaves the old one in place.
        if (f < 0.0f || f > 10.0f)
            return kSoundInvalidParam;
        m_Record.listener.fDopplerFactor = f;
        return kSoundOk;
    }
    SoundResult SetRolloffFactor(float f, uint32_t uApply) override
    {
        m_Record.Log(Text("SetRolloffFactor %g", f) + When(uApply));
        m_Record.listener.fRolloffFactor = f;
        return kSoundOk;
    }
    SoundResult SetVelocity(float x, float y, float z, uint32_t uApply) override
    {
        m_Record.Log(Text("SetVelocity %g %g %g", x, y, z) + When(uApply));
        m_Record.listener.velocity = {x, y, z};
        return kSoundOk;
    }
    SoundResult CommitDeferredSettings() override
    {
        m_Record.Log("CommitDeferredSettings");
        // There is nothing to apply, since the setters have already stored their values; the count
        // shows a test that the commit came.
        ++m_Record.iCommits;
        return kSoundOk;
    }

  private:
    RecordingSound& m_Record;
};

class RecSystem final : public SoundSystem
{
  public:
    // The listener must be bound to the member, because the parameter has been moved from by then.
    explicit RecSystem(std::shared_ptr<RecordingSound> record)
        : m_Record(std::move(record)), m_Listener(*m_Record)
    {
    }
    ~RecSystem() override { m_Record->Log("ReleaseSystem"); }
    SoundResult SetCooperativeLevel(void* pWindow, uint32_t uLevel) override
    {
        m_Record->Log(Text("SetCooperativeLevel %.0f", uLevel));
        m_Record->pWindow = pWindow;
        m_Record->uCooperativeLevel = uLevel;
        return kSoundOk;
    }
    SoundResult SetPrimaryFormat(const SoundFormat& format) override
    {
        m_Record->Log(Text("SetPrimaryFormat %.0f %.0f %.0f", format.uChannels, format.uSamplesPerSec,
                           format.uBitsPerSample));
        m_Record->primaryFormat = format;
        return kSoundOk;
    }
    // The listener belongs to the system, so the pointer ends with it. The flag is read at each
    // call.
    SoundListener* GetListener() override { return m_Record->bNoListener ? nullptr : &m_Listener; }
    // Clears the caller's pointer first, so a failure leaves it empty. The planned failure is
    // taken last: a description refused for its format, size or primary flag does not count
    // towards FailNthCreate.
    SoundResult CreateBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) override
    {
        m_Record->Log(Text("CreateBuffer flags %.0f bytes %.0f", desc.uFlags, desc.uBytes));
        buffer.reset();
        if (!desc.pFormat || desc.uBytes == 0 || (desc.uFlags & kSoundCapsPrimary))
            return kSoundInvalidParam;
        const auto& tags = m_Record->acceptedFormatTags;
        if (std::find(tags.begin(), tags.end(), desc.pFormat->uFormatTag) == tags.end())
            return kSoundInvalidParam;
        if (m_Record->TakeCreateFailure())
            return kSoundOutOfMemory;
        buffer = std::make_unique<RecBuffer>(m_Record, desc);
        return kSoundOk;
    }

  private:
    // Must stay declared before m_Listener, which is constructed from it.
    std::shared_ptr<RecordingSound> m_Record;
    RecListener m_Listener;
};

class RecMixer final : public SoundMixer
{
  public:
    explicit RecMixer(RecordingMixerState& state) : m_State(state) {}
    // The range is filled in even when the answer is that there is no control.
    bool FindWaveOutVolume(int32_t& iMinimum, int32_t& iMaximum) override
    {
        iMinimum = m_State.iMinimum;
        iMaximum = m_State.iMaximum;
        return m_State.bHasControl;
    }
    bool GetWaveOutVolume(int32_t& iValue) override
    {
        iValue = m_State.iValue;
        return !m_State.bReadFails;
    }
    bool SetWaveOutVolume(int32_t iValue) override
    {
        // A failed write keeps the old value. A successful one is stored as given, without being
        // held to iMinimum and iMaximum.
        if (m_State.bWriteFails)
            return false;
        m_State.iValue = iValue;
        return true;
    }

  private:
    RecordingMixerState& m_State;
};

// Built on first use and returned by reference, so the default factory can replace it. It keeps
// the latest record alive after its system has gone.
std::shared_ptr<RecordingSound>& Last()
{
    static std::shared_ptr<RecordingSound> s_Last;
    return s_Last;
}
} // namespace

// Compares the start of each entry, so "Play" counts both "Play 0" and "Play 1", and "Release"
// counts buffers and the system alike. Entries dropped at the log limit are not seen.
size_t RecordingSound::CountCalls(const std::string& sPrefix) const
{
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                             [&](const std::string& s)
                                             { return s.compare(0, sPrefix.size(), sPrefix) == 0; }));
}

// Needs the whole entry, arguments and suffix included, as in "SetPosition 1 2 3 deferred".
bool RecordingSound::Saw(const std::string& sCall) const
{
    return std::find(calls.begin(), calls.end(), sCall) != calls.end();
}

// The record must not be null: the system's constructor dereferences it.
std::unique_ptr<SoundSystem> CreateRecordingSoundSystem(std::shared_ptr<RecordingSound> record)
{
    return std::make_unique<RecSystem>(std::move(record));
}

std::unique_ptr<SoundSystem> CreateDefaultRecordingSoundSystem()
{
    // Systems made earlier keep their own records; only what LastRecordingSound answers changes.
    Last() = std::make_shared<RecordingSound>();
    return CreateRecordingSoundSystem(Last());
}

std::shared_ptr<RecordingSound> LastRecordingSound()
{
    return Last();
}

std::unique_ptr<SoundMixer> CreateRecordingMixer(RecordingMixerState& state)
{
    return std::make_unique<RecMixer>(state);
}
} // namespace Pf
