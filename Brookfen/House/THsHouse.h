#pragma once
// One house on one build area: size and style, owner, vice owners and friends, state, growth level and
// colour, background items, and its two containers, the inside (the interior sub-space) and the outside
// (the yard in the region's space). A container is the placement grid of one side fixed in a scene
// space: the side's house items by item id, and the fixed blocks that give the house its shape.
#include <list>
#include <map>
#include <vector>

#include "Brookfen/House/CHouseBackgroundItem.h"
#include "Brookfen/House/TGridSpace.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class THsHouse;
class THsHouseItem;
class THsHouseStyleInfo;
struct THsHouseBlockInfo;

enum
{
    HOUSEIN_MAX_HEIGHT = 24,
    HOUSEOUT_MAX_HEIGHT = 24,
};

class THsHouseContainer : public TGridSpace, public TGridSystem
{
  public:
    enum
    {
        kItemIDs = 4096,
    };

    THsHouseContainer(int iSpaceIndex, float fX, float fY, float fZ, float fCellXY, float fCellZ, int iXLen,
                      int iYLen, int iZLen);
    // Deletes the items and the blocks; what else stands in the grid (creatures) is only taken out.
    ~THsHouseContainer() override;

    void SetHouse(THsHouse* pHouse) { m_pHouse = pHouse; }
    THsHouse* GetHouse() const { return m_pHouse; }
    int GetSpaceIndex() const { return m_iSpaceIndex; }

    // Takes the item under the id (-1 picks a free one): 0, or -1 (logged) when no id is free. An item
    // already held under the id leaves the grid and is deleted first.
    int AddItem(THsHouseItem* pItem, int iID);
    // 0, or -1 (logged) for an unknown id.
    int DelItem(int iID);
    THsHouseItem* FindItem(int iID) const { return m_pItems->Find(iID); }
    int GetItemCount() const { return m_iItemCount; }
    // A walk over the items in id order (at most eight at once); items may be deleted meanwhile.
    THsHouseItem* GetFirstItem(int& iCursor) { return m_pItems->BeginIterate(iCursor); }
    THsHouseItem* GetNextItem(int iCursor) { return m_pItems->IterateNext(iCursor); }
    void EndIterate(int iCursor) { m_pItems->EndIterate(iCursor); }

    // Replaces the blocks with the list's kind-0 entries, each over the whole height.
    void InitialBlockInfo(const std::vector<THsHouseBlockInfo>& vBlock);
    // 1 when the cell lies under a block.
    int IsBlocked(int iX, int iY) const;
    const std::list<TGridSpObj*>& GetBlocks() const { return m_listBlock; }

  private:
    // The first free id the generator gives, else the lowest free one; -1 when all are taken.
    int _PickFreeID() const;
    void _DeleteBlocks();

    GUtSafePtrMap<int, THsHouseItem>* m_pItems;
    int m_iSpaceIndex;
    THsHouse* m_pHouse = nullptr;
    std::list<TGridSpObj*> m_listBlock;
    int m_iItemCount = 0;
};

struct THsViceOwner
{
    int m_iOID = 0;
    int m_iAccount = 0;
    GUtString m_sName;
};

class THsHouse
{
  public:
    enum
    {
        kLevelVisitor = 1,
        kLevelFriend = 2,
        kLevelViceOwner = 3,
        kLevelOwner = 4,
        kLevelItemOwner = 5,
        kLevelGameMaster = 6,
    };

    THsHouse(int iSizeType, int iStyleType, int iOutsideSpace, int iInsideSpace);
    virtual ~THsHouse();
    THsHouse(const THsHouse&) = delete;
    THsHouse& operator=(const THsHouse&) = delete;

    // 0 added, 1 already a friend (the first name stays).
    virtual int AddFriend(int iOID, const GUtString& sName);
    virtual int DelFriend(int iOID);
    // The first vice owner becomes the owner: 0, or -1 without vice owners.
    virtual int PromoteViceOwner();
    virtual void UpdateAllItems(int iValue);
    virtual void SetLockState(int iState) { m_iLockState = iState; }
    virtual int GetHouseValue(int) { return 0; }
    // Refills both containers' blocks from the style and takes its style and the colour.
    virtual int ChangeStyle(const THsHouseStyleInfo* pStyle, int iColorType);

    // Build the side's container in the key's space from the style: 0, or -1 (nothing built) when the
    // style or the space is missing.
    int InitInside(const THsHouseStyleInfo* pStyle, int iSpaceKey);
    int InitOutside(const THsHouseStyleInfo* pStyle, int iSpaceKey);
    THsHouseContainer* GetInside() const { return m_pInside; }
    THsHouseContainer* GetOutside() const { return m_pOutside; }
    // 1 after loading the style's inside scene, 0 when it was there already or cannot be loaded.
    int LoadInsideScene(const THsHouseStyleInfo* pStyle);
    // The growth row's item number for the side; 0 without a row.
    int GetItemLimit(int bInside) const;
    // The player's level (GM, owner, vice owner, friend, visitor) against the required one. It gates
    // screens only; the server decides.
    int HasPrivilege(int iOID, int iAccount, int bIsGameMaster, int iRequired) const;

    int AddViceOwner(int iOID, int iAccount, const GUtString& sName);
    int DelViceOwner(int iOID);
    int FindViceOwner(int iOID, THsViceOwner& out) const;
    int FindViceOwnerByAccount(int iAccount, THsViceOwner& out) const;
    int IsViceOwner(int iOID, THsViceOwner* pOut = nullptr) const;
    const std::list<THsViceOwner>& GetViceOwners() const { return m_listViceOwner; }
    void ClearViceOwners() { m_listViceOwner.clear(); }
    const std::map<int, GUtString>& GetFriends() const { return m_mapFriend; }
    void ClearFriends() { m_mapFriend.clear(); }

    int GetHouseID() const { return m_iHouseID; }
    int GetHouseType() const { return m_iSizeType; }
    int GetStyleType() const { return m_iStyleType; }
    void SetStyleType(int i) { m_iStyleType = i; }
    int GetColorType() const { return m_nColorType; }
    void SetColorType(int i) { m_nColorType = static_cast<BYTE>(i); }
    int GetHouseLv() const { return m_nHouseLv; }
    void SetHouseLv(int i) { m_nHouseLv = static_cast<BYTE>(i); }
    int GetLockState() const { return m_iLockState; }
    int GetState() const { return m_iState; }
    void SetState(int i) { m_iState = i; }
    const GUtString& GetHouseName() const { return m_sHouseName; }
    void SetHouseName(const GUtString& s) { m_sHouseName = s; }
    int GetInsideSpace() const { return m_iInsideSpace; }
    void SetInsideSpace(int i) { m_iInsideSpace = i; }
    int GetOutsideSpace() const { return m_iOutsideSpace; }
    int GetOwnerOID() const { return m_iOwnerOID; }
    int GetOwnerAccount() const { return m_iOwnerAccount; }
    const GUtString& GetOwnerName() const { return m_sOwnerName; }
    // The remaining charge time the server last gave and the local time (seconds) it arrived; 0 never.
    int64_t GetChargeAnswerTime() const { return m_llChargeAnswerTime; }
    void SetChargeAnswerTime(int64_t ll) { m_llChargeAnswerTime = ll; }
    int GetRemainChargeTime() const { return m_iRemainChargeTime; }
    void SetRemainChargeTime(int i) { m_iRemainChargeTime = i; }
    void SetOwner(int iOID, int iAccount, const GUtString& sName)
    {
        m_iOwnerOID = iOID;
        m_iOwnerAccount = iAccount;
        m_sOwnerName = sName;
    }
    CHouseBackgroundItemList& GetBackgroundItems() { return m_BackgroundItems; }

  protected:
    // Builds one side; the text names the container in the creation check.
    THsHouseContainer* _MakeContainer(const THsHouseStyleInfo* pStyle, int iSpaceKey, bool bInside);

    THsHouseContainer* m_pInside = nullptr;
    THsHouseContainer* m_pOutside = nullptr;
    CHouseBackgroundItemList m_BackgroundItems;
    int m_iHouseID = 0;
    int m_iSizeType;
    int m_iStyleType;
    int m_iLockState = 0;
    int m_iState = 1;
    GUtString m_sHouseName;
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iInsideSpace;
    int m_iOutsideSpace;
    int m_iOwnerOID = 0;
    int m_iOwnerAccount = 0;
    GUtString m_sOwnerName;
    std::list<THsViceOwner> m_listViceOwner;
    std::map<int, GUtString> m_mapFriend;
    int64_t m_llChargeAnswerTime = 0;
    int m_iRemainChargeTime = 0;
    std::list<int> m_listMember;
    int m_iValue3 = 0;
    int m_iValue4 = 0;
    int m_iValue5 = 0;
    BYTE m_nHouseLv = 0;
    BYTE m_nColorType = 0;
};
