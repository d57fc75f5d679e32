/*
 * Assembles a character from scene nodes (a base, numbered parts, skins, segments) and drives them
 * as one. Parts, skins and segments sit in slot arrays where null marks a free slot; other data
 * refers to parts by slot number, so a removal leaves a hole instead of shifting the rest. The
 * motion setters and the copy code need the base, so it comes first. Moves go through GuardedMove,
 * which changes only the base and reaches the nodes through one replaceable table of operations
 * shared by all characters. Collision and display calls fan out over the nodes below the base.
 */
#include "engine/objects/iL3DCharacter.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <algorithm>
#include <cstring>

namespace
{
const float kIdentity44[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A null name on either side counts as different, so an unnamed node is not found by any lookup.
bool SameName(const char* a, const char* b)
{
    return a && b && KxCompareName(a, b, 1) == 1;
}

// The table is a function-local static, built on first use, so it is ready even when called during
// static initialisation.
KxCharacterNodeOps& Ops()
{
    static KxCharacterNodeOps s_Ops = KxDefaultCharacterNodeOps();
    return s_Ops;
}
} // namespace

KxCharacterNodeOps KxDefaultCharacterNodeOps()
{
    // The nodes' own moves and collisions; the character keeps its guard to itself (guard 0 here).
    KxCharacterNodeOps ops;
    ops.pMoveForward = [](iL3DNode* n, float d, int f, float g, int h) { return n->MoveForward(d, f, g, h, 0); };
    ops.pMoveRight = [](iL3DNode* n, float d, int f, float g, int h) { return n->MoveRight(d, f, g, h, 0); };
    ops.pMoveUp = [](iL3DNode* n, float d) { return n->MoveUp(d, 0); };
    ops.pTurnRight = [](iL3DNode* n, float a) { return n->TurnRight(a, 0); };
    ops.pTiltUp = [](iL3DNode* n, float a) { return n->TiltUp(a, 0); };
    ops.pRoll = [](iL3DNode* n, float a) { return n->Roll(a, 0); };
    ops.pWouldCollide = [](iL3DNode* n, const float* v) { return n->TestMoveCollision(v); };
    ops.pIsColliding = [](iL3DNode* n) { return n->PerformCollision(); };
    // The node methods take ids while the table takes pointers, so the collision entries translate
    // a pointer to its id on the way.
    ops.pSetCollisionWithNode = [](iL3DNode* n, iL3DNode* p, int a, int b, int c, int d)
    { return n->SetCollisionWithNode(KxGetNodeID(p), a, b, c, d); };
    ops.pSetCollisionWithCharacter = [](iL3DNode* n, iL3DCharacter* p, int a, int b, int c, int d)
    { return n->SetCollisionWithCharacter(p->GetID(), a, b, c, d); };
    ops.pReleaseCollisionWithNode = [](iL3DNode* n, iL3DNode* p) { return n->ReleaseCollisionWithNode(KxGetNodeID(p)); };
    ops.pReleaseCollisionWithCharacter = [](iL3DNode* n, iL3DCharacter* p)
    { return n->ReleaseCollisionWithCharacter(p->GetID()); };
    return ops;
}

// Replaces the whole table for all characters. An entry may be null: a null move or collision
// setter then yields 0, and a null collision test reports no hit.
void KxSetCharacterNodeOps(const KxCharacterNodeOps& ops)
{
    Ops() = ops;
}

// ---------------------------------------------------------------- object

iL3DCharacter::iL3DCharacter(iL3DScene* pScene) : m_pScene(pScene)
{
    GrowParts(32);
    // The list entry is owned by the character: the destructor and ChangeScene look it up again by
    // this pointer, remove it and delete it.
    if (m_pScene)
        m_pScene->GetCharacterList()->Append(new iLSyListNode(this));
    ++KxLiveCharacterCount();
}

iL3DCharacter::~iL3DCharacter()
{
    // Ids first: a node met twice (a part that is also a skin) is then deleted once.
    std::vector<uint32_t> ids;
    auto add = [&ids](iL3DNode* p) {
        if (p)
            ids.push_back(KxGetNodeID(p));
    };
    // The ids are gathered before the first deletion, so the deleting loop reads neither node
    // pointers nor the slot arrays. Without a scene nothing is deleted.
    add(m_pBase);
    add(m_pConnection);
    for (iL3DNode* p : m_Skins)
        add(p);
    for (iL3DNode* p : m_Segments)
        add(p);
    for (int i = 0; i < m_iPartCount; ++i)
        add(m_Parts[static_cast<std::size_t>(i)]);
    if (m_pScene)
        for (uint32_t u : ids)
            m_pScene->DeleteNode(u, 1);
    if (m_pScene)
        if (iLSyListNode* e = m_pScene->GetCharacterList()->Find(this))
        {
            m_pScene->GetCharacterList()->Remove(e);
            delete e;
        }
    delete[] m_pName;
    m_iObjectID = 0;
    --KxLiveCharacterCount();
}

// A null name keeps the present one, which lets MakeCopy pass an unset name on. The new buffer is
// filled before the old one is freed, so passing the character's own name works too.
void iL3DCharacter::SetName(const char* pName)
{
    if (!pName)
        return;
    const std::size_t n = std::strlen(pName);
    char* p = new char[n + 1];
    std::memcpy(p, pName, n + 1);
    delete[] m_pName;
    m_pName = p;
}

// Keeps the parallel part arrays at one length. New slots are empty, with translation flag 0, bone
// flag 1 and an identity matrix; existing slots keep their values. Growing can move the storage,
// so a pointer obtained from GetInverseBindMatrix must not be held across an AddPart.
void iL3DCharacter::GrowParts(int iCapacity)
{
    m_iPartCapacity = iCapacity;
    const auto n = static_cast<std::size_t>(iCapacity);
    m_Parts.resize(n, nullptr);
    m_PartTranslation.resize(n, 0);
    m_PartBone.resize(n, 1);
    // The old slot count comes from the matrix array itself, 16 floats a slot: growing from 32 to
    // 36 finds 512 / 16 = 32 and writes identities into slots 32 to 35 only.
    const std::size_t iOld = m_InverseBind.size() / 16;
    m_InverseBind.resize(n * 16);
    for (std::size_t i = iOld; i < n; ++i)
        std::memcpy(&m_InverseBind[i * 16], kIdentity44, sizeof(kIdentity44));
}

// ---------------------------------------------------------------- parts

void iL3DCharacter::SetBase(uint32_t uNode)
{
    m_pBase = KxFindNode(uNode);
}

uint32_t iL3DCharacter::GetBase() const
{
    return m_pBase ? KxGetNodeID(m_pBase) : 0;
}

// Takes the lowest free slot before extending the count, so parts already placed keep their
// numbers. With slots A, empty, C the new part gets 1 and the count stays 3. Returns -1 when the
// id finds no node.
int iL3DCharacter::AddPart(uint32_t uNode)
{
    iL3DNode* pNode = uNode ? KxFindNode(uNode) : nullptr;
    if (!pNode)
        return -1;
    int iSlot = -1;
    for (int i = 0; i < m_iPartCount && iSlot < 0; ++i)
        if (!m_Parts[static_cast<std::size_t>(i)])
            iSlot = i;
    if (iSlot < 0)
    {
        if (m_iPartCount >= m_iPartCapacity)
            GrowParts(m_iPartCapacity + 4);
        iSlot = m_iPartCount++;
    }
    m_Parts[static_cast<std::size_t>(iSlot)] = pNode;
    return iSlot;
}

// Frees the slot but neither deletes nor reparents the node; the base is refused. The matrix goes
// back to identity so that the next part in this slot does not inherit it.
void iL3DCharacter::RemovePart(uint32_t uNode)
{
    iL3DNode* pNode = uNode ? KxFindNode(uNode) : nullptr;
    if (!pNode || pNode == m_pBase)
        return;
    for (int i = 0; i < m_iPartCount; ++i)
        if (m_Parts[static_cast<std::size_t>(i)] == pNode)
        {
            m_Parts[static_cast<std::size_t>(i)] = nullptr;
            std::memcpy(&m_InverseBind[static_cast<std::size_t>(i) * 16], kIdentity44, sizeof(kIdentity44));
            // The count is the end of the used range, not the number of parts. From A, B, C,
            // removing B leaves 3 with a hole at 1; removing C then gives 2, and the hole at 1 is
            // still counted.
            if (i == m_iPartCount - 1)
                --m_iPartCount;
            return;
        }
}

void iL3DCharacter::SetPartTranslation(int iSlot, int iFlag)
{
    if (iSlot >= 0 && iSlot < m_iPartCount)
        m_PartTranslation[static_cast<std::size_t>(iSlot)] = iFlag;
}

// The flag decides who controls the part's visibility: ShowBones when it is nonzero, SetVisible
// when it is zero.
void iL3DCharacter::SetPartBone(int iSlot, int iFlag)
{
    if (iSlot >= 0 && iSlot < m_iPartCount)
        m_PartBone[static_cast<std::size_t>(iSlot)] = iFlag;
}

uint32_t iL3DCharacter::Find(const char* pName) const
{
    const int i = GetPartIndex(pName);
    // The index can be used without a null check because GetPartIndex skips empty slots.
    return i < 0 ? 0 : KxGetNodeID(m_Parts[static_cast<std::size_t>(i)]);
}

// Returns the lowest slot whose node has the name, or -1. A null name ends the loop before its
// first pass.
int iL3DCharacter::GetPartIndex(const char* pName) const
{
    for (int i = 0; pName && i < m_iPartCount; ++i)
    {
        const iL3DNode* p = m_Parts[static_cast<std::size_t>(i)];
        if (p && SameName(p->GetName(), pName))
            return i;
    }
    return -1;
}

uint32_t iL3DCharacter::GetPart(int iSlot) const
{
    iL3DNode* p = GetPartNode(iSlot);
    return p ? KxGetNodeID(p) : 0;
}

// Accepts any slot number: an index out of range, including the -1 of a failed name lookup, gives
// null just as an empty slot does.
iL3DNode* iL3DCharacter::GetPartNode(int iSlot) const
{
    return iSlot >= 0 && iSlot < m_iPartCount ? m_Parts[static_cast<std::size_t>(iSlot)] : nullptr;
}

const float* iL3DCharacter::GetInverseBindMatrix(int iSlot) const
{
    // The limit is the capacity, not the part count, because every allocated slot has a matrix
    // even when it holds no part.
    return iSlot >= 0 && iSlot < m_iPartCapacity ? &m_InverseBind[static_cast<std::size_t>(iSlot) * 16] : nullptr;
}

// ---------------------------------------------------------------- skins and segments

namespace
{
// Fills the first hole or appends, so the indices handed out earlier for other nodes stay valid.
int SlotFor(std::vector<iL3DNode*>& nodes, iL3DNode* pNode)
{
    auto it = std::find(nodes.begin(), nodes.end(), nullptr);
    if (it != nodes.end())
    {
        *it = pNode;
        return static_cast<int>(it - nodes.begin());
    }
    nodes.push_back(pNode);
    return static_cast<int>(nodes.size()) - 1;
}

int IndexOf(const std::vector<iL3DNode*>& nodes, const iL3DNode* pNode)
{
    // Null is rejected before the search; otherwise an id that finds no node would match the first
    // empty slot and be reported as present.
    auto it = pNode ? std::find(nodes.begin(), nodes.end(), pNode) : nodes.end();
    return it == nodes.end() ? -1 : static_cast<int>(it - nodes.begin());
}

// Gives 0 both for an index out of range and for an empty slot, so callers can probe indices
// freely.
uint32_t IdAt(const std::vector<iL3DNode*>& nodes, int i)
{
    return i >= 0 && i < static_cast<int>(nodes.size()) && nodes[static_cast<std::size_t>(i)]
               ? KxGetNodeID(nodes[static_cast<std::size_t>(i)])
               : 0;
}

uint32_t IdNamed(const std::vector<iL3DNode*>& nodes, const char* pName)
{
    for (const iL3DNode* p : nodes)
        if (p && SameName(p->GetName(), pName))
            return KxGetNodeID(p);
    return 0;
}
} // namespace

// Returns the skin's slot, or -1 when the node is not found or belongs to another scene. A skin
// already worn keeps its slot but is parented and prepared again, so the call can be repeated.
int iL3DCharacter::ApplySkin(uint32_t uNode)
{
    iL3DNode* pNode = KxFindNode(uNode);
    if (!pNode || pNode->GetHost() != m_pScene)
        return -1;
    int iSlot = IndexOf(m_Skins, pNode);
    if (iSlot < 0)
        iSlot = SlotFor(m_Skins, pNode);
    pNode->m_pCharacter = this;
    pNode->SetParent(GetBase());
    PrepareSkin(pNode);
    UpdateSkinBounds();
    return iSlot;
}

int iL3DCharacter::TakeOffSkin(uint32_t uNode)
{
    const int i = IndexOf(m_Skins, KxFindNode(uNode));
    if (i < 0)
        return 0;
    iL3DNode* pNode = m_Skins[static_cast<std::size_t>(i)];
    // The node is detached and stays alive; only its link to the character goes. Its slot becomes
    // a hole, so the indices of the other skins do not change.
    pNode->Unlink(1, 0);
    pNode->m_pCharacter = nullptr;
    m_Skins[static_cast<std::size_t>(i)] = nullptr;
    return 1;
}

uint32_t iL3DCharacter::GetSkin(int iIndex) const
{
    return IdAt(m_Skins, iIndex);
}

uint32_t iL3DCharacter::GetSkin(const char* pName) const
{
    return IdNamed(m_Skins, pName);
}

// Hangs a rigid node on a part and returns its slot. If the part slot is empty or out of range,
// the node hangs on the base instead. The node's local matrix is overwritten: mode 2 with a valid
// part uses that part's inverse bind matrix, and other cases use identity, which puts the node at
// its parent's origin.
int iL3DCharacter::ApplySegment(uint32_t uNode, int iPart, int iMode)
{
    iL3DNode* pNode = KxFindNode(uNode);
    if (!pNode || pNode->GetHost() != m_pScene)
        return -1;
    int iSlot = IndexOf(m_Segments, pNode);
    if (iSlot < 0)
        iSlot = SlotFor(m_Segments, pNode);
    // The attachment records run parallel to the segment slots, so they must grow after SlotFor
    // may have appended and before the record is written.
    if (m_Attachments.size() < m_Segments.size())
        m_Attachments.resize(m_Segments.size());
    m_Attachments[static_cast<std::size_t>(iSlot)] = {iPart, iMode};
    pNode->m_pCharacter = this;
    iL3DNode* pPart = GetPartNode(iPart);
    float m[12];
    KxSetIdentity43(m);
    if (iMode == 2 && pPart)
    {
        // The part's bind-pose inverse: a node modelled in character space lands on the part.
        const float* inv = GetInverseBindMatrix(iPart);
        // Copies the 4x4 matrix into the 4x3 layout by dropping the last column. Row 3, the
        // translation, goes from elements 12 to 14 to elements 9 to 11.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                m[r * 3 + c] = inv[r * 4 + c];
    }
    pNode->SetMatrix(m, 0);
    pNode->SetParent(pPart ? KxGetNodeID(pPart) : GetBase());
    return iSlot;
}

int iL3DCharacter::ApplySegment(uint32_t uNode, const char* pPart, int iMode)
{
    // An unknown part name becomes -1, so the segment is attached to the base and the call does
    // not fail.
    return ApplySegment(uNode, GetPartIndex(pPart), iMode);
}

int iL3DCharacter::TakeOffSegment(uint32_t uNode)
{
    const int i = IndexOf(m_Segments, KxFindNode(uNode));
    if (i < 0)
        return 0;
    iL3DNode* pNode = m_Segments[static_cast<std::size_t>(i)];
    pNode->Unlink(1, 0);
    pNode->m_pCharacter = nullptr;
    // The attachment record is left as it is; the getters test the node slot first, so a stale
    // record is not reported.
    m_Segments[static_cast<std::size_t>(i)] = nullptr;
    return 1;
}

uint32_t iL3DCharacter::GetSegment(int iIndex) const
{
    return IdAt(m_Segments, iIndex);
}

uint32_t iL3DCharacter::GetSegment(const char* pName) const
{
    return IdNamed(m_Segments, pName);
}

int iL3DCharacter::GetSegmentPart(int iSlot) const
{
    // Result -1 means no segment in this slot, but it is also the stored part of a segment applied
    // with an unknown part name. Use GetSegment to tell the two apart.
    if (iSlot < 0 || iSlot >= static_cast<int>(m_Segments.size()) || !m_Segments[static_cast<std::size_t>(iSlot)])
        return -1;
    return m_Attachments[static_cast<std::size_t>(iSlot)].m_iPart;
}

int iL3DCharacter::GetSegmentMode(int iSlot) const
{
    if (iSlot < 0 || iSlot >= static_cast<int>(m_Segments.size()) || !m_Segments[static_cast<std::size_t>(iSlot)])
        return -1;
    return m_Attachments[static_cast<std::size_t>(iSlot)].m_iMode;
}

// ---------------------------------------------------------------- motion sets

iLSyPoseSet* iL3DCharacter::Poses() const
{
    // Sets are held by id and looked up at each use, so callers must be ready for null, as PoseOf
    // is.
    return KxFindPoseSet(m_uPoseSet);
}

iLSyBlendTreeSet* iL3DCharacter::Trees() const
{
    return KxFindBlendTreeSet(m_uBlendTreeSet);
}

const iL3DPose* iL3DCharacter::PoseOf(int iPose) const
{
    const iLSyPoseSet* pSet = Poses();
    return pSet ? pSet->GetPose(iPose) : nullptr;
}

void iL3DCharacter::SetPoseSet(uint32_t uPoseSet)
{
    // Without a base nothing happens and the id is not even remembered, so the base has to be set
    // before the motion sets.
    if (!m_pBase)
        return;
    m_pBase->SetPoseSet(uPoseSet);
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
            p->SetPoseSet(uPoseSet);
    m_uPoseSet = uPoseSet;
}

void iL3DCharacter::SetBlendTreeSet(uint32_t uSet)
{
    if (!m_pBase)
        return;
    m_pBase->UseBlendTreeSet(uSet);
    // While node blending is on, the parts keep the tree sets they already have and only the base
    // takes the new one.
    if (!m_bNodeBlend)
        for (int i = 0; i < m_iPartCount; ++i)
            if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
                p->UseBlendTreeSet(uSet);
    m_uBlendTreeSet = uSet;
}

void iL3DCharacter::ClearMotion()
{
    m_ComposeMotions.clear();
    m_iComposeCount = 0;
    // Visits the base and each filled part slot, the same nodes that the set functions reach.
    auto each = [this](auto visit) {
        if (m_pBase)
            visit(m_pBase);
        for (int i = 0; i < m_iPartCount; ++i)
            if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
                visit(p);
    };
    // Each kind of motion is detached from the nodes only if this character has it recorded, and
    // its record is cleared afterwards. A second call therefore skips these blocks.
    if (m_uBlendTreeSet)
    {
        each([](iL3DNode* p) { p->UseBlendTreeSet(0); });
        m_uBlendTreeSet = 0;
    }
    if (m_uPoseSet)
    {
        each([](iL3DNode* p) { p->SetPoseSet(0); });
        // Runs to the capacity rather than the part count, so slots beyond the last part also go
        // back to identity. The matrices are bind data of the pose set and lose their meaning with
        // it.
        for (int i = 0; i < m_iPartCapacity; ++i)
            std::memcpy(&m_InverseBind[static_cast<std::size_t>(i) * 16], kIdentity44, sizeof(kIdentity44));
        m_uPoseSet = 0;
    }
    if (m_iTotalFrames)
    {
        each([](iL3DNode* p) { p->FreeMotion(); });
        m_iTotalFrames = 0;
    }
    m_sBlending = 0;
    m_sConnectKind = 0;
    m_bBlendTreeMode = 0;
    m_bNodeBlend = 0;
    // An index of -1 means that no pose or blend tree is selected.
    m_iCurrentPose = m_iNextPose = m_iNaturalPose = m_iCurrentBlendTree = -1;
    m_fCurrentFrame = m_fNextFrame = 0.0f;
    // Each leading pair is inverted, 1 before -1, so the bounds computed for the old motion do not
    // linger in the skin elements.
    for (iL3DNode* pSkin : m_Skins)
        if (pSkin)
            for (iL3DElement* e = pSkin->GetFirstElement(); e; e = e->m_pNext)
                e->m_Bounds.assign({1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f});
}

// ---------------------------------------------------------------- whole character

void iL3DCharacter::ShareMotionWith(iL3DCharacter* pOther)
{
    // Parts are paired by slot number, not by name, so both characters should have the same slot
    // layout. A slot filled on one side only is skipped.
    if (!pOther || pOther == this)
        return;
    if (m_pBase && pOther->m_pBase)
        m_pBase->ShareAnimationFrom(pOther->m_pBase);
    for (int i = 0; i < m_iPartCount; ++i)
    {
        iL3DNode* pMine = m_Parts[static_cast<std::size_t>(i)];
        iL3DNode* pTheirs = pOther->GetPartNode(i);
        if (pMine && pTheirs)
            pMine->ShareAnimationFrom(pTheirs);
    }
    m_fFrameRate = pOther->m_fFrameRate;
    m_iTotalFrames = pOther->m_iTotalFrames;
    // The ids are copied directly instead of through the setters; the nodes have been handled
    // above by ShareAnimationFrom.
    m_uPoseSet = pOther->m_uPoseSet;
    m_uBlendTreeSet = pOther->m_uBlendTreeSet;
    SetNaturalPose(pOther->m_iNaturalPose);
    SetPose(0, 0.0f, 0);
}

uint32_t iL3DCharacter::Copy(int bSkins)
{
    return MakeCopy(bSkins, true);
}

uint32_t iL3DCharacter::Clone(int bSkins)
{
    return MakeCopy(bSkins, false);
}

// Builds the new character in dependency order: base, parts, parent links, motion sets, then skins
// and segments. A deep copy uses the nodes' Copy and its own clone of the pose set; a shallow one
// uses the nodes' Clone and the same pose set. Both use the same blend tree set. Returns the id of
// the registered character.
uint32_t iL3DCharacter::MakeCopy(int bSkins, bool bDeep)
{
    auto* pNew = new iL3DCharacter(m_pScene);
    pNew->SetName(m_pName);
    pNew->m_fFrameRate = m_fFrameRate;
    auto copyNode = [bDeep](iL3DNode* p) -> iL3DNode* {
        if (!p)
            return nullptr;
        iL3DNode* pCopy = KxFindNode(bDeep ? p->Copy() : p->Clone());
        if (pCopy)
            pCopy->SetVisible(p->m_iVisible);
        return pCopy;
    };
    // The base comes first because part parenting falls back to it, and because SetPoseSet and
    // SetBlendTreeSet do nothing without it.
    if (iL3DNode* pBase = copyNode(m_pBase))
        pNew->SetBase(KxGetNodeID(pBase));
    // Slots keep their numbers (skin influences name parts by slot), an empty one stays empty.
    if (m_iPartCapacity > pNew->m_iPartCapacity)
        pNew->GrowParts(m_iPartCapacity);
    // The slots are filled directly because AddPart would close the holes and renumber the parts.
    pNew->m_iPartCount = m_iPartCount;
    for (int i = 0; i < m_iPartCount; ++i)
    {
        const auto s = static_cast<std::size_t>(i);
        pNew->m_Parts[s] = copyNode(m_Parts[s]);
        pNew->m_PartTranslation[s] = m_PartTranslation[s];
        pNew->m_PartBone[s] = m_PartBone[s];
    }
    // Parenting needs a second pass: part 0 may hang on part 2, whose copy does not exist until
    // the first loop has ended.
    for (int i = 0; i < m_iPartCount; ++i)
    {
        iL3DNode* pNode = pNew->m_Parts[static_cast<std::size_t>(i)];
        if (!pNode)
            continue;
        // The original's parent is looked up among the original parts, and the same slot in the
        // new character gives its counterpart. A parent that is not a part becomes the new base.
        // The original in this slot cannot be null here, since copyNode made a node from it.
        const int j = IndexOf(m_Parts, m_Parts[static_cast<std::size_t>(i)]->m_pParent);
        iL3DNode* pParent = j >= 0 && j < m_iPartCount ? pNew->m_Parts[static_cast<std::size_t>(j)] : nullptr;
        pNode->SetParent(pParent ? KxGetNodeID(pParent) : pNew->GetBase());
    }
    pNew->m_iTotalFrames = m_iTotalFrames;
    const iLSyPoseSet* pPoses = Poses();
    // A pose set that can no longer be found is not cloned; the id is passed on unchanged.
    pNew->SetPoseSet(bDeep && pPoses ? pPoses->Clone() : m_uPoseSet);
    pNew->SetBlendTreeSet(m_uBlendTreeSet);
    pNew->SetNaturalPose(m_iNaturalPose);
    // Unlike parts, skins and segments are numbered afresh: skins A, empty, C become 0 and 1 in
    // the copy. Segments keep their part numbers, which still fit because the part slots were
    // preserved.
    if (bSkins)
        for (iL3DNode* p : m_Skins)
            if (iL3DNode* pCopy = copyNode(p))
                pNew->ApplySkin(KxGetNodeID(pCopy));
    for (std::size_t i = 0; i < m_Segments.size(); ++i)
        if (iL3DNode* pCopy = copyNode(m_Segments[i]))
            pNew->ApplySegment(KxGetNodeID(pCopy), m_Attachments[i].m_iPart, m_Attachments[i].m_iMode);
    pNew->m_afProbe[0] = m_afProbe[0];
    pNew->m_afProbe[1] = m_afProbe[1];
    pNew->SetPose(m_iCurrentPose, m_fCurrentFrame, 1);
    pNew->m_iObjectID = static_cast<int32_t>(KxRegisterCharacter(pNew));
    return static_cast<uint32_t>(pNew->m_iObjectID);
}

// Does nothing unless both scenes exist, differ and have the same host. Moves the nodes as well as
// the character's list entry.
void iL3DCharacter::ChangeScene(iL3DScene* pScene)
{
    if (!pScene || !m_pScene || pScene == m_pScene || pScene->GetHost() != m_pScene->GetHost())
        return;
    auto move = [pScene](iL3DNode* p) {
        if (p)
            p->ChangeScene(pScene, 0);
    };
    move(m_pBase);
    move(m_pConnection);
    for (iL3DNode* p : m_Skins)
        move(p);
    for (iL3DNode* p : m_Segments)
        move(p);
    for (int i = 0; i < m_iPartCount; ++i)
        move(m_Parts[static_cast<std::size_t>(i)]);
    if (iLSyListNode* e = m_pScene->GetCharacterList()->Find(this))
    {
        m_pScene->GetCharacterList()->Remove(e);
        delete e;
    }
    pScene->GetCharacterList()->Append(new iLSyListNode(this));
    // Assigned last, because the old scene is still needed above to find and remove the list
    // entry.
    m_pScene = pScene;
}

// Drops every reference to a node without touching the node itself. The part count is left alone,
// so the remaining slot numbers hold.
void iL3DCharacter::ForgetNode(const iL3DNode* pNode)
{
    if (!pNode)
        return;
    if (m_pBase == pNode)
        m_pBase = nullptr;
    if (m_pConnection == pNode)
        m_pConnection = nullptr;
    for (int i = 0; i < m_iPartCount; ++i)
        if (m_Parts[static_cast<std::size_t>(i)] == pNode)
            m_Parts[static_cast<std::size_t>(i)] = nullptr;
    std::replace(m_Skins.begin(), m_Skins.end(), const_cast<iL3DNode*>(pNode), static_cast<iL3DNode*>(nullptr));
    std::replace(m_Segments.begin(), m_Segments.end(), const_cast<iL3DNode*>(pNode),
                 static_cast<iL3DNode*>(nullptr));
}

// ---------------------------------------------------------------- movement, collision, display

void iL3DCharacter::ForEachNodeBelow(void (*pVisit)(iL3DNode*, void*), void* pContext) const
{
    // The base is left out, and callers that need it handle it themselves. A node that is both a
    // skin and a part is visited twice, so a visitor should tolerate repetition.
    for (iL3DNode* p : m_Skins)
        if (p)
            pVisit(p, pContext);
    for (iL3DNode* p : m_Segments)
        if (p)
            pVisit(p, pContext);
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)])
            pVisit(p, pContext);
}

// Shared body of the moves: axes 0 to 2 shift forward, right and up, 3 to 5 turn, tilt and roll.
// Returns -3 without a base, -2 when a guarded move is blocked, otherwise the result of the
// operation; the same value is stored as the last status.
int iL3DCharacter::GuardedMove(int iAxis, float fValue, int f, float g, int h, int bGuard)
{
    if (!m_pBase)
    {
        m_iLastMoveStatus = -3;
        return -3;
    }
    const KxCharacterNodeOps& ops = Ops();
    // Shifts are tested before anything moves. Turns have no single displacement vector to test,
    // so they rely on the check after the move.
    if (bGuard && iAxis < 3)
    {
        float pos[3], front[3], up[3], v[3];
        // The displacement is built from the base's global axes. With front (0, 0, -1) and up (0,
        // 1, 0), right is front cross up = (1, 0, 0), and a value of 2 gives (2, 0, 0).
        m_pBase->GetGlobalFrame(pos, front, up);
        if (iAxis == 0)
            std::memcpy(v, front, sizeof(v));
        else if (iAxis == 1)
            KxCross(v, front, up);
        else
            std::memcpy(v, up, sizeof(v));
        for (float& c : v)
            c *= fValue;
        // The visitor is a plain function pointer and its lambda cannot capture, so the vector and
        // the result travel through the context pointer.
        struct Probe
        {
            const float* v;
            int bHit;
        } probe{v, 0};
        ForEachNodeBelow(
            [](iL3DNode* p, void* c) {
                auto* pProbe = static_cast<Probe*>(c);
                if (p->m_iVisible && Ops().pWouldCollide && Ops().pWouldCollide(p, pProbe->v))
                    pProbe->bHit = 1;
            },
            &probe);
        if (probe.bHit)
        {
            m_iLastMoveStatus = -2;
            return -2;
        }
    }
    // Must be taken before the operation changes the base; it is what a blocked move is rolled
    // back to.
    float saved[12];
    std::memcpy(saved, m_pBase->GetLocalMatrix(), sizeof(saved));
    int r = 0;
    switch (iAxis)
    {
    case 0:
        r = ops.pMoveForward ? ops.pMoveForward(m_pBase, fValue, f, g, h) : 0;
        break;
    case 1:
        r = ops.pMoveRight ? ops.pMoveRight(m_pBase, fValue, f, g, h) : 0;
        break;
    case 2:
        r = ops.pMoveUp ? ops.pMoveUp(m_pBase, fValue) : 0;
        break;
    case 3:
        r = ops.pTurnRight ? ops.pTurnRight(m_pBase, fValue) : 0;
        break;
    case 4:
        r = ops.pTiltUp ? ops.pTiltUp(m_pBase, fValue) : 0;
        break;
    default:
        r = ops.pRoll ? ops.pRoll(m_pBase, fValue) : 0;
        break;
    }
    // Second stage of the guard: the move has been made, and a hit restores the saved local
    // matrix.
    if (bGuard && PerformCollision())
    {
        m_pBase->SetMatrix(saved, 0);
        m_iLastMoveStatus = -2;
        return -2;
    }
    m_iLastMoveStatus = r;
    return r;
}

int iL3DCharacter::MoveForward(float fDistance, int f, float g, int h, int bGuard)
{
    return GuardedMove(0, fDistance, f, g, h, bGuard);
}

int iL3DCharacter::MoveRight(float fDistance, int f, float g, int h, int bGuard)
{
    return GuardedMove(1, fDistance, f, g, h, bGuard);
}

int iL3DCharacter::MoveUp(float fDistance, int bGuard)
{
    // The zeros only fill the shared signature; GuardedMove passes f, g and h on for axes 0 and 1
    // alone.
    return GuardedMove(2, fDistance, 0, 0.0f, 0, bGuard);
}

int iL3DCharacter::TurnRight(float fAngle, int bGuard)
{
    return GuardedMove(3, fAngle, 0, 0.0f, 0, bGuard);
}

int iL3DCharacter::TiltUp(float fAngle, int bGuard)
{
    return GuardedMove(4, fAngle, 0, 0.0f, 0, bGuard);
}

int iL3DCharacter::Roll(float fAngle, int bGuard)
{
    return GuardedMove(5, fAngle, 0, 0.0f, 0, bGuard);
}

namespace
{
// Arguments and result of one collision request. Callers set either pNode or pCharacter, and
// CallCollision tests pNode first. bAll starts at 1 and drops to 0 at the first node that fails.
struct CollisionCall
{
    iL3DNode* pNode = nullptr;
    iL3DCharacter* pCharacter = nullptr;
    int a = 0, b = 0, c = 0, d = 0;
    bool bRelease = false;
    int bAll = 1;
};

void CallCollision(iL3DNode* p, void* pContext)
{
    auto* k = static_cast<CollisionCall*>(pContext);
    const KxCharacterNodeOps& ops = Ops();
    int r = 0;
    if (k->pNode)
        r = k->bRelease ? (ops.pReleaseCollisionWithNode ? ops.pReleaseCollisionWithNode(p, k->pNode) : 0)
                        : (ops.pSetCollisionWithNode ? ops.pSetCollisionWithNode(p, k->pNode, k->a, k->b, k->c, k->d) : 0);
    else
        r = k->bRelease ? (ops.pReleaseCollisionWithCharacter ? ops.pReleaseCollisionWithCharacter(p, k->pCharacter) : 0)
                        : (ops.pSetCollisionWithCharacter
                               ? ops.pSetCollisionWithCharacter(p, k->pCharacter, k->a, k->b, k->c, k->d)
                               : 0);
    // A failure does not stop the walk: later nodes are still asked, and those that succeeded keep
    // their setting.
    if (!r)
        k->bAll = 0;
}
} // namespace

// Returns 1 only if every node below the base accepted, and also when there are no such nodes. An
// unknown target gives 0 before any node is asked.
int iL3DCharacter::SetCollisionWithNode(uint32_t uNode, int a, int b, int c, int d)
{
    CollisionCall k;
    k.pNode = KxFindNode(uNode);
    if (!k.pNode)
        return 0;
    k.a = a, k.b = b, k.c = c, k.d = d;
    ForEachNodeBelow(CallCollision, &k);
    return k.bAll;
}

int iL3DCharacter::SetCollisionWithCharacter(uint32_t uCharacter, int a, int b, int c, int d)
{
    CollisionCall k;
    k.pCharacter = KxFindCharacter(uCharacter);
    if (!k.pCharacter)
        return 0;
    k.a = a, k.b = b, k.c = c, k.d = d;
    ForEachNodeBelow(CallCollision, &k);
    return k.bAll;
}

int iL3DCharacter::ReleaseCollisionWithNode(uint32_t uNode)
{
    CollisionCall k;
    k.pNode = KxFindNode(uNode);
    if (!k.pNode)
        return 0;
    k.bRelease = true;
    ForEachNodeBelow(CallCollision, &k);
    return k.bAll;
}

int iL3DCharacter::ReleaseCollisionWithCharacter(uint32_t uCharacter)
{
    CollisionCall k;
    k.pCharacter = KxFindCharacter(uCharacter);
    if (!k.pCharacter)
        return 0;
    k.bRelease = true;
    ForEachNodeBelow(CallCollision, &k);
    return k.bAll;
}

// Reports whether at least one visible node below the base collides where it stands now. Hidden
// nodes are ignored, as in the test before a move.
int iL3DCharacter::PerformCollision()
{
    int bHit = 0;
    ForEachNodeBelow(
        [](iL3DNode* p, void* c) {
            if (p->m_iVisible && Ops().pIsColliding && Ops().pIsColliding(p))
                *static_cast<int*>(c) = 1;
        },
        &bHit);
    return bHit;
}

void iL3DCharacter::Probe(float a, float b)
{
    // Kept in the character as well as the base, so the values survive without a base and MakeCopy
    // can pass them on.
    m_afProbe[0] = a;
    m_afProbe[1] = b;
    if (m_pBase)
    {
        m_pBase->m_afProbe[0] = a;
        m_pBase->m_afProbe[1] = b;
    }
}

// Parts flagged as bones are skipped and stay under ShowBones. Since the flag defaults to 1, a new
// part does not follow this call until SetPartBone sets its flag to 0.
void iL3DCharacter::SetVisible(int bVisible)
{
    if (!m_pBase)
        return;
    m_pBase->SetVisible(bVisible);
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)]; p && !m_PartBone[static_cast<std::size_t>(i)])
            p->SetVisible(bVisible);
    for (iL3DNode* p : m_Skins)
        if (p)
            p->SetVisible(bVisible);
    for (iL3DNode* p : m_Segments)
        if (p)
            p->SetVisible(bVisible);
}

void iL3DCharacter::ShowBones(int bShow)
{
    for (int i = 0; i < m_iPartCount; ++i)
        if (iL3DNode* p = m_Parts[static_cast<std::size_t>(i)]; p && m_PartBone[static_cast<std::size_t>(i)])
            p->SetVisible(bShow);
}

int iL3DCharacter::IsVisible() const
{
    // The base stands for the whole character, so hiding a single skin does not change the answer.
    return m_pBase ? m_pBase->m_iVisible : 0;
}

void iL3DCharacter::SetOpaque(float fOpacity)
{
    if (!m_pBase)
        return;
    m_fOpacity = fOpacity;
    // The base needs its own call because ForEachNodeBelow does not visit it.
    m_pBase->SetOpaque(fOpacity);
    ForEachNodeBelow([](iL3DNode* p, void* c) { p->SetOpaque(*static_cast<float*>(c)); }, &fOpacity);
}

void iL3DCharacter::SetRenderMode(int iMode)
{
    if (!m_pBase)
        return;
    // The mode goes only to the nodes below the base; the base must exist but does not receive it.
    ForEachNodeBelow([](iL3DNode* p, void* c) { p->SetRenderMode(*static_cast<int*>(c)); }, &iMode);
}

void iL3DCharacter::SetRenderOption(int iCode, int iValue)
{
    if (!m_pBase)
        return;
    // Packs both numbers into one array because the visitor takes a single context pointer; the
    // array outlives the walk, which finishes inside this call.
    int values[2] = {iCode, iValue};
    ForEachNodeBelow(
        [](iL3DNode* p, void* c) {
            const int* v = static_cast<int*>(c);
            p->SetRenderOption(v[0], v[1]);
        },
        values);
}
