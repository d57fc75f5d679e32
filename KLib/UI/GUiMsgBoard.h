#pragma once
// The message board: a scrolling column of one-line texts (a chat log). Long messages are broken to the
// board's width, the oldest lines are dropped beyond a maximum, an optional scroll bar scrolls through the
// stored lines, and a fixed set of line views is rotated rather than set again when the board scrolls.
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtLList.h"

#include <vector>

class GUiScrollBar;

// Bytes of s that fit iPixels in the current UI font, but at least one whole character (two bytes for a
// lead byte) so that a glyph wider than the board still makes progress; 0 only for an empty text.
int GUiMsgFitBytes(const GUtString& s, int iPixels);

// One stored line. A line may carry a text sprite instead of its string; that sprite is deleted with it.
class GUiMessageListData : public GUtListData
{
  public:
    GUiMessageListData();
    GUiMessageListData(const GUiMessageListData&) = delete;
    GUiMessageListData& operator=(const GUiMessageListData&) = delete;
    ~GUiMessageListData() override;

    // Whether p is a line not yet deleted: boards delete lines as they drop them, and a script's handle
    // to one is checked before every use.
    static BOOL IsLiveRecord(const GUiMessageListData* p);

    int m_iFontID = -1;
    GUtString* m_pMessage = nullptr;
    SPRITEid m_idText = 0;
    int m_iRenderLayer = 0;
};

class GUiFontListData : public GUtListData
{
  public:
    explicit GUiFontListData(GUiFont* pFont = nullptr) : m_pFont(pFont) {}
    GUiFontListData(const GUiFontListData&) = delete;
    GUiFontListData& operator=(const GUiFontListData&) = delete;
    ~GUiFontListData() override { delete m_pFont; }

    GUiFont* m_pFont;
};

class GUiMessageBoard : public GUiView
{
  public:
    GUiMessageBoard(int iX, int iY, int iWidth, int iHeight, int iLineHeight, BOOL bNewestOnTop,
                    GUiView* pParent = nullptr, const GUiFont* pFont = nullptr, BOOL bCreate = FALSE);
    GUiMessageBoard(const GUiMessageBoard&) = delete;
    GUiMessageBoard& operator=(const GUiMessageBoard&) = delete;
    ~GUiMessageBoard() override;

    uint32_t ClassID() const override { return 0x2000009; }
    GUiObject* Clone() const override { return nullptr; }
    BOOL Create() override;
    int OnTick(int iTicks) override;

    void ScrollBar(int iX, int iY, int iWidth, int iHeight, BOOL bVertical, GUiView* pParent = nullptr);
    GUiScrollBar* ScrollBar() const { return m_pScrollBar; }
    void AddFont(const GUiFont& font);
    void ClearFontList();
    // The text is consumed: on return it holds the last stored line's text.
    void AddMessage(GUtString& sText, int iFontID = -1);
    void InsertMessage(int iPosition, GUtString& sText, int iFontID);
    // Appends with the board's own font; the position is not used.
    void InsertMessage(int iPosition, GUtString& sText);
    void CleanMessage();
    int CurMessageSize() { return m_MessageList.GetCount(); }
    void MaxMessageSize(int iMax) { m_iMaxSize = iMax; }
    int MaxMessageSize() const { return m_iMaxSize; }
    void LockBoardAtEnd(BOOL b) { m_bLockAtEnd = b; }
    void PrePage();
    void NextPage();
    void Refresh();

    GUiMessageListData* GetFirstMessageListData();
    GUiMessageListData* GetNextMessageListData();
    GUiMessageListData* GetMessageListData(int iIndex);
    GUtString* GetFirstMessageString();
    GUtString* GetNextMessageString();
    GUtString* GetMessageString(int iIndex);

    int TopLine() const { return m_iTopLine; }
    int VisibleLines() const { return m_iVisibleLines; }
    int DroppedCount() const { return m_iDropped; }
    BOOL IsScrollActive() const { return m_bScrollActive; }
    // The view shown in slot i; null outside 0 .. n-1.
    GUiText* LineView(int i) const;

  protected:
    // The registered font with that id, or the board's own.
    const GUiFont& _FontFor(int iFontID);
    void _Fill(int iView, GUiMessageListData* pLine);
    void _Blank(int iView);
    void _PlaceViews();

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
    BOOL m_bNewestOnTop;
    std::vector<GUiText*> m_apLines;
    GUiScrollBar* m_pScrollBar = nullptr;
    BOOL m_bScrollActive = FALSE;
};
