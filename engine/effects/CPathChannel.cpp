/*
 * Implements three channel kinds on top of the base channel: a track that is sampled for points, a
 * trail strip stretched between two moving points, and a channel that carries a model file name.
 * The trail works in two phases. SetInterpolation makes two private tracks, ResolveLinks finds the
 * two named channels, and RefreshKeyFrames then plays the effect through the key range and records
 * both points as keys. After that, Update reads only the recorded tracks, stepping back in time
 * from the current moment, and writes the strip's corners. The baked flag joins the phases: while
 * it is zero the trail neither updates nor shows.
 */
#include "engine/effects/CPathChannel.h"

#include "KLib/Utility/GUtLog.h"
#include "engine/effects/CChannelManager.h"
#include "engine/effects/EffectRuntime.h"

#include <algorithm>
#include <cstring>

namespace
{
// Turns the outcomes of a string read into a bool. Both kinds of failure also refuse the reader
// with a message, so a caller only has to return false.
bool ReadName(char* pName, size_t uSize, CEffectReader& in, const char* pTooLong)
{
    switch (ReadEffectString(pName, uSize, in))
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

// Reads the position the last Update left in the interpolator, so the track must be updated to the
// wanted time first. Without an interpolator the result is a default vector.
EffectVector InterpolatedPosition(const CPathChannel* pTrack)
{
    const CBaseInterpolate* pInterp = pTrack->GetData()->m_pInterpolator;
    return pInterp ? pInterp->m_Position : EffectVector{};
}
} // namespace

CPathChannel::CPathChannel(CChannelManager* pOwner, CChannelData* pShared) : CBaseChannel(pOwner, pShared)
{
    SetKind(EFFECT_PATH);
    SetName("Path");
}

// Moves the track itself to the random time, so its interpolator stays there until the next
// Update.
void CPathChannel::GetEmitPoint(EffectVector* pOut, EffectVector*)
{
    Update(EffectRandom(m_pData->m_fStart, m_pData->m_fEnd));
    const CBaseInterpolate* pInterp = m_pData->m_pInterpolator;
    EffectVector local = pInterp ? pInterp->m_Position : EffectVector{};
    if (pOut)
        TransformPoint(*pOut, local, GetMatrix());
}

bool CPathChannel::Contains(const EffectVector& p)
{
    // back() on an empty key list is undefined, so a track without keys contains nothing.
    if (m_pData->m_Keys.empty())
        return false;
    const EffectVector& last = m_pData->m_Keys.back()->m_Position;
    EffectVector d{p.x - last.x, p.y - last.y, p.z - last.z};
    return VectorLength(d) < 1.0f;
}

void CPathChannel::ComposeTransform() { ApplyPathMotion(); }

CDragChannel::CDragChannel(CChannelManager* pOwner, CChannelData* pShared) : CBaseChannel(pOwner, pShared)
{
    SetKind(EFFECT_DRAG);
    SetName("Drag");
}

CDragChannel::~CDragChannel() { DeleteTracks(); }

// Clears both pointers after the delete, so that calling it again, as the destructor does after
// DestroyNode, deletes only null.
void CDragChannel::DeleteTracks()
{
    delete m_pFirstTrack;
    delete m_pSecondTrack;
    m_pFirstTrack = m_pSecondTrack = nullptr;
}

bool CDragChannel::Save(CEffectWriter& out)
{
    bool bOk = CBaseChannel::Save(out);
    out.WriteFloat(m_fTrailLength);
    WriteEffectString(m_acFirstPoint, out);
    WriteEffectString(m_acSecondPoint, out);
    return bOk;
}

bool CDragChannel::Load(CEffectReader& in)
{
    if (!CBaseChannel::Load(in))
        return false;
    // Fields missing at the very end of the file keep their defaults.
    in.ReadFloat(m_fTrailLength);
    return ReadName(m_acFirstPoint, sizeof m_acFirstPoint, in, "drag point name too long") &&
           ReadName(m_acSecondPoint, sizeof m_acSecondPoint, in, "drag point name too long");
}

// A source of another kind passes on its base part only. The names are copied but not the found
// channels or the tracks, so the copy has to resolve its links and bake for itself.
void CDragChannel::CopyFrom(const CBaseChannel& source)
{
    CBaseChannel::CopyFrom(source);
    if (const CDragChannel* p = dynamic_cast<const CDragChannel*>(&source))
    {
        m_fTrailLength = p->m_fTrailLength;
        std::memcpy(m_acFirstPoint, p->m_acFirstPoint, sizeof m_acFirstPoint);
        std::memcpy(m_acSecondPoint, p->m_acSecondPoint, sizeof m_acSecondPoint);
    }
}

// Replaces both tracks with empty ones in the new mode. Their recorded keys are lost with the old
// tracks and come back only through BakePaths.
void CDragChannel::SetInterpolation(int iMode)
{
    CBaseChannel::SetInterpolation(iMode);
    DeleteTracks();
    for (CPathChannel** pp : {&m_pFirstTrack, &m_pSecondTrack})
    {
        CPathChannel* pTrack = new CPathChannel(m_pOwner, nullptr);
        pTrack->GetData()->m_iInterpolationMode = iMode;
        pTrack->GetData()->m_iMotionMode = 0;
        pTrack->SetInterpolation(iMode);
        *pp = pTrack;
    }
}

bool CDragChannel::ResolveLinks()
{
    // Cleared first, so a failed lookup cannot leave a pointer from an earlier resolve behind.
    m_pFirstPoint = m_pSecondPoint = nullptr;
    if (!m_pOwner)
        return false;
    m_pFirstPoint = m_pOwner->FindChannel(m_acFirstPoint);
    m_pSecondPoint = m_pOwner->FindChannel(m_acSecondPoint);
    return m_pFirstPoint && m_pSecondPoint;
}

void CDragChannel::RefreshKeyFrames()
{
    CBaseChannel::RefreshKeyFrames();
    BakePaths();
}

// Samples both points every 0.05 seconds. With 40 channels the budget allows 12000 / 40 = 300
// keys, or 15 seconds of trail; up to 10 channels the cap of 1200 keys applies. If a track or a
// point is absent it returns before touching the baked flag.
void CDragChannel::BakePaths()
{
    if (!m_pFirstTrack || !m_pSecondTrack || !m_pFirstPoint || !m_pSecondPoint || !m_pOwner)
        return;
    // Kept out of the effect's updates while its own tracks are rebuilt.
    m_iBaked = 0;
    m_pOwner->Lock();
    m_pFirstTrack->ClearKeyFrames();
    m_pSecondTrack->ClearKeyFrames();
    const char* apNames[2] = {m_acFirstPoint, m_acSecondPoint};
    CChannelData* apTracks[2] = {m_pFirstTrack->GetData(), m_pSecondTrack->GetData()};
    // Every key brings the whole effect to its time: an effect of many channels gets fewer keys.
    int iMaxKeys = std::min(EFFECT_DRAG_MAX_KEYS, EFFECT_DRAG_BAKE_BUDGET / std::max(1, m_pOwner->GetChannelCount()));
    int iKeys = 0;
    // A range from 0 to 0.12 gets keys at 0, 0.05 and 0.10, so the last key can lie a little
    // before the end. From about 1048576 upwards neighbouring floats are 0.125 apart, and adding
    // 0.05 rounds back to t; without the test below the loop would not end.
    for (float t = m_pData->m_fStart; t <= m_pData->m_fEnd; t += EFFECT_DRAG_BAKE_STEP)
    {
        // A key range too long (or too far out for the step to move t) is baked only in part.
        if (iKeys == iMaxKeys || t + EFFECT_DRAG_BAKE_STEP == t)
        {
            debug_out.DisplayMsg(1, "Effect Fail !", "drag trail cut after %d keys(channel:%s)", iKeys, GetName());
            break;
        }
        m_pOwner->UpdateChannels(t, false);
        for (int k = 0; k < 2; ++k)
        {
            // A point without a link frame is recorded at this channel's own place, which keeps
            // both tracks at the same number of keys.
            EffectMatrix m;
            if (!m_pOwner->GetLinkFrame(apNames[k], this, &m, nullptr))
                m = GetMatrix();
            // Times only grow, so each key goes at the end; the tracks are refreshed once after.
            CBaseFrame* pKey = new CBaseFrame(apTracks[k]);
            pKey->m_fTime = t;
            // Row 3 of the matrix holds the translation; the point's rotation and scale are not
            // recorded.
            pKey->m_Position = {m(3, 0), m(3, 1), m(3, 2)};
            apTracks[k]->m_Keys.push_back(pKey);
        }
        ++iKeys;
    }
    for (CChannelData* pTrack : apTracks)
        pTrack->RefreshKeyFrames();
    m_pOwner->Unlock();
    m_iBaked = 1;
}

// Ignores both arguments and builds a strip of its own, as Update rewrites the vertices. The 10 by
// 10 size is only a start value.
void CDragChannel::Create(const CBaseChannel*, bool)
{
    CBaseChannel::Create(nullptr, true);
    if (!m_pData->m_Mesh.BuildStrip(EFFECT_DRAG_SEGMENTS, 10.0f, 10.0f))
        return;
    m_iNode = CreateMeshNode(GetEffectScene(), m_pData, true, false);
    ApplyBlendMode(-1);
}

bool CDragChannel::Update(float fTime)
{
    if (!m_iBaked)
        return false;
    CBaseChannel::Update(fTime);
    CEffectMesh& mesh = m_pData->m_Mesh;
    if (!m_pFirstTrack || !m_pSecondTrack || mesh.m_iVertexCount < 4 * EFFECT_DRAG_SEGMENTS ||
        mesh.m_Vertices.size() < static_cast<size_t>(4 * EFFECT_DRAG_SEGMENTS))
        return true;
    // The tail never reaches back before the first key time. At time 1.0 with length 0.2 it lies
    // at 0.8 and the step is -0.01; at time 0.1 with start 0 it stops at 0 and the step shrinks to
    // -0.005.
    float fTo = std::max(fTime - m_fTrailLength, m_pData->m_fStart);
    float fStep = (fTo - fTime) / EFFECT_DRAG_SEGMENTS;
    float d = fTime;
    for (int i = 0; i < EFFECT_DRAG_SEGMENTS; ++i)
    {
        m_pFirstTrack->Update(d);
        m_pSecondTrack->Update(d);
        // Copied out before the tracks move on, because the next Update overwrites the
        // interpolators.
        EffectVector a0 = InterpolatedPosition(m_pFirstTrack), b0 = InterpolatedPosition(m_pSecondTrack);
        d += fStep;
        m_pFirstTrack->Update(d);
        m_pSecondTrack->Update(d);
        EffectVector a1 = InterpolatedPosition(m_pFirstTrack), b1 = InterpolatedPosition(m_pSecondTrack);
        // The corners go round the quad: out along the first track, across, and back along the
        // second. Segment i owns vertices 4i to 4i + 3, so neighbouring quads repeat positions
        // instead of sharing vertices.
        const EffectVector* apCorners[4] = {&a0, &a1, &b1, &b0};
        for (int k = 0; k < 4; ++k)
        {
            EffectMeshVertex& v = mesh.m_Vertices[static_cast<size_t>(4 * i + k)];
            v.x = apCorners[k]->x;
            v.y = apCorners[k]->y;
            v.z = apCorners[k]->z;
        }
    }
    return true;
}

void CDragChannel::UpdateVisibility(bool bSkip)
{
    // Without both points there is no trail to show, only the flat strip it was built as.
    if (!m_iBaked)
    {
        if (!bSkip && IsVisible())
            SetVisible(false);
        return;
    }
    CBaseChannel::UpdateVisibility(bSkip);
}

// The tracks go with the node. Until SetInterpolation makes new ones, Update leaves the mesh
// alone.
void CDragChannel::DestroyNode()
{
    CBaseChannel::DestroyNode();
    DeleteTracks();
}

CModelChannel::CModelChannel(CChannelManager* pOwner, CChannelData* pShared) : CBaseChannel(pOwner, pShared)
{
    SetKind(EFFECT_MODEL);
    SetName("Model");
}

bool CModelChannel::Save(CEffectWriter& out)
{
    bool bOk = CBaseChannel::Save(out);
    WriteEffectString(m_acModelFile, out);
    return bOk;
}

bool CModelChannel::Load(CEffectReader& in)
{
    if (!CBaseChannel::Load(in))
        return false;
    return ReadName(m_acModelFile, sizeof m_acModelFile, in, "model file name too long");
}

void CModelChannel::CopyFrom(const CBaseChannel& source)
{
    CBaseChannel::CopyFrom(source);
    if (const CModelChannel* p = dynamic_cast<const CModelChannel*>(&source))
        std::memcpy(m_acModelFile, p->m_acModelFile, sizeof m_acModelFile);
}

// Only the base part is created; the model name is carried along and no mesh is built from it
// here.
void CModelChannel::Create(const CBaseChannel* pSource, bool) { CBaseChannel::Create(pSource, true); }
