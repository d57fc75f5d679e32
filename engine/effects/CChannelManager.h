#pragma once
// One playable effect: an ordered list of channels loaded from an effect file ("VekEF V1.00"), played on
// its own time line, optionally bound to a character through its character channel.
#include "Platform/PfThread.h"
#include "engine/effects/CBaseChannel.h"
#include "engine/effects/EffectUtil.h"

#include <string>
#include <vector>

class KXCharacterChannel;
class R1Character;

// Builds a channel of one kind with this owner and shared data (null: its own new data).
typedef CBaseChannel* (*EffectChannelFactory)(CChannelManager* pOwner, CChannelData* pShared);
// Codes 2 to 12, each built in with its own channel class; another factory replaces it, null takes the
// kind away. A code without a factory cannot be read and is refused.
void SetEffectChannelFactory(int iCode, EffectChannelFactory pFactory);
// Every code back to its built-in kind.
void ResetEffectChannelFactories();
EffectChannelFactory GetEffectChannelFactory(int iCode);

extern const char EFFECT_FILE_MAGIC[11];
const size_t EFFECT_FILE_NAME_SIZE = 256;

class CChannelManager
{
  public:
    CChannelManager();
    virtual ~CChannelManager();
    CChannelManager(const CChannelManager&) = delete;
    CChannelManager& operator=(const CChannelManager&) = delete;

    virtual void Show(bool bShow, bool bRestart, bool bOnlyIfChanged, bool bFadeOut);

    bool Load(const char* pPath, bool bShow, bool bRestart);
    // The same from bytes already in memory; pPath names them (cache key and log lines).
    bool LoadFromMemory(const char* pPath, const uint8_t* pData, size_t uSize, bool bShow, bool bRestart);
    bool CopyFrom(const CChannelManager& source, bool bShow, bool bRestart, bool bNoRegister);
    bool Save(const char* pPath);
    // The file's bytes as Save writes them (channels sorted first).
    std::vector<uint8_t> SaveToMemory();

    void AddChannel(CBaseChannel* pChannel);
    bool RemoveChannel(CBaseChannel* pChannel);
    bool RemoveChannelAt(int iIndex);
    void Clear();
    void UpdateTimeRange();
    void RefreshKeyFrames();
    void ResolveLinks();
    void DestroyNodes();
    void CreateChannels(const CChannelManager* pSource);
    CBaseChannel* GetChannel(int iIndex, bool bPathOnly) const;
    int GetChannelIndex(const CBaseChannel* pChannel, bool bPathOnly) const;
    CBaseChannel* FindChannel(const char* pName) const;
    bool GetLinkFrame(const char* pName, const CBaseChannel* pRequester, EffectMatrix* pOut, int* pOutKind) const;
    void SortChannels();

    // Playback.
    void SetPlaying(bool bShow, bool bRestart, bool bFadeOut);
    bool Update(bool bAdvance, bool bSkipVisibility);
    void Seek(float fTime, bool bSkipVisibility);
    bool AdvanceTime();
    bool UpdateChannels(float fTime, bool bSkipVisibility);
    bool FadeStep();
    void SetIntensity(float f);
    void SetVolume(float f);
    void SetParticleSeparateHeight(bool bOn);
    void SetParticleWidthRange(float fMin, float fMax);
    void SetParticleHeightRange(float fMin, float fMax);
    void SetParticleBillboardMode(int iMode);
    void AddParticleDirectionOffset(const EffectVector& v);

    void Lock() { m_Lock.Lock(); }
    void Unlock() { m_Lock.Unlock(); }

    int GetChannelCount() const { return m_iChannelCount; }
    const char* GetFileName() const { return m_sFileName.c_str(); }
    KXCharacterChannel* GetCharacterChannel() const { return m_pCharacterChannel; }
    // Not owned: the character's owner unbinds it (or deletes the effect) before it goes.
    void SetCharacter(R1Character* pCharacter);
    const EffectMatrix& GetEffectFrame() const { return m_EffectFrame; }
    bool HasParticleChannel() const;

    float m_fStart = 0.0f, m_fEnd = 0.0f, m_fDuration = 0.0f;
    float m_fCurrentTime = 0.0f;
    float m_fFrameStep = 0.0f;
    float m_fFadeTime = 0.0f;
    float m_fSpeed = 1.0f;
    float m_fIntensity = 1.0f;
    float m_fVolume = 1.0f;
    uint8_t m_uLoop = 0;
    uint8_t m_uShown = 0;
    uint8_t m_uPlaying = 0;

    void SetFadeTime(float f) { m_fFadeTime = f; }

  private:
    void RestartTiming(bool bShow, bool bRestart);
    void LogUnsupported(const char* pPath);

    int32_t m_iChannelCount = 0;
    std::vector<CBaseChannel*> m_Channels;
    EffectMatrix m_EffectFrame;
    std::string m_sFileName;
    KXCharacterChannel* m_pCharacterChannel;
    Pf::RecursiveMutex m_Lock;
};
