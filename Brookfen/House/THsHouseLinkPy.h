#pragma once
// "HouseSysPy", the module house item scripts call. Every function acts on the current house item: the
// item whose script is running, named by a THsCurrentHouseItemScope around each call into a script.
class SPySystem;
class THsHouseItem;

class THsHouseLinkPy
{
  public:
    // Creates the module in the host: 0, or -1.
    static int InitModule(SPySystem* pHost);

    static void SetCurrentHouseItem(THsHouseItem* pItem);
    static THsHouseItem* GetCurrentHouseItem();
    // A deleted item must not stay current.
    static void ForgetItem(THsHouseItem* pItem);
};

// Names the item current for the scripts it calls, and the previous one again afterwards.
class THsCurrentHouseItemScope
{
  public:
    explicit THsCurrentHouseItemScope(THsHouseItem* pItem) : m_pPrevious(THsHouseLinkPy::GetCurrentHouseItem())
    {
        THsHouseLinkPy::SetCurrentHouseItem(pItem);
    }
    ~THsCurrentHouseItemScope() { THsHouseLinkPy::SetCurrentHouseItem(m_pPrevious); }
    THsCurrentHouseItemScope(const THsCurrentHouseItemScope&) = delete;
    THsCurrentHouseItemScope& operator=(const THsCurrentHouseItemScope&) = delete;

  private:
    THsHouseItem* m_pPrevious;
};
