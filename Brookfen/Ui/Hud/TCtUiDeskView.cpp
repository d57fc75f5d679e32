/*
 * Routes input on the bare world to the stage and keeps the signs and tips that float over it.
 * OnEvent lets shop signs and item labels take a click first, then the stage, and what nobody
 * consumes goes to the base window. OnControl moves signs after the player or the camera has moved
 * and drops those whose player is gone. Signs and tip lines are child views owned by this window,
 * and a new one for the same player or tip replaces the old. The stage and the 3D control are
 * fetched at each use and may be missing.
 */
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtGroundItemNames.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "Platform/PfCodePage.h"

#include <algorithm>

namespace
{
const GUiColor kColorKey(255, 0, 255);
const GUiColor kSignInk(15, 15, 15);

TCtPlayer* FindPlayer(TCtGameStage* pStage, int iOID)
{
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetPlayer(iOID) : nullptr;
}

// Frees a sign's views, the text before the background that is its parent. bTip must be TRUE for
// message signs, whose background was registered with AddTip; the tip is removed while that view
// still exists. The caller erases the entry itself.
void DeleteSign(TCtUiBase& self, TCtUiDeskView::Sign& sign, BOOL bTip)
{
    if (bTip && sign.pBG)
        self.RemoveTip(sign.pBG);
    delete sign.pText;
    delete sign.pBG;
    sign.pText = nullptr;
    sign.pBG = nullptr;
}

// Makes one tip line, hidden so that nothing appears at its first place before _PlaceTip moves and
// shows the tip.
GUiText* TipText(int iX, int iY, int iW, GUiView* pParent, const GUtString& s, int iAlign,
                 const GUiColor& background, const GUiFont& font)
{
    auto* p = new GUiText(iX, iY, iW, TCtUiDeskView::kTipLineHeight, pParent, s, iAlign);
    p->BackgroundColor(background);
    p->SetImageColorKey(kColorKey, TRUE);
    p->BorderHeight(1);
    p->Font(font);
    p->Layer(TCtUiDeskView::kTipLayer);
    p->Create();
    p->Visible(FALSE, TRUE);
    return p;
}

void DeleteTip(GUiText* (&ap)[3])
{
    // The first line is the parent of the other two: children first.
    for (int i = 2; i >= 0; --i)
    {
        delete ap[i];
        ap[i] = nullptr;
    }
}
} // namespace

TCtUiDeskView::TCtUiDeskView(int iX, int iY, int iW, int iH, const GUtString& sImage,
                             const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bVisible, pParent),
      m_MessageFont(g_sStandardFont1, 12, 12, 1, 0, kSignInk, kSignInk, FALSE, FALSE)
{
    m_pItemNames = new TCtGroundItemNames(this);
}

// Signs and tip lines have this window as their parent, so they go while it still exists. Shop
// signs never got a tip, hence FALSE for them and TRUE for message signs.
TCtUiDeskView::~TCtUiDeskView()
{
    DeleteHouseTip();
    DeleteHouseItemTip();
    delete m_pItemNames;
    m_pItemNames = nullptr;
    for (Sign& sign : m_ShopSigns)
        DeleteSign(*this, sign, FALSE);
    for (Sign& sign : m_MessageSigns)
        DeleteSign(*this, sign, TRUE);
}

// The cast gives null for a null UI system or one of another type, so one test of the result is
// enough.
TCtGameStage* TCtUiDeskView::_GetStage() const
{
    auto* pGameUi = dynamic_cast<TCtGameUiSystem*>(m_pUISystem);
    return pGameUi ? pGameUi->GetGameStage() : nullptr;
}

TCt3DControl* TCtUiDeskView::_GetControl() const
{
    TCtGameStage* pStage = _GetStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}

int TCtUiDeskView::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    if (!m_pUISystem)
        return 0;
    TCtGameStage* pStage = _GetStage();
    // A right click on a shop sign asks for that shop's items, unless a shop or trade window is
    // already open. The click is consumed in both cases and does not reach the stage.
    if (e.EventID() == GUIEVENT_R_MOUSE_UP)
        for (const Sign& sign : m_ShopSigns)
        {
            if (!sign.pBG || !sign.pBG->IsContain(GUiSystem::LastMousePosition()))
                continue;
            TCtUiBase* pShop = m_pUISystem->Get(TCTGAMEUISYSTEM_SHOP);
            TCtUiBase* pTrade = m_pUISystem->Get(TCTGAMEUISYSTEM_TRADE_NPC);
            const BOOL bTrading = (pShop && pShop->IsVisible()) || (pTrade && pTrade->IsVisible());
            TCtSkillSystem* pSkills = pStage ? pStage->GetSkillSystem() : nullptr;
            if (!bTrading && pSkills)
                pSkills->AskGetShopItems(sign.iPlayerID);
            return 1;
        }
    const GUiPoint point(e.Argu0(), e.Argu1());
    int iResult = 0;
    switch (e.EventID())
    {
    case GUIEVENT_KEY_UP:
        if (pStage)
            iResult = pStage->OnKeyUp(e.Argu2());
        break;
    case GUIEVENT_KEY_DOWN:
        if (pStage)
            iResult = pStage->OnKeyDown(e.Argu2());
        break;
    case GUIEVENT_L_MOUSE_UP:
        if (m_pItemNames && m_pItemNames->OnLClick(point))
            return 1;
        m_pUISystem->SetLockMode(FALSE);
        if (pStage)
            iResult = pStage->OnLUp(e);
        break;
    case GUIEVENT_L_MOUSE_DOWN:
        // A press on an item label is consumed before the mouse is locked to the world; the label
        // acts on the release.
        if (m_pItemNames && m_pItemNames->HitTest(point))
            return 1;
        // The world keeps the mouse from the press until the release.
        m_pUISystem->SetExclusiveUI(TCTGAMEUISYSTEM_DESKVIEW);
        m_pUISystem->SetLockMode(TRUE);
        if (pStage)
            iResult = pStage->OnLDown(e);
        break;
    case GUIEVENT_R_MOUSE_UP:
        if (pStage)
            iResult = pStage->OnRUp(e);
        break;
    case GUIEVENT_R_MOUSE_DOWN:
        if (pStage)
            iResult = pStage->OnRDown(e);
        break;
    case GUIEVENT_M_MOUSE_UP:
        if (pStage)
            iResult = pStage->OnMUp(e);
        break;
    case GUIEVENT_M_MOUSE_DOWN:
        if (pStage)
            iResult = pStage->OnMDown(e);
        break;
    case GUIEVENT_MOUSE_WHEEL:
        if (pStage)
            iResult = pStage->OnMouseWheel(e);
        break;
    case GUIEVENT_MOUSE_MOVE:
        if (pStage)
            iResult = pStage->OnMouseMove(e);
        break;
    case GUIEVENT_L_MOUSE_DBCLICK:
        // The combat HUD sees a double click on the world before the stage does.
        if (TCtUiBase* pFighting = m_pUISystem->Get(TCTGAMEUISYSTEM_FIGHTING))
            iResult = pFighting->OnLDBClick(pSource);
        if (!iResult && pStage)
            iResult = pStage->OnLDBClick(e);
        break;
    case GUIEVENT_R_MOUSE_DBCLICK:
        if (pStage)
            iResult = pStage->OnRDBClick(e);
        break;
    case GUIEVENT_M_MOUSE_DBCLICK:
        if (pStage)
            iResult = pStage->OnMDBClick(e);
        break;
    default:
        break;
    }
    // Nonzero means that the stage or the combat HUD used the event; otherwise the base window
    // still gets its turn.
    if (iResult)
        return 1;
    return TCtUiBase::OnEvent(pSource, e);
}

int TCtUiDeskView::OnDragBegin(GUiView* pView, GUiDragInfo& info)
{
    TCt3DControl* pControl = _GetControl();
    return pControl ? pControl->OnDragBegin(pView, info) : 0;
}

int TCtUiDeskView::OnDragReceive(GUiView* pView, GUiDragInfo& info)
{
    TCt3DControl* pControl = _GetControl();
    return pControl ? pControl->DropItemToWorld(pView, info) : 0;
}

void TCtUiDeskView::OnDragAccept(GUiDragInfo& info)
{
    if (TCt3DControl* pControl = _GetControl())
        pControl->OnDragAccept(info);
}

void TCtUiDeskView::OnDragReject(GUiDragInfo& info)
{
    if (TCt3DControl* pControl = _GetControl())
        pControl->OnDragReject(info);
}

void TCtUiDeskView::ShowItemNames()
{
    if (m_pItemNames)
        m_pItemNames->Show();
}

void TCtUiDeskView::HideItemNames()
{
    if (m_pItemNames)
        m_pItemNames->Hide();
}

void TCtUiDeskView::AddGroundItemLabel(int iGroundItemID)
{
    if (m_pItemNames)
        m_pItemNames->Add(iGroundItemID);
}

void TCtUiDeskView::RemoveGroundItemLabel(int iGroundItemID)
{
    if (m_pItemNames)
        m_pItemNames->Remove(iGroundItemID);
}

// Needs the 3D control to exist. Without it the desk's camera flag is not registered, and the
// signs then follow only the movement of characters.
void TCtUiDeskView::AttachToControl()
{
    if (TCt3DControl* pControl = _GetControl())
        pControl->AddObserver(&m_iCameraObserver);
    if (m_pItemNames)
        m_pItemNames->AttachToControl();
}

void TCtUiDeskView::OnControl(int iSteps)
{
    // Message signs come first because they read m_iCameraObserver, which the branches below set
    // back to 0.
    _PlaceMessageSigns();
    TCtGameStage* pStage = _GetStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    if (TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr)
    {
        const float* pf = pMe->Position();
        // Shop signs are placed again when one of the three coordinates of the own character
        // differs or the camera flag is set. The comparison is exact, so the smallest step counts;
        // m_afLastPos then takes the position just used.
        if (m_iCameraObserver || !std::equal(pf, pf + 3, m_afLastPos))
        {
            _PlaceShopSigns();
            std::copy(pf, pf + 3, m_afLastPos);
            m_iCameraObserver = 0;
        }
    }
    else if (m_iCameraObserver)
    {
        _PlaceShopSigns();
        m_iCameraObserver = 0;
    }
    if (m_pItemNames)
        m_pItemNames->Step(iSteps);
}

// Raises the point by 40 units, or 80 for a robot, and projects it: a height of 10 becomes 50 or
// 90. Without a 3D control the result stays at -999, -999, which keeps the sign off the screen.
void TCtUiDeskView::_HeadToScreen(const float* pfPos, BOOL bRobot, int& riX, int& riY)
{
    const float afHead[3] = {pfPos[0], pfPos[1], pfPos[2] + (bRobot ? 80.0f : 40.0f)};
    riX = -999;
    riY = -999;
    if (TCt3DControl* pControl = _GetControl())
        pControl->WorldToScreen(riX, riY, afHead);
}

void TCtUiDeskView::_PlaceShopSigns()
{
    TCtGameStage* pStage = _GetStage();
    for (auto it = m_ShopSigns.begin(); it != m_ShopSigns.end();)
    {
        TCtPlayer* pPlayer = FindPlayer(pStage, it->iPlayerID);
        // A player who is no longer found loses the sign. erase returns the next entry, so the
        // iterator is not advanced on this path.
        if (!pPlayer)
        {
            DeleteSign(*this, *it, FALSE);
            it = m_ShopSigns.erase(it);
            continue;
        }
        int iSX = 0;
        int iSY = 0;
        _HeadToScreen(pPlayer->Position(), pPlayer->IsRobot(), iSX, iSY);
        // Centres the sign over the head: for a point at 400, 300 and a width of 150 the corner is
        // 325, 253. With a height of 24 the sign ends 23 pixels above the point.
        it->pBG->MoveTo(iSX - it->pBG->Width() / 2, iSY - 47);
        ++it;
    }
}

void TCtUiDeskView::_PlaceMessageSigns()
{
    TCtGameStage* pStage = _GetStage();
    int& riMeMoved = TCtPlayer::GetMeMovedFlag();
    // An index is used because RemovePlayerMessage erases from this vector. There is at most one
    // message per player, so the entry it removes is the one at i, and i then names the next.
    for (size_t i = 0; i < m_MessageSigns.size();)
    {
        const int iOID = m_MessageSigns[i].iPlayerID;
        TCtPlayer* pPlayer = FindPlayer(pStage, iOID);
        if (!pPlayer)
        {
            RemovePlayerMessage(iOID);
            continue;
        }
        int& riMoved = pPlayer->GetMovedFlag();
        // The player's own flag is cleared only once the sign has been placed, so no movement is
        // lost.
        if (riMeMoved || riMoved || m_iCameraObserver)
        {
            int iSX = 0;
            int iSY = 0;
            _HeadToScreen(pPlayer->Position(), pPlayer->IsRobot(), iSX, iSY);
            m_MessageSigns[i].pBG->MoveTo(iSX - UI_MESSAGE_WIDTH / 2, iSY - 47);
            riMoved = 0;
        }
        ++i;
    }
    // Cleared after the loop, so that every sign has seen it; clearing it inside would leave the
    // later signs in their old place.
    riMeMoved = 0;
}

// The old sign goes first, which keeps one sign per player. It is replaced even when only the name
// or the kind has changed.
void TCtUiDeskView::SetShopSign(int iPlayerID, const GUtString& sShopName, int iKind)
{
    for (auto it = m_ShopSigns.begin(); it != m_ShopSigns.end(); ++it)
        if (it->iPlayerID == iPlayerID)
        {
            DeleteSign(*this, *it, FALSE);
            m_ShopSigns.erase(it);
            break;
        }
    if (sShopName.IsEmpty())
        return;
    const char* pImage = iKind == 2 ? "uirgbg01" : iKind == 1 ? "uirgbg02" : "uirgbg03";
    Sign sign;
    sign.iPlayerID = iPlayerID;
    sign.pBG = new GUiView(0, 0, kShopSignWidth, kSignHeight, this);
    sign.pBG->SetImage(GUtString(pImage));
    sign.pBG->SetImageColorKey(kColorKey, TRUE);
    sign.pBG->BackgroundColor(kColorKey);
    sign.pBG->BorderHeight(6);
    sign.pBG->SetImageOpaque(0.6f);
    sign.pBG->Create();
    // The name comes from the network: it only ever reaches a text, clipped by its view.
    sign.pText = new GUiText(4, 4, 141, 11, sign.pBG, sShopName, GUiText::ALIGN_CENTER);
    sign.pText->Font(GUiFont(g_sStandardFont1, 12, 12, 1, 0, kSignInk, kSignInk, FALSE, FALSE));
    sign.pText->SetLayerOffset(sign.pBG->GetLayerOffset());
    sign.pText->Create();
    m_ShopSigns.push_back(sign);
    // The view was made at 0, 0, so it is placed at once instead of waiting for a movement. This
    // also removes the new sign again if its player is not known.
    _PlaceShopSigns();
}

// The sign starts at the given world position and the player is not looked up here; if the player
// is unknown, the next OnControl drops the sign. pfWorldPos must point to three floats. Null or an
// empty text leaves the player without a sign.
void TCtUiDeskView::ShowPlayerMessage(int iPlayerID, const GUtString& sText, const float* pfWorldPos, BOOL bRobot)
{
    RemovePlayerMessage(iPlayerID);
    if (sText.IsEmpty() || !pfWorldPos)
        return;
    int iSX = 0;
    int iSY = 0;
    _HeadToScreen(pfWorldPos, bRobot, iSX, iSY);
    Sign sign;
    sign.iPlayerID = iPlayerID;
    sign.pBG = new GUiView(iSX - UI_MESSAGE_WIDTH / 2, iSY - 47, UI_MESSAGE_WIDTH, kSignHeight, this);
    sign.pBG->SetImage(GUtString("uirgbg04"));
    sign.pBG->SetImageColorKey(kColorKey, TRUE);
    sign.pBG->BackgroundColor(kColorKey);
    sign.pBG->Create();
    // The tip carries the whole text, since the sign may show a shortened one.
    AddTip(sign.pBG, sText);
    GUtString sShown = sText;
    // Seven pixels are counted per byte: 17 bytes give 119 and fit, 18 give 126 and are cut. A cut
    // text keeps at most 16 bytes plus the dots, or 15 when the sixteenth is the first half of a
    // double-byte character.
    if (sText.Length() * 7 >= PLAYER_MESSAGE_LEN)
    {
        // Never half of a double-byte character before the "...".
        const std::string_view bytes(sText.c_str(), static_cast<size_t>(sText.Length()));
        const size_t uCut = Pf::WholeCharacterLength(bytes, kMessageCut, Pf::GetSystemCodePage());
        sShown = GUtString(std::string(bytes.substr(0, uCut)).c_str()) + "...";
    }
    sign.pText = new GUiText(6, 4, PLAYER_MESSAGE_LEN, 12, sign.pBG, sShown, GUiText::ALIGN_CENTER);
    sign.pText->Font(m_MessageFont);
    sign.pText->SetLayerOffset(sign.pBG->GetLayerOffset() + 1);
    sign.pText->Create();
    m_MessageSigns.push_back(sign);
}

void TCtUiDeskView::RemovePlayerMessage(int iPlayerID)
{
    for (auto it = m_MessageSigns.begin(); it != m_MessageSigns.end(); ++it)
        if (it->iPlayerID == iPlayerID)
        {
            DeleteSign(*this, *it, TRUE);
            m_MessageSigns.erase(it);
            return;
        }
}

BOOL TCtUiDeskView::IsPopupMenuClosed(int iIndex) const
{
    if (iIndex < 0 || iIndex >= TCtUiPopupMenu::kMenus)
        return FALSE;
    auto* pMenu = m_pUISystem ? dynamic_cast<TCtUiPopupMenu*>(m_pUISystem->Get(TCTGAMEUISYSTEM_POPUP_MENU))
                              : nullptr;
    // A missing UI system or popup screen counts as closed, so tips are still shown then.
    return pMenu && pMenu->IsMenuVisible(iIndex) ? FALSE : TRUE;
}

// Moves only the first line, as the others are its children and lie relative to it. In a window
// 1024 wide a tip of 120 at x 900 would end at 1036, so it goes to 780; at x 500 it goes to 516.
// With 40 above and 30 below, y 20 gives 50 and y 100 gives 60.
void TCtUiDeskView::_PlaceTip(GUiText* pFirst, int iWidth, int iX, int iY, int iAbove, int iBelow)
{
    const int iTipX = iX + iWidth + 16 > Width() ? iX - iWidth : iX + 16;
    // Near the top the tip goes under the pointer.
    const int iTipY = iY - iBelow < 0 ? iY + iBelow : iY - iAbove;
    pFirst->MoveTo(iTipX, iTipY);
    pFirst->Visible(TRUE, TRUE);
}

// The old tip goes even when menu 6 is open, and then no new one appears. The strings must not be
// taken from GetHouseTip(), because its record is destroyed before they are read.
void TCtUiDeskView::ShowHouseTip(int iX, int iY, const GUtString& sHouseName, const GUtString& sOwnerName,
                                 int iState, const GUtString& sLocation)
{
    DeleteHouseTip();
    if (!IsPopupMenuClosed(6))
        return;
    const GUiFont font(g_sStandardFont1, 12, 12, 0, 0, GUiColor(255, 255, 255), GUiColor(255, 255, 255), FALSE,
                       FALSE);
    const GUiColor background = iState == 1 ? GUiColor(0, 0, 0) : GUiColor(200, 0, 0);
    const GUtString sLine1 = GameString(164, "housename") + ": " + sHouseName;
    const GUtString sLine2 = GameString(165, "houseownername") + ": " + sOwnerName;
    // The widest of the three lines sets the common width, with 8 pixels to spare, so the
    // backgrounds form one box.
    const int iWidth = std::max({GUiSystem::StringWidth(sLine1), GUiSystem::StringWidth(sLine2),
                                 GUiSystem::StringWidth(sLocation)}) +
                       8;
    m_apHouseTip[0] = TipText(0, 0, iWidth, this, sLine1, GUiText::ALIGN_LEFT, background, font);
    m_apHouseTip[1] = TipText(0, 15, iWidth, m_apHouseTip[0], sLine2, GUiText::ALIGN_LEFT, background, font);
    m_apHouseTip[2] = TipText(0, 30, iWidth, m_apHouseTip[0], sLocation, GUiText::ALIGN_CENTER, background, font);
    _PlaceTip(m_apHouseTip[0], iWidth, iX, iY, 40, 30);
    m_HouseTip = HouseTip{iX, iY, sHouseName, sOwnerName, iState, sLocation};
}

// Lines and record are cleared together, so GetHouseTip() answers null once the lines are gone.
void TCtUiDeskView::DeleteHouseTip()
{
    DeleteTip(m_apHouseTip);
    m_HouseTip.reset();
}

// Lays the name and the state side by side over a second row with the price or, when the item is
// not for sale, a fixed text. Menu 9 blocks the tip of an item on sale, menu 8 that of the others.
void TCtUiDeskView::ShowHouseItemTip(int iX, int iY, const GUtString& sName, int iNameRank,
                                     const GUtString& sState, int iSale, int iRight, int iPrice, int iFriendUse)
{
    DeleteHouseItemTip();
    if (!IsPopupMenuClosed(iSale ? 9 : 8))
        return;
    // White stays in use when there is no common data to give the colour of the rank.
    int iR = 255;
    int iG = 255;
    int iB = 255;
    if (g_pCommonData)
        g_pCommonData->GetItemNameColor(iNameRank, iR, iG, iB, 1);
    const GUiColor nameColor(iR, iG, iB);
    const GUiColor red(255, 0, 0);
    const GUiColor white(255, 255, 255);
    const GUiFont nameFont(g_sStandardFont1, 12, 12, 0, 0, nameColor, nameColor, FALSE, FALSE);
    const GUiFont secondFont(g_sStandardFont1, 12, 12, 0, 0, red, red, FALSE, FALSE);
    const GUiFont stateFont(g_sStandardFont1, 12, 12, 0, 0, white, white, FALSE, FALSE);
    GUtString sStateLine;
    if (!iSale)
        sStateLine = GameString(1364, "");
    else
    {
        char caPrice[32];
        std::snprintf(caPrice, sizeof(caPrice), "[%d", iPrice);
        sStateLine = GameString(432, "SellState") + caPrice + GameString(1047, "dollar") + "]";
    }
    sStateLine = GUtString(" ") + sStateLine;
    GUiColor background = iSale ? GUiColor(141, 207, 244) : GUiColor(0, 0, 0);
    if (iFriendUse)
        background = GUiColor(255, 120, 0);
    const int iWidth1 = GUiSystem::StringWidth(sName) + 8;
    const int iWidth2 = GUiSystem::StringWidth(sState) + 8;
    // The state field is stretched when the row below is wider, so that both rows end together.
    // With a name of 78, a state of 36 and a lower row of 148, the state field becomes 148 - 78 =
    // 70 wide.
    const int iMaxLen = std::max(GUiSystem::StringWidth(sStateLine) + 8, iWidth1 + iWidth2);
    m_apHouseItemTip[0] = TipText(0, 0, iWidth1, this, sName, GUiText::ALIGN_CENTER, background, nameFont);
    m_apHouseItemTip[1] = TipText(iWidth1, 0, iMaxLen - iWidth1, m_apHouseItemTip[0], sState,
                                  GUiText::ALIGN_LEFT, background, secondFont);
    m_apHouseItemTip[2] = TipText(0, 15, iMaxLen, m_apHouseItemTip[0], sStateLine, GUiText::ALIGN_LEFT,
                                  background, stateFont);
    _PlaceTip(m_apHouseItemTip[0], iWidth1 + iWidth2, iX, iY, 42, 32);
    m_HouseItemTip = HouseItemTip{iX, iY, sName, iNameRank, sState, iSale, iRight, iPrice, iFriendUse};
}

void TCtUiDeskView::DeleteHouseItemTip()
{
    DeleteTip(m_apHouseItemTip);
    m_HouseItemTip.reset();
}
