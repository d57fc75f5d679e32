/*
 * Carries out handle calls on pose sets, blend tree sets and blend nodes. A handle holds only an
 * id, which each call resolves through the object table before it forwards to the record or
 * touches its fields. Pose calls that work on a single record go through two steps, set and then
 * slot, and both failures look the same to the caller. Blend calls take other nodes by id, resolve
 * them all before changing anything, and hand results back as ids, so no record pointer leaves
 * through them.
 */
#include "engine/world/LFnPose.h"

#include "engine/objects/iL3DBlendTree.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{
// The pose of a slot within the set's poses, null otherwise.
iL3DPose* PoseAt(uint32_t uSet, int iSlot)
{
    // A stale set and a slot without a pose both end as null, so callers need only one test.
    iLSyPoseSet* pSet = KxFindPoseSet(uSet);
    return pSet ? pSet->GetPose(iSlot) : nullptr;
}

// A frame offset from a script added to a start: kept inside 32 bits.
int32_t Offset(int32_t iBase, int32_t iValue)
{
    // The sum is formed in 64 bits because a signed 32-bit overflow would be undefined. A base of
    // 100 and a value of INT32_MAX give INT32_MAX, not a negative frame.
    const int64_t v = static_cast<int64_t>(iBase) + iValue;
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Both ends count as frames, hence the + 1: 10 to 19 is 10 frames, and 10 to 10 is 1. An end
// before the start gives zero or less, for example 10 to 8 gives -1, and is not corrected here.
int32_t Length(int32_t iStart, int32_t iEnd)
{
    const int64_t n = static_cast<int64_t>(iEnd) - iStart + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}
} // namespace

// ---------------------------------------------------------------- LFnPose

int LFnPose::GetPoseNumber()
{
    iLSyPoseSet* pSet = KxFindPoseSet(m_uObjectID);
    return pSet ? pSet->GetPoseCount() : 0;
}

// Adds a pose at a slot the set chooses; DefinePose is the call for a slot the caller chooses.
int LFnPose::NewPose(int iMotionStart, int iMotionEnd, int iStart, int iEnd, int iExtendedLength, int iCutFrame,
                     float fSpeed, int iMode)
{
    iLSyPoseSet* pSet = KxFindPoseSet(m_uObjectID);
    return pSet ? pSet->NewPose(iMotionStart, iMotionEnd, iStart, iEnd, iExtendedLength, iCutFrame, fSpeed, iMode)
                : -1;
}

// Gives no result, so a caller that needs to know whether the slot was taken has to ask with
// QueryPose.
void LFnPose::DefinePose(int iSlot, int iMotionStart, int iMotionEnd, int iStart, int iEnd, int iExtendedLength,
                         int iCutFrame, float fSpeed, int iMode)
{
    if (iLSyPoseSet* pSet = KxFindPoseSet(m_uObjectID))
        pSet->DefinePose(iSlot, iMotionStart, iMotionEnd, iStart, iEnd, iExtendedLength, iCutFrame, fSpeed, iMode);
}

void LFnPose::DeletePose(int iSlot)
{
    if (iLSyPoseSet* pSet = KxFindPoseSet(m_uObjectID))
        pSet->DeletePose(iSlot);
}

int LFnPose::QueryPose(int iSlot, int* pMotionStart, int* pMotionEnd, int* pMotionLength, int* pStart, int* pEnd,
                       int* pLength, int* pExtendedLength, int* pCutFrame, float* pSpeed, int* pMode)
{
    // When no pose is found the outputs keep their old values, so callers must test the result
    // before they read them.
    const iL3DPose* p = PoseAt(m_uObjectID, iSlot);
    if (!p)
        return 0;
    // Pairs each integer output with its field, so that one loop does the null test for them all.
    // The names differ on the two sides: pStart and pEnd are the loop range, pExtendedLength the
    // blend frames, pCutFrame the connect frame and pMode the blend curve.
    const struct
    {
        int* pOut;
        int32_t iValue;
    } fields[] = {{pMotionStart, p->m_iStart},       {pMotionEnd, p->m_iEnd},         {pMotionLength, p->m_iFrameCount},
                  {pStart, p->m_iLoopStart},         {pEnd, p->m_iLoopEnd},           {pLength, p->m_iLoopLength},
                  {pExtendedLength, p->m_iBlendFrames}, {pCutFrame, p->m_iConnectFrame}, {pMode, p->m_iBlendCurve}};
    for (const auto& f : fields)
        if (f.pOut)
            *f.pOut = f.iValue;
    // The speed is a float and does not fit the integer table, so it is written on its own.
    if (pSpeed)
        *pSpeed = p->m_fSpeed;
    return 1;
}

void LFnPose::SetFrameData(int iSlot, int iField, int iValue)
{
    iL3DPose* p = PoseAt(m_uObjectID, iSlot);
    if (!p)
        return;
    switch (iField)
    {
    // The plain fields count from the first motion frame, the ABSOLUTE_ ones are stored as given.
    // With m_iStart at 100, START_FRAME 20 and ABSOLUTE_START_FRAME 120 both store 120.
    case START_FRAME:
        p->m_iLoopStart = Offset(p->m_iStart, iValue);
        break;
    case END_FRAME:
        p->m_iLoopEnd = Offset(p->m_iStart, iValue);
        break;
    case CUT_FRAME:
        // The limit is applied after the offset, so both sides are absolute frames: start 100,
        // loop end 130 and value 50 give min(150, 130) = 130.
        p->m_iConnectFrame = std::min(Offset(p->m_iStart, iValue), p->m_iLoopEnd);
        break;
    case INTERPOLATION_MODE:
        p->m_iBlendCurve = iValue;
        break;
    case EXTENDED_LENGTH:
        p->m_iBlendFrames = iValue;
        break;
    case ABSOLUTE_START_FRAME:
        p->m_iLoopStart = iValue;
        break;
    case ABSOLUTE_END_FRAME:
        p->m_iLoopEnd = iValue;
        break;
    case ABSOLUTE_CUT_FRAME:
        p->m_iConnectFrame = std::min(iValue, p->m_iLoopEnd);
        break;
    // An unknown field leaves the pose untouched, its length included.
    default:
        return;
    }
    // The length is derived from the range, so it is taken again after a change; code that writes
    // the loop start or end elsewhere must do the same.
    p->m_iLoopLength = Length(p->m_iLoopStart, p->m_iLoopEnd);
}

// Any non-zero bRaw is stored as 1.
void LFnPose::UseRawData(int iSlot, int bRaw)
{
    if (iL3DPose* p = PoseAt(m_uObjectID, iSlot))
        p->m_iRawRange = bRaw ? 1 : 0;
}

void LFnPose::SetPlaySpeed(int iSlot, float fSpeed)
{
    if (iL3DPose* p = PoseAt(m_uObjectID, iSlot))
        p->m_fSpeed = fSpeed;
}

float LFnPose::GetPlaySpeed(int iSlot)
{
    const iL3DPose* p = PoseAt(m_uObjectID, iSlot);
    // 1.0 also stands for a missing pose, so this call cannot tell whether a slot is filled.
    return p ? p->m_fSpeed : 1.0f;
}

POSESETid LFnPose::Clone()
{
    const iLSyPoseSet* pSet = KxFindPoseSet(m_uObjectID);
    return pSet ? pSet->Clone() : 0;
}

// ---------------------------------------------------------------- LFnBlendTree

int LFnBlendTree::GetBlendTreeNum()
{
    // A stale id gives -1 here, while GetPoseNumber gives 0; an empty set can thus be told from a
    // missing one.
    const iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(m_uObjectID);
    return pSet ? pSet->GetTreeCount() : -1;
}

int LFnBlendTree::NewTree(BLENDNODEid uRoot)
{
    iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(m_uObjectID);
    iL3DBlendNode* pRoot = KxFindBlendNode(uRoot);
    return pSet && pRoot ? pSet->NewTree(pRoot) : -1;
}

// The root has to exist before the tree: an unknown root id leaves the slot as it was.
int LFnBlendTree::DefineTree(int iSlot, BLENDNODEid uRoot)
{
    iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(m_uObjectID);
    iL3DBlendNode* pRoot = KxFindBlendNode(uRoot);
    return pSet && pRoot ? pSet->DefineTree(iSlot, pRoot) : -1;
}

void LFnBlendTree::DeleteTree(int iSlot)
{
    if (iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(m_uObjectID))
        pSet->DeleteTree(iSlot);
}

BLENDNODEid LFnBlendTree::QueryTree(int iSlot)
{
    const iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(m_uObjectID);
    // The set hands out the root as a pointer; it is turned back into an id for the caller.
    const iL3DBlendNode* pRoot = pSet ? pSet->GetTree(iSlot) : nullptr;
    return pRoot ? pRoot->GetID() : 0;
}

// ---------------------------------------------------------------- LFnBlendNode

void LFnBlendNode::SetAnimation(int iPose, float fStart, float fEnd, float fTimeScale)
{
    if (iL3DBlendNode* p = KxFindBlendNode(m_uObjectID))
        p->SetAnimation(iPose, fStart, fEnd, fTimeScale);
}

void LFnBlendNode::SetWeight(float fStart, float fEnd)
{
    if (iL3DBlendNode* p = KxFindBlendNode(m_uObjectID))
        p->SetWeight(fStart, fEnd);
}

// All three ids must resolve before the node is asked, so a missing child never leaves it half
// changed.
int LFnBlendNode::SetCrossFadeBlend(BLENDNODEid uFirst, BLENDNODEid uSecond, float fTime)
{
    iL3DBlendNode* p = KxFindBlendNode(m_uObjectID);
    iL3DBlendNode* a = KxFindBlendNode(uFirst);
    iL3DBlendNode* b = KxFindBlendNode(uSecond);
    return p && a && b ? p->SetCrossFadeBlend(a, b, fTime) : 0;
}

// Same look-ups as SetCrossFadeBlend, but the blend is given by a start and an end instead of one
// duration.
int LFnBlendNode::SetContinuousBlend(BLENDNODEid uFirst, BLENDNODEid uSecond, float fStart, float fEnd)
{
    iL3DBlendNode* p = KxFindBlendNode(m_uObjectID);
    iL3DBlendNode* a = KxFindBlendNode(uFirst);
    iL3DBlendNode* b = KxFindBlendNode(uSecond);
    return p && a && b ? p->SetContinuousBlend(a, b, fStart, fEnd) : 0;
}

void LFnBlendNode::SetName(const char* pName)
{
    iL3DBlendNode* p = KxFindBlendNode(m_uObjectID);
    if (p && pName)
        p->SetName(pName);
}

// Null means a stale id at least, so test the result before using it as a string.
const char* LFnBlendNode::GetName()
{
    const iL3DBlendNode* p = KxFindBlendNode(m_uObjectID);
    return p ? p->GetName() : nullptr;
}

BLENDNODEid LFnBlendNode::GetChild(int i)
{
    const iL3DBlendNode* p = KxFindBlendNode(m_uObjectID);
    const iL3DBlendNode* c = p ? p->GetChild(i) : nullptr;
    return c ? c->GetID() : 0;
}

int LFnBlendNode::GetType()
{
    const iL3DBlendNode* p = KxFindBlendNode(m_uObjectID);
    return p ? p->m_iKind : -1;
}

int LFnBlendNode::GetAnimation()
{
    const iL3DBlendNode* p = KxFindBlendNode(m_uObjectID);
    // The kind is tested first because the pose number is reported for animation leaves only.
    return p && p->m_iKind == KX_BLEND_ANIMATION ? p->m_iPose : -1;
}

// The name is spelled this way in the class too, so callers must use it as it stands. A stale id
// leaves both outputs unwritten.
void LFnBlendNode::GetWieght(float* pStart, float* pEnd)
{
    const iL3DBlendNode* p = KxFindBlendNode(m_uObjectID);
    if (!p)
        return;
    if (pStart)
        *pStart = p->m_fStartWeight;
    if (pEnd)
        *pEnd = p->m_fEndWeight;
}

// The pointers go on to the node as they are, unlike in GetWieght, which tests each one here.
void LFnBlendNode::GetBlendTime(float* pStart, float* pEnd)
{
    if (const iL3DBlendNode* p = KxFindBlendNode(m_uObjectID))
        p->GetBlendTime(pStart, pEnd);
}

void LFnBlendNode::GetRange(float* pStart, float* pEnd)
{
    if (const iL3DBlendNode* p = KxFindBlendNode(m_uObjectID))
        p->GetRange(pStart, pEnd);
}
