#pragma once
// Reading and clicking the quest screens' boards: every message as (text, font, group), and a click on
// the line view of a group followed by the screen's child click.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "support/QuestScreenFixtures.h"

#include <string>
#include <tuple>
#include <vector>

struct BoardLine
{
    std::string sText;
    int iFont;
    int iGroup;
    bool operator==(const BoardLine& o) const
    {
        return sText == o.sText && iFont == o.iFont && iGroup == o.iGroup;
    }
};

inline std::ostream& operator<<(std::ostream& os, const BoardLine& l)
{
    return os << "{" << l.sText << ", font " << l.iFont << ", group " << l.iGroup << "}";
}

inline std::vector<BoardLine> BoardLines(GUiMessageBoardEx& board)
{
    std::vector<BoardLine> v;
    for (auto* p = board.GetFirstMessageListData(); p; p = board.GetNextMessageListData())
        v.push_back({p->m_pMessage ? p->m_pMessage->c_str() : "", p->m_iFontID, p->m_iGroupID});
    return v;
}

inline std::vector<std::string> BoardTexts(GUiMessageBoardEx& board)
{
    std::vector<std::string> v;
    for (const BoardLine& l : BoardLines(board))
        v.push_back(l.sText);
    return v;
}

// The first line of a group, or a default line with group -1.
inline BoardLine GroupLine(GUiMessageBoardEx& board, int iGroup)
{
    for (const BoardLine& l : BoardLines(board))
        if (l.iGroup == iGroup)
            return l;
    return {"", -1, -1};
}

// Clicks the first shown line view of the group, then hands the board to the screen as the child clicked.
inline bool ClickGroup(TCtUiBase& screen, GUiMessageBoardEx& board, int iGroup)
{
    board.OnTick(1);
    for (int i = 0; i < board.VisibleLines(); ++i)
        if (GUiTextEx* pView = board.LineView(i); pView && pView->GetGroupID() == iGroup)
        {
            pView->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP));
            screen.OnLClick(&board);
            return true;
        }
    return false;
}

// Hovers the first shown line view of the group and hands the move to the screen.
inline bool HoverGroup(TCtUiBase& screen, GUiMessageBoardEx& board, int iGroup)
{
    board.OnTick(1);
    for (int i = 0; i < board.VisibleLines(); ++i)
        if (GUiTextEx* pView = board.LineView(i); pView && pView->GetGroupID() == iGroup)
        {
            pView->OnMouseIn(GUiEvent(GUIEVENT_MOUSE_IN));
            screen.OnEvent(pView, GUiEvent(GUIEVENT_MOUSE_IN));
            return true;
        }
    return false;
}
