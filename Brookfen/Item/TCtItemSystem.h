#pragma once
// The client's item system: the own player's items and the other item places the server shows (bank,
// account bank, open containers, mall storage), kept equal to the server's by its item messages, and the
// items lying in the world, kept by item id.
#include "Brookfen/Item/TCtGroundItem.h"
#include "Brookfen/Item/TCtItem.h"
#include "Brookfen/Stage/TCtObjectMap.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "KLib/Utility/GUtTimer.h"

#include <functional>
#include <list>
#include <map>
#include <vector>

class GDsStub;
class TCtGameStage;
class TCtUiBase;
class TCtUiItem;
class MSnSpace;
class TIsItemRecord;
class TIsItemTableEntry;
class TFsSkillTable1Entry;
class TPrPlayer;
class TCtCreature;

// A skill that a worn item, or an option on it, grants.
class TCtItemSkillEntry
{
  public:
    GUtString m_sSkillName;
    GUtString m_sSkillText;
    int m_iForm = 0;
    int m_iSlot = -1;
    int m_iItemID = 0;
    int m_iSkillID = -1;
};

// A row of the add-item table: only its key, an item number.
class TAddItemTableEntry : public GUtTableEntry
{
  public:
    int m_iItemNo = 0;
    void _UpdateByString(const GUtString**) override { m_iItemNo = m_iEntryID; }
};

class TAddItemTable : public GUtTableLoader
{
  public:
    TAddItemTable() : GUtTableLoader(FALSE) {}
    GUtTableEntry* CreateEntry() override { return new TAddItemTableEntry; }
};

class TCtItemSystem : public TIsItemSystem
{
    GUT_DECLARE_MSG_MAP(TCtItemSystem)

  public:
    enum
    {
        kQuestItemEvent = 10009,
        kRegionStub = 8,
        // Screens.
        kDeskViewScreen = 0,
        kCommonDialogScreen = 4,
        kShortcutScreen = 7,
        kTreasureBoxScreen = 22,
        kItemScreen = 49,
        kSkillScreen = 58,
        kRefineScreen = 64,
        kNpcRepairScreen = 92,
        kLyricScreen = 103,
        kSynthesisScreen = 114,
        // Container kinds.
        kBackpack = 0,
        kContainer = 1,
        kBank = 2,
        kMallStorage = 7,
        kAccountBank = 10,
        // Containers, the bank and the account bank have two pages.
        kStorePages = 2,
    };

    explicit TCtItemSystem(GDsApp* pApp);
    ~TCtItemSystem() override;

    // The stage's loading step enables the system here, in its turn among the others.
    void OnInitialize() override { Enable(); }
    void OnStubConnected(GDsStub* pStub) override;
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override;
    void OnHelpCommand(std::deque<GUtString>& help) override;
    // Ground items: countdowns on the network tick, spin, blink and flight on every frame.
    void OnFrameUpdate(int iSteps) override;
    virtual void UpdateGroundItems(int iSteps);
    // A monster's fall lets its held drops fly from its position.
    void ReleaseMonsterDrops(int iMonsterOID, const float* pfSource);
    void OnBindingItemAnswer(int bOK);
    void SendGrabItem(int iID);
    void AskBindingItemGrab(int iID);
    TCtItem* CreateItemModel(int iItemNo, int iRefine, int iSpaceID, const float* pfPos, BOOL bGround,
                             BOOL bLoadNow, BOOL bShare);
    void CreateGroundItemModel(TCtGroundItem& entry, const float* pfSource);
    // The refine texture of an item row at a refine level; FALSE when it has none or its name would
    // leave the texture folder.
    BOOL GetEfficacyTexturePath(const TIsItemTableEntry& row, int iRefine, GUtString& sPath);
    std::list<TCtGroundItem>& GetGroundEntries() { return m_Ground; }
    std::list<TCtGroundItem>& GetPendingDrops() { return m_Pending; }
    int GetGrabItemID() const { return m_iGrabItemID; }

    // Requests; each checks what the client can before sending.
    void MoveItem(int iContainerID, int iItemID, int iKind, int iColumn, int iRow, int iPage);
    void ChangeOwner(int iItemID, int iNewOwnerID, int iKind, int iColumn, int iRow, int iPage);
    void SplitItem(int iItemID, int iTargetOwnerID, int iKind, int iCount, int iColumn, int iRow, int iPage);
    virtual void AskDropItem(int iItemID, int iCount);
    void UseItem(int iItemID);
    // A skill granted by what is worn in a slot of a form (0 human, 1 robot), named by its unique id.
    void UseItemSkill(int iForm, int iSlot, int iUniqueID);
    void GetItemSkillList(std::vector<TCtItemSkillEntry>& out, int iForm);
    void QueryMallStorage();
    // The contents of a container (its id, 1), the bank (own id, 2) or the account bank (own id, 10).
    void QueryItems(int iOwnerID, int iKind);
    int CanPlaceInMallStorage(int iItemNo, int iColumn, int iRow, int iPage);
    int CanPlaceItem(int iItemNo, int iColumn, int iRow, int iPage);
    // Two pages each; 0 for a container the system holds no list for.
    int CanPlaceContainerItem(int iContainerID, int iItemNo, int iColumn, int iRow, int iPage);
    int CanPlaceBankItem(int iItemNo, int iColumn, int iRow, int iPage);
    int CanPlaceAccountBankItem(int iItemNo, int iColumn, int iRow, int iPage);
    void DestroyMallItem(int iItemID, int iCount);
    int AskMountingOption(int iTargetItemID, int iOptionItemID);
    int AskRemovalOption(int iItemID, int iOptionID);
    int AskLimitBreakOption(int iItemID);
    // 0 or 1, 2 with a market option; 3 refuses the item.
    virtual int CheckItemOptions(const TIsItemRecord* pRecord);
    int CheckItemRenewal(const TIsItemRecord& record);
    // 1 when the pick-up was asked for.
    virtual int GrabGroundItem(int iID);

    // The item places.
    TIsItemList& GetInventory() { return m_Inventory; }
    // Use-effect kinds 3 and 4 may be used while the own player is dead.
    static BOOL IsUsableWhenDead(int iKind) { return iKind == 3 || iKind == 4; }
    TIsItemList& GetBank() { return m_Bank; }
    TIsItemList& GetAccountBank() { return m_AccountBank; }
    TIsItemMap& GetItemMap() { return m_MallStorage; }
    // Created empty on first use.
    TIsItemList& GetContainerItems(int iContainerID) { return m_Containers[iContainerID]; }
    // A closed container window's list goes.
    void RemoveContainerItems(int iContainerID) { m_Containers.erase(iContainerID); }
    static int GetItemCount(const TIsItemList& list, int iItemNo);
    // The stack counts of the records with that item number whose item-table row (through the lookup) has
    // at least the level. The record carries no lock state, so every such record counts as usable.
    static int CountUsableItems(const TIsItemList& list, int iItemNo, int iMinLevel,
                                const std::function<const TIsItemTableEntry*(int)>& row);
    int CountUsableItems(const TIsItemList& list, int iItemNo, int iMinLevel);
    int GetItemNoByID(int iItemID) const;
    // 0 when found, -1 when not.
    int FindItemInPlace(int iItemID, int iContainerID, int iKind, TIsItemRecord& out);

    // The items lying in the world by id; null for an unknown id.
    virtual TCtItem* GetGroundItem(int iID) { return m_GroundItems.Find(iID); }
    TCtObjectMap<TCtItem>& GetGroundItemList() { return m_GroundItems; }
    // Takes the item; FALSE for a null item or an id already known.
    BOOL AddGroundItem(TCtItem* pItem);
    BOOL RemoveGroundItem(int iID) { return m_GroundItems.Remove(iID); }

    int _LoadAddItemTable(const GUtString& sFile);
    TAddItemTable& GetAddItemTable() { return m_AddItemTable; }

    // The test message goes out at the first region connection of the program; set again for a fresh run.
    static void ResetTestFlag(BOOL bOn = TRUE) { ms_bTestFlag = bOn; }
    static BOOL GetTestFlag() { return ms_bTestFlag; }

    // Handlers.
    void _OnQueryItemsResultMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnMoveItemsMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnUpdateItemsMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnDeleteItemsMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnInsertItemsMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnOpenBankMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnCloseContainerMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnManipulateItemFailMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnOpenAccountBankResultMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnDropItemMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnGrabItemResultMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnMonsterDropItemMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnDeleteGroundItemMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnUseItemResultMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnItemCodeResultMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnResultOptionMsg(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    // Reaching the stage; tests answer these.
    virtual TCtGameStage* _GameStage();
    virtual TCtUiBase* _GetScreen(int iID);
    virtual void _AddMessage(const GUtString& sText, int iKind);
    virtual GUtString _GameString(int iID, const char* pDefault);
    virtual BOOL _Send(GUtMsg* pMsg);
    virtual int _OwnOID();
    // Event 10009 to the quest system: the own id and the item number.
    virtual void _SendQuestItemEvent(int iItemNo);
    // The item lists of the shortcut bar and the crafting screens after an inventory change.
    virtual void _RefreshAfterChange();
    virtual void _RefreshShortcuts(BOOL bReload);
    virtual void _LogError(const char* pTitle, const GUtString& sText);

    // The world as the ground items see it.
    virtual const TIsItemTableEntry* _ItemRow(int iItemNo);
    virtual BOOL _SpaceExists(int iSpaceID);
    virtual BOOL _IsInView(float fX, float fY);
    virtual BOOL _IsOwnDead();
    virtual BOOL _GetOwnPosition(float* pfPos);
    // FALSE without the own avatar.
    virtual BOOL _GetOwnGroup(int& iGroup);
    // -1 without the monster, else whether it has fallen; its position into pfPos.
    virtual int _GetMonster(int iOID, float* pfPos);
    virtual void _ShowBindingQuestion(const GUtString& sText);
    virtual TCtItem* _NewItem() { return new TCtItem; }
    // The efficacy option is on and the shader loaded.
    virtual BOOL _EfficacyOn();
    virtual int _RefineLevel(int iTable, int iRow, int iRefine);
    virtual void _ApplyEfficacy(TCtItem* pItem, const GUtString& sPath);
    // The own player as the requests see it.
    virtual BOOL _HasOwnPlayer();
    virtual int _OwnLevel();
    virtual int _BackpackPages();
    virtual int64_t _ServerTime();
    virtual const TPrPlayer* _OwnRecord();
    // The own record's market time; 0 without the own player.
    int64_t _MarketTime();
    // The own avatar; null without one.
    virtual TCtCreature* _OwnAvatar();
    virtual const TFsSkillTable1Entry* _SkillRow(int iSkillID);
    // The limitation row's time-limit flag; 0 without the row.
    virtual int _TimeLimitFlag(int iLimitationID);
    // The skill an option item grants at a level.
    virtual int _OptionSkill(int iItemNo, int iLevel);
    // At once on oneself, or aimed by the own avatar.
    virtual void _StartItemSkill(int iSkillID, BOOL bAtOnce);
    virtual void _OnReviveDone();
    // Use kind 5: one more skill slot (attribute 30), then the skill screen when there is one.
    virtual void _AddSkillSlot();
    virtual void _ShowOptionResult(int iResult);

    TCtUiItem* _ItemScreen();
    void _AddLabel(int iID);
    void _RemoveLabel(int iID);
    void _ShowEntry(TCtGroundItem& entry, const float* pfSource);
    void _EraseWorldItem(TCtGroundItem& entry);
    static void _StartReservation(TCtGroundItem& entry, float fSeconds);
    void _OpenBackpack();

  private:
    TIsItemList m_Inventory;
    TIsItemList m_Bank;
    TIsItemMap m_MallStorage;
    std::map<int, TIsItemList> m_Containers;
    TCtObjectMap<TCtItem> m_GroundItems;
    int m_iGrabItemID;
    GUtTimer m_GrabTimer;
    TAddItemTable m_AddItemTable;
    TIsItemList m_AccountBank;
    std::list<TCtGroundItem> m_Ground;
    std::list<TCtGroundItem> m_Pending;
    int m_iStepCount;

    static BOOL ms_bTestFlag;
};
