#pragma once
// The talk board (screen 5): the message list, the channel selector and the input line. The chat system
// adds its lines here in a group (which picks the line's font and colour) and sends speech through the
// chat system the board is given.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/Utility/GUtString.h"

#include <deque>

class TCtChatSystem;
class TCtIMSystem;
class GUiEdit;
class GUiMessageBoardEx;
class GUiView;

class TCtUiMsgBoard : public TCtUiBase
{
  public:
    enum
    {
        kChannelCount = 5,
        kInputGeneral = 0,
        kInputGroup = 1,
        kInputGuild = 2,
    };

    // A bare board: hidden, neither created nor attached to a UI system, without a list or an input line;
    // its operations answer neutrally. For hosts that keep the lines themselves.
    TCtUiMsgBoard();
    // The screen: its message list and input line, hidden until shown.
    explicit TCtUiMsgBoard(GUiView* pParent);
    ~TCtUiMsgBoard() override;
    TCtUiMsgBoard(const TCtUiMsgBoard&) = delete;
    TCtUiMsgBoard& operator=(const TCtUiMsgBoard&) = delete;

    // Appends the line in the group's font and colour; the text is shown as it is, never interpreted. The
    // server names any 32-bit group: one the board does not know gets its default look.
    virtual void AddMessage(const GUtString& sText, int iGroup);
    // One message of the group: replaced while it is the last one shown this way, else added anew.
    virtual void ShowGroupMessage(const GUtString& sText, int iGroup);
    virtual void ClearMessages();
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }

    // A page of lines down or up, stopping at the ends.
    virtual void PageDown();
    virtual void PageUp();
    virtual int GetChannel() const { return m_iChannel; }
    // 0 to kChannelCount - 1; others are refused.
    virtual void SetChannel(int iChannel);
    // The input line's channel: group only in a group, guild only with a guild; the line is cleared
    // either way.
    virtual void SwitchInputChannel(int iInput);
    int GetInputChannel() const { return m_iInputChannel; }
    virtual BOOL IsInputView(const GUiView* pView) const;
    virtual void FocusInput();
    virtual BOOL IsEditHaveWord() const;

    void SetChatSystem(TCtChatSystem* pChatSystem) { m_pChatSystem = pChatSystem; }
    TCtChatSystem* GetChatSystem() const { return m_pChatSystem; }
    // The friends system the board whispers through, and its recent whisper partners (at most 5, the
    // latest last; a name already there moves to the end).
    void SetIMSystem(TCtIMSystem* pIMSystem) { m_pIMSystem = pIMSystem; }
    TCtIMSystem* GetIMSystem() const { return m_pIMSystem; }
    virtual void AddWhisperName(const GUtString& sName)
    {
        for (auto it = m_WhisperNames.begin(); it != m_WhisperNames.end(); ++it)
            if (*it == sName)
            {
                m_WhisperNames.erase(it);
                break;
            }
        m_WhisperNames.push_back(sName);
        while (m_WhisperNames.size() > 5)
            m_WhisperNames.pop_front();
    }
    const std::deque<GUtString>& GetWhisperNames() const { return m_WhisperNames; }
    GUiMessageBoardEx* GetMessageList() const { return m_pList; }
    GUiEdit* GetInputLine() const { return m_pInput; }
    int GetLastGroupID() const { return m_iLastGroupID; }

  protected:
    // Whether the own player may speak in its group or its guild.
    virtual BOOL IsInGroup() { return FALSE; }
    virtual BOOL HasGuild();

    TCtChatSystem* m_pChatSystem = nullptr;
    TCtIMSystem* m_pIMSystem = nullptr;
    std::deque<GUtString> m_WhisperNames;
    GUiMessageBoardEx* m_pList = nullptr;
    GUiEdit* m_pInput = nullptr;
    int m_iChannel = 0;
    int m_iInputChannel = kInputGeneral;
    int m_iLastGroupID = -1;
};
