#pragma once
// The speech and emotion bubbles a player avatar owns: what they were last asked to show. Drawing them is
// the bubble screens' part.
#include "Brookfen/TCtUiMsgBubble.h"
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/Utility/GUtString.h"

class TCtCreature;

class TCtPlayerMsgBubble : public TCtUiMsgBubble
{
  public:
    TCtPlayerMsgBubble(const GUiColor& colour, BOOL bA, BOOL bB, TCtCreature* pOwner)
        : m_Colour(colour), m_bA(bA), m_bB(bB), m_pOwner(pOwner)
    {
    }
    void ShowText(const GUtString& sText) { m_sText = sText; }
    const GUtString& GetText() const { return m_sText; }
    TCtCreature* GetOwner() const { return m_pOwner; }

  private:
    GUiColor m_Colour;
    BOOL m_bA, m_bB;
    TCtCreature* m_pOwner;
    GUtString m_sText;
};

class TCtUiEMBubble
{
  public:
    TCtUiEMBubble(const GUiColor& colour, BOOL bA, BOOL bB, TCtCreature* pOwner)
        : m_Colour(colour), m_bA(bA), m_bB(bB), m_pOwner(pOwner)
    {
    }
    virtual ~TCtUiEMBubble() = default;
    void ShowEmotion(int iEmotion) { m_iEmotion = iEmotion; }
    int GetEmotion() const { return m_iEmotion; }

  private:
    GUiColor m_Colour;
    BOOL m_bA, m_bB;
    TCtCreature* m_pOwner;
    int m_iEmotion = -1;
};
