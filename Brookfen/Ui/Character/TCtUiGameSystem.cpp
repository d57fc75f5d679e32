/*
 * Builds the system menu as a column of buttons and carries out the chosen entry. An entry's index
 * ties everything together: it selects the row of kItems, the slot in m_apButton and the case in
 * ExecuteMenuItem, so these three must keep the same order. A click hides the menu first and then
 * runs the entry, which sends a request, switches another screen or sets a flag for leaving.
 */
#include "Brookfen/Ui/Character/TCtUiGameSystem.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Character/TCtUiOption.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);

struct MenuItem
{
    // Also the default caption of items 0 to 3.
    char acName[32];
    int iCaption;
    const char* pDefault;
};

// A row's position is its identity, so inserting one in the middle also means moving the cases of
// ExecuteMenuItem and the ITEM_ constants.
const MenuItem kItems[TCtUiGameSystem::ITEM_COUNT] = {
    {"Return", 411, "Return"},
    {"ItemCard", 412, "ItemCard"},
    {"AutoGM", 413, "AutoGM"},
    {"Relogin", 414, "Relogin"},
    {"RetrurnChar", 1125, "RetrurnChar"},
    {"EnableNewPalyerTip", 1272, "GameOption"},
    {"Exit", 415, "Exit"},
};

// Gives null when the menu has no UI system, so callers test the result before using it.
TCtUiBase* ScreenOf(TCtUiBase& menu, int iID)
{
    TCtUiSystem* pSystem = menu.GetUISystem();
    return pSystem ? pSystem->Get(iID) : nullptr;
}

void ClearChatBoard()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (pStage && pStage->GetUISystem())
        pStage->GetUISystem()->ClearMessages();
}
} // namespace

const char* TCtUiGameSystem::ItemName(int iItem)
{
    // An index outside the table, such as -1 or ITEM_COUNT, gives an empty string and not null, so
    // the result can be read without a test.
    return iItem >= 0 && iItem < ITEM_COUNT ? kItems[iItem].acName : "";
}

TCtUiGameSystem::TCtUiGameSystem(GUiView* pParent)
    : TCtUiBase((g_iResolutionX - UI_GAMESYSTEM_WIDTH) / 2, (g_iResolutionY - UI_GAMESYSTEM_HEIGHT) / 2,
                UI_GAMESYSTEM_WIDTH, UI_GAMESYSTEM_HEIGHT, GUtString(), kColorKey, TRUE, TRUE, pParent, FALSE)
{
    CanBeCloseByESC(true);
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor(15, 15, 15), GUiColor(255, 0, 0), FALSE,
                            FALSE);
    const GUiFont buttonFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor(255, 255, 255), GUiColor(255, 0, 0),
                             FALSE, FALSE);
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, UI_GAMESYSTEM_WIDTH, 20));
    const int L = Layer();

    m_pBackground = new GUiView(0, 0, UI_GAMESYSTEM_WIDTH, UI_GAMESYSTEM_HEIGHT, this);
    m_pBackground->SetImage("uisybg00");
    m_pBackground->SetImageColorKey(kColorKey, TRUE);
    m_pBackground->SetOpaque(0.8f);
    m_pBackground->SetLayerOffset(L);

    m_pFrame = new GUiView(0, 0, UI_GAMESYSTEM_WIDTH, UI_GAMESYSTEM_HEIGHT, this);
    m_pFrame->SetImage("uisybg90");
    m_pFrame->SetImageColorKey(kColorKey, TRUE);
    m_pFrame->BackgroundColor(kColorKey);
    m_pFrame->SetLayerOffset(L + 1);

    m_pTitle = new GUiText(20, 4, 70, 14, this, GameString(424, "System menu"), GUiText::ALIGN_LEFT);
    m_pTitle->SetImageColorKey(kColorKey, TRUE);
    m_pTitle->BackgroundColor(kColorKey);
    m_pTitle->Font(titleFont);
    m_pTitle->SetLayerOffset(L + 2);

    const bool bSiteLogin = CParameter::GetParameter().mIsSiteID;
    int k = 0;
    for (int i = 0; i < ITEM_COUNT; ++i)
    {
        // The skipped entry gets no button, which is why the loops over m_apButton test for null.
        // k counts the buttons made and i the entries, so the later ones close the gap: entry 4
        // sits at y 24 + 18 * 4 = 96 normally and at 78 without the relogin entry.
        if (i == ITEM_RELOGIN && bSiteLogin)
            continue;
        auto* p = new GUiTouch(17, 24 + 18 * k, 78, 18, this, GUtString(), GUiText::ALIGN_CENTER);
        ++k;
        p->SetImage("uisybu01");
        p->SetImageColorKey(kColorKey, TRUE);
        p->BackgroundColor(kColorKey);
        p->Caption(GameString(kItems[i].iCaption, kItems[i].pDefault));
        p->Font(buttonFont);
        p->BorderHeight(2);
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
        p->SetLayerOffset(L + 2);
        m_apButton[i] = p;
    }
    Create();
    Visible(FALSE, TRUE);
}

TCtUiGameSystem::~TCtUiGameSystem()
{
    delete m_pBackground;
    delete m_pFrame;
    delete m_pTitle;
    for (GUiTouch*& p : m_apButton)
    {
        delete p;
        p = nullptr;
    }
}

GUiTouch* TCtUiGameSystem::GetButton(int iItem) const
{
    return iItem >= 0 && iItem < ITEM_COUNT ? m_apButton[iItem] : nullptr;
}

void TCtUiGameSystem::Visible(BOOL bShow, BOOL bSecond)
{
    // The states are reset on showing and on hiding, so a button does not come back with the look
    // it had when it was clicked.
    for (GUiTouch* p : m_apButton)
        if (p)
            p->SetState(0);
    GUiWindow::Visible(bShow, bSecond);
    // Comes after the window's own Visible so that showing the menu cannot bring the button back.
    // Positions are fixed in the constructor, so its row stays empty.
    if (g_pCommonData && g_pCommonData->m_iItemCardButton == 0 && m_apButton[ITEM_ITEMCARD])
        m_apButton[ITEM_ITEMCARD]->Visible(FALSE, TRUE);
}

int TCtUiGameSystem::OnKeyDown(BYTE uKey)
{
    // Claims Enter (13) while the menu itself has the focus, but runs no entry.
    return uKey == 13 && GUiSystem::Focus() == this ? 1 : 0;
}

int TCtUiGameSystem::OnLClick(GUiObject* pChild)
{
    for (int i = 0; i < ITEM_COUNT; ++i)
        if (m_apButton[i] && pChild == m_apButton[i])
        {
            // Hidden before the entry runs, so the menu is already gone when another screen is
            // switched on.
            Visible(FALSE, TRUE);
            ExecuteMenuItem(i);
        }
    return 1;
}

void TCtUiGameSystem::ExecuteMenuItem(int iItem)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    switch (iItem)
    {
    case 0:
        // Repeats what a click has already done, so the entry also closes the menu when this
        // method is called directly.
        Visible(FALSE, TRUE);
        break;
    case 1:
        if (pStage && pStage->GetPlayerSystem())
            pStage->GetPlayerSystem()->AskItemCardSN();
        break;
    case 2:
        if (TCtUiBase* pHelp = ScreenOf(*this, TCTGAMEUISYSTEM_AUTOGM))
            pHelp->UIOnOffSwitch();
        Visible(FALSE, TRUE);
        break;
    case 3:
        // The messages are cleared before the stage is told to go back. Entry 4 takes the same two
        // steps and differs in the flag it sets in the common data.
        ClearChatBoard();
        if (pStage)
            pStage->SetBack();
        if (g_pCommonData)
            g_pCommonData->SetLoginBonusRefreshed(0);
        break;
    case 4:
        ClearChatBoard();
        if (pStage)
            pStage->SetBack();
        if (g_pCommonData)
            g_pCommonData->m_bReturnToSelect = 1;
        break;
    case 5:
        if (auto* pOption = dynamic_cast<TCtUiOption*>(ScreenOf(*this, TCTGAMEUISYSTEM_OPTION)))
        {
            TCtNewPlayerTipSystem* pTips = pStage ? pStage->GetNewPlayTipSystem() : nullptr;
            // The option screen gets the current tip setting before it is switched, so it opens
            // with the real state. Without a tip system it keeps the value it had.
            if (pTips)
                pOption->SetNewbieTip(pTips->IsTipEnabled() ? 1 : 0);
            pOption->Visible(!pOption->IsVisible(), TRUE);
        }
        break;
    case 6:
        // Only raises the flag; nothing is shut down at this point.
        g_bQuitRequested = TRUE;
        break;
    default:
        break;
    }
}
