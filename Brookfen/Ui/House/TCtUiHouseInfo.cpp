#include "Brookfen/Ui/House/TCtUiHouseInfo.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseInfo";
// What one line can hold: a longer house or owner name is cut at a whole character.
const size_t kLineBytes = 1022;
// Seconds in a day; the house's limit time and the server clock are compared in seconds.
const uint32_t kDay = 86400;
// Owner rights.
const int kOwnerRight = 4;

GUtString Pair(const GUtString& sLabel, const GUtString& sValue)
{
    return GUtCheckedFormat("%s: %s", "%s: %s", kLineBytes, sLabel.c_str(), sValue.c_str());
}
} // namespace

TCtUiHouseInfo::TCtUiHouseInfo(GUiView* pParent, int iScreenID)
    : TCtUiBase(0, 0, kWidth, kHeight, GUtString("uihibg00"), GUiColor_Purple, TRUE, TRUE, pParent, FALSE),
      m_iScreenID(iScreenID)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    Visible(FALSE, TRUE);
    CanBeCloseByESC(true);
}

// The controls are deleted directly, without going through Close, so the destructor does not
// depend on whether the panel is open.
TCtUiHouseInfo::~TCtUiHouseInfo()
{
    _DestroyControls();
}

void TCtUiHouseInfo::Open(TCtHouse* pHouse, int iX, int iY)
{
    // While the panel is open, a call for another house is ignored too; to switch houses it must
    // be closed first.
    if (m_bOpen || !pHouse)
        return;
    // Half the size is taken off each coordinate: a centre of (400, 300) puts the corner at (269,
    // 193).
    MoveTo(iX - kWidth / 2, iY - kHeight / 2);
    // The order matters. The lines must exist before SetHouseInfo writes to them, and
    // SetGrowthInfo comes after the window is shown so that its hiding of the growth controls is
    // not followed by another change of visibility.
    _CreateControls();
    SetHouseInfo(pHouse);
    Visible(TRUE, TRUE);
    m_bOpen = TRUE;
    SetGrowthInfo(pHouse);
}

void TCtUiHouseInfo::Close()
{
    if (!m_bOpen)
        return;
    // The flag falls before anything else, so a nested call to Close returns at the check above
    // instead of deleting the controls again.
    m_bOpen = FALSE;
    Visible(FALSE, TRUE);
    _DestroyControls();
}

void TCtUiHouseInfo::OnUiClose()
{
    Close();
}

void TCtUiHouseInfo::ResetUI()
{
    CloseUi();
}

int TCtUiHouseInfo::OnLClick(GUiObject* pChild)
{
    // While the panel is closed its slots are null, so a null child would match the first
    // comparison.
    if (!pChild)
        return 1;
    // Closing can delete the clicked control itself, so pChild must not be used after CloseUi.
    if (pChild == m_pClose || pChild == m_pOK)
        CloseUi();
    else if (pChild == m_pGrowth)
    {
        TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem);
        // The panel closes only when the request returns 1; with another result it stays open with
        // its contents unchanged.
        if (pSystem && pSystem->AskHouseGrowthLvUp(m_iHouseID) == 1)
            CloseUi();
    }
    return 1;
}

void TCtUiHouseInfo::UpdateChargeTime(int iState, int iRemain)
{
    const GUtString sLabel =
        iState == 1 ? GameString(219, "NextChargeDate") : GameString(418, "Final collapse count down");
    GUtString sValue;
    // The remaining count is halved and odd values are rounded up: 5 gives 3, 4 gives 2 and 0
    // stays 0.
    sValue.Printf("%d", (iRemain + 1) / 2);
    m_sCharge = GUtCheckedFormat("%s: %s%s", "%s: %s%s", kLineBytes, sLabel.c_str(), sValue.c_str(),
                                 GameString(417, "Hours").c_str());
}

void TCtUiHouseInfo::SetHouseInfo(TCtHouse* pHouse)
{
    GUtString asLine[6];
    asLine[0] = Pair(GameString(164, "HouseName"), pHouse->GetHouseName());
    asLine[1] = Pair(GameString(165, "HouseOwnerName"), pHouse->GetOwnerName());
    asLine[2].Printf("%s: %d", GameString(205, "LastDayEnterCount").c_str(), pHouse->GetLastDayEnterCount());
    asLine[3].Printf("%s: %d", GameString(206, "Last7DayEnterCount").c_str(), pHouse->GetLast7DayEnterCount());
    const int iState = pHouse->GetState();
    // States 1 and 2 have texts of their own; every other value falls to text 217.
    asLine[4] = Pair(GameString(214, "HouseState"),
                     GameString(iState == 1 ? 215 : iState == 2 ? 216 : 217, "HouseState"));
    const GUtString sLimit = GameString(1382, "LimitTime");
    const uint32_t uLimit = static_cast<uint32_t>(pHouse->GetLimitTime());
    const uint32_t uNow = _ServerTime();
    // No limit and a limit already reached both show the label alone. The check also keeps the
    // unsigned subtraction below from wrapping round to a huge number of days.
    if (uLimit == 0 || uNow >= uLimit)
        asLine[5].Printf("%s:", sLimit.c_str());
    else
    {
        // Whole days, rounded down: 200000 seconds left gives 2, while 86399 gives 0 and shows the
        // "today" text.
        const uint32_t uDays = (uLimit - uNow) / kDay;
        asLine[5] = Pair(sLimit, uDays >= 1 ? GUtCheckedFormat(GameString(1383, "%u days").c_str(), "%u days",
                                                                kLineBytes, uDays)
                                            : GameString(1384, "today"));
    }
    for (int i = 0; i < 6; ++i)
        if (m_apLines[i])
            m_apLines[i]->Text(asLine[i]);
    // OnLClick sends this ID when the growth button is pressed, as the house pointer is not
    // stored.
    m_iHouseID = pHouse->GetHouseID();
    Create();
}

void TCtUiHouseInfo::_SetGrowthVisible(BOOL bShow)
{
    if (m_pGrowth)
        m_pGrowth->Visible(bShow, TRUE);
    if (m_pGrowthCaption)
        m_pGrowthCaption->Visible(bShow, TRUE);
}

void TCtUiHouseInfo::SetGrowthInfo(TCtHouse* pHouse)
{
    if (!pHouse)
        return;
    if (m_pLevel)
    {
        GUtString s = GameString(1910, "Lv:");
        s.PrintfAppend(" %d", pHouse->GetHouseLv());
        m_pLevel->Text(s);
        m_pLevel->Visible(TRUE, TRUE);
    }
    TPrPlayer* pMe = _Me();
    if (!pMe)
        return;
    const int iAP = pMe->GetAttr(4);
    GUtString sAP = GameString(1016, "AP:");
    sAP.PrintfAppend(" %d", iAP);
    if (m_apLines[10])
        m_apLines[10]->Text(sAP);
    if (!pHouse->CheckHouseRight(pMe, kOwnerRight))
    {
        _SetGrowthVisible(FALSE);
        if (m_pAPBoard)
            m_pAPBoard->Visible(FALSE, TRUE);
        for (int i : {10, 7, 8, 9})
            if (m_apLines[i])
                m_apLines[i]->Text(GUtString());
        return;
    }
    THsHouseStyleInfoSys* pRows = THsHouseStyleInfoSys::Inst();
    const THsHouseGrowthInfo* pNow = pRows ? pRows->GetGrowthInfo(pHouse->GetHouseType(), pHouse->GetHouseLv()) : nullptr;
    if (!pNow)
        return;
    if (m_apLines[6])
        m_apLines[6]->Text(GameString(1906, "AP:"));
    // A need of 0 means that no level can be bought from here: the board shows "-" and the growth
    // button is hidden with its caption.
    const uint32_t uNeed = static_cast<uint32_t>(pNow->m_iNextLvAP);
    if (m_pAPBoard)
    {
        GUtString sNeed;
        if (uNeed == 0)
            sNeed = "-";
        else
            sNeed.Printf("%u", uNeed);
        // The second argument follows the order in which _CreateControls adds the fonts, 0 for
        // white and 1 for red. With 500 needed, 300 AP gives 1 and 500 AP gives 0.
        m_pAPBoard->AddMessage(sNeed, static_cast<uint32_t>(iAP) < uNeed ? 1 : 0, -1);
        m_pAPBoard->Visible(TRUE, TRUE);
    }
    _SetGrowthVisible(uNeed != 0 ? TRUE : FALSE);
    GUtString sInside = GUtCheckedFormat(GameString(1895, "%d").c_str(), "%d", kLineBytes, pNow->m_iInsideItemNo);
    GUtString sOutside = GUtCheckedFormat(GameString(1896, "%d").c_str(), "%d", kLineBytes, pNow->m_iOutsideItemNo);
    GUtString sAdd = GameString(1898, "AddFunc") + GUtString(" ");
    // pRows needs no check here, because pNow could not have been found without it. At the highest
    // level there is no next row: the two item counts then stand alone and the third line is
    // emptied.
    const THsHouseGrowthInfo* pNext = pRows->GetGrowthInfo(pHouse->GetHouseType(), pHouse->GetHouseLv() + 1);
    if (pNext)
    {
        // The arrow is built-in text, kept in the system code page like every other.
        const GUtString sArrow = SystemText(" \xE2\x86\x92 ");
        // The current and the next count are joined, so 10 items now and 12 at the next level read
        // as "10 → 12" inside the localized text.
        sInside += sArrow + GUtString(pNext->m_iInsideItemNo);
        sOutside += sArrow + GUtString(pNext->m_iOutsideItemNo);
        bool bAny = false;
        // Only what differs between the two levels is listed: the box count with both numbers, the
        // other features by name alone.
        if (pNow->m_iBoxNo != pNext->m_iBoxNo)
        {
            sAdd += GUtCheckedFormat(GameString(1897, "BoxNum %d").c_str(), "BoxNum %d", kLineBytes, pNow->m_iBoxNo);
            sAdd += sArrow + GUtString(pNext->m_iBoxNo);
            bAny = true;
        }
        // The flags are compared as yes or no, so two different nonzero values do not count as a
        // change.
        if ((pNow->m_bRebornPoint != 0) != (pNext->m_bRebornPoint != 0))
        {
            sAdd += GameString(1899, "RebornPoint");
            bAny = true;
        }
        if ((pNow->m_bSellItem != 0) != (pNext->m_bSellItem != 0))
        {
            sAdd += GameString(1900, "SellItem");
            bAny = true;
        }
        if (pNow->m_iAddColorNum != pNext->m_iAddColorNum)
        {
            sAdd += GameString(1901, "AddColor");
            bAny = true;
        }
        if (!bAny)
            sAdd += GameString(197, "Nothing");
    }
    else
        sAdd = GUtString();
    const GUtString* apText[3] = {&sInside, &sOutside, &sAdd};
    for (int i = 0; i < 3; ++i)
        if (m_apLines[7 + i])
            m_apLines[7 + i]->Text(*apText[i]);
}

void TCtUiHouseInfo::_CreateControls()
{
    const GUiFont white = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const GUiFont black = TCtUiHouse::Font(GUiColor_Black, GUiColor_Red);
    const GUiFont red = TCtUiHouse::Font(GUiColor_Red, GUiColor_Red);
    const int iLayer = GetLayerOffset();
    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 262, 214, this)", kSourcePath,
                             __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uihibgm0"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pFace->SetLayerOffset(iLayer + 1);
    }
    for (int i = 0; i < kLines; ++i)
        m_apLines[i] = GUtCheckNewPtr(TCtUiHouse::Text(this, 15, 22 + 16 * i, 250, 12, GUtString(),
                                                       GUiText::ALIGN_LEFT, white, iLayer + 2),
                                      "GUiText(15, 22 + 16 * i, 250, 12, this)", kSourcePath, __LINE__);
    // Each row names the slot to fill, the rectangle, the image and the layers above the window.
    // The growth button is one layer higher than the other two.
    const struct
    {
        GUiTouch** ppButton;
        int x, y, w, h;
        const char* pImage;
        int iLayer;
    } kButtons[] = {{&m_pOK, 203, 198, 44, 14, "uicmbu02b", 2},
                    {&m_pClose, 227, 2, 16, 16, "uicmcl00", 2},
                    {&m_pGrowth, 173, 115, 80, 18, "uicashbucl00", 3}};
    for (const auto& b : kButtons)
    {
        GUiTouch* p = GUtCheckNewPtr(TCtUiHouse::Button(this, b.x, b.y, b.w, b.h, b.pImage, iLayer + b.iLayer),
                                     "GUiTouch(x, y, w, h, this)", kSourcePath, __LINE__);
        *b.ppButton = p;
        if (!p)
            continue;
        TCtUiHouse::NormalLook(p);
    }
    m_pGrowthCaption = GUtCheckNewPtr(TCtUiHouse::Text(this, 173, 118, 80, 18, GameString(1907, "LvUp"),
                                                       GUiText::ALIGN_CENTER, white, iLayer + 3),
                                      "GUiText(173, 118, 80, 18, this)", kSourcePath, __LINE__);
    m_pLevel = GUtCheckNewPtr(TCtUiHouse::Text(this, 25, 3, 80, 18, GUtString(), GUiText::ALIGN_LEFT, black,
                                               iLayer + 2),
                              "GUiText(25, 3, 80, 18, this)", kSourcePath, __LINE__);
    m_pAPBoard = GUtCheckNewPtr(new GUiMessageBoardEx(113, 118, 100, 12, 15, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, this,
                                                      nullptr, FALSE),
                                "GUiMessageBoardEx(113, 118, 100, 12, this)", kSourcePath, __LINE__);
    if (m_pAPBoard)
    {
        // The order of these two calls fixes the colour numbers SetGrowthInfo passes to
        // AddMessage; swapping them would swap the meaning of enough and too little AP.
        m_pAPBoard->AddFont(white);
        m_pAPBoard->AddFont(red);
        m_pAPBoard->BackgroundColor(GUiColor(255, 0, 0));
        m_pAPBoard->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pAPBoard->SetLayerOffset(iLayer + 2);
    }
}

// Shared by Close and the destructor, so a control added to _CreateControls has to be released
// here as well, or each opening would leave one behind.
void TCtUiHouseInfo::_DestroyControls()
{
    TCtUiHouse::DeleteAndClear(m_pFace);
    for (GUiText*& p : m_apLines)
        TCtUiHouse::DeleteAndClear(p);
    TCtUiHouse::DeleteAndClear(m_pOK);
    TCtUiHouse::DeleteAndClear(m_pClose);
    TCtUiHouse::DeleteAndClear(m_pGrowth);
    TCtUiHouse::DeleteAndClear(m_pGrowthCaption);
    TCtUiHouse::DeleteAndClear(m_pLevel);
    TCtUiHouse::DeleteAndClear(m_pAPBoard);
}

uint32_t TCtUiHouseInfo::_ServerTime()
{
    TCtClient* pClient = GetClient();
    return static_cast<uint32_t>(pClient ? pClient->GetServerTime() : 0);
}

// Any missing link gives null, and SetGrowthInfo then stops after the level title.
TPrPlayer* TCtUiHouseInfo::_Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}
