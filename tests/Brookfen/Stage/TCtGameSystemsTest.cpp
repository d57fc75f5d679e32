// The game systems the game stage creates, attached together to one client.
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Social/TCtChatSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Event/TCtEventSystem.h"
#include "Brookfen/Social/TCtFactionSystem.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Item/TCtFortuneSystem.h"
#include "Brookfen/Client/TCtGMToolSystem.h"
#include "Brookfen/Client/TCtGmCommandSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TCtMarketSystem.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Social/TCtNGuildSystem.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "Brookfen/Fight/TCtPKSystem.h"
#include "Brookfen/Item/TCtPayBankSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "support/ChatFixtures.h"
#include "support/FakeGmHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

// The client systems sit on the shared halves that hold their blocks.
static_assert(std::is_base_of_v<TFsFightingSystem, TCtFightingSystem>);
// The checks run at compile time, so a system that loses its shared base stops the build before a
// test can run. std::is_base_of_v also holds for a private or ambiguous base, so they prove
// inheritance but not that a pointer converts.
static_assert(std::is_base_of_v<TSsSkillSystem, TCtSkillSystem>);
static_assert(std::is_base_of_v<TMbMonsterSystem, TCtMonsterSystem>);
static_assert(std::is_base_of_v<TMbNPCSystem, TCtNPCSystem>);
static_assert(std::is_base_of_v<TMbPetSystem, TCtPetSystem>);
static_assert(std::is_base_of_v<TPkPKSystem, TCtPKSystem>);
static_assert(std::is_base_of_v<TTdTradeSystem, TCtTradeSystem>);
static_assert(std::is_base_of_v<TGdGuildSystem, TCtGuildSystem>);
static_assert(std::is_base_of_v<TNGdGuildSystem, TCtNGuildSystem>);
static_assert(std::is_base_of_v<TGpGroupSystem, TCtGroupSystem>);
static_assert(std::is_base_of_v<Qm::CGroupSystem, Qm::CGroupSystemCT>);
static_assert(std::is_base_of_v<TCtHouseManager, TCtHouseSystem>);

namespace
{

// A tool host that answers with zero, FALSE or the default text. It lets a TCtGMToolSystem be
// constructed and merged without a real host behind it.
class NullToolHost : public TCtGMToolHost
{
  public:
    int GetOwnOID() override { return 0; }
    BOOL SendToServer(GUtMsg*, int) override { return FALSE; }
    BOOL TellHelpScreen(int) override { return FALSE; }
    // The id is ignored and the caller's default comes back, so pDefault must be a valid string.
    GUtString GameString(int, const char* pDefault) override { return pDefault; }
    void AddMessage(const GUtString&, int) override {}
};

// One system under test: the label used in failure traces and as the key for its expected entry
// count, the first and last id it must report, and the call that builds it.
struct GameSystemRow
{
    const char* pName;
    int iFirstID;
    int iLastID;
    // Returns a new object that the caller must delete. Both tests put the raw pointer into a
    // std::unique_ptr at once.
    std::function<TNwSubSystem*(GDsApp*)> create;
};

// Every game system the stage builds from the client alone, with its id block.
const std::vector<GameSystemRow>& GameSystemRows()
{
    // Built once, on the first call, and shared by the tests, so a reference to the table stays
    // valid. With both ends counted a block holds 129 ids, such as 12161 to 12289, except the
    // group row, whose 19322 to 19449 holds 128. Some blocks touch: NPC ends at 12160 and item
    // starts at 12161, so an end that is off by one would run into a neighbour.
    static const std::vector<GameSystemRow> rows = {
        {"item", 12161, 12289, [](GDsApp* p) { return new TCtItemSystem(p); }},
        {"fighting", 11258, 11386, [](GDsApp* p) { return new TCtFightingSystem(p); }},
        {"player", 11387, 11515, [](GDsApp* p) { return new TCtPlayerSystem(p); }},
        {"monster", 11903, 12031, [](GDsApp* p) { return new TCtMonsterSystem(p); }},
        {"NPC", 12032, 12160, [](GDsApp* p) { return new TCtNPCSystem(p); }},
        {"pet", 13967, 14095, [](GDsApp* p) { return new TCtPetSystem(p); }},
        {"AI talk", 12419, 12547, [](GDsApp* p) { return new TCtAiTalkSystem(p); }},
        {"guild", 12677, 12805, [](GDsApp* p) { return new TCtGuildSystem(p); }},
        {"second guild", 13709, 13837, [](GDsApp* p) { return new TCtNGuildSystem(p); }},
        {"skill", 12806, 12934, [](GDsApp* p) { return new TCtSkillSystem(p); }},
        {"trade", 12935, 13063, [](GDsApp* p) { return new TCtTradeSystem(p); }},
        {"group", 19322, 19449, [](GDsApp* p) { return new TCtGroupSystem(p); }},
        {"PK", 13322, 13450, [](GDsApp* p) { return new TCtPKSystem(p); }},
        {"market", 13838, 13966, [](GDsApp* p) { return new TCtMarketSystem(p); }},
        {"quest", 14096, 14224, [](GDsApp* p) { return new Quest::TCtQuestSystem(p); }},
        {"event", 14354, 14482, [](GDsApp* p) { return new TCtEventSystem(p); }},
        {"new-player tip", 14225, 14353, [](GDsApp* p) { return new TCtNewPlayerTipSystem(p); }},
        {"recruitment group", 14483, 14611, [](GDsApp* p) { return new Qm::CGroupSystemCT(p); }},
        {"pay bank", 14612, 14740, [](GDsApp* p) { return new TCtPayBankSystem(p); }},
        {"fortune", 14741, 14869, [](GDsApp* p) { return new TCtFortuneSystem(p); }},
        {"house", 11516, 11644, [](GDsApp* p) { return new TCtHouseSystem(p); }},
    };
    return rows;
}

// GoogleTest builds a new fixture for each test, so no system or message entry carries over. The
// client is a member and thus outlives the systems that a test body creates as locals.
class GameSystemsTest : public testing::Test
{
  protected:
    TCtClient m_Client;
};

} // namespace

// Takes each row by itself: builds the system, compares its id block, type and number of
// registered messages, then calls OnInitialize once and looks at the enabled flag before and
// after.
TEST_F(GameSystemsTest, EachOwnsItsBlockAndIsEnabledByOneInitialize)
{
    for (const GameSystemRow& row : GameSystemRows())
    {
        // Adds the row's label to a failure message; without it a failed check in this loop would
        // not tell which system it was about.
        SCOPED_TRACE(row.pName);
        // The system is deleted at the end of each pass, before the next one is built. The delete
        // goes through TNwSubSystem, so that class needs a virtual destructor.
        std::unique_ptr<TNwSubSystem> pSystem(row.create(&m_Client));
        EXPECT_EQ(pSystem->GetFirstID(), row.iFirstID);
        EXPECT_EQ(pSystem->GetLastID(), row.iLastID);
        EXPECT_EQ(pSystem->GetSystemType(), TNwSubSystem::kGameSubSystem);
        // The complete systems register the messages they receive.
        const std::string sName(row.pName);
        // The keys must match the labels in GameSystemRows exactly. Each present row has an entry
        // here; a new row without one would be expected to register 0 messages, so add its count
        // along with the row.
        const std::map<std::string, int> kEntries = {
            {"skill", 18}, {"player", 42},           {"guild", 26},  {"second guild", 13},
            {"quest", 21}, {"group", 7}, {"recruitment group", 10}, {"monster", 2}, {"event", 7}, {"new-player tip", 2}, {"AI talk", 3},
            {"house", 62}, {"NPC", 2}, {"pet", 4}, {"item", 18}, {"PK", 7}, {"trade", 24}, {"market", 5}, {"pay bank", 3}, {"fortune", 3}, {"fighting", 12}};
        EXPECT_EQ(pSystem->GetMsgFactory().GetEntryCount(), kEntries.count(sName) ? kEntries.at(sName) : 0);
        // Has to come before OnInitialize, as it shows that construction alone does not enable a
        // system.
        EXPECT_FALSE(pSystem->IsEnabled());
        pSystem->OnInitialize();
        // The player system waits for complete player data.
        EXPECT_EQ(pSystem->IsEnabled(), sName == "player" ? FALSE : TRUE);
    }
}

// Checks this system apart from the table because it differs in its results: it reports type 2 and
// ids 651 to 750, and it has a ready state besides the enabled one.
TEST_F(GameSystemsTest, FriendsSystemIsAPlainSystemOfKindTwo)
{
    TCtIMSystem im(&m_Client);
    EXPECT_EQ(im.GetFirstID(), 651);
    EXPECT_EQ(im.GetLastID(), 750);
    EXPECT_EQ(im.GetSystemType(), 2);
    EXPECT_EQ(im.GetMsgFactory().GetEntryCount(), 51);
    EXPECT_FALSE(im.IsEnabled());
    EXPECT_FALSE(im.IsReady());
    im.OnInitialize();
    // Called after OnInitialize and with no stage present. The system is then enabled but still
    // not ready, which shows that the two flags are separate.
    im.BindScreens();
    EXPECT_TRUE(im.IsEnabled());
    // Without a stage there are no screens to bind.
    EXPECT_FALSE(im.IsReady());
    // The getter must give back the very pointer that was set, here the client's region connector.
    im.SetStubManager(m_Client.GetRegionConnector());
    EXPECT_EQ(im.GetStubManager(), m_Client.GetRegionConnector());
}

// Attaches the 21 table systems and six more to one client, merges their message factories into
// the region's, then undoes it all and expects the starting counts. In between, the first and last
// id of each system are tried against each other system. As this is done in both directions, two
// overlapping ranges cannot slip through: one of them would hold an end of the other.
TEST_F(GameSystemsTest, AllAttachToOneClientAndTheirFactoriesMergeIntoTheRegions)
{
    // The hosts are declared before the vector because locals are destroyed in reverse order: the
    // systems that were given a host's address go first.
    FakeGmHost gmHost;
    NullToolHost toolHost;
    RecordingChatHost chatHost;
    std::vector<std::unique_ptr<GDsSystem>> systems;
    for (const GameSystemRow& row : GameSystemRows())
        systems.emplace_back(row.create(&m_Client));
    systems.emplace_back(new TCtChatSystem(&m_Client, &chatHost));
    systems.emplace_back(new TCtIMSystem(&m_Client));
    systems.emplace_back(new TScSyncObjUpdater(&m_Client, 15, 2));
    systems.emplace_back(new TCtGmCommandSystem(&m_Client, &gmHost));
    systems.emplace_back(new TCtGMToolSystem(&m_Client, &toolHost));
    systems.emplace_back(new TCtFactionSystem(&m_Client));

    // The region's factory is borrowed from the connector. The null check is an ASSERT since the
    // lines below dereference the pointer.
    GUtSerializableFactory* pRegion = m_Client.GetRegionConnector()->GetMsgFactory();
    ASSERT_NE(pRegion, nullptr);
    // Starting values are taken because the client may already have systems and entries of its
    // own; the later checks compare growth and not absolute numbers.
    const size_t nBefore = m_Client.GetSystems().size();
    const int iEntriesBefore = pRegion->GetEntryCount();
    int iAdded = 0;
    for (auto& pSystem : systems)
    {
        // The client gets a plain pointer while the vector keeps ownership, so each system must be
        // detached before the vector is destroyed.
        m_Client._AttachSystem(pSystem.get());
        pRegion->Merge(pSystem->GetMsgFactory(), FALSE);
        iAdded += pSystem->GetMsgFactory().GetEntryCount();
    }
    EXPECT_EQ(m_Client.GetSystems().size(), nBefore + systems.size());
    // The sum only comes out right if no merge drops or replaces an entry, so this also shows that
    // no two systems register the same message.
    EXPECT_EQ(pRegion->GetEntryCount(), iEntriesBefore + iAdded);
    // Each block is found by its own ids only.
    for (auto& pSystem : systems)
        for (auto& pOther : systems)
            if (pSystem != pOther)
                EXPECT_FALSE(pOther->IsInRange(pSystem->GetFirstID()) ||
                             pOther->IsInRange(pSystem->GetLastID()));

    // Undoes the work in reverse order, for each system the factory first and then the attachment,
    // while the systems are still alive.
    for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    {
        pRegion->Unmerge((*it)->GetMsgFactory());
        m_Client._DetachSystem(it->get());
    }
    EXPECT_EQ(m_Client.GetSystems().size(), nBefore);
    EXPECT_EQ(pRegion->GetEntryCount(), iEntriesBefore);
}

// The suite name ends in DeathTest so that GoogleTest runs it ahead of ordinary suites. It uses no
// fixture; the client is built inside the statement that is expected to die.
TEST(GameSystemsDeathTest, AFactoryMergedTwiceIsRefused)
{
    // The statement must end the process and its error output must match the pattern. An empty
    // factory would make the second merge prove nothing, so that case calls abort, whose output
    // lacks the pattern, and the test fails.
    EXPECT_DEATH(
        {
            TCtClient client;
            FakeGmHost host;
            TCtGmCommandSystem system(&client, &host);
            if (system.GetMsgFactory().GetEntryCount() == 0)
                abort();
            GUtSerializableFactory* pRegion = client.GetRegionConnector()->GetMsgFactory();
            pRegion->Merge(system.GetMsgFactory(), FALSE);
            pRegion->Merge(system.GetMsgFactory(), FALSE);
        },
        "m_Registry.find");
}

namespace
{
// Overrides one operation, so the test can see whether a call through the base class reaches the
// subclass.
class AimingFightingSystem : public TCtFightingSystem
{
  public:
    using TCtFightingSystem::TCtFightingSystem;
    // The null test comes first, so a missing creature gives FALSE without being read. An aim
    // skill of 0 counts as none.
    BOOL IsAimAreaSkill(TFsCreature* pCreature) override
    {
        return pCreature && pCreature->GetAimSkill() != 0;
    }
};

// Supplies its own player object and records region changes, so both overrides can be observed
// from outside.
class OwnPlayerSystem : public TCtPlayerSystem
{
  public:
    using TCtPlayerSystem::TCtPlayerSystem;
    // The address points into this object and is valid only as long as the object lives.
    TCtMe* GetMe() override { return &m_Me; }
    void ChangeRgn(int iOID, int iRegion, int iEntry) override { m_Asked = {iOID, iRegion, iEntry}; }
    TCtMe m_Me;
    // Empty until ChangeRgn is called; each call replaces the previous three values.
    std::vector<int> m_Asked;
};
} // namespace

// The calls go through base class references on purpose: they reach the overrides only while these
// operations stay virtual in the base.
TEST_F(GameSystemsTest, ASubclassAnswersInPlaceOfTheListedOperations)
{
    AimingFightingSystem fighting(&m_Client);
    TCtFightingSystem& base = fighting;
    TFsCreature creature;
    // A fresh creature has no aim skill, so this is the FALSE case before 1301 is set.
    EXPECT_FALSE(base.IsAimAreaSkill(&creature));
    base.SetAimSkill(&creature, 1301);
    EXPECT_EQ(creature.GetAimSkill(), 1301);
    EXPECT_TRUE(base.IsAimAreaSkill(&creature));
    base.SetAimSkill(&creature, 0);
    EXPECT_FALSE(base.IsAimAreaSkill(&creature));
    // There is nothing to compare here; the call only has to return when given no creature.
    base.SetAimSkill(nullptr, 5);

    OwnPlayerSystem players(&m_Client);
    TCtPlayerSystem& playerBase = players;
    EXPECT_EQ(playerBase.GetMe(), &players.m_Me);
    playerBase.ChangeRgn(7, 12, 3);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(players.m_Asked, (std::vector<int>{7, 12, 3}));
}

// Calls operations on systems that were only constructed, never initialized or attached, and
// expects FALSE, 0, -1, null or empty results.
TEST_F(GameSystemsTest, ListedOperationsGiveNeutralAnswers)
{
    TCtFightingSystem fighting(&m_Client);
    EXPECT_FALSE(fighting.IsDurativeSkillInterruptable());
    EXPECT_FALSE(fighting.IsAimTriggerSkill(nullptr));
    EXPECT_FALSE(fighting.IsAimAreaSkill(nullptr));
    EXPECT_FALSE(fighting.CanAttackPlayer(nullptr, 5));
    EXPECT_FALSE(fighting.CanAttackMonster(nullptr, 5));
    // The three requests return nothing, so the test passes if they come back with no server or
    // target present.
    fighting.AskAttack(5, 0, 1);
    fighting.AskAttackRange(GMhVector(1, 2, 3), 1);
    fighting.AskSwitchAttackMode(1);
    EXPECT_FALSE(fighting.IsAutoFight());
    fighting.ClearAutoFight();
    EXPECT_STREQ(fighting.GetAutoFightTarget().c_str(), "");

    TCtItemSystem items(&m_Client);
    EXPECT_EQ(items.CheckItemOptions(nullptr), 0);
    EXPECT_EQ(items.GrabGroundItem(3), 0); // no such ground item
    EXPECT_EQ(items.GetGroundItem(3), nullptr);
    items.AskDropItem(3, 1);

    TCtSkillSystem skills(&m_Client);
    // The answer for no price is -1, which keeps it apart from a price of 0.
    EXPECT_EQ(skills.GetTradeMoney(0), -1);
    EXPECT_EQ(skills.GetTradeMoney(42), -1);

    Quest::TCtQuestSystem quests(&m_Client);
    EXPECT_FALSE(quests.HasQuestBusiness(77));

    TCtHouseSystem house(&m_Client);
    EXPECT_FALSE(house.IsInEditMode());
    EXPECT_FALSE(house.IsPlayerInHouse());
    EXPECT_EQ(house.GetPlayerHouseID(), -1);
    int iHouse = 9, iItem = 9;
    EXPECT_EQ(house.FindHouseByNode(4, iHouse), 0);
    EXPECT_EQ(house.FindBuildAreaByNode(4, iHouse), 0);
    EXPECT_EQ(house.FindYardItemByNode(4, iHouse, iItem), 0);
    EXPECT_EQ(house.FindMatchInsideHouseItemNODEid(4, 1, iItem), 0);
    std::vector<int> ids;
    house.CollectNearHouseItemNODEid(ids, GMhVector(), 1e6f, TRUE, TRUE);
    EXPECT_TRUE(ids.empty());
    // Preset to a value the call would hardly produce, so the check after it shows that a failed
    // lookup, reported as a negative result, leaves the output alone.
    float fZ = 123.0f;
    EXPECT_LT(house.GetControlItemGroundHeight(1.0f, 2.0f, fZ), 0);
    EXPECT_EQ(fZ, 123.0f);
    EXPECT_EQ(house.GetControlItemSpaceZ(), 0.0f);
    EXPECT_EQ(house.GetPlaceState(), TCtHouseManager::kPlaceValid);
    house.SetPlaceState(TCtHouseManager::kPlaceInvalid);
    EXPECT_EQ(house.GetPlaceState(), TCtHouseManager::kPlaceInvalid);
    EXPECT_FALSE(house.IsKickOutMode());
    // A nonzero value such as 5 turns the mode on and 0 turns it off; the getter only tells on
    // from off.
    house.SetKickOutMode(5);
    EXPECT_TRUE(house.IsKickOutMode());
    house.SetKickOutMode(0);
    EXPECT_FALSE(house.IsKickOutMode());
}
