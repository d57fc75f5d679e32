/*
 * Owns an item's 3D model, either a creature or a plain model, and what hangs on it: the link to
 * an owner's part, effects, blinking and the trail behind a blade. LoadModel creates one of two
 * wrapper classes, whose OnObjectLoaded calls back into the item, so a model that loads late is
 * still linked to the owner AttachTo remembered. UpdateTrail reads two marker parts of a creature
 * and rebuilds the trail mesh from the present tip and those of earlier calls, smoothed by a
 * B-spline. The trail's node and material live in the world, apart from the model.
 */
#include "Brookfen/Item/TCtItem.h"

#include "Brookfen/Item/TCtBlinkControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Fight/TSFXManager.h"
#include "KLib/3D/G3DCreature.h"
#include "KLib/3D/G3DNode.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace
{
// The first two are also the blade's start and tip, which UpdateTrail looks up by the same names,
// so a rename must be made in both places.
const char* const kHiddenParts[] = {"d_wpn_00_s", "d_wpn_00_e", "d_can_00_1", "d_can_00_2", "cam"};
const float kTrailOpacity = 0.62f;
const float kTrailShininess = 32.0f;
const int kTrailColor[3] = {255, 246, 53};
} // namespace

_TCtKXCItem::_TCtKXCItem(TCtItem* pItem, const char* pFile, MSnSpace* pSpace, const float* pfPos,
                         const float* pfFace, const float* pfUp, BOOL bFloor, BOOL bLoadNow, int iUniverseIdx,
                         BOOL bShare)
    : MSnCreature(pFile, pSpace, pfPos, pfFace, pfUp, bFloor, bLoadNow, iUniverseIdx, bShare,
                  MCLSNUM_CREATURE),
      m_pBelongItem(pItem)
{
    assert(m_pBelongItem && "m_pBelongItem");
}

void _TCtKXCItem::Show(BOOL bShow, int iA, int iB)
{
    MSnCreature::Show(bShow, iA, iB);
    if (!IsShow() || !Object() || !m_pBelongItem)
        return;
    // Markers of the blade and the camera are for the code, not for the eye.
    for (const char* pName : kHiddenParts)
        if (NODEid id = Object()->IGetCreaturePart(GUtString(pName)))
            m_pBelongItem->_SetNodeVisible(id, 0);
}

void _TCtKXCItem::OnObjectLoaded()
{
    MSnCreature::OnObjectLoaded();
    if (m_pBelongItem && m_pBelongItem->GetOwnerCharacter())
        m_pBelongItem->_AttachToOwner();
}

_TCtKX3Item::_TCtKX3Item(TCtItem* pItem, const char* pFile, MSnSpace* pSpace, const float* pfPos,
                         const float* pfFace, const float* pfUp, BOOL bFloor, BOOL bLoadNow, int iUniverseIdx,
                         BOOL bShare)
    : MSnModel(pFile, pSpace, pfPos, pfFace, pfUp, bFloor, bLoadNow, iUniverseIdx, bShare, MCLSNUM_MODEL),
      m_pBelongItem(pItem)
{
    assert(m_pBelongItem && "m_pBelongItem");
}

void _TCtKX3Item::OnObjectLoaded()
{
    MSnModel::OnObjectLoaded();
    if (m_pBelongItem && m_pBelongItem->GetOwnerCharacter())
        m_pBelongItem->_AttachToOwner();
}

TCtItem::TCtItem(int iID, MSnCreature* pModel)
    : m_iID(iID), m_pOwner(nullptr), m_pCreature(pModel), m_idTrailNode(0),
      m_iTrailMaterial(-1), m_afSavedMaterial{}, m_afBlinkFactor{1.0f, 1.0f, 1.0f}, m_bModelShown(TRUE),
      m_bEffectsShown(FALSE), m_bGeometrySharing(TRUE)
{
}

// The order matters. Detach writes the saved material back through this item, so the model must
// still exist, and the effect manager has this item as its owner. The trail's node and material
// would outlive the item without _DeleteTrail.
TCtItem::~TCtItem()
{
    if (m_pBlink)
        m_pBlink->Detach();
    m_pBlink.reset();
    m_pSFX.reset();
    if (m_idTrailNode || m_iTrailMaterial != -1)
        _DeleteTrail(m_idTrailNode, m_iTrailMaterial);
    m_idTrailNode = 0;
    m_iTrailMaterial = -1;
    m_pCreature.reset();
    m_pPlain.reset();
}

// Every index gets the same name; pName needs room for five bytes, the end mark included.
void TCtItem::GetBoneName(int, char* pName)
{
    if (pName)
        std::strcpy(pName, "ROOT");
}

int TCtItem::GetBoneNode(int iIndex)
{
    if (m_pCreature)
        return static_cast<int>(m_pCreature->GxIGetPart(iIndex));
    if (m_pPlain)
        return static_cast<int>(m_pPlain->GxINodeID());
    return 0;
}

int TCtItem::GetSkeletonBaseNode()
{
    if (m_pCreature)
        return static_cast<int>(m_pCreature->GxICreatureNode());
    if (m_pPlain)
        return static_cast<int>(m_pPlain->GxINodeID());
    return 0;
}

int TCtItem::LoadModel(const GUtString& sFile, int iSpaceID, const float* pfPos, BOOL bCreature,
                       BOOL bLoadNow, BOOL bShare, int iUniverseIdx)
{
    if (sFile.IsEmpty())
    {
        UnloadModel();
        return kLoadNone;
    }
    // Made exactly TRUE or FALSE so the comparison below holds for any non-zero argument, such as
    // 5.
    const BOOL bShareFlag = bShare ? TRUE : FALSE;
    // Only file and sharing flag are compared: a new position, space or bCreature does not reload
    // the model.
    if (sFile == m_sModelFile && bShareFlag == m_bGeometrySharing)
        return kLoadSame;
    if (!m_sModelFile.IsEmpty())
        UnloadModel();
    // Set after UnloadModel, which empties the name.
    m_sModelFile = sFile;
    m_bGeometrySharing = bShareFlag;
    const float afUp[3] = {0.0f, 0.0f, 1.0f};
    // Stays null for any universe but 0 or without a game stage; the model is then created without
    // a space.
    MSnSpace* pSpace = nullptr;
    if (iUniverseIdx == 0 && TCtGameStage::GameStage())
        if (MSnUniverse* pUniverse = TCtGameStage::Universe())
            pSpace = pUniverse->GetSpaceByID(iSpaceID);
    if (bCreature)
    {
        m_pCreature.reset(
            GUtCheckNewPtr(new _TCtKXCItem(this, m_sModelFile.c_str(), pSpace, pfPos, nullptr, afUp, FALSE,
                                           bLoadNow, iUniverseIdx, bShareFlag),
                           "_TCtKXCItem( this, filename.c_str(), pSpace, fPos, NULL, up, FALSE, "
                           "bLoadImmediate, iUniverseIdx, bGeometryDataSharing )",
                           "TCtItem", __LINE__));
    }
    else
    {
        m_pPlain.reset(GUtCheckNewPtr(new _TCtKX3Item(this, m_sModelFile.c_str(), pSpace, pfPos, nullptr,
                                                      afUp, FALSE, bLoadNow, iUniverseIdx, bShareFlag),
                                      "_TCtKX3Item( this, filename.c_str(), pSpace, fPos, NULL, up, FALSE, "
                                      "bLoadImmediate, iUniverseIdx, bGeometryDataSharing )",
                                      "TCtItem", __LINE__));
    }
    return kLoadDone;
}

// The owner is kept but the part name is not, so a model loaded next hangs on the owner's base
// node until AttachTo names a part again.
void TCtItem::UnloadModel()
{
    m_pCreature.reset();
    m_pPlain.reset();
    m_sAttachPart = "";
    m_sModelFile = "";
}

MSnNodeEx* TCtItem::GetModel() const
{
    if (m_pCreature)
        return m_pCreature.get();
    return m_pPlain.get();
}

// Owner and part are kept even while the model is still loading; OnObjectLoaded then makes the
// link. A null owner only clears the record and leaves the node under its present parent.
void TCtItem::AttachTo(MSnCreature* pOwner, const GUtString& sPart)
{
    m_pOwner = pOwner;
    m_sAttachPart = sPart;
    if (!m_pOwner)
        return;
    const BOOL bReady =
        (m_pCreature && m_pCreature->Object() && !m_pCreature->Object()->IGetViolentDeleteFlag()) ||
        (m_pPlain && m_pPlain->Object() && !m_pPlain->Object()->IGetViolentShowFlag());
    if (bReady)
        _AttachToOwner();
}

void TCtItem::_AttachToOwner()
{
    if (!m_pOwner)
        return;
    // An empty part name, or one that yields no node, falls back to the owner's base node.
    NODEid idTarget = m_sAttachPart.IsEmpty() ? 0 : m_pOwner->GxIGetPartByName(m_sAttachPart.c_str());
    if (!idTarget)
        idTarget = m_pOwner->GxICreatureNode();
    NODEid idRoot = 0;
    if (m_pCreature)
        idRoot = m_pCreature->GxICreatureNode();
    else if (m_pPlain)
        idRoot = m_pPlain->GxINodeID();
    if (idRoot)
        _SetNodeParent(idRoot, idTarget);
}

void TCtItem::ShowModel(BOOL bModel, BOOL bEffects)
{
    m_bModelShown = bModel ? TRUE : FALSE;
    m_bEffectsShown = bEffects ? TRUE : FALSE;
    if (MSnNodeEx* pModel = GetModel())
        pModel->Show(m_bModelShown);
    if (m_pSFX)
        m_pSFX->SetEnable(m_bEffectsShown);
}

BOOL TCtItem::HasNode(NODEid idNode) const
{
    if (m_pCreature)
        return m_pCreature->Object() && m_pCreature->Object()->IIsCreaturePart(idNode, 0) ? TRUE : FALSE;
    if (m_pPlain)
        return m_pPlain->Object() && m_pPlain->Object()->IIsNodeID(idNode) ? TRUE : FALSE;
    return FALSE;
}

// Appends to ids without clearing it. A hidden model adds nothing, and zero node ids are skipped.
void TCtItem::GetModelParts(std::vector<int>& ids) const
{
    if (m_pCreature && m_pCreature->IsShow())
    {
        const int iCount = m_pCreature->GxIGetNumPart();
        for (int i = 0; i < iCount; ++i)
            if (NODEid id = m_pCreature->GxIGetPart(i))
                ids.push_back(static_cast<int>(id));
        return;
    }
    if (m_pPlain && m_pPlain->IsShow())
        if (NODEid id = m_pPlain->GxINodeID())
            ids.push_back(static_cast<int>(id));
}

// Created on first use. UpdateSFx and ShowModel test m_pSFX directly, so they create none for an
// item that never had an effect.
TSFXManager* TCtItem::GetSFXManager()
{
    if (!m_pSFX)
    {
        m_pSFX.reset(GUtCheckNewPtr(new TSFXManager, "TSFXManager", "TCtItem", __LINE__));
        if (m_pSFX)
            m_pSFX->SetOwner(this);
    }
    return m_pSFX.get();
}

int TCtItem::AddSFx(int iID, const GUtString& sFile, BOOL bA, BOOL bB)
{
    TSFXManager* p = GetSFXManager();
    return p ? p->AddSFx(iID, sFile, bA ? TRUE : FALSE, bB ? TRUE : FALSE, TRUE) : -1;
}

int TCtItem::PlayEffect(const GUtString& sFile)
{
    TSFXManager* p = GetSFXManager();
    return p ? p->PlayOnce(sFile) : 0;
}

int TCtItem::ShowSFx(int iID, BOOL bShow)
{
    TSFXManager* p = GetSFXManager();
    return p ? p->ShowSFx(iID, bShow, TRUE) : -1;
}

int TCtItem::DelSFx(int iID)
{
    TSFXManager* p = GetSFXManager();
    return p ? p->DeleteSFx(iID) : -1;
}

void TCtItem::UpdateSFx(int iSteps)
{
    if (m_pSFX)
        m_pSFX->Update(iSteps);
}

void TCtItem::SetBlink(BOOL bOn)
{
    if (bOn)
    {
        // A second switch-on keeps the running control. A new one would save the flat material as
        // the original, and the real colours would be lost.
        if (!m_pBlink)
            m_pBlink = std::make_unique<TCtBlinkControl<TCtItem>>(this);
        return;
    }
    if (m_pBlink)
    {
        // The control's destructor restores nothing, so the saved material must be put back here
        // first.
        m_pBlink->Detach();
        m_pBlink.reset();
    }
}

void TCtItem::SetBlinkColorFactor(float fR, float fG, float fB)
{
    m_afBlinkFactor[0] = fR;
    m_afBlinkFactor[1] = fG;
    m_afBlinkFactor[2] = fB;
}

// On FALSE pafColors is untouched, and a blink step then changes nothing. The fifth colour is read
// and dropped; SetMaterial passes null in its place.
BOOL TCtItem::GetMaterial(float (*pafColors)[3]) const
{
    float afFifth[3] = {};
    if (m_pCreature && m_pCreature->Object())
    {
        m_pCreature->Object()->IGetMaterialBasicData(pafColors[0], pafColors[1], pafColors[2], pafColors[3],
                                                     afFifth, 0);
        return TRUE;
    }
    if (m_pPlain && m_pPlain->Object())
    {
        m_pPlain->Object()->IGetMaterialBasicData(pafColors[0], pafColors[1], pafColors[2], pafColors[3],
                                                  afFifth, 0);
        return TRUE;
    }
    return FALSE;
}

void TCtItem::SetMaterial(const float (*pafColors)[3])
{
    if (m_pCreature && m_pCreature->Object())
        m_pCreature->Object()->ISetMaterialBasicData(pafColors[0], pafColors[1], pafColors[2], pafColors[3],
                                                     nullptr, -1);
    else if (m_pPlain && m_pPlain->Object())
        m_pPlain->Object()->ISetMaterialBasicData(pafColors[0], pafColors[1], pafColors[2], pafColors[3],
                                                  nullptr, -1);
}

NODEid TCtItem::_FindCreaturePart(const char* pName) const
{
    return m_pCreature && m_pCreature->Object() ? m_pCreature->Object()->IGetCreaturePart(GUtString(pName))
                                                : 0;
}

// Returns 0 when the creature, a marker or the trail node is missing. The first call makes the
// node, the second only clears the mesh and stores a point, and from the third on the kept points
// and the present tip give a curve.
int TCtItem::UpdateTrail()
{
    if (!m_pCreature)
        return 0;
    const NODEid idStart = _FindCreaturePart("d_wpn_00_s");
    const NODEid idTip = _FindCreaturePart("d_wpn_00_e");
    if (!idStart || !idTip)
        return 0;
    float afStart[3] = {};
    float afTip[3] = {};
    _GetNodePosition(idStart, afStart);
    _GetNodePosition(idTip, afTip);
    if (m_idTrailNode)
    {
        _ClearTrailMesh(m_idTrailNode);
        if (m_TrailPoints.size() > 1)
        {
            float afVertices[kTrailVertices * kTrailFloats];
            int32_t aiTriangles[kTrailSamples * 5];
            const int iTriangles =
                BuildTrailMesh(afStart, afTip, m_TrailPoints, m_iTrailMaterial, afVertices, aiTriangles);
            _SetTrailMesh(m_idTrailNode, afVertices, kTrailVertices, aiTriangles, iTriangles);
        }
    }
    else
    {
        m_idTrailNode = _CreateTrailNode();
        if (!m_idTrailNode)
            return 0;
        m_iTrailMaterial = _CreateTrailMaterial();
        // StopTrail leaves the points in place; without this a new trail would begin with the old
        // one's last positions.
        m_TrailPoints.clear();
        // One degenerate triangle keeps the node drawable until the first real mesh.
        float afVertex[kTrailFloats] = {afTip[0], afTip[1], afTip[2], 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
        const int32_t aiTriangle[5] = {m_iTrailMaterial, 0, 0, 0, 0};
        _SetTrailMesh(m_idTrailNode, afVertex, 1, aiTriangle, 1);
    }
    // Stored only after the mesh is built, because BuildTrailMesh adds the present tip itself and
    // would get it twice. The newest stands first, so the oldest drops off the back.
    m_TrailPoints.push_front({afTip[0], afTip[1], afTip[2]});
    while (m_TrailPoints.size() > kTrailKept)
        m_TrailPoints.pop_back();
    return 1;
}

void TCtItem::StopTrail()
{
    if (m_idTrailNode || m_iTrailMaterial != -1)
        _DeleteTrail(m_idTrailNode, m_iTrailMaterial);
    m_idTrailNode = 0;
    m_iTrailMaterial = -1;
}

// Knots for n + 1 control points, n + iOrder + 1 values in all. The first iOrder values are equal
// and so are the last iOrder, which ties the curve to its end points. For n = 4 and order 3 this
// gives 0 0 0 1 2 3 3 3.
void TCtItem::BuildKnotVector(int* piKnots, int n, int iOrder)
{
    for (int i = 0; i <= n + iOrder; ++i)
    {
        if (i < iOrder)
            piKnots[i] = 0;
        else if (i <= n)
            piKnots[i] = i - iOrder + 1;
        else
            piKnots[i] = n - iOrder + 2;
    }
}

// The Cox-de Boor recursion for the weight of control point i at t. With knots 0 0 1 1, order 2
// and t = 0.25, point 0 weighs 0.75 and point 1 weighs 0.25.
float TCtItem::BSplineBasis(int i, int iOrder, const int* piKnots, float t)
{
    if (iOrder == 1)
        return (piKnots[i] <= t && t < piKnots[i + 1]) ? 1.0f : 0.0f;
    float fSum = 0.0f;
    const int iLeft = piKnots[i + iOrder - 1] - piKnots[i];
    // Repeated knots give a zero span; its term counts as 0 instead of dividing by zero.
    if (iLeft != 0)
        fSum += (t - piKnots[i]) * BSplineBasis(i, iOrder - 1, piKnots, t) / iLeft;
    const int iRight = piKnots[i + iOrder] - piKnots[i + 1];
    if (iRight != 0)
        fSum += (piKnots[i + iOrder] - t) * BSplineBasis(i + 1, iOrder - 1, piKnots, t) / iRight;
    return fSum;
}

// Spreads iSamples evenly over t from 0 to n - iOrder + 2. With n = 4, order 4 and five samples, t
// runs 0, 0.5, 1, 1.5 and the fifth is set apart.
void TCtItem::SampleBSpline(const float (*pafControl)[3], int n, const int* piKnots, int iOrder,
                            float (*pafOut)[3], int iSamples)
{
    assert(iSamples > 1 && "res > 1");
    if (iSamples <= 1)
        return;
    const float fRange = static_cast<float>(n - iOrder + 2);
    const float fStep = fRange / (iSamples - 1);
    float t = 0.0f;
    for (int s = 0; s < iSamples - 1; ++s, t += fStep)
    {
        pafOut[s][0] = pafOut[s][1] = pafOut[s][2] = 0.0f;
        for (int j = 0; j <= n; ++j)
        {
            const float b = BSplineBasis(j, iOrder, piKnots, t);
            for (int c = 0; c < 3; ++c)
                pafOut[s][c] += b * pafControl[j][c];
        }
    }
    // At the last knot the half-open test in BSplineBasis makes each weight 0, which would put
    // this sample at the origin, so the last control point is copied.
    for (int c = 0; c < 3; ++c)
        pafOut[iSamples - 1][c] = pafControl[n][c];
}

// Builds a fan of triangles from the blade's start to the smoothed path of its tip. points must
// not be empty, since order 0 has no end case in BSplineBasis. pfVertices needs room for
// kTrailSamples + 2 vertices, piTriangles for five ints per sample.
int TCtItem::BuildTrailMesh(const float* pfStart, const float* pfTip,
                            const std::deque<std::array<float, 3>>& points, int iMaterial, float* pfVertices,
                            int32_t* piTriangles)
{
    const int k = std::min(static_cast<int>(points.size()), static_cast<int>(kTrailKept));
    float afControl[kTrailKept + 1][3];
    std::copy(pfTip, pfTip + 3, afControl[0]);
    for (int i = 0; i < k; ++i)
        std::copy(points[i].begin(), points[i].end(), afControl[i + 1]);
    int aiKnots[2 * kTrailKept + 1];
    // Last control index and order are both k, so 2 * k + 1 knots are written, which fits aiKnots.
    // For k = 3 they are 0 0 0 1 2 2 2.
    BuildKnotVector(aiKnots, k, k);
    float afSamples[kTrailSamples][3];
    SampleBSpline(afControl, k, aiKnots, k, afSamples, kTrailSamples);
    auto put = [&](int iVertex, const float* pfPos, float u, float v)
    {
        float* p = pfVertices + iVertex * kTrailFloats;
        p[0] = pfPos[0];
        p[1] = pfPos[1];
        p[2] = pfPos[2];
        p[3] = 0.0f;
        p[4] = 0.0f;
        p[5] = 1.0f;
        p[6] = u;
        p[7] = v;
    };
    put(0, pfStart, 0.0f, 0.0f);
    put(1, pfTip, 0.0f, 1.0f);
    static const float kUV[3][2] = {{1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}};
    for (int s = 0; s < kTrailSamples; ++s)
        put(s + 2, afSamples[s], kUV[s % 3][0], kUV[s % 3][1]);
    // The last three ints are the corners 0, i + 1 and i + 2. Vertex 2, the first sample, lies on
    // the tip like vertex 1, so the first triangle has no area; the last ends at vertex
    // kTrailSamples + 1.
    for (int i = 0; i < kTrailSamples; ++i)
    {
        int32_t* p = piTriangles + i * 5;
        p[0] = iMaterial;
        p[1] = 0;
        p[2] = 0;
        p[3] = i + 1;
        p[4] = i + 2;
    }
    return kTrailSamples;
}

void TCtItem::_SetNodeVisible(NODEid idNode, int iVisible)
{
    LFnNode node;
    node.SetObjectID(idNode);
    node.SetVisible(iVisible);
}

BOOL TCtItem::_GetNodePosition(NODEid idNode, float* pfPos)
{
    LFnNode node;
    node.SetObjectID(idNode);
    node.GetPosition(pfPos, nullptr, nullptr);
    return TRUE;
}

void TCtItem::_SetNodeParent(NODEid idNode, NODEid idParent)
{
    LFnNode node;
    node.SetObjectID(idNode);
    node.SetParent(idParent);
}

// Returns 0 while slot 0 has no usable scene; UpdateTrail then stores no point and tries again at
// its next call.
NODEid TCtItem::_CreateTrailNode()
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    G3DScene* pScene = pWorld ? pWorld->FindScene(0) : nullptr;
    if (!pScene || pScene->GetSceneID() == 0)
        return 0;
    const NODEid id = pScene->GetHandle().CreateNode(0);
    if (id)
    {
        LFnNode node;
        node.SetObjectID(id);
        node.SetOpaque(kTrailOpacity);
    }
    return id;
}

int TCtItem::_CreateTrailMaterial()
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    if (!pWorld)
        return -1;
    float afColor[3];
    for (int i = 0; i < 3; ++i)
        afColor[i] = std::clamp(kTrailColor[i] / 255.0f, 0.0f, 1.0f);
    return static_cast<int>(pWorld->GetHandle().CreateMaterial(nullptr, 0, afColor, afColor, afColor,
                                                               kTrailShininess, afColor, 0, 0, 0, 0));
}

void TCtItem::_ClearTrailMesh(NODEid idNode)
{
    LFnNode node;
    node.SetObjectID(idNode);
    if (node.GotoLabel(static_cast<uint32_t>(-2), 1))
        node.DeleteCurrentElement();
}

void TCtItem::_SetTrailMesh(NODEid idNode, const float* pfVertices, int iVertices, const int32_t* piTriangles,
                            int iTriangles)
{
    LFnNode node;
    node.SetObjectID(idNode);
    node.IndexedTriangles(pfVertices, iVertices, 1, piTriangles, iTriangles, 1, 1, 0);
}

// Node and material are handled separately, since either may be missing. The node goes first
// because its triangles name the material.
void TCtItem::_DeleteTrail(NODEid idNode, int iMaterial)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    G3DScene* pScene = pWorld ? pWorld->FindScene(0) : nullptr;
    if (idNode && pScene && pScene->GetSceneID() != 0)
        pScene->GetHandle().DeleteNode(idNode);
    if (iMaterial != -1 && pWorld)
        pWorld->GetHandle().DeleteMaterial(static_cast<MATERIALid>(iMaterial));
}
