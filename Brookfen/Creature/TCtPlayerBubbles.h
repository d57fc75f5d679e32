#pragma once
// The speech bubble a creature (player, monster, NPC) owns: what it was last asked to show. Drawing it is
// the bubble screens' part.
#include "Brookfen/Ui/Social/TCtUiEMBubble.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/Utility/GUtString.h"

class TCtCreature;

class TCtCreatureMsgBubble : public TCtUiMsgBubble
{
  public:
    TCtCreatureMsgBubble(const GUiColor& colour, BOOL bA, BOOL bB, TCtCreature* pOwner)
        : m_Colour(colour), m_bA(bA), m_bB(bB), m_pOwner(pOwner)
    {
    }
    void ShowText(const GUtString& sText)
    {
        m_sText = sText;
        SetVisible(TRUE);
    }
    const GUtString& GetText() const { return m_sText; }
    TCtCreature* GetOwner() const { return m_pOwner; }

  private:
    GUiColor m_Colour;
    BOOL m_bA, m_bB;
    TCtCreature* m_pOwner;
    GUtString m_sText;
};
