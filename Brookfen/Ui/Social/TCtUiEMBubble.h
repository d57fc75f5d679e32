#pragma once
// The emotion bubble over a creature: the emotion it was last asked to show. Drawing it is the bubble
// screens' part.
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/Utility/GUtTypes.h"

class TCtCreature;

class TCtUiEMBubble
{
  public:
    TCtUiEMBubble(const GUiColor& colour, BOOL bA, BOOL bB, TCtCreature* pOwner)
        : m_Colour(colour), m_bA(bA), m_bB(bB), m_pOwner(pOwner)
    {
    }
    virtual ~TCtUiEMBubble() = default;
    void ShowEmotion(int iEmotion)
    {
        m_iEmotion = iEmotion;
        m_bVisible = TRUE;
    }
    int GetEmotion() const { return m_iEmotion; }
    void HideBubble() { m_bVisible = FALSE; }
    BOOL IsVisible() const { return m_bVisible; }
    // As the speech bubble's: set while the creature moves.
    void SetUpdatePosition(int iUpdate) { m_iUpdatePosition = iUpdate; }
    int GetUpdatePosition() const { return m_iUpdatePosition; }

  private:
    GUiColor m_Colour;
    BOOL m_bA, m_bB;
    TCtCreature* m_pOwner;
    int m_iEmotion = -1;
    BOOL m_bVisible = FALSE;
    int m_iUpdatePosition = 0;
};
