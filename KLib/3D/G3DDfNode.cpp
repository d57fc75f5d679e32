/*
 * Ties a file name to an engine node that exists only between creation and release, and passes
 * scene, material and bounds calls on to it. m_idINode tells whether the engine node exists, and
 * m_fcNode is the wrapper that works on the same id. m_bViolentShow is 1 while the node waits to
 * be made: IShow then goes through IViolentShow to _CreateTheNode, which clears the flag, and
 * _ReleaseTheNode sets it again. The model-node cache is keyed by file name, universe and scene,
 * and a named node gives its entry back when it is released.
 */
#include "KLib/3D/G3DDfNode.h"

#include "KLib/3D/G3DNodeCache.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtLogThrottle.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnScene.h"

#include <cstring>
#include <vector>

namespace
{
// The corners of a box (min x, max x, min y, max y, min z, max z): the four at minimum y, then the same
// four at maximum y.
void BoxCorners(const float* b, float* pCorners24)
{
    // Capital letters are the minima, small letters the maxima. A box of 0..1, 0..2, 0..3 gives
    // (1,0,0), (1,0,3), (0,0,3), (0,0,0), then the same four with y = 2.
    const float X = b[0], x = b[1], Y = b[2], y = b[3], Z = b[4], z = b[5];
    const float af[24] = {x, Y, Z, x, Y, z, X, Y, z, X, Y, Z, x, y, Z, x, y, z, X, y, z, X, y, Z};
    std::memcpy(pCorners24, af, sizeof af);
}

// A null output pointer is skipped, so a caller may ask for some of the six values only.
void PutBox(const float* b, float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ, float* pMaxZ)
{
    float* apOut[6] = {pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ};
    for (int i = 0; i < 6; ++i)
        if (apOut[i])
            *apOut[i] = b[i];
}
} // namespace

G3DDfNode::G3DDfNode(const char* pFile, BOOL bLoadNow, int iUniverseIdx, int iSceneIdx, BOOL bCreateEmpty,
                     BOOL bShare)
    : m_sFileName(pFile ? pFile : ""), m_iUniverseIdx(iUniverseIdx), m_iSceneIdx(iSceneIdx)
{
    m_iNodeType = G3D_NODE_TYPE_MODEL;
    m_bCreateEmpty = bCreateEmpty ? 1 : 0;
    m_bShare = bShare ? 1 : 0;
    // A null name has no file to wait for, so it goes to creation even without bLoadNow; an empty
    // but non-null name does wait. Called from a constructor, _CreateTheNode is this class's
    // version even when a derived class overrides it.
    if (!bLoadNow && pFile)
        m_bViolentShow = 1;
    else
        _CreateTheNode(0, 0, 0);
}

G3DDfNode::G3DDfNode(NODEid idNode, int iUniverseIdx, int iSceneIdx, BOOL bCreateEmpty, const char* pFile)
    : m_sFileName(pFile ? pFile : ""), m_iUniverseIdx(iUniverseIdx), m_iSceneIdx(iSceneIdx)
{
    m_iNodeType = G3D_NODE_TYPE_MODEL;
    m_bCreateEmpty = bCreateEmpty ? 1 : 0;
    if (idNode != 0)
    {
        _IBindNode(idNode);
        if (!m_sFileName.IsEmpty())
        {
            m_fcNode.SetVisible(0);
            // Registered before the lookup, so that _IFindSharedNode returns this node when the
            // name was new and the earlier master otherwise.
            _IAddSharedNode();
            // A master already cached for the name keeps its place; the node given is then not needed.
            const NODEid idMaster = _IFindSharedNode();
            if (idMaster != idNode)
                G3DGetScene(m_iUniverseIdx, m_iSceneIdx).GetHandle().DeleteNode(idNode);
            // The wrapper is pointed at the master only to clone it. Clone runs before _IBindNode
            // changes the binding, so m_idINode ends on the clone, not on the master or the
            // deleted node.
            m_fcNode.SetObjectID(idMaster);
            _IBindNode(m_fcNode.Clone());
            m_fcNode.SetVisible(1);
        }
        _IReadNodeData();
    }
    else if (m_bCreateEmpty)
        _ICreateEmptyNode();
    // The engine node held here is a clone, the caller's own node or an empty one, not the cached
    // master, so the release has to delete it.
    m_bDeleteOnRelease = 1;
}

G3DDfNode::~G3DDfNode()
{
    // In a destructor this is this class's version, not an override. If the node was released
    // before, m_idINode is 0 and nothing is deleted twice.
    _ReleaseTheNode(0);
}

NODEid G3DDfNode::IFindSharedNode(const GUtString& sFile, int iUniverseIdx, int iSceneIdx)
{
    return G3DGetModelNodeCache().Find(sFile, iUniverseIdx, iSceneIdx);
}

NODEid G3DDfNode::_IFindSharedNode()
{
    return G3DGetModelNodeCache().Find(m_sFileName, m_iUniverseIdx, m_iSceneIdx);
}

void G3DDfNode::_IAddSharedNode()
{
    if (m_idINode == 0)
        return;
    G3DGetModelNodeCache().Add(m_idINode, m_sFileName, m_iUniverseIdx, m_iSceneIdx);
}

void G3DDfNode::_IReleaseSharedNode()
{
    G3DGetModelNodeCache().Release(m_sFileName, m_iUniverseIdx, m_iSceneIdx);
}

// Keeps the id and the wrapper in step; setting only one would make the null tests and the engine
// calls speak of different nodes. The node bound before is not deleted, so it must already belong
// to someone else, such as the cache.
void G3DDfNode::_IBindNode(NODEid idNode)
{
    m_idINode = idNode;
    m_fcNode.SetObjectID(idNode);
}

void G3DDfNode::_ICreateEmptyNode()
{
    GUT_ASSERT(m_idINode == 0);
    _IBindNode(G3DGetScene(m_iUniverseIdx, m_iSceneIdx).GetHandle().CreateNode(0));
}

// Tries four sources in order: the id given, an empty node for an empty name, the cached master,
// and last the file on disk. An empty name without m_bCreateEmpty leaves m_idINode at 0. The node
// must not hold an engine node on entry.
void G3DDfNode::_CreateTheNode(int, NODEid idNode, int)
{
    GUT_ASSERT(m_idINode == 0);
    if (idNode != 0)
    {
        _IBindNode(idNode);
        m_fcNode.SetVisible(1);
        m_bDeleteOnRelease = 1;
    }
    else if (m_sFileName.IsEmpty())
    {
        if (m_bCreateEmpty)
        {
            _ICreateEmptyNode();
            m_bDeleteOnRelease = 1;
        }
    }
    else if (const NODEid idMaster = _IFindSharedNode())
    {
        // The wrapper borrows the master's id for the clone or copy; the master itself is not
        // changed.
        m_fcNode.SetObjectID(idMaster);
        _IBindNode(m_bShare ? m_fcNode.Clone() : m_fcNode.Copy());
        m_fcNode.SetParent(0);
        // The master may be hidden at this point, so the new node's visibility is set explicitly.
        m_fcNode.SetVisible(1);
        m_bDeleteOnRelease = 1;
        // The master is cached already; this call is the counterpart of the _IReleaseSharedNode
        // made when this node is released.
        _IAddSharedNode();
    }
    else
    {
        _IBindNode(G3DGetScene(m_iUniverseIdx, m_iSceneIdx).GetHandle().CreateNode(0));
        // A failed load is only logged; the engine node stays bound and is registered like a
        // loaded one.
        if (!m_fcNode.Load(m_sFileName.c_str()))
            debug_out.DisplayMsg(1, 2, "G3DDfNode::_CreateTheNode() error !", "load model -%s fail",
                                 m_sFileName.c_str());
        // Must come before the copy below is bound, because _IAddSharedNode registers m_idINode,
        // which is still the master here.
        _IAddSharedNode();
        if (m_bShare)
            m_bDeleteOnRelease = 0;
        else
        {
            // Without sharing, the master is only a source for copies, so it is hidden and this
            // node shows a copy of its own.
            m_fcNode.SetVisible(0);
            _IBindNode(m_fcNode.Copy());
            m_fcNode.SetVisible(1);
            m_bDeleteOnRelease = 1;
        }
    }
    _IReadNodeData();
    m_bViolentShow = 0;
}

void G3DDfNode::_IReadNodeData()
{
    if (m_idINode != 0)
    {
        m_fcNode.SetViewCheck(m_bViewCheck);
        _IReadMaterials();
    }
    // The flag is changed only when the engine returns a count; a count of 1 gives 0, and 2 or
    // more gives 1, which lets INextVertexArray work.
    if (const int* piArrays = static_cast<const int*>(m_fcNode.GetTriangleData(TRIANGLE_VERTEX_ANIMATION_NUMBER)))
        m_bMultiVertexArray = *piArrays > 1 ? 1 : 0;
}

void G3DDfNode::_IReadMaterials()
{
    // The old list is freed first, so the method can be called again for the same node. With no
    // materials the pointer stays null, which INextTexture tests.
    delete[] m_piMaterials;
    m_piMaterials = nullptr;
    m_iMaterialNum = m_fcNode.GetMaterials();
    if (m_iMaterialNum > 0)
    {
        m_piMaterials = new MATERIALid[m_iMaterialNum];
        m_fcNode.GetMaterials(m_piMaterials);
    }
}

void G3DDfNode::_ReleaseTheNode(int)
{
    if (m_idINode != 0)
    {
        if (m_bDeleteOnRelease)
            G3DGetScene(m_iUniverseIdx, m_iSceneIdx).GetHandle().DeleteNode(m_idINode);
        else
            // The master stays for the node's other users; hidden, it leaves no model behind.
            m_fcNode.SetVisible(0);
        // The engine node is deleted or hidden through its id before the id is cleared. The cache
        // release that follows needs only the file name.
        m_fcNode.SetObjectID(0);
        m_idINode = 0;
        if (!m_sFileName.IsEmpty())
            _IReleaseSharedNode();
    }
    delete[] m_piMaterials;
    m_piMaterials = nullptr;
    // The next IShow with a non-zero value makes the node again.
    m_bViolentShow = 1;
}

G3DNode* G3DDfNode::IClone()
{
    G3DDfNode* pClone;
    // A named or unloaded node is cloned by name, and the clone is loaded only if this node is. A
    // nameless engine node can't be found in the cache, so it is cloned or copied directly.
    if (!m_sFileName.IsEmpty() || m_idINode == 0)
        pClone = new G3DDfNode(m_sFileName.c_str(), m_idINode != 0, m_iUniverseIdx, m_iSceneIdx, FALSE, TRUE);
    else
        pClone = new G3DDfNode(m_bShare ? m_fcNode.Clone() : m_fcNode.Copy(), m_iUniverseIdx, m_iSceneIdx, FALSE,
                               nullptr);
    pClone->ISetUVMove(m_fUSpeed, m_fVSpeed);
    pClone->ISetOpaque(m_fOpaque);
    pClone->m_bMultiVertexArray = m_bMultiVertexArray;
    return pClone;
}

void G3DDfNode::ISetOpaque(float fOpaque)
{
    m_fOpaque = fOpaque;
    if (m_idINode != 0)
        m_fcNode.SetOpaque(fOpaque);
}

void G3DDfNode::ISetUVMove(float fUSpeed, float fVSpeed)
{
    m_fUSpeed = fUSpeed;
    m_fVSpeed = fVSpeed;
}

BOOL G3DDfNode::IMoveUV(float fSteps)
{
    if (m_idINode == 0)
        return FALSE;
    auto* pfVertex = static_cast<float*>(m_fcNode.GetTriangleData(TRIANGLE_VERTEX));
    if (!pfVertex)
        return FALSE;
    const auto* piLength = static_cast<const int*>(m_fcNode.GetTriangleData(TRIANGLE_VERTEX_LENGTH));
    const auto* piCount = static_cast<const int*>(m_fcNode.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
    // Only the layout of 8 floats (position, normal, u v) is scrolled; a model file of another layout
    // is left as it is.
    if (!piLength || *piLength != 8 || !piCount)
    {
        static GUtLogThrottle s_Throttle("G3DDfNode::IMoveUV() vertex layout");
        if (s_Throttle.Pass())
            debug_out.DisplayMsg(1, 2, "G3DDfNode::IMoveUV() error !", "vertex length %d is not 8 (file:%s)",
                                 piLength ? *piLength : -1, m_sFileName.c_str());
        return FALSE;
    }
    for (int i = 0; i < *piCount; ++i)
    {
        // u and v are the last two of the 8 floats: for vertex 2 they are floats 22 and 23. With a
        // speed of 0.5, 3 steps add 1.5; the values are not wrapped.
        pfVertex[i * 8 + 6] += fSteps * m_fUSpeed;
        pfVertex[i * 8 + 7] += fSteps * m_fVSpeed;
    }
    // Update follows the direct writes into the vertex data. The time advances only after a
    // successful move, so a failed one is not counted by IMoveUVTo.
    m_fcNode.Update(8, 0);
    m_fUVTime += fSteps;
    return TRUE;
}

BOOL G3DDfNode::IMoveUVTo(float fTime)
{
    // Turns an absolute time into steps: at m_fUVTime 2, a call with 5 moves 3 steps, and a call
    // with 1 moves 1 step back.
    return IMoveUV(fTime - m_fUVTime);
}

BOOL G3DDfNode::INextTexture(int iSteps, DWORD uMode)
{
    if (m_idINode == 0 || m_iMaterialNum <= 0 || !m_piMaterials)
        return FALSE;
    BOOL bChanged = FALSE;
    for (int i = 0; i < m_iMaterialNum; ++i)
    {
        // One material wrapper is reused for the whole list, so it must be bound to each id before
        // the call.
        m_fcMaterial.SetObjectID(static_cast<uint32_t>(m_piMaterials[i]));
        if (m_fcMaterial.NextTexture(iSteps, uMode))
            bChanged = TRUE;
    }
    return bChanged;
}

int G3DDfNode::INextVertexArray(int iSteps, DWORD uMode)
{
    if (m_idINode == 0 || !m_bMultiVertexArray)
        return 0;
    return m_fcNode.NextVertexArray(iSteps, static_cast<int>(uMode), 1);
}

void G3DDfNode::ITransform(const float* pM12, DWORD uMode)
{
    if (m_idINode != 0)
        m_fcNode.SetMatrix(pM12, uMode);
}

void G3DDfNode::ITranslate(const float* pV3, DWORD uMode)
{
    if (m_idINode != 0)
        m_fcNode.Translate(pV3[0], pV3[1], pV3[2], uMode);
}

void G3DDfNode::IGetGlobalMatrix(float* pM16)
{
    const float* pGlobal = m_idINode != 0 ? m_fcNode.GetGlobalMatrix() : nullptr;
    if (pGlobal)
    {
        std::memcpy(pM16, pGlobal, 16 * sizeof(float));
        return;
    }
    // Elements 0, 5, 10 and 15 are the diagonal of the 4 by 4 matrix. This also covers an engine
    // node that returns no matrix.
    for (int i = 0; i < 16; ++i)
        pM16[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

void G3DDfNode::IShow(int iShow)
{
    if (m_bViolentShow)
        IViolentShow(iShow, 0);
    else
        m_fcNode.SetVisible(iShow != 0);
}

// Hiding releases the engine node, unlike IShow(0) on a made node, which only hides it. The two
// methods can't call each other endlessly: IShow comes here only while m_bViolentShow is set, and
// this method calls IShow only while it is clear.
void G3DDfNode::IViolentShow(int iShow, int iLoadMode)
{
    if (!iShow)
        _ReleaseTheNode(1);
    else if (m_bViolentShow)
        _CreateTheNode(1, 0, iLoadMode);
    else
        IShow(iShow);
}

void G3DDfNode::ISetLODFactor(float fFactor, BOOL bMode)
{
    if (m_idINode != 0)
        m_fcNode.SetLODFactor(fFactor, bMode);
}

void G3DDfNode::IShowBoundingBox(BOOL bShow)
{
    if (m_idINode != 0)
        m_fcNode.ShowBoundingBox(bShow);
}

void G3DDfNode::ISetRenderMode(DWORD uMode)
{
    if (m_idINode != 0)
        m_fcNode.SetRenderMode(static_cast<int>(uMode));
}

void G3DDfNode::IQueryLocalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                                    float* pMaxZ)
{
    // Without an engine node the outputs are all 0 and a warning is logged.
    float b[6] = {};
    if (m_idINode != 0)
        m_fcNode.GetBoundingBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], nullptr, nullptr);
    else
        debug_out.DisplayMsg(1, 2, "G3DDfNode::IQueryLocalBoundBox() warning !",
                             "NodeID NULL(file:%s), call IViolentShow to load it !!", m_sFileName.c_str());
    PutBox(b, pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ);
}

void G3DDfNode::IQueryGlobalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                                     float* pMaxZ)
{
    float b[6] = {};
    if (m_idINode != 0)
    {
        float local[6];
        m_fcNode.GetBoundingBox(&local[0], &local[1], &local[2], &local[3], &local[4], &local[5], nullptr,
                                nullptr);
        const float* pM16 = m_fcNode.GetGlobalMatrix();
        GUT_ASSERT(pM16);
        // Every corner is carried over, so that a turned box still gives each minimum below its maximum.
        float corners[24];
        BoxCorners(local, corners);
        for (int c = 0; c < 8; ++c)
        {
            float p[3];
            GMtV3MultiplyM16(p, &corners[c * 3], pM16);
            for (int a = 0; a < 3; ++a)
            {
                // The first corner replaces the zeros in b. Otherwise a box from 10 to 12 would
                // come out as 0 to 12.
                if (c == 0 || p[a] < b[a * 2])
                    b[a * 2] = p[a];
                if (c == 0 || p[a] > b[a * 2 + 1])
                    b[a * 2 + 1] = p[a];
            }
        }
    }
    else
        debug_out.DisplayMsg(1, 2, "G3DDfNode::IQueryGlobalBoundBox() warning !",
                             "NodeID NULL(file:%s), call IViolentShow to load it !!", m_sFileName.c_str());
    PutBox(b, pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ);
}

void G3DDfNode::IQueryLocalBoundCorners(float* pCorners24)
{
    float b[6];
    IQueryLocalBoundBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    BoxCorners(b, pCorners24);
}

void G3DDfNode::IQueryGlobalBoundCorners(float* pCorners24)
{
    float b[6];
    // These are the corners of the axis-aligned global box, not the local corners carried over, so
    // for a turned model they can lie outside its own box.
    IQueryGlobalBoundBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    BoxCorners(b, pCorners24);
}

void G3DDfNode::IComputeUVW(float* pHalfX, float* pHalfY, float* pHalfZ, float* pCentre)
{
    float b[6];
    // An x range of -2 to 6 gives a half size of 4 and a centre of 2. The three half-size pointers
    // must not be null; pCentre may be.
    IQueryLocalBoundBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    *pHalfX = (b[1] - b[0]) / 2.0f;
    *pHalfY = (b[3] - b[2]) / 2.0f;
    *pHalfZ = (b[5] - b[4]) / 2.0f;
    if (pCentre)
        for (int a = 0; a < 3; ++a)
            pCentre[a] = (b[a * 2] + b[a * 2 + 1]) / 2.0f;
}

void G3DDfNode::ISetViewingCheck(BOOL bCheck)
{
    // Kept even without an engine node; _IReadNodeData applies it when one is made.
    m_bViewCheck = bCheck ? 1 : 0;
    if (m_idINode != 0)
        m_fcNode.SetViewCheck(bCheck);
}

void G3DDfNode::ISetRenderOption(DWORD uOption, DWORD uValue)
{
    if (m_idINode != 0)
        m_fcNode.SetRenderOption(uOption, uValue);
}

void G3DDfNode::ISetMaterialBasicData(const float* pC1, const float* pC2, const float* pC3, const float* pC4,
                                      const float* pC5, int iMaterial)
{
    const int iCount = m_fcNode.GetMaterials();
    if (iCount < 1)
        return;
    std::vector<MATERIALid> ids(static_cast<size_t>(iCount));
    m_fcNode.GetMaterials(ids.data());
    for (int i = 0; i < iCount; ++i)
        if (iMaterial == -1 || iMaterial == i)
        {
            m_fcMaterial.SetObjectID(static_cast<uint32_t>(ids[static_cast<size_t>(i)]));
            // The third value goes last in the engine call. IGetMaterialBasicData uses the same
            // order, so both methods agree on what each parameter means. An index of -1 sets every
            // material.
            m_fcMaterial.SetBasicData(pC1, pC2, pC4, pC5, pC3);
        }
}

void G3DDfNode::IGetMaterialBasicData(float* pC1, float* pC2, float* pC3, float* pC4, float* pC5, int iMaterial)
{
    const int iCount = m_fcNode.GetMaterials();
    // Here -1 does not mean all materials: an index out of range leaves the outputs untouched.
    if (iMaterial < 0 || iMaterial >= iCount)
        return;
    std::vector<MATERIALid> ids(static_cast<size_t>(iCount));
    m_fcNode.GetMaterials(ids.data());
    m_fcMaterial.SetObjectID(static_cast<uint32_t>(ids[static_cast<size_t>(iMaterial)]));
    m_fcMaterial.GetBasicData(pC1, pC2, pC4, pC5, pC3);
}
