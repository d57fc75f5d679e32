#pragma once
// The house background item list (screen 46): in edit mode, the items the edited house keeps unplaced,
// twelve rows at a time, one of them selected and picked up to be placed. It shows the house's own list
// and only while that list has items; its controls exist between Open and DestroyControls.
#include "Brookfen/Ui/TCtUiBase.h"

#include <cstdint>

class GUiScrollBar;
class GUiText;
class GUiTouch;
class TCtHouse;
class TCtHouseSystem;

class TCtUiHouseBackgroundItemList : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 46,
        HBIL_WIDTH = 384,
        HBIL_HEIGHT = 214,
        kRows = 12,
        kRowY = 24,
        kRowStep = 14,
    };
    TCtUiHouseBackgroundItemList(GUiView* pParent, int iScreenID);
    ~TCtUiHouseBackgroundItemList() override;

    virtual void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    // The edit mode of the house begins: the first rows, no selection.
    void Open(TCtHouse* pHouse);
    void DestroyControls();
    // The rows again from the house's list; nothing while the controls do not exist.
    virtual void Refresh();
    // Asks the house system to reserve the selected item, when it is still listed.
    void PickUp();
    TCtHouse* GetHouse() const;
    bool IsSelectionValid() const;

    int OnLClick(GUiObject* pChild) override;
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;

    int GetHouseID() const { return m_iHouseID; }
    unsigned int GetTop() const { return m_uTop; }
    uint64_t GetSelection() const { return m_uSelection; }
    GUiText* GetName(int i) const { return i >= 0 && i < kRows ? m_apName[i] : nullptr; }
    GUiText* GetCount(int i) const { return i >= 0 && i < kRows ? m_apCount[i] : nullptr; }
    GUiText* GetTotal() const { return m_pTotal; }
    GUiView* GetSelectView() const { return m_pSelect; }
    GUiScrollBar* GetScrollBar() const { return m_pScroll; }
    GUiTouch* GetPickUpButton() const { return m_pPickUp; }
    int GetScreenID() const { return m_iScreenID; }

  private:
    TCtHouseSystem* _System() const;
    int _RowOf(const GUiObject* p) const;

    GUiView* m_pFace = nullptr;
    GUiFont* m_pCaptionFont = nullptr;
    GUiText* m_pCaption = nullptr;
    GUiFont* m_pRowFont = nullptr;
    GUiText* m_apName[kRows] = {};
    GUiText* m_apCount[kRows] = {};
    GUiView* m_pSelect = nullptr;
    GUiScrollBar* m_pScroll = nullptr;
    GUiTouch* m_pUp = nullptr;
    GUiTouch* m_pDown = nullptr;
    GUiTouch* m_pPickUp = nullptr;
    GUiText* m_pTotal = nullptr;
    int m_iScreenID;
    int m_iHouseID = -1;
    unsigned int m_uTop = 0;
    uint64_t m_uSelection = 0;
    TCtHouseSystem* m_pSystem = nullptr;
};
