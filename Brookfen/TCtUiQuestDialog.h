#pragma once
// The quest dialog (screen 81) and the NPC it talks for.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TMbNPC;

class TCtUiQuestDialog : public TCtUiBase
{
  public:
    explicit TCtUiQuestDialog(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void SetNPC(TMbNPC* /*pNPC*/) {}
};
