#pragma once
// The recording backend of the sound device: buffers keep their bytes in memory, nothing is heard, and
// every call is logged with its arguments. Play cursors move only when a test moves them; a buffer can
// be lost and made to refuse a number of restores; the Nth buffer creation or lock can fail. The record
// (RecordingSound) outlives the system and its buffers, so a test can read it to the end.
#include "Platform/PfRecordingLog.h"
#include "Platform/PfSoundDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace Pf
{
class RecordingSoundBuffer;

class RecordingSound
{
  public:
    // What the machine offers; set before the system is made.
    bool bNoListener = false;
    std::vector<uint16_t> acceptedFormatTags{kWaveFormatPcm};

    std::vector<std::string> calls;
    // The calls keep at most this many entries (0: no limit); at the limit the older half goes.
    size_t uLogLimit = kDefaultRecordingLogLimit;
    size_t uDroppedCalls = 0;                   // dropped at the limit
    std::vector<RecordingSoundBuffer*> buffers; // alive, in creation order
    SoundListenerParameters listener;
    SoundFormat primaryFormat;
    void* pWindow = nullptr;
    uint32_t uCooperativeLevel = 0;
    int iCommits = 0;

    // The Nth buffer creation or lock from now fails (1 the next one); 0 cancels.
    void FailNthCreate(int iN) { m_iFailCreate = iN; }
    void FailNthLock(int iN) { m_iFailLock = iN; }
    size_t CountCalls(const std::string& sPrefix) const;
    bool Saw(const std::string& sCall) const;

    // Backend side.
    void Log(std::string s)
    {
        uDroppedCalls += BoundRecordingLog(calls, uLogLimit);
        calls.push_back(std::move(s));
    }
    bool TakeCreateFailure() { return Take(m_iFailCreate); }
    bool TakeLockFailure() { return Take(m_iFailLock); }

  private:
    static bool Take(int& iN) { return iN > 0 && --iN == 0; }
    int m_iFailCreate = 0;
    int m_iFailLock = 0;
};

class RecordingSoundBuffer : public SoundBuffer
{
  public:
    virtual uint32_t Flags() const = 0;
    virtual const SoundFormat& Format() const = 0;
    virtual const std::vector<uint8_t>& Bytes() const = 0;
    virtual bool Playing() const = 0;
    virtual bool Looping() const = 0;
    virtual uint32_t PlayCursor() const = 0;
    virtual int32_t Volume() const = 0;
    virtual const Sound3DParameters& Parameters3D() const = 0;
    // Moves the play cursor on as if played; a sound that does not loop stops at its end.
    virtual void Advance(uint32_t uBytes) = 0;
    // The buffer is lost; Restore then fails iRestoreFailures times before it succeeds.
    virtual void Lose(int iRestoreFailures) = 0;
};

// A new recording system and its record; the factory below uses it.
std::unique_ptr<SoundSystem> CreateRecordingSoundSystem(std::shared_ptr<RecordingSound> record);
// The default factory's: a fresh record for every system made.
std::unique_ptr<SoundSystem> CreateDefaultRecordingSoundSystem();
// The record of the system the default factory made last (null before the first).
std::shared_ptr<RecordingSound> LastRecordingSound();

// A mixer whose wave-out volume control the test describes.
struct RecordingMixerState
{
    bool bHasControl = true;
    bool bReadFails = false;
    bool bWriteFails = false;
    int32_t iMinimum = 0;
    int32_t iMaximum = 65535;
    int32_t iValue = 0;
};
// A mixer over the state (not owned; it must outlive the mixer).
std::unique_ptr<SoundMixer> CreateRecordingMixer(RecordingMixerState& state);
} // namespace Pf
