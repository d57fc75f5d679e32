#pragma once
// The bank of bought items (screen 97, 15 rows a page) and its take confirmation (screen 98). Until the
// screens are built they keep the list the pay bank system hands them.
#include "Brookfen/Item/TCtPayBankSystemMsg.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <algorithm>
#include <vector>

class TCtUiPayBank : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 97,
        kRowsPerPage = 15,
    };
    explicit TCtUiPayBank(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void ClearList() { m_vItems.clear(); }
    virtual void AddItem(const TPBIsBankItem& item) { m_vItems.push_back(item); }
    // Largest order key first.
    virtual void SortList()
    {
        std::stable_sort(m_vItems.begin(), m_vItems.end(),
                         [](const TPBIsBankItem& a, const TPBIsBankItem& b) { return a.m_iOrderKey > b.m_iOrderKey; });
    }
    virtual void RefreshRows() {}
    virtual void SetListReady(BOOL bReady) { m_bReady = bReady; }
    virtual void RemoveItem(int iSerial)
    {
        m_vItems.erase(std::remove_if(m_vItems.begin(), m_vItems.end(),
                                      [&](const TPBIsBankItem& i) { return i.m_iSerial == iSerial; }),
                       m_vItems.end());
    }
    virtual void ClampPage()
    {
        const int iPages = ((int)m_vItems.size() + kRowsPerPage - 1) / kRowsPerPage;
        if (m_iPage >= iPages)
            m_iPage = iPages > 0 ? iPages - 1 : 0;
    }
    virtual void ShowOverItemNum() {}
    const TPBIsBankItem* FindSerial(int iSerial) const
    {
        for (const TPBIsBankItem& i : m_vItems)
            if (i.m_iSerial == iSerial)
                return &i;
        return nullptr;
    }

    std::vector<TPBIsBankItem> m_vItems;
    BOOL m_bReady = FALSE;
    int m_iPage = 0;
};

class TCtUiPayBankConfirm : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 98,
    };
    explicit TCtUiPayBankConfirm(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    void OnUiClose() override { Visible(FALSE, TRUE); }
    virtual void ShowConfirm(int /*iItemID*/, int iSerial)
    {
        m_iSerial = iSerial;
        Visible(TRUE, TRUE);
    }
    int m_iSerial = 0;
};
