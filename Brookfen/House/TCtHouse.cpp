/*
 * Builds a house on the client from its records and keeps its model, yard and interior in step.
 * InitFromRecord copies the record's fields and calls Init, which picks a model file, sets up the
 * yard container and places both; only then can yard items be added. InitInside and DeInitInside
 * are the matching pair for the interior and move the other players' grid objects in and out.
 * Items of both sides pass through AddItem and DelItem, which keep the points and kind counts per
 * side. The right checks turn a player into a level and compare it with the one needed.
 */
#include "Brookfen/House/TCtHouse.h"

#include <algorithm>

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Item/TCtItem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/House/THouseSpaceManager.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/House/THsItemRow.h"
#include "KLib/3D/G3DKxUtil.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"

namespace
{
const char kSourcePath[] = "TCtHouse";
const float kUp[3] = {0.0f, 0.0f, 1.0f};

MSnSpace* SceneSpaceOf(int iKey)
{
    THouseSpace* p = THouseSpaceManager::Inst()->GetSpace(iKey);
    return p ? p->GetSpace() : nullptr;
}
} // namespace

// ---- edit grid ----------------------------------------------------------------------------------------

TCtHouseGridEditAreaDisplay::TCtHouseGridEditAreaDisplay(THsHouseContainer* pContainer) : m_pContainer(pContainer)
{
    if (!m_pContainer)
        return;
    InitGrid(m_pContainer->GetRotatedSizeX(), m_pContainer->GetRotatedSizeY(), m_pContainer->GetCellXY(),
             "gridunit", 0.0f);
}

// Walks the cells row by row and adds one square per free cell, set in by the gap so that
// neighbours do not touch. With a cell of 10 and a gap of 1, the square for x = 2 starts at 2 * 10
// + 1 = 21 and is given 10 - 1 = 9 as its measure; the next one starts at 31.
NODEid TCtHouseGridEditAreaDisplay::CreateGridNode(int iXLen, int iYLen, float c, MATERIALid iMaterial)
{
    G3DGeometryMaker* pMaker = _NewMaker(iXLen, iYLen);
    const float m = m_fGap;
    m_iSquares = 0;
    for (int y = 0; y < iYLen; ++y)
        for (int x = 0; x < iXLen; ++x)
        {
            if (m_pContainer && m_pContainer->IsBlocked(x, y))
                continue;
            AddGridQuad(*pMaker, static_cast<float>(x) * c + m, static_cast<float>(y) * c + m, 1.0f, iMaterial,
                        c - m);
            ++m_iSquares;
        }
    return _FinishMaker(pMaker);
}

// ---- lights -------------------------------------------------------------------------------------------

void TCtHouseELightSystem::SetLight(float fRed, float fGreen, float fBlue)
{
    if (!m_pSpace)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseELightSystem::SetLightColor without a space");
        return;
    }
    // The light is set on the root above m_pSpace; if that root is no universe, the game stage's
    // universe takes its place. With neither, nothing is set.
    MSnUniverse* pUniverse = dynamic_cast<MSnUniverse*>(m_pSpace->QueryRootSpace());
    if (!pUniverse)
        pUniverse = TCtGameStage::Universe();
    if (pUniverse)
        pUniverse->SetEnvironmentLighting(fRed, fGreen, fBlue);
}

void TCtHouseELightSystem::ResetLight()
{
    MSnUniverse* pUniverse = TCtGameStage::Universe();
    if (m_pSpace && pUniverse)
        m_pSpace->SetSceneEnvironmentLighting(pUniverse->EnvStamp(), FALSE);
}

// ---- house --------------------------------------------------------------------------------------------

TCtHouse::TCtHouse(int iSizeType, int iStyleType, int iHouseID, int iOutsideSpace, int iInsideSpace)
    : THsHouse(iSizeType, iStyleType, iOutsideSpace, iInsideSpace)
{
    m_iHouseID = iHouseID;
}

TCtHouse::~TCtHouse()
{
    // The interior goes first, while the member list and the edit grid still exist, because
    // DeInitInside reads both. Virtual calls made from here reach this class's own versions, not
    // those of a derived class.
    DeInitInside();
    m_pModel.reset();
    m_pEditGrid.reset();
}

int TCtHouse::GetKindCount(int iSpace, int iKind) const
{
    if (iSpace < 0 || iSpace >= kSpaces || iKind < 0 || iKind >= kKinds)
        return 0;
    return m_aaiKindCount[iSpace][iKind];
}

int TCtHouse::GetCount(int i) const
{
    const int ai[5] = {m_iValue1, m_iValue2, m_iValue3, m_iValue4, m_iValue5};
    return i >= 0 && i < 5 ? ai[i] : 0;
}

// Fields first, then Init, which looks up the style and colour set here. The size type is not
// taken from the record: the lookup uses the one given to the constructor.
int TCtHouse::InitFromRecord(const THsHouseRecord& record, const float* pfPos, const float* pfDir)
{
    m_iHouseID = record.m_iHouseIndex;
    m_iStyleType = record.StyleType;
    SetOwner(record.m_iOwnerID, record.m_iOwnerAccount, record.m_sOwnerName);
    m_sHouseName = record.m_sHouseName;
    m_iState = record.m_iHouseState;
    m_iLimitTime = record.LimitTime;
    // Level and colour are cut to one byte, so they have to lie within 0 to 255; a colour of 256
    // would arrive as 0 and count as no colour.
    m_nHouseLv = static_cast<BYTE>(record.m_iGrowthLevel);
    m_nColorType = static_cast<BYTE>(record.m_ColorType);
    if (Init(pfPos, pfDir, 1) != 0)
        return -1;
    for (const THsHouseItemRecord& item : record.m_vItems)
        if (TCtHouseItem* p = AddItem(item, 0))
            p->SetShow(FALSE);
    return 0;
}

// Creature models come from the colour's file or the style's second name, plain ones from the
// style's first name. A colour row with an empty text falls through to the style as well. If both
// style names are empty the result is still true, with an empty file name, so true does not
// promise a file.
bool TCtHouse::_ChooseModel(const THsHouseStyleInfo* pStyle, int iColorType, bool bColorRequired,
                            GUtString& sFile, BOOL& bCreature)
{
    sFile = "";
    bCreature = FALSE;
    // With bColorRequired a nonzero colour must have a row, else the result is false; without it a
    // missing row just falls back to the style's own files.
    if (bColorRequired ? iColorType != 0 : iColorType > 0)
    {
        const THsHouseColorTypeInfo* pColor =
            THsHouseStyleInfoSys::Inst()->GetColorTypeInfo(m_iSizeType, m_iStyleType, iColorType);
        if (pColor)
        {
            sFile = pColor->m_sText;
            bCreature = TRUE;
        }
        else if (bColorRequired)
        {
            debug_out.DisplayMsg(1, 1, "TCtHouse::Init",
                                 "THsHouseStyleInfoSys::Inst()->GetColorTypeInfo error StyleType %d m_ColorType %d",
                                 m_iStyleType, iColorType);
            return false;
        }
    }
    if (sFile.IsEmpty())
    {
        sFile = pStyle->Outside().m_sName1;
        bCreature = FALSE;
        if (sFile.IsEmpty())
        {
            sFile = pStyle->Outside().m_sName2;
            bCreature = TRUE;
        }
    }
    return true;
}

int TCtHouse::_LoadModel(TCtItem& model, const GUtString& sFile, int iSpaceID, const float* pfPos, BOOL bCreature)
{
    return model.LoadModel(sFile, iSpaceID, pfPos, bCreature, FALSE, TRUE, 0);
}

// -1 only when the item object cannot be made. A file that yields no node still returns 0: the
// house then goes on without a visible model, and GetModelNode gives null.
int TCtHouse::_BuildModel(const GUtString& sFile, BOOL bCreature, const float* pfPos, const float* pfFace)
{
    MSnSpace* pSpace = m_pOutside ? SceneSpaceOf(m_pOutside->GetSpaceIndex()) : nullptr;
    m_pModel.reset(GUtCheckNewPtr(new TCtItem(), "TCtItem", kSourcePath, __LINE__));
    if (!m_pModel)
        return -1;
    _LoadModel(*m_pModel, sFile, pSpace ? pSpace->GetSpaceID() : -1, pfPos, bCreature);
    if (MSnNodeEx* pNode = m_pModel->GetModel())
    {
        pNode->FaceTo(pfFace, kUp, FALSE);
        HsPutToSpace(pNode);
    }
    return 0;
}

// Style and model file are settled before InitOutside runs, so a missing row leaves the yard and
// the old model as they were.
int TCtHouse::Init(const float* pfPos, const float* pfDir, int bPlaceYard)
{
    const THsHouseStyleInfo* pStyle = THsHouseStyleInfoSys::Inst()->GetStyleInfo(m_iStyleType, m_iSizeType);
    if (!pStyle)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouse::Init",
                             "THsHouseStyleInfoSys::Inst()->GetStyleInfo error StyleType %d m_iSizeType %d",
                             m_iStyleType, m_iSizeType);
        return -1;
    }
    GUtString sFile;
    BOOL bCreature = FALSE;
    if (!_ChooseModel(pStyle, m_nColorType, true, sFile, bCreature))
        return -1;
    if (InitOutside(pStyle, m_iOutsideSpace) != 0)
        return -1;
    m_pModel.reset();
    if (_BuildModel(sFile, bCreature, pfPos, pfDir) != 0)
        return -1;
    m_pOutside->GMoveTo(pfPos);
    m_pOutside->FaceTo(pfDir, kUp, FALSE);
    // The offset is applied after FaceTo because forward and right follow the yard's facing. The
    // array is in right, forward, up order: with 2, 5 and 0.5 the yard goes up 0.5, forward 5 and
    // right 2.
    if (bPlaceYard == 1)
    {
        const float* pfOffset = pStyle->Outside().m_fParam;
        m_pOutside->MoveUp(pfOffset[2]);
        m_pOutside->MoveForward(pfOffset[1]);
        m_pOutside->MoveRight(pfOffset[0]);
    }
    return 0;
}

// Swaps the model in place. The yard container and its placement stay, and only its blocked cells
// are renewed. A null style is ignored and also returns 0.
int TCtHouse::ChangeStyle(const THsHouseStyleInfo* pStyle, int iColorType)
{
    if (!pStyle)
        return 0;
    float afPos[3] = {0.0f, 0.0f, 0.0f};
    float afFace[3] = {0.0f, 1.0f, 0.0f};
    if (MSnNodeEx* pNode = GetModelNode())
    {
        // Position and facing are copied out, since the pointers come from the node that goes with
        // the model below. Without a model the new one stands at the origin, facing along y.
        std::copy(pNode->Position(), pNode->Position() + 3, afPos);
        std::copy(pNode->Face(), pNode->Face() + 3, afFace);
    }
    m_iStyleType = pStyle->Outside().m_iStyle;
    m_nColorType = static_cast<BYTE>(iColorType);
    if (m_pOutside)
        m_pOutside->InitialBlockInfo(pStyle->Outside().m_vBlock);
    m_pModel.reset();
    GUtString sFile;
    BOOL bCreature = FALSE;
    _ChooseModel(pStyle, m_nColorType, false, sFile, bCreature);
    _BuildModel(sFile, bCreature, afPos, afFace);
    return 0;
}

TPrPlayer* TCtHouse::_FindPlayer(int iOID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetPlayer(iOID) : nullptr;
}

TPrPlayer* TCtHouse::_Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

int TCtHouse::_AccountOf(const TPrPlayer* pPlayer)
{
    if (pPlayer && pPlayer == _Me() && g_pCommonData)
        return g_pCommonData->m_iAccountID;
    return pPlayer ? pPlayer->GetAppearanceAttrObj()->m_iPlayerOID.GetValue() : -1;
}

int TCtHouse::_IsAdminGrade(const TPrPlayer* pPlayer)
{
    return pPlayer ? IsHouseAdminGrade(pPlayer->GetAttr(0)) : 0;
}

// Answers for the own player only, so the right checks ask it just when the player being judged is
// the own one.
BOOL TCtHouse::_IsFriendHouse()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtHouseSystem* pHouses = pStage ? pStage->GetHouseSystem() : nullptr;
    return pHouses ? pHouses->IsFriendHouse(GetHouseID()) : FALSE;
}

void TCtHouse::_MovePlayerGrid(TPrPlayer* pPlayer, THsHouseContainer* pContainer, BOOL bReput)
{
    TCtPlayer* p = dynamic_cast<TCtPlayer*>(pPlayer);
    if (!p)
        return;
    p->SetSpace(pContainer, 1);
    if (bReput)
    {
        p->UnPutToSpaceObjectList();
        HsPutToSpace(p);
    }
}

// Order matters: the interior container has to exist before items are added, and its counters have
// to be cleared before AddItem counts into them. The own player is passed over here and in
// DeInitInside.
int TCtHouse::InitInside(const THsHouseInsideInitFields& msg)
{
    const THsHouseStyleInfo* pStyle = THsHouseStyleInfoSys::Inst()->GetStyleInfo(m_iStyleType, m_iSizeType);
    if (!pStyle)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouse::InitInside House(%d) has no style", m_iHouseID);
        return -1;
    }
    SetInsideSpace(msg.m_iInsideSpace);
    if (THsHouse::InitInside(pStyle, msg.m_iInsideSpace) != 0)
        return -1;
    m_aiUsedPoints[1] = 0;
    std::fill(m_aaiKindCount[1], m_aaiKindCount[1] + kKinds, 0);
    const int bLoaded = LoadInsideScene(pStyle);
    for (const THsHouseItemRecord& item : msg.m_vItems)
        AddItem(item, 1);
    m_listMember.assign(msg.m_vMembers.begin(), msg.m_vMembers.end());
    TPrPlayer* pMe = _Me();
    for (int iOID : m_listMember)
    {
        TPrPlayer* pPlayer = _FindPlayer(iOID);
        // A member whose player is unknown is logged but stays in m_listMember, so IsPlayerInside
        // still answers 1 for it.
        if (!pPlayer)
        {
            debug_out.DisplayMsg(0, 1, "HOUSE", "TCtHouse::InitInside House(%d) member(%d) is invalid!", m_iHouseID,
                                 iOID);
            continue;
        }
        if (pPlayer != pMe)
            _MovePlayerGrid(pPlayer, m_pInside, bLoaded == 1);
    }
    return 0;
}

// Members leave the container before it is deleted, so that no grid object is left in it. A second
// call finds m_pInside null and changes nothing.
int TCtHouse::DeInitInside()
{
    if (m_pInside)
    {
        TPrPlayer* pMe = _Me();
        for (int iOID : m_listMember)
        {
            TPrPlayer* pPlayer = _FindPlayer(iOID);
            if (!pPlayer)
            {
                debug_out.DisplayMsg(0, 1, "HOUSE", "TCtHouse::DeInitInside House(%d) member(%d) is invalid!",
                                     m_iHouseID, iOID);
                continue;
            }
            if (pPlayer != pMe)
                _MovePlayerGrid(pPlayer, nullptr, FALSE);
        }
        // A grid over the yard stays; one over the interior keeps a bare pointer to the container
        // deleted below.
        if (m_pEditGrid && m_pEditGrid->GetContainer() == m_pInside)
            m_pEditGrid.reset();
    }
    delete m_pInside;
    m_pInside = nullptr;
    return 0;
}

TCtHouseItem* TCtHouse::_NewItem(const THsHouseItemRecord& r)
{
    return GUtCheckNewPtr(new TCtHouseItem(r.iItemTypeID, r.iRefine, r.iPosX, r.iPosY, r.iPosZ, r.iDirection),
                          "TCtHouseItem( info->iItemTypeID, info->iRefine, info->iPosX, info->iPosY, info->iPosZ, "
                          "info->iDirection)",
                          kSourcePath, __LINE__);
}

// Tests the item's turned lengths against the container. In one 10 cells wide, an item of length 3
// fits at x = 7, as 7 + 3 = 10, but not at x = 8.
bool TCtHouse::_Fits(const THsHouseContainer& c, const TCtHouseItem& item) const
{
    const int x = item.GetX(), y = item.GetY(), z = item.GetZ();
    return x >= 0 && y >= 0 && z >= 0 && x + item.GetDirXLen() <= c.GetSizeX() &&
           y + item.GetDirYLen() <= c.GetSizeY() && z + item.GetDirZLen() <= c.GetSizeZ();
}

// The item is owned here until the container accepts it, so a refusal has to delete it. Only an
// accepted item gets a model, its record values and a place in the counts.
TCtHouseItem* TCtHouse::AddItem(const THsHouseItemRecord& r, int iSpace)
{
    THsHouseContainer* pContainer = GetContainer(iSpace);
    // GetContainer gives the yard for a side other than 1, so the side is checked as well; it also
    // indexes the counters later.
    if (!pContainer || (iSpace != 0 && iSpace != 1))
        return nullptr;
    TCtHouseItem* pItem = _NewItem(r);
    if (!pItem)
        return nullptr;
    if (!_Fits(*pContainer, *pItem) || !TGridObj::IsDir(r.iDirection))
    {
        debug_out.DisplayMsg(1, 1, "TCtHouse::AddItem", "item %d at (%d, %d, %d) dir %d leaves the container",
                             r.m_iItemIndex, r.iPosX, r.iPosY, r.iPosZ, r.iDirection);
        delete pItem;
        return nullptr;
    }
    if (pContainer->AddItem(pItem, r.m_iItemIndex) != 0)
    {
        delete pItem;
        return nullptr;
    }
    // The model comes after the container, because InitModel takes the scene space from it, and
    // before the state, because the light, sound and effect setters do nothing without a node. A
    // failed model is no refusal: the item stays and is counted.
    pItem->InitModel();
    pItem->SetSpaceIndex(iSpace);
    pItem->SetPlacer(r.m_iPlacerID, r.m_iPlacerAccount);
    pItem->SetUseRightLevel(r.m_iUseRightLevel);
    pItem->SetCurState(r.m_iState, 0);
    pItem->SetSaleFlag(r.m_iUseState);
    pItem->SetPrice(r.m_iPrice);
    pItem->SetItemText(r.m_sMakerName);
    pItem->SetOptionValues(r.SlotNum, r.OptionLv, r.m_iOptionExp, r.m_iLimitBreakCount);
    pItem->SetDurability(r.m_iEnduring);
    pItem->SetRandValue(r.m_RandValue);
    pItem->SetOptionList(r.m_OptionList);
    pItem->SetFriendUse(r.m_iUsageRights);
    _Count(r.iItemTypeID, iSpace, 1);
    return pItem;
}

// Adding and removing use the same row, so the two cancel out: an item of 5 points and kind 2
// raises the points by 5 and that kind by 1, and removal takes both back. Without a row neither
// changes. Callers must have checked iSpace.
void TCtHouse::_Count(int iItemNo, int iSpace, int iSign)
{
    const TIsItemTableEntry* pRow = HsFindItemRow(iItemNo);
    if (!pRow)
    {
        debug_out.DisplayMsg(1, 1, iSign > 0 ? "TCtHouse::AddItem" : "TCtHouse::DelItem", "can't find ItemNo %d",
                             iItemNo);
        return;
    }
    m_aiUsedPoints[iSpace] += iSign * HsRowPoints(*pRow);
    const int iKind = HsRowKind(*pRow);
    // The points are booked by now, so an item with a kind outside 0 to 3 still costs points and
    // only misses the kind count.
    if (iKind < 0 || iKind >= kKinds)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouse item %d house kind %d not counted", iItemNo, iKind);
        return;
    }
    m_aaiKindCount[iSpace][iKind] += iSign;
}

int TCtHouse::DelItem(int iItemIndex, int iSpace)
{
    THsHouseContainer* pContainer = GetContainer(iSpace);
    if (!pContainer || (iSpace != 0 && iSpace != 1))
        return -1;
    THsHouseItem* pItem = pContainer->FindItem(iItemIndex);
    if (!pItem)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouse::DelItem", "can't find houseitem %d bInside %d %d baindex", iItemIndex,
                             iSpace, m_iHouseID);
        return -1;
    }
    _Count(pItem->GetItemNo(), iSpace, -1);
    return pContainer->DelItem(iItemIndex);
}

// The first match decides. Another character on the owner's account counts as owner here, while
// CheckItemRight can rank it as vice owner. Friendship is known only for the own player, so other
// players without a stronger claim are visitors.
int TCtHouse::CheckHouseRight(const TPrPlayer* pPlayer, int iNeeded)
{
    if (!pPlayer)
        return 0;
    int iLevel;
    if (_IsAdminGrade(pPlayer))
        iLevel = kLevelGameMaster;
    else if (pPlayer->GetOID() == m_iOwnerOID || _AccountOf(pPlayer) == m_iOwnerAccount)
        iLevel = kLevelOwner;
    else if (IsViceOwner(pPlayer->GetOID()))
        iLevel = kLevelViceOwner;
    else if (pPlayer != _Me())
        iLevel = kLevelVisitor;
    else
        iLevel = _IsFriendHouse() ? kLevelFriend : kLevelVisitor;
    return iLevel >= iNeeded ? 1 : 0;
}

// The placer ranks as item owner, and the owner's account shares that rank for what it placed.
// With owner account 7 and an item placed by account 9, the owner character ranks as owner and
// another character of account 7 as vice owner.
int TCtHouse::CheckItemRight(const TPrPlayer* pPlayer, const TCtHouseItem* pItem, int iNeeded)
{
    if (!pPlayer || !pItem)
        return 0;
    int iLevel;
    if (_IsAdminGrade(pPlayer))
        iLevel = kLevelGameMaster;
    else if (pItem->GetPlacerID() == pPlayer->GetOID())
        iLevel = kLevelItemOwner;
    else if (_AccountOf(pPlayer) == m_iOwnerAccount)
        iLevel = pItem->GetPlacerAccount() == m_iOwnerAccount ? kLevelItemOwner
                 : pPlayer->GetOID() == m_iOwnerOID           ? kLevelOwner
                                                              : kLevelViceOwner;
    else if (IsViceOwner(pPlayer->GetOID()))
        iLevel = kLevelViceOwner;
    else if (pPlayer == _Me() && _IsFriendHouse())
        iLevel = kLevelFriend;
    else
        iLevel = kLevelVisitor;
    return iLevel >= iNeeded ? 1 : 0;
}

MSnNodeEx* TCtHouse::GetModelNode() const
{
    return m_pModel ? m_pModel->GetModel() : nullptr;
}

void TCtHouse::GetModelParts(std::vector<int>& ids) const
{
    if (m_pModel)
        m_pModel->GetModelParts(ids);
}

int TCtHouse::HasModelNode(int iNodeID) const
{
    return HsModelHasNode(m_pModel.get(), iNodeID) ? 1 : 0;
}

void TCtHouse::SetShow(int bShow, int bItems)
{
    if (bShow == m_bShown)
        return;
    if (MSnNodeEx* pNode = GetModelNode())
        pNode->ShowFlag(bShow, TRUE, TRUE);
    m_bShown = bShow;
    if (bItems && m_pOutside)
    {
        int iCursor = 0;
        for (THsHouseItem* p = m_pOutside->GetFirstItem(iCursor); p; p = m_pOutside->GetNextItem(iCursor))
            if (auto* pItem = dynamic_cast<TCtHouseItem*>(p))
                pItem->SetShow(bShow);
        m_pOutside->EndIterate(iCursor);
    }
}

void TCtHouse::LateUpdate(int iValue)
{
    if (m_pModel)
        m_pModel->UpdateSFx(iValue);
    if (!m_pOutside)
        return;
    int iCursor = 0;
    for (THsHouseItem* p = m_pOutside->GetFirstItem(iCursor); p; p = m_pOutside->GetNextItem(iCursor))
        if (auto* pItem = dynamic_cast<TCtHouseItem*>(p))
            if (pItem->GetModel())
                pItem->GetModel()->UpdateSFx(iValue);
    m_pOutside->EndIterate(iCursor);
}

// The old grid goes first in every case, so a repeated call with 1 builds a fresh one from the
// current blocked cells, and another value just switches the grid off.
void TCtHouse::ShowEditGrid(int iSpace, int bOn)
{
    m_pEditGrid.reset();
    if (bOn != 1)
        return;
    THsHouseContainer* pContainer = GetContainer(iSpace);
    if (!pContainer)
        return;
    m_pEditGrid.reset(GUtCheckNewPtr(new TCtHouseGridEditAreaDisplay(pContainer),
                                     iSpace == 1 ? "TCtHouseGridEditAreaDisplay(Inside())"
                                                 : "TCtHouseGridEditAreaDisplay(Outside())",
                                     kSourcePath, __LINE__));
    if (!m_pEditGrid)
        return;
    if (MSnSpace* pSpace = SceneSpaceOf(pContainer->GetSpaceIndex()))
        m_pEditGrid->ParentNode(pSpace, false, 1, TRUE);
    // Init moved and turned the yard in the world, so its grid takes over that placement. The
    // interior's grid is not moved.
    if (iSpace == 0)
    {
        m_pEditGrid->GMoveTo(pContainer->Position());
        m_pEditGrid->FaceTo(pContainer->Face(), kUp, FALSE);
    }
    m_pEditGrid->Show(TRUE, -1, 2);
    m_pEditGrid->Opaque(0.5f);
}

int TCtHouse::IsPlayerInside(int iOID) const
{
    return std::find(m_listMember.begin(), m_listMember.end(), iOID) != m_listMember.end() ? 1 : 0;
}

BYTE TCtHouse::CanSetRebornPoint() const
{
    const THsHouseGrowthInfo* p = THsHouseStyleInfoSys::Inst()->GetGrowthInfo(m_iSizeType, m_nHouseLv);
    return p && p->m_bRebornPoint ? 1 : 0;
}

// Read from the growth row's m_bSellItem; a size and level without a row give 0.
BYTE TCtHouse::HasItemLog() const
{
    const THsHouseGrowthInfo* p = THsHouseStyleInfoSys::Inst()->GetGrowthInfo(m_iSizeType, m_nHouseLv);
    return p && p->m_bSellItem ? 1 : 0;
}
