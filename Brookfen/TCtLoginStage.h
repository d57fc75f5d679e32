#pragma once
// The first stage: account login, server and character selection. Coming back from the game to
// change characters, it goes straight to character selection.
#include "Brookfen/TCtStage.h"

class TCtLoginStage : public TCtStage
{
  public:
    TCtLoginStage(int iWidth, int iHeight);
    ~TCtLoginStage() override;

    int GetStageKind() const override { return kStageLogin; }
    // The stage ends itself only once a character is chosen; until then there is nothing to name.
    TCtNextStageTicket* GetNextStageTicket() override { return nullptr; }
    TCtNextStageTicket* GetBackStageTicket() override { return nullptr; }

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    // The common data's re-entry flag as read at construction (0 without common data).
    BOOL IsReentry() const { return m_bReentry; }

  private:
    int m_iWidth;
    int m_iHeight;
    BOOL m_bReentry;
};
