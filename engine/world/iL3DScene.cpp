/*
 * Owns the nodes of a 3D scene and manages their creation, lookup lists, traversal and deletion.
 * Nodes hang in render groups, each with m_NodeList for nodes visible when inserted and
 * m_ObjectList for the others; some kinds also stand in a list of their kind. Creation links a
 * node into these lists and then registers it for an id. Deletion runs the other way: DeleteNode
 * unlinks the node, clears what still points at it, unregisters it and frees it. Traverse keeps
 * its position in the scene, so there is one walk at a time.
 */
#include "engine/world/iL3DScene.h"

#include "engine/device/Kx2KSoundDevice.h"
#include "engine/objects/iL3DAudio.h"
#include "engine/objects/iL3DCamera.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DEmitter.h"
#include "engine/objects/iL3DEmitter2.h"
#include "engine/objects/iL3DForceField.h"
#include "engine/objects/iL3DLight.h"
#include "engine/objects/iL3DNode.h"
#include "engine/objects/iL3DTerrain.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyGameWorld.h"

#include <unordered_set>
#include <vector>

namespace
{
// Never destroyed: scenes owned by objects with static lifetime may go after it would have.
std::unordered_set<const iL3DScene*>& LiveScenes()
{
    static auto* s_pLive = new std::unordered_set<const iL3DScene*>;
    return *s_pLive;
}
} // namespace

// Looks the address up in the set and does not dereference it, so it can be asked about a scene
// that has been destroyed.
bool iL3DScene::IsLive(const iL3DScene* pScene)
{
    return pScene && LiveScenes().count(pScene) != 0;
}

iL3DScene::iL3DScene(iLSyGameWorld* pHost, int iGroupCount) : m_pHost(pHost)
{
    LiveScenes().insert(this);
    // At least one group is made, so group 0 exists for SetCurrentRenderGroup to fall back on: a
    // count of 0 or -5 gives group 0 alone, 3 gives groups 0, 1, 2.
    if (iGroupCount < 1)
        iGroupCount = 1;
    iL3DRenderGroup** pp = &m_pGroups;
    for (int i = 0; i < iGroupCount; ++i)
    {
        *pp = new iL3DRenderGroup;
        (*pp)->m_iID = i;
        // pp is the address of the link to fill next, which appends the groups in id order without
        // a special case for the first.
        pp = &(*pp)->m_pNext;
    }
}

iL3DScene::~iL3DScene()
{
    // Done first, so IsLive already answers false while the characters and nodes below are torn
    // down.
    LiveScenes().erase(this);
    // Characters delete their nodes through the scene: they go while it is whole.
    while (iLSyListNode* e = m_Characters.GetTail())
    {
        auto* pCharacter = static_cast<iL3DCharacter*>(e->GetItem());
        KxUnregisterCharacter(pCharacter);
        delete pCharacter;
        // A character normally takes itself out of the list when destroyed. If its entry is still
        // the tail, it is removed here; otherwise the loop would meet the deleted character again.
        if (m_Characters.GetTail() == e)
        {
            m_Characters.Remove(e);
            delete e;
        }
    }
    // The kind lists name nodes that are about to go; empty them first.
    m_Lights.Clear();
    m_ForceFields.Clear();
    m_Emitters2.Clear();
    m_ForceFields2.Clear();
    m_Audio.Clear();
    while (iL3DRenderGroup* g = m_pGroups)
    {
        for (iL3DNodeList* pList : {&g->m_NodeList, &g->m_ObjectList})
            while (iLSyListNode* e = pList->PopBack())
            {
                auto* pNode = static_cast<iL3DNode*>(e->GetItem());
                delete e;
                if (!pNode)
                    continue;
                // The entry was freed above; the node must not name it while it is unregistered
                // and destroyed.
                pNode->m_pSceneEntry = nullptr;
                KxUnregisterNode(pNode);
                delete pNode;
            }
        // The head moves on before the group is freed, so m_pGroups names a valid group or null at
        // each turn.
        m_pGroups = g->m_pNext;
        delete g;
    }
}

iL3DRenderGroup* iL3DScene::FindRenderGroup(int iID) const
{
    for (iL3DRenderGroup* g = m_pGroups; g; g = g->m_pNext)
        if (g->m_iID == iID)
            return g;
    return nullptr;
}

iL3DNodeList* iL3DScene::GetNodeList(int iID) const
{
    iL3DRenderGroup* g = FindRenderGroup(iID);
    return g ? &g->m_NodeList : nullptr;
}

iL3DNodeList* iL3DScene::GetObjectList(int iID) const
{
    iL3DRenderGroup* g = FindRenderGroup(iID);
    return g ? &g->m_ObjectList : nullptr;
}

// An unknown id selects group 0, and the id actually chosen is stored: with three groups, 7 gives
// current group 0. The plain getters above return null instead. Creation calls this with
// m_iCurrentGroup just to get the group's pointer.
iL3DRenderGroup* iL3DScene::SetCurrentRenderGroup(int iID)
{
    iL3DRenderGroup* g = FindRenderGroup(iID);
    if (!g)
        g = FindRenderGroup(0);
    m_iCurrentGroup = g ? g->m_iID : 0;
    return g;
}

// Null means the kind has no list of its own, as with cameras, emitters, particles and terrain.
// AddToKindList and UnlinkNode both go through here, so a new kind list needs a case here and a
// Clear in the destructor.
iL3DNodeList* iL3DScene::GetKindList(int iKind)
{
    switch (iKind)
    {
    case KX_NODE_LIGHT:
        return &m_Lights;
    case KX_NODE_FORCEFIELD:
        return &m_ForceFields;
    case KX_NODE_EMITTER2:
        return &m_Emitters2;
    case KX_NODE_FORCEFIELD2:
        return &m_ForceFields2;
    case KX_NODE_AUDIO:
        return &m_Audio;
    default:
        return nullptr;
    }
}

void iL3DScene::AddToKindList(iL3DNode* pNode)
{
    // This entry is separate from the render group's, so such a node has two entries, and
    // UnlinkNode frees both.
    if (iL3DNodeList* pList = pNode ? GetKindList(pNode->m_iKind) : nullptr)
        pList->PushBack(new iLSyListNode(pNode));
}

// m_iVisible decides the list and must be set before the call. The callers here pass 0 for iTail,
// so newer nodes come first: visible A, then B, are listed as B, A. The entry and group id stored
// in the node are what UnlinkNode later finds it by.
void iL3DScene::InsertEntry(iL3DNode* pNode, iL3DRenderGroup* pGroup, int iTail)
{
    if (!pNode || !pGroup)
        return;
    auto* e = new iLSyListNode(pNode);
    if (pNode->m_iVisible && iTail)
        pGroup->m_NodeList.PushBack(e);
    else if (pNode->m_iVisible)
        pGroup->m_NodeList.PushFront(e);
    else
        pGroup->m_ObjectList.PushFront(e);
    pNode->m_pSceneEntry = e;
    pNode->m_iRenderGroup = pGroup->m_iID;
}

// The common path of creation, except for terrain. The order matters: iHidden must act before
// InsertEntry, which picks the list by visibility, and the id is handed out last, when the node is
// fully linked.
uint32_t iL3DScene::Adopt(iL3DNode* pNode, uint32_t uParent, int iHidden)
{
    const iL3DNode* pParent = uParent ? KxFindNode(uParent) : nullptr;
    pNode->SetParent(pParent && pParent->m_pScene == this ? uParent : 0);
    if (iHidden)
        pNode->m_iVisible = 0;
    InsertEntry(pNode, SetCurrentRenderGroup(m_iCurrentGroup), 0);
    AddToKindList(pNode);
    return KxRegisterNode(pNode);
}

uint32_t iL3DScene::CreateNode(uint32_t uParent)
{
    return Adopt(new iL3DNode(this), uParent, 0);
}

uint32_t iL3DScene::CreateCamera(uint32_t uParent)
{
    // The 1 hides the node. Cameras, lights, both kinds of force field and audio nodes therefore
    // start in m_ObjectList, which TraverseObjectNodes walks and TraverseNodes does not.
    return Adopt(new iL3DCamera(this), uParent, 1);
}

uint32_t iL3DScene::CreateLight(uint32_t uParent)
{
    return Adopt(new iL3DLight(this), uParent, 1);
}

uint32_t iL3DScene::CreateEmitter2(uint32_t uParent)
{
    return Adopt(new iL3DEmitter2(this), uParent, 0);
}

// Makes two nodes but returns only the emitter's id; the particle node has no parent and is
// reached through m_pParticles, which DeleteEmitter uses to remove both.
uint32_t iL3DScene::CreateEmitter(uint32_t uParent)
{
    auto* pEmitter = new iL3DEmitter(this);
    auto* pParticles = new iL3DParticle(this);
    const uint32_t uEmitter = Adopt(pEmitter, uParent, 0);
    Adopt(pParticles, 0, 0);
    pEmitter->m_pParticles = pParticles;
    return uEmitter;
}

uint32_t iL3DScene::CreateForceField(uint32_t uParent)
{
    return Adopt(new iL3DForceField(this), uParent, 1);
}

uint32_t iL3DScene::CreateForceField2(uint32_t uParent)
{
    return Adopt(new iL3DForceField2(this), uParent, 1);
}

uint32_t iL3DScene::CreateAudio(uint32_t uParent)
{
    auto* pAudio = new iL3DAudio(this);
    const uint32_t uID = Adopt(pAudio, uParent, 1);
    // Set3DAudioDistanceFactor reaches only nodes already in m_Audio, so a later node takes the
    // stored value here.
    pAudio->SetDistanceFactor(m_fDistanceFactor);
    return uID;
}

uint32_t iL3DScene::CreateTerrain(const char* pModelFile, int iDepth)
{
    // Without a model file the terrain starts empty; one that does not load leaves it empty too.
    auto* pTerrain = new iL3DTerrain(this);
    // Terrain does not go through Adopt: it gets no parent and keeps the visibility its
    // constructor gave it.
    InsertEntry(pTerrain, SetCurrentRenderGroup(m_iCurrentGroup), 0);
    AddToKindList(pTerrain);
    // The result is not looked at, so an id comes back even when loading fails. BuildAdjacency
    // runs afterwards and works on whatever the load left.
    if (pModelFile)
        pTerrain->Load(pModelFile);
    if (iDepth >= 0)
        pTerrain->BuildAdjacency(iDepth);
    return KxRegisterNode(pTerrain);
}

// Takes the node out of the scene's lists but neither unregisters nor frees it; that is left to
// the caller.
void iL3DScene::UnlinkNode(iL3DNode* pNode, int iDetach)
{
    if (!pNode)
        return;
    if (iDetach)
        pNode->Unlink(1, 1);
    if (iL3DNodeList* pKind = GetKindList(pNode->m_iKind))
        if (iLSyListNode* e = pKind->Find(pNode))
        {
            pKind->Remove(e);
            delete e;
        }
    if (pNode->m_pSceneEntry)
    {
        // The entry is taken from whichever list holds it: a node shown or hidden after its creation
        // need not be where its kind would put it.
        if (iL3DRenderGroup* g = FindRenderGroup(pNode->m_iRenderGroup))
        {
            // The entry is about to be freed. With the cursor cleared, the next Traverse without
            // restart returns null, so deleting the node just visited ends the walk, while
            // deleting another one does not.
            if (m_pCursorEntry == pNode->m_pSceneEntry)
                m_pCursorEntry = nullptr, m_pCursorGroup = nullptr;
            g->m_NodeList.Remove(pNode->m_pSceneEntry); // an entry not linked in a list is ignored
            g->m_ObjectList.Remove(pNode->m_pSceneEntry);
        }
        delete pNode->m_pSceneEntry;
        pNode->m_pSceneEntry = nullptr;
    }
}

void iL3DScene::DeleteNode(uint32_t uNode, int iDetach)
{
    iL3DNode* pNode = KxFindNode(uNode);
    if (!pNode || pNode->m_pScene != this)
        return;
    // Unlinked first, so the walks below no longer meet the node itself.
    UnlinkNode(pNode, iDetach);
    // Nothing may keep a deleted field as a local force.
    if (pNode->m_iKind == KX_NODE_FORCEFIELD2)
        for (iLSyListNode* e = m_Emitters2.GetHead(); e; e = e->GetNext())
            static_cast<iL3DEmitter2*>(e->GetItem())
                ->RemoveLocalForceField(static_cast<iL3DForceField2*>(pNode));
    // An Emitter2 can hold plain force fields in its local list too. Only the list entry is freed
    // here; the field itself goes at the end.
    if (pNode->m_iKind == KX_NODE_FORCEFIELD)
        for (iLSyListNode* e = m_Emitters2.GetHead(); e; e = e->GetNext())
        {
            iLSyList* pLocal = static_cast<iL3DEmitter2*>(e->GetItem())->GetLocalForceFields();
            if (iLSyListNode* f = pLocal->Find(pNode))
            {
                pLocal->Remove(f);
                delete f;
            }
        }
    // Each node has its own m_pLocalForceFields, so both lists of each group are searched; the
    // cost grows with the size of the scene.
    if (pNode->m_iKind == KX_NODE_FORCEFIELD)
        for (iL3DRenderGroup* g = m_pGroups; g; g = g->m_pNext)
            for (iL3DNodeList* pList : {&g->m_NodeList, &g->m_ObjectList})
                for (iLSyListNode* e = pList->GetHead(); e; e = e->GetNext())
                {
                    iLSyList* pLocal = static_cast<iL3DNode*>(e->GetItem())->m_pLocalForceFields;
                    if (iLSyListNode* f = pLocal->Find(pNode))
                    {
                        pLocal->Remove(f);
                        delete f;
                    }
                }
    if (m_pCurrentCamera == pNode)
        m_pCurrentCamera = nullptr; // the scene never names a camera that is gone
    // Nor does a character keep a node that is gone as a part, skin or segment.
    for (iLSyListNode* e = m_Characters.GetHead(); e; e = e->GetNext())
        static_cast<iL3DCharacter*>(e->GetItem())->ForgetNode(pNode);
    // A particle node can be deleted on its own. Its emitter then gets null, which DeleteEmitter
    // takes as nothing more to delete.
    if (pNode->m_iKind == KX_NODE_PARTICLE)
        ForEachNode(
            [pNode](iL3DNode* p)
            {
                if (p->m_iKind == KX_NODE_EMITTER && static_cast<iL3DEmitter*>(p)->m_pParticles == pNode)
                    static_cast<iL3DEmitter*>(p)->m_pParticles = nullptr;
            });
    // Unregistered before it is freed, so the id no longer leads to a node under destruction.
    KxUnregisterNode(pNode);
    delete pNode;
}

// Marks the descendants but not pNode itself. The explicit stack keeps deep trees off the call
// stack: with children B and C, and D below C, the order is C, D, B.
void iL3DScene::MarkSubtreeDirty(iL3DNode* pNode)
{
    if (!pNode)
        return;
    std::vector<iL3DNode*> pending;
    for (iL3DNode* c = pNode->m_pFirstChild; c; c = c->m_pNextSibling)
        pending.push_back(c);
    while (!pending.empty())
    {
        iL3DNode* n = pending.back();
        pending.pop_back();
        n->m_iMatrixDirty = 1;
        for (iL3DNode* c = n->m_pFirstChild; c; c = c->m_pNextSibling)
            pending.push_back(c);
    }
}

// The kind must match as well, so DeleteLight with a camera's id does nothing.
void iL3DScene::DeleteOfKind(uint32_t uNode, int iKind)
{
    iL3DNode* pNode = KxFindNode(uNode);
    // Detached first: a node destroyed while linked leaves its parent and children naming it.
    if (pNode && pNode->m_pScene == this && pNode->m_iKind == iKind)
        DeleteNode(uNode, 1);
}

void iL3DScene::DeleteCamera(uint32_t uCamera)
{
    DeleteOfKind(uCamera, KX_NODE_CAMERA);
}

void iL3DScene::DeleteLight(uint32_t uLight)
{
    DeleteOfKind(uLight, KX_NODE_LIGHT);
}

void iL3DScene::DeleteEmitter2(uint32_t uEmitter)
{
    DeleteOfKind(uEmitter, KX_NODE_EMITTER2);
}

void iL3DScene::DeleteEmitter(uint32_t uEmitter)
{
    iL3DNode* pNode = KxFindNode(uEmitter);
    if (!pNode || pNode->m_pScene != this || pNode->m_iKind != KX_NODE_EMITTER)
        return;
    // The particle node goes first because it is reached through the emitter, and only after the
    // checks above, so a wrong id costs nothing.
    if (iL3DParticle* pParticles = static_cast<iL3DEmitter*>(pNode)->m_pParticles)
        DeleteNode(KxGetNodeID(pParticles), 1);
    DeleteNode(uEmitter, 1);
}

void iL3DScene::DeleteForceField(uint32_t uField)
{
    DeleteOfKind(uField, KX_NODE_FORCEFIELD);
}

void iL3DScene::DeleteForceField2(uint32_t uField)
{
    DeleteOfKind(uField, KX_NODE_FORCEFIELD2);
}

void iL3DScene::DeleteAudio(uint32_t uAudio)
{
    DeleteOfKind(uAudio, KX_NODE_AUDIO);
}

// Stores the value for CreateAudio, then passes it to the audio nodes that exist.
void iL3DScene::Set3DAudioDistanceFactor(float f)
{
    m_fDistanceFactor = f;
    for (iLSyListNode* e = m_Audio.GetHead(); e; e = e->GetNext())
        static_cast<iL3DAudio*>(e->GetItem())->SetDistanceFactor(f);
}

void iL3DScene::Set3DAudioDopplerFactor(float f)
{
    m_fDopplerFactor = f;
    for (iLSyListNode* e = m_Audio.GetHead(); e; e = e->GetNext())
        static_cast<iL3DAudio*>(e->GetItem())->SetDopplerFactor(f);
}

void iL3DScene::Set3DAudioRolloffFactor(float f)
{
    m_fRolloffFactor = f;
    for (iLSyListNode* e = m_Audio.GetHead(); e; e = e->GetNext())
        static_cast<iL3DAudio*>(e->GetItem())->SetRolloffFactor(f);
}

void iL3DScene::Perform3DAudio()
{
    // The sound device belongs to the game world, so without a host there is nothing to commit.
    if (m_pHost)
        Kx2KSoundDevice::CommitDeferred(static_cast<uint32_t>(m_pHost->GetSoundDevice()));
}

void iL3DScene::DeleteTerrain(uint32_t uTerrain)
{
    DeleteOfKind(uTerrain, KX_NODE_TERRAIN);
}

// One step of a walk over the groups: non-zero iRestart begins, 0 continues. Both public walks
// share the cursor, so finish one before starting the other and do not mix them. With nodes a, b
// in group 0, none in group 1 and c in group 2, the calls return a, b, c, then null until a
// restart.
iLSyListNode* iL3DScene::Traverse(int iRestart, bool bObjects)
{
    auto listOf = [bObjects](iL3DRenderGroup* g) -> iL3DNodeList&
    { return bObjects ? g->m_ObjectList : g->m_NodeList; };
    iLSyListNode* e = nullptr;
    if (iRestart)
    {
        m_pCursorGroup = m_pGroups;
        e = m_pCursorGroup ? listOf(m_pCursorGroup).GetHead() : nullptr;
    }
    else if (m_pCursorGroup && m_pCursorEntry)
        e = m_pCursorEntry->GetNext();
    else
        m_pCursorGroup = nullptr;
    // Passes over groups whose list is empty; at the end the group becomes null too.
    while (m_pCursorGroup && !e)
    {
        m_pCursorGroup = m_pCursorGroup->m_pNext;
        e = m_pCursorGroup ? listOf(m_pCursorGroup).GetHead() : nullptr;
    }
    m_pCursorEntry = e;
    return e;
}

iLSyListNode* iL3DScene::TraverseNodes(int iRestart)
{
    return Traverse(iRestart, false);
}

iLSyListNode* iL3DScene::TraverseObjectNodes(int iRestart)
{
    return Traverse(iRestart, true);
}

// Leaves the Traverse cursor alone, so it can run in the middle of a walk. The next entry is read
// after visit returns, so visit must not delete the node it is given.
void iL3DScene::ForEachNode(const std::function<void(iL3DNode*)>& visit) const
{
    for (iL3DRenderGroup* g = m_pGroups; g; g = g->m_pNext)
        for (const iL3DNodeList* pList : {&g->m_NodeList, &g->m_ObjectList})
            for (iLSyListNode* e = pList->GetHead(); e; e = e->GetNext())
                if (auto* pNode = static_cast<iL3DNode*>(e->GetItem()))
                    visit(pNode);
}

uint32_t iL3DScene::CreateCharacter()
{
    auto* pCharacter = new iL3DCharacter(this);
    // The id is kept as a signed int; the cast back restores the same 32 bits, so 0x80000001 is
    // stored as a negative number and returned unchanged.
    pCharacter->m_iObjectID = static_cast<int32_t>(KxRegisterCharacter(pCharacter));
    return static_cast<uint32_t>(pCharacter->m_iObjectID);
}

void iL3DScene::DeleteCharacter(uint32_t uCharacter)
{
    iL3DCharacter* pCharacter = KxFindCharacter(uCharacter);
    if (!pCharacter || pCharacter->GetHost() != this)
        return;
    // The id stops resolving before destruction starts, as with nodes.
    KxUnregisterCharacter(pCharacter);
    // The destructor takes it out of this scene's list.
    delete pCharacter;
}
