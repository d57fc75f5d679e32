#pragma once
// The client's item system: the own player's items, the other item places the server shows, and the
// items lying in the world, kept by item id.
#include "Brookfen/TCtItem.h"
#include "Brookfen/TCtObjectMap.h"
#include "Brookfen/TIsItemSystem.h"

class TIsItemRecord;

class TCtItemSystem : public TIsItemSystem
{
  public:
    explicit TCtItemSystem(GDsApp* pApp);
    ~TCtItemSystem() override;

    void OnInitialize() override;
    virtual void OnAnimate(int) {}

    virtual void AskDropItem(int, int) {}
    // 0 when no option of the item stands against dropping it.
    virtual int CheckItemOptions(const TIsItemRecord*) { return 0; }
    // 0 when the pick-up is asked for.
    virtual int GrabGroundItem(int) { return -1; }

    // The own player's items.
    TIsItemList& GetInventory() { return m_Inventory; }

    // The items lying in the world by id; null for an unknown id.
    virtual TCtItem* GetGroundItem(int iID) { return m_GroundItems.Find(iID); }
    TCtObjectMap<TCtItem>& GetGroundItemList() { return m_GroundItems; }
    // Takes the item; FALSE for a null item or an id already known.
    BOOL AddGroundItem(TCtItem* pItem);
    BOOL RemoveGroundItem(int iID) { return m_GroundItems.Remove(iID); }

  private:
    TIsItemList m_Inventory;
    TCtObjectMap<TCtItem> m_GroundItems;
};
