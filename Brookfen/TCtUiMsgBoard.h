#pragma once
// The talk board (screen 5), in the form the chat system uses: lines added in a group (which picks the
// line's font and colour) and the chat system the board sends speech through.
#include "KLib/Utility/GUtString.h"

class TCtChatSystem;
class GUiView;

class TCtUiMsgBoard
{
  public:
    virtual ~TCtUiMsgBoard() = default;

    // Appends the line in the group's font and colour; the text is shown as it is, never interpreted. The
    // server names any 32-bit group: one the board does not know gets its default look.
    virtual void AddMessage(const GUtString& sText, int iGroup) = 0;
    // One line of the group: added the first time, its text replaced afterwards.
    virtual void ShowGroupMessage(const GUtString& /*sText*/, int /*iGroup*/) {}

    // The board's own controls for the stage's keys: a page of lines down or up (stopping at the ends),
    // the channel selector (kChannelCount channels), the input line's channel (refused while the player
    // cannot speak there; the input line is cleared either way) and whether a view is its input field.
    enum
    {
        kChannelCount = 5,
        kInputGeneral = 0,
        kInputGroup = 1,
        kInputGuild = 2,
    };
    virtual void PageDown() {}
    virtual void PageUp() {}
    virtual int GetChannel() const { return 0; }
    virtual void SetChannel(int /*iChannel*/) {}
    virtual void SwitchInputChannel(int /*iInput*/) {}
    virtual BOOL IsInputView(const GUiView* /*pView*/) const { return FALSE; }
    void SetChatSystem(TCtChatSystem* pChatSystem) { m_pChatSystem = pChatSystem; }
    TCtChatSystem* GetChatSystem() const { return m_pChatSystem; }

  protected:
    TCtChatSystem* m_pChatSystem = nullptr;
};
