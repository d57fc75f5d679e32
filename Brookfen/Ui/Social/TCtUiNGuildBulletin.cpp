/*
 * Shows the guild's topic and bulletin, and lets the leader edit and send them. RefreshBulletin
 * splits the stored text into pieces and fills the controls that suit the player's role, while
 * SendBulletin does the reverse and joins the editor's lines into one text. Both directions rely
 * on a line feed closing each line. Clicks go to m_Views together with the current role.
 */
#include "Brookfen/Ui/Social/TCtUiNGuild.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Social/TCtNGuildSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiUltraEdit.h"

#include <string>

namespace
{
enum
{
    kInfoScreen = 18,
    kMemberScreen = 19,
    kLeader = 0,
};
} // namespace

TCtUiNGuildBulletin::TCtUiNGuildBulletin(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                                         GUiView* pParent)
    : TCtUiBase(0, 0, UI_NGUILD_BULLETIN_WIDTH, UI_NGUILD_BULLETIN_HEIGHT, GUtString("uigpbg00"), colorKey,
                bUseColorKey, bVisible, pParent, TRUE)
{
    WindowMovable(TRUE);
    SetOpaque(0.8f);
    m_Views.Create(this, {"NGuild Bulletin", false, 368, 390, 22});
    Visible(FALSE, TRUE);
}

TCtUiNGuildBulletin::~TCtUiNGuildBulletin()
{
    m_Views.Release(this);
}

// Without a guild system nobody counts as leader, so the read-only look is chosen.
bool TCtUiNGuildBulletin::_IsLeader() const
{
    TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem();
    return pGuilds && pGuilds->GetPosition() == kLeader;
}

void TCtUiNGuildBulletin::OnUiOpen()
{
    if (m_bRefreshPending)
        RefreshBulletin();
    Visible(TRUE, TRUE);
    m_Views.ShowTabs();
    // The leader's editors lie under the read-only views, which would hide them.
    m_Views.ShowLook(_IsLeader());
}

void TCtUiNGuildBulletin::OnUiClose()
{
    Visible(FALSE, TRUE);
}

// Fills just the look of the current role; the controls of the other one keep their old contents.
void TCtUiNGuildBulletin::RefreshBulletin()
{
    TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem();
    if (!pGuilds)
        return;
    // Only pieces that end with a line feed count: the sender ends every line with one.
    const std::vector<GUtString> pieces = TCtGuildBulletinViews::Pieces(pGuilds->GetBulletin(), false);
    if (pGuilds->GetPosition() != kLeader)
    {
        m_Views.m_pTopicView->Text(pGuilds->GetTopic());
        m_Views.m_pBoard->Reset();
        m_Views.FillBoard(pieces);
        return;
    }
    m_Views.m_pTopicEdit->Text(pGuilds->GetTopic());
    m_Views.FillEditor(pieces);
}

int TCtUiNGuildBulletin::OnLClick(GUiObject* pChild)
{
    return m_Views.OnLClick(*this, pChild, _IsLeader());
}

// The line feeds count towards the limit: the lines "ab" and "cde" become 7 bytes. A text of
// exactly kMaxBulletinBytes still passes, a longer one gives a stage message and is not sent. An
// empty topic also stops the sending, without a message.
void TCtUiNGuildBulletin::SendBulletin()
{
    const GUtString sTopic = m_Views.m_pTopicEdit->Text();
    m_Views.m_pTopicView->Text(sTopic);
    std::string sText;
    for (const GUtString& sLine : m_Views.EditorLines())
    {
        sText += sLine.c_str();
        sText += '\n';
    }
    if (sText.size() > (size_t)TCtGuildBulletinViews::kMaxBulletinBytes)
    {
        if (TCtGameStage* pStage = TCtGameStage::GameStage())
        {
            GUtString sMessage = GameString(559, "Bulletin content is over limit chars");
            sMessage += GUtString(std::to_string((int)TCtGuildBulletinViews::kMaxBulletinBytes).c_str());
            pStage->AddMessage(sMessage, 0);
        }
        return;
    }
    if (sTopic.IsEmpty())
        return;
    if (TCtNGuildSystem* pGuilds = TCtGuildTabs::NGuildSystem())
        pGuilds->UpdateTopicAndBulletin(sTopic, GUtString(sText.c_str()));
}

// Empties the leader's editor on screen; the topic and the guild system's copy stay until
// something is sent.
void TCtUiNGuildBulletin::ClearBulletin()
{
    if (_IsLeader())
        m_Views.m_pEditor->ClearText();
}

// The bulletin's own tab is ignored, as this screen is already open. If the information screen is
// not found, the tab is not remembered, but the member screen can still be reached.
void TCtUiNGuildBulletin::SwitchTab(int iTab)
{
    if (iTab != TCtGuildTabs::kInfo && iTab != TCtGuildTabs::kMember)
        return;
    auto* pInfo = dynamic_cast<TCtUiNGuildInfo*>(TCtGuildTabs::Screen(*this, kInfoScreen));
    if (pInfo)
        pInfo->SetCurrentTab(iTab);
    TCtGuildTabs::HandOver(this, iTab == TCtGuildTabs::kInfo ? pInfo : TCtGuildTabs::Screen(*this, kMemberScreen));
}
