// The housing menus and the owner screen of every menu kind.
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

#include <new>

namespace
{
enum
{
    kHouseTypeNoOutSet = 3,
    kHouseStateOwner = 2,
    kRightFriend = 2,
    kGMAttrFloor = 5,
    PU_ID_HOUSE_REBORN_POINT = 30,
    PU_ID_HOUSE_UPDATE = 31,
    PU_ID_HOUSE_LOCK = 32,
    // Ids 34 to 65.
    kMaxFunctions = 32,
};

// Gives null when the stage, its UI system or the view is absent, or when the view is of another
// class, so callers test the result before they remove a tip.
TCtUiDeskView* DeskView(TCtGameStage* pStage)
{
    TCtGameUiSystem* pUi = pStage ? pStage->GetUISystem() : nullptr;
    return pUi ? dynamic_cast<TCtUiDeskView*>(pUi->Get(TCTGAMEUISYSTEM_DESKVIEW)) : nullptr;
}
} // namespace

// ---- houses and plots ------------------------------------------------------------------------------------

void TCtUiPUMenuHouse::CreateMenu()
{
    // A menu that is still shown keeps its entries. Appending to it here would list each of them
    // twice.
    if (!_StartMenu())
        return;
    // Without the house system or the own player nothing is offered.
    TCtHouseSystem* pHouses = _HouseSystem();
    TPrPlayer* pMe = _OwnPlayer();
    if (!pHouses || !pMe)
        return;
    const int iTarget = (int)m_uiTargetOID;
    const int iState = pMe->GetHouseState();
    TCtHouse* pMine = pHouses->GetMyHouse();
    // With no house of one's own pMine is null and bOwn is false. The blocks under bOwn therefore
    // use pMine without testing it again.
    const BOOL bOwn = pMine && pMine->GetHouseID() == iTarget;
    if (TCtUiDeskView* pDesk = DeskView(_Stage()))
        pDesk->DeleteHouseTip();
    // This may be null for a house the system does not hold. The edit entry accepts that, while
    // the reborn point entry needs the object.
    TCtHouse* pHouse = pHouses->GetHouse(iTarget);

    _Append(PU_ID_HOUSE_INFO, GameString(166, "HouseInfo"));
    // A cosmetic gate: the server checks the edit request itself.
    if ((!pHouse || pHouse->GetHouseType() != kHouseTypeNoOutSet) && (bOwn || pMe->GetAttr(0) > kGMAttrFloor))
        _Append(PU_ID_HOUSE_OUTSET, GameString(167, "HouseOutSet"));
    // Region 0 stands in while the common data is not there, and the rename entry is then compared
    // against 0.
    const int iRegion = g_pCommonData ? g_pCommonData->m_iRegionID : 0;
    // Renaming needs all three to agree: attribute 20 holds this region, attribute 21 holds this
    // house id, and the house state is 2. The region counts because the same house id could occur
    // in another region.
    if (iRegion == pMe->GetAttr(20) && iTarget == pMe->GetAttr(21) && iState == kHouseStateOwner)
        _Append(PU_ID_HOUSE_CHANGE_NAME, GameString(168, "ChangeHouseName"));
    if (pHouse && pHouse->CanSetRebornPoint() && pHouse->CheckHouseRight(pMe, kRightFriend))
        _Append(PU_ID_HOUSE_REBORN_POINT, GameString(1344, "SetRebornPoint"));
    if (bOwn)
    {
        // The remaining entries are for the player's own house only, and the log entry also needs
        // the house to have an item log.
        if (pMine->HasItemLog())
            _Append(PU_ID_HOUSE_ITEMLOG, GameString(493, "HouseItemLog"));
        if (iState == kHouseStateOwner)
        {
            _Append(PU_ID_HOUSE_CHANGE_HOUSE, GameString(169, "ChangeHouse"));
            _Append(PU_ID_HOUSE_LOCK, GameString(1824, "HouseLock"));
            // Called as the menu is built, whether or not the lock entry is chosen later. The
            // click itself only opens the lock window.
            pHouses->AskLockGet(iTarget);
        }
        if ((iState == 1 || iState == kHouseStateOwner) && pHouses->IsHouseUpdateOpen(iTarget))
            _Append(PU_ID_HOUSE_UPDATE, GameString(1396, "UpdateHouse"));
    }
    LayerSort();
}

// Acts on the house id stored when the menu was shown, not on whatever is under the mouse now. An
// event that matches no entry gives id 0 and falls to the default case. The result is 1 on every
// path, even without a house system.
int TCtUiPUMenuHouse::OnItemClick(const GUiEvent& e)
{
    TCtHouseSystem* pHouses = _HouseSystem();
    if (!pHouses)
        return 1;
    const int iHouse = (int)m_uiTargetOID;
    // The info and rename windows are given the mouse position at the click, not the place where
    // the menu was opened.
    const GUiPoint& at = GUiSystem::LastMousePosition();
    switch (_ChosenID(e))
    {
    case PU_ID_HOUSE_INFO:
        pHouses->ShowHouseInfo(iHouse, at.X(), at.Y());
        break;
    case PU_ID_HOUSE_OUTSET:
        pHouses->AskEnterItemEditMode(iHouse);
        break;
    case PU_ID_HOUSE_CHANGE_NAME:
        pHouses->AskEditHouseName(iHouse, at.X(), at.Y());
        break;
    case PU_ID_HOUSE_CHANGE_HOUSE:
        pHouses->AskChangeHouseStyleUI(iHouse);
        break;
    case PU_ID_HOUSE_GIVEUP_HOUSE:
        pHouses->AskGiveupHouse(iHouse);
        break;
    case PU_ID_HOUSE_RENT:
        pHouses->AskPayforHouseKeep(iHouse);
        break;
    case PU_ID_HOUSE_GIVEUP_GIVEUP_VICEOWNER:
        pHouses->AskGiveupViceOwner(iHouse);
        break;
    case PU_ID_HOUSE_ITEMLOG:
        pHouses->OpenItemLog(iHouse);
        break;
    case PU_ID_HOUSE_REBORN_POINT:
        pHouses->AskSetRebornPoint(iHouse);
        break;
    case PU_ID_HOUSE_UPDATE:
        pHouses->AskUpdateHouseUI(iHouse);
        break;
    case PU_ID_HOUSE_LOCK:
        pHouses->OpenHouseLockUi(iHouse);
        break;
    default:
        break;
    }
    return 1;
}

void TCtUiPUMenuBuildArea::CreateMenu()
{
    if (!_StartMenu())
        return;
    _Append(PU_ID_BUILDAREA_BUY_HOUSE, GameString(178, "Buy house"));
}

// Here the target is the plot's id, which is passed on as a signed number. Without a house system
// the click does nothing but still returns 1.
int TCtUiPUMenuBuildArea::OnItemClick(const GUiEvent& e)
{
    if (_ChosenID(e) == PU_ID_BUILDAREA_BUY_HOUSE)
        if (TCtHouseSystem* pHouses = _HouseSystem())
            pHouses->AskBuyHouseLock((int)m_uiTargetOID, 0);
    return 1;
}

// ---- house items -----------------------------------------------------------------------------------------

void TCtDecodeHouseItemKey(unsigned int uKey, int& iHouse, int& bInside, int& iItem)
{
    // The masks bound the results: house 0 to 1023, inside 0 or 1, item 0 to 4095. Bits 23 and up
    // are dropped. For example 0x7005 gives house 3, inside 1, item 5.
    iHouse = (int)((uKey >> 13) & 0x3FF);
    bInside = (int)((uKey >> 12) & 1);
    iItem = (int)(uKey & 0xFFF);
}

// One body for both house item menus. The decoded fields are declared by a macro in each class, so
// a method of the common base could not reach them. The key is decoded before the price is asked,
// because the price call uses the decoded parts. ClearMenu runs without any test here, so callers
// must first make sure the menu is not shown.
#define QM_START_ITEM_MENU(Type)                                                                             \
    void Type::_StartItemMenu()                                                                              \
    {                                                                                                        \
        if (TCtUiDeskView* pDesk = DeskView(_Stage()))                                                       \
            pDesk->DeleteHouseItemTip();                                                                     \
        ClearMenu();                                                                                         \
        TCtDecodeHouseItemKey(m_uiTargetOID, m_iHouseID, m_bInside, m_iItemIndex);                           \
        TCtHouseSystem* pHouses = _HouseSystem();                                                            \
        m_iValue = pHouses ? pHouses->GetHouseItemPrice(m_iHouseID, m_bInside, m_iItemIndex) : 0;            \
    }
QM_START_ITEM_MENU(TCtUiPUMenuHouseItemUse)
QM_START_ITEM_MENU(TCtUiPUMenuHouseItemSell)
#undef QM_START_ITEM_MENU

std::vector<GUtString> TCtUiPUMenuHouseItemUse::_UseNames()
{
    // Yields one name at most. A result of 0 from GetHouseItemName means the name was filled in;
    // with any other result, or no house system, the list stays empty. An override may return
    // more, and CreateMenu then caps them.
    std::vector<GUtString> names;
    GUtString sName;
    if (TCtHouseSystem* pHouses = _HouseSystem())
        if (pHouses->GetHouseItemName(m_iHouseID, m_bInside, m_iItemIndex, sName) == 0)
            names.push_back(sName);
    return names;
}

void TCtUiPUMenuHouseItemUse::CreateMenu()
{
    // Tested here because _StartItemMenu clears the menu and overwrites the decoded fields
    // unconditionally.
    if (IsVisible())
        return;
    _StartItemMenu();
    TCtHouseSystem* pHouses = _HouseSystem();
    // Only a result of exactly 1 offers the use entries.
    if (pHouses && pHouses->CanUseHouseItem(m_iHouseID, m_bInside, m_iItemIndex) == 1)
    {
        // The position in this list becomes the function index: entry i gets the first use id plus
        // i, and OnItemClick subtracts it again. An override must therefore keep the order in
        // which the item numbers its functions.
        const std::vector<GUtString> names = _UseNames();
        // Ids past 65 belong to other entries.
        for (size_t i = 0; i < names.size() && i < (size_t)kMaxFunctions; ++i)
            _Append(PU_ID_HOUSEITEM_USE_STATE0 + (int)i, names[i]);
    }
    // Added in every case, so an item that cannot be used still gets a menu with one entry.
    _Append(PU_ID_HOUSEITEM_ITEMINFO, GameString(428, "HouseItem Info"));
}

int TCtUiPUMenuHouseItemUse::OnItemClick(const GUiEvent& e)
{
    TCtHouseSystem* pHouses = _HouseSystem();
    if (!pHouses)
        return 1;
    const int iID = _ChosenID(e);
    // Turns the id back into the function index: with the first use id at 34, id 36 asks for
    // function 2. The value sent along is the one fetched when the menu was built, not one read at
    // the click.
    if (iID >= PU_ID_HOUSEITEM_USE_STATE0 && iID < PU_ID_HOUSEITEM_USE_STATE0 + kMaxFunctions)
        pHouses->AskUseHouseItem(m_iHouseID, m_bInside, m_iItemIndex, iID - PU_ID_HOUSEITEM_USE_STATE0, m_iValue);
    else if (iID == PU_ID_HOUSEITEM_ITEMINFO)
        pHouses->ShowHouseItemInfo(m_iHouseID, m_bInside, m_iItemIndex, 0);
    return 1;
}

void TCtUiPUMenuHouseItemSell::CreateMenu()
{
    if (IsVisible())
        return;
    _StartItemMenu();
    _Append(PU_ID_HOUSEITEM_ITEMINFO_DETAIL, GameString(429, "HouseItem Info Detail"));
    _Append(PU_ID_HOUSEITEM_BUY, GameString(430, "Buy"));
}

int TCtUiPUMenuHouseItemSell::OnItemClick(const GUiEvent& e)
{
    TCtHouseSystem* pHouses = _HouseSystem();
    if (!pHouses)
        return 1;
    // The last argument of the info call is 1 here and 0 in the use menu, which is how the
    // detailed form is told from the plain one.
    const int iID = _ChosenID(e);
    if (iID == PU_ID_HOUSEITEM_ITEMINFO_DETAIL)
        pHouses->ShowHouseItemInfo(m_iHouseID, m_bInside, m_iItemIndex, 1);
    else if (iID == PU_ID_HOUSEITEM_BUY)
        pHouses->AskBuyHouseItem(m_iHouseID, m_bInside, m_iItemIndex);
    return 1;
}

// ---- the owner screen ------------------------------------------------------------------------------------

TCtUiPopupMenu::TCtUiPopupMenu(GUiView* pParent)
    : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), FALSE, TRUE, pParent)
{
}

TCtUiPopupMenu::~TCtUiPopupMenu()
{
    _DeleteMenus();
}

void TCtUiPopupMenu::_DeleteMenus()
{
    // ShowPopupMenu handed the open menu to GUiSystem, so it is taken back before the deletes.
    // Otherwise the system would keep a pointer to a freed menu.
    GUiSystem::PopupMenu(nullptr);
    for (TCtUiPUMenuBase*& p : m_pPUMenu)
    {
        delete p;
        // ResetUI leaves the screen in use, and an empty slot is what makes ShowPopupMenu build
        // the menu anew.
        p = nullptr;
    }
}

void TCtUiPopupMenu::ResetUI()
{
    // Pointers obtained from GetMenu are dangling after this.
    _DeleteMenus();
}

BOOL TCtUiPopupMenu::IsMenuVisible(int iIndex) const
{
    // GetMenu answers null for an index out of range, so that case ends as FALSE too.
    const TCtUiPUMenuBase* p = GetMenu(iIndex);
    return p && p->IsVisible() ? TRUE : FALSE;
}

template <class Menu> static bool SetTargetOf(TCtUiPUMenuBase* pMenu, unsigned int uTargetOID)
{
    auto* p = dynamic_cast<Menu*>(pMenu);
    if (p)
        p->SetTargetOID(uTargetOID);
    return p != nullptr;
}

void TCtUiPopupMenu::_SetTarget(TCtUiPUMenuBase* pMenu, unsigned int uTargetOID)
{
    // The chain stops at the first class that fits. The own avatar's menu has no target and passes
    // through all of them unchanged.
    SetTargetOf<TCtUiPUMenuPC>(pMenu, uTargetOID) || SetTargetOf<TCtUiPUMenuPet>(pMenu, uTargetOID) ||
        SetTargetOf<TCtUiPUMenuHouse>(pMenu, uTargetOID) || SetTargetOf<TCtUiPUMenuBuildArea>(pMenu, uTargetOID) ||
        SetTargetOf<TCtUiPUMenuHouseItemUse>(pMenu, uTargetOID) ||
        SetTargetOf<TCtUiPUMenuHouseItemSell>(pMenu, uTargetOID);
}

// The nothrow form gives null instead of an exception when memory runs out, and GUtCheckNewPtr
// receives that result with the source position. The macro needs kSourceUnit in scope.
#define QM_NEW_MENU(Type) GUtCheckNewPtr(new (std::nothrow) Type(this), #Type "(this)", kSourceUnit, __LINE__)

TCtUiPUMenuBase* TCtUiPopupMenu::_MakeMenu(int iKind)
{
    static const char* const kSourceUnit = "Brookfen/TCtUiPopupMenu";
    switch (iKind)
    {
    case POPUP_SELF:
        return QM_NEW_MENU(TCtUiPUMenuSelf);
    case POPUP_PC:
        return QM_NEW_MENU(TCtUiPUMenuPC);
    case POPUP_PET:
        return QM_NEW_MENU(TCtUiPUMenuPet);
    case POPUP_HOUSE:
        return QM_NEW_MENU(TCtUiPUMenuHouse);
    case POPUP_BUILDAREA:
        return QM_NEW_MENU(TCtUiPUMenuBuildArea);
    case POPUP_HSITEM_USE:
        return QM_NEW_MENU(TCtUiPUMenuHouseItemUse);
    case POPUP_HSITEM_SELL:
        return QM_NEW_MENU(TCtUiPUMenuHouseItemSell);
    default:
        return nullptr;
    }
}

#undef QM_NEW_MENU

// Showing runs in a fixed order: find or make the menu, set the target, build the entries, place
// it, show it, then register it with GUiSystem.
void TCtUiPopupMenu::ShowPopupMenu(unsigned int uTargetOID, int iKind, int iX, int iY)
{
    if (iKind < 0 || iKind >= kMenus || iKind == POPUP_NPC || iKind == POPUP_MONSTER || iKind == POPUP_ITEM)
        return;
    // A reference to the slot, so the menu made below is kept for the next showing.
    TCtUiPUMenuBase*& pMenu = m_pPUMenu[iKind];
    if (!pMenu)
    {
        pMenu = _MakeMenu(iKind);
        if (!pMenu)
            return;
        // CreateMenu leaves a visible menu untouched, so a new one must be hidden first or it
        // would stay empty.
        pMenu->Visible(FALSE, TRUE);
    }
    // Must come before CreateMenu, which reads the target to choose entries and, for house items,
    // to decode the key.
    _SetTarget(pMenu, uTargetOID);
    pMenu->CreateMenu();
    // Opens 20 pixels above the given point: a y of 300 places it at 280.
    pMenu->MoveTo(iX, iY - 20);
    pMenu->Visible(TRUE, TRUE);
    GUiSystem::PopupMenu(pMenu);
    LayerSort();
}
