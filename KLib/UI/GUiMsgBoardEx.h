#pragma once
// The message board the game's screens use: the plain board's wrapped, scrolling lines plus a group id
// on every line. Its line views report the mouse to the board, which highlights the hovered group,
// remembers the group last clicked, and can replace, re-font or delete a group's lines. Messages can
// also be cut at a separator character and numbered.
#include "KLib/UI/GUiMsgBoard.h"
#include "KLib/UI/GUiTouch.h"

#include <vector>

class GUiScrollBar;

class GUiMessageListDataEx : public GUiMessageListData
{
  public:
    int m_iGroupID = -1;
};

// A line view that knows the group and font id of the line it shows.
class GUiTextEx : public GUiText
{
  public:
    GUiTextEx(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr,
              const GUtString& sText = GUtString(), int iAlign = ALIGN_LEFT);
    GUiTextEx(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText, int iAlign,
              const GUiFont& font, BOOL bTransparent);
    explicit GUiTextEx(const GUiText& o);

    void SetGroupID(int i) { m_iGroupID = i; }
    int GetGroupID() const { return m_iGroupID; }
    void SetFontID(int i) { m_iFontID = i; }
    int GetFontID() const { return m_iFontID; }
    // A one-pixel frame from (1, 1) to (width - 1, height - 1) drawn into the view's image.
    void DrawBound(const GUiColor& color);

  protected:
    int m_iGroupID = -1;
    int m_iFontID = -1;
};

class GUiMessageBoardEx : public GUiTouch, public GUiMediator
{
  public:
    enum
    {
        MSG_BEGIN_AT_TOP = 2
    };

    GUiMessageBoardEx(int iX, int iY, int iWidth, int iHeight, int iLineHeight, int iMode,
                      GUiView* pParent = nullptr, const GUiFont* pFont = nullptr, BOOL bCreate = FALSE);
    GUiMessageBoardEx(const GUiMessageBoardEx&) = delete;
    GUiMessageBoardEx& operator=(const GUiMessageBoardEx&) = delete;
    ~GUiMessageBoardEx() override;

    BOOL Create() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void Visible(BOOL bVisible) { Visible(bVisible, TRUE); }
    int OnTick(int iTicks) override;
    int WidgetChanged(GUiWidget* pWidget) override;
    void CreateWidgets() override {}

    void ScrollBar(int iX, int iY, int iWidth, int iHeight, BOOL bVertical, GUiView* pParent = nullptr);
    // Used, not owned.
    void ScrollBar(GUiScrollBar* pScrollBar);
    GUiScrollBar* ScrollBar() const { return m_pScrollBar; }
    void AddFont(const GUiFont& font);
    void ClearFontList();
    int AddMessage(const GUtString& sText, int iFontID = -1, int iGroupID = -1);
    // Returns the number of lines stored.
    int InsertMessage(int iPosition, const GUtString& sText, int iFontID, int iGroupID = -1);
    // Appends with font and group -1; the position is not used.
    int InsertMessage(int iPosition, const GUtString& sText);
    void NewAddMessage(const GUtString& sText, int iFontID, int iGroupID = -1, char cSeparator = '#',
                       BOOL bNumbered = FALSE);
    void NewInsertMessage(int iPosition, const GUtString& sText, int iFontID, int iGroupID, char cSeparator,
                          BOOL bNumbered);
    void UpdateMessageByGroupID(const GUtString& sText, int iFontID, int iGroupID);
    void ChangeGroupFont(int iGroupID, int iFontID);
    int GetGroupFontID(int iGroupID);
    void DeleteGroup(int iGroupID);
    void ForceRefreshAll();
    void Refresh();
    void PrePage();
    void NextPage();
    void Reset();
    void CleanMessage() { m_MessageList.Clear(); }
    void MaxMessageSize(int iMax) { m_iMaxSize = iMax; }
    int MaxMessageSize() const { return m_iMaxSize; }
    int CurMessageSize() { return m_MessageList.GetCount(); }
    void LockBoardAtEnd(BOOL b) { m_bLockAtEnd = b; }
    int GetCurIndex() const { return m_iTopLine + m_iVisibleLines - m_iDropped; }
    int GetCurrentGroupID() const { return m_iCurrentGroup; }
    int GetHoverGroupID() const { return m_iHoverGroup; }
    GUiObject* GetHoverObject() const { return m_pHoverObject; }
    BOOL IsNeedRefresh() const { return m_bNeedRefresh; }
    void ClearRefreshDirty() { m_bNeedRefresh = FALSE; }
    void ShowScrollBar(BOOL b) { m_bShowScrollBar = b; }
    void EnableGroupIDInRMouseUp(bool b) { m_bGroupOnRight = b; }
    bool IsEnableGroupIDInRMouseUp() const { return m_bGroupOnRight; }

    GUiMessageListDataEx* GetFirstMessageListData();
    GUiMessageListDataEx* GetNextMessageListData();
    GUiMessageListDataEx* GetMessageListData(int iIndex);
    GUtString* GetFirstMessageString();
    GUtString* GetNextMessageString();
    GUtString* GetMessageString(int iIndex);

    int TopLine() const { return m_iTopLine; }
    int VisibleLines() const { return m_iVisibleLines; }
    int DroppedCount() const { return m_iDropped; }
    BOOL IsScrollActive() const { return m_bScrollActive; }
    GUiTextEx* LineView(int i) const;

  protected:
    // iViewCount below 0: as many views as the height holds.
    GUiMessageBoardEx(int iX, int iY, int iWidth, int iHeight, int iLineHeight, int iMode, int iViewCount,
                      GUiView* pParent, const GUiFont* pFont, BOOL bCreate);
    void _Build(int iHeight, int iViewCount, const GUiFont* pFont, BOOL bCreate);
    void _InsertLine(int iPosition, const GUtString& sText, int iFontID, int iGroupID);
    const GUiFont& _FontFor(int iFontID);
    int _Width(const GUtString& s, const GUiFont& font);
    // The first line of the group and how many lines it has; FALSE when none.
    BOOL _FindGroup(int iGroupID, int& riFirst, int& riCount);
    void _Fill(int iView, GUiMessageListDataEx* pLine);
    void _Blank(int iView);
    void _PlaceViews();
    // Sets every view from the lines under it; used when lines changed under views that did not move.
    void _ShowLines();
    GUiMessageListDataEx* _Line(int i);

    GUtLList m_MessageList;
    GUtLList m_FontList;
    int m_iLastDrawnTop = 0;
    int m_iTopLine = 0;
    int m_iLineHeight;
    int m_iVisibleLines = 0;
    std::vector<GUiPoint> m_SlotPositions;
    int m_iMaxSize = 100;
    int m_iDropped = 0;
    BOOL m_bLockAtEnd = TRUE;
    int m_iMode;
    std::vector<GUiTextEx*> m_apLines;
    int m_iCurrentGroup = -1;
    int m_iHoverGroup = -1;
    GUiObject* m_pHoverObject = nullptr;
    GUiScrollBar* m_pScrollBar = nullptr;
    BOOL m_bScrollActive = FALSE;
    BOOL m_bShowScrollBar = TRUE;
    BOOL m_bOwnsScrollBar = TRUE;
    bool m_bGroupOnRight = false;
    BOOL m_bNeedRefresh = FALSE;
};
