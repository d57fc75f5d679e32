/*
 * Shows the guild's topic and bulletin in one of two looks, an editor for the leader and a board
 * for other members. RefreshBulletin copies the texts from the guild system into the look that
 * fits the player's position, and SendBulletin takes the leader's edits the other way. Two flags
 * steer the filling: m_bRefreshPending decides whether opening the window fills it at once, and
 * m_bLoaded keeps later refreshes from overwriting what the leader is typing.
 */
#include "Brookfen/Ui/Social/TCtUiGuildBulletin.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"
#include "Brookfen/Ui/Social/TCtUiGuildMember.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiUltraEdit.h"
#include "KLib/Utility/GUtCodePage.h"

#include <string>

namespace
{
enum
{
    kInfoScreen = 15,
    kMemberScreen = 16,
    kLeader = 0,
};
} // namespace

// The views are created once and live until the destructor releases them; opening and closing only
// shows and hides them. The window ends up hidden whatever bVisible says.
TCtUiGuildBulletin::TCtUiGuildBulletin(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                                       GUiView* pParent)
    : TCtUiBase(0, 0, UI_GUILD_BULLETIN_WIDTH, UI_GUILD_BULLETIN_HEIGHT, GUtString("uigpbg00"), colorKey,
                bUseColorKey, bVisible, pParent, TRUE)
{
    CanBeCloseByESC(true);
    WindowMovable(TRUE);
    SetOpaque(0.8f);
    m_Views.Create(this, {"Guild Bulletin", true, 324, 368, 44});
    Visible(FALSE, TRUE);
}

TCtUiGuildBulletin::~TCtUiGuildBulletin()
{
    m_Views.Release(this);
}

// Position 0 is the leader, so a missing guild system must answer false and not fall back to a
// zero position.
bool TCtUiGuildBulletin::_IsLeader() const
{
    TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
    return pGuilds && pGuilds->GetPosition() == kLeader;
}

BOOL TCtUiGuildBulletin::IsInputView(const GUiView* pView) const
{
    return m_Views.IsInputView(pView) ? TRUE : FALSE;
}

void TCtUiGuildBulletin::OnUiOpen()
{
    Visible(TRUE, TRUE);
    m_Views.m_pEditor->ClearText();
    m_Views.m_pTopicEdit->Text(GUtString());
    // Must be reset before RefreshBulletin runs, or the leader's editor, just emptied, would not
    // be filled again.
    m_bLoaded = false;
    if (m_bRefreshPending)
        RefreshBulletin();
    else
        // Before the first data the window's show would leave both looks on at once.
        m_Views.ShowLook(_IsLeader());
    m_Views.ShowTabs();
}

void TCtUiGuildBulletin::OnUiClose()
{
    Visible(FALSE, TRUE);
}

// The position is read afresh on each call, so a change of leader switches the look. Only the
// leader's branch sets m_bLoaded; a member promoted while the window is open still gets the editor
// filled once.
void TCtUiGuildBulletin::RefreshBulletin()
{
    TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
    if (!pGuilds)
        return;
    m_Views.m_pBoard->Reset();
    m_Views.m_pTopicView->Text(GUtString());
    const bool bLeader = pGuilds->GetPosition() == kLeader;
    m_Views.ShowLook(bLeader);
    if (bLeader)
    {
        // Typing already under way stays.
        if (!m_bLoaded)
        {
            m_Views.m_pTopicEdit->Text(pGuilds->GetTopic());
            m_Views.FillEditor(TCtGuildBulletinViews::Pieces(pGuilds->GetBulletin(), true));
            m_bLoaded = true;
        }
        return;
    }
    m_Views.m_pTopicView->Text(pGuilds->GetTopic());
    m_Views.FillBoard(TCtGuildBulletinViews::Pieces(pGuilds->GetBulletin(), true));
}

int TCtUiGuildBulletin::OnLClick(GUiObject* pChild)
{
    return m_Views.OnLClick(*this, pChild, _IsLeader());
}

void TCtUiGuildBulletin::SendBulletin()
{
    TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
    if (!pGuilds)
        return;
    const GUtString sTopic = m_Views.m_pTopicEdit->Text();
    // Lines up to the last one with text, each empty line before a text kept as a line feed.
    std::string sText;
    // Counts the line feeds owed before the next text. The lines "a", "", "b", "" give "a", two
    // line feeds and "b"; the feeds owed after "b" are never written.
    int iPending = 0;
    for (const GUtString& sLine : m_Views.EditorLines())
    {
        if (!sLine.IsEmpty())
        {
            sText.append((size_t)iPending, '\n');
            iPending = 0;
            sText += sLine.c_str();
        }
        ++iPending;
    }
    // The limit is measured on the UTF-8 form, which can be longer than the ANSI text, but the
    // unconverted text is what gets sent.
    std::string sUtf8;
    GUtConvertCodePage(sUtf8, sText, GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
    if (sUtf8.size() > (size_t)TCtGuildBulletinViews::kMaxBulletinBytes)
    {
        if (TCtGameStage* pStage = TCtGameStage::GameStage())
            pStage->AddMessage(GameString(559, "Bulletin content is over limit chars"), 0);
        return;
    }
    // Without a topic nothing is sent. An empty bulletin under a topic does go out.
    if (!sTopic.IsEmpty())
        pGuilds->UpdateTopicAndBulletin(sTopic, GUtString(sText.c_str()));
}

// Empties the editor only; the topic field and the guild's stored bulletin stay as they are.
void TCtUiGuildBulletin::ClearBulletin()
{
    if (_IsLeader())
        m_Views.m_pEditor->ClearText();
}

void TCtUiGuildBulletin::SwitchTab(int iTab)
{
    if (iTab != TCtGuildTabs::kInfo && iTab != TCtGuildTabs::kMember)
        return;
    // The info screen is fetched for both tabs, because it is told the current tab even when the
    // member screen is the one to show.
    auto* pInfo = dynamic_cast<TCtUiGuildInfo*>(TCtGuildTabs::Screen(*this, kInfoScreen));
    TCtUiBase* pTarget = pInfo;
    if (iTab == TCtGuildTabs::kMember)
    {
        pTarget = TCtGuildTabs::Screen(*this, kMemberScreen);
        if (TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem())
            if (auto* pMember = dynamic_cast<TCtUiGuildMember*>(pTarget))
                pGuilds->AskMemberData(pMember->GetPage() + 1, TRUE);
    }
    if (pInfo)
        pInfo->SetCurrentTab(iTab);
    TCtGuildTabs::HandOver(this, pTarget);
}
