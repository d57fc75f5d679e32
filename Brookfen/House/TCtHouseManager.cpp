/*
 * Keeps the client's houses by id, finds houses and furniture from scene nodes, and runs the
 * placing of one furniture item at a time. TakeControl saves the item's place and creates a mark,
 * OnHouseFrame moves that mark along with the item, and ReleaseControl applies the confirmed place
 * or puts the saved one back. These steps share the controlled item, the mark and the two stored
 * places. The edit mode of a house, with its grid and screens, is a separate state that
 * TakeControl does not check.
 */
#include "Brookfen/House/TCtHouseManager.h"

#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/House/TCtBuildAreaSystem.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/Item/TCtItem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseItemEdit.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/House/TGridDisplay.h"
#include "Brookfen/House/THouseSpaceManager.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/House/THsHouseLinkPy.h"
#include "Brookfen/House/THsItemRow.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
const char kSourcePath[] = "TCtHouseManager";

// Stays squared to spare the root, so limits compared with it must be squared too: a limit of 400
// means a distance of 20.
float DistanceSqr(const float* a, const GMhVector& b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

TCtHouseManager::TCtHouseManager() = default;

TCtHouseManager::~TCtHouseManager()
{
    // The mark goes before the build areas, whatever order the members are declared in.
    m_pItemEditModeMark.reset();
    m_pBuildAreas.reset();
}

// Returns 0 only when the space and the script module are both ready. The script host and the
// initialized flag are set last, so a failure on the way leaves both untouched.
int TCtHouseManager::OnInitialize(MSnSpace* pRegion, SPySystem* pScripts)
{
    if (THouseSpaceManager::Inst()->InitialSpace(pRegion) < 0)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseManager::OnInitialize() error !",
                             "TCtHouseManager::Initial InitialSpace error!!!");
        return -1;
    }
    m_pBuildAreas.reset(GUtCheckNewPtr(new TCtBuildAreaSystem(), "TCtBuildAreaSystem", kSourcePath, __LINE__));
    if (m_pBuildAreas)
        m_pBuildAreas->Init(0, pRegion);
    if (_RegisterScripts(pScripts) < 0)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseManager::OnInitialize HouseSysPy not registered, housing off");
        return -1;
    }
    THsHouseItem::SetScriptHost(pScripts);
    m_bInitialized = TRUE;
    return 0;
}

// A null script system counts as a failed registration, which makes OnInitialize return -1.
int TCtHouseManager::_RegisterScripts(SPySystem* pScripts)
{
    return pScripts ? THsHouseLinkPy::InitModule(pScripts) : -1;
}

TCtHouse* TCtHouseManager::CreateHouse(int iSizeType, int iStyleType, int iHouseID, int iOutsideSpace)
{
    // An id in use gives null, not the house already there, so a caller that wants either must ask
    // GetHouse first.
    if (m_mapHouse.count(iHouseID))
        return nullptr;
    TCtHouse* pHouse = _NewHouse(iSizeType, iStyleType, iHouseID, iOutsideSpace);
    if (pHouse)
        m_mapHouse[iHouseID] = pHouse;
    return pHouse;
}

TCtHouse* TCtHouseManager::_NewHouse(int iSizeType, int iStyleType, int iHouseID, int iOutsideSpace)
{
    return GUtCheckNewPtr(new TCtHouse(iSizeType, iStyleType, iHouseID, iOutsideSpace, -1),
                          "TCtHouse(size, style_type, baindex, OutSpace, -1)", kSourcePath, __LINE__);
}

TCtHouse* TCtHouseManager::GetHouse(int iHouseID) const
{
    auto it = m_mapHouse.find(iHouseID);
    // The map holds the base house type, so the cast also gives null for an entry that is not a
    // TCtHouse.
    return it == m_mapHouse.end() ? nullptr : dynamic_cast<TCtHouse*>(it->second);
}

// Null until the stage, its player system and the own player all exist, so callers test the result
// each time.
TPrPlayer* TCtHouseManager::_Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

int TCtHouseManager::_OwnAccount()
{
    return g_pCommonData ? g_pCommonData->m_iAccountID : -1;
}

// A player with a house state gets the house named by attribute 21, and only when attribute 20
// matches the current region; there is no fallback to the search. Any other player gets the first
// house in map order that the account owns or is vice owner of.
TCtHouse* TCtHouseManager::GetMyHouse()
{
    TPrPlayer* pMe = _Me();
    if (pMe && pMe->GetHouseState())
    {
        if (g_pCommonData && pMe->GetAttr(20) == g_pCommonData->m_iRegionID)
            return dynamic_cast<TCtHouse*>(GetHouse_(pMe->GetAttr(21)));
        return nullptr;
    }
    const int iAccount = _OwnAccount();
    for (auto& entry : m_mapHouse)
    {
        THsViceOwner vice;
        if (entry.second->GetOwnerAccount() == iAccount || entry.second->FindViceOwnerByAccount(iAccount, vice) == 0)
            return dynamic_cast<TCtHouse*>(entry.second);
    }
    return nullptr;
}

// Compares the character, not the account: a house owned by another character of the same account
// gives 0 here, though GetMyHouse can return it.
int TCtHouseManager::IsMyHouse(const TCtHouse* pHouse)
{
    TPrPlayer* pMe = _Me();
    return pHouse && pMe && pHouse->GetOwnerOID() == pMe->GetOID() ? 1 : 0;
}

int TCtHouseManager::HasMemberRight(TCtHouse* pHouse)
{
    TPrPlayer* pMe = _Me();
    if (!pHouse || !pMe)
        return 0;
    // The owner passes at once; anyone else is judged by HasPrivilege from character, account and
    // admin grade, at vice owner level.
    if (pMe->GetOID() == pHouse->GetOwnerOID())
        return 1;
    return pHouse->HasPrivilege(pMe->GetOID(), _OwnAccount(), IsHouseAdminGrade(pMe->GetAttr(0)),
                                THsHouse::kLevelViceOwner);
}

// The house id is written only when 1 is returned; on 0 the caller's variable keeps its old value.
// The item searches below do the same.
int TCtHouseManager::FindHouseByNode(int iNode, int& iHouse)
{
    for (auto& entry : m_mapHouse)
        if (auto* p = dynamic_cast<TCtHouse*>(entry.second); p && p->HasModelNode(iNode))
        {
            iHouse = entry.first;
            return 1;
        }
    return 0;
}

int TCtHouseManager::FindBuildAreaByNode(int iNode, int& iArea)
{
    return m_pBuildAreas ? m_pBuildAreas->FindBuildAreaByNodeID(iNode, iArea) : 0;
}

namespace
{
// The first item of the container with index >= 0 whose model holds the node.
TCtHouseItem* FindItemByNode(THsHouseContainer* pContainer, int iNode)
{
    if (!pContainer)
        return nullptr;
    TCtHouseItem* pFound = nullptr;
    int iCursor = 0;
    // A match ends the loop through its condition and not by a return, so EndIterate still
    // receives the cursor.
    for (THsHouseItem* p = pContainer->GetFirstItem(iCursor); p && !pFound; p = pContainer->GetNextItem(iCursor))
        if (auto* pItem = dynamic_cast<TCtHouseItem*>(p); pItem && pItem->GetItemID() >= 0 && pItem->HasModelNode(iNode))
            pFound = pItem;
    pContainer->EndIterate(iCursor);
    return pFound;
}
} // namespace

// Searches the yards of all houses, so it reports the house as well as the item. Items inside are
// searched by FindMatchInsideHouseItemNODEid, for one given house.
int TCtHouseManager::FindYardItemByNode(int iNode, int& iHouse, int& iItem)
{
    for (auto& entry : m_mapHouse)
        if (TCtHouseItem* p = FindItemByNode(entry.second->GetOutside(), iNode))
        {
            iHouse = entry.first;
            iItem = p->GetItemID();
            return 1;
        }
    return 0;
}

int TCtHouseManager::FindMatchInsideHouseItemNODEid(int iHouse, int iNode, int& iItem)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse)
    {
        debug_out.DisplayMsg(0, 2, "HOUSE", "TCtHouseManager::FindMatchInsideHouseItemNODEid baindex invalid");
        return 0;
    }
    if (TCtHouseItem* p = FindItemByNode(pHouse->GetInside(), iNode))
    {
        iItem = p->GetItemID();
        return 1;
    }
    return 0;
}

void TCtHouseManager::CollectBuildAreaParts(std::vector<int>& ids, const GMhVector& pos, float fLimitSqr)
{
    if (!m_pBuildAreas)
        return;
    m_pBuildAreas->CollectBuildAreaParts(ids, pos, fLimitSqr);
}

// Appends to ids without clearing it. Outdoors the distance is measured to the house model; inside
// a house it is measured to each item.
void TCtHouseManager::CollectNearHouseItemNODEid(std::vector<int>& ids, const GMhVector& pos, float fLimitSqr,
                                                 BOOL bHouses, BOOL bItems)
{
    // A player house id of -1 selects the outdoor case.
    if (GetPlayerHouseID() == -1)
    {
        if (!bHouses && !bItems)
            return;
        for (auto& entry : m_mapHouse)
        {
            auto* pHouse = dynamic_cast<TCtHouse*>(entry.second);
            MSnNodeEx* pNode = pHouse ? pHouse->GetModelNode() : nullptr;
            // The limit itself is excluded: with 400, a house at distance 19 is taken and one at
            // 20 is not.
            if (!pNode || DistanceSqr(pNode->Position(), pos) >= fLimitSqr)
                continue;
            if (bHouses)
                pHouse->GetModelParts(ids);
            // Yard items have no distance test of their own; they come along with a house that is
            // near enough.
            THsHouseContainer* pYard = pHouse->GetOutside();
            if (!bItems || !pYard)
                continue;
            int iCursor = 0;
            for (THsHouseItem* p = pYard->GetFirstItem(iCursor); p; p = pYard->GetNextItem(iCursor))
                if (auto* pItem = dynamic_cast<TCtHouseItem*>(p); pItem && pItem->GetItemID() >= 0)
                    pItem->GetModelParts(ids);
            pYard->EndIterate(iCursor);
        }
        return;
    }
    // Inside, only items are collected, so bHouses has no effect from here on.
    if (!bItems)
        return;
    TCtHouse* pHouse = GetHouse(GetPlayerHouseID());
    if (!pHouse)
    {
        debug_out.DisplayMsg(0, 2, "HOUSE", "TCtHouseManager::CollectNearHouseItemNODEid baindex invalid");
        return;
    }
    THsHouseContainer* pInside = pHouse->GetInside();
    if (!pInside)
        return;
    int iCursor = 0;
    for (THsHouseItem* p = pInside->GetFirstItem(iCursor); p; p = pInside->GetNextItem(iCursor))
    {
        auto* pItem = dynamic_cast<TCtHouseItem*>(p);
        MSnNodeEx* pNode = pItem ? pItem->GetModelNode() : nullptr;
        if (pNode && pItem->GetItemID() >= 0 && DistanceSqr(pNode->Position(), pos) < fLimitSqr)
            pItem->GetModelParts(ids);
    }
    pInside->EndIterate(iCursor);
}

void TCtHouseManager::_Play2DSound(int iSound)
{
    if (g_pAudioCenter)
        g_pAudioCenter->Play2DSound(iSound, 1);
}

// The manager alone has no screens: the house system fills and clears its edit screens.
void TCtHouseManager::_FillEditScreens(TCtHouse*, int) {}

// The house system clears them, as it fills them.
void TCtHouseManager::_ClearEditScreens() {}

// Does nothing when edit mode is on already, even for another house; LeaveEditMode has to come
// first.
void TCtHouseManager::EnterEditMode(int iHouseID)
{
    if (m_bEditMode)
        return;
    TCtHouse* pHouse = GetHouse(iHouseID);
    if (!pHouse)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseManager::EnterEditMode house %d is unknown", iHouseID);
        return;
    }
    _Play2DSound(0);
    m_bEditMode = TRUE;
    const int iSpace = IsPlayerInHouse() ? 1 : 0;
    pHouse->ShowEditGrid(iSpace, 1);
    _FillEditScreens(pHouse, iSpace);
    // Set after the screens are filled, so an override of _FillEditScreens must use the house it
    // is passed and not this id.
    m_iEditHouseID = iHouseID;
}

void TCtHouseManager::LeaveEditMode()
{
    if (!m_bEditMode)
        return;
    _Play2DSound(0);
    // The house may be gone by now; the screens, the flag and the id are still reset.
    if (TCtHouse* pHouse = GetHouse(m_iEditHouseID))
        pHouse->ShowEditGrid(IsPlayerInHouse() ? 1 : 0, 0);
    _ClearEditScreens();
    m_bEditMode = FALSE;
    m_iEditHouseID = -1;
}

// Gives the height of the inside or yard container, depending on where the player is. 0 also
// stands for no edited house or no container.
float TCtHouseManager::GetEditFloorZ()
{
    TCtHouse* pHouse = GetHouse(m_iEditHouseID);
    THsHouseContainer* pContainer = pHouse ? pHouse->GetContainer(IsPlayerInHouse() ? 1 : 0) : nullptr;
    return pContainer ? pContainer->Position()[2] : 0.0f;
}

// Returns 0 when control is taken, or -1 for a null item or while another is held. The result of
// CreateEditMark is not used, so control stands even without a mark.
int TCtHouseManager::TakeControl(TCtHouseItem* pItem)
{
    if (!pItem)
        return -1;
    if (m_TakeControlObject)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseManager::TakeControl an item is under control already");
        return -1;
    }
    m_TakeControlObject = pItem;
    // Automatic alignment stays off while the item is held; EndControl turns it on again.
    pItem->SetAutoAlign(0);
    SaveControlState(pItem);
    CreateEditMark(pItem->GetModelNode(), pItem->GetSizeX(), pItem->GetSizeY());
    return 0;
}

TGridDisplay* TCtHouseManager::_NewEditMark(int iXLen, int iYLen, const float afShift[3])
{
    return new TGridDisplay(iXLen, iYLen, 20.f, 255, 255, 0, afShift);
}

int TCtHouseManager::CreateEditMark(MSnNodeEx* pNode, int iXLen, int iYLen)
{
    if (m_pItemEditModeMark)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseManager::CreateEditMark a mark exists already");
        return -1;
    }
    // Shifts by half the item's size, at 20 units a cell as passed in _NewEditMark: a 3 by 2 item
    // gives -30, -20 and 1.
    const float afShift[3] = {-iXLen * 10.0f, -iYLen * 10.0f, 1.0f};
    m_pItemEditModeMark.reset(GUtCheckNewPtr(_NewEditMark(iXLen, iYLen, afShift),
                                             "TGridDisplay(xlen, ylen, 20.f, 255, 255, 0, shiftp)", kSourcePath,
                                             __LINE__));
    if (!m_pItemEditModeMark)
        return -1;
    if (pNode)
        m_pItemEditModeMark->ParentNode(pNode, false, 1, TRUE);
    // Starts hidden; UpdateEditMark shows it once it has been moved to the item.
    m_pItemEditModeMark->Show(FALSE, -1, 2);
    // Matches the colour a new mark is made with (255, 255, 0), so SetEditMarkColor can skip a
    // repeated valid state.
    m_iMarkState = kPlaceValid;
    return 0;
}

void TCtHouseManager::DeleteEditMark()
{
    m_pItemEditModeMark.reset();
}

void TCtHouseManager::UpdateEditMark(TCtHouseItem* pItem)
{
    MSnNodeEx* pNode = pItem ? pItem->GetModelNode() : nullptr;
    if (!m_pItemEditModeMark || !pNode)
        return;
    TGridSystem* pGrid = dynamic_cast<TGridSystem*>(pItem->GetGridSpace());
    // Takes x and y from the model but the height from the item's grid, so the mark stays on the
    // floor level while the model is higher. Without a grid the model's own height is used; either
    // way 1 is added.
    const float afPos[3] = {pNode->Position()[0], pNode->Position()[1],
                            (pGrid ? pGrid->Position()[2] : pNode->Position()[2]) + 1.0f};
    m_pItemEditModeMark->GMoveTo(afPos);
    if (!m_pItemEditModeMark->ShowFlag())
        m_pItemEditModeMark->Show(TRUE, -1, 2);
}

// Invalid gives 255, 0, 0 and any other state 255, 255, 0. Without a held item or a mark only the
// state is noted, and the next CreateEditMark sets it back to valid.
void TCtHouseManager::SetEditMarkColor(int iState)
{
    if (!m_TakeControlObject || !m_pItemEditModeMark)
    {
        m_iMarkState = iState;
        return;
    }
    if (iState == m_iMarkState)
        return;
    m_pItemEditModeMark->SetColor(255, iState == kPlaceInvalid ? 0 : 255, 0);
    m_iMarkState = iState;
}

// The direction comes first here, while m_aiConfirmed keeps it last; RestoreControlState reorders
// the values for SetPosDir.
void TCtHouseManager::SaveControlState(TCtHouseItem* pItem)
{
    m_aiSaved[0] = pItem->GetDir();
    m_aiSaved[1] = pItem->GetX();
    m_aiSaved[2] = pItem->GetY();
    m_aiSaved[3] = pItem->GetZ();
}

void TCtHouseManager::RestoreControlState(TCtHouseItem* pItem)
{
    if (!pItem)
        return;
    pItem->SetPosDir(m_aiSaved[1], m_aiSaved[2], m_aiSaved[3], m_aiSaved[0], 0, 0);
}

void TCtHouseManager::SetConfirmedPosition(int iX, int iY, int iZ, int iDir)
{
    m_aiConfirmed[0] = iX;
    m_aiConfirmed[1] = iY;
    m_aiConfirmed[2] = iZ;
    m_aiConfirmed[3] = iDir;
}

// Only the value 1 confirms; any other restores the saved place. SetConfirmedPosition must have
// stored the new place before a confirmed release.
void TCtHouseManager::ReleaseControl(int bConfirmed)
{
    if (bConfirmed == 1)
    {
        if (m_TakeControlObject)
            m_TakeControlObject->SetPosDir(m_aiConfirmed[0], m_aiConfirmed[1], m_aiConfirmed[2], m_aiConfirmed[3],
                                           0, 0);
        _Play2DSound(1);
    }
    else
        RestoreControlState(m_TakeControlObject);
    // Comes after the item is placed, because EndControl clears the pointer that the placing
    // needs.
    if (m_TakeControlObject)
    {
        EndControl();
        _EndDrag();
    }
}

void TCtHouseManager::EndControl()
{
    DeleteEditMark();
    if (m_TakeControlObject)
        m_TakeControlObject->SetAutoAlign(1);
    m_TakeControlObject = nullptr;
}

// Does nothing unless the screen is a TCtUiHouseItemEdit and both item and house are given. The
// panel is filled completely before it opens.
void TCtHouseManager::_ShowItemEdit(const GUtString& sName, const GUtString& sPlacer, int iPoints, int bMayEdit,
                                    TCtHouseItem* pItem, TCtHouse* pHouse)
{
    auto* pPanel = dynamic_cast<TCtUiHouseItemEdit*>(m_pItemEditScreen);
    if (!pPanel || !pItem || !pHouse)
        return;
    const TIsItemTableEntry* pRow = HsFindItemRow(pItem->GetItemNo());
    THsHouseStyleInfoSys* pInfo = THsHouseStyleInfoSys::Inst();
    pPanel->SetItemInfo(sName, sPlacer, iPoints, 1, bMayEdit);
    pPanel->SetUseRightLevel(pItem->GetUseRightLevel());
    pPanel->SetUseState(pItem->GetSaleFlag(), pItem->GetPrice());
    pPanel->SetGrowthRow(pInfo ? pInfo->GetGrowthInfo(pHouse->GetHouseType(), pHouse->GetHouseLv()) : nullptr);
    pPanel->SetUsageRight(static_cast<uint8_t>(pItem->GetFriendUse()));
    // Only special furniture has a usage right to choose.
    if (pRow && HsRowIsSpecialFurniture(*pRow))
        pPanel->SetUsageRightShown(1);
    pPanel->Open();
}

// Looks up the item, house and table row before taking control, so a failed lookup leaves nothing
// held.
void TCtHouseManager::TakeControlItemWithShowModifyGUI_(int iHouseID, int iSpace, int iItemIndex)
{
    auto* pItem = dynamic_cast<TCtHouseItem*>(GetHouseItem_(iHouseID, iSpace, iItemIndex));
    TCtHouse* pHouse = GetHouse(iHouseID);
    if (!pItem || !pHouse)
        return;
    const TIsItemTableEntry* pRow = HsFindItemRow(pItem->GetItemNo());
    if (!pRow)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseManager::TakeControlItemWithShowModifyGUI_", "can't find item num %d",
                             pItem->GetItemNo());
        return;
    }
    if (TakeControl(pItem) != 0)
        return;
    const int iPoints = HsRowPoints(*pRow);
    int bMayEdit = 1;
    GUtString sPlacer;
    TPrPlayer* pMe = _Me();
    THsViceOwner vice;
    // The placer's name is sought in order: own character, house owner, vice owner by account,
    // then the account's other characters if it owns the house. With no match the name stays
    // empty.
    if (pMe && pItem->GetPlacerID() == pMe->GetOID())
        sPlacer = pMe->GetName();
    else if (pItem->GetPlacerID() == pHouse->GetOwnerOID())
        sPlacer = pHouse->GetOwnerName();
    else if (pHouse->FindViceOwnerByAccount(pItem->GetPlacerAccount(), vice) == 0)
    {
        sPlacer = vice.m_sName;
        // The vice owner was found by account, so the placer may be another character of that
        // account; text 729 is then added to the name.
        if (vice.m_iOID != pItem->GetPlacerID())
            sPlacer += GameString(729, "\xE7\x9A\x84\xE5\x88\x86\xE8\xBA\xAB");
    }
    else if (g_pCommonData && pHouse->GetOwnerAccount() == _OwnAccount())
        for (int i = 0; i < TCtCommonData::OTHER_CHAR_COUNT; ++i)
            if (g_pCommonData->m_iaOtherCharOID[i] == pItem->GetPlacerID())
                sPlacer = g_pCommonData->m_saOtherCharName[i];
    // Editing needs a row with both m_iBinding and m_iMarket zero, and an item placed by the own
    // account.
    if (pRow->m_iBinding || pRow->m_iMarket || pItem->GetPlacerAccount() != _OwnAccount())
        bMayEdit = 0;
    _ShowItemEdit(pRow->m_sName, sPlacer, iPoints, bMayEdit, pItem, pHouse);
}

void TCtHouseManager::SetScreens(TCtUiBase* pItemEdit, TCtUiBase* pMain)
{
    m_pItemEditScreen = pItemEdit;
    m_pMainScreen = pMain;
}

void TCtHouseManager::OnHouseFrame(int iSteps)
{
    UpdateAllHouses(iSteps);
    // Runs after the houses are updated, so the mark takes the item's position of this frame.
    if (m_pItemEditModeMark && m_TakeControlObject)
        UpdateEditMark(m_TakeControlObject);
}
