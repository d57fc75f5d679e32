#pragma once
// The house item log (screen 47): a house's sales record, ten records to a page, and the money the house
// holds with a button that asks for it. The server's last answer of each kind is kept for 60 seconds, so
// reopening the window or turning its pages asks again only when the kept answer is stale or belongs to
// another house. The controls exist only while the window is open; the kept answers outlive them.
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <cstdint>
#include <vector>

class GUiFont;
class GUiText;
class GUiTouch;
class TCtHouseSystem;

// The last answer of each log kind (0 sell record, 1 use record), all of one house.
class HouseItemLogCache
{
  public:
    enum
    {
        kKinds = 2,
        // Seconds an answer stays fresh.
        kFreshSeconds = 60,
    };
    virtual ~HouseItemLogCache() = default;

    void Store(int iHouse, const std::vector<THsItemLogEntry>& vRecords, int iKind, int iMoney);
    // TRUE for another house, or when the kind's answer is more than 60 seconds old.
    BOOL IsExpired(int iHouse, int iKind) const;
    const std::vector<THsItemLogEntry>& GetRecords(int iKind) const { return m_avRecords[iKind & 1]; }
    int GetCachedHouse() const { return m_iCachedHouse; }
    int GetMoney() const { return m_iMoney; }

  private:
    std::vector<THsItemLogEntry> m_avRecords[kKinds];
    int m_iCachedHouse = 0;
    int64_t m_allStoredAt[kKinds] = {};
    int m_iMoney = 0;
};

// One record line of a page: name, date, price, target and amount.
class _ItemLogRecordLine
{
  public:
    _ItemLogRecordLine(GUiView* pParent, const GUiFont& font, int iY, int iLayer);
    ~_ItemLogRecordLine();
    _ItemLogRecordLine(const _ItemLogRecordLine&) = delete;
    _ItemLogRecordLine& operator=(const _ItemLogRecordLine&) = delete;

    void SetRecord(const GUtString& sName, int iTime, int iPrice, const GUtString& sTarget, int iAmount);
    void Clear();
    GUiText* GetText(int i) const { return i >= 0 && i < kTexts ? m_apText[i] : nullptr; }
    // "%m/%d %H:%M" in local time; dashes for a time the local time cannot show.
    static GUtString DateText(int iTime);
    // Dashes for 0 and 255, which are no amount.
    static GUtString AmountText(int iAmount);

    enum
    {
        kTexts = 5,
    };

  private:
    GUiText* m_apText[kTexts] = {};
};

class TCtUiHouseItemLog : public TCtUiBase, public HouseItemLogCache
{
  public:
    enum
    {
        kWidth = 586,
        kHeight = 250,
        kLines = 10,
        kHeadings = 5,
    };
    TCtUiHouseItemLog(GUiView* pParent, int iScreenID);
    ~TCtUiHouseItemLog() override;

    void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    // Nothing while open already.
    void Open(int iHouse);
    void Close();
    BOOL IsOpened() const { return m_bOpen; }
    int GetHouseID() const { return m_iHouse; }
    int GetLogKind() const { return m_iKind; }
    int GetPageIndex(int iKind) const { return m_aiPage[iKind & 1]; }

    // Headings of the kind, then a refresh; TRUE when that refresh asked the server.
    BOOL SetLogKind(int iKind);
    // Draws the current page from the kept answer, or asks for a fresh one (TRUE) and leaves the page.
    BOOL Refresh();
    // 1 forward, 0 back, wrapping round.
    void TurnPage(int iDirection);
    int GetPageCount(int iKind) const;
    // Every answer of the server, open window or not.
    void SetItemLog(int iHouse, const std::vector<THsItemLogEntry>& vRecords, int iKind, int iMoney);
    // The money was handed over: both kinds are empty and fresh.
    void ResetLog(int iMoney);

    int OnLClick(GUiObject* pChild) override;
    void ResetUI() override;
    void OnUiClose() override;

    _ItemLogRecordLine* GetLine(int i) const { return i >= 0 && i < kLines ? m_apLines[i] : nullptr; }
    GUiText* GetHeading(int i) const { return i >= 0 && i < kHeadings ? m_apHeading[i] : nullptr; }
    GUiText* GetPageText() const { return m_pPageText; }
    GUiText* GetMoneyText() const { return m_pMoneyText; }
    GUiTouch* GetPreviousButton() const { return m_pPrevious; }
    GUiTouch* GetNextButton() const { return m_pNext; }
    GUiTouch* GetMoneyButton() const { return m_pGetMoney; }
    GUiTouch* GetCloseButton() const { return m_pClose; }

  private:
    void _CreateControls();
    void _DestroyControls();
    // Keeps the kind's page index below its page count.
    void _ClampPage(int iKind);

    int m_iScreenID = 0;
    BOOL m_bOpen = FALSE;
    int m_iKind = 0;
    int m_aiPage[kKinds] = {};
    GUiView* m_pFace = nullptr;
    GUiText* m_apHeading[kHeadings] = {};
    _ItemLogRecordLine* m_apLines[kLines] = {};
    GUiText* m_pMoneyLabel = nullptr;
    GUiText* m_pMoneyText = nullptr;
    GUiText* m_pPageText = nullptr;
    GUiTouch* m_pPrevious = nullptr;
    GUiTouch* m_pNext = nullptr;
    GUiTouch* m_pGetMoney = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiText* m_pTitle = nullptr;
    int m_iHouse = 0;
    TCtHouseSystem* m_pSystem = nullptr;
};
