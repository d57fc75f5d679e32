/*
 * Saves, loads and copies key frames and channel materials, and blends neighbouring keys into the
 * values a channel has at a given time. UpdateSpan gives a key the time to its successor,
 * BuildSegments turns each neighbouring pair of keys into a segment of stored differences, and
 * Evaluate picks the segment holding the time and blends along it. Segments keep plain pointers to
 * keys held by the channel data, so after keys are added, removed or edited the spans must be
 * refreshed first and the segments rebuilt second, before the next Evaluate.
 */
#include "engine/effects/CBaseFrame.h"

#include "engine/effects/CBaseChannel.h"
#include "engine/effects/CEffectEngine.h"
#include "engine/effects/EffectRuntime.h"

#include <cstring>

namespace
{
void WriteColour(const EffectColour& c, CEffectWriter& out)
{
    out.WriteFloat(c.r);
    out.WriteFloat(c.g);
    out.WriteFloat(c.b);
}
void ReadColour(EffectColour& c, CEffectReader& in)
{
    in.ReadFloat(c.r);
    in.ReadFloat(c.g);
    in.ReadFloat(c.b);
}
void ReadVector(EffectVector& v, CEffectReader& in)
{
    in.ReadFloat(v.x);
    in.ReadFloat(v.y);
    in.ReadFloat(v.z);
}
void WriteVector(const EffectVector& v, CEffectWriter& out)
{
    out.WriteFloat(v.x);
    out.WriteFloat(v.y);
    out.WriteFloat(v.z);
}
} // namespace

// The order and widths here are the file layout that Load walks through, so a change to one needs
// the same change in the other. The engine handle, its ownership flag, the animated flag and the
// frame timer are runtime state and are not written.
void CBaseMaterial::Save(CEffectWriter& out) const
{
    WriteEffectString(m_acTextureName, out);
    out.WriteInt(m_iSpare);
    WriteColour(m_Colour, out);
    for (const EffectColour& c : m_aSpareColours)
        WriteColour(c, out);
    out.WriteFloat(m_fDefaultAlpha);
    out.WriteFloat(m_fDefaultFourth);
    out.WriteByte(m_uColourKey);
    out.WriteBytes(m_auKeyColour, 3);
    out.WriteByte(m_uSpareByte);
    out.WriteInt(m_iFaceMode);
    out.WriteInt(m_iHidden);
    out.WriteFloat(m_afScroll[0]);
    out.WriteFloat(m_afScroll[1]);
    out.WriteInt(m_iBlendMode);
    out.WriteInt(m_iSourceBlend);
    out.WriteInt(m_iDestinationBlend);
}

EffectStringResult CBaseMaterial::Load(CEffectReader& in)
{
    EffectStringResult r = ReadEffectString(m_acTextureName, sizeof m_acTextureName, in);
    // The name comes first in the record, so a refused name returns before the later fields are
    // touched.
    if (r != EFFECT_STRING_OK)
        return r;
    in.ReadInt(m_iSpare);
    ReadColour(m_Colour, in);
    // Steps over the spare colours: 3 colours x 3 floats x 4 bytes = 36 bytes.
    in.Skip(36);
    in.ReadFloat(m_fDefaultAlpha);
    in.ReadFloat(m_fDefaultFourth);
    in.ReadByte(m_uColourKey);
    for (uint8_t& u : m_auKeyColour)
        in.ReadByte(u);
    in.ReadByte(m_uSpareByte);
    in.ReadInt(m_iFaceMode);
    in.ReadInt(m_iHidden);
    in.ReadFloat(m_afScroll[0]);
    in.ReadFloat(m_afScroll[1]);
    in.ReadInt(m_iBlendMode);
    in.ReadInt(m_iSourceBlend);
    in.ReadInt(m_iDestinationBlend);
    return EFFECT_STRING_OK;
}

// The engine handle and its ownership flag are left alone, so the copy does not end up sharing the
// source's engine material; it gets its own through CreateEngineMaterial.
void CBaseMaterial::CopyFrom(const CBaseMaterial& s)
{
    std::memcpy(m_acTextureName, s.m_acTextureName, sizeof m_acTextureName);
    m_iSpare = s.m_iSpare;
    m_fDefaultAlpha = s.m_fDefaultAlpha;
    m_fDefaultFourth = s.m_fDefaultFourth;
    m_Colour = s.m_Colour;
    m_uColourKey = s.m_uColourKey;
    std::memcpy(m_auKeyColour, s.m_auKeyColour, 3);
    m_uSpareByte = s.m_uSpareByte;
    m_iFaceMode = s.m_iFaceMode;
    m_iHidden = s.m_iHidden;
    m_afScroll[0] = s.m_afScroll[0];
    m_afScroll[1] = s.m_afScroll[1];
    m_iBlendMode = s.m_iBlendMode;
    m_iSourceBlend = s.m_iSourceBlend;
    m_iDestinationBlend = s.m_iDestinationBlend;
}

// Gives 1 with or without a texture, so a caller that needs to know whether a material was made
// must look at m_iEngineMaterial.
int CBaseMaterial::CreateEngineMaterial()
{
    int iScene = GetEffectScene();
    if (m_acTextureName[0] == '\0')
    {
        m_iEngineMaterial = -1;
        return 1;
    }
    // The old handle has to go before the next line overwrites it, as no other copy is kept here.
    if (m_iEngineMaterial != -1)
        GetEffectEngine().DeleteMaterial(iScene, m_iEngineMaterial);
    m_iEngineMaterial =
        GetEffectEngine().CreateMaterial(iScene, GetFileBaseName(m_acTextureName), m_uColourKey != 0, m_auKeyColour);
    const char* pExtension = GetFileExtension(m_acTextureName);
    // Only the all-upper and all-lower spellings match; a mixed one such as "Ifl" leaves the
    // texture marked as not animated.
    m_iAnimated = (std::strcmp(pExtension, "IFL") == 0 || std::strcmp(pExtension, "ifl") == 0) ? 1 : 0;
    return 1;
}

void CBaseMaterial::ReleaseEngineMaterial()
{
    // A material that does not own its handle leaves the engine object alone. Resetting to -1
    // makes a second call do nothing.
    if (m_uOwnsEngineMaterial && m_iEngineMaterial != -1)
    {
        GetEffectEngine().DeleteMaterial(GetEffectScene(), m_iEngineMaterial);
        m_iEngineMaterial = -1;
    }
}

CBaseFrame::CBaseFrame(CChannelData* pOwner) : m_pOwner(pOwner)
{
    // A new key starts with the material's colour, alpha and fourth value; without an owner it
    // keeps the defaults from the class.
    if (pOwner)
        ApplyMaterial(pOwner->m_Material);
}

int CBaseFrame::Save(CEffectWriter& out) const
{
    out.WriteFloat(m_fTime);
    WriteVector(m_Position, out);
    out.WriteFloat(m_Rotation.x);
    out.WriteFloat(m_Rotation.y);
    out.WriteFloat(m_Rotation.z);
    out.WriteFloat(m_Rotation.w);
    WriteVector(m_Scale, out);
    // The record has room for four colours and the key has one, so it is repeated to fill 4 x 12 =
    // 48 bytes.
    for (int i = 0; i < 4; ++i)
        WriteColour(m_Colour, out);
    out.WriteInt(m_iHidden);
    out.WriteFloat(m_fAlpha);
    out.WriteFloat(m_fFourth);
    out.WriteFloat(m_fFrequency);
    out.WriteFloat(m_fAmplitude);
    return 1;
}

int CBaseFrame::Load(CEffectReader& in)
{
    in.ReadFloat(m_fTime);
    ReadVector(m_Position, in);
    in.ReadFloat(m_Rotation.x);
    in.ReadFloat(m_Rotation.y);
    in.ReadFloat(m_Rotation.z);
    in.ReadFloat(m_Rotation.w);
    ReadVector(m_Scale, in);
    ReadColour(m_Colour, in);
    // The first of the four colours was taken above; the other three are 36 bytes.
    in.Skip(36);
    in.ReadInt(m_iHidden);
    in.ReadFloat(m_fAlpha);
    in.ReadFloat(m_fFourth);
    in.ReadFloat(m_fFrequency);
    in.ReadFloat(m_fAmplitude);
    // Brings the file's rotation to unit length, which the slerp between keys relies on.
    NormalizeQuaternion(m_Rotation);
    // Only the upper side is limited; a negative alpha passes through as read.
    if (m_fAlpha > 1.0f)
        m_fAlpha = 1.0f;
    return 1;
}

// Index, owner, next time and span describe the key's place in its own list, so they are not taken
// from the source.
void CBaseFrame::CopyFrom(const CBaseFrame& s)
{
    m_fTime = s.m_fTime;
    m_Position = s.m_Position;
    m_Rotation = s.m_Rotation;
    m_Scale = s.m_Scale;
    m_Colour = s.m_Colour;
    m_iHidden = s.m_iHidden;
    m_fAlpha = s.m_fAlpha;
    m_fFourth = s.m_fFourth;
    m_fFrequency = s.m_fFrequency;
    m_fAmplitude = s.m_fAmplitude;
}

void CBaseFrame::UpdateSpan()
{
    // With keys at 0, 2 and 5, key 1 gets next time 5 and span 3. The last key, or one without an
    // owner or index, has no successor and gets span 0.
    if (m_pOwner && m_iIndex >= 0 && m_iIndex < m_pOwner->GetKeyCount() - 1)
    {
        m_fNextTime = m_pOwner->m_Keys[m_iIndex + 1]->m_fTime;
        m_fSpan = m_fNextTime - m_fTime;
    }
    else
    {
        m_fNextTime = m_fTime;
        m_fSpan = 0.0f;
    }
}

void CBaseFrame::ApplyMaterial(const CBaseMaterial& material)
{
    m_Colour = material.m_Colour;
    m_fAlpha = material.m_fDefaultAlpha;
    m_fFourth = material.m_fDefaultFourth;
}

// Needs key m_iIndex + 1 to exist and UpdateSpan to have run on the first key, since end and span
// are copied from it, not worked out here.
void CBaseInterpolateFrame::Build()
{
    CChannelData* pData = m_pOwner->GetOwner();
    const CBaseFrame& a = *pData->m_Keys[m_iIndex];
    const CBaseFrame& b = *pData->m_Keys[m_iIndex + 1];
    m_pFrom = &a;
    m_pTo = &b;
    m_fStart = a.m_fTime;
    m_fEnd = a.m_fNextTime;
    m_fSpan = a.m_fSpan;
    m_PositionDiff = {b.m_Position.x - a.m_Position.x, b.m_Position.y - a.m_Position.y,
                      b.m_Position.z - a.m_Position.z};
    m_ScaleDiff = {b.m_Scale.x - a.m_Scale.x, b.m_Scale.y - a.m_Scale.y, b.m_Scale.z - a.m_Scale.z};
    m_ColourDiff = {b.m_Colour.r - a.m_Colour.r, b.m_Colour.g - a.m_Colour.g, b.m_Colour.b - a.m_Colour.b};
    m_fAlphaDiff = b.m_fAlpha - a.m_fAlpha;
    m_fFourthDiff = b.m_fFourth - a.m_fFourth;
    m_fFrequencyDiff = b.m_fFrequency - a.m_fFrequency;
    m_fAmplitudeDiff = b.m_fAmplitude - a.m_fAmplitude;
}

// Inside a destructor the virtual call resolves to this class's ClearSegments, not to an override.
CBaseInterpolate::~CBaseInterpolate() { ClearSegments(); }

// The fraction is unused because a straight segment has the same direction along its whole length.
EffectVector CBaseInterpolate::Direction(float, const CBaseInterpolateFrame& seg)
{
    EffectVector d = seg.m_PositionDiff;
    NormalizeVector(d);
    return d;
}

void CBaseInterpolate::InterpolatePosition(float f, const CBaseInterpolateFrame& seg)
{
    const EffectVector& p = seg.m_pFrom->m_Position;
    m_Position = {p.x + f * seg.m_PositionDiff.x, p.y + f * seg.m_PositionDiff.y, p.z + f * seg.m_PositionDiff.z};
}

void CBaseInterpolate::InterpolateMotion(float f, const CBaseInterpolateFrame& seg)
{
    m_fFrequency = seg.m_pFrom->m_fFrequency + f * seg.m_fFrequencyDiff;
    m_fAmplitude = seg.m_pFrom->m_fAmplitude + f * seg.m_fAmplitudeDiff;
}

void CBaseInterpolate::InterpolateRotationScale(float f, const CBaseInterpolateFrame& seg)
{
    // Rotation is the one value blended from both keys directly; the others use the first key plus
    // f times a stored difference.
    SlerpQuaternion(m_Rotation, seg.m_pFrom->m_Rotation, seg.m_pTo->m_Rotation, f);
    const EffectVector& s = seg.m_pFrom->m_Scale;
    m_Scale = {s.x + f * seg.m_ScaleDiff.x, s.y + f * seg.m_ScaleDiff.y, s.z + f * seg.m_ScaleDiff.z};
}

void CBaseInterpolate::InterpolateColour(float f, const CBaseInterpolateFrame& seg)
{
    const CBaseFrame& a = *seg.m_pFrom;
    m_Colour = {a.m_Colour.r + f * seg.m_ColourDiff.r, a.m_Colour.g + f * seg.m_ColourDiff.g,
                a.m_Colour.b + f * seg.m_ColourDiff.b};
    m_fAlpha = a.m_fAlpha + f * seg.m_fAlphaDiff;
    m_fFourth = a.m_fFourth + f * seg.m_fFourthDiff;
}

void CBaseInterpolate::ClearSegments()
{
    for (CBaseInterpolateFrame* p : m_Segments)
        delete p;
    m_Segments.clear();
    m_iSegmentCount = 0;
    m_pCurrent = nullptr;
}

void CBaseInterpolate::BuildSegments()
{
    int iKeys = m_pOwner->GetKeyCount();
    // An unchanged key count refills the existing segments in place, so pointers to them,
    // m_pCurrent included, stay valid. One key with no segments also lands here and does nothing.
    if (iKeys == m_iSegmentCount + 1)
    {
        for (CBaseInterpolateFrame* p : m_Segments)
            p->Build();
        return;
    }
    ClearSegments();
    // Three keys give two segments; none or one give none, and the count never goes to -1.
    m_iSegmentCount = iKeys > 0 ? iKeys - 1 : 0;
    for (int i = 0; i < m_iSegmentCount; ++i)
    {
        CBaseInterpolateFrame* p = new CBaseInterpolateFrame(this, i);
        p->Build();
        m_Segments.push_back(p);
    }
}

void CBaseInterpolate::Interpolate(float f, const CBaseInterpolateFrame& seg)
{
    // A flag cannot be blended, so the earlier key's value holds for the whole segment.
    m_iHidden = seg.m_pFrom->m_iHidden;
    InterpolatePosition(f, seg);
    InterpolateMotion(f, seg);
    InterpolateRotationScale(f, seg);
    InterpolateColour(f, seg);
}

bool CBaseInterpolate::Evaluate(float fTime)
{
    if (m_Segments.empty())
        return false;
    // Before the start the first key's values are still written, although the result is false;
    // past the end the last segment is blended with fraction 1 in the same way.
    if (fTime < m_pOwner->m_fStart)
    {
        Interpolate(0.0f, *m_Segments.front());
        return false;
    }
    if (fTime > m_pOwner->m_fEnd)
    {
        Interpolate(1.0f, *m_Segments.back());
        return false;
    }
    for (CBaseInterpolateFrame* p : m_Segments)
    {
        m_pCurrent = p;
        // The end is exclusive, so a time on a shared key belongs to the later segment. Two keys
        // at the same time form an empty range that cannot match, which keeps the division below
        // away from a zero span.
        if (p->m_fStart <= fTime && fTime < p->m_fEnd)
        {
            // In a segment from 2 to 5, time 3.5 gives 1.5 / 3 = 0.5.
            Interpolate((fTime - p->m_fStart) / p->m_fSpan, *p);
            return true;
        }
    }
    return false;
}

// Leaves the blended members untouched, unlike Evaluate, and falls back to the x axis when no
// segment holds the time.
EffectVector CBaseInterpolate::DirectionAt(float fTime)
{
    if (fTime >= m_pOwner->m_fStart && fTime <= m_pOwner->m_fEnd)
        for (CBaseInterpolateFrame* p : m_Segments)
            if (p->m_fStart <= fTime && fTime < p->m_fEnd)
                return Direction((fTime - p->m_fStart) / p->m_fSpan, *p);
    return EffectVector{1.0f, 0.0f, 0.0f};
}
