#pragma once
// The client's housing system: the houses of the region, their items and the own player's edits, with
// the house manager that the 3D control asks about picked nodes.
#include "Brookfen/TCtHouseManager.h"
#include "Brookfen/TNwSubSystem.h"

class TCtHouseSystem : public TNwSubSystem, public TCtHouseManager
{
  public:
    enum
    {
        kFirstMsgID = 11516,
        kLastMsgID = 11644,
    };

    explicit TCtHouseSystem(GDsApp* pApp);
    ~TCtHouseSystem() override;

    void OnInitialize() override;
    virtual void Animate(int) {}

    BOOL IsKickOutMode() const { return m_bKickOutMode; }
    virtual void SetKickOutMode(BOOL bOn) { m_bKickOutMode = bOn ? TRUE : FALSE; }
    virtual void EditControlItem(int) {}
    virtual void AskPutItemToHouseFromBackpack(int, float, float, int) {}
    virtual void AskSelectHouseItem(int, BOOL, int) {}
    virtual void PlaceControlItem() {}
    virtual void AskKickOut(int) {}
    virtual void OnRClickHouseItem(int, BOOL, int, int, int) {}
    virtual void ShowHouseTip(BOOL, int, int, int) {}
    virtual void ShowHouseItemTip(BOOL, int, int, int, BOOL, int) {}
    // Negative when the place is not valid; else the height in fZ.
    virtual int GetSurfaceHeight(float, float, float&) { return -1; }
    virtual float GetControlItemHeight() { return 0.0f; }
    virtual void UpdateVisibleHouses(const GMhVector&) {}

  private:
    BOOL m_bKickOutMode;
};
