#pragma once
// The talk board (screen 5), in the form the chat system uses: lines added in a group (which picks the
// line's font and colour) and the chat system the board sends speech through.
#include "KLib/Utility/GUtString.h"

class TCtChatSystem;

class TCtUiMsgBoard
{
  public:
    virtual ~TCtUiMsgBoard() = default;

    // Appends the line in the group's font and colour; the text is shown as it is, never interpreted. The
    // server names any 32-bit group: one the board does not know gets its default look.
    virtual void AddMessage(const GUtString& sText, int iGroup) = 0;
    void SetChatSystem(TCtChatSystem* pChatSystem) { m_pChatSystem = pChatSystem; }
    TCtChatSystem* GetChatSystem() const { return m_pChatSystem; }

  protected:
    TCtChatSystem* m_pChatSystem = nullptr;
};
