/*
 * Declares the window class and the small icon record it uses; apart from the short accessors, the
 * work is only declared here. The virtual refresh and show methods take data in, OnControl takes
 * the passing of time, and OnLClick takes the player's input. Three integers, mIsPlaying,
 * mPlayStep and mPlayFrame, hold the place in the opening sequence between two updates. Widgets
 * are held as raw pointers that start null, and the getters hand them out without giving up
 * ownership.
 */
#pragma once
// The fortune box screen (101): a tab per box kind, the kind's need item and its prize list, and four
// closed boxes. A box click with the need item held sends the challenge and waits; the server's prize
// opens the chosen box in four steps, one frame per game update, and "Once more?" puts the boxes back.
#include "Brookfen/Item/TCtFortuneSystemMsg.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <vector>

// These classes appear here only as pointers, so naming them is enough and the header does not
// pull in their definitions.
class GUiScrollBar;
class GUiText;
class GUiTouch;
class TCtFortuneSystem;

// An item icon and the count written on it; both null when empty.
struct SFortuneIcon
{
    GUiView* pView = nullptr;
    GUiText* pText = nullptr;
};

class TCtUiFortune : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    // Screen numbers, array sizes and pixel measures share one unnamed enum so that they can serve
    // as array bounds below. kBoxes and kKinds are both 4 but size different arrays, so changing
    // one must not change the other.
    enum
    {
        kScreenID = 101,
        kPayBankScreen = 97,
        kPayMenuScreen = 106,
        kItemDocScreen = 13,
        kBackpackScreen = 49,
        kBoxes = 4,
        kKinds = 4,
        kPrizeRows = 12,
        FORTUNE_ITEM_ICON_GRID = 28,
        // The backing picture measures 3 by 4 cells of 28 pixels plus one pixel for the closing
        // line: 3 * 28 + 1 = 85 and 4 * 28 + 1 = 113.
        FORTUNE_ITEM_ICON_BACK_WIDTH = 85,
        FORTUNE_ITEM_ICON_BACK_HEIGHT = 113,
        UI_FORTUNE_WIDTH = 534,
        UI_FORTUNE_HEIGHT = 382,
        // Where the chosen box stops before it opens, and its open height.
        kOpenX = 133,
        kOpenY = 149,
        kOpenHeight = 150,
    };
    // Steps of the opening sequence; 5 once stopped.
    enum
    {
        // The steps count from 1, while mPlayStep starts at 0, which is none of them; a window
        // that has not played yet can thus be told from one that stopped.
        PLAY_MOVE = 1,
        PLAY_SMOKE = 2,
        PLAY_GROW = 3,
        PLAY_REVEAL = 4,
        PLAY_STOPPED = 5,
    };

    TCtUiFortune(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                 GUiView* pParent);
    ~TCtUiFortune() override;

    int OnLClick(GUiObject* pChild) override;
    // A right click ends here: it reports 1 and does not reach the base class.
    int OnRClick(GUiObject*) override { return 1; }
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiFortune"); }
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    int OnLDBClick(const GUiObject*) override { return 1; }
    // Resetting is no more than clearing the selection, so state that must go on a reset has to be
    // handled in ClearSelection.
    void ResetUI() override { ClearSelection(); }
    void OnUiOpen() override;
    void OnUiClose() override;

    // Called by the fortune system.
    virtual void RefreshKindTabs();
    virtual void SetScroll(int iPosition);
    virtual void RefreshPrizeList();
    virtual void ShowPrize(int iItemNo, const GUtString& sMessage);
    virtual void SetWaiting(BOOL bWaiting);
    BOOL IsWaiting() const { return mIsWaiting; }

    void ClearSelection();
    void SelectKind(int iKind);
    void SelectBox(int iIndex);
    void SetNeedItem(BOOL bShow, const TFortuneBoxInfo& info);
    void ShowItemIcon(BOOL bShow, int iRank, int iItemNo, int iCount, int iX, int iY);
    void StartPlay();
    void StopPlay();
    void ResetBoxes();
    void ShowRemaining(const TFortuneBoxInfo& info);

    int GetCurKind() const { return mCurKind; }
    int GetCurSelectBox() const { return mCurSelectBox; }
    int IsPlaying() const { return mIsPlaying; }
    int GetPlayStep() const { return mPlayStep; }
    int GetPlayFrame() const { return mPlayFrame; }
    int GetPrizeItemNo() const { return mPrizeItemNo; }
    int GetScrollPos() const { return mScrollPos; }
    // An index outside the array gives null, as does a box whose view is not built, so callers
    // test the result in both cases.
    GUiView* GetSelectBox(int i) const { return i >= 0 && i < kBoxes ? mSelectBox[i] : nullptr; }
    GUiTouch* GetKindTab(int k) const { return k >= 0 && k < kKinds ? mKindTab[k] : nullptr; }
    GUiText* GetKindTabText(int k) const { return k >= 0 && k < kKinds ? mKindTabText[k] : nullptr; }
    // Rank texts and rank areas are bounded by the twelve prize rows, not by the four boxes or
    // kinds.
    GUiText* GetRankText(int i) const { return i >= 0 && i < kPrizeRows ? mRankText[i] : nullptr; }
    GUiView* GetRankArea(int i) const { return i >= 0 && i < kPrizeRows ? mRankArea[i] : nullptr; }
    GUiText* GetKindName() const { return mKindName; }
    GUiTouch* GetCloseButton() const { return mCloseButton; }
    GUiTouch* GetResetButton() const { return mResetButton; }
    GUiTouch* GetBackButton() const { return mBackButton; }
    GUiText* GetRemainText() const { return mRemainText; }
    GUiScrollBar* GetScrollBar() const { return mScrollBar; }
    // Returns the member itself, not a copy: the pointers seen through it change when the window
    // swaps the icon, so they should be read afresh at each use.
    const SFortuneIcon& GetNeedItem() const { return mNeedItem; }
    const SFortuneIcon& GetItemIcon() const { return mItemIcon; }
    GUiView* GetItemIconBack() const { return mItemIconBack; }
    GUiView* GetSmokeLeft() const { return mSmokeLeft; }
    GUiView* GetSmokeRight() const { return mSmokeRight; }
    GUiView* GetBright() const { return mBright; }
    GUiView* GetPrizeIcon() const { return mPrizeIcon; }
    GUiText* GetPrizeMsg() const { return mPrizeMsg; }

  private:
    // The stage's fortune system, or null.
    TCtFortuneSystem* _Fortune() const;
    GUiView* _MakeBox(int i);
    GUiView* _MakeIcon(int iItemNo, int iX, int iY, GUiView* pParent, int iLayerOffset);
    void _CountText(SFortuneIcon& icon, int iCount);
    void _ClearIcon(SFortuneIcon& icon);
    void _ShowItemTip(GUiView* pAnchor, int iItemNo);
    void _CloseItemTip();
    void _LockControls(BOOL bLocked);
    void _Lock(BOOL bOn);
    // Returned by value, so the caller may walk or keep the list without tying it to its source.
    std::vector<TFortunePrize> _CurrentPrizes() const;
    GUiView* _SequenceView(int x, int y, int w, int h, const char* pImage, int iLayer, int iOffset);
    void _PlayStep();
    void _NextStep();
    void _MoveStep();

    int mCurKind = 0;
    int mCurSelectBox = 0;
    int mIsPlaying = 0;
    int mPlayStep = 0;
    int mPlayFrame = 0;
    int mPrizeItemNo = 0;
    int mIsWaiting = 0;
    int mScrollPos = 0;

    GUiView* mLayerBack = nullptr;
    GUiView* mLayerFront = nullptr;
    GUiText* mTitle = nullptr;
    GUiTouch* mCloseButton = nullptr;
    GUiTouch* mResetButton = nullptr;
    GUiText* mResetText = nullptr;
    GUiTouch* mBackButton = nullptr;
    GUiText* mBackText = nullptr;
    // The empty braces set each entry of these arrays to null, which the indexed getters rely on
    // before the widgets exist.
    GUiTouch* mKindTab[kKinds] = {};
    GUiText* mKindTabText[kKinds] = {};
    GUiText* mKindName = nullptr;
    GUiView* mSelectBox[kBoxes] = {};
    GUiView* mSmokeLeft = nullptr;
    GUiView* mSmokeRight = nullptr;
    GUiView* mBright = nullptr;
    GUiView* mPrizeIcon = nullptr;
    GUiText* mPrizeMsg = nullptr;
    GUiText* mRankText[kPrizeRows] = {};
    GUiView* mRankArea[kPrizeRows] = {};
    GUiView* mItemIconBack = nullptr;
    SFortuneIcon mItemIcon;
    SFortuneIcon mNeedItem;
    GUiText* mNeedItemLabel = nullptr;
    GUiText* mRemainText = nullptr;
    GUiScrollBar* mScrollBar = nullptr;
    GUiTouch* mScrollUp = nullptr;
    GUiTouch* mScrollDown = nullptr;
    GUiText* mPrizeListTitle = nullptr;
};
