#pragma once
// Moves a channel along a natural cubic spline per axis through its key positions; everything else is
// interpolated linearly. With fewer than three keys, repeated key times or a failed spline the channel
// moves linearly.
#include "engine/effects/CBaseFrame.h"
#include "engine/effects/EffectSpline.h"

#include <vector>

class CSplineInterpolate : public CBaseInterpolate
{
  public:
    explicit CSplineInterpolate(CChannelData* pOwner) : CBaseInterpolate(pOwner) {}
    ~CSplineInterpolate() override;

    EffectVector Direction(float f, const CBaseInterpolateFrame& seg) override;
    void InterpolatePosition(float f, const CBaseInterpolateFrame& seg) override;
    void ClearSegments() override;
    void BuildSegments() override;
    void ReleaseSplines();

    bool HasSplines() const { return m_apSplines[0] && m_apSplines[1] && m_apSplines[2]; }

    // One per axis x, y, z; each carries its own lookup accelerator.
    EffectSplineAxis* m_apSplines[3] = {nullptr, nullptr, nullptr};
    std::vector<double> m_KeyTimes;
    std::vector<double> m_aKeyValues[3];
};
