/*
 * Splits a message at its colour tags and stores the pieces one after another, each piece's view
 * placed to the right of the one before. InsertMessage walks the text with a running x, while
 * m_iRowCounter carries the row on from message to message. _PlacePiece stores a piece or refuses
 * it when the views are used up. An insert at position 0 starts a new document at row 0.
 */
#include "KLib/UI/GUiMsgBoardRefined.h"

#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>

namespace
{
const char kTag[] = "<tag color=";
constexpr int kTagBytes = 11;
const char kEnd[] = "</color>";
constexpr int kEndBytes = 8;

GUtString Bytes(const GUtString& s, int iStart, int iCount)
{
    return iCount > 0 ? s.SubString(iStart, iCount) : GUtString();
}
} // namespace

GUiMessageBoardRefined::GUiMessageBoardRefined(int iX, int iY, int iWidth, int iHeight, int iLineHeight,
                                               int iMode, int iViewCount, GUiView* pParent,
                                               const GUiFont* pFont, BOOL bCreate)
    : GUiMessageBoardEx(iX, iY, iWidth, iHeight, iLineHeight, iMode, std::max(0, iViewCount), pParent, pFont,
                        bCreate)
{
}

GUtString GUiMessageBoardRefined::RemoveColorTags(const GUtString& sText)
{
    GUtString s(sText);
    for (const char* p : {kTag, "yellow>", "red>", "green>", "black>", "white>", kEnd})
        s.ReplaceSubString(GUtString(p), GUtString(), TRUE);
    return s;
}

int GUiMessageBoardRefined::AddMessage(const GUtString& sText, int iFontID, int iGroupID)
{
    return InsertMessage(CurMessageSize(), sText, iFontID, iGroupID);
}

BOOL GUiMessageBoardRefined::_PlacePiece(int iPosition, const GUtString& sText, int iFontID, int iGroupID,
                                         int iX, const GUiFont& measure)
{
    // The position indexes m_apLines below, so it must stay under the view count, and the list is
    // held to the same limit. FALSE tells the caller not to count the piece.
    if (iPosition >= m_iVisibleLines || CurMessageSize() >= m_iVisibleLines)
    {
        if (!m_bDropLogged)
            debug_out.DisplayMsg(1, "GUiMessageBoardRefined::InsertMessage() error !",
                                 "more pieces than the %d line views; the rest are dropped", m_iVisibleLines);
        m_bDropLogged = TRUE;
        return FALSE;
    }
    _InsertLine(iPosition, sText, iFontID, iGroupID);
    m_apLines[static_cast<size_t>(iPosition)]->SetPosition(iX, m_iLineHeight * m_iRowCounter);
    // GUiMsgFitBytes takes no font argument, so the measuring font is selected again before the
    // caller goes on cutting.
    GUiSystem::Font(measure, TRUE);
    return TRUE;
}

int GUiMessageBoardRefined::InsertMessage(int iPosition, GUtString sText, int iFontID, int iGroupID)
{
    // View q shows piece q, so a piece goes where the list really puts it.
    const int p = std::clamp(iPosition, 0, CurMessageSize());
    // Each _Width call here uses the message's own font although pieces are stored with iCurFont,
    // so neighbours meet edge to edge only if the colour fonts have equal glyph widths.
    const GUiFont& measure = _FontFor(iFontID);
    int iCurFont = iFontID;
    int k = 0;
    int x = 0;
    if (p == 0)
    {
        m_iRowCounter = 0;
        m_bDropLogged = FALSE;
    }
    const BOOL bFits = _Width(RemoveColorTags(sText), measure) <= Width();
    auto place = [&](const GUtString& s)
    {
        if (_PlacePiece(p + k, s, iCurFont, iGroupID, x, measure))
            ++k;
        x += _Width(s, measure);
    };
    // Too wide a document: a tagged piece that would pass the right edge starts the next row.
    auto wrap = [&](const GUtString& s)
    {
        // On a board 200 wide with x at 150, a piece of 50 stays and one of 51 moves down. The
        // test x > 0 keeps a piece already at the left edge from leaving an empty row.
        if (!bFits && x > 0 && x + _Width(s, measure) > Width())
        {
            ++m_iRowCounter;
            x = 0;
        }
    };
    int v = sText.FindSubString(GUtString(kTag));
    while (v >= 0)
    {
        if (v > 0)
        {
            const GUtString sBefore = Bytes(sText, 0, v);
            wrap(sBefore);
            place(sBefore);
        }
        int iName = 0;
        if (v + kTagBytes < sText.Length())
        {
            switch (sText.GetAt(v + kTagBytes))
            {
            case 'y':
                iCurFont = 3;
                iName = 6;
                break;
            case 'g':
                iCurFont = 1;
                iName = 5;
                break;
            case 'r':
                iCurFont = 2;
                iName = 3;
                break;
            case 'w':
                iCurFont = 0;
                iName = 5;
                break;
            default:
                break;
            }
        }
        // The last 1 steps over the closing bracket. A tag at 2 with the name red starts its run
        // at 2 + 11 + 3 + 1 = 17; a two-byte run ends at 19, and 19 + 8 = 27 bytes are then
        // removed.
        const int iStart = v + kTagBytes + iName + 1;
        const int iEnd = iStart <= sText.Length() ? sText.FindSubString(GUtString(kEnd), TRUE, iStart) : -1;
        GUtString sRun;
        if (iEnd < 0)
        {
            // An unclosed tag colours the rest of the text.
            sRun = Bytes(sText, iStart, sText.Length() - iStart);
            sText.Empty();
        }
        else
        {
            sRun = Bytes(sText, iStart, iEnd - iStart);
            sText.RemoveLeftString(iEnd + kEndBytes);
        }
        wrap(sRun);
        place(sRun);
        v = sText.FindSubString(GUtString(kTag));
    }
    if (bFits || x + _Width(sText, measure) <= Width())
    {
        // The rest is placed even when it is empty, so an empty message still takes a row.
        place(sText);
        ++m_iRowCounter;
        return k;
    }
    if (x > 0)
    {
        ++m_iRowCounter;
        x = 0;
    }
    while (!sText.IsEmpty() && _Width(sText, measure) > Width())
    {
        // Each cut has to take at least one byte, or the text would not shrink and the loop would
        // not end.
        const int c = GUiMsgFitBytes(sText, Width());
        x = 0;
        place(Bytes(sText, 0, c));
        sText.RemoveLeftString(c);
        ++m_iRowCounter;
    }
    // Cuts forced past a glyph wider than the board can use the text up.
    if (sText.IsEmpty())
        return k;
    x = 0;
    place(sText);
    ++m_iRowCounter;
    return k;
}
