#pragma once
// The engine side of the audio centre: the engine sounds behind its 2D cache entries and static sounds.
// Each one lives in the game world of one G3DUniverse slot and is deleted through that world.
#include "engine/world/LFnMedia.h"

#include "KLib/Utility/GUtLList.h"

#include <cstdint>

class GxIMSnAudioCenter
{
  public:
    virtual ~GxIMSnAudioCenter() {}
};

// A plain engine sound bound to a game world; the id is 0 when there is none.
class _GxI2DSoundCacheData
{
  public:
    _GxI2DSoundCacheData() {}
    virtual ~_GxI2DSoundCacheData() { Release(); }
    _GxI2DSoundCacheData(const _GxI2DSoundCacheData&) = delete;
    _GxI2DSoundCacheData& operator=(const _GxI2DSoundCacheData&) = delete;

    // A new engine sound in game world iGameWorldIdx with the file loaded; FALSE when none was created.
    BOOL CreateAudio(int iGameWorldIdx, const char* pFile);
    void Release();
    BOOL HasAudio() const { return m_uAudio != 0; }
    BOOL IsPlaying();
    void Play(int iMode);
    void Stop();
    void SetVolume(float fVolume);

    int m_iGameWorldIdx = 0;
    uint32_t m_uAudio = 0;
};

class _GxIStatic2DSoundListData : public GUtListData
{
  public:
    _GxIStatic2DSoundListData() {}
    ~_GxIStatic2DSoundListData() override {}

    _GxI2DSoundCacheData m_Audio;
};
