#pragma once
// The treasure box (screen 22) with its preview figure.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiTreasureBox : public TCtUiBase
{
  public:
    explicit TCtUiTreasureBox(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // The preview figure follows the own player's appearance once the client is ready.
    virtual void OnClientReady() {}
    virtual void AskDestroyItem(int /*iItemId*/, int /*iCount*/) {}
    // Rebuilds the page from the item system's mall storage.
    virtual void RefreshItems() {}
    // While set the box refuses its own item operations (an item is on its way to an inventory).
    virtual void SetBusy(int bBusy) { m_bBusy = bBusy; }
    int IsBusy() const { return m_bBusy; }

  protected:
    int m_bBusy = 0;
};
