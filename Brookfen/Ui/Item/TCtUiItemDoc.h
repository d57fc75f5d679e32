#pragma once
// The item description window (screen 13) and the screen or item location it describes.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Item/TIsItemRecord.h"

class TCtUiItemDoc : public TCtUiBase
{
  public:
    explicit TCtUiItemDoc(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // No owner: no screen closes it when closing.
    virtual int GetOwnerId() const { return -1; }
    // The tip of an item by number beside its anchor; the stand-in keeps what it was asked to show.
    virtual void ShowItemTip(int iItemNo, GUiObject* /*pAnchor*/, const GUiRect& /*rect*/, int iOwner)
    {
        m_iShownItem = iItemNo;
        m_iShownOwner = iOwner;
        Visible(TRUE, TRUE);
    }
    void OnUiClose() override
    {
        m_iShownItem = 0;
        Visible(FALSE, TRUE);
    }
    // The document of an item record, its place named by two values, beside the anchor (none: the
    // rectangle alone); the stand-in keeps the record and the values it was given.
    virtual void ShowItemDoc(const TIsItemRecord& record, int iPlace, int iPlaceKind, GUiView* /*pAnchor*/,
                             const GUiRect& /*rect*/, int iOwner, int iToggle, int iLast)
    {
        m_DocRecord = record;
        m_aiDocValues[0] = iPlace;
        m_aiDocValues[1] = iPlaceKind;
        m_aiDocValues[2] = iToggle;
        m_aiDocValues[3] = iLast;
        m_iShownItem = record.m_iItemNo;
        m_iShownOwner = iOwner;
        Visible(TRUE, TRUE);
    }
    int GetShownItem() const { return m_iShownItem; }
    int GetShownOwner() const { return m_iShownOwner; }
    const TIsItemRecord& GetDocRecord() const { return m_DocRecord; }
    // The place's two values, the toggle flag and the last flag of the last document shown.
    const int* GetDocValues() const { return m_aiDocValues; }

  protected:
    int m_iShownItem = 0;
    int m_iShownOwner = -1;
    TIsItemRecord m_DocRecord;
    int m_aiDocValues[4] = {0, 0, 0, 0};
};
