#pragma once
// The particle emitter: up to 2,000 camera-facing (or self-turning) quads simulated on the CPU each
// frame and written into the channel's mesh. Particles are born at a source, fly, wander, turn toward
// a target or follow a path, fade, and are reborn or removed at the end of their life.
#include "engine/effects/CBaseChannel.h"

#include <vector>

const int EFFECT_MAX_PARTICLES = 2000;
// Bytes of the particle channel's extra block.
const size_t EFFECT_PARTICLE_EXTRA_SIZE = 28;

struct EffectParticle
{
    int32_t m_iIndex = -1;
    EffectVector m_Position;
    EffectVector m_TargetLocal;
    EffectVector m_Target;
    EffectVector m_Direction;
    EffectVector m_SpinAxis;
    EffectMatrix m_Orientation;
    float m_fWidth = 0.0f, m_fHeight = 0.0f;
    float m_fSpeed = 0.0f, m_fInitialSpeed = 0.0f;
    float m_fAge = 0.0f, m_fSinceChange = 0.0f, m_fLife = 0.0f;
    float m_fWanderInterval = 10.0f;
    float m_fSpinSpeed = 0.0f; // radians per second
    float m_fSpinAngle = 0.0f;
};

// The density factor of the game options; channels loaded afterwards scale their slot count by it.
void SetParticleDensity(float fFactor);
float GetParticleDensity();

class CParticleChannel : public CBaseChannel
{
  public:
    CParticleChannel(CChannelManager* pOwner, CChannelData* pShared);
    ~CParticleChannel() override;

    bool Save(CEffectWriter& out) override;
    bool Load(CEffectReader& in) override;
    void CopyFrom(const CBaseChannel& source) override;
    bool Update(float fTime) override;
    void Create(const CBaseChannel* pSource, bool bCreateMaterial) override;
    void DestroyNode() override;
    void ComposeTransform() override;
    bool ResolveLinks() override;
    void UpdateVisibility(bool bSkip) override;
    void ApplyAppearance() override;
    void UpdateBounds() override;

    // Every slot in use, each particle born anew.
    void Restart();
    void SetIntensity(float fFraction);
    // While the effect fades out: ended particles are not reborn.
    void SetFading(bool bOn) { m_iRebirthSuppressed = bOn ? 1 : 0; }
    bool IsFading() const { return m_iRebirthSuppressed != 0; }
    void SetSeparateHeight(bool bOn) { m_iSeparateHeight = bOn ? 1 : 0; }
    void SetWidthRange(float fMin, float fMax) { m_fWidthMin = fMin, m_fWidthMax = fMax; }
    void SetHeightRange(float fMin, float fMax) { m_fHeightMin = fMin, m_fHeightMax = fMax; }
    void SetBillboardMode(int iMode) { m_iBillboardMode = iMode; }
    void AddDirectionOffset(const EffectVector& v);

    int GetLiveCount() const { return m_iLiveCount; }
    // Empty until the first restart and after DestroyNode.
    const std::vector<EffectParticle>& GetParticles() const { return m_Particles; }
    std::vector<EffectParticle>& GetParticles() { return m_Particles; }
    CBaseChannel* GetSourceChannel() const { return m_pSource; }
    CBaseChannel* GetTargetChannel() const { return m_pTarget; }
    CBaseChannel* GetPathChannel() const { return m_pPath; }
    int GetSourceKind() const { return m_iSourceKind; }
    int GetTargetKind() const { return m_iTargetKind; }
    bool IsStarted() const { return m_iStarted != 0; }

    int32_t m_iMaxCount = 50;
    int32_t m_iRemoveAtEnd = 0;
    int32_t m_iDecelerate = 0;
    float m_fFadeInEnd = 0.5f;
    float m_fFadeOutStart = 0.5f;
    int32_t m_iFadeIn = 0;
    int32_t m_iFadeOut = 0;
    char m_acSourceName[16] = {};
    char m_acTargetName[16] = {};
    char m_acPathName[16] = {};
    float m_fHoming = 3.0f;
    float m_fLifeMin = 1.0f, m_fLifeMax = 2.0f;
    float m_fWidthMax = 2.0f, m_fWidthMin = 2.0f;
    float m_fHeightMax = 2.0f, m_fHeightMin = 2.0f;
    float m_fSpeedMax = 20.0f, m_fSpeedMin = 10.0f;
    float m_fWanderMin = 0.2f, m_fWanderMax = 0.4f;
    float m_fAngularMin = 360.0f, m_fAngularMax = 720.0f; // degrees per second
    int32_t m_iOwnOrientation = 0;
    int32_t m_iBillboardMode = 0; // 0 rectangle, 1 triangle, 2 stretched along the direction
    int32_t m_iSeparateHeight = 0;
    EffectVector m_DirectionMin{-1.0f, -1.0f, -1.0f};
    EffectVector m_DirectionMax{1.0f, 1.0f, 1.0f};
    EffectVector m_WanderJitter{0.2f, 0.2f, 0.2f};

  private:
    void BuildMesh(int n);
    void Spawn(EffectParticle& p);
    void Simulate();
    // Removed or reborn at the end of a life, a path or inside the target; true when the slot now
    // holds another particle still to be simulated this frame.
    bool EndParticle(int i);
    void RemoveParticle(int i);
    void BuildQuads();
    float PathLength() const;
    void SaveExtra();
    void LoadExtra();

    int32_t m_iLiveCount = 0;
    int32_t m_iRebirthSuppressed = 0;
    int32_t m_iStarted = 0;
    std::vector<EffectParticle> m_Particles;
    CBaseChannel* m_pSource = nullptr;
    CBaseChannel* m_pTarget = nullptr;
    CBaseChannel* m_pPath = nullptr;
    int32_t m_iSourceKind = 0;
    int32_t m_iTargetKind = 0;
    // Set while this channel updates, so channels naming each other as paths cannot recurse.
    bool m_bUpdating = false;
};
