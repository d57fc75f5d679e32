/*
 * Builds the guild window, fills it from the guild system and acts as the entry to the member and
 * bulletin windows. The constructor makes the child views, RefreshGuildInfo copies guild values
 * into them, and OnLClick and OnKeyDown turn input into tab changes, redoubt edits and requests.
 * UIOnOffSwitch, OnUiOpen and OnUiClose consult m_iCurrentTab, so the shown window depends on the
 * tab chosen last. The redoubt has a text and an edit in the same place, shown in turn, with
 * m_sRedoubtBeforeEdit holding the text to put back when an edit is given up.
 */
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Social/TGdGuildLevelTable.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtUiGuildIconList.h"
#include "Brookfen/Ui/Social/TCtUiGuildMember.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
enum
{
    // The screen numbers go to _Screen, and the two attribute numbers are read from the own player
    // to tell which guild kinds it belongs to.
    kMemberScreen = 16,
    kBulletinScreen = 17,
    kSecondKindInfoScreen = 18,
    kIconListScreen = 91,
    kGuildAttr = 6,
    kSecondGuildAttr = 23,
    kEnter = 13,
    kLeader = 0,
    kMentorColour = 3,
};

GUtString Number(int i)
{
    GUtString s;
    s.Printf("%d", i);
    return s;
}
} // namespace

// Views made here are put in m_Owned, the list the destructor hands over for release, so a new
// child must be pushed there too. Layers count upward from the window's own offset; a higher
// number lies in front.
TCtUiGuildInfo::TCtUiGuildInfo(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(200, 100, UI_GUILD_INFO_WIDTH, UI_GUILD_INFO_HEIGHT, GUtString("UiGiBg00"), colorKey, bUseColorKey,
                bVisible, pParent, TRUE),
      m_Font(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Black, FALSE, FALSE)
{
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
    const GUiFont editFont = m_Font;
    WindowMovable(TRUE);
    SetOpaque(0.8f);
    CanBeCloseByESC(true);

    m_Owned.push_back(TCtGuildTabs::Background(this, UI_GUILD_INFO_WIDTH, UI_GUILD_INFO_HEIGHT, "UiGiBg90"));

    m_pClose = _Button(UI_GUILD_INFO_WIDTH - 38, 0, 16, 16, "uicmcl00", 2);
    GUiText* pTitle = _Text(20, 3, 120, GUiText::ALIGN_LEFT, GameString(258, "Guild Infomation"));
    pTitle->SetSize(120, 14);
    pTitle->Font(titleFont);

    m_Tabs.Create(this, 2, true);
    m_Tabs.Tab(TCtGuildTabs::kInfo)->ImageClip(0, 0, 2);

    m_pSecondKind = TCtGuildTabs::KindButton(this);
    m_Owned.push_back(m_pSecondKind);

    const int L = GUiText::ALIGN_LEFT, C = GUiText::ALIGN_CENTER, R = GUiText::ALIGN_RIGHT;
    _Text(15, 48, 138, L, GameString(1414, "icon"));
    _Text(15, 66, 138, L, GameString(794, "name"));
    m_pName = _Text(165, 66, 110, L, GUtString());
    _Text(15, 84, 138, L, GameString(795, "leader"));
    m_pLeader = _Text(165, 84, 166, L, GUtString());
    _Text(15, 102, 138, L, GameString(1410, "level"));
    m_pLevel = _Text(165, 102, 26, L, GUtString());
    _Text(15, 120, 138, L, GameString(1411, "exp"));
    // Layer 4 puts the percentage in front of the bar (3) and the bar's background (2), which
    // share the same 102 by 12 rectangle.
    m_pExp = _Text(165, 120, 102, C, GUtString(), 4);
    _Text(15, 138, 138, L, GameString(1412, "count"));
    m_pCountO = _Text(165, 138, 22, R, GUtString());
    _Text(187, 138, 12, C, GUtString("/"));
    m_pCountA = _Text(199, 138, 22, R, GUtString());
    _Text(15, 156, 138, L, GameString(1413, "average"));
    m_pAverageH = _Text(165, 156, 22, R, GUtString());
    _Text(187, 156, 12, C, GUtString("/"));
    m_pAverageR = _Text(199, 156, 22, R, GUtString());
    _Text(15, 174, 138, L, GameString(799, "redoubt"));
    m_pRedoubt = _Text(165, 174, 264, L, GUtString());

    struct Bonus
    {
        int iText;
        const char* pDefault;
    };
    // The order must match kRates in RefreshGuildInfo, because both are joined only by the index
    // into m_apBonus.
    const Bonus kBonusLabels[kBonuses] = {{1425, "get exp"}, {842, "atk"}, {845, "matk"}, {849, "hit"}, {851, "ev"}};
    for (int i = 0; i < kBonuses; ++i)
    {
        // Rows are 18 apart, level with the text lines on the left: index 0 lies at 84, index 4 at
        // 156.
        const int y = 84 + 18 * i;
        _Text(288, y, 68, L, GameString(kBonusLabels[i].iText, kBonusLabels[i].pDefault));
        m_apBonus[i] = _Text(360, y, 22, R, GUtString());
        _Text(386, y, 40, L, GameString(1427, "% up"));
    }

    // Button, edit and redoubt text cover the same rectangle, so a click on the shown text reaches
    // the button and the edit then appears exactly in its place.
    m_pRedoubtButton = TCtGuildTabs::RedoubtButton(this, 165, 174, 264, 12);
    m_Owned.push_back(m_pRedoubtButton);

    m_pRedoubtEdit = TCtGuildTabs::RedoubtEdit(this, 165, 174, 264, 12, L, editFont, GUiColor_Purple, kRedoubtBytes);
    m_Owned.push_back(m_pRedoubtEdit);

    m_pExpBar = new GUiBar(165, 120, 102, 12, this);
    m_pExpBar->SetFgImage(GUtString("uimEXP"), 0);
    // The range 0 to 100 lets RefreshGuildInfo pass the percentage straight to the bar.
    m_pExpBar->MinValue(0);
    m_pExpBar->MaxValue(100);
    m_pExpBar->CurValue(0);
    m_pExpBar->SetLayerOffset(GetLayerOffset() + 3);
    m_pExpBar->Create();
    m_Owned.push_back(m_pExpBar);

    m_pBarBG = new GUiView(165, 120, 102, 12, this);
    m_pBarBG->SetImage(GUtString("uimBase"));
    m_pBarBG->BackgroundColor(GUiColor_Purple);
    m_pBarBG->SetImageColorKey(GUiColor_Purple, TRUE);
    // Although created after the bar, the background stays behind it through its lower layer.
    m_pBarBG->SetLayerOffset(GetLayerOffset() + 2);
    m_pBarBG->Create();
    m_Owned.push_back(m_pBarBG);

    // No image is set yet; RefreshGuildInfo supplies the pixels once the guild system has a valid
    // icon record.
    m_pIcon = new GUiView(165, 36, 24, 24, this);
    m_pIcon->BackgroundColor(GUiColor_Purple);
    m_pIcon->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pIcon->SetLayerOffset(GetLayerOffset() + 2);
    m_pIcon->Create();
    m_Owned.push_back(m_pIcon);

    m_pIconSet = _Button(197, 46, 44, 14, "uigubu23", 3);
    AddTip(m_pIconSet, GameString(1428, "guild icon setting"));

    m_pMentor = new GUiTouch(288, 38, 130, 18, this, GameString(-1, "熱心指導師団設定"),
                             GUiText::ALIGN_CENTER);
    m_pMentor->SetImage(GUtString("uiwidebutton"));
    m_pMentor->BackgroundColor(GUiColor_Purple);
    m_pMentor->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pMentor->Font(editFont);
    m_pMentor->BorderHeight(3);
    m_pMentor->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    m_pMentor->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    m_pMentor->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    m_pMentor->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
    m_pMentor->SetLayerOffset(GetLayerOffset() + 1);
    m_pMentor->Create();
    m_Owned.push_back(m_pMentor);

    // The window ends up hidden whatever bVisible was, children included, and waits for OnUiOpen.
    Visible(FALSE, TRUE);
}

TCtUiGuildInfo::~TCtUiGuildInfo()
{
    // The tip is taken off while its button still exists; the owned views are released right
    // after.
    RemoveTip(m_pIconSet);
    m_Tabs.ReleaseWithViews(this, m_Owned);
}

// Gives every label the same height of 12 and the shared m_Font, and records it in m_Owned.
GUiText* TCtUiGuildInfo::_Text(int x, int y, int w, int iAlign, const GUtString& s, int iLayerAdd)
{
    GUiText* p = TCtGuildTabs::Text(this, x, y, w, 12, s, iAlign, m_Font, iLayerAdd);
    m_Owned.push_back(p);
    return p;
}

GUiTouch* TCtUiGuildInfo::_Button(int x, int y, int w, int h, const char* pImage, int iLayerAdd)
{
    GUiTouch* p = TCtGuildTabs::Button(this, x, y, w, h, pImage, iLayerAdd);
    m_Owned.push_back(p);
    return p;
}

TCtUiBase* TCtUiGuildInfo::_Screen(int iID) const
{
    return TCtGuildTabs::Screen(*this, iID);
}

void TCtUiGuildInfo::_CloseIconList()
{
    // The cast gives null when the screen is absent or of another type, and then there is nothing
    // to close.
    if (auto* p = dynamic_cast<TCtUiGuildIconList*>(_Screen(kIconListScreen)))
        p->Close();
}

// Acts only while the edit is visible, and sends no request. The text put back is the one saved
// when the edit began, or a newer one that RefreshGuildInfo stored meanwhile.
void TCtUiGuildInfo::_AbandonRedoubtEdit()
{
    if (!m_pRedoubtEdit->IsVisible())
        return;
    m_pRedoubtEdit->Text(GUtString());
    m_pRedoubtEdit->Visible(FALSE, TRUE);
    m_pRedoubt->Text(m_sRedoubtBeforeEdit);
    m_pRedoubt->Visible(TRUE, TRUE);
}

// Hides the icon button first, so it stays hidden when there is no guild system; the other values
// then keep what they showed before.
void TCtUiGuildInfo::RefreshGuildInfo()
{
    m_bIconSetShown = false;
    m_pIconSet->Visible(FALSE, TRUE);
    TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
    if (!pGuilds)
        return;
    const int iLevel = pGuilds->GetLevel();
    // The row can be null when the common data is absent; the bonuses then show 0.
    const TGdGuildLevelTableEntry* pRow = g_pCommonData ? g_pCommonData->GetGuildLevelEntry(iLevel) : nullptr;
    const int kRates[kBonuses] = {TGdGuildLevelTableEntry::kExpRate, TGdGuildLevelTableEntry::kAttackRate,
                                  TGdGuildLevelTableEntry::kMagicAttackRate, TGdGuildLevelTableEntry::kHitRate,
                                  TGdGuildLevelTableEntry::kEvasionRate};
    // Rates are stored with 100 as the neutral value and shown as the gain over it: a rate of 105
    // gives 5, read with its label as "5 % up".
    for (int i = 0; i < kBonuses; ++i)
        m_apBonus[i]->Text(Number(pRow ? pRow->m_aRate[kRates[i]] - 100 : 0));
    const float fPercent = TGdGuildExpPercent(pRow, pGuilds->GetExp());
    GUtString sPercent;
    // The text keeps two decimals while the bar gets the whole part: 45.67 shows as "45.67%" and
    // sets the bar to 45.
    sPercent.Printf("%5.2f%%", fPercent);

    m_pName->Text(pGuilds->GetGuildName());
    m_pLeader->Text(pGuilds->GetLeaderName());
    // During an edit the hidden text is left alone and the new value goes into the saved copy, so
    // giving up the edit shows the guild's latest redoubt, not the one from when the edit began.
    if (!m_pRedoubtEdit->IsVisible())
        m_pRedoubt->Text(pGuilds->GetRedoubt());
    else
        m_sRedoubtBeforeEdit = pGuilds->GetRedoubt();
    m_pExp->Text(sPercent);
    m_pLevel->Text(Number(iLevel));
    m_pCountO->Text(Number(pGuilds->GetOnlineCount()));
    m_pCountA->Text(Number(pGuilds->GetMemberCount()));
    m_pAverageH->Text(Number(pGuilds->GetAverageH()));
    m_pAverageR->Text(Number(pGuilds->GetAverageR()));
    m_pExpBar->CurValue((int32_t)fPercent);

    // The icon is requested and then read from whatever the guild system holds at this moment.
    // Without a valid record the view is hidden. Both results are kept in flags because OnUiOpen
    // needs them again.
    pGuilds->RequestOwnGuildIcon(0);
    const TGdGuildIconRecord* pIcon = pGuilds->GetOwnGuildIcon();
    if (pIcon && pIcon->m_bValid)
    {
        m_pIcon->SetImage(pIcon->m_aPixels, sizeof pIcon->m_aPixels);
        m_bIconShown = true;
    }
    else
        m_bIconShown = false;
    m_pIcon->Visible(m_bIconShown, TRUE);
    // Choosing an icon needs level 2 or more and the leader's position: a leader at level 1 gets
    // no button, nor does another member at level 5.
    m_bIconSetShown = iLevel >= 2 && pGuilds->GetPosition() == kLeader;
    m_pIconSet->Visible(m_bIconSetShown, TRUE);
}

void TCtUiGuildInfo::SwitchTab(int iTab)
{
    // Other values, the info tab among them, are ignored and leave the current tab as it was.
    if (iTab != TCtGuildTabs::kMember && iTab != TCtGuildTabs::kBulletin)
        return;
    // Stored before the hand-over because the open, close and toggle methods choose their window
    // by this value.
    m_iCurrentTab = iTab;
    TCtUiBase* pTarget = _Screen(iTab == TCtGuildTabs::kMember ? kMemberScreen : kBulletinScreen);
    // The member page is requested before its window takes over. GetPage counts from 0 and the
    // request from 1, so page 0 asks for 1.
    if (iTab == TCtGuildTabs::kMember)
        if (auto* pMember = dynamic_cast<TCtUiGuildMember*>(pTarget))
            if (TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem())
                pGuilds->AskMemberData(pMember->GetPage() + 1, 1);
    _CloseIconList();
    TCtGuildTabs::HandOver(this, pTarget);
}

BOOL TCtUiGuildInfo::IsInputView(const GUiView* pView) const
{
    return pView && pView == m_pRedoubtEdit;
}

BOOL TCtUiGuildInfo::IsRedoubtEditFocused() const
{
    return m_pRedoubtEdit->IsOnFocus();
}

// Handles a click on a child and returns 1 in every case, also for a child it does not know.
int TCtUiGuildInfo::OnLClick(GUiObject* pChild)
{
    TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
    // Without a guild system the position is -1, which differs from kLeader (0). The mentor branch
    // relies on this: it uses pGuilds without a check once the position equals kLeader.
    const int iPosition = pGuilds ? pGuilds->GetPosition() : -1;
    const int iTab = m_Tabs.IndexOf(pChild);
    if (pChild == m_pIconSet)
    {
        if (auto* p = dynamic_cast<TCtUiGuildIconList*>(_Screen(kIconListScreen)))
            p->Open();
    }
    else if (pChild == m_pRedoubtButton)
    {
        // For anyone but the leader the click is used up and the text stays as it is.
        if (iPosition != kLeader)
            return 1;
        // The text must be saved and copied into the edit before it is emptied. OnKeyDown later
        // ends this edit with Enter, _AbandonRedoubtEdit without it.
        m_sRedoubtBeforeEdit = m_pRedoubt->Text();
        m_pRedoubtEdit->Text(m_pRedoubt->Text());
        m_pRedoubt->Text(GUtString());
        m_pRedoubt->Visible(FALSE, TRUE);
        m_pRedoubtEdit->Visible(TRUE, TRUE);
        // The focus matters: OnKeyDown takes the redoubt on Enter only while the edit has it.
        GUiSystem::Focus(m_pRedoubtEdit);
    }
    else if (pChild == m_pClose)
        CloseUi();
    else if (iTab >= 0)
    {
        // A click on the info tab needs no action, as this window is already the one shown.
        if (iTab != TCtGuildTabs::kInfo)
            SwitchTab(iTab);
    }
    else if (pChild == m_pSecondKind)
        TCtGuildTabs::HandOver(this, _Screen(kSecondKindInfoScreen));
    else if (pChild == m_pMentor)
    {
        if (iPosition == kLeader)
            pGuilds->EnthuSettingGet();
        else if (TCtGameStage* pStage = TCtGameStage::GameStage())
            pStage->AddMessage(GameString(1951, "師団長のみが設定できます。"), kMentorColour);
    }
    return 1;
}

// Keys other than Enter return 0. Enter returns 1 even when the edit has no focus, but then
// changes nothing.
int TCtUiGuildInfo::OnKeyDown(BYTE uKey)
{
    if (uKey != kEnter)
        return 0;
    if (!TCtGuildTabs::HasFocus(m_pRedoubtEdit))
        return 1;
    // The text is copied first because the edit is emptied on the next step.
    const GUtString sText = m_pRedoubtEdit->Text();
    m_pRedoubtEdit->Text(GUtString());
    m_pRedoubtEdit->Visible(FALSE, TRUE);
    // The new redoubt is shown at once, before the guild system is told and without waiting for
    // its answer.
    m_pRedoubt->Text(sText);
    m_pRedoubt->Visible(TRUE, TRUE);
    if (TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem())
        pGuilds->UpdateRedoubt(sText);
    return 1;
}

// Picks the window to toggle from the own player's two guild attributes and the current tab.
// Returns 0 on every path.
int TCtUiGuildInfo::UIOnOffSwitch()
{
    TPrPlayer* pMe = TCtGuildTabs::OwnPlayer();
    if (!pMe)
        return 0;
    TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
    // The full guild data is requested only while the guild system reports that it should be asked
    // for.
    if (pGuilds && pGuilds->GetAskAllData())
        pGuilds->AskGuildAllData();
    // A player outside the first guild kind never gets this window. With attribute 23 at 1 or more
    // the second kind's window is toggled instead; with neither, the list is requested through
    // EnthuListGet.
    if (pMe->GetAttr(kGuildAttr) < 1)
    {
        if (pMe->GetAttr(kSecondGuildAttr) < 1)
        {
            if (pGuilds)
                pGuilds->EnthuListGet();
        }
        else if (TCtUiBase* pSecond = _Screen(kSecondKindInfoScreen))
            pSecond->UIOnOffSwitch();
        return 0;
    }
    TCtUiBase* pChosen = TCtGuildTabs::TabScreen(*this, m_iCurrentTab, kMemberScreen, kBulletinScreen);
    // When the member tab is current, its page is requested before the toggle, as in SwitchTab.
    if (m_iCurrentTab == TCtGuildTabs::kMember)
        if (auto* pMember = dynamic_cast<TCtUiGuildMember*>(pChosen))
            if (pGuilds)
                pGuilds->AskMemberData(pMember->GetPage() + 1, 1);
    TCtGuildTabs::Toggle(pChosen);
    return 0;
}

void TCtUiGuildInfo::OnUiOpen()
{
    TPrPlayer* pMe = TCtGuildTabs::OwnPlayer();
    if (!pMe || pMe->GetAttr(kGuildAttr) == 0)
        return;
    // When the member or bulletin tab takes the opening, nothing of this window may be shown.
    if (TCtGuildTabs::PassToTab(*this, m_iCurrentTab, kMemberScreen, kBulletinScreen, true))
        return;
    Visible(TRUE, TRUE);
    _CloseIconList();
    // This button leads to the second kind's window, so it appears only for a player with that
    // attribute set.
    m_pSecondKind->Visible(pMe->GetAttr(kSecondGuildAttr) != 0, TRUE);
    _AbandonRedoubtEdit();
    if (m_bRefreshPending)
        RefreshGuildInfo();
    // Showing the window showed every child: the icon and its button keep what the last refresh said.
    m_pIcon->Visible(m_bIconShown, TRUE);
    m_pIconSet->Visible(m_bIconSetShown, TRUE);
    // The edit starts hidden on opening and appears only through a click on the redoubt button.
    m_pRedoubtEdit->Visible(FALSE, TRUE);
    m_Tabs.ShowCurrent(TCtGuildTabs::kInfo);
}

void TCtUiGuildInfo::OnUiClose()
{
    if (TCtGuildTabs::PassToTab(*this, m_iCurrentTab, kMemberScreen, kBulletinScreen, false))
        return;
    // This must come before the window is hidden: hiding reaches the children too, and the method
    // does nothing once the edit is invisible.
    _AbandonRedoubtEdit();
    Visible(FALSE, TRUE);
    _CloseIconList();
}
