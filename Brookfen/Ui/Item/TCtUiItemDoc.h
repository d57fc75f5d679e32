#pragma once
// The item description window (screen 13): the name and kind of one item, its included skill, its
// requirements, facts and value lines on a document board, and up to three option windows beside it. It
// places itself beside the screen that opened it and is rebuilt whenever it is marked by an opening or a
// shown timed item's remaining whole minutes change.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Item/TIsItemRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUiBar;
class GUiMessageBoardEx;
class GUiMessageBoardRefined;
class GUiNineGridView;
class GUiText;
class GUiTouch;
class TIsItemRecordEx;
class TIsItemTableEntry;
class TPrPlayer;

class TCtUiItemDoc : public TCtUiBase
{
  public:
    enum
    {
        UI_ITEMDOC_WIDTH = 262,
        UI_ITEMDOC_HEIGHT = 392,
        OPTION_WINDOW_COUNT = 3,
        OPTION_WINDOW_WIDTH = 204,
        OPTION_WINDOW_HEIGHT = 300,
        OPTION_EXP_GAUGE_WIDTH = 126,
        OPTION_EXP_GAUGE_HEIGHT = 20,
        OPTION_SKILL_ICON_POS_X = 10,
        OPTION_SKILL_ICON_POS_Y = 70,
        MARK_COUNT = 5,
        LINE_HEIGHT = 14,
        // Longest line a board is given; longer texts are cut at a whole character.
        MAX_LINE_BYTES = 1023,
    };

    TCtUiItemDoc(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, int _cornerTL_X, int _cornerTL_Y,
                 int _corner_BR_X, int _corner_BR_Y, const GUtString& sImageSet, GUiView* pParent);
    // The window as the screen table makes it.
    explicit TCtUiItemDoc(GUiView* pParent);
    ~TCtUiItemDoc() override;
    TCtUiItemDoc(const TCtUiItemDoc&) = delete;
    TCtUiItemDoc& operator=(const TCtUiItemDoc&) = delete;

    // Opening: the record, the item number and id written into the held copy, the view the item is drawn
    // in (may be null), the opener's rectangle on the screen (inclusive corners), the owner id kept for
    // closing, the toggle flag (the same item again closes) and the close flag (the close button shows).
    void ShowItemDoc(const TIsItemRecord& record, int iItemNo, int iItemID, GUiView* pAnchor, GUiRect rect,
                     int iOwner, int iToggle, int iClose);
    // A table-only item (no instance) by number.
    void ShowItemTip(int iItemNo, GUiObject* pAnchor, const GUiRect& rect, int iOwner);
    int IsShowing(int iItemID, int iItemNo) const;
    // 1 when the description was rebuilt; the refresh gate comes first, the layout step last.
    int RefreshItemDoc();

    // Who opened the window: a screen id, an inventory page's locus - 10, or -1.
    virtual int GetOwnerId() const { return m_iOwnerId; }

    // Line writers; the colour is an index into the board's fonts.
    void AddDocLine(GUiMessageBoardEx* pBoard, const GUtString& sText, int iColor, int iTag);
    void AddLine(const GUtString& sText, int iColor);
    void AddLineIf(const GUtString& sText, int iValue, int iColor);
    void AddNumberLine(GUtString sText, int iValue, int iColor);
    void AddTextLine(GUtString sText, const GUtString& sSecond, int iColor);
    void AddOptionBoardLine(const GUtString& sText, int iOption, int iColor);
    void ClearDoc();
    void AddAttackLine(const TIsItemTableEntry* pRow, int iBonus);
    void AddMagicAttackLine(const TIsItemTableEntry* pRow, int iBonus);
    void AddDefenseLine(const TIsItemTableEntry* pRow, int iBonus);
    void AddMagicDefenseLine(const TIsItemTableEntry* pRow, int iBonus);
    void AddParamLines(TIsItemRecordEx* pItem, int bRobot, int bValuesOff);
    void AddParamLine(int iLabelID, int iValue, int iBonus, const TIsItemTableEntry* pRow, int iKind);
    static int GetParamNameId(int bPositive, int bRobot, int iKind);
    static GUtString GetWeaponTypeName(int iCategory, int iPart);

    // Screen and view operations.
    int OnLClick(GUiObject* pView) override;
    GUtString UiName() override { return GUtString("UiItemDoc"); }
    void ResetUI() override { CloseUi(); }
    void OnUiClose() override;
    uint32_t ClassID() const override { return 0x2000022; }
    void ResizeX(float fFactor) override;
    void ResizeY(float fFactor) override;
    void Resize(float fX, float fY) override;

    // What the window holds and shows.
    int GetItemID() const { return m_iItemID; }
    int GetItemNo() const { return m_iItemNo; }
    int GetIncludedSkillID() const { return m_iIncludedSkillID; }
    const TIsItemRecord& GetHeldItem() const { return m_HeldItem; }
    int GetBonusTagCount() const { return m_iBonusTagCount; }
    BOOL IsMarked() const { return m_bMarked; }
    GUiMessageBoardEx* GetNameBoard() const { return m_pNameBoard; }
    GUiMessageBoardEx* GetSkillBoard() const { return m_pSkillBoard; }
    GUiMessageBoardRefined* GetDocBoard() const { return m_pDocBoard; }
    GUiText* GetSkillCaption() const { return m_pSkillCaption; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiView* GetSkillFrame() const { return m_pSkillFrame; }
    GUiView* GetSkillIcon() const { return m_pSkillIcon; }
    GUiView* GetOptionSkillIcon(int i) const { return _InOptions(i) ? m_pOptionSkillIcon[i] : nullptr; }
    GUiView* GetExpBarBG() const { return m_pExpBarBG; }
    GUiBar* GetExpBar() const { return m_pExpBar; }
    GUiView* GetMark(int i) const { return (i >= 0 && i < MARK_COUNT) ? m_apMark[i] : nullptr; }
    GUiView* GetOptionWindow(int i) const { return _InOptions(i) ? m_pOptionWindow[i] : nullptr; }
    GUiMessageBoardEx* GetOptionBoard(int i) const { return _InOptions(i) ? m_pOptionBoard[i] : nullptr; }
    GUiView* GetOptionExpBarBG(int i) const { return _InOptions(i) ? m_pOptionExpBarBG[i] : nullptr; }
    GUiBar* GetOptionExpBar(int i) const { return _InOptions(i) ? m_pOptionExpBar[i] : nullptr; }
    GUiView* GetOptionMark(int i, int j) const
    {
        return _InOptions(i) && j >= 0 && j < MARK_COUNT ? m_apOptionMark[i][j] : nullptr;
    }

  private:
    static bool _InOptions(int i) { return i >= 0 && i < OPTION_WINDOW_COUNT; }
    template <class T> T* _Own(T* p)
    {
        m_vOwned.emplace_back(p);
        return p;
    }
    void _BuildFonts();
    void _BuildControls(const GUiColor& colorKey, int iTLX, int iTLY, int iBRX, int iBRY);
    void _BuildOptionControls();
    // The option boards emptied; option windows, gauges and marks hidden.
    void _HideOptionalParts();
    // Steps past the gate; false when the extension data are missing at the option step.
    bool _Rebuild(const TPrPlayer& me, const TIsItemTableEntry& row, int64_t llNow);
    void _AddRequirementLines(const TPrPlayer& me, const TIsItemTableEntry& row, int iCategory);
    void _AddFactLines(const TIsItemTableEntry& row, int iCategory, int iDurability, bool& rbSection);
    // Returns the robot flag of the option's kind.
    bool _AddOptionItemBlock(const TPrPlayer& me, const TIsItemTableEntry& row, bool bExpired);
    void _AddValueBlock(TIsItemRecordEx& item, const TIsItemTableEntry& row, int iCategory, bool bRobot);
    void _AddRandomValueLines(int iCategory);
    void _FillOptionWindows(const TPrPlayer& me, const TIsItemTableEntry& row, int64_t llNow);
    // Growth and rate lines of an option item at a level on the document board (iOption -1) or an option
    // board; the number of lines written.
    int _AddGrowthLines(int iOption, int iItemNo, int iLevel, const TIsItemTableEntry& row, bool bRobot);
    int _AddRateLines(int iOption, int iItemNo, int iLevel);
    // The description board for iOption -1, else that option board.
    void _AddLineTo(int iOption, const GUtString& sText, int iColor);
    void _ShowMarks(GUiView* const* apMarks, int iBreaks, int iSteps);
    // The yellow span of a bonus above 0, counted; empty otherwise.
    GUtString _BonusSpan(int iBonus);
    // "label min ~ max" and the bonus span, green while the minimum plus the bonus is above 0 (or is 0
    // with bZeroIsGreen).
    void _AddRangeLine(const GUtString& sLabel, int iMin, int iMax, int iBonus, bool bZeroIsGreen);
    // The table value under the "+" label while the value plus the bonus is above 0; nothing at 0.
    void _AddDefenceLine(int iValue, int iBonus, int iPlus, const char* pPlus, int iOther, const char* pOther);
    void _Layout(bool bSkillShown);

    int m_iIncludedSkillID = 0;
    int m_iItemID = 0;
    int m_iItemNo = 0;
    int m_iOwnerId = -1;
    std::unique_ptr<GUiFont> m_apNameFont[4];
    TIsItemRecord m_HeldItem;
    BOOL m_bPlaced = FALSE;
    int m_iLeft = 0;
    int m_iRight = 0;
    int m_iX = 0;
    int m_iY = 0;
    BOOL m_bMarked = FALSE;
    BOOL m_bCountdown = FALSE;
    int64_t m_llLastRemaining = 0;
    int m_iBonusTagCount = 0;

    // Every control, deleted children first.
    std::vector<std::unique_ptr<GUiObject>> m_vOwned;
    GUiNineGridView* m_pBackground = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiMessageBoardEx* m_pNameBoard = nullptr;
    GUiView* m_pSkillIcon = nullptr;
    GUiView* m_pSkillFrame = nullptr;
    GUiMessageBoardEx* m_pSkillBoard = nullptr;
    GUiMessageBoardRefined* m_pDocBoard = nullptr;
    GUiText* m_pSkillCaption = nullptr;
    GUiView* m_pExpBarBG = nullptr;
    GUiBar* m_pExpBar = nullptr;
    GUiView* m_apMark[MARK_COUNT] = {};
    GUiView* m_pOptionWindow[OPTION_WINDOW_COUNT] = {};
    GUiMessageBoardEx* m_pOptionBoard[OPTION_WINDOW_COUNT] = {};
    GUiView* m_pOptionSkillIcon[OPTION_WINDOW_COUNT] = {};
    GUiView* m_pOptionExpBarBG[OPTION_WINDOW_COUNT] = {};
    GUiBar* m_pOptionExpBar[OPTION_WINDOW_COUNT] = {};
    GUiView* m_apOptionMark[OPTION_WINDOW_COUNT][MARK_COUNT] = {};
    GUiView* m_pOptionCashBorder[OPTION_WINDOW_COUNT] = {};
};
