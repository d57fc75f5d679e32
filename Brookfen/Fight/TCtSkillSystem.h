#pragma once
// The client's life-skill system: learning and forgetting skills, the GM reload of the job-skill tables,
// the life-skill count, and the trade money the server keeps per key. What it needs of the game stage,
// its screens and the link goes through TCtSkillHost.
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "KLib/Utility/GUtMsgHandler.h"

#include <map>
#include <memory>
#include <vector>

class TPrPlayer;
class TIsItemTableEntry;
class TSsSkillTable6Entry;
class TCtUiMake;
class TCtUiRefine;
class TCtUiNpcRepair;
class TCtUiOpenRepairShop;
class TCtUiGoRepairShop;
class TCtUiShop;
class TCtUiTradeNPC;

// One repair recipe the own player can use: the slot of the granting skill, the level and the row.
struct TCtRepairSkillInfo
{
    int m_iSkillSlot = 0;
    int m_iLevel = 0;
    const TSsSkillTable6Entry* m_pRecipe = nullptr; // not owned
};
typedef std::vector<TCtRepairSkillInfo> TCtRepairSkillList;

class TCtSkillHost
{
  public:
    virtual ~TCtSkillHost() = default;
    virtual GUtString GameString(int iID, const char* pDefault) = 0;
    // A line on the chat message board in the colour.
    virtual void AddMessage(const GUtString& text, int iColour) = 0;
    // To the current stub; FALSE when there is none.
    virtual BOOL SendToServer(GUtMsg* pMsg, BOOL bGuaranteed) = 0;
    // The skill screen, when it exists, stops waiting and shows its page again.
    virtual void RefreshSkillScreen() = 0;
    // A fighting skill's level parameter: used at once (an attack with the own object id), or aimed after
    // the fighting system's pre-check, whose refusal text goes to the chat board.
    virtual void AskAttack(int iFightSkillID) = 0;
    virtual void AimSkill(int iFightSkillID) = 0;
    // The making (function 3) and repair (5) screens, opened with the recipe of the level when they exist.
    virtual void OpenMakeScreen(int iParam, int iSkillID, int iLevel) = 0;
    virtual void OpenRepairScreen(int iParam, int iSkillID, int iLevel) = 0;
    // The shop screen: mode 0 a sell shop, 1 a buy shop.
    virtual BOOL IsShopScreenVisible() = 0;
    virtual void OpenShopScreen(int iSkillID, int iLevel, int iMode, int iParam) = 0;
    // The limit gauge, when it exists, enters its limit-over state and is shown.
    virtual void ShowLimitOver() = 0;

    // What the making, repair and shop services use; each answers neutrally until the stage provides it.
    // The own player's items, null without an item system.
    virtual TIsItemList* GetInventory() { return nullptr; }
    virtual const TIsItemTableEntry* GetItemRow(int /*iItemNo*/) { return nullptr; }
    // An effect file played on the own player's creature.
    virtual void PlayOwnEffect(const char* /*pFile*/) {}
    virtual int GetOwnObjectID() { return 0; }
    // The own player's data, taken at OnInitialize; null before the own player exists.
    virtual TPrPlayer* GetOwnPlayer() { return nullptr; }
    // The shortcut bar, when it exists, fills its slots from the saved ones (its skill slots need the
    // own player's skills, which are known once the system starts).
    virtual void LoadShortcuts() {}
    // A player in the scene by object id; null when it is not there.
    virtual TPrPlayer* FindScenePlayer(int /*iOID*/) { return nullptr; }
    // The backpack page is told its items changed and lays itself out again.
    virtual void RefreshBackpack() {}
    // The screens, null when they do not exist.
    virtual TCtUiMake* GetMakeScreen() { return nullptr; }
    virtual TCtUiRefine* GetRefineScreen() { return nullptr; }
    virtual TCtUiNpcRepair* GetNpcRepairScreen() { return nullptr; }
    virtual TCtUiOpenRepairShop* GetOpenRepairShopScreen() { return nullptr; }
    virtual TCtUiGoRepairShop* GetGoRepairShopScreen() { return nullptr; }
    virtual TCtUiShop* GetShopScreen() { return nullptr; }
    virtual TCtUiTradeNPC* GetTradeScreen() { return nullptr; }
};

class TCtSkillSystem : public TSsSkillSystem, public TCtUiCBInterFace
{
    GUT_DECLARE_MSG_MAP(TCtSkillSystem)
  public:
    explicit TCtSkillSystem(GDsApp* pApp, TCtSkillHost* pHost = nullptr);
    ~TCtSkillSystem() override;

    void OnInitialize() override;
    void SetPlayer(TPrPlayer* pPlayer) { m_pPlayer = pPlayer; }
    void SetHost(TCtSkillHost* pHost) { m_pHost = pHost; }
    TPrPlayer* GetPlayer() const { return m_pPlayer; }

    using TSsSkillSystem::GetSkillList;
    // The own player's skills of list 0 (the skill slots) or 1 (the robot-form skills); empty without
    // an own player.
    TSsSkillInfoList GetSkillList(int iList) const { return TSsSkillSystem::GetSkillList(m_pPlayer, iList); }
    static void GetSkillsOfKind(TSsSkillInfoList& rOut, TPrPlayer* pPlayer, int iKind)
    {
        rOut = TSsSkillSystem::GetSkillList(pPlayer, iKind);
    }

    // The value stored for the key, else the price of that item in the shop being visited (the trade
    // screen's price callback), -1 for neither.
    int GetTradeMoney(int iKey) override;
    // The trade screen's purchase callback.
    void OnBuyOK(int iItemID, int iCount) override { OnTradeBuy(iItemID, iCount); }

    // Sends the learn request when the skill is in the player's learnable list of the kind.
    void AskLearn(int iSkillID, int iKind);
    // Sends the forget request when the player holds the skill.
    void AskForget(int iSkillID);
    // Uses a held skill at a level: by the skill's function, a fighting skill, a making or repair screen
    // or a shop. A level outside 1 .. min(80, cap) does nothing.
    void UseSkill(int iSkillID, int iLevel);
    // The slots, the robot-form slots in use (attribute 29 plus 5, at most 7) at the level or higher, or
    // the extra skill at any level.
    static BOOL HasSkillAtLevel(TPrPlayer* pPlayer, int iSkillID, int iLevel);
    // Any slot, robot-form slot or the extra skill holds it, whatever the level.
    static BOOL IsSkillHeld(TPrPlayer* pPlayer, int iSkillID);
    // How many life skills the own player may hold, with and without the bonus.
    int GetMaxSkillCount(BOOL bRobot) const;
    int GetBaseMaxSkillCount(BOOL bRobot) const;

    // Reloads the job-skill tables from a plain file name inside the table folder; a full path, a
    // folder part or ".." is refused with a log line. The old tables stay unless all nine loaded.
    BOOL ReloadSkillTable(const GUtString& sFileName, BOOL bFullPath);

    // Making and refining. The counts are unsigned, every division an integer one; a recipe or skill
    // without a row counts 0.
    virtual unsigned GetMaxMakeCountOfItem(const TIsItemList& items, unsigned uAP, unsigned uMoney, int iRecipeID,
                                           int iItemNo);
    virtual unsigned GetMaxMakeCount(const TIsItemList& items, unsigned uAP, unsigned uMoney, int iRecipeID);
    // TRUE when a stub took the request.
    BOOL AskMakeItem(int iSkillID, int iLevel, int iItemNo, int iCount, int iItemID);
    void AskRefineItem(int iItemID, int iRefineValue, int iSupport1, int iSupport2, int iSupport3);

    // Repairs. The list gets one entry per level of every repair skill held, in slot and level order.
    void GetAllRepairSkillList(TCtRepairSkillList& list);
    void AskRepairItem(int iSkillID, int iLevel, int iItemID);
    void AskNpcRepairItem(int iRepairClass, int iItemID);
    // FALSE, and nothing sent, for a sign or entry list the message cannot hold.
    BOOL AskOpenRepairShop(int iSkillID, int iLevel, const GUtString& sSign, const std::vector<TSsRepairShopEntry>& entries);
    // 1 when sent: the owner is in the scene and runs a repair shop (shop type 3).
    BOOL AskRepairInShop(int iOwnerOID, int iItemID);

    // Player shops. The open requests return FALSE, and send nothing, for what the message cannot hold.
    BOOL AskOpenSellShop(int iSkillID, int iLevel, const GUtString& sName, const TSsShopItemList& items);
    BOOL AskOpenBuyShop(int iSkillID, int iLevel, const GUtString& sName, const TSsShopItemList& items);
    void AskCloseShop();
    void AskGetShopItems(int iOwnerOID);
    void AskBuy(int iItemID, int iCount);
    void AskSell(int iItemID, int iCount);
    void OnTradeBuy(int iItemID, int iCount);
    // The first offer's price for the item id, -1 when it is not offered.
    int GetTradePrice(int iItemID) const;
    const TSsShopItemList& GetShopItems() const { return m_ShopItems; }
    const GUtString& GetShopName() const { return m_sShopName; }
    int GetShopOwnerID() const { return m_iShopOwnerID; }
    // The records the trade screen shows for a visited sell shop; null before the first visit.
    TIsItemList* GetVisitList() const { return m_pVisitList.get(); }

    void OnMakeItem(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRefineItem(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenRefineItemUI(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRepairItem(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnNpcRepairItem(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenRepairItemUI(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAskOpenRepairShopRes(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRepairShopInfo(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRepairInShopRes(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGetShopItemsResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnBuyResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSellResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnBoughtResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSoldResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnCloseShop(GUtMsg* pMsg, GUtMsgSource pSource);

    void OnLearnResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGMLoadTable(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenLimitOverUI(GUtMsg* pMsg, GUtMsgSource pSource);

  private:
    void _AddMessage(const GUtString& text, int iColour);
    GUtString _GameString(int iID, const char* pDefault);
    // The material, AP and money bound of a recipe; FALSE when the recipe has no row.
    BOOL _CountMakeBound(const TIsItemList& items, unsigned uAP, unsigned uMoney, int iRecipeID, unsigned& uCount,
                         const TSsSkillTable6Entry** ppRecipe);
    void _Send(GUtMsg* pMsg);

    TCtSkillHost* m_pHost;
    TPrPlayer* m_pPlayer = nullptr;
    std::map<int, int> m_TradeMoney;
    TSsShopItemList m_ShopItems;
    GUtString m_sShopName;
    int m_iShopOwnerID = 0;
    std::unique_ptr<TIsItemList> m_pVisitList;
};
