#pragma once
// The item description window (screen 13) and the screen or item location it describes.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TCtUiItemDoc : public TCtUiBase
{
  public:
    explicit TCtUiItemDoc(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // No owner: no screen closes it when closing.
    virtual int GetOwnerId() const { return -1; }
    // The tip of an item by number beside its anchor; the stand-in keeps what it was asked to show.
    virtual void ShowItemTip(int iItemNo, GUiObject* /*pAnchor*/, const GUiRect& /*rect*/, int iOwner)
    {
        m_iShownItem = iItemNo;
        m_iShownOwner = iOwner;
        Visible(TRUE, TRUE);
    }
    void OnUiClose() override
    {
        m_iShownItem = 0;
        Visible(FALSE, TRUE);
    }
    int GetShownItem() const { return m_iShownItem; }
    int GetShownOwner() const { return m_iShownOwner; }

  protected:
    int m_iShownItem = 0;
    int m_iShownOwner = -1;
};
