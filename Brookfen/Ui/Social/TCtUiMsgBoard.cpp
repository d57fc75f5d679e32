#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"

#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"

#include <new>

namespace
{
const GUiColor kColorKey(255, 0, 255);
const int kWidth = 360;
const int kLineHeight = 16;
const int kListHeight = 7 * kLineHeight;
// The own player's attribute that holds its guild; 0 without one.
const int kGuildAttr = 6;
} // namespace

TCtUiMsgBoard::TCtUiMsgBoard() : TCtUiBase(0, 0, 0, 0, GUtString(), kColorKey, TRUE, FALSE, nullptr, FALSE) {}

TCtUiMsgBoard::TCtUiMsgBoard(GUiView* pParent)
    : TCtUiBase(0, 0, kWidth, kListHeight + kLineHeight, GUtString(), kColorKey, TRUE, FALSE, pParent)
{
    // The window does not own its children: the destructor deletes them.
    m_pList = new (std::nothrow) GUiMessageBoardEx(0, 0, kWidth, kListHeight, kLineHeight, 0, this, nullptr, TRUE);
    m_pInput = new (std::nothrow) GUiEdit(0, kListHeight, kWidth, kLineHeight, this);
    if (!m_pList || !m_pInput)
        debug_out.DisplayMsg(1, "NULL pointer", "TCtUiMsgBoard: list or input line");
    if (m_pInput)
        m_pInput->Create();
}

TCtUiMsgBoard::~TCtUiMsgBoard()
{
    delete m_pInput;
    m_pInput = nullptr;
    delete m_pList;
    m_pList = nullptr;
}

void TCtUiMsgBoard::AddMessage(const GUtString& sText, int iGroup)
{
    if (m_pList)
        m_pList->AddMessage(sText, iGroup);
}

void TCtUiMsgBoard::ShowGroupMessage(const GUtString& sText, int iGroup)
{
    if (!m_pList)
        return;
    if (iGroup == m_iLastGroupID)
    {
        m_pList->UpdateMessageByGroupID(sText, -1, iGroup);
        return;
    }
    m_pList->AddMessage(sText, -1, iGroup);
    m_iLastGroupID = iGroup;
}

void TCtUiMsgBoard::ClearMessages()
{
    if (m_pList)
        m_pList->Reset();
}

void TCtUiMsgBoard::PageDown()
{
    if (m_pList)
        m_pList->NextPage();
}

void TCtUiMsgBoard::PageUp()
{
    if (m_pList)
        m_pList->PrePage();
}

void TCtUiMsgBoard::SetChannel(int iChannel)
{
    if (iChannel < 0 || iChannel >= kChannelCount)
    {
        debug_out.DisplayMsg(1, "TCtUiMsgBoard::SetChannel() error !!", "channel %d", iChannel);
        return;
    }
    m_iChannel = iChannel;
}

void TCtUiMsgBoard::SwitchInputChannel(int iInput)
{
    if (m_pInput)
        m_pInput->Text(GUtString(""));
    if (iInput == kInputGeneral || (iInput == kInputGroup && IsInGroup()) || (iInput == kInputGuild && HasGuild()))
        m_iInputChannel = iInput;
}

BOOL TCtUiMsgBoard::IsInputView(const GUiView* pView) const
{
    return pView && pView == m_pInput;
}

void TCtUiMsgBoard::FocusInput()
{
    if (m_pInput)
        GUiSystem::Focus(m_pInput);
}

BOOL TCtUiMsgBoard::IsEditHaveWord() const
{
    return m_pInput && m_pInput->Text().Length() > 0;
}

BOOL TCtUiMsgBoard::HasGuild()
{
    auto* pUi = dynamic_cast<TCtGameUiSystem*>(m_pUISystem);
    TCtGameStage* pStage = pUi ? pUi->GetGameStage() : nullptr;
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    return pMe && pMe->GetAttr(kGuildAttr) != 0;
}
