/*
 * Holds the keyed motion, links, material and bounds that effect channels have in common.
 * CChannelData owns the keys and the interpolator and may be shared by several channels through
 * its reference count; CBaseChannel adds the node, the links and the transform. Load or CopyFrom
 * fills the data, Reset resolves the links and calls Create, and only after the interpolator
 * exists does Update give a result. Update evaluates the keys at a time, composes the matrix from
 * link frame, position, rotation and scale, then refreshes the bounds and the node.
 * UpdateVisibility separately decides whether the channel shows.
 */
#include "engine/effects/CBaseChannel.h"

#include "engine/effects/CChannelManager.h"
#include "engine/effects/CEffectEngine.h"
#include "engine/effects/CSplineInterpolate.h"
#include "engine/effects/EffectRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Render options and blend factors as the engine numbers them.
const int SOURCE_BLEND_MODE = 11;
const int DESTINATION_BLEND_MODE = 12;
const int ENABLE_ALPHATEST = 13;
const int BLEND_ZERO = 1, BLEND_ONE = 2, BLEND_SRCCOLOR = 3, BLEND_INVSRCCOLOR = 4, BLEND_SRCALPHA = 5,
          BLEND_INVSRCALPHA = 6;
// Turns a material's stored factor index into the engine's number: index 0 gives 2 (BLEND_ONE) and
// index 1 gives 1 (BLEND_ZERO). ApplyBlendMode checks the index against the ten entries before
// reading.
const int s_aBlendFactors[10] = {2, 1, 3, 4, 5, 6, 9, 10, 7, 8};

const float TEXTURE_FRAME_SECONDS = 0.0333333f;

// NaN times sort first, so the order stays a strict one whatever a file holds.
bool KeyBefore(const CBaseFrame* a, const CBaseFrame* b)
{
    if (std::isnan(a->m_fTime))
        return !std::isnan(b->m_fTime);
    if (std::isnan(b->m_fTime))
        return false;
    return a->m_fTime < b->m_fTime;
}

// Puts the reason for a failure into the reader, so callers only have to pass on the false.
bool ReadString(std::string& s, CEffectReader& in, const char* pTooLong)
{
    switch (ReadEffectTextString(s, in))
    {
    case EFFECT_STRING_OK:
        return true;
    case EFFECT_STRING_BAD_LENGTH:
        in.Refuse("a string length passes the end of the file");
        return false;
    default:
        in.Refuse(pTooLong);
        return false;
    }
}

// Compares pointers without following them; a channel that is not in the list leaves it unchanged.
void Unlist(std::vector<CBaseChannel*>& list, const CBaseChannel* p)
{
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
}
} // namespace

// Every method that changes the matrix sets m_uStale, and Inverse works the inverse out again only
// when it is next asked for. A new method that writes m_Matrix must set it too, or Inverse returns
// the old result.
void CChannelTransform::SetMatrix(const EffectMatrix& m)
{
    m_Matrix = m;
    m_uStale = 1;
}
void CChannelTransform::Translate(float x, float y, float z)
{
    TranslateMatrix(m_Matrix, x, y, z, false);
    m_uStale = 1;
}
void CChannelTransform::Scale(float x, float y, float z)
{
    const float s[3] = {x, y, z};
    // Multiplies the three axis rows only; row 3, the translation, stays, so scaling does not move
    // the channel.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            m_Matrix(i, j) *= s[i];
    m_uStale = 1;
}
void CChannelTransform::Rotate(const EffectQuaternion& q)
{
    RotateByQuaternion(m_Matrix, q.x, q.y, q.z, q.w);
    m_uStale = 1;
}
const EffectMatrix& CChannelTransform::Inverse()
{
    if (m_uStale)
    {
        m_Inverse = m_Matrix;
        InvertMatrix(m_Inverse);
        m_uStale = 0;
    }
    return m_Inverse;
}

CChannelData::CChannelData() = default;

CChannelData::~CChannelData() { Release(false); }

// Reads the fields in the order CBaseChannel::Save writes them after the name. A refusal part way
// leaves the fields read so far in place, and no interpolator is made here: Create does that from
// m_iInterpolationMode.
bool CChannelData::Load(CEffectReader& in)
{
    in.ReadInt(m_iAnchorMode);
    in.ReadInt(m_iInterpolationMode);
    in.ReadInt(m_iMotionMode);
    in.ReadInt(m_iLocalTranslation);
    // A channel needs an interpolator for every update.
    if (m_iInterpolationMode != 0 && m_iInterpolationMode != 1)
    {
        in.Refuse("unknown interpolation mode");
        return false;
    }
    if (!ReadString(m_sPositionLink, in, "position link name too long") ||
        !ReadString(m_sOrientationLink, in, "orientation link name too long"))
        return false;
    switch (m_Material.Load(in))
    {
    case EFFECT_STRING_OK:
        break;
    case EFFECT_STRING_BAD_LENGTH:
        in.Refuse("a string length passes the end of the file");
        return false;
    default:
        in.Refuse("texture name too long");
        return false;
    }
    ClearKeyFrames();
    int32_t iKeys = 0;
    in.ReadInt(iKeys);
    // Dividing the bytes left, rather than multiplying the count, cannot overflow, and it bounds
    // the number of keys allocated by what the file can hold.
    if (iKeys < 0 || static_cast<size_t>(iKeys) > in.Left() / EFFECT_KEY_RECORD_SIZE)
    {
        in.Refuse("key count passes the end of the file");
        return false;
    }
    for (int32_t i = 0; i < iKeys; ++i)
    {
        CBaseFrame* pKey = new CBaseFrame(this);
        pKey->Load(in);
        m_Keys.push_back(pKey);
    }
    RefreshKeyFrames();
    m_Extra.clear();
    int32_t iExtra = 0;
    in.ReadInt(iExtra);
    if (iExtra < 0 || static_cast<size_t>(iExtra) > in.Left())
    {
        in.Refuse("extra size passes the end of the file");
        return false;
    }
    // The extra bytes are not interpreted here; they are kept as read, and Save writes them back.
    m_Extra.resize(static_cast<size_t>(iExtra));
    in.ReadBytes(m_Extra.data(), m_Extra.size());
    return !in.Refused();
}

void CChannelData::CopyFrom(const CChannelData& other)
{
    // Copying onto itself would delete the very keys that are to be copied.
    if (&other == this)
        return;
    m_iMotionMode = other.m_iMotionMode;
    m_iAnchorMode = other.m_iAnchorMode;
    m_iInterpolationMode = other.m_iInterpolationMode;
    m_iLocalTranslation = other.m_iLocalTranslation;
    m_sPositionLink = other.m_sPositionLink;
    m_sOrientationLink = other.m_sOrientationLink;
    m_Material.CopyFrom(other.m_Material);
    ClearKeyFrames();
    for (const CBaseFrame* pKey : other.m_Keys)
    {
        // Keys are owned by one CChannelData, so each is duplicated with this object as its owner.
        // The interpolator is not copied; if there is one here, RefreshKeyFrames rebuilds its
        // segments.
        CBaseFrame* pNew = new CBaseFrame(this);
        pNew->CopyFrom(*pKey);
        m_Keys.push_back(pNew);
    }
    RefreshKeyFrames();
    m_Extra = other.m_Extra;
}

// Must run after any change to the keys or their times: it restores the sorted order, the indices,
// the spans, the time range and the segments, each built on the one before. An empty list returns
// at once and leaves the range and the segments alone.
void CChannelData::RefreshKeyFrames()
{
    if (m_Keys.empty())
        return;
    // Keys of equal time may end up in any order among themselves, as std::sort is not stable.
    std::sort(m_Keys.begin(), m_Keys.end(), KeyBefore);
    for (size_t i = 0; i < m_Keys.size(); ++i)
        m_Keys[i]->m_iIndex = static_cast<int32_t>(i);
    for (CBaseFrame* pKey : m_Keys)
        pKey->UpdateSpan();
    m_fStart = m_Keys.front()->m_fTime;
    // The range ends at the last key's m_fNextTime, not at its m_fTime, so UpdateSpan must have
    // run for that key first.
    m_fEnd = m_Keys.back()->m_fNextTime;
    m_fDuration = m_fEnd - m_fStart;
    if (m_pInterpolator)
        m_pInterpolator->BuildSegments();
}

void CChannelData::AddKeyFrame(const CBaseFrame& key)
{
    CBaseFrame* pNew = new CBaseFrame(this);
    pNew->CopyFrom(key);
    // Finds the first later key: with keys at 0 and 1, one at 0.5 goes in at index 1. With no
    // later key it goes to the end.
    auto it = std::find_if(m_Keys.begin(), m_Keys.end(),
                           [&](const CBaseFrame* p) { return p->m_fTime > pNew->m_fTime; });
    m_Keys.insert(it, pNew);
    RefreshKeyFrames();
}

// Deletes the key, so the caller's pointer is dead afterwards. A pointer that is not in the list
// is ignored and not deleted.
void CChannelData::RemoveKeyFrame(CBaseFrame* pKey)
{
    auto it = std::find(m_Keys.begin(), m_Keys.end(), pKey);
    if (it == m_Keys.end())
        return;
    m_Keys.erase(it);
    delete pKey;
    // Needed when the last key goes: RefreshKeyFrames then returns early and would leave the
    // segments built with the removed key.
    if (m_pInterpolator)
        m_pInterpolator->ClearSegments();
    RefreshKeyFrames();
}

void CChannelData::AddDefaultKeyFrames(float t0, float t1)
{
    // AddKeyFrame stores copies, so one local key serves for both times. Existing keys are kept.
    CBaseFrame key(this);
    key.m_fTime = t0;
    AddKeyFrame(key);
    key.m_fTime = t1;
    AddKeyFrame(key);
}

void CChannelData::ClearKeyFrames()
{
    if (m_pInterpolator)
        m_pInterpolator->ClearSegments();
    for (CBaseFrame* p : m_Keys)
        delete p;
    m_Keys.clear();
}

void CChannelData::SetInterpolation(int iMode)
{
    // The new interpolator starts without segments, so the refresh below builds them from the
    // present keys. A mode other than 0 or 1 leaves none, and Update then returns false.
    delete m_pInterpolator;
    m_pInterpolator = nullptr;
    if (iMode == 0)
        m_pInterpolator = new CBaseInterpolate(this);
    else if (iMode == 1)
        m_pInterpolator = new CSplineInterpolate(this);
    RefreshKeyFrames();
}

void CChannelData::Release(bool bOnlyIfUnused)
{
    // With the flag set, data that is still counted as in use is kept whole. The destructor passes
    // false, which releases it whatever the count.
    if (bOnlyIfUnused && m_iRefCount > 0)
        return;
    m_Material.ReleaseEngineMaterial();
    m_Mesh.Release();
    ClearKeyFrames();
    delete m_pInterpolator;
    m_pInterpolator = nullptr;
    m_Extra.clear();
}

CBaseChannel::CBaseChannel(CChannelManager* pOwner, CChannelData* pShared)
    : m_pOwner(pOwner), m_pData(pShared ? pShared : new CChannelData)
{
    // Only data handed in is counted up here; data made by this channel keeps the count it starts
    // with.
    if (pShared)
        ++pShared->m_iRefCount;
}

CBaseChannel::~CBaseChannel()
{
    // Has to come before the data is deleted, because DestroyNode still calls Release on it.
    CBaseChannel::DestroyNode();
    if (--m_pData->m_iRefCount < 1)
        delete m_pData;
    m_pData = nullptr;
    // Takes this channel out of its targets' child lists. Channels that link to this one keep
    // their pointer until ForgetLink is called on them.
    DropLinks();
    m_PositionChildren.clear();
    m_OrientationChildren.clear();
}

void CBaseChannel::SetKind(int iCode)
{
    m_iKind = iCode;
    // Clearing first and copying one byte less than the size keeps the name terminated; a kind
    // without a name leaves it empty.
    std::memset(m_acTypeName, 0, sizeof m_acTypeName);
    if (const char* pName = GetChannelTypeName(iCode))
        std::strncpy(m_acTypeName, pName, sizeof m_acTypeName - 1);
}

void CBaseChannel::SetName(const char* pPrefix)
{
    std::snprintf(m_acName, sizeof m_acName, "%s_%d", pPrefix ? pPrefix : "", GetEffectNamingCounter());
}

// The order written here is the file layout that Load reads back, so a change to one needs the
// same change in the other. The result tells only whether the keys were written.
bool CBaseChannel::Save(CEffectWriter& out)
{
    WriteEffectString(m_acName, out);
    out.WriteInt(m_pData->m_iAnchorMode);
    out.WriteInt(m_pData->m_iInterpolationMode);
    out.WriteInt(m_pData->m_iMotionMode);
    out.WriteInt(m_pData->m_iLocalTranslation);
    WriteEffectString(m_pData->m_sPositionLink, out);
    WriteEffectString(m_pData->m_sOrientationLink, out);
    m_pData->m_Material.Save(out);
    bool bOk = SaveKeyFrames(out);
    out.WriteInt(static_cast<int32_t>(m_pData->m_Extra.size()));
    out.WriteBytes(m_pData->m_Extra.data(), m_pData->m_Extra.size());
    return bOk;
}

void CBaseChannel::CopyFrom(const CBaseChannel& source)
{
    std::memcpy(m_acName, source.m_acName, sizeof m_acName);
    // Channels that share one data object need only the name. Otherwise the copy changes the data
    // for every channel sharing this one's.
    if (source.m_pData != m_pData)
        m_pData->CopyFrom(*source.m_pData);
}

bool CBaseChannel::Load(CEffectReader& in)
{
    switch (ReadEffectString(m_acName, sizeof m_acName, in))
    {
    case EFFECT_STRING_OK:
        break;
    case EFFECT_STRING_BAD_LENGTH:
        in.Refuse("a string length passes the end of the file");
        return false;
    default:
        in.Refuse("channel name too long");
        return false;
    }
    return m_pData->Load(in);
}

void CBaseChannel::AddKeyFrame(const CBaseFrame& key)
{
    // The owner stays locked while the list is changed and the segments are rebuilt.
    if (m_pOwner)
        m_pOwner->Lock();
    m_pData->AddKeyFrame(key);
    if (m_pOwner)
        m_pOwner->Unlock();
}

void CBaseChannel::RefreshKeyFrames() { m_pData->RefreshKeyFrames(); }

bool CBaseChannel::Update(float fTime)
{
    // Stored even when the time is out of range, since UpdateVisibility falls back on it for a
    // channel without an owner.
    m_fTime = fTime;
    if (fTime < m_pData->m_fStart || fTime > m_pData->m_fEnd)
        return false;
    CBaseInterpolate* pInterp = m_pData->m_pInterpolator;
    if (!pInterp)
        return false;
    pInterp->Evaluate(fTime);
    ComposeTransform();
    // Taken after ComposeTransform because ApplyPathMotion may have moved the interpolator's
    // position; copied earlier, it would lack the path offset.
    m_Position = pInterp->m_Position;
    m_Rotation = pInterp->m_Rotation;
    UpdateBounds();
    if (m_iKind != EFFECT_PARTICLE && m_iKind != EFFECT_BILLBOARD && m_iNode)
    {
        float afRows[12];
        MatrixToRows(m_Transform.Matrix(), afRows);
        GetEffectEngine().SetNodeMatrix(m_iNode, afRows);
    }
    return true;
}

// With a source channel, neither interpolator nor material is made here. Without one, any existing
// interpolator is replaced, so pointers to the old one must not be kept.
void CBaseChannel::Create(const CBaseChannel* pSource, bool bCreateMaterial)
{
    if (pSource)
        return;
    SetInterpolation(m_pData->m_iInterpolationMode);
    if (bCreateMaterial)
        m_pData->m_Material.CreateEngineMaterial();
}

void CBaseChannel::DestroyNode()
{
    if (m_iNode)
        GetEffectEngine().DeleteNode(GetEffectScene(), m_iNode);
    m_iNode = 0;
    m_uVisible = 0;
    if (m_pData)
        m_pData->Release(true);
}

void CBaseChannel::RemoveKeyFrame(CBaseFrame* pKey) { m_pData->RemoveKeyFrame(pKey); }

void CBaseChannel::Reset(bool bWithDefaultKeys)
{
    // Links are found by name, so the channels named must already be in the owner. Create is
    // virtual and comes last, when the keys are in place, so a derived channel makes its node here
    // as well.
    ResolveLinks();
    if (bWithDefaultKeys)
        m_pData->AddDefaultKeyFrames(0.0f, 1.0f);
    RefreshKeyFrames();
    Create(nullptr, true);
}

void CBaseChannel::Notify(int) {}

void CBaseChannel::GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut)
{
    const EffectMatrix& m = m_Transform.Matrix();
    // Row 3 of the matrix is the channel's place. Both outputs receive the same point, and either
    // pointer may be null.
    EffectVector p{m(3, 0), m(3, 1), m(3, 2)};
    if (pOut)
        *pOut = p;
    if (pLocalOut)
        *pLocalOut = p;
}

bool CBaseChannel::Contains(const EffectVector&) { return false; }

void CBaseChannel::ComposeTransform()
{
    // The order matters: path motion shifts the interpolated position first, ApplyLinks then
    // replaces the whole matrix with the link frame, and position, rotation and scale build on
    // that. Appearance comes last and does not change the matrix.
    ApplyPathMotion();
    ApplyLinks();
    ApplyPosition();
    ApplyRotationScale();
    ApplyAppearance();
}

void CBaseChannel::ClearKeyFrames() { m_pData->ClearKeyFrames(); }

void CBaseChannel::DropLinks()
{
    if (m_pPositionLink)
        Unlist(m_pPositionLink->m_PositionChildren, this);
    if (m_pOrientationLink)
        Unlist(m_pOrientationLink->m_OrientationChildren, this);
    m_pPositionLink = m_pOrientationLink = nullptr;
}

// Clears both directions: this channel's links to pTarget and pTarget's entries among its
// children. A linked target must still be alive, because its child lists are edited here.
void CBaseChannel::ForgetLink(const CBaseChannel* pTarget)
{
    if (m_pPositionLink == pTarget)
    {
        Unlist(m_pPositionLink->m_PositionChildren, this);
        m_pPositionLink = nullptr;
    }
    if (m_pOrientationLink == pTarget)
    {
        Unlist(m_pOrientationLink->m_OrientationChildren, this);
        m_pOrientationLink = nullptr;
    }
    Unlist(m_PositionChildren, pTarget);
    Unlist(m_OrientationChildren, pTarget);
}

bool CBaseChannel::ResolveLinks()
{
    // Leaves the old targets' child lists first, so that resolving again does not keep entries for
    // links that have changed.
    DropLinks();
    if (!m_pOwner)
        return false;
    CBaseChannel* pPosition = m_pOwner->FindChannel(m_pData->m_sPositionLink.c_str());
    CBaseChannel* pOrientation = m_pOwner->FindChannel(m_pData->m_sOrientationLink.c_str());
    bool bBoth = pPosition && pOrientation;
    // Walks at most as many steps as the effect has channels, so an earlier loop cannot hang it.
    auto ClosesLoop = [&](CBaseChannel* pFrom, bool bPosition) {
        int iSteps = m_pOwner->GetChannelCount() + 2;
        // If B already follows A and A now asks to follow B, the walk goes from B to A, meets this
        // channel and the link is refused. A channel naming itself is caught at the first step.
        // Position and orientation chains are walked separately.
        for (CBaseChannel* p = pFrom; p && iSteps-- > 0; p = bPosition ? p->m_pPositionLink : p->m_pOrientationLink)
            if (p == this)
                return true;
        return false;
    };
    if (pPosition && !ClosesLoop(pPosition, true))
    {
        m_pPositionLink = pPosition;
        if (std::find(pPosition->m_PositionChildren.begin(), pPosition->m_PositionChildren.end(), this) ==
            pPosition->m_PositionChildren.end())
            pPosition->m_PositionChildren.push_back(this);
    }
    if (pOrientation && !ClosesLoop(pOrientation, false))
    {
        m_pOrientationLink = pOrientation;
        if (std::find(pOrientation->m_OrientationChildren.begin(), pOrientation->m_OrientationChildren.end(),
                      this) == pOrientation->m_OrientationChildren.end())
            pOrientation->m_OrientationChildren.push_back(this);
    }
    // True only when both names were found and neither link was refused; a single link still takes
    // effect although the result is false.
    return bBoth && m_pPositionLink && m_pOrientationLink;
}

void CBaseChannel::UpdateVisibility(bool bSkip)
{
    if (bSkip)
        return;
    float t = m_pOwner ? m_pOwner->m_fCurrentTime : m_fTime;
    CBaseInterpolate* pInterp = m_pData->m_pInterpolator;
    // Both ends of the range count as visible, matching the test in Update. SetVisible is virtual,
    // so derived channels such as CAudioChannel react to the outcome.
    bool bHidden = t < m_pData->m_fStart || t > m_pData->m_fEnd || m_pData->m_Material.m_iHidden != 0 ||
                   (pInterp && pInterp->m_iHidden != 0);
    SetVisible(!bHidden);
}

void CBaseChannel::SetVisible(bool bVisible)
{
    m_uVisible = bVisible ? 1 : 0;
    if (m_iNode)
        GetEffectEngine().SetNodeVisible(m_iNode, bVisible);
}

void CBaseChannel::SetInterpolation(int iMode) { m_pData->SetInterpolation(iMode); }

bool CBaseChannel::SaveKeyFrames(CEffectWriter& out)
{
    // The count comes first because Load reads it before the keys; the first key that fails ends
    // the writing.
    out.WriteInt(m_pData->GetKeyCount());
    for (const CBaseFrame* pKey : m_pData->m_Keys)
        if (!pKey->Save(out))
            return false;
    return true;
}

void CBaseChannel::ApplyPathMotion()
{
    CBaseInterpolate* pInterp = m_pData->m_pInterpolator;
    int iMode = m_pData->m_iMotionMode;
    if (iMode == 0 || !pInterp)
        return;
    EffectVector d = pInterp->DirectionAt(m_fTime);
    // Two keys at one place give no direction: the x axis stands in.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 0.00001f)
        d = {1.0f, 0.0f, 0.0f};
    // Builds a frame whose third row is the direction of travel, with two axes across it, placed
    // at the interpolated position. Offsets in x and y therefore swing around the path, whichever
    // way it runs.
    EffectVector u = PerpendicularUnit(d.x, d.y, d.z);
    EffectVector s;
    CrossProduct(u, d, s);
    EffectMatrix f;
    f(0, 0) = s.x, f(0, 1) = s.y, f(0, 2) = s.z;
    f(1, 0) = u.x, f(1, 1) = u.y, f(1, 2) = u.z;
    f(2, 0) = d.x, f(2, 1) = d.y, f(2, 2) = d.z;
    f(3, 0) = pInterp->m_Position.x, f(3, 1) = pInterp->m_Position.y, f(3, 2) = pInterp->m_Position.z;
    // Gives time times frequency, and a frequency of 0 divides by infinity and yields 0, so no
    // turn. At time 1.125 and frequency 2, x is 2.25, the fraction 0.25 and the angle a quarter
    // turn: with amplitude 3, modes 1 and 2 both put y at about 3, and mode 1 has x near 0.
    float x = m_fTime / (1.0f / pInterp->m_fFrequency);
    float fFraction = std::isfinite(x) ? x - std::trunc(x) : 0.0f;
    float fAngle = 6.2831855f * fFraction;
    float fAmplitude = pInterp->m_fAmplitude;
    EffectVector o;
    if (iMode == 1)
    {
        o.x = static_cast<float>(std::cos(fAngle)) * fAmplitude;
        o.y = static_cast<float>(std::sin(fAngle)) * fAmplitude;
    }
    else if (iMode == 2)
        o.y = static_cast<float>(std::sin(fAngle)) * fAmplitude;
    // Overwrites the interpolator's position, which ApplyPosition and Update read afterwards.
    TransformPoint(pInterp->m_Position, o, f);
}

void CBaseChannel::ApplyLinks()
{
    if (!m_pOwner)
        return;
    EffectVector p;
    EffectMatrix m;
    bool bFound = m_pOwner->GetLinkFrame(m_pData->m_sPositionLink.c_str(), this, &m, nullptr);
    // The place comes from row 3 of the frame found. A linked path channel is the exception: its
    // m_Position is used, as it is for a linked channel whose frame is not found.
    if (m_pPositionLink)
    {
        if (m_pPositionLink->GetKind() != EFFECT_PATH && bFound)
            p = {m(3, 0), m(3, 1), m(3, 2)};
        else
            p = m_pPositionLink->m_Position;
    }
    else if (bFound)
        p = {m(3, 0), m(3, 1), m(3, 2)};
    // Equal names take one frame whole. Different names take the axes from the orientation frame
    // and put the position link's place into row 3.
    if (m_pData->m_sPositionLink == m_pData->m_sOrientationLink)
        m_LinkFrame = m;
    else if (m_pOwner->GetLinkFrame(m_pData->m_sOrientationLink.c_str(), this, &m_LinkFrame, nullptr))
    {
        m_LinkFrame(3, 0) = p.x;
        m_LinkFrame(3, 1) = p.y;
        m_LinkFrame(3, 2) = p.z;
    }
    m_Transform.SetMatrix(m_LinkFrame);
}

void CBaseChannel::ApplyPosition()
{
    CBaseInterpolate* pInterp = m_pData->m_pInterpolator;
    if (!pInterp)
        return;
    const EffectVector& v = pInterp->m_Position;
    // Local translation goes through the matrix. Otherwise the offset is added to row 3 and
    // ignores how the link frame is turned: a place of (10, 0, 0) and an offset of (1, 2, 3) give
    // (11, 2, 3). SetMatrix also marks the inverse stale.
    if (m_pData->m_iLocalTranslation)
        m_Transform.Translate(v.x, v.y, v.z);
    else
    {
        EffectMatrix m = m_Transform.Matrix();
        m(3, 0) += v.x;
        m(3, 1) += v.y;
        m(3, 2) += v.z;
        m_Transform.SetMatrix(m);
    }
}

void CBaseChannel::ApplyRotationScale()
{
    CBaseInterpolate* pInterp = m_pData->m_pInterpolator;
    if (!pInterp)
        return;
    m_Transform.Rotate(pInterp->m_Rotation);
    // Comes after Rotate, so it stretches the axis rows that the rotation left.
    m_Transform.Scale(pInterp->m_Scale.x, pInterp->m_Scale.y, pInterp->m_Scale.z);
}

void CBaseChannel::ApplyAppearance()
{
    CBaseInterpolate* pInterp = m_pData->m_pInterpolator;
    if (!pInterp)
        return;
    CEffectMesh& mesh = m_pData->m_Mesh;
    if (mesh.m_iVertexCount > 0)
    {
        mesh.SetColour(pInterp->m_Colour.r, pInterp->m_Colour.g, pInterp->m_Colour.b, pInterp->m_fAlpha);
        UpdateEffectMesh(m_iNode, EFFECT_MESH_POSITIONS | EFFECT_MESH_COLOURS | EFFECT_MESH_TEXTURE, mesh);
        const float* afScroll = m_pData->m_Material.m_afScroll;
        if (afScroll[0] != 0.0f || afScroll[1] != 0.0f)
        {
            float t = GetEffectTotalTime();
            // The shift is the whole distance since the start, not a step: speed 0.5 after 4
            // seconds gives 2. It is therefore undone after the upload, or it would add up from
            // update to update.
            float du = t * afScroll[0], dv = t * afScroll[1];
            mesh.ScrollTexture(du, dv);
            UpdateEffectMesh(m_iNode, EFFECT_MESH_TEXTURE, mesh);
            mesh.ScrollTexture(-du, -dv);
        }
    }
    ApplyOpacityAndTexture();
}

void CBaseChannel::ApplyOpacityAndTexture()
{
    CBaseInterpolate* pInterp = m_pData->m_pInterpolator;
    CBaseMaterial& mat = m_pData->m_Material;
    if (!pInterp)
        return;
    if (mat.m_iBlendMode != 0 && m_iNode)
    {
        float fOpacity = pInterp->m_fAlpha;
        // Blended nodes stay within 0 to 0.95, so a full alpha of 1 is sent as 0.95.
        if (fOpacity > 0.95f)
            fOpacity = 0.95f;
        if (fOpacity < 0.0f)
            fOpacity = 0.0f;
        GetEffectEngine().SetNodeOpaque(m_iNode, fOpacity);
    }
    if (mat.m_iAnimated && mat.m_iEngineMaterial != -1)
    {
        mat.m_fFrameTimer += m_pOwner ? m_pOwner->m_fFrameStep : 0.0f;
        // Time adds up until a texture frame has passed, and the rest carries over. A timer of
        // 0.11 goes to about 0.077, 0.043 and 0.01, so n is 3 and the texture moves on three
        // frames in one call.
        if (mat.m_fFrameTimer > TEXTURE_FRAME_SECONDS)
        {
            int n = 1;
            mat.m_fFrameTimer -= TEXTURE_FRAME_SECONDS;
            // A stall of many frames is counted at once rather than one subtraction at a time.
            if (mat.m_fFrameTimer > 1000.0f * TEXTURE_FRAME_SECONDS || !std::isfinite(mat.m_fFrameTimer))
            {
                float fFrames = std::isfinite(mat.m_fFrameTimer) ? std::floor(mat.m_fFrameTimer / TEXTURE_FRAME_SECONDS) : 0.0f;
                // A timer of 60 seconds has lost one frame above, leaving about 59.967, which is
                // 1799 whole frames, so n becomes 1800. The cap of a million keeps the conversion
                // to int in range; an infinite timer adds nothing and returns to 0.
                n += static_cast<int>(std::min(fFrames, 1.0e6f));
                mat.m_fFrameTimer = std::isfinite(mat.m_fFrameTimer) ? std::fmod(mat.m_fFrameTimer, TEXTURE_FRAME_SECONDS) : 0.0f;
            }
            while (mat.m_fFrameTimer > TEXTURE_FRAME_SECONDS)
            {
                ++n;
                mat.m_fFrameTimer -= TEXTURE_FRAME_SECONDS;
            }
            GetEffectEngine().NextTexture(mat.m_iEngineMaterial, n, 2);
        }
    }
}

void CBaseChannel::ApplyBlendMode(int iMode)
{
    const CBaseMaterial& mat = m_pData->m_Material;
    if (iMode == -1)
        iMode = mat.m_iBlendMode;
    int iSource = -1, iDestination = -1;
    // The result is source times its factor plus destination times its factor. Mode 0 replaces,
    // mode 1 brightens, mode 2 darkens (a white source gives black), mode 3 mixes by alpha, and
    // mode 4 takes the material's own pair. Other modes leave the node's factors as they are.
    switch (iMode)
    {
    case 0:
        iSource = BLEND_ONE, iDestination = BLEND_ZERO;
        break;
    case 1:
        iSource = BLEND_SRCCOLOR, iDestination = BLEND_ONE;
        break;
    case 2:
        iSource = BLEND_ZERO, iDestination = BLEND_INVSRCCOLOR;
        break;
    case 3:
        iSource = BLEND_SRCALPHA, iDestination = BLEND_INVSRCALPHA;
        break;
    case 4:
        // Indices outside the table take the opaque factors.
        iSource = mat.m_iSourceBlend >= 0 && mat.m_iSourceBlend < 10 ? s_aBlendFactors[mat.m_iSourceBlend] : BLEND_ONE;
        iDestination = mat.m_iDestinationBlend >= 0 && mat.m_iDestinationBlend < 10
                           ? s_aBlendFactors[mat.m_iDestinationBlend]
                           : BLEND_ZERO;
        break;
    default:
        break;
    }
    if (!m_iNode)
        return;
    if (iSource != -1)
    {
        GetEffectEngine().SetNodeRenderOption(m_iNode, SOURCE_BLEND_MODE, iSource);
        GetEffectEngine().SetNodeRenderOption(m_iNode, DESTINATION_BLEND_MODE, iDestination);
    }
    // Set for every mode, including those that do not change the factors.
    GetEffectEngine().SetNodeRenderOption(m_iNode, ENABLE_ALPHATEST, mat.m_uColourKey);
}

// Makes the axis-aligned box around the turned shape box. It needs the finished transform, so
// Update calls it after ComposeTransform.
void CBaseChannel::UpdateBounds()
{
    m_BoundsMatrix = m_Transform.Matrix();
    TranslateMatrix(m_BoundsMatrix, m_ShapeOffset.x, m_ShapeOffset.y, m_ShapeOffset.z, false);
    const EffectVector& h = m_HalfExtents;
    for (int i = 0; i < 8; ++i)
    {
        // The three bits of i choose the signs of x, y and z: i = 5 gives (h.x, -h.y, h.z). The
        // first corner starts both limits, so no box from an earlier update is left in them.
        EffectVector c{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}, w;
        TransformPoint(w, c, m_BoundsMatrix);
        if (i == 0)
            m_BoundsMin = m_BoundsMax = w;
        m_BoundsMin = {std::min(m_BoundsMin.x, w.x), std::min(m_BoundsMin.y, w.y), std::min(m_BoundsMin.z, w.z)};
        m_BoundsMax = {std::max(m_BoundsMax.x, w.x), std::max(m_BoundsMax.y, w.y), std::max(m_BoundsMax.z, w.z)};
    }
}
