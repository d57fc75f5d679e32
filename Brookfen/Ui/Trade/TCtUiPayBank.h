#pragma once
// The warehouse of bought items (screen 97): 15 rows a page with page buttons and tabs to the fortune box
// and the market; a row click asks the server to confirm the item, and the confirmation (screen 98) sends
// the take request on Yes. The list is the pay bank system's last reply, largest sort value first.
#include "Brookfen/Item/TCtPayBankSystemMsg.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <vector>

class TCtPayBankSystem;

class TCtUiPayBank : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 97,
        kConfirmScreen = 98,
        kFortuneScreen = 101,
        kMarketScreen = 21,
        kItemDocScreen = 13,
        kCommonDialogScreen = 4,
        kRowsPerPage = 15,
        TCTUIPAYBANK_UI_WIDTH = 206,
        TCTUIPAYBANK_UI_HEIGHT = 375,
        TCTUIPAYBANK_UI_ITEM_LIST_SPACE = 20,
        // The window is centred as if it were this wide.
        kCentringWidth = 764,
    };

    TCtUiPayBank(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                 GUiView* pParent);
    ~TCtUiPayBank() override;

    int OnLClick(GUiObject* pChild) override;
    int OnRClick(GUiObject*) override { return 1; }
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiPayBank"); }
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    int OnLDBClick(const GUiObject*) override { return 1; }
    // The window's cancel and the answers to "Over Item Num" release the lock.
    void OnCancel() override;
    void OnOK() override { OnCancel(); }
    using TCtUiBase::OnOK;
    void ResetUI() override { ResetList(); }
    void OnUiOpen() override;
    void OnUiClose() override;

    // Called by the pay bank system.
    virtual void ResetList();
    virtual void AddEntry(TPBIsBankItem entry);
    virtual void RemoveEntry(int iEntryId);
    // A copy; all zero when no entry has the id.
    TPBIsBankItem FindEntry(int iEntryId) const;
    virtual void SetListReady(BOOL bReady);
    virtual void SortEntries();
    virtual void ShowPage();
    virtual void OnEntryRemoved();
    virtual void OnOverItemNum();

    // Pages from 0; an empty list has last page 0.
    unsigned int LastPage() const;
    unsigned int GetPage() const { return mPage; }
    BOOL IsListReady() const { return mListReady; }
    const std::vector<TPBIsBankItem>& GetItemList() const { return mItemList; }
    GUiText* GetRow(int i) const { return i >= 0 && i < kRowsPerPage ? mRows[i] : nullptr; }
    GUiText* GetPageText() const { return mPageText; }
    GUiTouch* GetCloseButton() const { return mCloseButton; }
    GUiTouch* GetFirstPage() const { return mFirstPage; }
    GUiTouch* GetPrevPage() const { return mPrevPage; }
    GUiTouch* GetNextPage() const { return mNextPage; }
    GUiTouch* GetLastPage() const { return mLastPage; }
    GUiTouch* GetFortuneTab() const { return mFortuneTab; }
    GUiTouch* GetMarketTab() const { return mMarketTab; }

  private:
    void _GotoPage(unsigned int uPage);
    void _UpdatePageText();
    void _Lock(BOOL bOn);

    std::vector<TPBIsBankItem> mItemList;
    unsigned int mPage = 0;
    BOOL mListReady = FALSE;

    GUiView* mBackground = nullptr;
    GUiView* mFrame = nullptr;
    GUiText* mTitle = nullptr;
    GUiText* mPageText = nullptr;
    GUiTouch* mCloseButton = nullptr;
    GUiTouch* mFirstPage = nullptr;
    GUiTouch* mPrevPage = nullptr;
    GUiTouch* mNextPage = nullptr;
    GUiTouch* mLastPage = nullptr;
    GUiText* mRows[kRowsPerPage] = {};
    GUiTouch* mFortuneTab = nullptr;
    GUiText* mFortuneLabel = nullptr;
    GUiTouch* mMarketTab = nullptr;
    GUiText* mMarketLabel = nullptr;
};

class TCtUiPayBankConfirm : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 98,
        kItemDocScreen = 13,
        kLines = 3,
        TCTUIPAYBANKCONFIRM_UI_WIDTH = 206,
        TCTUIPAYBANKCONFIRM_UI_HEIGHT = 115,
    };

    TCtUiPayBankConfirm(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                        BOOL bVisible, GUiView* pParent);
    ~TCtUiPayBankConfirm() override;

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiPayBank"); }
    void ResetUI() override { mEntryId = 0; }
    void OnUiOpen() override;
    void OnUiClose() override;

    virtual void ShowConfirm(int iItemNo, int iEntryId);

    int GetEntryId() const { return mEntryId; }
    GUiText* GetLine(int i) const { return i >= 0 && i < kLines ? mLines[i] : nullptr; }
    GUiTouch* GetYesButton() const { return mYesButton; }
    GUiTouch* GetNoButton() const { return mNoButton; }

  private:
    int mEntryId = 0;
    GUiView* mBackground = nullptr;
    GUiView* mFrame = nullptr;
    GUiText* mTitle = nullptr;
    GUiText* mLines[kLines] = {};
    GUiTouch* mYesButton = nullptr;
    GUiText* mYesLabel = nullptr;
    GUiTouch* mNoButton = nullptr;
    GUiText* mNoLabel = nullptr;
};
