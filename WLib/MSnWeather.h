#pragma once
// Weather of a space: up to three effects (rain, snow, falling leaves) that hang under the active camera's
// target, one of them chosen at random intervals and faded in and out slowly, plus a wandering wind. The
// active effect's colour and fog offsets feed the day/night lighting, which a change re-applies through
// the environment stamp's serial.
#include "KLib/Utility/GUtTypes.h"
#include "WLib/GxInterface/GxIMSnWeather.h"

class GUtConfiguration;
class MSnSFX;
class _MSnWeatherSet;

enum
{
    MX_WEATHER_EFFECTS = 3,
};

class _MSnWeatherBase : public _GxIMSnWeatherBase
{
  public:
    // An empty file name gives an effect without a node; it still writes its offsets.
    _MSnWeatherBase(_MSnWeatherSet* pSet, float fMin, float fMax, int iChance, const char* pFile);
    ~_MSnWeatherBase() override;
    _MSnWeatherBase(const _MSnWeatherBase&) = delete;
    _MSnWeatherBase& operator=(const _MSnWeatherBase&) = delete;

    virtual void SetIntensity(float fIntensity) = 0;

    MSnSFX* EffectNode() const { return m_pEffect; }
    float MinIntensity() const { return m_fMinIntensity; }
    float MaxIntensity() const { return m_fMaxIntensity; }
    float Intensity() const { return m_fIntensity; }
    float Target() const { return m_fTarget; }
    // Held to 0..1; a value that is not a number counts as 0.
    void Target(float fTarget) { m_fTarget = fTarget > 1.0f ? 1.0f : (fTarget >= 0.0f ? fTarget : 0.0f); }
    int Chance() const { return m_iChance; }

    // Makes the node a child of the universe's active camera 0's target, when there is one.
    void AttachToCamera();
    // The wind on the particles, then one fade step towards the target; TRUE when the intensity moved.
    BOOL FadeStep();
    // Particle shapes and the wind, passed to every particle channel of the effect.
    void SetParticleSizes(float fWidthMin, float fWidthMax, float fHeightMin, float fHeightMax);
    void SetParticleMode(int iMode);
    void AddParticleForce(const float* pfForce);

  protected:
    // Shows the node for a non-zero intensity and gives the effect its particle share and sound volume.
    void _ApplyToEffect(float fIntensity);

    _MSnWeatherSet* m_pSet;
    MSnSFX* m_pEffect;
    float m_fMinIntensity;
    float m_fMaxIntensity;
    float m_fIntensity;
    float m_fTarget;
    int m_iChance;
};

class _MSnWeatherRain : public _MSnWeatherBase
{
  public:
    using _MSnWeatherBase::_MSnWeatherBase;
    void SetIntensity(float fIntensity) override;
};

class _MSnWeatherSnow : public _MSnWeatherBase
{
  public:
    using _MSnWeatherBase::_MSnWeatherBase;
    void SetIntensity(float fIntensity) override;
};

class _MSnWeatherLeaves : public _MSnWeatherBase
{
  public:
    using _MSnWeatherBase::_MSnWeatherBase;
    void SetIntensity(float fIntensity) override;
};

class _MSnWeatherSet
{
  public:
    explicit _MSnWeatherSet(int iUniverseIdx);
    ~_MSnWeatherSet();
    _MSnWeatherSet(const _MSnWeatherSet&) = delete;
    _MSnWeatherSet& operator=(const _MSnWeatherSet&) = delete;

    // WEATHEREFFECT1..3 and WINDBLOW; returns 1.
    int ReadKeys(GUtConfiguration& config);
    // Once per animation call of the owning space.
    void Animate(int iFrames);
    void Switch(BOOL bOn);
    // The random choice of the current effect and its target intensity.
    void Choose();
    void AttachToCamera();
    // The stamp serial that follows; it wraps to 0 after 1024.
    static int NextSerial(int iSerial);

    int UniverseIdx() const { return m_iUniverseIdx; }
    // Slot 0..2; null for an empty or unknown slot.
    _MSnWeatherBase* Effect(int iSlot) const;
    // Replaces the effect in the slot (owned); an index outside the slots deletes the effect.
    void SetEffect(int iSlot, _MSnWeatherBase* pEffect);
    int CurrentEffect() const { return m_iCurrentEffect; }
    int PreviousEffect() const { return m_iPreviousEffect; }
    float TargetIntensity() const { return m_fTargetIntensity; }
    BOOL IsOn() const { return m_bSwitchedOn; }
    int ChangeTimer() const { return m_iChangeTimer; }
    const float* Wind() const { return m_fWind; }
    const float* PreviousWind() const { return m_fPreviousWind; }
    const float* WindMin() const { return m_fWindMin; }
    const float* WindMax() const { return m_fWindMax; }

    // The offsets the lighting adds; each effect writes all of them for its intensity.
    const float* ColourOffset() const { return m_fColourOffset; }
    const float* FogColourOffset() const { return m_fFogColourOffset; }
    float FogIntensityOffset() const { return m_fFogIntensityOffset; }
    void SetOffsets(float fColour, float fFogIntensity);

  private:
    float m_fWind[3];
    float m_fPreviousWind[3];
    float m_fColourOffset[3];
    float m_fFogColourOffset[3];
    float m_fFogIntensityOffset;
    _MSnWeatherBase* m_pEffect[MX_WEATHER_EFFECTS];
    float m_fWindMin[3];
    float m_fWindMax[3];
    int m_iUniverseIdx;
    int m_iCurrentEffect;
    int m_iPreviousEffect;
    float m_fTargetIntensity;
    int m_bSwitchedOn;
    int m_iChangeTimer;
};
