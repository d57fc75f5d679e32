#pragma once
// One support-item slot of the refining screen: an item icon and the "1/<count>" text under it, placed on
// the screen's window, with the dropped item's values and the support values of its item-table row.
#include "KLib/Utility/GUtString.h"

#include <cstdint>

class GUiFont;
class GUiText;
class GUiView;
class TIsItemList;

class TCtUiRefineSlot
{
  public:
    // Builds both views on the parent, hidden.
    TCtUiRefineSlot(int iX, int iY, int iLayer, GUiView* pParent, const GUiFont& font);
    // Releases the views too, when the owner has not.
    ~TCtUiRefineSlot();
    TCtUiRefineSlot(const TCtUiRefineSlot&) = delete;
    TCtUiRefineSlot& operator=(const TCtUiRefineSlot&) = delete;

    // Deletes the views; the owner calls it before the parent deletes its children. Safe twice.
    void Release();
    void Visible(int bVisible);

    // From a dropped item; an item number the item table lacks empties icon and text and keeps the values.
    void SetItem(const int& iFirstValue, const int& iItemNo, const int& iCount);
    void GetItem(int* pFirstValue, int* pItemNo, int* pCount) const;
    void Clear();
    void SetIcon(const int& iItemNo);
    void SetIconImage(const GUtString& sImage);
    void SetCountText(const GUtString& sText);
    // Shows how many of the slot's item the list holds; an empty slot is cleared.
    void UpdateCount(const TIsItemList& items);

    int GetSupportFlag1() const { return m_iSupportFlag1; }
    int GetSupportFlag2() const { return m_iSupportFlag2; }
    float GetRateBonus() const { return m_fRateBonus; }
    int GetItemNo() const { return m_iItemNo; }
    GUiView* GetIconView() const { return m_pItemIcon; }
    GUiText* GetCountView() const { return m_pCountText; }

  private:
    GUiView* m_pItemIcon = nullptr;
    GUiText* m_pCountText = nullptr;
    int32_t m_iSupportFlag1 = 0; // 8-bit flags of the row
    int32_t m_iSupportFlag2 = 0;
    float m_fRateBonus = 0.0f;
    int32_t m_iFirstValue = 0;
    int32_t m_iItemNo = 0; // 0: empty
    int32_t m_iCount = 0;
};
