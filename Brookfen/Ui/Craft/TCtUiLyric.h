#pragma once
// The word-spirit screen (103): an equipment item's option slots and word-spirit items (part code 240),
// in three modes: mounting a word-spirit into a free slot, removing a mounted option, and breaking a
// word-spirit's level cap. Items are dragged in from a backpack page; each operation is checked, asked
// in the common dialog and sent by the item system, whose result message clears the wait. While open the
// 3D control is locked and the trade screens stay closed.
#include "Brookfen/Ui/Craft/TCtSlotIcon.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <cstdint>

class GUiMessageBoardEx;
class GUiText;
class GUiTouch;
class TIsItemRecord;
class TIsItemTableEntry;

class TCtUiLyric : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 103,
        LYRIC_UI_WIDTH = 440,
        LYRIC_UI_HEIGHT = 280,
        LYRIC_UI_START_POS_X = 0,
        LYRIC_UI_START_POS_Y = 0,
        kModeMounting = 0,
        kModeRemoval = 1,
        kModeLimitBreak = 2,
        kOptionRows = 3,
        kSpiritSlot = 3,
        kSpiritPart = 240,
        kCommonDialogScreen = 4,
        kItemScreen = 49,
        kPcTradeScreen = 51,
        kNpcTradeScreen = 50,
    };

    TCtUiLyric(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiLyric() override;

    // What the item system calls.
    virtual int IsOpened() const { return m_bOpened; }
    virtual void RefreshUI();
    virtual void SetWaitResult(int bWait) { m_bWaitResult = bWait; }
    virtual void OnResultOption(int bSuccess);

    int OnLClick(GUiObject* pChild) override;
    int OnDragBegin(GUiView* pView, GUiDragInfo& info) override;
    int OnDragReceive(GUiView* pView, GUiDragInfo& info) override;
    // An accepted drop leaves the item on the screen.
    void OnDragAccept(GUiDragInfo&) override {}
    void OnDragReject(GUiDragInfo& info) override;
    void OnControl(int iSteps) override;
    int OnLDBClick(const GUiObject*) override { return 0; }
    // The window's close and the dialog's cancel alike: cancelling the question closes the screen.
    void OnCancel() override { CloseUi(); }
    // The dialog's OK runs the operation asked, when nothing changed since.
    void OnOK() override;
    using TCtUiBase::OnOK;
    void OnUiOpen() override;
    void OnUiClose() override;
    void Visible(BOOL bShow, BOOL bSecond) override;
    using TCtUiBase::Visible;

    // The checks of the three operations; refusals go to the boards.
    bool _CheckMounting();
    bool _CheckRemoval();
    bool _CheckLimitBreak();
    // The description board (and, for a limit break, the hint board).
    void _ShowOptionDesc();
    int _ShowLimitBreakDesc();

    int GetMode() const { return m_iMode; }
    int GetSelectSlot() const { return m_iSelectSlot; }
    int GetWaitResult() const { return m_bWaitResult; }
    uint32_t GetEquipItemID() const { return m_iEquipItemID; }
    TCtSlotIcon& GetOptionRow(int i) { return *m_pOption[i]; }
    TCtSlotIcon& GetSpiritSlot() { return *m_pSpirit; }
    GUiTouch* GetModeButton(int i) const { return m_pModeButton[i]; }
    GUiTouch* GetCloseTouch() const { return m_pCloseTouch; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiTouch* GetExecuteButton() const { return m_pExecute; }
    GUiView* GetEquipIcon() const { return m_pEquipIcon; }
    GUiView* GetEquipGrid() const { return m_pEquipGrid; }
    GUiText* GetTitle() const { return m_pTitle; }
    GUiText* GetLabel(int i) const { return i == 0 ? m_pLabel1 : m_pLabel2; }
    GUiMessageBoardEx* GetHintBoard() const { return m_pHintBoard; }
    GUiMessageBoardEx* GetDescBoard() const { return m_pDescBoard; }
    GUiMessageBoardEx* GetCostBoard() const { return m_pCostBoard; }

  private:
    struct Asked
    {
        int iMode = -1;
        uint32_t uEquipID = 0;
        uint32_t uItemID = 0;
    };

    void _CloseTradeUI();
    void _SetModeButtons();
    void _ResetBoards(int iHintX, int iHintY, int iHintW, int iHintH);
    // Fills the equipment's icon and rows; false when the panel ends here. rbFree and rbHasOption tell
    // whether a row below the slot count was empty or set.
    bool _ShowEquipment(bool& rbFree, bool& rbHasOption);
    void _NoEquipment();
    void _StartEquipmentPanel(BOOL bSpirit);
    void _MountingPanel();
    void _RemovalPanel();
    void _LimitBreakPanel();
    void _CostLines(int iCost, int iMoney);
    bool _PaysCost(int iCost, int iMoney);
    void _OnClickExecute();
    void _Confirm(const GUtString& sText, const GUiColor& color);
    // What the question is about now: mode, equipment and the option or word-spirit item.
    Asked _Subject() const;
    bool _FindItem(uint32_t uItemID, TIsItemRecord& rOut) const;
    bool _HasItem(uint32_t uItemID) const;
    // The header, the remaining lines and the rate lines of the description builders.
    bool _HeaderLines(const TCtSlotIcon::ItemData& d, const TIsItemTableEntry& row, bool bLifeFirst, bool& rbRobot);
    void _AttrLines(const TCtSlotIcon::ItemData& d, const TIsItemTableEntry& row, int iLevel, bool bRobot);
    void _RateLines(const TCtSlotIcon::ItemData& d);
    bool _Expired(const TCtSlotIcon::ItemData& d, const TIsItemTableEntry& row) const;

    int m_bOpened = 0;
    int m_iMode = kModeMounting;
    int m_iSelectSlot = -1;
    int m_bWaitResult = 0;
    uint32_t m_iEquipItemID = 0;
    Asked m_Asked;

    GUiView* m_pBackground = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiTouch* m_pCloseTouch = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiTouch* m_pExecute = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiTouch* m_pModeButton[3] = {};
    GUiMessageBoardEx* m_pHintBoard = nullptr;
    GUiMessageBoardEx* m_pDescBoard = nullptr;
    GUiMessageBoardEx* m_pCostBoard = nullptr;
    GUiText* m_pLabel1 = nullptr;
    GUiText* m_pLabel2 = nullptr;
    GUiView* m_pEquipGrid = nullptr;
    GUiView* m_pEquipIcon = nullptr;
    TCtSlotIcon* m_pOption[kOptionRows] = {};
    TCtSlotIcon* m_pSpirit = nullptr;
};
