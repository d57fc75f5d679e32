/*
 * Runs the choice a dead player gets and the small icon that stands in for it. Opening the dialog
 * looks through the inventory to decide what its third button offers, and OnLClick then acts on
 * that stored answer. Closing the dialog opens the icon's screen, and a click on the icon opens
 * the dialog again, so one of the two stays at hand while the player waits. Asking for revival
 * hides the dialog without closing it, which keeps the icon away.
 */
#include "Brookfen/Ui/Character/TCtUiRevive.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);

TCtUiBase* Screen(TCtUiBase& self, int iID)
{
    TCtUiSystem* pUI = self.GetUISystem();
    return pUI ? pUI->Get(iID) : nullptr;
}

GUiTouch* ChoiceButton(TCtUiRevive* pParent, int y, const GUtString& sCaption, const GUiFont& font)
{
    auto* p = new GUiTouch(48, y, 94, 18, pParent, sCaption, GUiText::ALIGN_CENTER);
    p->SetImage("uidie94x54bu");
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    p->BackgroundColor(kColorKey);
    p->SetImageColorKey(kColorKey, TRUE);
    p->Font(font);
    p->BorderWidth(2);
    p->BorderHeight(2);
    p->SetLayerOffset(pParent->GetLayerOffset() + 1);
    p->Create();
    return p;
}

GUiText* Label(TCtUiRevive* pParent, int x, int y, int w, int h, const GUtString& s, const GUiFont& font,
               int iLayer)
{
    auto* p = new GUiText(x, y, w, h, pParent, s, GUiText::ALIGN_LEFT, font, FALSE);
    p->BackgroundColor(kColorKey);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(pParent->GetLayerOffset() + iLayer);
    p->Create();
    return p;
}

GUtString BuyItemCaption()
{
    return GameString(1682, "アイテムを購入");
}
} // namespace

// Centres the dialog: on a screen of 1024 by 768 its corner lands at (1024 - 188) / 2 = 418 and
// (768 - 136) / 2 = 316. It is built hidden and waits for OnUiOpen.
TCtUiRevive::TCtUiRevive(int iScreenWidth, int iScreenHeight, GUiView* pParent)
    : TCtUiBase((iScreenWidth - UI_REVIVE_WIDTH) / 2, (iScreenHeight - UI_REVIVE_HEIGHT) / 2, UI_REVIVE_WIDTH,
                UI_REVIVE_HEIGHT, GUtString("uidie188x136_00"), kColorKey, TRUE, FALSE, pParent, TRUE)
{
    GUiFont buttonFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    buttonFont.NameEnglish("times new roman");
    const GUiFont captionFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE);
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    SetOpaque(0.8f);

    m_pBG = new GUiView(0, 0, UI_REVIVE_WIDTH, UI_REVIVE_HEIGHT, this);
    m_pBG->SetImage("uidie188x136_01");
    m_pBG->SetImageColorKey(kColorKey, TRUE);
    m_pBG->SetLayerOffset(GetLayerOffset());
    m_pBG->Create();
    m_pCaption = Label(this, 20, 3, 100, 16, GameString(1119, "You are dead."), captionFont, 2);
    m_pMessage = Label(this, 20, 105, 360, 18, GUtString(), buttonFont, 1);
    m_pContinue = ChoiceButton(this, 33, GameString(1084, "continue game"), buttonFont);
    m_pRevive = ChoiceButton(this, 65, GameString(410, "Revive"), buttonFont);
    m_pItem = ChoiceButton(this, 97, BuyItemCaption(), buttonFont);
    Visible(FALSE, TRUE);
}

TCtUiRevive::~TCtUiRevive()
{
    delete m_pItem;
    delete m_pContinue;
    delete m_pRevive;
    delete m_pMessage;
    delete m_pCaption;
    delete m_pBG;
    m_pItem = m_pContinue = m_pRevive = nullptr;
    m_pMessage = m_pCaption = nullptr;
    m_pBG = nullptr;
}

void TCtUiRevive::HideDialog()
{
    Visible(FALSE, TRUE);
}

// Starts from "no item held" and the buying caption, so an early return leaves flag and caption in
// agreement. The first inventory record whose table row has an effect usable when dead settles the
// matter; records without a table row are passed over.
void TCtUiRevive::RefreshItemButton()
{
    m_bHasReviveItem = 0;
    m_pItem->Caption(BuyItemCaption());
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    if (!pItems)
        return;
    for (const TIsItemRecord& record : pItems->GetInventory())
    {
        const TIsItemTableEntry* pRow = pItems->_GetItemData(record.m_iItemNo);
        if (pRow && TCtItemSystem::IsUsableWhenDead(pRow->GetUseEffectKind()))
        {
            m_bHasReviveItem = 1;
            m_pItem->Caption(GameString(1683, "アイテムで復活"));
            return;
        }
    }
}

void TCtUiRevive::OnUiOpen()
{
    // The inventory may have changed since the last opening, so flag and caption are worked out
    // before the window appears.
    RefreshItemButton();
    Visible(TRUE, TRUE);
}

void TCtUiRevive::OnUiClose()
{
    Visible(FALSE, TRUE);
    if (TCtUiBase* pAngel = Screen(*this, TCTGAMEUISYSTEM_REVIVEANGEL))
        pAngel->ShowUi();
}

int TCtUiRevive::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pRevive)
    {
        // HideDialog rather than CloseUi: closing would run OnUiClose and bring up the angel
        // although revival has been asked for.
        HideDialog();
        TCtGameStage* pStage = TCtGameStage::GameStage();
        if (TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr)
            pPlayers->ChoiceRevive();
        return 1;
    }
    if (pChild == m_pContinue)
    {
        CloseUi();
        return 1;
    }
    if (pChild == m_pItem)
    {
        if (m_bHasReviveItem)
        {
            auto* pBackpack = dynamic_cast<TCtUiItem*>(Screen(*this, TCTGAMEUISYSTEM_ITEM));
            // BackpackOnOffSwitch toggles, so it is called only for a hidden backpack; one already
            // open would be shut. In that case the dialog stays open too.
            if (pBackpack && !pBackpack->IsVisible())
            {
                pBackpack->BackpackOnOffSwitch();
                CloseUi();
            }
        }
        else if (TCtUiBase* pMarket = Screen(*this, TCTGAMEUISYSTEM_MARKET))
        {
            // With the market already on screen nothing happens and the dialog stays.
            if (!pMarket->IsVisible())
            {
                pMarket->ShowUi();
                CloseUi();
            }
        }
        return 1;
    }
    return 0;
}

TCtUiReviveAngel::TCtUiReviveAngel(int iX, int iY, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                                   GUiView* pParent)
    : TCtUiBase(iX, iY, 50, 93, GUtString(), colorKey, bUseColorKey, bVisible, pParent, TRUE)
{
    m_pIcon = new GUiTouch(0, 0, 85, 75, this, GUtString(), GUiText::ALIGN_CENTER);
    m_pIcon->SetImage("uidie_icon200x94");
    m_pIcon->BackgroundColor(kColorKey);
    m_pIcon->SetImageColorKey(kColorKey, TRUE);
    m_pIcon->RegisterTickEvent();
    m_pIcon->SetLayerOffset(GetLayerOffset() + 2);
    m_pIcon->Create();
    Visible(FALSE, TRUE);
}

TCtUiReviveAngel::~TCtUiReviveAngel()
{
    delete m_pIcon;
    m_pIcon = nullptr;
}

void TCtUiReviveAngel::OnUiOpen()
{
    // The icon's ticking and picture loop are set up again at each opening, starting from clip 0.
    Visible(TRUE, TRUE);
    m_pIcon->Tick(TRUE);
    m_pIcon->ImageClip(0, 0, 0);
    m_pIcon->ImageLoopType(1, 5.0f, TRUE);
}

void TCtUiReviveAngel::OnUiClose()
{
    Visible(FALSE, TRUE);
}

// The clicked child is not looked at, so a click on any part brings the dialog back. Without a
// dialog the angel stays open, because closing it would leave the player no way back to the
// choice.
int TCtUiReviveAngel::OnLClick(GUiObject*)
{
    TCtUiBase* pDialog = Screen(*this, TCTGAMEUISYSTEM_REVIVE);
    if (!pDialog)
        return 0;
    pDialog->ShowUi();
    CloseUi();
    return 1;
}
