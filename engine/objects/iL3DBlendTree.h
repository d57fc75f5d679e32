#pragma once
// The motion objects characters and animated nodes play from: pose sets (named stretches of a motion's
// frames), blend nodes (trees that mix poses at one time) and blend tree sets (the roots, with the last
// evaluation kept). Evaluating a tree gives a frame-weight list that the nodes apply.
#include <cstdint>
#include <vector>

class iLSyGameWorld;

// The highest slot a pose, tree or compose motion may be defined in (slots come from files and scripts).
const int KX_MAX_MOTION_SLOT = 65535;

// One pose: eleven words as the motion files and the pose handle know them.
struct iL3DPose
{
    int32_t m_iStart = 0;
    int32_t m_iEnd = 0;
    int32_t m_iFrameCount = 1;
    int32_t m_iLoopStart = 0;
    int32_t m_iLoopEnd = 0;
    int32_t m_iLoopLength = 1;
    int32_t m_iBlendFrames = 0;
    int32_t m_iConnectFrame = 0;
    int32_t m_iBlendCurve = 0;
    float m_fSpeed = 1.0f;
    int32_t m_iRawRange = 1;

    // The stretch the pose plays: start..end with the raw range, else the loop range.
    int RangeStart() const { return m_iRawRange ? m_iStart : m_iLoopStart; }
    int RangeEnd() const { return m_iRawRange ? m_iEnd : m_iLoopEnd; }
    int RangeLength() const { return m_iRawRange ? m_iFrameCount : m_iLoopLength; }
};

class iLSyPoseSet
{
  public:
    explicit iLSyPoseSet(iLSyGameWorld* pOwner);
    ~iLSyPoseSet();
    iLSyPoseSet(const iLSyPoseSet&) = delete;
    iLSyPoseSet& operator=(const iLSyPoseSet&) = delete;

    // Negative loop bounds mean start and end. Stores in the first empty slot (the capacity grows by
    // 16 when none is left); the slot.
    int NewPose(int iStart, int iEnd, int iLoopStart, int iLoopEnd, int iBlendFrames, int iConnectFrame,
                float fSpeed, int iCurve);
    // A negative slot is ignored; the capacity grows to exactly slot + 1 when needed.
    void DefinePose(int iSlot, int iStart, int iEnd, int iLoopStart, int iLoopEnd, int iBlendFrames,
                    int iConnectFrame, float fSpeed, int iCurve);
    void DeletePose(int iSlot);
    // Null for a slot outside 0..pose count - 1 or an empty one.
    iL3DPose* GetPose(int iSlot) const;
    int GetPoseCount() const { return m_iCount; }
    int GetCapacity() const { return static_cast<int>(m_Poses.size()); }
    // A new registered set with copies of every pose; its id.
    uint32_t Clone() const;

    uint32_t m_uID = 0;
    int32_t m_iRefCount = 0;
    iLSyGameWorld* m_pOwner;

  private:
    static void Fill(iL3DPose& pose, int iStart, int iEnd, int iLoopStart, int iLoopEnd, int iBlendFrames,
                     int iConnectFrame, float fSpeed, int iCurve);
    int32_t m_iCount = 0;
    std::vector<iL3DPose*> m_Poses;
};

// A weighted frame of a motion.
struct iL3DFrameWeight
{
    float m_fWeight = 0.0f;
    int32_t m_iFrame = 0;
};

struct iL3DFrameWeightList
{
    std::vector<iL3DFrameWeight> m_Entries;

    void Add(float fWeight, int iFrame) { m_Entries.push_back({fWeight, iFrame}); }
    int GetCount() const { return static_cast<int>(m_Entries.size()); }
    bool IsEmpty() const { return m_Entries.empty(); }
};

// Blend node kinds.
const int32_t KX_BLEND_UNDEFINED = -1;
const int32_t KX_BLEND_ANIMATION = 0;
const int32_t KX_BLEND_CROSSFADE = 1;
const int32_t KX_BLEND_CONTINUOUS = 2;

class iL3DBlendNode
{
  public:
    explicit iL3DBlendNode(iLSyGameWorld* pWorld);
    ~iL3DBlendNode();
    iL3DBlendNode(const iL3DBlendNode&) = delete;
    iL3DBlendNode& operator=(const iL3DBlendNode&) = delete;

    // Drops one reference; the last one releases the children the same way, unregisters and deletes.
    static void Release(iL3DBlendNode* pNode);

    void SetAnimation(int iPose, float fStart, float fEnd, float fSpeed);
    // 0 (nothing changed) when the fade start is outside the first child's range.
    int SetCrossFadeBlend(iL3DBlendNode* pFirst, iL3DBlendNode* pSecond, float fFadeStart);
    int SetContinuousBlend(iL3DBlendNode* pFirst, iL3DBlendNode* pSecond, float fBlendStart, float fBlendEnd);
    void SetWeight(float fStart, float fEnd);
    void SetName(const char* pName);
    const char* GetName() const { return m_pName; }
    iL3DBlendNode* GetChild(int i) const;
    void GetRange(float* pStart, float* pEnd) const;
    void GetBlendTime(float* pStart, float* pEnd) const;
    bool InRange(float t) const { return m_fRangeStart <= t && t <= m_fRangeEnd; }
    float TransitionWeight(float t) const;
    float WeightAt(float a) const { return (1.0f - a) * m_fStartWeight + a * m_fEndWeight; }
    uint32_t GetID() const;

    // Appends the weighted frames of the tree below the node at a time.
    static void Evaluate(const iL3DBlendNode* pNode, float fWeight, float fTime, uint32_t uPoseSet,
                         iL3DFrameWeightList* pList);

    int32_t m_iKind = KX_BLEND_UNDEFINED;
    char* m_pName = nullptr;
    iL3DBlendNode* m_pFirst = nullptr;
    iL3DBlendNode* m_pSecond = nullptr;
    float m_fSpeed = 1.0f;
    int32_t m_iPose = 0;
    float m_fRangeStart = 0.0f;
    float m_fRangeEnd = 0.0f;
    float m_fBlendStart = 0.0f;
    float m_fBlendLength = 0.0f;
    float m_fStartWeight = 0.0f;
    float m_fEndWeight = 0.0f;
    int32_t m_iNumber = -1;
    int32_t m_iRefCount = 0;
    iLSyGameWorld* m_pWorld;

  private:
    void ReplaceChildren(iL3DBlendNode* pFirst, iL3DBlendNode* pSecond);
};

class iLSyBlendTreeSet
{
  public:
    explicit iLSyBlendTreeSet(iLSyGameWorld* pOwner);
    ~iLSyBlendTreeSet();
    iLSyBlendTreeSet(const iLSyBlendTreeSet&) = delete;
    iLSyBlendTreeSet& operator=(const iLSyBlendTreeSet&) = delete;

    // The first empty slot (capacity grown by 16 when none); the root gains a reference. -1 for null.
    int NewTree(iL3DBlendNode* pRoot);
    // -1 for a negative slot or null root; a root already there loses a reference.
    int DefineTree(int iSlot, iL3DBlendNode* pRoot);
    void DeleteTree(int iSlot);
    // Null outside 0..capacity - 1 or for an empty slot.
    iL3DBlendNode* GetTree(int iSlot) const;
    int GetTreeCount() const { return m_iCount; }

    // The list of tree k at time t, evaluated again only when k or t differ from the last call (or the
    // cache was replaced). Null for a tree that does not exist.
    const iL3DFrameWeightList* Evaluate(int iTree, float fTime, uint32_t uPoseSet);
    // Puts a list computed elsewhere into the cache as tree k at time t.
    void StoreEvaluation(int iTree, float fTime, const iL3DFrameWeightList& list);

    uint32_t m_uID = 0;
    int32_t m_iRefCount = 0;
    iLSyGameWorld* m_pOwner;

  private:
    std::vector<iL3DBlendNode*> m_Trees;
    int32_t m_iCount = 0;
    iL3DFrameWeightList m_Cache;
    bool m_bDirty = true;
    int32_t m_iCachedTree = -1;
    float m_fCachedTime = 0.0f;
};

// Game-world operations on these objects (new ones are registered with reference count 0; dropping a
// reference frees the object at 0). Ids of other types or stale ids do nothing.
uint32_t KxCreatePoseSet(iLSyGameWorld* pWorld);
uint32_t KxCreateBlendTreeSet(iLSyGameWorld* pWorld);
uint32_t KxCreateBlendNode(iLSyGameWorld* pWorld);
void KxReleasePoseSet(uint32_t uPoseSet);
void KxReleaseBlendTreeSet(uint32_t uSet);
void KxReleaseBlendNode(uint32_t uNode);
// Frees every pose set, blend tree set and blend node the world owns, whatever their counts.
void KxReleaseWorldMotionObjects(const iLSyGameWorld* pWorld);
