/*
 * Shows a city model through its own camera and turns pointing and clicking into building kinds.
 * Show(TRUE) gathers the model nodes whose names hold a kind key, and _Pick tests the screen point
 * against just those nodes. OnTick uses the pick to enlarge the kind under the mouse, while
 * OnLMouseUp uses it to ask the player system for a region change. A kind is worked out from the
 * node name each time by KindOfName, so picking, highlighting and the kind centres agree on it.
 */
#include "Brookfen/Stage/TCtCityViewer.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnModel.h"
#include "WLib/MSnSpace.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"

namespace
{
// The position in this table is the kind number used by the highlight and centre arrays and by the
// region entry, so reordering the keys changes where a click leads.
const char* const kKindKeys[TCtCityViewer::KIND_COUNT] = {"objhou", "objgov", "objsmi", "objsto",
                                                           "objtrn", "objeat", "objtom", "objsht",
                                                           "objgen", "objsol", "objtmp", "objbls"};
// Entry number of the houses; another kind adds its own number to it, so kind 3 enters at 53 and
// kind 11 at 61.
const int kHouseEntry = 50;
// The two factors must stay reciprocal (1.6 * 0.625 = 1): scaling multiplies, so a grow followed
// by a shrink brings a node back to its size.
const float kGrow = 1.6f;
const float kShrink = 0.625f;

// Stretches the node along its third axis only. The cast is unchecked, so pNode must be a model;
// the callers pass nodes from a walk over MCLSNUM_MODEL.
void ScaleNode(MSnNodeEx* pNode, float fFactor)
{
    NODEid idNode = static_cast<MSnModel*>(pNode)->GxINodeID();
    if (!idNode)
        return;
    LFnNode node;
    node.SetObjectID(idNode);
    node.Scale(1.0f, 1.0f, fFactor, 1);
}
} // namespace

TCtCityViewer::TCtCityViewer() = default;

TCtCityViewer::TCtCityViewer(TCtGameStage*, const GUtString& sSceneFile, const GUtString& sCityName,
                             int iHouseRgnID, int iNonHouseRgnID, int iScreenWidth, int iScreenHeight)
{
    m_pSpace = new MSnSpace(0, 9);
    // A missing file leaves the space empty: nothing can be picked.
    m_pSpace->LoadSPS(sSceneFile.c_str(), 1, 1, 1, 1, "");
    m_sCityName = sCityName;

    m_pCameraTarget = new MSnNodeEx();
    m_pCameraTarget->MoveTo(0.0f, -250.0f, 0.0f);
    m_pCamera = new MSnCamera();
    m_pCamera->Create(1.3333334f, 20.0f, 0.86f, 5.0f, 20000.0f);
    const float faOffset[3] = {0.0f, 0.0f, 25.0f};
    m_pCamera->SetTarget(m_pCameraTarget, FALSE, faOffset);
    m_pCamera->MoveForward(-2000.0f);
    m_pCameraTarget->MSnNode::TurnRight(180.0f);
    m_pCameraTarget->Pitch(-30.0f);

    m_iHouseRgnID = iHouseRgnID;
    m_iNonHouseRgnID = iNonHouseRgnID;
    m_iScreenWidth = iScreenWidth;
    m_iScreenHeight = iScreenHeight;
}

TCtCityViewer::~TCtCityViewer()
{
    // The viewer made its camera and target, so it releases them.
    delete m_pCamera;
    delete m_pCameraTarget;
    if (m_pSpace)
    {
        m_pSpace->Reset(1);
        delete m_pSpace;
    }
}

const char* TCtCityViewer::KindKey(int iKind)
{
    return iKind >= 0 && iKind < KIND_COUNT ? kKindKeys[iKind] : "";
}

int TCtCityViewer::KindOfName(const GUtString& sName)
{
    // The lowest matching index wins, so a name that held both the first and the third key would
    // be kind 0.
    for (int i = 0; i < KIND_COUNT; ++i)
        if (sName.FindSubString(kKindKeys[i]) >= 0)
            return i;
    return -1;
}

void TCtCityViewer::Show(BOOL bShow)
{
    if (!m_pSpace)
        return;
    if (bShow)
    {
        m_pSpace->ShowAllRooms(TRUE);
        if (m_pCamera)
            m_pCamera->SetActive(0);
        // Gathered anew on each showing, so the list matches the model nodes the space holds at
        // that moment.
        _CollectPickable();
        m_bShown = 1;
    }
    else
    {
        m_pSpace->ShowAllRooms(FALSE);
        m_bShown = 0;
    }
}

void TCtCityViewer::_CollectPickable()
{
    // Restarting the count is enough to drop the old list, since _Pick reads no further than the
    // count.
    m_iPickableCount = 0;
    for (MSnNodeEx* pNode = m_pSpace->GetFirstObject(MCLSNUM_MODEL); pNode;
         pNode = m_pSpace->GetNextObject(MCLSNUM_MODEL))
    {
        const GUtString& sName = pNode->Name();
        const int iKind = KindOfName(sName);
        if (iKind < 0)
            continue;
        const uint32_t idNode = static_cast<MSnModel*>(pNode)->GxINodeID();
        // Houses and other buildings go into separate maps by node id; _Pick searches both to turn
        // a hit back into a name.
        if (iKind == 0)
            m_HouseNames.Insert(idNode, new GUtString(sName));
        else
            m_BuildingNames.Insert(idNode, new GUtString(sName));
        // Nodes past the array are not pickable.
        if (m_iPickableCount < MAX_PICKABLE)
            m_auPickable[m_iPickableCount++] = idNode;
    }
}

BOOL TCtCityViewer::_Pick(int iX, int iY, GUtString& sName)
{
    if (m_iPickableCount <= 0)
        return FALSE;
    MSnCamera* pCamera = MSnCamera::ActiveCamera(0, 0);
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    G3DScene* pScene = pWorld ? pWorld->FindScene(0) : nullptr;
    G3DViewport* pViewport = pWorld ? pWorld->FindViewport(0) : nullptr;
    // Without a camera, scene or viewport in slot 0 there is nothing to test against, and sName
    // stays as the caller had it.
    if (!pCamera || !pScene || !pViewport || !pScene->GetSceneID())
        return FALSE;
    // Stays 0 when nothing is hit, which the condition below treats as a miss even if the call
    // itself succeeds.
    NODEid idHit = 0;
    float faPoint[3] = {};
    if (!pScene->GetHandle().HitTestNodePrimitive(pViewport->GetViewportID(), pCamera->CameraNode(), m_auPickable,
                                                  m_iPickableCount, iX, iY, &idHit, faPoint) ||
        !idHit)
        return FALSE;
    const GUtString* pName = m_HouseNames.Find(idHit);
    if (!pName)
        pName = m_BuildingNames.Find(idHit);
    if (!pName)
        return FALSE;
    sName = *pName;
    return TRUE;
}

int TCtCityViewer::OnLMouseDown(int, int)
{
    return 1;
}

int TCtCityViewer::OnLMouseUp(int iX, int iY)
{
    GUtString sName;
    if (!_Pick(iX, iY, sName))
        return 1;
    debug_out << "TCtCityViewer::OnLMouseUp()  Node Name:" << sName.c_str();
    const int iKind = KindOfName(sName);
    if (iKind >= 0)
        SelectKind(iKind);
    return 1;
}

int TCtCityViewer::SelectKind(int iKind)
{
    // Houses have a region of their own; the other kinds share one region and differ by entry
    // number. A kind outside the table sends nothing.
    if (iKind == 0)
        _SendChangeRgn(m_iHouseRgnID, kHouseEntry);
    else if (iKind > 0 && iKind < KIND_COUNT)
        _SendChangeRgn(m_iNonHouseRgnID, kHouseEntry + iKind);
    return 0;
}

void TCtCityViewer::_SendChangeRgn(int iRgnID, int iEntry)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    if (pPlayers && g_pCommonData)
        pPlayers->ChangeRgn(g_pCommonData->m_iOID, iRgnID, iEntry);
}

void TCtCityViewer::OnTick(int iSteps)
{
    if (!m_bShown)
        return;
    // The pick runs once the countdown falls below zero, not at zero: from 5 with one step a call
    // it runs on the sixth call, with three steps a call on the second (5, 2, -1).
    m_iHoverCountdown -= iSteps;
    if (m_iHoverCountdown >= 0)
        return;
    m_iHoverCountdown = HOVER_TICKS;
    const GUiPoint& mouse = GUiSystem::LastMousePosition();
    GUtString sName;
    if (!_Pick(mouse.X(), mouse.Y(), sName))
    {
        _ClearHighlight();
        return;
    }
    const int iKind = KindOfName(sName);
    if (iKind >= 0)
        _Highlight(iKind);
}

// Makes iKind the one enlarged kind. A kind that is already lit returns early, because growing it
// again would multiply its size by 1.6 once more.
void TCtCityViewer::_Highlight(int iKind)
{
    if (iKind < 0 || iKind >= KIND_COUNT || m_baHighlight[iKind])
        return;
    m_baHighlight[iKind] = 1;
    if (m_pSpace)
        for (MSnNodeEx* pNode = m_pSpace->GetFirstObject(MCLSNUM_MODEL); pNode;
             pNode = m_pSpace->GetNextObject(MCLSNUM_MODEL))
        {
            const int iNodeKind = KindOfName(pNode->Name());
            if (iNodeKind == iKind)
                ScaleNode(pNode, kGrow);
            else if (iNodeKind >= 0 && m_baHighlight[iNodeKind])
                ScaleNode(pNode, kShrink);
        }
    for (int i = 0; i < KIND_COUNT; ++i)
        if (i != iKind)
            m_baHighlight[i] = 0;
}

void TCtCityViewer::_ClearHighlight()
{
    bool bAny = false;
    for (int i = 0; i < KIND_COUNT; ++i)
        bAny = bAny || m_baHighlight[i];
    // Most hover checks over empty ground find nothing lit, and this spares them the walk over the
    // models.
    if (!bAny)
        return;
    if (m_pSpace)
        for (MSnNodeEx* pNode = m_pSpace->GetFirstObject(MCLSNUM_MODEL); pNode;
             pNode = m_pSpace->GetNextObject(MCLSNUM_MODEL))
        {
            const int iNodeKind = KindOfName(pNode->Name());
            if (iNodeKind >= 0 && m_baHighlight[iNodeKind])
                ScaleNode(pNode, kShrink);
        }
    // Cleared after the walk, since the loop above reads the flags to know which nodes to shrink.
    for (int i = 0; i < KIND_COUNT; ++i)
        m_baHighlight[i] = 0;
}

// Averages the node positions of each kind: two shops at x 10 and 30 give a centre of 20. Kinds
// without a node keep a centre of 0, 0 and stay invalid, which also avoids a division by zero.
void TCtCityViewer::UpdateKindCentres()
{
    float faSumX[KIND_COUNT] = {};
    float faSumY[KIND_COUNT] = {};
    int iaCount[KIND_COUNT] = {};
    for (int i = 0; i < KIND_COUNT; ++i)
    {
        m_baKindValid[i] = 0;
        m_faKindCentreX[i] = m_faKindCentreY[i] = 0.0f;
    }
    if (m_pSpace)
        for (MSnNodeEx* pNode = m_pSpace->GetFirstObject(MCLSNUM_MODEL); pNode;
             pNode = m_pSpace->GetNextObject(MCLSNUM_MODEL))
        {
            const int iKind = KindOfName(pNode->Name());
            if (iKind < 0)
                continue;
            const float* pfPos = pNode->Position();
            faSumX[iKind] += pfPos[0];
            faSumY[iKind] += pfPos[1];
            ++iaCount[iKind];
        }
    for (int i = 0; i < KIND_COUNT; ++i)
        if (iaCount[i] > 0)
        {
            m_faKindCentreX[i] = faSumX[i] / iaCount[i];
            m_faKindCentreY[i] = faSumY[i] / iaCount[i];
            m_baKindValid[i] = 1;
        }
}

int TCtCityViewer::GetKindCentre(int iKind, float& fX, float& fY, int& bValid) const
{
    if (iKind < 0 || iKind >= KIND_COUNT)
        return 0;
    // A result of 1 only says that the kind number is in range; bValid tells whether the centre
    // comes from real nodes.
    fX = m_faKindCentreX[iKind];
    fY = m_faKindCentreY[iKind];
    bValid = m_baKindValid[iKind];
    return 1;
}

int TCtCityViewer::IsKindValid(int iKind) const
{
    return iKind >= 0 && iKind < KIND_COUNT ? m_baKindValid[iKind] : 0;
}
