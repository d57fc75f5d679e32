/*
 * Turns trees of animation blends into lists of weighted frames. A leaf names a pose slot and
 * yields one or two frames for a given time; cross-fade and continuous nodes divide their weight
 * between two children. A tree set keeps roots in slots and remembers its last result by tree and
 * time. Blend nodes are reference counted by their parents and by tree slots, and Release passes
 * down to the children once a node goes. The functions at the end create these objects, register
 * them under ids, and release them singly or for a whole world.
 */
#include "engine/objects/iL3DBlendTree.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/world/KxObjectTable.h"

#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>

// ---------------------------------------------------------------- pose sets

iLSyPoseSet::iLSyPoseSet(iLSyGameWorld* pOwner) : m_pOwner(pOwner), m_Poses(16, nullptr) {}

// The set owns its poses; empty slots are null, which delete accepts.
iLSyPoseSet::~iLSyPoseSet()
{
    for (iL3DPose* p : m_Poses)
        delete p;
}

void iLSyPoseSet::Fill(iL3DPose& pose, int iStart, int iEnd, int iLoopStart, int iLoopEnd, int iBlendFrames,
                       int iConnectFrame, float fSpeed, int iCurve)
{
    // Lengths in 64 bits, kept within 32: frames come from files and scripts.
    auto length = [](int32_t a, int32_t b) {
        // Both ends count, so 10 to 19 gives 10 frames. An end before the start gives 0 or less: 5
        // to 3 gives -1.
        const int64_t n = static_cast<int64_t>(b) - static_cast<int64_t>(a) + 1;
        return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
    };
    pose.m_iStart = iStart;
    pose.m_iEnd = iEnd;
    pose.m_iFrameCount = length(iStart, iEnd);
    // A negative loop bound stands for the matching end of the whole range.
    pose.m_iLoopStart = iLoopStart < 0 ? iStart : iLoopStart;
    pose.m_iLoopEnd = iLoopEnd < 0 ? iEnd : iLoopEnd;
    pose.m_iLoopLength = length(pose.m_iLoopStart, pose.m_iLoopEnd);
    pose.m_iBlendFrames = iBlendFrames;
    pose.m_iConnectFrame = iConnectFrame;
    pose.m_iBlendCurve = iCurve;
    pose.m_fSpeed = fSpeed;
    // While this is nonzero, EvaluateAt counts frames from m_iStart; with 0 it counts from
    // m_iLoopStart.
    pose.m_iRawRange = 1;
}

// Takes the lowest free slot and adds 16 more when none is free.
int iLSyPoseSet::NewPose(int iStart, int iEnd, int iLoopStart, int iLoopEnd, int iBlendFrames, int iConnectFrame,
                         float fSpeed, int iCurve)
{
    auto it = std::find(m_Poses.begin(), m_Poses.end(), nullptr);
    // Worked out before the resize, which would invalidate the iterator. In a full array of 16 it
    // is 16, the first of the new slots.
    int iSlot = static_cast<int>(it - m_Poses.begin());
    if (it == m_Poses.end())
        m_Poses.resize(m_Poses.size() + 16, nullptr);
    m_Poses[static_cast<std::size_t>(iSlot)] = new iL3DPose;
    Fill(*m_Poses[static_cast<std::size_t>(iSlot)], iStart, iEnd, iLoopStart, iLoopEnd, iBlendFrames,
         iConnectFrame, fSpeed, iCurve);
    // m_iCount is one past the highest slot used, not the number of poses.
    m_iCount = std::max(m_iCount, iSlot + 1);
    return iSlot;
}

void iLSyPoseSet::DefinePose(int iSlot, int iStart, int iEnd, int iLoopStart, int iLoopEnd, int iBlendFrames,
                             int iConnectFrame, float fSpeed, int iCurve)
{
    if (iSlot < 0)
        return;
    // The array grows to fit the slot, so an unlimited number would ask for an unlimited amount of
    // memory.
    if (iSlot > KX_MAX_MOTION_SLOT)
    {
        debug_out.DisplayMsg(1, "ERROR", "DefinePose() refused slot %d", iSlot);
        return;
    }
    if (static_cast<std::size_t>(iSlot) >= m_Poses.size())
        m_Poses.resize(static_cast<std::size_t>(iSlot) + 1, nullptr);
    // Taken after the resize, which may move the array. A pose already in the slot is overwritten
    // in place, so pointers from GetPose stay valid.
    iL3DPose*& p = m_Poses[static_cast<std::size_t>(iSlot)];
    if (!p)
        p = new iL3DPose;
    Fill(*p, iStart, iEnd, iLoopStart, iLoopEnd, iBlendFrames, iConnectFrame, fSpeed, iCurve);
    m_iCount = std::max(m_iCount, iSlot + 1);
}

// A slot freed below the top stays within m_iCount and reads as null until NewPose or DefinePose
// fills it again.
void iLSyPoseSet::DeletePose(int iSlot)
{
    if (iSlot < 0 || iSlot >= m_iCount)
        return;
    delete m_Poses[static_cast<std::size_t>(iSlot)];
    m_Poses[static_cast<std::size_t>(iSlot)] = nullptr;
    if (iSlot == m_iCount - 1)
        --m_iCount;
}

iL3DPose* iLSyPoseSet::GetPose(int iSlot) const
{
    if (iSlot < 0 || iSlot >= m_iCount || static_cast<std::size_t>(iSlot) >= m_Poses.size())
        return nullptr;
    return m_Poses[static_cast<std::size_t>(iSlot)];
}

// Duplicates each pose into the same slot, so pose numbers stored in blend nodes mean the same in
// the copy. The copy gets its own id, and later changes to one set do not reach the other.
uint32_t iLSyPoseSet::Clone() const
{
    auto* pCopy = new iLSyPoseSet(m_pOwner);
    pCopy->m_Poses.assign(m_Poses.size(), nullptr);
    for (std::size_t i = 0; i < m_Poses.size(); ++i)
        if (m_Poses[i])
            pCopy->m_Poses[i] = new iL3DPose(*m_Poses[i]);
    pCopy->m_iCount = m_iCount;
    pCopy->m_uID = KxRegisterPoseSet(pCopy);
    return pCopy->m_uID;
}

// ---------------------------------------------------------------- blend nodes

iL3DBlendNode::iL3DBlendNode(iLSyGameWorld* pWorld) : m_pWorld(pWorld) {}

iL3DBlendNode::~iL3DBlendNode()
{
    // The children are not released here: Release does that before it deletes.
    m_pFirst = m_pSecond = nullptr;
    delete[] m_pName;
}

// Gives up one reference: a count of 2 drops to 1 and the node stays, while a count of 1, or a
// node nobody has claimed, is deleted. A node that the table does not hold under its own id is
// left alone.
void iL3DBlendNode::Release(iL3DBlendNode* pNode)
{
    if (!pNode || KxFindBlendNode(pNode->GetID()) != pNode)
        return;
    if (pNode->m_iRefCount > 0 && --pNode->m_iRefCount > 0)
        return;
    // Saved before the delete, since the destructor does not release the children. Each of them
    // then loses the one reference this node held.
    iL3DBlendNode* pFirst = pNode->m_pFirst;
    iL3DBlendNode* pSecond = pNode->m_pSecond;
    pNode->m_pFirst = pNode->m_pSecond = nullptr;
    KxUnregisterBlendNode(pNode);
    delete pNode;
    Release(pFirst);
    Release(pSecond);
}

uint32_t iL3DBlendNode::GetID() const
{
    // KxCreateBlendNode stores only the low 24 bits as the number, and the type byte is put back
    // here. A negative number means not registered and gives 0.
    return m_iNumber < 0 ? 0 : (static_cast<uint32_t>(KX_OBJECT_BLENDNODE) << 24 | static_cast<uint32_t>(m_iNumber));
}

void iL3DBlendNode::ReplaceChildren(iL3DBlendNode* pFirst, iL3DBlendNode* pSecond)
{
    // Take the new references first, so a child kept across the change never drops to 0.
    if (pFirst)
        ++pFirst->m_iRefCount;
    if (pSecond)
        ++pSecond->m_iRefCount;
    iL3DBlendNode* pOldFirst = m_pFirst;
    iL3DBlendNode* pOldSecond = m_pSecond;
    m_pFirst = pFirst;
    m_pSecond = pSecond;
    Release(pOldFirst);
    Release(pOldSecond);
}

void iL3DBlendNode::SetAnimation(int iPose, float fStart, float fEnd, float fSpeed)
{
    m_iKind = KX_BLEND_ANIMATION;
    // A leaf has no children, so those of an earlier blend are released.
    ReplaceChildren(nullptr, nullptr);
    m_iPose = iPose;
    m_fRangeStart = fStart;
    m_fRangeEnd = fEnd;
    m_fSpeed = fSpeed;
    m_fStartWeight = m_fEndWeight = 1.0f;
}

namespace
{
// Whether the node is the target or has it below: a child that has this node below it would make a
// cycle, which neither evaluation nor release could walk.
bool Reaches(const iL3DBlendNode* pFrom, const iL3DBlendNode* pTarget)
{
    // Works with its own stack instead of recursion, and the seen list makes a node shared by
    // several parents count once.
    std::vector<const iL3DBlendNode*> stack{pFrom}, seen;
    while (!stack.empty())
    {
        const iL3DBlendNode* p = stack.back();
        stack.pop_back();
        if (!p || std::find(seen.begin(), seen.end(), p) != seen.end())
            continue;
        if (p == pTarget)
            return true;
        seen.push_back(p);
        stack.push_back(p->m_pFirst);
        stack.push_back(p->m_pSecond);
    }
    return false;
}
} // namespace

// Joins two nodes so that the second starts at fFadeStart on the first one's time line. Returns 0
// and changes nothing if a child is missing, would close a cycle, or if the first does not cover
// the fade start.
int iL3DBlendNode::SetCrossFadeBlend(iL3DBlendNode* pFirst, iL3DBlendNode* pSecond, float fFadeStart)
{
    if (!pFirst || !pSecond || Reaches(pFirst, this) || Reaches(pSecond, this) || !pFirst->InRange(fFadeStart))
        return 0;
    m_iKind = KX_BLEND_CROSSFADE;
    const float fFirstEnd = pFirst->m_fRangeEnd;
    const float fFirstStart = pFirst->m_fRangeStart;
    const float fSecondEnd = pSecond->m_fRangeEnd;
    ReplaceChildren(pFirst, pSecond);
    m_fRangeStart = fFirstStart;
    m_fBlendStart = fFadeStart;
    // What remains of the first node after the fade starts; the fade lasts for the shorter of this
    // and the second node. With a first range of 0 to 30 and a fade at 20, a second ending at 40
    // gives a length of 10 and an end at 60, while one ending at 5 gives a length of 5 and an end
    // at 30.
    const float d1 = fFirstEnd - fFadeStart;
    if (fSecondEnd > d1)
    {
        m_fBlendLength = d1;
        m_fRangeEnd = fFadeStart + fSecondEnd;
    }
    else
    {
        m_fBlendLength = fSecondEnd;
        m_fRangeEnd = fFirstEnd;
    }
    return 1;
}

int iL3DBlendNode::SetContinuousBlend(iL3DBlendNode* pFirst, iL3DBlendNode* pSecond, float fBlendStart,
                                      float fBlendEnd)
{
    if (!pFirst || !pSecond || Reaches(pFirst, this) || Reaches(pSecond, this))
        return 0;
    m_iKind = KX_BLEND_CONTINUOUS;
    const float fStart = std::min(pFirst->m_fRangeStart, pSecond->m_fRangeStart);
    ReplaceChildren(pFirst, pSecond);
    m_fRangeStart = fStart;
    // Practically endless: the children repeat by their own lengths in EvaluateAt.
    m_fRangeEnd = 1e10f;
    m_fBlendStart = fBlendStart;
    m_fBlendLength = fBlendEnd - fBlendStart;
    return 1;
}

void iL3DBlendNode::SetWeight(float fStart, float fEnd)
{
    m_fStartWeight = fStart;
    m_fEndWeight = fEnd;
}

void iL3DBlendNode::SetName(const char* pName)
{
    if (!pName)
        return;
    // Copied before the old name is freed, so passing the node's own name works. Null leaves the
    // name unchanged.
    const std::size_t n = std::strlen(pName);
    char* pCopy = new char[n + 1];
    std::memcpy(pCopy, pName, n + 1);
    delete[] m_pName;
    m_pName = pCopy;
}

iL3DBlendNode* iL3DBlendNode::GetChild(int i) const
{
    return i == 0 ? m_pFirst : i == 1 ? m_pSecond : nullptr;
}

void iL3DBlendNode::GetRange(float* pStart, float* pEnd) const
{
    if (pStart)
        *pStart = m_fRangeStart;
    if (pEnd)
        *pEnd = m_fRangeEnd;
}

void iL3DBlendNode::GetBlendTime(float* pStart, float* pEnd) const
{
    if (pStart)
        *pStart = m_fBlendStart;
    if (pEnd)
        *pEnd = m_fBlendStart + m_fBlendLength;
}

// Share of the second child at time t: with a start of 20 and a length of 10, time 25 gives 0.5.
float iL3DBlendNode::TransitionWeight(float t) const
{
    if (t < m_fBlendStart)
        return 0.0f;
    // Also catches a length of 0, which would otherwise divide by 0 below.
    if (t - m_fBlendStart >= m_fBlendLength)
        return 1.0f;
    return (t - m_fBlendStart) / m_fBlendLength;
}

namespace
{
// A tree may share nodes below (a file can chain diamonds): every evaluation visits at most this many
// nodes, so a tree of a few hundred nodes cannot take exponential time.
const int kMaxBlendVisits = 65536;

// Walks down the tree, adding frames to the list. The budget is shared by the whole walk, and
// branches whose weight is next to nothing are cut off.
void EvaluateAt(const iL3DBlendNode* pNode, float fWeight, float fTime, const iLSyPoseSet* pPoses,
                iL3DFrameWeightList* pList, int* pBudget)
{
    if (!pNode || !pList || *pBudget <= 0 || fWeight <= KX_TINY)
        return;
    --*pBudget;
    // Continuous nodes are exempt from the range test, because their children repeat.
    if (!pNode->InRange(fTime) && pNode->m_iKind != KX_BLEND_CONTINUOUS)
        return;
    // Applied after the range test, so the range is measured in the parent's time, while the
    // children and frames below see the scaled time.
    if (std::fabs(pNode->m_fSpeed - 1.0f) > KX_TINY)
        fTime *= pNode->m_fSpeed;
    switch (pNode->m_iKind)
    {
    case KX_BLEND_ANIMATION:
    {
        const iL3DPose* pPose = pPoses ? pPoses->GetPose(pNode->m_iPose) : nullptr;
        if (!pPose)
            return;
        const float fLocal = fTime - pNode->m_fRangeStart;
        // Time is counted from the node's range start and added to the pose's first frame: range
        // start 10, pose start 100 and time 12.25 give frame 102.25, which becomes 102 with 0.75
        // of the weight and 103 with 0.25.
        const float fFrame = fLocal + static_cast<float>(pPose->m_iRawRange ? pPose->m_iStart : pPose->m_iLoopStart);
        // Written as a negation so that NaN is turned away too; converting such values to int
        // would be undefined.
        if (!(std::fabs(fFrame) < 2e9f))
            return; // no frame of any track
        const int n = static_cast<int>(fFrame);
        const float f = std::fabs(fFrame - static_cast<float>(n));
        if (f < KX_TINY)
            pList->Add(fWeight, n);
        else
        {
            pList->Add(fWeight * (1.0f - f), n);
            pList->Add(fWeight * f, n + 1);
        }
        return;
    }
    case KX_BLEND_CROSSFADE:
    case KX_BLEND_CONTINUOUS:
    {
        if (!pNode->m_pFirst || !pNode->m_pSecond)
            return;
        const float a = pNode->TransitionWeight(fTime);
        const float w1 = pNode->m_pFirst->WeightAt(a);
        const float w2 = pNode->m_pSecond->WeightAt(a);
        const float fSum = w1 + w2;
        // Two weights of 0 would divide by 0: such a node gives nothing.
        if (std::fabs(fSum) <= KX_TINY)
            return;
        if (pNode->m_iKind == KX_BLEND_CROSSFADE)
        {
            // Dividing by the sum keeps the two shares equal to fWeight in total: child weights of
            // 0.5 and 1 give a third and two thirds.
            EvaluateAt(pNode->m_pFirst, fWeight * w1 / fSum, fTime, pPoses, pList, pBudget);
            // The second child's time begins at the fade: with a blend start of 20, time 25
            // reaches it as 5.
            EvaluateAt(pNode->m_pSecond, fWeight * w2 / fSum, fTime - pNode->m_fBlendStart, pPoses, pList,
                       pBudget);
            return;
        }
        const iL3DBlendNode* children[2] = {pNode->m_pFirst, pNode->m_pSecond};
        const float weights[2] = {w1, w2};
        for (int k = 0; k < 2; ++k)
        {
            float t = fTime;
            const float fEnd = children[k]->m_fRangeEnd;
            // Repeats the child over its own length: with an end of 30, time 70 becomes 10 and
            // time 30 becomes 0.
            if (fEnd > 0.0f && t >= fEnd)
                t = std::fmod(t, fEnd); // the repeated subtraction, without a loop for huge times
            EvaluateAt(children[k], fWeight * weights[k] / fSum, t, pPoses, pList, pBudget);
        }
        return;
    }
    default:
        return;
    }
}
} // namespace

// Adds to the list without clearing it, so the caller empties it first. A pose set id that names
// nothing leaves the leaves without poses, and they add no frames.
void iL3DBlendNode::Evaluate(const iL3DBlendNode* pNode, float fWeight, float fTime, uint32_t uPoseSet,
                             iL3DFrameWeightList* pList)
{
    int iBudget = kMaxBlendVisits;
    EvaluateAt(pNode, fWeight, fTime, KxFindPoseSet(uPoseSet), pList, &iBudget);
}

// ---------------------------------------------------------------- blend tree sets

iLSyBlendTreeSet::iLSyBlendTreeSet(iLSyGameWorld* pOwner) : m_pOwner(pOwner), m_Trees(16, nullptr) {}

// Does not release the roots: KxReleaseBlendTreeSet does so after the delete, and
// KxReleaseWorldMotionObjects deletes the nodes itself.
iLSyBlendTreeSet::~iLSyBlendTreeSet() = default;

int iLSyBlendTreeSet::NewTree(iL3DBlendNode* pRoot)
{
    if (!pRoot)
        return -1;
    auto it = std::find(m_Trees.begin(), m_Trees.end(), nullptr);
    const int iSlot = static_cast<int>(it - m_Trees.begin());
    if (it == m_Trees.end())
        m_Trees.resize(m_Trees.size() + 16, nullptr);
    m_Trees[static_cast<std::size_t>(iSlot)] = pRoot;
    // The slot holds a reference of its own, given back by DeleteTree or when the set is released.
    ++pRoot->m_iRefCount;
    m_iCount = std::max(m_iCount, iSlot + 1);
    m_bDirty = true;
    return iSlot;
}

int iLSyBlendTreeSet::DefineTree(int iSlot, iL3DBlendNode* pRoot)
{
    if (!pRoot || iSlot < 0)
        return -1;
    if (iSlot > KX_MAX_MOTION_SLOT)
    {
        debug_out.DisplayMsg(1, "ERROR", "DefineTree() refused slot %d", iSlot);
        return -1;
    }
    if (static_cast<std::size_t>(iSlot) >= m_Trees.size())
        m_Trees.resize(static_cast<std::size_t>(iSlot) + 1, nullptr);
    iL3DBlendNode*& p = m_Trees[static_cast<std::size_t>(iSlot)];
    // Counted before the old root is lowered, so defining the same root again leaves its count as
    // it was.
    ++pRoot->m_iRefCount;
    if (p && p->m_iRefCount > 0)
        --p->m_iRefCount; // not deleted, even at 0
    p = pRoot;
    m_iCount = std::max(m_iCount, iSlot + 1);
    m_bDirty = true;
    return iSlot;
}

void iLSyBlendTreeSet::DeleteTree(int iSlot)
{
    iL3DBlendNode* pRoot = GetTree(iSlot);
    if (!pRoot)
        return;
    // Emptied before the release, so the set never holds a pointer to a deleted node.
    m_Trees[static_cast<std::size_t>(iSlot)] = nullptr;
    m_bDirty = true;
    iL3DBlendNode::Release(pRoot);
}

iL3DBlendNode* iLSyBlendTreeSet::GetTree(int iSlot) const
{
    if (iSlot < 0 || static_cast<std::size_t>(iSlot) >= m_Trees.size())
        return nullptr;
    return m_Trees[static_cast<std::size_t>(iSlot)];
}

// Returns the set's own cache, not a copy, so its content lasts only until a later evaluation or
// StoreEvaluation replaces it. An empty slot gives null.
const iL3DFrameWeightList* iLSyBlendTreeSet::Evaluate(int iTree, float fTime, uint32_t uPoseSet)
{
    const iL3DBlendNode* pRoot = GetTree(iTree);
    if (!pRoot)
        return nullptr;
    if (iTree != m_iCachedTree || fTime != m_fCachedTime)
        m_bDirty = true;
    if (m_bDirty)
    {
        m_Cache.m_Entries.clear();
        iL3DBlendNode::Evaluate(pRoot, 1.0f, fTime, uPoseSet, &m_Cache);
        m_iCachedTree = iTree;
        m_fCachedTime = fTime;
        m_bDirty = false;
    }
    return &m_Cache;
}

// Puts in a result worked out elsewhere: the next Evaluate for the same tree and time returns it
// without walking the tree, unless a tree of the set is changed in between.
void iLSyBlendTreeSet::StoreEvaluation(int iTree, float fTime, const iL3DFrameWeightList& list)
{
    m_Cache = list;
    m_iCachedTree = iTree;
    m_fCachedTime = fTime;
    m_bDirty = false;
}

// ---------------------------------------------------------------- the world's operations

uint32_t KxCreatePoseSet(iLSyGameWorld* pWorld)
{
    auto* pSet = new iLSyPoseSet(pWorld);
    pSet->m_uID = KxRegisterPoseSet(pSet);
    return pSet->m_uID;
}

uint32_t KxCreateBlendTreeSet(iLSyGameWorld* pWorld)
{
    auto* pSet = new iLSyBlendTreeSet(pWorld);
    pSet->m_uID = KxRegisterBlendTreeSet(pSet);
    return pSet->m_uID;
}

uint32_t KxCreateBlendNode(iLSyGameWorld* pWorld)
{
    auto* pNode = new iL3DBlendNode(pWorld);
    const uint32_t uID = KxRegisterBlendNode(pNode);
    pNode->m_iNumber = static_cast<int32_t>(uID & 0xFFFFFFu);
    return uID;
}

void KxReleasePoseSet(uint32_t uPoseSet)
{
    iLSyPoseSet* pSet = KxFindPoseSet(uPoseSet);
    if (!pSet)
        return;
    // A count of 0 or 1 goes on to the delete; a higher one is only lowered.
    if (pSet->m_iRefCount > 0 && --pSet->m_iRefCount > 0)
        return;
    KxUnregisterPoseSet(pSet);
    delete pSet;
}

void KxReleaseBlendTreeSet(uint32_t uSet)
{
    iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(uSet);
    if (!pSet)
        return;
    if (pSet->m_iRefCount > 0 && --pSet->m_iRefCount > 0)
        return;
    KxUnregisterBlendTreeSet(pSet);
    // Collected before the set and its array are gone, and released only afterwards.
    std::vector<iL3DBlendNode*> roots;
    for (int i = 0; i < pSet->GetTreeCount(); ++i)
        if (iL3DBlendNode* p = pSet->GetTree(i))
            roots.push_back(p);
    delete pSet;
    for (iL3DBlendNode* p : roots)
        iL3DBlendNode::Release(p);
}

void KxReleaseBlendNode(uint32_t uNode)
{
    iL3DBlendNode::Release(KxFindBlendNode(uNode));
}

// Deletes the world's sets and nodes whatever their reference counts. This works in any order
// because the destructors of tree sets and nodes do not touch the nodes they point to.
void KxReleaseWorldMotionObjects(const iLSyGameWorld* pWorld)
{
    for (uint32_t uType : {KX_OBJECT_POSESET, KX_OBJECT_BLENDTREESET, KX_OBJECT_BLENDNODE})
    {
        const KxObjectTable* pTable = KxGetObjectTable(uType);
        // Goes from the last slot down, so objects leaving the table do not disturb the slots
        // still to be visited. A missing table gives -1 and skips the loop.
        for (int i = pTable ? pTable->GetUsedCount() - 1 : -1; i >= 0; --i)
        {
            void* p = pTable->FindBySlot(i);
            if (!p)
                continue;
            if (uType == KX_OBJECT_POSESET && static_cast<iLSyPoseSet*>(p)->m_pOwner == pWorld)
            {
                KxUnregisterPoseSet(static_cast<iLSyPoseSet*>(p));
                delete static_cast<iLSyPoseSet*>(p);
            }
            else if (uType == KX_OBJECT_BLENDTREESET && static_cast<iLSyBlendTreeSet*>(p)->m_pOwner == pWorld)
            {
                KxUnregisterBlendTreeSet(static_cast<iLSyBlendTreeSet*>(p));
                delete static_cast<iLSyBlendTreeSet*>(p);
            }
            else if (uType == KX_OBJECT_BLENDNODE && static_cast<iL3DBlendNode*>(p)->m_pWorld == pWorld)
            {
                KxUnregisterBlendNode(static_cast<iL3DBlendNode*>(p));
                delete static_cast<iL3DBlendNode*>(p);
            }
        }
    }
}
