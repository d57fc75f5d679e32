#pragma once
// The NPC talk system with what it sends kept, over the board and 3D control a test gives it; no NPC is
// known to it.
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "support/TestMessages.h"

#include <vector>

namespace qmtest
{
class SentTalkSystem : public TCtAiTalkSystem
{
  public:
    explicit SentTalkSystem(GDsApp* pApp) : TCtAiTalkSystem(pApp) {}
    std::vector<std::vector<unsigned char>> m_Sent;
    TCtUiAiTalkBoard* m_pBoard = nullptr;
    TCt3DControl* m_pControl = nullptr;

  protected:
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }
    TCtUiAiTalkBoard* _GetBoard() override { return m_pBoard; }
    TCt3DControl* _Get3DControl() override { return m_pControl; }
    TCtNPC* _GetNPC(int) override { return nullptr; }
};
} // namespace qmtest
