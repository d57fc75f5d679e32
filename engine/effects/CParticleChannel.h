#pragma once
// The particle channel as the effect drives it: restart, intensity, the fading switch and the weather's
// settings. A least form that keeps what it is given; it reads only the common channel body.
#include "engine/effects/CBaseChannel.h"

class CParticleChannel : public CBaseChannel
{
  public:
    CParticleChannel(CChannelManager* pOwner, CChannelData* pShared);

    void Restart() { ++m_iRestarts; }
    void SetIntensity(float f) { m_fIntensity = f; }
    void SetFading(bool bOn) { m_bFading = bOn; }
    bool IsFading() const { return m_bFading; }
    void SetSeparateHeight(bool bOn) { m_bSeparateHeight = bOn; }
    void SetWidthRange(float fMin, float fMax) { m_afWidth[0] = fMin, m_afWidth[1] = fMax; }
    void SetHeightRange(float fMin, float fMax) { m_afHeight[0] = fMin, m_afHeight[1] = fMax; }
    void SetBillboardMode(int iMode) { m_iBillboardMode = iMode; }
    void AddDirectionOffset(const EffectVector& v)
    {
        m_DirectionOffset.x += v.x, m_DirectionOffset.y += v.y, m_DirectionOffset.z += v.z;
    }

    int m_iRestarts = 0;
    float m_fIntensity = 1.0f;
    bool m_bFading = false;
    bool m_bSeparateHeight = false;
    float m_afWidth[2] = {0.0f, 0.0f};
    float m_afHeight[2] = {0.0f, 0.0f};
    int m_iBillboardMode = 0;
    EffectVector m_DirectionOffset;
};
