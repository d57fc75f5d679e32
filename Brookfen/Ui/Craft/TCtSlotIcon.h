#pragma once
// One slot row of the word-spirit screen: a frame whose image names its state ("slot0" normal, "slot1"
// unavailable, "slot2" selected), the item's icon over it and its name beside it, with the six option
// values the row stands for. The row owns its three views; they join the parent's children.
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

class GUiText;
class GUiView;

class TCtSlotIcon
{
  public:
    struct ItemData
    {
        uint32_t uItemID = 0;
        int iItemNo = 0;
        int iLevel = 0;
        int iValue = 0;
        int iValue2 = 0;
        uint32_t uExpireTime = 0;
    };
    enum
    {
        kNormal = 0,
        kUnavailable = 1,
        kSelected = 2,
        kNameWidth = 120,
    };

    TCtSlotIcon(int iX, int iY, int iLayer, GUiView* pParent, const GUiFont& font);
    ~TCtSlotIcon();
    TCtSlotIcon(const TCtSlotIcon&) = delete;
    TCtSlotIcon& operator=(const TCtSlotIcon&) = delete;

    void SetItem(uint32_t uItemID, int iItemNo, int iLevel, int iValue, int iValue2, uint32_t uExpireTime);
    void ClearItem();
    void SetSlotState(int iState, BOOL bRedraw);
    // The frame image from the state; icon and name from the item row, empty without one.
    void Refresh();
    void Visible(BOOL bShow);

    const ItemData& GetItemData() const { return m_Data; }
    bool IsFilled() const { return m_Data.uItemID > 0 && m_Data.iItemNo > 0 && m_Data.iLevel > 0; }
    uint32_t GetItemID() const { return m_Data.uItemID; }
    int GetItemNo() const { return m_Data.iItemNo; }
    int GetValue2() const { return m_Data.iValue2; }
    int GetSlotState() const { return m_iState; }
    GUiView* GetIconView() const { return m_pIcon; }
    GUiView* GetFrameView() const { return m_pFrame; }
    GUiText* GetNameText() const { return m_pName; }

  private:
    int m_iState = kNormal;
    GUiView* m_pFrame = nullptr;
    GUiView* m_pIcon = nullptr;
    GUiText* m_pName = nullptr;
    ItemData m_Data;
};
