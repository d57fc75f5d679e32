#pragma once
// The friend list window (screen 52): the rows of the friends system's display list.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

#include <list>

class TCtIMSystem;
class FriendInfo;

class TCtUiFriendList : public TCtUiBase
{
  public:
    explicit TCtUiFriendList(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }

    virtual void SetIMSystem(TCtIMSystem* pSystem) { m_pIMSystem = pSystem; }
    TCtIMSystem* GetIMSystem() const { return m_pIMSystem; }
    // Shows the rows (name, online mark, unread mark); the list stays the system's.
    virtual void SetFriendList(const std::list<FriendInfo*>& /*rows*/) {}

  protected:
    TCtIMSystem* m_pIMSystem = nullptr;
};
