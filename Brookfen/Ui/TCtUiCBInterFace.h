#pragma once
// How the shared dialogs and the NPC trade screen answer whoever opened them. Every hook does nothing
// by default; a requester overrides what it asked for and must outlive the open dialog.
#include "KLib/Utility/GUtString.h"

class GUiDragInfo;

class TCtUiCBInterFace
{
  public:
    // OK, and Cancel: also heard by a request that a newer one replaced.
    virtual void OnOK() {}
    virtual void OnCancel() {}
    // The number and the dialog's copy of the drag information it was opened with (or null).
    virtual void OnNumOK(int, GUiDragInfo*) {}
    virtual void OnNumFail() {}
    virtual void OnTextOK(const GUtString&) {}
    virtual void OnTextFail() {}
    virtual void OnBuyOK(int, int) {}
    virtual void OnSellOK(int, int) {}
    virtual void OnRecycleBuyOK(int, int) {}
    virtual void OnRecycleSellOK(int, int) {}
    virtual void OnTradeFinish() {}
    // A negative answer shows the own player's money.
    virtual int GetTradeMoney(int) { return -1; }

  protected:
    // Requesters are never deleted through the interface.
    ~TCtUiCBInterFace() = default;
};
