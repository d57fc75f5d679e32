#pragma once
// The quest dialog (screen 81) and the NPC it talks for. Its content record holds the one quest it shows;
// the quest side writes it, the dialog lays it out.
#include "Brookfen/TCtQuestScreenContent.h"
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

    TCtQuestDialogContent& GetContent() { return m_Content; }
    // An empty record reads as an offered quest without id; the reward choice goes too.
    void ClearContent();
    void SetContentDirty() { m_bContentDirty = true; }
    bool IsContentDirty() const { return m_bContentDirty; }
    int GetSelectedReward() const { return m_iSelectedReward; }

  protected:
    TCtQuestDialogContent m_Content;
    bool m_bContentDirty = false;
    int m_iSelectedReward = -1;
};
