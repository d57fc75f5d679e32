#pragma once
// One sound of the engine: a wave file in a buffer slot of its game world's sound device, with play,
// stop, pause and volume, and for sounds made as 3D sounds the position, range, cone and listener
// factors. The device id is read from the world at every call; a slot of -1 (nothing loaded) reaches
// the device, which ignores it.
#include <cstdint>

class iLSyGameWorld;

class iLSyAudio
{
  public:
    static constexpr int kLoopMode = 2;

    explicit iLSyAudio(iLSyGameWorld* pHost);
    ~iLSyAudio();
    iLSyAudio(const iLSyAudio&) = delete;
    iLSyAudio& operator=(const iLSyAudio&) = delete;

    // Releases a held slot first, then finds the file (a folder or extension in the name is used as
    // given, else the world's extra and audio folders with "wav") and loads it into a new slot. 1 when
    // the device gave a slot, else 0 (the slot stays -1).
    int Load(const char* pFileName, int b3D);
    void Play(int iMode);
    void Stop();
    void Pause();
    int IsPlaying();
    int IsLoop() const { return m_bLooping; }
    void SetVolume(float fVolume);
    float GetVolume() const { return m_fVolume; }
    // A new sound object of the same world and 3D kind on a duplicate of this one's slot; its id.
    uint32_t Clone();
    void Set3DPosition(const float* pPosition, const float* pOrientation);
    void SetRange(float fMin, float fMax);
    void SetDistanceFactor(float f);
    void SetRolloffFactor(float f);
    void SetDopplerFactor(float f);
    void SetSoundCone(uint32_t uInside, uint32_t uOutside, const float* pOrientation, float fOutsideVolume);
    void GetSoundCone(uint32_t* pInside, uint32_t* pOutside, float* pOrientation,
                      float* pOutsideVolume) const;
    // Stops and frees the slot's buffers.
    void Release();

    void Set3D(int b3D) { m_b3D = b3D; }
    int Is3D() const { return m_b3D; }
    int GetSlot() const { return m_iSlot; }
    iLSyGameWorld* GetHost() const { return m_pHost; }

  private:
    uint32_t Device() const;

    iLSyGameWorld* m_pHost;
    int32_t m_bPlaying = 0;
    int32_t m_bLooping = 0;
    int32_t m_b3D = 0;
    float m_fVolume = 1.0f;
    int32_t m_iSlot = -1;
};
