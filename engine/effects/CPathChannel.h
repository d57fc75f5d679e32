#pragma once
// The channel kinds without a shape of their own: a bare key-framed track other channels read points
// from, a ribbon trail between two tracked points, and a model name carried with its key frames.
#include "engine/effects/CBaseChannel.h"

class CPathChannel : public CBaseChannel
{
  public:
    CPathChannel(CChannelManager* pOwner, CChannelData* pShared);

    // A point of the track at a random time; the local point is not written.
    void GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut) override;
    // Within 1.0 of the last key's position.
    bool Contains(const EffectVector& p) override;
    void ComposeTransform() override;
    void UpdateVisibility(bool) override {}
};

// Seconds between two baked trail keys.
const float EFFECT_DRAG_BAKE_STEP = 0.05f;
// Most keys a trail track is baked with: a minute of trail.
const int EFFECT_DRAG_MAX_KEYS = 1200;
// Channel updates one bake may make (keys times channels).
const int EFFECT_DRAG_BAKE_BUDGET = 12000;
const int EFFECT_DRAG_SEGMENTS = 20;

class CDragChannel : public CBaseChannel
{
  public:
    CDragChannel(CChannelManager* pOwner, CChannelData* pShared);
    ~CDragChannel() override;

    bool Save(CEffectWriter& out) override;
    bool Load(CEffectReader& in) override;
    void CopyFrom(const CBaseChannel& source) override;
    void SetInterpolation(int iMode) override;
    bool ResolveLinks() override;
    void RefreshKeyFrames() override;
    void Create(const CBaseChannel* pSource, bool bCreateMaterial) override;
    bool Update(float fTime) override;
    void DestroyNode() override;
    // Hidden while unbaked.
    void UpdateVisibility(bool bSkip) override;

    CPathChannel* GetFirstTrack() const { return m_pFirstTrack; }
    CPathChannel* GetSecondTrack() const { return m_pSecondTrack; }
    CBaseChannel* GetFirstPointChannel() const { return m_pFirstPoint; }
    CBaseChannel* GetSecondPointChannel() const { return m_pSecondPoint; }
    bool IsBaked() const { return m_iBaked != 0; }

    float m_fTrailLength = 0.2f; // seconds
    int32_t m_iSegments = EFFECT_DRAG_SEGMENTS;
    char m_acFirstPoint[16] = {};
    char m_acSecondPoint[16] = {};

  private:
    // Records both points over the key range into the two tracks.
    void BakePaths();
    void DeleteTracks();

    CBaseChannel* m_pFirstPoint = nullptr;
    CBaseChannel* m_pSecondPoint = nullptr;
    CPathChannel* m_pFirstTrack = nullptr;
    CPathChannel* m_pSecondTrack = nullptr;
    int32_t m_iBaked = 0;
};

class CModelChannel : public CBaseChannel
{
  public:
    CModelChannel(CChannelManager* pOwner, CChannelData* pShared);

    bool Save(CEffectWriter& out) override;
    bool Load(CEffectReader& in) override;
    void CopyFrom(const CBaseChannel& source) override;
    void Create(const CBaseChannel* pSource, bool bCreateMaterial) override;
    void UpdateVisibility(bool) override {}

    // No named points.
    int GetPointCount() const { return 0; }
    int FindPoint(const char*) const { return -1; }
    const char* GetPointName(int) const { return nullptr; }
    bool GetPointMatrix(int, EffectMatrix*) const { return false; }

    // At most 131 characters.
    char m_acModelFile[EFFECT_LINK_NAME_SIZE] = {};
};
