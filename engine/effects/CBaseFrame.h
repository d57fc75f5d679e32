/*
 * Declares the data a channel animates with and the objects that blend it. A CBaseFrame holds the
 * values at one time, a CBaseInterpolateFrame the differences between two neighbouring keys, and a
 * CBaseInterpolate owns those segments and keeps the latest blended result in its public members.
 * All three reach the key list through pointers to the channel data, which must outlive them.
 */
#pragma once
// Key frames, the channel material and the linear interpolator of the effect runtime. Times are seconds
// of effect time; colours are three floats in 0..1.
#include "engine/effects/EffectUtil.h"

#include <cstdint>
#include <vector>

// Only pointers are needed here; CBaseChannel.h, which defines CChannelData, includes this header
// itself.
class CChannelData;
class CBaseInterpolate;

struct EffectColour
{
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

// Texture, colour and blend settings of a channel, together with the handle of the engine material
// made from them. There is no destructor to free the handle, so the holder has to call
// ReleaseEngineMaterial.
class CBaseMaterial
{
  public:
    // 16 bytes with the terminator.
    char m_acTextureName[16] = {};
    // -1 means that no engine material exists.
    int32_t m_iEngineMaterial = -1;
    int32_t m_iSpare = 0;
    float m_fDefaultAlpha = 1.0f;
    float m_fDefaultFourth = 1.0f;
    EffectColour m_Colour;
    EffectColour m_aSpareColours[3];
    float m_afScroll[2] = {0.0f, 0.0f};
    int32_t m_iBlendMode = 0;
    int32_t m_iSourceBlend = 0;
    int32_t m_iDestinationBlend = 1;
    float m_fFrameTimer = 0.0f;
    int32_t m_iFaceMode = 1;
    int32_t m_iHidden = 0;
    int32_t m_iAnimated = 0;
    uint8_t m_uColourKey = 0;
    uint8_t m_auKeyColour[3] = {0, 0, 0};
    uint8_t m_uSpareByte = 0;
    // Zero keeps ReleaseEngineMaterial from deleting the handle.
    uint8_t m_uOwnsEngineMaterial = 1;

    void Save(CEffectWriter& out) const;
    void CopyFrom(const CBaseMaterial& source);
    // The texture name's result; a field missing at the end of the file keeps its value.
    EffectStringResult Load(CEffectReader& in);
    int CreateEngineMaterial();
    void ReleaseEngineMaterial();
};

class CBaseFrame
{
  public:
    explicit CBaseFrame(CChannelData* pOwner);
    virtual ~CBaseFrame() = default;

    // The 112-byte record.
    virtual int Save(CEffectWriter& out) const;
    virtual void CopyFrom(const CBaseFrame& source);
    virtual int Load(CEffectReader& in);
    virtual void UpdateSpan();
    virtual void ApplyMaterial(const CBaseMaterial& material);

    // Position in the owner's key list. While it is -1, UpdateSpan gives the key no successor and
    // a zero span.
    int32_t m_iIndex = -1;
    float m_fTime = -1.0f;
    float m_fNextTime = -1.0f;
    float m_fSpan = 0.0f;
    // Not owned, and may be null.
    CChannelData* m_pOwner;
    int32_t m_iHidden = 0;
    EffectVector m_Position;
    EffectQuaternion m_Rotation;
    EffectVector m_Scale{1.0f, 1.0f, 1.0f};
    EffectColour m_Colour;
    float m_fAlpha = 1.0f;
    float m_fFourth = 1.0f;
    float m_fFrequency = 5.0f;
    float m_fAmplitude = 5.0f;
};

// Time 4, position 12, rotation 16, scale 12, four colours 48, hidden flag 4 and four floats 16
// add up to 112.
const int EFFECT_KEY_RECORD_SIZE = 112;

class CBaseInterpolateFrame
{
  public:
    CBaseInterpolateFrame(CBaseInterpolate* pOwner, int iIndex) : m_pOwner(pOwner), m_iIndex(iIndex) {}
    virtual ~CBaseInterpolateFrame() = default;
    // Takes keys index and index + 1 of the owner's channel data.
    virtual void Build();

    CBaseInterpolate* m_pOwner;
    // Both point into the channel data's keys and dangle once those keys are deleted, until Build
    // runs again.
    const CBaseFrame* m_pFrom = nullptr;
    const CBaseFrame* m_pTo = nullptr;
    int32_t m_iIndex;
    float m_fStart = 0.0f, m_fEnd = 0.0f, m_fSpan = 0.0f;
    EffectVector m_PositionDiff, m_ScaleDiff;
    // EffectColour defaults to white, so a zero difference has to be spelled out.
    EffectColour m_ColourDiff{0.0f, 0.0f, 0.0f};
    float m_fAlphaDiff = 0.0f, m_fFourthDiff = 0.0f, m_fFrequencyDiff = 0.0f, m_fAmplitudeDiff = 0.0f;
};

class CBaseInterpolate
{
  public:
    explicit CBaseInterpolate(CChannelData* pOwner) : m_pOwner(pOwner) {}
    // The segments are deleted through raw pointers, so a copy would free them twice.
    CBaseInterpolate(const CBaseInterpolate&) = delete;
    CBaseInterpolate& operator=(const CBaseInterpolate&) = delete;

    // In this and the Interpolate methods f is the fraction of the segment passed, 0 at its first
    // key and 1 at its second.
    virtual EffectVector Direction(float f, const CBaseInterpolateFrame& seg);
    virtual void InterpolatePosition(float f, const CBaseInterpolateFrame& seg);
    virtual void InterpolateMotion(float f, const CBaseInterpolateFrame& seg);
    virtual void InterpolateRotationScale(float f, const CBaseInterpolateFrame& seg);
    virtual void InterpolateColour(float f, const CBaseInterpolateFrame& seg);
    virtual ~CBaseInterpolate();
    virtual void ClearSegments();
    virtual void BuildSegments();
    virtual void Interpolate(float f, const CBaseInterpolateFrame& seg);
    // True only when a segment holds the time; false can still come with freshly written values.
    virtual bool Evaluate(float fTime);
    virtual EffectVector DirectionAt(float fTime);

    CChannelData* GetOwner() const { return m_pOwner; }
    int GetSegmentCount() const { return m_iSegmentCount; }

    CChannelData* m_pOwner;
    // The segment Evaluate looked at last, borrowed from m_Segments; ClearSegments sets it back to
    // null.
    CBaseInterpolateFrame* m_pCurrent = nullptr;
    int32_t m_iSegmentCount = 0;
    int32_t m_iHidden = 0;
    EffectVector m_Position;
    EffectVector m_Scale{1.0f, 1.0f, 1.0f};
    EffectQuaternion m_Rotation;
    EffectColour m_Colour{0.0f, 0.0f, 0.0f};
    float m_fAlpha = 1.0f;
    float m_fFourth = 0.0f;
    float m_fFrequency = 0.0f;
    float m_fAmplitude = 0.0f;
    // Owned, in key order: entry i runs from key i to key i + 1.
    std::vector<CBaseInterpolateFrame*> m_Segments;
};
