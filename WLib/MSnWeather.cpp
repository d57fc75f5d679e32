/*
 * Runs the weather of one universe: draws an effect at random, fades its strength and lets a
 * random wind push its particles. ReadKeys fills the slots and the wind range, Switch turns the
 * set on, and Animate then drives the rest: it lets Choose pick a slot when the timer is due,
 * hands over the targets, moves the wind and calls FadeStep on each effect. An effect's
 * SetIntensity writes the colour and fog offsets into the shared set, and a changed intensity
 * raises the serial of the universe's environment stamp.
 */
#include "WLib/MSnWeather.h"

#include "KLib/Math/GMhScalar.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtRand.h"
#include "KLib/Utility/GUtString.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnSFX.h"
#include "WLib/MSnUniverse.h"
#include "engine/effects/CChannelManager.h"

#include <cmath>
#include <cstdio>

namespace
{
enum
{
    // The highest serial in use, so NextSerial runs through 0..1024.
    MX_SERIAL_WRAP = 1024,
    // In percent; even a very likely effect keeps a 15 in 100 chance of ending at each choice.
    MX_CONTINUE_CHANCE_CAP = 85,
};

int AnimateFPSOf(int iUniverseIdx)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(iUniverseIdx, FALSE);
    // A rate of 0 or below would stop the fade (and divide by zero).
    return pUniverse && pUniverse->AnimateFPS() > 0 ? pUniverse->AnimateFPS() : 1;
}
} // namespace

// Effects.

_MSnWeatherBase::_MSnWeatherBase(_MSnWeatherSet* pSet, float fMin, float fMax, int iChance, const char* pFile)
    : m_pSet(pSet), m_pEffect(nullptr), m_fMinIntensity(fMin), m_fMaxIntensity(fMax), m_fIntensity(0.0f),
      m_fTarget(0.0f), m_iChance(iChance)
{
    // Without a file m_pEffect stays null, which every method that uses the node has to check.
    if (pFile && pFile[0])
    {
        // Hidden until an intensity shows it; then it plays looped.
        m_pEffect = new MSnSFX(pFile, 0, nullptr, nullptr, nullptr, nullptr, FALSE, pSet->UniverseIdx());
        AttachToCamera();
    }
}

_MSnWeatherBase::~_MSnWeatherBase()
{
    delete m_pEffect;
}

// Switch calls this again because the active camera can have changed since construction. With no
// universe, camera or target node the present parent stays as it is.
void _MSnWeatherBase::AttachToCamera()
{
    if (!m_pEffect)
        return;
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_pSet->UniverseIdx(), FALSE);
    MSnCamera* pCamera = pUniverse ? pUniverse->ActiveCamera(0) : nullptr;
    if (pCamera && pCamera->MxTargetNode())
        m_pEffect->ParentNode(pCamera->MxTargetNode(), false, 2, TRUE);
}

// Does not store the intensity. Switch depends on that: it can apply 0 here and still find the old
// value in m_fIntensity.
void _MSnWeatherBase::_ApplyToEffect(float fIntensity)
{
    if (!m_pEffect)
        return;
    m_pEffect->Show(fIntensity != 0.0f, -1, 2);
    if (CChannelManager* pEffect = m_pEffect->GxIGetEffect())
    {
        pEffect->SetIntensity(fIntensity);
        pEffect->SetVolume(fIntensity);
    }
}

void _MSnWeatherBase::SetParticleSizes(float fWidthMin, float fWidthMax, float fHeightMin, float fHeightMax)
{
    CChannelManager* pEffect = m_pEffect ? m_pEffect->GxIGetEffect() : nullptr;
    if (!pEffect)
        return;
    pEffect->SetParticleSeparateHeight(true);
    pEffect->SetParticleWidthRange(fWidthMin, fWidthMax);
    pEffect->SetParticleHeightRange(fHeightMin, fHeightMax);
}

void _MSnWeatherBase::SetParticleMode(int iMode)
{
    if (CChannelManager* pEffect = m_pEffect ? m_pEffect->GxIGetEffect() : nullptr)
        pEffect->SetParticleBillboardMode(iMode);
}

void _MSnWeatherBase::AddParticleForce(const float* pfForce)
{
    if (CChannelManager* pEffect = m_pEffect ? m_pEffect->GxIGetEffect() : nullptr)
        pEffect->AddParticleDirectionOffset(EffectVector{pfForce[0], pfForce[1], pfForce[2]});
}

BOOL _MSnWeatherBase::FadeStep()
{
    // Take back the last step's wind and give the current one.
    const float* pfPrevious = m_pSet->PreviousWind();
    // Taking back the old wind before adding the new one keeps the offsets from piling up: winds
    // of 2 and then 3 leave 3 on the particles, not 5. This needs one call for each move of the
    // set's wind, which Animate provides.
    const float afBack[3] = {-pfPrevious[0], -pfPrevious[1], -pfPrevious[2]};
    AddParticleForce(afBack);
    AddParticleForce(m_pSet->Wind());

    // The exact comparison works because the last branch below assigns the target itself instead
    // of adding a step, so a finished fade gives exactly 0.
    const float d = m_fTarget - m_fIntensity;
    if (d == 0.0f)
        return FALSE;
    // At an animation rate of 30 a step is about 0.00017, so a fade from 0 to 1 takes around 6000
    // calls.
    const float s = 0.005f / static_cast<float>(AnimateFPSOf(m_pSet->UniverseIdx()));
    if (d > s)
        m_fIntensity += s;
    else if (d < -s)
        m_fIntensity -= s;
    else
        m_fIntensity = m_fTarget;
    SetIntensity(m_fIntensity);
    return TRUE;
}

void _MSnWeatherRain::SetIntensity(float fIntensity)
{
    // Darkens and adds fog in proportion: intensity 0.5 gives a colour offset of -0.15 and a fog
    // offset of 0.6.
    m_pSet->SetOffsets(-0.3f * fIntensity, 1.2f * fIntensity);
    _ApplyToEffect(fIntensity);
}

void _MSnWeatherSnow::SetIntensity(float fIntensity)
{
    // Brightens instead of darkening: intensity 0.5 gives 0.1 for the colour and 1.1 for the fog.
    m_pSet->SetOffsets(0.2f * fIntensity, 2.2f * fIntensity);
    _ApplyToEffect(fIntensity);
}

void _MSnWeatherLeaves::SetIntensity(float fIntensity)
{
    // Zeros are written, not skipped, so that values left in the set by another effect do not stay
    // in force.
    m_pSet->SetOffsets(0.0f, 0.0f);
    _ApplyToEffect(fIntensity);
}

// The set.

_MSnWeatherSet::_MSnWeatherSet(int iUniverseIdx)
    : m_fWind{}, m_fPreviousWind{}, m_fColourOffset{}, m_fFogColourOffset{},
      m_fFogIntensityOffset(0.0f), m_pEffect{}, m_fWindMin{}, m_fWindMax{}, m_iUniverseIdx(iUniverseIdx),
      m_iCurrentEffect(-1), m_iPreviousEffect(-1), m_fTargetIntensity(0.0f), m_bSwitchedOn(0),
      m_iChangeTimer(0)
{
    AttachToCamera();
}

_MSnWeatherSet::~_MSnWeatherSet()
{
    for (_MSnWeatherBase*& p : m_pEffect)
    {
        delete p;
        p = nullptr;
    }
}

_MSnWeatherBase* _MSnWeatherSet::Effect(int iSlot) const
{
    return iSlot >= 0 && iSlot < MX_WEATHER_EFFECTS ? m_pEffect[iSlot] : nullptr;
}

// Takes ownership in both cases, so the caller must not delete the effect afterwards. The old
// effect is deleted first, so never pass the one already in the slot. The current index is left
// alone, which is why Choose and Animate check the slot for null.
void _MSnWeatherSet::SetEffect(int iSlot, _MSnWeatherBase* pEffect)
{
    if (iSlot < 0 || iSlot >= MX_WEATHER_EFFECTS)
    {
        delete pEffect;
        return;
    }
    delete m_pEffect[iSlot];
    m_pEffect[iSlot] = pEffect;
}

void _MSnWeatherSet::SetOffsets(float fColour, float fFogIntensity)
{
    for (int i = 0; i < 3; ++i)
        m_fColourOffset[i] = m_fFogColourOffset[i] = fColour;
    m_fFogIntensityOffset = fFogIntensity;
}

void _MSnWeatherSet::AttachToCamera()
{
    for (_MSnWeatherBase* p : m_pEffect)
        if (p)
            p->AttachToCamera();
}

namespace
{
// The values of the current label, each read once, with what a missing one stands for.
class ValueReader
{
  public:
    explicit ValueReader(GUtConfiguration& config) : m_Config(config), m_bFirst(true) {}
    // Each call uses up one value, so callers must read in the order of the file. After the first
    // missing value m_bDone makes all later calls return null.
    const GUtString* Next()
    {
        const GUtString* p = m_bFirst ? m_Config.GetFirstParameter() : m_Config.GetNextParameter();
        m_bFirst = false;
        // Past the end stays past the end.
        if (!p)
            m_bDone = true;
        return m_bDone ? nullptr : p;
    }
    // A value that is not a finite number reads as the default.
    float Float(float fDefault)
    {
        const GUtString* p = Next();
        const float f = p ? p->ToFloat() : fDefault;
        return std::isfinite(f) ? f : fDefault;
    }
    int Int(int iDefault)
    {
        const GUtString* p = Next();
        return p ? p->ToInteger() : iDefault;
    }
    GUtString Text()
    {
        const GUtString* p = Next();
        return p ? *p : GUtString();
    }

  private:
    GUtConfiguration& m_Config;
    bool m_bFirst;
    bool m_bDone = false;
};
} // namespace

int _MSnWeatherSet::ReadKeys(GUtConfiguration& config)
{
    for (int n = 1; n <= MX_WEATHER_EFFECTS; ++n)
    {
        char szKey[24];
        std::snprintf(szKey, sizeof(szKey), "WEATHEREFFECT%d", n);
        if (!config.FindLabel(szKey))
            continue;
        ValueReader values(config);
        const GUtString sKind = values.Text().ToUpper();
        // One statement for each value fixes the reading order; as arguments of a single call they
        // could be evaluated in any order.
        const float fMin = values.Float(0.0f);
        const float fMax = values.Float(1.0f);
        const int iChance = values.Int(0);
        const GUtString sFile = values.Text();
        float p[4];
        for (float& f : p)
            f = values.Float(0.0f);
        const int iMode = values.Int(0);

        _MSnWeatherBase* pEffect = nullptr;
        if (sKind == "RAIN")
            pEffect = new _MSnWeatherRain(this, fMin, fMax, iChance, sFile.c_str());
        else if (sKind == "SNOW")
            pEffect = new _MSnWeatherSnow(this, fMin, fMax, iChance, sFile.c_str());
        else if (sKind == "LEAVES")
            pEffect = new _MSnWeatherLeaves(this, fMin, fMax, iChance, sFile.c_str());
        // An unknown kind leaves the slot as it was, and the sizes and mode below then go to the
        // effect already there.
        if (pEffect)
            SetEffect(n - 1, pEffect);

        _MSnWeatherBase* pSlot = m_pEffect[n - 1];
        // Missing sizes read as 0, so fewer than four values leave the effect's own sizes
        // untouched.
        if (pSlot && p[0] != 0.0f && p[1] != 0.0f && p[2] != 0.0f && p[3] != 0.0f)
            pSlot->SetParticleSizes(p[0], p[1], p[2], p[3]);
        if (pSlot && iMode == 2)
            pSlot->SetParticleMode(2);
    }
    if (config.FindLabel("WINDBLOW"))
    {
        ValueReader values(config);
        for (float& f : m_fWindMin)
            f = values.Float(0.0f);
        // The minimum must be complete first, as it is the default here: three values 1 2 3 alone
        // give a minimum and maximum of 1 2 3.
        for (int i = 0; i < 3; ++i)
            m_fWindMax[i] = values.Float(m_fWindMin[i]);
    }
    return 1;
}

void _MSnWeatherSet::Choose()
{
    if (m_iCurrentEffect == -1)
    {
        int aiCumulative[MX_WEATHER_EFFECTS];
        int iSum = 0;
        for (int i = 0; i < MX_WEATHER_EFFECTS; ++i)
        {
            // Running sums turn the chances into ranges of r. Chances 20, 30 and 0 give 20, 50,
            // 50: r up to 20 picks slot 0, 21 to 50 slot 1, and above 50 nothing. When the sum
            // passes 100, the later slots lose out.
            iSum += m_pEffect[i] ? m_pEffect[i]->Chance() : 0;
            aiCumulative[i] = iSum;
        }
        const int r = GUtRand() % 100 + 1;
        int iChoice = -1;
        for (int i = 0; i < MX_WEATHER_EFFECTS && iChoice == -1; ++i)
            if (aiCumulative[i] >= r && m_pEffect[i])
                iChoice = i;
        if (iChoice != m_iCurrentEffect)
        {
            m_iPreviousEffect = m_iCurrentEffect;
            m_iCurrentEffect = iChoice;
        }
        m_fTargetIntensity = iChoice == -1
                                 ? 0.0f
                                 : GMhRandFloat(m_pEffect[iChoice]->MinIntensity(),
                                                m_pEffect[iChoice]->MaxIntensity(), -1.0f, 1000, 60, 5);
        return;
    }
    _MSnWeatherBase* pCurrent = m_pEffect[m_iCurrentEffect];
    const int iChance = pCurrent ? pCurrent->Chance() : 0;
    // A running effect is favoured over a fresh draw: chance 30 continues on r up to 45, while
    // chance 60 gives 90 and is cut to 85.
    int w = static_cast<int>(static_cast<float>(iChance) * 1.5f);
    if (w > MX_CONTINUE_CHANCE_CAP)
        w = MX_CONTINUE_CHANCE_CAP;
    const int r = GUtRand() % 100 + 1;
    if (w < r || !pCurrent)
    {
        // Ending leads to no effect, never straight to another one; a new effect can be drawn at
        // the next choice at the earliest.
        m_iPreviousEffect = m_iCurrentEffect;
        m_iCurrentEffect = -1;
        m_fTargetIntensity = 0.0f;
        return;
    }
    m_fTargetIntensity = GMhRandFloat(pCurrent->MinIntensity(), pCurrent->MaxIntensity(), -1.0f, 1000, 60, 5);
}

void _MSnWeatherSet::Animate(int iFrames)
{
    if (!m_bSwitchedOn)
        return;
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    const int iPeriod = pUniverse ? pUniverse->GetChangeWeatherPeriod() : -1;
    if (iPeriod > 0)
    {
        // Widened before multiplying so that a long period cannot overflow int. A rate of 30 and a
        // period of 60 make 1800 frames.
        const long long llDue = static_cast<long long>(AnimateFPSOf(m_iUniverseIdx)) * iPeriod;
        if (m_iChangeTimer < llDue)
            m_iChangeTimer += iFrames;
        else
        {
            Choose();
            if (m_iPreviousEffect != -1 && m_iPreviousEffect != m_iCurrentEffect &&
                m_pEffect[m_iPreviousEffect])
                m_pEffect[m_iPreviousEffect]->Target(0.0f);
            if (m_iCurrentEffect != -1 && m_pEffect[m_iCurrentEffect])
                m_pEffect[m_iCurrentEffect]->Target(m_fTargetIntensity);
            m_iChangeTimer = 0;
        }
    }

    for (int i = 0; i < 3; ++i)
    {
        // Saved before the new draw, because FadeStep below needs both values to swap the wind on
        // the particles.
        m_fPreviousWind[i] = m_fWind[i];
        m_fWind[i] = GMhRandFloat(m_fWindMin[i], m_fWindMax[i], m_fPreviousWind[i], 1000, 80, 10);
    }

    BOOL bChanged = FALSE;
    for (_MSnWeatherBase* p : m_pEffect)
        if (p && p->FadeStep())
            bChanged = TRUE;
    if (bChanged && pUniverse)
    {
        // The hour is kept and only the serial moves, which marks the stamp as changed although no
        // time has passed.
        const MSnEnvStamp& now = pUniverse->EnvStamp();
        pUniverse->SetNextEnvStamp(MSnEnvStamp(now.m_fHour, NextSerial(now.m_iSerial)));
    }
}

int _MSnWeatherSet::NextSerial(int iSerial)
{
    return iSerial >= MX_SERIAL_WRAP ? 0 : iSerial + 1;
}

void _MSnWeatherSet::Switch(BOOL bOn)
{
    m_bSwitchedOn = bOn ? 1 : 0;
    AttachToCamera();
    for (_MSnWeatherBase* p : m_pEffect)
    {
        if (!p)
            continue;
        if (p->EffectNode())
            p->EffectNode()->Show(bOn ? TRUE : FALSE, -1, 2);
        // Comes after Show because it decides the final visibility: an effect at intensity 0 is
        // hidden again even when switching on. Switching off applies 0 but keeps the stored
        // intensity, so switching on resumes from there.
        p->SetIntensity(bOn ? p->Intensity() : 0.0f);
    }
}
