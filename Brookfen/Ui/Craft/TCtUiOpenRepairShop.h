#pragma once
// The repair-shop set-up screen (69): the shop sign and a unit price for each repair level the player
// offers, ten levels a page; OK asks the server to open the shop, and closing the window closes the shop.
// The panel exists only while the window is open.
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <map>
#include <vector>

class GUiEdit;
class GUiIMEEdit;
class GUiText;
class GUiTouch;

class TCtUiOpenRepairShop : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 69,
        kWidth = 314,
        kHeight = 262,
        kRows = 10,
        kMaxPrice = 999999999,
    };
    static const char* const kLockReason;

    TCtUiOpenRepairShop(int iX, int iY, GUiView* pParent);
    ~TCtUiOpenRepairShop() override;

    // Opened by a repair-shop skill: the skill, its level index, how many levels may be priced and the
    // repair levels the player holds. Ignored while open.
    void Open(int iSkillID, int iSkillLevel, unsigned uMaxLevelCount, const TCtRepairSkillList& levels);
    // The server's answer to the open request.
    void OnOpenShopResult(BOOL bSuccess);
    void Close();

    int OnLClick(GUiObject* pChild) override;
    int OnKeyDown(BYTE uKey) override;
    void ResetUI() override { Close(); }
    void OnUiClose() override { Close(); }

    BOOL IsOpen() const { return m_bOpen; }
    BOOL IsShopOpened() const { return m_bShopOpened; }
    BOOL IsWaitReply() const { return m_bWaitReply; }
    void SetWaitReply(BOOL b) { m_bWaitReply = b; }
    int GetCurPage() const { return m_iCurPage; }
    int GetPageCount() const { return m_iPageCount; }
    unsigned GetMaxLevelCount() const { return m_iMaxLevelCount; }
    const TCtRepairSkillList& GetLevelList() const { return m_LevelList; }
    const std::map<int, int>& GetPriceMap() const { return m_PriceMap; }
    GUiIMEEdit* GetSignField() const { return m_pSignField; }
    GUiText* GetLevelName(int i) const { return i >= 0 && i < kRows ? m_apLevelName[i] : nullptr; }
    GUiEdit* GetPriceField(int i) const { return i >= 0 && i < kRows ? m_apPriceField[i] : nullptr; }
    GUiText* GetPageLabel() const { return m_pPageLabel; }
    GUiText* GetCountLabel() const { return m_pCountLabel; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiTouch* GetPrevButton() const { return m_pPrevButton; }
    GUiTouch* GetNextButton() const { return m_pNextButton; }
    GUiTouch* GetOKButton() const { return m_pOKButton; }
    GUiTouch* GetCancelButton() const { return m_pCancelButton; }

  private:
    void _CreatePanel();
    void _DestroyPanel();
    void _ShowPage(int iPage);
    void _CommitPrices();
    void _EnableEdits(BOOL bEnable, BOOL bSign);
    void _ChangePage(int iDelta);
    void _DropEditFocus();
    bool _IsEditField(const GUiObject* p) const;
    void _AskOpenShop();
    void _CloseByPlayer();
    bool _PriceFieldOpen(int iKey) const;

    GUiFont* m_pNormalFont = nullptr;
    GUiFont* m_pBlackFont = nullptr;
    GUiView* m_pBackground = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pSignPrompt = nullptr;
    GUiIMEEdit* m_pSignField = nullptr;
    GUiText* m_pLevelHead = nullptr;
    GUiText* m_pPriceHead = nullptr;
    GUiText* m_apLevelName[kRows] = {};
    GUiEdit* m_apPriceField[kRows] = {};
    GUiTouch* m_pCloseButton = nullptr;
    GUiTouch* m_pPrevButton = nullptr;
    GUiTouch* m_pNextButton = nullptr;
    GUiText* m_pPageLabel = nullptr;
    GUiText* m_pCountLabel = nullptr;
    GUiTouch* m_pOKButton = nullptr;
    GUiTouch* m_pCancelButton = nullptr;

    BOOL m_bOpen = FALSE;
    TCtRepairSkillList m_LevelList;
    std::map<int, int> m_PriceMap;
    int m_iCurPage = 0;
    int m_iPageCount = 0;
    BOOL m_bShopOpened = FALSE;
    BOOL m_bWaitReply = FALSE;
    int m_iSkillID = 0;
    int m_iSkillLevel = 0;
    unsigned m_iMaxLevelCount = 0;
    BOOL m_bEditEnable = FALSE;
};
