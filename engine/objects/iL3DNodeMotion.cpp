// Playing a node's key track: frames, blends of frames and of weighted frame lists, key samples, the
// playback words and the node's own blend tree.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
bool HasTranslation(uint32_t uFormat)
{
    return (uFormat & POSITION) != 0;
}

bool IsMatrixTrack(uint32_t uFormat)
{
    // Only the low 24 bits are compared, so a track still counts as a matrix track whatever its
    // top byte holds.
    return (uFormat & 0xFFFFFFu) == MATRIX12;
}

// Frames beyond this name no key of any track (and would not convert to an index).
bool IsFrame(float f)
{
    // NaN and infinity fail the comparison too. The limit lies below the largest int, so the floor
    // of an accepted frame, and the key after it, can be cast to int.
    return std::fabs(f) < 2e9f;
}

// Rotation and translation of the track at a frame (translation 0 without one).
void Sample(const iL3DMotionData* pMotion, float fFrame, float* q, float* t)
{
    // Identity and zero go in first, so a rejected frame still gives the caller a usable pose
    // instead of uninitialised floats.
    q[0] = 1.0f;
    q[1] = q[2] = q[3] = 0.0f;
    t[0] = t[1] = t[2] = 0.0f;
    if (!IsFrame(fFrame))
        return;
    pMotion->SampleQuaternion(q, t, fFrame);
    // A matrix track carries its translation in its own layout, so it keeps it even without the
    // POSITION bit.
    if (!HasTranslation(pMotion->GetFormat()) && !IsMatrixTrack(pMotion->GetFormat()))
        t[0] = t[1] = t[2] = 0.0f;
}

// w is the share of the second pose: translations 10 and 20 with w 0.25 give 12.5. The weight is
// not clamped here.
void Blend(const float* qa, const float* ta, const float* qb, const float* tb, float w, float* q, float* t)
{
    KxSlerp(qa, qb, w, q);
    for (int k = 0; k < 3; ++k)
        t[k] = (1.0f - w) * ta[k] + w * tb[k];
}

// The samples of the list's frames blended in order: each next one with its weight over the sum so far.
bool BlendList(const iL3DMotionData* pMotion, const iL3DFrameWeightList* pList, float* q, float* t)
{
    // On false, q and t have not been written, so callers must stop before using them.
    if (!pMotion || !pList || pList->IsEmpty())
        return false;
    const iL3DFrameWeight& first = pList->m_Entries.front();
    Sample(pMotion, static_cast<float>(first.m_iFrame), q, t);
    float fSum = first.m_fWeight;
    for (std::size_t i = 1; i < pList->m_Entries.size(); ++i)
    {
        const iL3DFrameWeight& e = pList->m_Entries[i];
        float qn[4], tn[3], qa[4], ta[3];
        Sample(pMotion, static_cast<float>(e.m_iFrame), qn, tn);
        fSum += e.m_fWeight;
        // Weights 0.5, 0.25 and 0.25 blend the second sample in at 0.25 / 0.75 and the third at
        // 0.25 / 1, which leaves the translations mixed 0.5, 0.25 and 0.25. The weights need not
        // add up to 1. When the sum is near zero the entry is skipped rather than divided by it.
        const float w = std::fabs(fSum) > KX_TINY ? e.m_fWeight / fSum : 0.0f;
        // The result so far is copied out, so that Blend never reads from the arrays it is
        // writing.
        std::memcpy(qa, q, sizeof(qa));
        std::memcpy(ta, t, sizeof(ta));
        Blend(qa, ta, qn, tn, w, q, t);
    }
    return true;
}

// Key values from a rotation and translation in the track's layout.
uint32_t WriteKey(const iL3DMotionData* pMotion, const float* q, const float* t, float* pOut, int* pSize)
{
    // Writes 12 floats for a matrix track, 7 for rotation with translation and 4 for rotation
    // alone. pOut must have room for that many. Either output pointer may be null, so a caller can
    // ask for the size only.
    const uint32_t uFormat = pMotion->GetFormat();
    int n = 0;
    float v[12];
    if (IsMatrixTrack(uFormat))
    {
        KxQuaternionToMatrix(q, v);
        v[9] = t[0];
        v[10] = t[1];
        v[11] = t[2];
        n = 12;
    }
    else
    {
        std::memcpy(v, q, 4 * sizeof(float));
        n = 4;
        if (HasTranslation(uFormat))
        {
            std::memcpy(v + 4, t, 3 * sizeof(float));
            n = 7;
        }
    }
    if (pOut)
        std::memcpy(pOut, v, static_cast<std::size_t>(n) * sizeof(float));
    if (pSize)
        *pSize = n;
    return uFormat;
}
} // namespace

void iL3DNode::FreeMotion()
{
    if (!m_pAnimation)
        return;
    iL3DMotionData::Delete(m_pAnimation->m_pMotionData);
    // The animation record stays, with its pose state. Clearing the pointer matters because the
    // playback methods test it to decide whether there is a track.
    m_pAnimation->m_pMotionData = nullptr;
}

namespace
{
// The matrix holds nine rotation floats followed by the translation at 9 to 11. The pivot is added
// to the translation, and a missing pivot counts as zero.
void SetLocal(iL3DNode* pNode, const float* q, const float* t)
{
    float m[12];
    KxQuaternionToMatrix(q, m);
    const float* pPivot = pNode->GetPivot();
    for (int k = 0; k < 3; ++k)
        m[9 + k] = t[k] + (pPivot ? pPivot[k] : 0.0f);
    pNode->SetMatrix(m, 0);
}
} // namespace

void iL3DNode::ApplyMotionFrame(float fFrame)
{
    const iL3DMotionData* pMotion = m_pAnimation ? m_pAnimation->m_pMotionData : nullptr;
    // On any of these the stored frame and the node's matrix both stay as they were.
    if (!pMotion || pMotion->GetKeyCount() <= 0 || !IsFrame(fFrame))
        return;
    // This is a frame of the whole track, not an offset within a pose. NextFrame steps on from it,
    // and GetFrame subtracts the pose start again.
    m_pAnimation->m_fCurrentFrame = fFrame;
    float m[12];
    KxSetIdentity43(m);
    pMotion->SampleMatrix(fFrame, m);
    if (!HasTranslation(pMotion->GetFormat()) && !IsMatrixTrack(pMotion->GetFormat()))
        m[9] = m[10] = m[11] = 0.0f;
    for (int k = 0; k < 3; ++k)
        m[9 + k] += m_pAnimation->m_afPivot[k];
    SetMatrix(m, 0);
}

// Leaves m_fCurrentFrame alone, unlike ApplyMotionFrame. The cut-frame blend in NextFrame relies
// on that to hold the current pose still, and the overlapping blend stores its frames itself.
void iL3DNode::ApplyBlendedFrames(float fFrameA, float fFrameB, float fWeight)
{
    const iL3DMotionData* pMotion = m_pAnimation ? m_pAnimation->m_pMotionData : nullptr;
    if (!pMotion || pMotion->GetKeyCount() <= 0)
        return;
    float qa[4], ta[3], qb[4], tb[3], q[4], t[3];
    Sample(pMotion, fFrameA, qa, ta);
    Sample(pMotion, fFrameB, qb, tb);
    Blend(qa, ta, qb, tb, fWeight, q, t);
    SetLocal(this, q, t);
}

// fTime is the time within a blend tree, kept in the same field that otherwise holds a track
// frame. m_iBlendTreeMode tells readers which of the two it is.
void iL3DNode::ApplyBlendPose(const iL3DFrameWeightList* pList, float fTime)
{
    const iL3DMotionData* pMotion = m_pAnimation ? m_pAnimation->m_pMotionData : nullptr;
    float q[4], t[3];
    if (!pMotion || pMotion->GetKeyCount() <= 0 || !BlendList(pMotion, pList, q, t))
        return;
    m_pAnimation->m_fCurrentFrame = fTime;
    SetLocal(this, q, t);
}

// Gives the key values in the track's own layout without moving the node or adding its pivot. A
// return of 0 means nothing was written.
uint32_t iL3DNode::SampleMotion(float fFrame, float* pOut, int* pSize) const
{
    const iL3DMotionData* pMotion = m_pAnimation ? m_pAnimation->m_pMotionData : nullptr;
    if (!pMotion || pMotion->GetKeyCount() <= 0 || !IsFrame(fFrame))
        return 0;
    const float fWhole = std::floor(fFrame);
    // Rounding rather than flooring lets a frame a hair below 7 use key 7 itself, so the stored
    // key is copied without passing through a blend.
    if (std::fabs(fFrame - std::round(fFrame)) < KX_TINY)
    {
        const int n = static_cast<int>(std::round(fFrame));
        const float* pKey = const_cast<iL3DMotionData*>(pMotion)->GetKey(n);
        // Without a stored key at that frame, the code falls through to interpolation.
        if (pKey)
        {
            const int iStride = pMotion->GetStride();
            if (pOut)
                std::memcpy(pOut, pKey, static_cast<std::size_t>(iStride) * sizeof(float));
            if (pSize)
                *pSize = iStride;
            return pMotion->GetFormat();
        }
    }
    // Frame 12.25 blends keys 12 and 13 with weight 0.25. Because floor rounds down, frame -0.25
    // gives keys -1 and 0 with weight 0.75.
    const int n = static_cast<int>(fWhole);
    return InterpolateKeys(n, n + 1, fFrame - fWhole, pOut, pSize);
}

uint32_t iL3DNode::InterpolateKeys(int iFrameA, int iFrameB, float fWeight, float* pOut, int* pSize) const
{
    const iL3DMotionData* pMotion = m_pAnimation ? m_pAnimation->m_pMotionData : nullptr;
    if (!pMotion || pMotion->GetKeyCount() <= 0)
        return 0;
    float qa[4], ta[3], qb[4], tb[3], q[4], t[3];
    Sample(pMotion, static_cast<float>(iFrameA), qa, ta);
    Sample(pMotion, static_cast<float>(iFrameB), qb, tb);
    // Root keys hold a movement in the rotation slot that may be all zeros: blend those linearly.
    if (!IsMatrixTrack(pMotion->GetFormat()))
    {
        // The linear mix is computed first and stands unless both inputs have a squared length
        // above KX_TINY; only then does slerp replace it.
        for (int k = 0; k < 4; ++k)
            q[k] = (1.0f - fWeight) * qa[k] + fWeight * qb[k];
        const float fDot = qa[0] * qb[0] + qa[1] * qb[1] + qa[2] * qb[2] + qa[3] * qb[3];
        const float fLa = qa[0] * qa[0] + qa[1] * qa[1] + qa[2] * qa[2] + qa[3] * qa[3];
        const float fLb = qb[0] * qb[0] + qb[1] * qb[1] + qb[2] * qb[2] + qb[3] * qb[3];
        // The comparison of fDot with itself is false only for NaN.
        if (fLa > KX_TINY && fLb > KX_TINY && fDot == fDot)
            KxSlerp(qa, qb, fWeight, q);
    }
    else
        KxSlerp(qa, qb, fWeight, q);
    for (int k = 0; k < 3; ++k)
        t[k] = (1.0f - fWeight) * ta[k] + fWeight * tb[k];
    return WriteKey(pMotion, q, t, pOut, pSize);
}

uint32_t iL3DNode::SampleBlendPose(const iL3DFrameWeightList* pList, float* pOut, int* pSize) const
{
    const iL3DMotionData* pMotion = m_pAnimation ? m_pAnimation->m_pMotionData : nullptr;
    float q[4], t[3];
    if (!pMotion || pMotion->GetKeyCount() <= 0 || !BlendList(pMotion, pList, q, t))
        return 0;
    // Same blend as ApplyBlendPose, but it goes out as key values: the pivot is not added and the
    // node's matrix and time stay unchanged.
    return WriteKey(pMotion, q, t, pOut, pSize);
}

// An argument of -1 or more is stored and anything lower keeps the field, so (-2, 4, -2, -2)
// changes only the next pose. NextFrame reads connect kind 0 as a single pose, 1 as an overlap at
// the end of the current pose and other values as a cut-frame connection. m_sBlending tells it
// whether that blend has begun.
void iL3DNode::SetPoseState(int iCurrentPose, int iNextPose, int iBlending, int iConnectKind)
{
    iL3DNodeAnimation* a = GetAnimation();
    if (iCurrentPose >= -1)
        a->m_iCurrentPose = iCurrentPose;
    if (iNextPose >= -1)
        a->m_iNextPose = iNextPose;
    if (iBlending >= -1)
        a->m_sBlending = static_cast<int16_t>(iBlending);
    if (iConnectKind >= -1)
        a->m_sConnectKind = static_cast<int16_t>(iConnectKind);
}

// Only the stored numbers change and no pose is applied. Values below -1 keep their field, and so
// does NaN, because it fails the comparison.
void iL3DNode::SetPoseFrames(float fCurrentFrame, float fNextFrame, float fProgress)
{
    iL3DNodeAnimation* a = GetAnimation();
    if (fCurrentFrame >= -1.0f)
        a->m_fCurrentFrame = fCurrentFrame;
    if (fNextFrame >= -1.0f)
        a->m_fNextFrame = fNextFrame;
    if (fProgress >= -1.0f)
        a->m_fBlendProgress = fProgress;
}

namespace
{
// The node's blend tree set when the node can play tree i of it.
iLSyBlendTreeSet* TreeSetFor(const iL3DNodeAnimation* a, int iTree)
{
    // A set returned from here surely has tree i, which is why callers use GetTree(i) without
    // testing it again.
    if (!a || !a->m_pMotionData || !KxFindPoseSet(a->m_uPoseSet))
        return nullptr;
    iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(a->m_uBlendTreeSet);
    return pSet && pSet->GetTree(iTree) ? pSet : nullptr;
}
} // namespace

// Switches the mode without posing the node. m_fCurrentFrame keeps its value but is read as a tree
// time from here on.
void iL3DNode::SelectBlendTree(int iTree)
{
    if (!TreeSetFor(m_pAnimation, iTree))
        return;
    m_pAnimation->m_iBlendTree = iTree;
    m_pAnimation->m_iBlendTreeMode = 1;
}

void iL3DNode::PlayOwnTree(int iTree, float fTime)
{
    iLSyBlendTreeSet* pSet = TreeSetFor(m_pAnimation, iTree);
    if (!pSet)
        return;
    m_pAnimation->m_iBlendTree = iTree;
    m_pAnimation->m_iBlendTreeMode = 1;
    const iL3DFrameWeightList* pList = pSet->Evaluate(iTree, fTime, m_pAnimation->m_uPoseSet);
    // With an empty list the tree stays selected, while the matrix and the stored time are left as
    // they were.
    if (pList && !pList->IsEmpty())
        ApplyBlendPose(pList, fTime);
}

void iL3DNode::SetOwnTreeTime(float fTime)
{
    if (!m_pAnimation || !m_pAnimation->m_iBlendTreeMode)
        return;
    // Stored here as well, because ApplyBlendPose records the time only when the list yields a
    // pose.
    m_pAnimation->m_fCurrentFrame = fTime;
    PlayOwnTree(m_pAnimation->m_iBlendTree, fTime);
}

// Returns the time left in the tree, with 0 for ended or not playable. At time 28 of a tree ending
// at 30, a step of 1.5 returns 0.5, while a step of 3 returns 0 and leaves time and pose at 28.
float iL3DNode::AdvanceOwnTree(float fStep)
{
    if (!m_pAnimation || !m_pAnimation->m_iBlendTreeMode)
        return 0.0f;
    iLSyBlendTreeSet* pSet = TreeSetFor(m_pAnimation, m_pAnimation->m_iBlendTree);
    if (!pSet)
        return 0.0f;
    float fStart = 0.0f, fEnd = 0.0f;
    pSet->GetTree(m_pAnimation->m_iBlendTree)->GetRange(&fStart, &fEnd);
    const float fTime = m_pAnimation->m_fCurrentFrame + fStep;
    if (fTime > fEnd)
        return 0.0f;
    m_pAnimation->m_fCurrentFrame = fTime;
    PlayOwnTree(m_pAnimation->m_iBlendTree, fTime);
    // Landing exactly on the end returns KX_TINY, since 0 would read as a step that was not
    // played.
    return fEnd - fTime > 0.0f ? fEnd - fTime : KX_TINY;
}

namespace
{
const iL3DPose* PoseOf(const iL3DNodeAnimation* a, int iPose)
{
    const iLSyPoseSet* pSet = a ? KxFindPoseSet(a->m_uPoseSet) : nullptr;
    return pSet ? pSet->GetPose(iPose) : nullptr;
}

// The node can play poses: a track with keys and a pose set holding poses.
bool CanPlay(const iL3DNodeAnimation* a)
{
    if (!a || !a->m_pMotionData || a->m_pMotionData->GetKeyCount() <= 0)
        return false;
    const iLSyPoseSet* pSet = KxFindPoseSet(a->m_uPoseSet);
    return pSet && pSet->GetPoseCount() > 0;
}

// A frame brought into [start, end] by whole periods of length - 1 (a far frame wraps in one step).
float WrapIntoPose(const iL3DPose& pose, float h)
{
    // With start 10, end 30 and length 21 the period is 20: frame 55 becomes 10 + 5 = 15, and
    // frame 3 becomes 30 - 7 = 23.
    const float fStart = static_cast<float>(pose.RangeStart());
    const float fEnd = static_cast<float>(pose.RangeEnd());
    const float fPeriod = static_cast<float>(pose.RangeLength() - 1);
    // A pose of one frame or less has no period, and fmod by zero would give NaN.
    if (pose.RangeLength() <= 1 || fPeriod <= 0.0f)
        return fStart;
    if (h >= fEnd)
        h = fStart + std::fmod(h - fStart, fPeriod);
    else if (h < fStart)
        h = fStart + fPeriod - std::fmod(fStart - h, fPeriod);
    // A frame a whole number of periods below the start, such as -10 in a pose from 10 to 30,
    // comes out at 30 above and is moved to 10 here.
    if (h >= fEnd)
        h -= fPeriod;
    if (h < fStart)
        h = fStart;
    return h;
}

// The blend length always comes from the pose being entered. Zero or less means no blend, and
// NextFrame then jumps straight across.
float BlendFrames(const iL3DPose& next)
{
    return next.m_iBlendFrames > 0 ? static_cast<float>(next.m_iBlendFrames) : 0.0f;
}
} // namespace

void iL3DNode::SetPose(int iPose, float fOffset)
{
    const iL3DPose* pPose = CanPlay(m_pAnimation) ? PoseOf(m_pAnimation, iPose) : nullptr;
    if (!pPose || !IsFrame(fOffset))
        return;
    // The lower bound of 0 keeps the clamp range valid for an empty pose, as std::clamp needs its
    // low limit not above its high one.
    const float fLast = static_cast<float>(std::max(pPose->RangeLength() - 1, 0));
    fOffset = std::clamp(fOffset, 0.0f, fLast);
    // Tree mode has to go off, or NextFrame and GotoFrame would keep playing the tree instead of
    // this pose.
    m_pAnimation->m_iBlendTreeMode = 0;
    SetPoseState(iPose, -1, 0, 0);
    ApplyMotionFrame(static_cast<float>(pPose->RangeStart()) + fOffset);
}

void iL3DNode::SetPoseConnection(int iPose, int iNextPose, float fOffset)
{
    if (!CanPlay(m_pAnimation) || !IsFrame(fOffset))
        return;
    const iL3DPose* pA = PoseOf(m_pAnimation, iPose);
    const iL3DPose* pB = PoseOf(m_pAnimation, iNextPose);
    if (!pA || !pB)
        return;
    const float f = static_cast<float>(pA->RangeStart()) + fOffset;
    // A start at or past the end of the first pose changes nothing at all.
    if (f >= static_cast<float>(pA->RangeEnd()))
        return;
    m_pAnimation->m_iBlendTreeMode = 0;
    // With start 10, connect frame 25 and end 40, offset 5 plays on from frame 15 until the cut,
    // while offset 16 is already past it, so the blend begins at once with frame 26 held.
    if (f < static_cast<float>(pA->m_iConnectFrame))
        SetPoseState(iPose, iNextPose, 0, 2);
    else
    {
        SetPoseState(iPose, iNextPose, 1, 2);
        m_pAnimation->m_fBlendProgress = 0.0f;
    }
    // The blend heads for the first frame of the next pose, and that frame does not advance while
    // the blend runs.
    m_pAnimation->m_fNextFrame = static_cast<float>(pB->RangeStart());
    ApplyMotionFrame(f);
}

void iL3DNode::SetBlendTree(int iTree, float fTime)
{
    if (!CanPlay(m_pAnimation))
        return;
    PlayOwnTree(iTree, fTime);
}

namespace
{
// Builds a root over two pose leaves, puts it in the node's tree set in place of the tree made
// here before, selects it and poses the node at fTime. Returns the tree's index, or -1 when a
// needed part is absent.
int BuildOnTheFly(iL3DNode* pNode, int iPoseA, int iPoseB, float fTime, bool bContinuous, float fBlendStart,
                  float fBlendEnd, int bMatch)
{
    iL3DNodeAnimation* a = pNode->m_pAnimation;
    iLSyGameWorld* pWorld = pNode->GetHost() ? pNode->GetHost()->GetHost() : nullptr;
    if (!CanPlay(a) || !pWorld || !IsFrame(fTime))
        return -1;
    const iL3DPose* pA = PoseOf(a, iPoseA);
    const iL3DPose* pB = PoseOf(a, iPoseB);
    if (!pA || !pB)
        return -1;
    // Leaf ranges count from the start of their pose, so they run from 0 to the span rather than
    // over track frames.
    const float fSpanA = static_cast<float>(pA->RangeEnd() - pA->RangeStart());
    const float fSpanB = static_cast<float>(pB->RangeEnd() - pB->RangeStart());
    iL3DBlendNode* pLeafA = KxFindBlendNode(pWorld->CreateBlendNode());
    iL3DBlendNode* pLeafB = KxFindBlendNode(pWorld->CreateBlendNode());
    iL3DBlendNode* pRoot = KxFindBlendNode(pWorld->CreateBlendNode());
    if (!pLeafA || !pLeafB || !pRoot)
        return -1;
    pLeafA->SetAnimation(iPoseA, 0.0f, fSpanA, 1.0f);
    pLeafB->SetAnimation(iPoseB, 0.0f, fSpanB, 1.0f);
    if (bContinuous)
    {
        pLeafA->SetWeight(1.0f, 0.5f);
        pLeafB->SetWeight(0.0f, 0.5f);
        // Spans of 30 and 20 give the first leaf speed 1.5 against 1 for the second, in proportion
        // to their lengths. The test keeps a zero span out of the division.
        if (bMatch && fSpanB > KX_TINY)
        {
            pLeafA->m_fSpeed = fSpanA / fSpanB;
            pLeafB->m_fSpeed = 1.0f;
        }
        pRoot->SetContinuousBlend(pLeafA, pLeafB, fBlendStart, fBlendEnd);
    }
    else
    {
        pLeafA->SetWeight(1.0f, 0.0f);
        pLeafB->SetWeight(0.0f, 1.0f);
        // The last argument is the first pose's span less the second's blend frames: 40 - 10 gives
        // 30.
        pRoot->SetCrossFadeBlend(pLeafA, pLeafB, fSpanA - static_cast<float>(pB->m_iBlendFrames));
    }
    if (!KxFindBlendTreeSet(a->m_uBlendTreeSet))
        pNode->UseBlendTreeSet(pWorld->CreateBlendTreeSet());
    // Looked up again because the node may only just have been given its set.
    iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(a->m_uBlendTreeSet);
    if (!pSet)
        return -1;
    // The previous tree made here goes, so blending on every pose change does not pile trees up.
    const iL3DBlendNode* pOld = a->m_iOnTheFlyTree >= 0 ? pSet->GetTree(a->m_iOnTheFlyTree) : nullptr;
    // The index alone is not enough, as another tree may stand there by now. Only a tree whose
    // root is still the one recorded here is deleted.
    if (pOld && pOld->GetID() == a->m_uOnTheFlyRoot)
        pSet->DeleteTree(a->m_iOnTheFlyTree);
    const int iTree = pSet->NewTree(pRoot);
    a->m_iOnTheFlyTree = iTree;
    a->m_uOnTheFlyRoot = pRoot->GetID();
    a->m_iBlendTree = iTree;
    a->m_iBlendTreeMode = 1;
    iL3DFrameWeightList list;
    iL3DBlendNode::Evaluate(pRoot, 1.0f, fTime, a->m_uPoseSet, &list);
    pSet->StoreEvaluation(iTree, fTime, list);
    // An empty evaluation leaves the node's matrix alone, yet the tree stays selected and its
    // index is still returned.
    if (!list.IsEmpty())
        pNode->ApplyBlendPose(&list, fTime);
    return iTree;
}
} // namespace

int iL3DNode::SetPoseContinuous(int iPoseA, int iPoseB, float fTime, float fBlendStart, float fBlendEnd, int bMatch)
{
    return BuildOnTheFly(this, iPoseA, iPoseB, fTime, true, fBlendStart, fBlendEnd, bMatch);
}

int iL3DNode::SetPoseCrossBlending(int iPoseA, int iPoseB, float fTime)
{
    // The zeros fill the blend range and the match flag, which the cross-fade path does not read.
    return BuildOnTheFly(this, iPoseA, iPoseB, fTime, false, 0.0f, 0.0f, 0);
}

namespace
{
// The node takes over the next pose at a frame of it: the offset within that pose.
float JumpInto(iL3DNode* pNode, iL3DNodeAnimation* a, const iL3DPose& next, float fOffset)
{
    // Read before SetPoseState, which resets m_iNextPose to -1. With the connect kind back at 0,
    // the following NextFrame plays the new pose as a single one.
    const int iNext = a->m_iNextPose;
    pNode->SetPoseState(iNext, -1, 0, 0);
    pNode->ApplyMotionFrame(static_cast<float>(next.RangeStart()) + fOffset);
    return fOffset;
}
} // namespace

// Advances playback by one step and poses the node. Returns the offset within the pose, the tree
// time in tree mode, or one of the playback words as a float. A blend tree takes precedence over
// poses, and a connection over single-pose play.
float iL3DNode::NextFrame(float fStep, int iMode)
{
    iL3DNodeAnimation* a = m_pAnimation;
    if (!CanPlay(a) || !IsFrame(fStep))
        return static_cast<float>(FAILED_PLAYING);
    if (a->m_iBlendTreeMode)
    {
        iLSyBlendTreeSet* pSet = TreeSetFor(a, a->m_iBlendTree);
        if (!pSet)
            return static_cast<float>(FAILED_PLAYING);
        float t0 = 0.0f, t1 = 0.0f;
        pSet->GetTree(a->m_iBlendTree)->GetRange(&t0, &t1);
        float t = a->m_fCurrentFrame + fStep;
        if (!IsFrame(t) || t < t0)
            return static_cast<float>(FAILED_PLAYING);
        if (t > t1)
        {
            if (iMode != LOOP)
                return static_cast<float>(PLAYING_TO_THE_END);
            // With a range from 0 to 30, time 32 goes on at 2.
            t -= t1 - t0;
        }
        const iL3DFrameWeightList* pList = pSet->Evaluate(a->m_iBlendTree, t, a->m_uPoseSet);
        if (!pList || pList->IsEmpty())
            return static_cast<float>(FAILED_PLAYING);
        ApplyBlendPose(pList, t);
        return t;
    }
    const iL3DPose* pPose = PoseOf(a, a->m_iCurrentPose);
    if (!pPose)
        return static_cast<float>(FAILED_PLAYING);
    const float fFirst = static_cast<float>(pPose->RangeStart());
    const float fEnd = static_cast<float>(pPose->RangeEnd());
    // With connect kind 0 the next pose is ignored, even if one is stored.
    const iL3DPose* pNext = a->m_sConnectKind ? PoseOf(a, a->m_iNextPose) : nullptr;
    if (!pNext)
    {
        // A connection whose next pose has gone plays on as a single pose.
        float h = a->m_fCurrentFrame + fStep * pPose->m_fSpeed;
        if (!IsFrame(h))
            return static_cast<float>(FAILED_PLAYING);
        if (iMode != LOOP)
        {
            if (h >= fEnd || h < fFirst)
            {
                // Landing exactly on the end still shows that frame. An overshoot leaves the node
                // at the last frame applied.
                if (h == fEnd)
                    ApplyMotionFrame(h);
                return static_cast<float>(PLAYING_TO_THE_END);
            }
        }
        else
            h = WrapIntoPose(*pPose, h);
        ApplyMotionFrame(h);
        return h - fFirst;
    }
    const float L = BlendFrames(*pNext);
    const float fNextFirst = static_cast<float>(pNext->RangeStart());
    if (a->m_sConnectKind == 1)
    {
        // The frame where the overlap begins. With an end of 40 and 10 blend frames D is 30, so
        // frame 34 is mixed with frame 4 of the next pose, at the curve's weight for 4 out of 10.
        const float D = fEnd - L;
        float h = 0.0f;
        if (!a->m_sBlending)
        {
            h = a->m_fCurrentFrame + fStep * pPose->m_fSpeed;
            if (!IsFrame(h))
                return static_cast<float>(FAILED_PLAYING);
            if (h <= D)
            {
                ApplyMotionFrame(h);
                return h - fFirst;
            }
            // Without blend frames D is the end itself, and what the step overshot it by becomes
            // the offset in the next pose.
            if (L <= 0.0f)
                return JumpInto(this, a, *pNext, h - D);
        }
        else
        {
            // Once the blend has begun, the next pose's speed drives the step instead of the
            // current one's.
            h = a->m_fCurrentFrame + fStep * pNext->m_fSpeed;
            if (!IsFrame(h))
                return static_cast<float>(FAILED_PLAYING);
            // The next pose has been running since D, so it carries on from h - D: with D 30,
            // frame 41 hands over at offset 11 rather than at its start.
            if (h >= fEnd)
                return JumpInto(this, a, *pNext, h - D);
        }
        a->m_fCurrentFrame = h;
        a->m_fNextFrame = h - D + fNextFirst;
        const float w = KxGetInterpolationWeight(h - D, 0.0f, L, pNext->m_iBlendCurve);
        ApplyBlendedFrames(h, a->m_fNextFrame, w);
        a->m_sBlending = 1;
        return h - fFirst;
    }
    // Cut-frame connection: the current pose stays at its frame while the next one blends in.
    const float fCut = static_cast<float>(pPose->m_iConnectFrame);
    float fBlend = 0.0f;
    if (!a->m_sBlending)
    {
        const float h = a->m_fCurrentFrame + fStep * pPose->m_fSpeed;
        if (!IsFrame(h))
            return static_cast<float>(FAILED_PLAYING);
        if (h <= fCut)
        {
            ApplyMotionFrame(h);
            return h - fFirst;
        }
        // A step that skips the whole blend carries its remainder over: with the cut at 20 and 5
        // blend frames, frame 27 enters the next pose at offset 2.
        if (h - fCut > L)
            return JumpInto(this, a, *pNext, h - fCut - L);
        fBlend = h - fCut;
    }
    else
    {
        // Progress counts blend frames since the cut and advances at the next pose's speed.
        fBlend = a->m_fBlendProgress + fStep * pNext->m_fSpeed;
        if (!IsFrame(fBlend))
            return static_cast<float>(FAILED_PLAYING);
        if (fBlend >= L)
            return JumpInto(this, a, *pNext, fBlend - L);
    }
    a->m_fBlendProgress = fBlend;
    const float w = KxGetInterpolationWeight(fBlend, 0.0f, L, pNext->m_iBlendCurve);
    // m_fCurrentFrame still holds the last frame applied before the blend, as h was not stored
    // when the cut was passed.
    ApplyBlendedFrames(a->m_fCurrentFrame, a->m_fNextFrame, w);
    a->m_sBlending = 1;
    // Neither pose advances during this blend, so a word is returned in place of an offset.
    return static_cast<float>(BETWEEN_FRAMES);
}

void iL3DNode::GotoFrame(float fOffset)
{
    iL3DNodeAnimation* a = m_pAnimation;
    if (!CanPlay(a) || !IsFrame(fOffset))
        return;
    // In tree mode the offset is a time of the tree, and one outside its range is ignored.
    if (a->m_iBlendTreeMode)
    {
        iLSyBlendTreeSet* pSet = TreeSetFor(a, a->m_iBlendTree);
        if (pSet && pSet->GetTree(a->m_iBlendTree)->InRange(fOffset))
            PlayOwnTree(a->m_iBlendTree, fOffset);
        return;
    }
    const iL3DPose* pPose = PoseOf(a, a->m_iCurrentPose);
    // An offset outside the pose is ignored rather than clamped as in SetPose. Only the frame
    // moves: the connection and its blend state stay as they are.
    if (pPose && fOffset >= 0.0f && fOffset < static_cast<float>(pPose->RangeLength()))
        ApplyMotionFrame(static_cast<float>(pPose->RangeStart()) + fOffset);
}

// Track frame 15 in a pose starting at 10 gives 5. In a cut-frame blend this is the offset of the
// held frame, where NextFrame returns BETWEEN_FRAMES.
float iL3DNode::GetFrame() const
{
    const iL3DNodeAnimation* a = m_pAnimation;
    if (!a)
        return -1.0f;
    if (a->m_iBlendTreeMode)
        return a->m_fCurrentFrame;
    const iL3DPose* pPose = PoseOf(a, a->m_iCurrentPose);
    return pPose ? a->m_fCurrentFrame - static_cast<float>(pPose->RangeStart()) : -1.0f;
}
