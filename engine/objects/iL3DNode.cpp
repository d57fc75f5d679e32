/*
 * Builds and tears down scene nodes and keeps their links, transforms, appearance and animation
 * references consistent. A node's entry sits in one of two lists of its render group, picked by
 * visibility, and late nodes are put at the end. Transform changes edit the local matrix and mark
 * the subtree dirty; the global matrix is worked out when next asked for. Pose sets and blend tree
 * sets are reference counted by the game world, reached through the scene, so the scene pointer
 * must hold for as long as the node does. Key tracks are owned by the animation block, which is
 * made on first use.
 */
#include "engine/objects/iL3DNode.h"

#include "engine/device/Kx2KRenderSlot.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DLight.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <cmath>
#include <cstring>

namespace
{
int s_iLiveNodes = 0;

// Makes the nodes of one list that stand on pTerrain forget it. Terrain, element and triangle go
// together, since the last two mean nothing without the first. A null list is skipped.
void ClearTerrainIn(iLSyList* pList, const iL3DNode* pTerrain)
{
    for (iLSyListNode* e = pList ? pList->GetHead() : nullptr; e; e = e->GetNext())
    {
        // The list stores untyped items, so both group lists must hold plain iL3DNode pointers for
        // this cast to hold.
        auto* pNode = static_cast<iL3DNode*>(e->GetItem());
        if (pNode && pNode->m_pTerrain == pTerrain)
        {
            pNode->m_pTerrain = nullptr;
            pNode->m_pTerrainElement = nullptr;
            pNode->m_iTerrainTriangle = -1;
        }
    }
}
} // namespace

int KxGetNodeNumber()
{
    return s_iLiveNodes;
}

// The dirty word starts at 1, so the identity put into the global matrix here is replaced at the
// first GetGlobalMatrix. The constructor does not enter the node in a scene list.
iL3DNode::iL3DNode(iL3DScene* pScene) : m_pScene(pScene)
{
    KxSetIdentity43(m_afLocal);
    KxSetIdentity44(m_afGlobal);
    m_pLocalLights = new iLSyList;
    m_pLocalForceFields = new iLSyList;
    ++s_iLiveNodes;
}

// Gives back what the node holds and clears the pointers others keep to it. The steps that go
// through m_pScene need the scene, and its world, to be still alive.
iL3DNode::~iL3DNode()
{
    iLSyGameWorld* pWorld = m_pScene ? m_pScene->GetHost() : nullptr;
    if (m_pAnimation)
    {
        if (pWorld && m_pAnimation->m_uPoseSet)
            pWorld->DeletePoseSet(m_pAnimation->m_uPoseSet);
        if (pWorld && m_pAnimation->m_uBlendTreeSet)
            pWorld->DeleteBlendTreeSet(m_pAnimation->m_uBlendTreeSet);
        iL3DMotionData::Delete(m_pAnimation->m_pMotionData);
        delete m_pAnimation;
        m_pAnimation = nullptr;
    }
    // Nodes standing on a terrain point at it directly, so the visible and the hidden list of the
    // groups are both searched, starting from group 0.
    if (m_iKind == KX_NODE_TERRAIN && m_pScene)
        for (iL3DRenderGroup* g = m_pScene->FindRenderGroup(0); g; g = g->m_pNext)
        {
            ClearTerrainIn(&g->m_NodeList, this);
            ClearTerrainIn(&g->m_ObjectList, this);
        }
    // Partners name each other; none may keep a pointer to a node that is gone.
    while (m_iCollisionCount > 0)
    {
        // Working from the last entry, the loop ends because DropCollisionEntry lowers
        // m_iCollisionCount; a pass that dropped nothing would repeat without end.
        iL3DNode* pPartner = m_pCollisionPartners[m_iCollisionCount - 1].m_pNode;
        DropCollisionEntry(pPartner);
        if (pPartner)
            pPartner->DropCollisionEntry(this);
    }
    delete[] m_pCollisionPartners;
    m_pCollisionPartners = nullptr;
    m_iCollisionCount = 0;
    delete m_pLocalLights;
    delete m_pLocalForceFields;
    if (m_pSceneEntry)
    {
        // The entry must leave its list before it is freed, or the list would keep a dangling
        // link.
        if (iLSyList* pList = OwnList())
            pList->Remove(m_pSceneEntry);
        delete m_pSceneEntry;
        m_pSceneEntry = nullptr;
    }
    if (m_uDeviceRecord)
        Kx2KDeleteRenderSlotSet(m_uDeviceRecord);
    m_uDeviceRecord = 0;
    DeleteAllElements();
    delete[] m_pName;
    --s_iLiveNodes;
}

// Creates an empty node in this node's render group and then fills it. The result is 0 without a
// scene or when the new id cannot be resolved.
uint32_t iL3DNode::Clone()
{
    if (!m_pScene)
        return 0;
    // CreateNode is given no group, so the scene's current group is switched for the call. It is
    // put back before the result is checked, so a failure leaves the scene's setting as it was.
    const int iOldGroup = m_pScene->GetCurrentRenderGroup();
    if (iOldGroup != m_iRenderGroup)
        m_pScene->SetCurrentRenderGroup(m_iRenderGroup);
    uint32_t uID = m_pScene->CreateNode(0);
    if (iOldGroup != m_iRenderGroup)
        m_pScene->SetCurrentRenderGroup(iOldGroup);
    iL3DNode* pCopy = KxFindNode(uID);
    if (!pCopy)
        return 0;
    CopyContentTo(pCopy);
    std::memcpy(pCopy->m_aiRenderOption, m_aiRenderOption, sizeof(m_aiRenderOption));
    pCopy->CheckTransparency(1);
    return uID;
}

// ---------------------------------------------------------------- hierarchy and scene

iLSyList* iL3DNode::OwnList() const
{
    // The answer follows the present values of m_iVisible and m_iRenderGroup. To take the entry
    // out of its list, ask before changing either of them.
    if (!m_pScene)
        return nullptr;
    iL3DRenderGroup* pGroup = m_pScene->FindRenderGroup(m_iRenderGroup);
    if (!pGroup)
        return nullptr;
    return m_iVisible ? &pGroup->m_NodeList : &pGroup->m_ObjectList;
}

// The local matrix is kept as it is, so the node's place in the world shifts with the new parent.
void iL3DNode::SetParent(uint32_t uParent)
{
    iL3DNode* pParent = uParent ? KxFindNode(uParent) : nullptr;
    if (pParent == this)
        return;
    // A descendant as the parent would close a cycle that every matrix walk then runs round forever.
    for (iL3DNode* n = pParent; n; n = n->m_pParent)
        if (n == this)
            return;
    // Unlinking waits until the checks have passed, so a refused parent leaves the old link
    // intact. Naming the present parent again moves the node to the end of its children.
    Unlink(1, 0);
    m_pParent = pParent;
    if (pParent)
    {
        // Walks to the null link at the end, so children keep the order in which they were
        // attached. The node's own sibling link is null by now, which ends the chain.
        iL3DNode** pp = &pParent->m_pFirstChild;
        while (*pp)
            pp = &(*pp)->m_pNextSibling;
        *pp = this;
    }
    MarkMatrixDirty();
}

uint32_t iL3DNode::GetParent() const
{
    return m_pParent ? KxGetNodeID(m_pParent) : 0;
}

void iL3DNode::Unlink(int iFromParent, int iFromChildren)
{
    if (iFromParent && m_pParent)
    {
        // Walking the links rather than the nodes lets the first child be cut out the same way as
        // a later one.
        for (iL3DNode** pp = &m_pParent->m_pFirstChild; *pp; pp = &(*pp)->m_pNextSibling)
            if (*pp == this)
            {
                *pp = m_pNextSibling;
                break;
            }
        m_pNextSibling = nullptr;
        m_pParent = nullptr;
        // Its cached global matrix held the old parent's.
        MarkMatrixDirty();
    }
    if (iFromChildren)
    {
        iL3DNode* pChild = m_pFirstChild;
        m_pFirstChild = nullptr;
        while (pChild)
        {
            // The sibling link is cleared just below, so the next child has to be read first.
            // Children keep their local matrices, which from now on place them directly in the
            // world.
            iL3DNode* pNext = pChild->m_pNextSibling;
            pChild->m_pParent = nullptr;
            pChild->m_pNextSibling = nullptr;
            pChild->MarkMatrixDirty();
            pChild = pNext;
        }
    }
}

void iL3DNode::SetVisible(int iVisible)
{
    if (iVisible == m_iVisible)
        return;
    // The old list has to be looked up before m_iVisible changes, because OwnList chooses by that
    // field.
    iLSyList* pOld = OwnList();
    if (pOld && m_pSceneEntry)
        pOld->Remove(m_pSceneEntry);
    m_iVisible = iVisible;
    iLSyList* pNew = OwnList();
    if (pNew && m_pSceneEntry)
    {
        // Late nodes go to the end and the others to the front, so the late ones stay behind the
        // rest in the list.
        if (m_iVisible && m_iLate)
            pNew->Append(m_pSceneEntry);
        else
            pNew->Prepend(m_pSceneEntry);
    }
}

// Moves the node to another scene of the same game world. The old scene is left while m_pScene
// still names it, and the pointer changes before the entry is inserted in the new one.
void iL3DNode::ChangeScene(iL3DScene* pScene, int iDetach)
{
    // The node's set ids belong to a world and are given back through the scene's host, so a scene
    // with another host is refused.
    if (!pScene || !m_pScene || pScene->GetHost() != m_pScene->GetHost())
        return;
    // A light's deletion clears only its own scene's local lists: no list may name a light of
    // another scene, or a node would keep a light that is gone.
    m_pLocalLights->Clear();
    if (m_iKind == KX_NODE_LIGHT)
    {
        // ApplyLocalLight stores an iL3DLight pointer as an untyped item. The search must use the
        // same pointer type, or the addresses could differ.
        const void* pLight = static_cast<iL3DLight*>(this);
        m_pScene->ForEachNode(
            [pLight](iL3DNode* pNode)
            {
                if (iLSyListNode* e = pNode->m_pLocalLights->Find(pLight))
                {
                    pNode->m_pLocalLights->Remove(e);
                    delete e;
                }
            });
    }
    m_pScene->UnlinkNode(this, iDetach);
    pScene->AddToKindList(this);
    iL3DRenderGroup* pGroup = pScene->FindRenderGroup(m_iRenderGroup);
    // The new scene may have no group of this number; the node then falls back to group 0.
    if (!pGroup)
    {
        pGroup = pScene->FindRenderGroup(0);
        m_iRenderGroup = 0;
    }
    m_pScene = pScene;
    // The whole condition before the question mark decides the flag: a visible node of opacity 0.5
    // passes 1, a hidden one or one of opacity 1 passes 0.
    pScene->InsertEntry(this, pGroup, m_iVisible && m_fOpacity < 0.999f ? 1 : 0);
}

// Puts the entry back at the end that suits m_iLate, so that word must be set first. It also
// overwrites the depth write option: late nodes do not write depth, the others do.
void iL3DNode::ResortInScene()
{
    iLSyList* pList = OwnList();
    if (!pList || !m_pSceneEntry)
        return;
    pList->Remove(m_pSceneEntry);
    if (m_iLate)
    {
        pList->Append(m_pSceneEntry);
        SetRenderOption(ENABLE_Z_BUFFER_WRITE, 0);
    }
    else
    {
        pList->Prepend(m_pSceneEntry);
        SetRenderOption(ENABLE_Z_BUFFER_WRITE, 1);
    }
}

// ---------------------------------------------------------------- transform

void iL3DNode::MarkMatrixDirty()
{
    // Set here directly so that a node without a scene is marked too; the nodes below are reached
    // through the scene.
    m_iMatrixDirty = 1;
    if (m_pScene)
        m_pScene->MarkSubtreeDirty(this);
}

void iL3DNode::ApplyTransform(const float* pChange, int iMode)
{
    switch (iMode)
    {
    case REPLACE:
        std::memcpy(m_afLocal, pChange, sizeof(m_afLocal));
        break;
    case LOCAL:
        // The result is written over one of the inputs, here and in the global case, so
        // KxMultiplyMatrix43 has to cope with that.
        KxMultiplyMatrix43(m_afLocal, pChange, m_afLocal);
        break;
    case GLOBAL:
        KxMultiplyMatrix43(m_afLocal, m_afLocal, pChange);
        break;
    default:
        break;
    }
    MarkMatrixDirty();
}

void iL3DNode::Translate(float x, float y, float z, int iMode)
{
    // Elements 9 to 11 are the translation; the three rows before them are the node's axes in its
    // parent's space.
    float* t = m_afLocal + 9;
    switch (iMode)
    {
    case REPLACE:
        // Replacing clears rotation and scale as well, not just the old position.
        KxSetIdentity43(m_afLocal);
        t[0] = x;
        t[1] = y;
        t[2] = z;
        break;
    case LOCAL:
        // Moves along the node's own axes. After a 90 degree turn about z the first row is (0, 1,
        // 0), so a local move of (2, 0, 0) adds (0, 2, 0).
        for (int k = 0; k < 3; ++k)
            t[k] += x * m_afLocal[k] + y * m_afLocal[3 + k] + z * m_afLocal[6 + k];
        break;
    case GLOBAL:
        t[0] += x;
        t[1] += y;
        t[2] += z;
        break;
    default:
        break;
    }
    MarkMatrixDirty();
}

// The angle is in degrees. An axis code out of range leaves the local matrix alone but still marks
// the subtree dirty.
void iL3DNode::Rotate(int iAxis, float fAngle, int iMode)
{
    if (iAxis < X_AXIS || iAxis > NEG_Z_AXIS)
    {
        MarkMatrixDirty();
        return;
    }
    // A turn about a negative axis is the opposite turn about the positive one: 30 degrees about
    // negative z becomes -30 about z.
    if (iAxis >= NEG_X_AXIS)
    {
        iAxis -= NEG_X_AXIS;
        fAngle = -fAngle;
    }
    // Gives the axis that follows in the cycle x, y, z. For z (2), i is 0 and j is 1, so the turn
    // takes x towards y.
    static const int t[3] = {1, 2, 0};
    const int i = t[iAxis];
    const int j = t[i];
    const float fRadian = fAngle * KX_PI / 180.0f;
    const float c = std::cos(fRadian);
    const float s = std::sin(fRadian);
    float m[12];
    KxSetIdentity43(m);
    m[i * 3 + i] = c;
    m[j * 3 + j] = c;
    m[i * 3 + j] = s;
    m[j * 3 + i] = -s;
    ApplyTransform(m, iMode);
}

void iL3DNode::Quaternion(float w, float x, float y, float z, int iMode)
{
    const float q[4] = {w, x, y, z};
    float m[12];
    KxQuaternionToMatrix(q, m);
    ApplyTransform(m, iMode);
}

// Locally the node stays where it is and only its axes grow; globally its position is scaled too.
// At (10, 0, 0), a factor of 2 leaves it there in local mode and puts it at (20, 0, 0) in global
// mode.
void iL3DNode::Scale(float x, float y, float z, int iMode)
{
    float m[12];
    KxSetIdentity43(m);
    m[0] = x;
    m[4] = y;
    m[8] = z;
    ApplyTransform(m, iMode);
}

void iL3DNode::SetMatrix(const float* pMatrix, int iMode)
{
    if (!pMatrix)
    {
        MarkMatrixDirty();
        return;
    }
    // The copy lets a caller pass the node's own local matrix, which ApplyTransform would
    // otherwise read while writing it.
    float m[12];
    std::memcpy(m, pMatrix, sizeof(m));
    ApplyTransform(m, iMode);
}

// Multiplies local matrices upwards until a clean ancestor supplies the rest. With A clean above
// dirty B and C, the result for C is C local x B local x A global. The pointer leads into the
// node, so its values change with a later recalculation.
const float* iL3DNode::GetGlobalMatrix()
{
    if (!m_iMatrixDirty)
        return m_afGlobal;
    float m[12];
    KxSetIdentity43(m);
    for (iL3DNode* n = this; n; n = n->m_pParent)
    {
        if (!n->m_iMatrixDirty)
        {
            KxMultiplyMatrix43By44(m_afGlobal, m, n->m_afGlobal);
            // Ancestors passed on the way stay dirty, so a clean node can sit below a dirty one.
            // Marking a subtree must therefore not stop at a node that is already dirty.
            m_iMatrixDirty = 0;
            return m_afGlobal;
        }
        KxMultiplyMatrix43(m, m, n->m_afLocal);
    }
    // No ancestor was clean, so the product already runs up to the root and just needs widening to
    // 4x4.
    KxExpandMatrix43(m, m_afGlobal);
    m_iMatrixDirty = 0;
    return m_afGlobal;
}

namespace
{
// Codes 0 to 2 are the positive axes and 3 to 5 the negative ones: 4 gives (0, -1, 0). A code out
// of range gives the zero vector.
void AxisVector(int iAxis, float* v)
{
    v[0] = v[1] = v[2] = 0.0f;
    if (iAxis < X_AXIS || iAxis > NEG_Z_AXIS)
        return;
    v[iAxis % 3] = iAxis >= NEG_X_AXIS ? -1.0f : 1.0f;
}

// The rows of the 4x4 matrix lie four floats apart. The translation is left out because a
// direction has no position, and normalising takes out the scale.
void RotateDirection(const float* g, const float* v, float* out)
{
    for (int k = 0; k < 3; ++k)
        out[k] = v[0] * g[k] + v[1] * g[4 + k] + v[2] * g[8 + k];
    KxNormalizeVector3(out);
}
} // namespace

void iL3DNode::GetGlobalFrame(float* pPosition, float* pFront, float* pUp)
{
    const float* g = GetGlobalMatrix();
    if (pPosition)
    {
        pPosition[0] = g[12];
        pPosition[1] = g[13];
        pPosition[2] = g[14];
    }
    float v[3];
    if (pFront)
    {
        AxisVector(m_iFrontAxis, v);
        RotateDirection(g, v, pFront);
    }
    if (pUp)
    {
        AxisVector(m_iUpAxis, v);
        RotateDirection(g, v, pUp);
    }
}

// ---------------------------------------------------------------- appearance

void iL3DNode::SetOpaque(float fOpacity)
{
    m_fOpacity = fOpacity;
    // The fraction is cut off, so 0.5 gives 127 and 0.999 gives 254, which already counts as
    // translucent below.
    int a = static_cast<int>(fOpacity * 255.0f);
    if (a > 255)
        a = 255;
    if (a < 255)
    {
        m_iLate = 1;
        m_iAlphaBlend = 1;
    }
    else if (!CheckTransparency(0))
    {
        // Reached when no element needs transparency either. Otherwise both words keep their
        // values, even at full opacity.
        m_iLate = 0;
        m_iAlphaBlend = 0;
    }
    ResortInScene();
    // Boards carry their own copy of the opacity, which has to follow the node's.
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
        if (e->m_iKind == BOARD && e->m_pData)
            static_cast<iL3DBoard*>(e->m_pData)->m_fOpacity = fOpacity;
    // A negative opacity is clamped for the device alone; m_fOpacity keeps the value as given.
    if (m_uDeviceRecord)
        Kx2KSetRenderSlotAlpha(m_uDeviceRecord, a < 0 ? 0 : a);
}

void iL3DNode::SetRenderMode(int iMode)
{
    if (iMode == m_iRenderMode)
        return;
    m_iRenderMode = iMode;
    // Tells PrepareRender to refresh the render slot set, since the element flags changed below
    // affect what it holds.
    m_iGeometryChanged = 1;
    // Leaving mode 3 drops the mode-3 variant as well, so a refresh never builds it for another mode.
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
        if (iMode == WIREFRAME)
            e->m_uFlags |= KX_ELEMENT_WIREFRAME;
        else
            e->m_uFlags &= ~KX_ELEMENT_WIREFRAME;
}

// Packs the sparse option codes into array slots. The order must match the initial values of
// m_aiRenderOption, and a new code also needs a larger KX_RENDER_OPTIONS.
int iL3DNode::RenderOptionSlot(int iCode)
{
    switch (iCode)
    {
    case ENABLE_Z_BUFFER:
        return 0;
    case ENABLE_Z_BUFFER_WRITE:
        return 1;
    case TEXTURE_INTERPOLATION:
        return 2;
    case ENABLE_FOG:
        return 3;
    case ANTIALIASING:
        return 4;
    case SPECULAR:
        return 5;
    case TEXTURE_ADDRESS_MODE:
        return 6;
    case LIGHTING_ON:
        return 7;
    case SOURCE_BLEND_MODE:
        return 8;
    case DESTINATION_BLEND_MODE:
        return 9;
    case ENABLE_ALPHATEST:
        return 10;
    default:
        return -1;
    }
}

void iL3DNode::SetRenderOption(int iCode, int iValue)
{
    const int iSlot = RenderOptionSlot(iCode);
    if (iSlot < 0)
        return;
    m_aiRenderOption[iSlot] = iValue;
    // Switching the depth test sets depth writing to the same value. To test without writing, set
    // the write option after this one.
    if (iCode == ENABLE_Z_BUFFER)
        m_aiRenderOption[RenderOptionSlot(ENABLE_Z_BUFFER_WRITE)] = iValue;
}

int iL3DNode::GetRenderOption(int iCode) const
{
    const int iSlot = RenderOptionSlot(iCode);
    return iSlot < 0 ? 0 : m_aiRenderOption[iSlot];
}

void iL3DNode::SetName(const char* pName)
{
    if (!pName)
        return;
    const std::size_t n = std::strlen(pName);
    // The copy is made before the old name is freed, so passing the node's own name works. A null
    // name keeps the old one.
    char* pCopy = new char[n + 1];
    std::memcpy(pCopy, pName, n + 1);
    delete[] m_pName;
    m_pName = pCopy;
}

// ---------------------------------------------------------------- bounds

void iL3DNode::GetBoundingBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                              float* pMaxZ) const
{
    // Same order as m_afBox: minimum then maximum for x, y and z. Null outputs are skipped.
    float* out[6] = {pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ};
    for (int k = 0; k < 6; ++k)
        if (out[k])
            *out[k] = m_Bounds.m_afBox[k];
}

void iL3DNode::GetBoundingSphere(float* pCentre, float* pRadius) const
{
    if (pCentre)
        std::memcpy(pCentre, m_Bounds.m_afCentre, sizeof(m_Bounds.m_afCentre));
    if (pRadius)
        *pRadius = m_Bounds.m_fRadius;
}

// Stores the six values without sorting them and leaves the sphere alone; a caller that changes
// one bound must see to the other.
void iL3DNode::SetBoundingBox(float fMinX, float fMaxX, float fMinY, float fMaxY, float fMinZ, float fMaxZ)
{
    const float box[6] = {fMinX, fMaxX, fMinY, fMaxY, fMinZ, fMaxZ};
    std::memcpy(m_Bounds.m_afBox, box, sizeof(box));
}

void iL3DNode::SetBoundingSphere(float x, float y, float z, float fRadius)
{
    m_Bounds.m_afCentre[0] = x;
    m_Bounds.m_afCentre[1] = y;
    m_Bounds.m_afCentre[2] = z;
    m_Bounds.m_fRadius = fRadius;
}

// ---------------------------------------------------------------- local lights

void iL3DNode::ApplyLocalLight(iL3DLight* pLight)
{
    if (!pLight || pLight->GetScope() == GLOBAL || m_pLocalLights->Find(pLight))
        return;
    // The list owns the entry but not the light, which is why a light has to be taken out of these
    // lists before it goes.
    m_pLocalLights->Append(new iLSyListNode(pLight));
}

void iL3DNode::RemoveLocalLight(iL3DLight* pLight)
{
    if (!pLight || pLight->GetScope() == GLOBAL)
        return;
    if (iLSyListNode* e = m_pLocalLights->Find(pLight))
    {
        m_pLocalLights->Remove(e);
        delete e;
    }
}

// ---------------------------------------------------------------- animation block

iL3DNodeAnimation* iL3DNode::GetAnimation()
{
    // Setters create the block through here, while the plain getters test the pointer, so that
    // asking does not allocate one.
    if (!m_pAnimation)
        m_pAnimation = new iL3DNodeAnimation;
    return m_pAnimation;
}

void iL3DNode::SetMotionData(iL3DMotionData* pMotion)
{
    iL3DNodeAnimation* pAnimation = GetAnimation();
    // The node takes over the track it is given. Without this test, setting the same track again
    // would free it and keep the dead pointer.
    if (pAnimation->m_pMotionData == pMotion)
        return;
    iL3DMotionData::Delete(pAnimation->m_pMotionData);
    pAnimation->m_pMotionData = pMotion;
}

// The old track goes first, so a source without a track leaves this node without one too, though
// its pose and blend tree sets stay.
void iL3DNode::ShareAnimationFrom(iL3DNode* pSource)
{
    if (!pSource || pSource == this)
        return;
    if (m_pAnimation)
    {
        iL3DMotionData::Delete(m_pAnimation->m_pMotionData);
        m_pAnimation->m_pMotionData = nullptr;
    }
    const iL3DNodeAnimation* pFrom = pSource->m_pAnimation;
    if (!pFrom || !pFrom->m_pMotionData)
        return;
    // Share makes a new header over the same key storage, so each node can delete its own header.
    GetAnimation()->m_pMotionData = pFrom->m_pMotionData->Share();
    SetPoseSet(pFrom->m_uPoseSet);
    UseBlendTreeSet(pFrom->m_uBlendTreeSet);
}

uint32_t iL3DNode::GetPoseSet() const
{
    return m_pAnimation ? m_pAnimation->m_uPoseSet : 0;
}

uint32_t iL3DNode::GetBlendTreeSet() const
{
    return m_pAnimation ? m_pAnimation->m_uBlendTreeSet : 0;
}

namespace
{
// The shared rule of the two set setters; pHeld is the node's field.
template <typename Take, typename Give> void ReplaceSet(uint32_t* pHeld, uint32_t uNew, Take take, Give give)
{
    if (uNew == *pHeld)
        return;
    // The new reference is taken before the old one is given back, so a failed take leaves the
    // held set untouched. Going from 5 to 0 skips the take, gives back 5 and stores 0.
    if (uNew != 0 && !take(uNew))
        return;
    if (*pHeld != 0)
        give(*pHeld);
    *pHeld = uNew;
}
} // namespace

void iL3DNode::SetPoseSet(uint32_t uPoseSet)
{
    iLSyGameWorld* pWorld = m_pScene ? m_pScene->GetHost() : nullptr;
    // Clearing a set on a node without an animation block has nothing to give back, so no block is
    // made for it.
    if (!pWorld || (uPoseSet == 0 && !m_pAnimation))
        return;
    ReplaceSet(
        &GetAnimation()->m_uPoseSet, uPoseSet, [&](uint32_t u) { return pWorld->ReferencePoseSet(u); },
        [&](uint32_t u) { pWorld->DeletePoseSet(u); });
}

void iL3DNode::UseBlendTreeSet(uint32_t uBlendTreeSet)
{
    iLSyGameWorld* pWorld = m_pScene ? m_pScene->GetHost() : nullptr;
    if (!pWorld || (uBlendTreeSet == 0 && !m_pAnimation))
        return;
    ReplaceSet(
        &GetAnimation()->m_uBlendTreeSet, uBlendTreeSet,
        [&](uint32_t u) { return pWorld->ReferenceBlendTreeSet(u); },
        [&](uint32_t u) { pWorld->DeleteBlendTreeSet(u); });
}

void iL3DNode::SetPivot(float x, float y, float z)
{
    float* p = GetAnimation()->m_afPivot;
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

// Points into the animation block, so it holds no longer than the block does; null means no block
// has been made yet.
const float* iL3DNode::GetPivot() const
{
    return m_pAnimation ? m_pAnimation->m_afPivot : nullptr;
}

void iL3DNode::AllocateMotion(uint32_t uFormat, int iCount, int iZeroFill)
{
    iL3DNodeAnimation* pAnimation = GetAnimation();
    // An existing track keeps its own format and uFormat is ignored. A track of 10 keys asked for
    // 5 more ends with 15.
    if (pAnimation->m_pMotionData)
    {
        pAnimation->m_pMotionData->Grow(iCount, iZeroFill);
        return;
    }
    auto* pMotion = new iL3DMotionData;
    pMotion->Create(uFormat, iCount, iZeroFill);
    pAnimation->m_pMotionData = pMotion;
}

// Without a track nothing happens, and no animation block is created.
void iL3DNode::ModifyMotionData(int iIndex, const float* pValues)
{
    if (m_pAnimation && m_pAnimation->m_pMotionData)
        m_pAnimation->m_pMotionData->SetKey(iIndex, pValues);
}
