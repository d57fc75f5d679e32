#pragma once
// A board for documents whose lines mix colours: every run between colour tags is stored as a piece of
// its own, drawn in the font that stands for its colour, and the pieces of one message stand side by
// side on one row. Line view i always shows piece i, so a document holds at most as many pieces as the
// board has line views.
#include "KLib/UI/GUiMsgBoardEx.h"

class GUiMessageBoardRefined : public GUiMessageBoardEx
{
  public:
    // The views are as many as iViewCount (one more when the height leaves most of a row).
    GUiMessageBoardRefined(int iX, int iY, int iWidth, int iHeight, int iLineHeight, int iMode,
                           int iViewCount, GUiView* pParent = nullptr, const GUiFont* pFont = nullptr,
                           BOOL bCreate = FALSE);

    int AddMessage(const GUtString& sText, int iFontID, int iGroupID);
    // Returns the number of pieces stored.
    int InsertMessage(int iPosition, GUtString sText, int iFontID, int iGroupID);
    // The text without its colour tags: outside names shown on any board go through it.
    static GUtString RemoveColorTags(const GUtString& sText);

    int RowCounter() const { return m_iRowCounter; }

  protected:
    // Stores a piece and puts its view's sprite at (x, row); a piece past the last view is dropped.
    BOOL _PlacePiece(int iPosition, const GUtString& sText, int iFontID, int iGroupID, int iX,
                     const GUiFont& measure);

    int m_iRowCounter = 0;
    // One log line per document for pieces that find no view.
    BOOL m_bDropLogged = FALSE;
};
