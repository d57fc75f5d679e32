#pragma once
// The sounds of one universe: the sound list (2D, 3D and static 2D sounds from one table file), a small
// cache of loaded 2D engine sounds so that a sound is not loaded again for every play, and the hearing
// distance around the local player's node. The game derives its own centre from it; the virtual
// operations are the ones it may replace.
#include "WLib/GxInterface/GxIMSnAudioCenter.h"

#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class MSnNode;
class MSn3DAudio;

class _SoundData
{
  public:
    explicit _SoundData(const GUtString& sFile) : m_sFileName(sFile) {}
    virtual ~_SoundData() {}

    GUtString m_sFileName;
};

class _2DSoundCacheData : public _GxI2DSoundCacheData
{
  public:
    // Frees the entry; the idle count stays as it is.
    void Reset();

    int m_iSoundIndex = -1;
    int m_iUseCount = 0;
    int m_iIdleCount = 0;
};

class _Static2DSoundListData : public _GxIStatic2DSoundListData
{
};

class _3DSoundCacheData
{
  public:
    _3DSoundCacheData() {}
    virtual ~_3DSoundCacheData() { Reset(); }
    _3DSoundCacheData(const _3DSoundCacheData&) = delete;
    _3DSoundCacheData& operator=(const _3DSoundCacheData&) = delete;

    void Reset();
    // Takes the node (owned) for the sound; the entry must be free.
    void Set(int iSound, MSn3DAudio* pAudio, float fMinDistance, float fMaxDistance);

    int m_iSoundIndex = -1;
    int m_iUseCount = 0;
    int m_iIdleCount = 0;
    MSn3DAudio* m_pa3DSoundCache = nullptr;
};

// One ring entry of the clones of busy 3D sounds.
class _3DSoundBuffer
{
  public:
    _3DSoundBuffer() {}
    virtual ~_3DSoundBuffer() { Clear(); }
    _3DSoundBuffer(const _3DSoundBuffer&) = delete;
    _3DSoundBuffer& operator=(const _3DSoundBuffer&) = delete;

    void Clear();

    MSn3DAudio* m_pAudio = nullptr;
    BOOL m_bOwns = TRUE;
};

class MSnAudioCenter : public GxIMSnAudioCenter
{
  public:
    enum
    {
        MX_2DSOUND_CACHE = 16,
        MX_3DSOUND_CACHE = 16,
        MX_3DSOUND_BUFFER = 24,
        MX_USE_COUNT = 40000,
    };

    explicit MSnAudioCenter(int iUniverseIdx);
    ~MSnAudioCenter() override;
    MSnAudioCenter(const MSnAudioCenter&) = delete;
    MSnAudioCenter& operator=(const MSnAudioCenter&) = delete;

    virtual void Play2DSound(int iSound, int iMode);
    virtual void Stop2DSound(int iSound, BOOL bRelease);
    virtual void StopAll2DSounds(BOOL bRelease);
    virtual void Play3DSound(int iSound, const float* pfPos, float fVolume, int iMode);
    virtual void Play3DSound(int iSound, const float* pfPos, int iMode);
    virtual void StopAll3DSounds(BOOL bRelease);
    // The caller owns the node; null when refused.
    virtual MSn3DAudio* Clone3DSound(int iSound, const float* pfPos, float fVolume);
    virtual MSn3DAudio* Clone3DSound(int iSound, const float* pfPos);
    virtual void PlayStatic2DSound(int iIndex, int iMode, float fVolume);
    virtual void PlayStatic2DSound(int iIndex, int iMode);
    virtual void StopStatic2DSound(int iIndex);
    virtual void StopAllStatic2DSounds();
    virtual void Update(int iFrames);

    // Tables 2 (2D sounds), 3 (3D sounds) and 0 (static 2D sounds, loaded at once); 1 or 0.
    int LoadSoundList(const char* pPath);
    // The 3D sounds join the 2D ones (after them) and every 3D sound plays as a 2D sound from now on.
    void Force2DSound();
    void ClearSounds(BOOL bDeleteLists);
    void Set2DVolume(float fVolume);
    float Get2DVolume() const { return m_f2DVolume; }

    _SoundData* _Get2DSoundData(int iSound);
    _SoundData* _Get3DSoundData(int iSound);
    int Count2DSoundData() const { return m_iNum2DSoundData; }
    int Count3DSoundData() const { return m_iNum3DSoundData; }
    int CountStatic2DSounds() const { return m_Static2DSoundList.GetCount(); }

    void SetSelfPlayer(MSnNode* pNode) { m_pSelfPlayer = pNode; }
    MSnNode* SelfPlayer() const { return m_pSelfPlayer; }
    int BelongUniverseIndex() const { return m_iBelongUniverseIndex; }

    // Stores the square; a 3D sound farther than the distance from the self player is not played.
    void SetAudibleDistance(float fDistance) { m_fMax3DDistanceSq = fDistance * fDistance; }
    float GetAudibleRange() const { return m_fMax3DDistanceSq; }
    BOOL IsForced2D() const { return m_bForce2DSound; }
    void Set3DRange(float fMin, float fMax)
    {
        m_f3DMinDistance = fMin;
        m_f3DMaxDistance = fMax;
    }

    // The cache entry holding sound iSound, or null; for the game's centre and tests.
    _2DSoundCacheData* Find2DCache(int iSound);
    _2DSoundCacheData* Get2DCache(int iEntry)
    {
        return iEntry >= 0 && iEntry < MX_2DSOUND_CACHE ? &m_a2DSoundCache[iEntry] : nullptr;
    }
    _Static2DSoundListData* GetStatic2DSound(int iIndex);
    _3DSoundCacheData* Find3DCache(int iSound);
    _3DSoundCacheData* Get3DCache(int iEntry)
    {
        return iEntry >= 0 && iEntry < MX_3DSOUND_CACHE ? &m_a3DSoundCache[iEntry] : nullptr;
    }
    _3DSoundBuffer* Get3DBuffer(int iEntry)
    {
        return iEntry >= 0 && iEntry < MX_3DSOUND_BUFFER ? &m_a3DSoundBuffer[iEntry] : nullptr;
    }
    int Next3DBuffer() const { return m_iNext3DBuffer; }
    int StepAccumulator() const { return m_iStepAccumulator; }

  protected:
    // The entry's position, or -1.
    int _Find2DCache(int iSound);
    int _Load2DCache(int iSound);
    int _GameWorldIdx(BOOL bNullAssert);
    int _Find3DCache(int iSound);
    int _Load3DCache(int iSound);
    // Whether a sound at the position may be heard by the self player (warns without one).
    BOOL _Audible(const float* pfPos, const char* pTitle);
    MSn3DAudio* _Clone(_3DSoundCacheData& entry);
    void _Play3D(int iSound, const float* pfPos, bool bVolume, float fVolume, int iMode);
    MSn3DAudio* _Clone3D(int iSound, const float* pfPos, bool bVolume, float fVolume);

    int m_iBelongUniverseIndex;
    _SoundData** m_pp2DSoundData = nullptr;
    int m_iNum2DSoundData = 0;
    _2DSoundCacheData m_a2DSoundCache[MX_2DSOUND_CACHE];
    _SoundData** m_pp3DSoundData = nullptr;
    int m_iNum3DSoundData = 0;
    _3DSoundCacheData m_a3DSoundCache[MX_3DSOUND_CACHE];
    _3DSoundBuffer m_a3DSoundBuffer[MX_3DSOUND_BUFFER];
    int m_iNext3DBuffer = 0;
    MSnNode* m_pSelfPlayer = nullptr;
    float m_fMax3DDistanceSq = 1000000.0f;
    float m_f2DVolume = 1.0f;
    float m_f3DMinDistance = 400.0f;
    float m_f3DMaxDistance = 5000.0f;
    GUtLList m_Static2DSoundList{FALSE, TRUE};
    BOOL m_bForce2DSound = FALSE;
    int m_iStepAccumulator = 0;
};
