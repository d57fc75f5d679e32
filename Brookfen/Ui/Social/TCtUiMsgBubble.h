#pragma once
// Speech bubbles over creatures' heads. The class-wide operations run over every bubble shown: the
// game stage's update moves and times them, a UI reset hides them all, the stage's end forgets them.
#include "KLib/Utility/GUtTypes.h"

#include <map>
#include <set>

class TCtUiMsgBubble
{
  public:
    virtual ~TCtUiMsgBubble();

    static void UpdateAllBubbles(int iSteps);
    static void HideAllBubbles();
    // Empties the shown bubbles and the bubbles waiting for removal, deleting nothing.
    static void ClearAllBubbles();
    static int GetShownCount() { return (int)ms_MsgBubbleMap.size(); }

    virtual void UpdateTime(int) {}
    virtual void HideBubble() { m_bVisible = FALSE; }

    BOOL IsVisible() const { return m_bVisible; }
    // Set while the creature moves; the bubble's own frame code re-places it over the creature and clears it.
    void SetUpdatePosition(int iUpdate) { m_iUpdatePosition = iUpdate; }
    int GetUpdatePosition() const { return m_iUpdatePosition; }

  protected:
    TCtUiMsgBubble() = default;
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }

  private:
    BOOL m_bVisible = FALSE;
    int m_iUpdatePosition = 0;
    // Creature id to its shown bubble; the creatures own the bubbles.
    static std::map<int, TCtUiMsgBubble*> ms_MsgBubbleMap;
    static std::set<int> ms_MsgBubbleRemoveSet;
};

// The emotion bubbles: the same three passes over the bubbles shown.
void UpdateEMBubbles(int iSteps);
void HideAllEMBubbles();
void ClearEMBubbles();
int GetShownEMBubbleCount();
