/*
 * Shows six rows of guild data and lets the member at position 0 rewrite the last of them in
 * place. Opening, closing and the on/off switch consult m_iCurrentTab, so they may act on the
 * member or bulletin screen instead of this one. A redoubt edit starts with a click that swaps the
 * value for an edit box. Enter keeps and sends the typed text, while opening or closing the screen
 * puts the old text back; m_bEditing tells whether such an edit is under way.
 */
#include "Brookfen/Ui/Social/TCtUiNGuild.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Social/TCtNGuildSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <string>

namespace
{
enum
{
    kFirstKindInfoScreen = 15,
    kMemberScreen = 19,
    kBulletinScreen = 20,
    kGuildAttr = 6,
    kSecondGuildAttr = 23,
    kEnter = 13,
};
} // namespace

TCtUiNGuildInfo::TCtUiNGuildInfo(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(200, 100, UI_NGUILD_INFO_WIDTH, UI_NGUILD_INFO_HEIGHT, GUtString("UiGiBg00"), colorKey, bUseColorKey,
                bVisible, pParent, TRUE)
{
    const GUiFont font(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Black, FALSE, FALSE);
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
    WindowMovable(TRUE);
    SetOpaque(0.8f);

    // Registers each text in m_Owned, so the destructor releases it.
    auto text = [&](int x, int y, int w, const GUtString& s, const GUiFont& f) {
        GUiText* p = TCtGuildTabs::Text(this, x, y, w, 14, s, GUiText::ALIGN_LEFT, f, 2);
        m_Owned.push_back(p);
        return p;
    };
    m_Owned.push_back(TCtGuildTabs::Background(this, UI_NGUILD_INFO_WIDTH, UI_NGUILD_INFO_HEIGHT, "UiGiBg90"));
    m_pClose = TCtGuildTabs::Button(this, UI_NGUILD_INFO_WIDTH - 38, 2, 16, 16, "uicmcl00", 2);
    m_Owned.push_back(m_pClose);
    text(20, 3, 120, GameString(258, "NGuild Infomation"), titleFont);
    m_Tabs.Create(this, 2, false);

    m_pFirstKind = TCtGuildTabs::KindButton(this);
    m_Owned.push_back(m_pFirstKind);

    for (int i = 0; i < kRows; ++i)
    {
        m_apLabel[i] = text(15, 48 + 18 * i, 150, GameString(794 + i, ""), font);
        m_apValue[i] = text(222, 48 + 18 * i, 150, GUtString(), font);
    }

    // Button and edit box share the value's place at y = 48 + 18 * 5 = 138; the click and Enter
    // handlers decide whether the value or the edit box is seen.
    m_pRedoubtButton = TCtGuildTabs::RedoubtButton(this, 222, 48 + 18 * NGUILD_REDOUBT, 150, 14);
    m_Owned.push_back(m_pRedoubtButton);

    m_pRedoubtEdit = TCtGuildTabs::RedoubtEdit(this, 222, 48 + 18 * NGUILD_REDOUBT, 150, 14, GUiText::ALIGN_LEFT, font, GUiColor_White, kRedoubtBytes);
    m_Owned.push_back(m_pRedoubtEdit);

    Visible(FALSE, TRUE);
}

TCtUiNGuildInfo::~TCtUiNGuildInfo()
{
    m_Tabs.ReleaseWithViews(this, m_Owned);
}

// The click emptied the value's text, so the saved one must be written back before the row is
// shown again. Outside an edit nothing happens.
void TCtUiNGuildInfo::_AbandonRedoubtEdit()
{
    if (!m_bEditing)
        return;
    m_bEditing = false;
    m_pRedoubtEdit->Visible(FALSE, TRUE);
    m_apValue[NGUILD_REDOUBT]->Text(m_sRedoubtBeforeEdit);
    m_apValue[NGUILD_REDOUBT]->Visible(TRUE, TRUE);
}

// Rows 0 and 1 are texts, 2 to 4 numbers and 5 the redoubt. Without a guild system the rows keep
// what they show.
void TCtUiNGuildInfo::RefreshGuildInfo()
{
    TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem();
    if (!pGuilds)
        return;
    m_apValue[0]->Text(pGuilds->GetInfoText0());
    m_apValue[1]->Text(pGuilds->GetLeaderName());
    const int aiCounts[3] = {pGuilds->GetInfoValue2(), pGuilds->GetMemberCount(), pGuilds->GetInfoValue4()};
    for (int i = 0; i < 3; ++i)
        m_apValue[2 + i]->Text(GUtString(std::to_string(aiCounts[i]).c_str()));
    // An edit under way gets the new text when it is left without Enter.
    if (m_bEditing)
        m_sRedoubtBeforeEdit = pGuilds->GetRedoubt();
    else
        m_apValue[NGUILD_REDOUBT]->Text(pGuilds->GetRedoubt());
}

void TCtUiNGuildInfo::SwitchTab(int iTab)
{
    if (iTab != TCtGuildTabs::kMember && iTab != TCtGuildTabs::kBulletin)
        return;
    TCtGuildTabs::HandOver(this, _Screen(iTab == TCtGuildTabs::kMember ? kMemberScreen : kBulletinScreen));
}

int TCtUiNGuildInfo::OnLClick(GUiObject* pChild)
{
    const int iTab = m_Tabs.IndexOf(pChild);
    if (pChild == m_pRedoubtButton)
    {
        TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem();
        if (!pGuilds || pGuilds->GetPosition() != 0)
            return 1;
        GUiText* pValue = m_apValue[NGUILD_REDOUBT];
        // A second click during an edit finds the value already emptied; saving it again would
        // lose the text to restore.
        if (!m_bEditing)
            m_sRedoubtBeforeEdit = pValue->Text();
        m_bEditing = true;
        pValue->Text(GUtString());
        pValue->Visible(FALSE, TRUE);
        m_pRedoubtEdit->Visible(TRUE, TRUE);
        // OnKeyDown accepts Enter only while this edit box has the focus.
        GUiSystem::Focus(m_pRedoubtEdit);
        m_pRedoubtEdit->Text(GUtString());
    }
    else if (pChild == m_pClose)
        CloseUi();
    else if (iTab >= 0)
    {
        // Stored before the hand-over, so that OnUiOpen, OnUiClose and UIOnOffSwitch go by the new
        // tab. A click on this screen's own tab ends here, since SwitchTab ignores it.
        m_iCurrentTab = iTab;
        SwitchTab(iTab);
    }
    else if (pChild == m_pFirstKind)
        TCtGuildTabs::HandOver(this, _Screen(kFirstKindInfoScreen));
    return 1;
}

int TCtUiNGuildInfo::OnKeyDown(BYTE uKey)
{
    if (uKey != kEnter)
        return 0;
    if (!TCtGuildTabs::HasFocus(m_pRedoubtEdit))
        return 1;
    const GUtString sText = m_pRedoubtEdit->Text();
    GUiText* pValue = m_apValue[NGUILD_REDOUBT];
    // Ends the edit before anything else, or a later _AbandonRedoubtEdit would replace the text
    // just entered with the saved one.
    m_bEditing = false;
    pValue->Text(sText);
    m_pRedoubtEdit->Visible(FALSE, TRUE);
    pValue->Visible(TRUE, TRUE);
    if (TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem())
        pGuilds->UpdateRedoubt(sText);
    return 1;
}

// Outstanding guild data is requested even if the second guild attribute is below 1, though no
// screen is toggled then.
int TCtUiNGuildInfo::UIOnOffSwitch()
{
    TPrPlayer* pMe = TCtGuildTabs::OwnPlayer();
    if (!pMe)
        return 0;
    TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem();
    if (pGuilds && pGuilds->GetNeedAllData())
        pGuilds->AskGuildAllData();
    if (pMe->GetAttr(kSecondGuildAttr) < 1)
        return 0;
    TCtGuildTabs::Toggle(TCtGuildTabs::TabScreen(*this, m_iCurrentTab, kMemberScreen, kBulletinScreen));
    return 0;
}

// A player without the second guild attribute gets no screen. If PassToTab takes over for another
// tab, this screen stays as it is.
void TCtUiNGuildInfo::OnUiOpen()
{
    TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem();
    if (pGuilds && pGuilds->GetNeedAllData())
        pGuilds->AskGuildAllData();
    TPrPlayer* pMe = TCtGuildTabs::OwnPlayer();
    if (!pMe || pMe->GetAttr(kSecondGuildAttr) == 0)
        return;
    if (TCtGuildTabs::PassToTab(*this, m_iCurrentTab, kMemberScreen, kBulletinScreen, true))
        return;
    // Comes before the refresh, so that a new redoubt text goes into the row itself and not into
    // the saved copy.
    _AbandonRedoubtEdit();
    Visible(TRUE, TRUE);
    // The way to the first guild kind is offered only to a player who has that guild attribute as
    // well.
    m_pFirstKind->Visible(pMe->GetAttr(kGuildAttr) != 0, TRUE);
    if (m_bRefreshPending)
        RefreshGuildInfo();
    m_pRedoubtEdit->Visible(FALSE, TRUE);
    m_Tabs.ShowCurrent(TCtGuildTabs::kInfo);
}

void TCtUiNGuildInfo::OnUiClose()
{
    if (TCtGuildTabs::PassToTab(*this, m_iCurrentTab, kMemberScreen, kBulletinScreen, false))
        return;
    _AbandonRedoubtEdit();
    Visible(FALSE, TRUE);
}
