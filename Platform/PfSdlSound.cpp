/*
 * Sends sound to SDL's default output in two ways and keeps one volume over the first of them. A
 * sound system is pulled: SDL's audio thread calls back for frames and the mixer renders them. A
 * stream is pushed: its owner queues finished frames on a device of its own. The software wave-out
 * volume lives in one locked record, where a sound system enters its mixer on construction and
 * removes it on destruction; streams are not entered, so the volume does not reach them.
 */
#include "Platform/PfSdlSound.h"

#include "Platform/PfDebugOutput.h"
#include "Platform/PfMixedSound.h"
#include "Platform/PfSdl.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#if __has_include(<SDL.h>)
#include <SDL.h>
#define QM_HAVE_SDL 1
#endif

namespace Pf
{
namespace
{
constexpr int32_t kWaveOutMax = 65535;

// The wave-out volume and the mixes it applies to.
struct WaveOut
{
    std::mutex mutex;
    int32_t iVolume = kWaveOutMax;
    // Not owned. SdlSystem removes its pointer before the mixer is freed, so whoever holds the
    // mutex can call through each entry.
    std::vector<MixedSoundSystem*> mixes;
};

WaveOut& TheWaveOut()
{
    static WaveOut s_WaveOut;
    return s_WaveOut;
}

// Linear: 65535 gives 1.0, 32768 about 0.5 and 0 silence.
float WaveOutGain(int32_t iVolume)
{
    return static_cast<float>(iVolume) / static_cast<float>(kWaveOutMax);
}

#ifdef QM_HAVE_SDL
class SdlSystem final : public SoundSystem
{
  public:
    explicit SdlSystem(std::unique_ptr<MixedSoundSystem> mix) : m_Mix(std::move(mix))
    {
        // Reading the volume and joining the list happen under one lock, so no volume change can
        // fall between them and miss this mixer.
        WaveOut& w = TheWaveOut();
        std::lock_guard<std::mutex> lock(w.mutex);
        m_Mix->SetOutputGain(WaveOutGain(w.iVolume));
        w.mixes.push_back(m_Mix.get());
    }
    ~SdlSystem() override
    {
        // The device closes first: that ends the callbacks, which use m_Mix, and it must happen
        // while the audio subsystem still runs.
        if (m_Device != 0)
            SDL_CloseAudioDevice(m_Device);
        if (m_bStarted)
            ReleaseSdlSubsystems(SDL_INIT_AUDIO);
        WaveOut& w = TheWaveOut();
        std::lock_guard<std::mutex> lock(w.mutex);
        w.mixes.erase(std::remove(w.mixes.begin(), w.mixes.end(), m_Mix.get()), w.mixes.end());
    }

    bool Open()
    {
        if (!AcquireSdlSubsystems(SDL_INIT_AUDIO))
            return false;
        // Set before the device is opened, so that the destructor gives the subsystem back even
        // when that fails.
        m_bStarted = true;
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(m_Mix->Rate());
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlSystem::Callback;
        want.userdata = m_Mix.get();
        SDL_AudioSpec have{};
        // With 0 as allowed changes SDL converts by itself, so the callback gets exactly the
        // format wanted and "have" needs no check.
        m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_Device == 0)
        {
            WriteDebugger((std::string("No sound output: ") + SDL_GetError() + "\n").c_str());
            return false;
        }
        // SDL opens devices paused; the callbacks start here.
        SDL_PauseAudioDevice(m_Device, 0);
        return true;
    }

    SoundResult SetCooperativeLevel(void* pWindow, uint32_t uLevel) override
    {
        return m_Mix->SetCooperativeLevel(pWindow, uLevel);
    }
    SoundResult SetPrimaryFormat(const SoundFormat& format) override { return m_Mix->SetPrimaryFormat(format); }
    SoundListener* GetListener() override { return m_Mix->GetListener(); }
    SoundResult CreateBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) override
    {
        return m_Mix->CreateBuffer(desc, buffer);
    }

  private:
    static void Callback(void* pUser, Uint8* pStream, int iBytes)
    {
        // A frame is two 16-bit samples, 4 bytes: a block of 4096 bytes asks for 1024 frames.
        static_cast<MixedSoundSystem*>(pUser)->Render(reinterpret_cast<int16_t*>(pStream),
                                                      static_cast<uint32_t>(iBytes) / 4);
    }

    std::unique_ptr<MixedSoundSystem> m_Mix;
    SDL_AudioDeviceID m_Device = 0;
    bool m_bStarted = false;
};

class SdlStream final : public SoundStream
{
  public:
    ~SdlStream() override
    {
        if (m_Device != 0)
            SDL_CloseAudioDevice(m_Device);
        if (m_bStarted)
            ReleaseSdlSubsystems(SDL_INIT_AUDIO);
    }
    bool Open()
    {
        if (!AcquireSdlSubsystems(SDL_INIT_AUDIO))
            return false;
        m_bStarted = true;
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(kSdlSoundRate);
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        // No callback is set, which puts the device in SDL's queue mode for Queue; it is left
        // paused until SetPaused(false).
        m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (m_Device == 0)
            WriteDebugger((std::string("No sound output for media: ") + SDL_GetError() + "\n").c_str());
        return m_Device != 0;
    }
    void Queue(const int16_t* pFrames, uint32_t uFrames) override
    {
        SDL_QueueAudio(m_Device, pFrames, uFrames * 4);
    }
    uint32_t QueuedFrames() override { return SDL_GetQueuedAudioSize(m_Device) / 4; }
    void SetPaused(bool bPaused) override { SDL_PauseAudioDevice(m_Device, bPaused ? 1 : 0); }
    void Clear() override { SDL_ClearQueuedAudio(m_Device); }

  private:
    SDL_AudioDeviceID m_Device = 0;
    bool m_bStarted = false;
};
#endif

class SdlMixer final : public SoundMixer
{
  public:
    bool FindWaveOutVolume(int32_t& iMinimum, int32_t& iMaximum) override
    {
        iMinimum = 0;
        iMaximum = kWaveOutMax;
        return true;
    }
    bool GetWaveOutVolume(int32_t& iValue) override
    {
        std::lock_guard<std::mutex> lock(TheWaveOut().mutex);
        iValue = TheWaveOut().iVolume;
        return true;
    }
    bool SetWaveOutVolume(int32_t iValue) override
    {
        // A value out of range is refused and the old volume stays.
        if (iValue < 0 || iValue > kWaveOutMax)
            return false;
        WaveOut& w = TheWaveOut();
        std::lock_guard<std::mutex> lock(w.mutex);
        w.iVolume = iValue;
        for (MixedSoundSystem* p : w.mixes)
            p->SetOutputGain(WaveOutGain(iValue));
        return true;
    }
};
} // namespace

std::unique_ptr<SoundSystem> CreateSdlSoundSystem()
{
#ifdef QM_HAVE_SDL
    // If Open fails, the destructor takes the mixer off the volume list and releases whatever was
    // started.
    auto system = std::make_unique<SdlSystem>(CreateMixedSoundSystem(kSdlSoundRate));
    if (!system->Open())
        return nullptr;
    return system;
#else
    return nullptr;
#endif
}

std::unique_ptr<SoundMixer> OpenSdlSoundMixer()
{
    return std::make_unique<SdlMixer>();
}

std::unique_ptr<SoundStream> OpenSdlSoundStream()
{
#ifdef QM_HAVE_SDL
    auto stream = std::make_unique<SdlStream>();
    if (!stream->Open())
        return nullptr;
    return stream;
#else
    return nullptr;
#endif
}
} // namespace Pf
