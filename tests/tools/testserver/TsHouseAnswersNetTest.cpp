// The house answers over the test server to a real game stage: requests answered by reply lines (a style
// change, an upgrade, the board's lines, the edit mode with the background lists), and the timed notices
// (an invitation taken through the dialog, owner change and loss, friend houses, the region list, the
// board), each request recorded by field.
#include "Brookfen/House/CHouseBackgroundItem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/House/TCtUiHouseBackgroundItemList.h"
#include "Brookfen/Ui/House/TCtUiHouseBroadCastEditor.h"
#include "Brookfen/Ui/House/TCtUiHouseMain.h"
#include "Brookfen/Ui/House/TCtUiHouseRgnList.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/HouseStageFixtures.h"
#include "support/HouseWorld.h"
#include "support/ServerLines.h"
#include "support/StageServerFixture.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using qmtest::ReplyLine;
using qmtest::SendLine;

// The own house 3 (style 5, owner 5002 of the login's account) and house 4 of another account.
const char* kWorld = "duration 30\n"
                     "account alice secret 1000001 305419896\n"
                     "server 4 1 2 0 Birch\n"
                     "character 4 Hero\n"
                     "player 1 5002 30 Hero\n"
                     "region 17 99\n"
                     "house 3 5 5002 1000001 0\n"
                     "house 4 5 6001 2000002 0\n";
// Must equal the account in the world's login line and the owner account of house 3. House 4
// belongs to 2000002, so it counts as somebody else's.
const int kAccount = 1000001;

// Fills only the three fields the tests compare: the unique id, the item number and the count.
CHouseBackgroundItem Background(int iID, int iItemNo, int iCount)
{
    CHouseBackgroundItem item;
    item.GetRecord().m_iUniqueID = iID;
    item.GetRecord().m_iItemNo = iItemNo;
    item.GetRecord().m_iCount = iCount;
    return item;
}

// The ids and counts of a background list, in its order.
std::vector<std::pair<int, int>> Listed(TCtHouse* pHouse)
{
    std::vector<std::pair<int, int>> v;
    const CHouseBackgroundItemList& list = pHouse->GetBackgroundItems();
    for (int i = 0; i < list.GetCount(); ++i)
        v.emplace_back((int)list.GetAt(i)->GetID(), list.GetAt(i)->GetRecord().m_iCount);
    return v;
}

// Each test scripts the region's messages as scenario lines, calls Start with them, and then polls
// the house system and its screens. House 3 is the player's own and house 4 a stranger's, so most
// tests can show what applies to one and not to the other.
class HouseAnswersNetTest : public qmtest::StageServerTest
{
  protected:
    // The server on the world's lines and these; a stage whose house list holds both houses.
    void Start(const std::string& sLines)
    {
        // The plots are scene nodes.
        MSnDominator::Initialize();
        // The world comes before the stage, because the factory is given a pointer to its region.
        // Both plots must have the house numbers used in the scenario.
        m_pWorld = std::make_unique<qmtest::house::HouseWorld>();
        qmtest::house::AddPlot(m_pWorld->m_Region, 3, 0.0f);
        qmtest::house::AddPlot(m_pWorld->m_Region, 4, 400.0f);
        m_Factory.m_pRegion = &m_pWorld->m_Region;
        // The joined text is a temporary that lives until the end of this statement, so its
        // characters are valid only during the call.
        StartStage((std::string(kWorld) + sLines).c_str(), &m_Factory);
        m_Data.m_iAccountID = kAccount;
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(new TCtMe));
        // The factory holds the house system once the stage has been built, so this can't be read
        // any earlier.
        m_pHouses = m_Factory.m_pHouses;
        ASSERT_NE(nullptr, m_pHouses);
        m_pUI = m_pStage->GetUISystem();
        ASSERT_NE(nullptr, m_pUI);
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        // House 4 is listed last in the scenario, so its presence is used as the sign that the
        // house list is in; house 3 is then checked directly.
        ASSERT_TRUE(Run([&] { return m_pStage->IsClientReady() && m_pHouses->GetHouse(4); }));
        ASSERT_FALSE(m_pHouses->IsHousingOff());
        ASSERT_NE(nullptr, House(3));
    }
    void TearDown() override
    {
        // The order matters: the stage goes first, then the server session, and last the world
        // whose region the factory still points to.
        m_pStage.reset();
        StageServerTest::TearDown();
        m_pWorld.reset();
    }
    // Polls with the stage passed along, so it may only be used once Start has created the stage.
    bool Run(const std::function<bool()>& done) { return RunUntil(m_pStage.get(), done); }
    TCtHouse* House(int i) { return m_pHouses->GetHouse(i); }
    template <class T> T* Screen(int iID) { return dynamic_cast<T*>(m_pUI->Get(iID)); }

    std::unique_ptr<qmtest::house::HouseWorld> m_pWorld;
    qmtest::HouseStageFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    // Both raw pointers belong to the stage and are no longer valid once TearDown has released it.
    qmtest::RegionHouses* m_pHouses = nullptr;
    TCtGameUiSystem* m_pUI = nullptr;
};
} // namespace

TEST_F(HouseAnswersNetTest, RequestsAreRecordedByFieldAndAnsweredByReplyLines)
{
    // The two asking messages keep their default fields, while the real requests name house 3. A
    // reply line therefore goes by the kind of message, not by its contents.
    THsMsgAskChangeHouseStyle askStyle;
    THsMsgNotifyChangeHouseStyle restyled;
    restyled.m_iHouseIndex = 3;
    restyled.StyleType = 6;
    THsMsgAskUpdateHouse askUpdate;
    THsMsgAskUpdateHouseResult updated;
    updated.m_iHouseIndex = 3;
    updated.LimitTime = 1900000000;
    // A failed assertion inside Start only leaves Start; the wrapper makes the test stop as well,
    // before it uses pointers that were not set.
    ASSERT_NO_FATAL_FAILURE(Start(ReplyLine(askStyle, restyled) + ReplyLine(askUpdate, updated)));

    // The actions and checks are stored as functions, so each House(3) is looked up when its case
    // runs and not when the table is built.
    struct Case
    {
        const char* pName;
        std::function<void()> ask;
        std::string sRecorded;
        std::function<bool()> answered;
    };
    const Case cases[] = {
        {"style", [&] { m_pHouses->AskChangeHouseStyle(3, 6, 0); },
         "region recv 11579 house=3 style=6 color=0",
         [&] { return House(3)->GetStyleType() == 6 && House(3)->GetColorType() == 0; }},
        {"upgrade", [&] { m_pHouses->AskUpdateHouse(3, 1); }, "region recv 11623 house=3 upgrade=1",
         [&] { return House(3)->GetLimitTime() == 1900000000; }},
    };
    for (const Case& c : cases)
    {
        c.ask();
        // Waits for the effect and the record together, since the two reach the test by different
        // ways and either may be first.
        EXPECT_TRUE(Run([&] { return c.answered() && Seen(c.sRecorded); }))
            << c.pName << " " << ::testing::PrintToString(m_Seen);
    }
    // The same look again asks nothing: the next request is the only one recorded after it.
    m_pHouses->AskChangeHouseStyle(3, 6, 0);
    // Uses upgrade=0 because the line with upgrade=1 is already in m_Seen and would end the wait
    // at once. When this one arrives, a repeated style request sent before it would have been
    // recorded too.
    m_pHouses->AskUpdateHouse(3, 0);
    EXPECT_TRUE(Run([&] { return Seen("region recv 11623 house=3 upgrade=0"); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, (int)std::count(m_Seen.begin(), m_Seen.end(), "region recv 11579 house=3 style=6 color=0"));
}

TEST_F(HouseAnswersNetTest, TimedNoticesReachTheHouseSystemAndTheInvitationIsAnsweredThroughTheDialog)
{
    THsMsgNotifyInviteViceOwner invite;
    invite.m_iHouseIndex = 4;
    THsMsgSendViceOwnerList vices;
    vices.m_iHouseIndex = 4;
    // Player 7 is a vice owner here and becomes the owner with the next message, so the case below
    // can check that 7 leaves the vice list while 8 stays.
    vices.m_vViceOwners = {{7, 70, "seven"}, {8, 80, "eight"}};
    THsMsgNotifyHouseOwnerChange change;
    change.m_iHouseIndex = 4;
    change.m_iOwnerID = 7;
    change.m_iOwnerAccount = 70;
    change.m_sOwnerName = "seven";
    THsMsgSendFriendList friends;
    friends.m_iHouseIndex = 3;
    friends.m_mapFriends = {{12, "pal"}};
    // This notice names no house. It applies to the player's own one, house 3, whose friend list
    // has just been filled and must be empty afterwards.
    THsMsgNotifyOwnerLoseHouse lost;
    THsMsgSelfFriendInfo friendHouses;
    friendHouses.m_lHouses = {4, 9};
    THsMsgOpenHouseRgnListUi regions;
    // Only the stage's region 17 has a scene row: region 4 is skipped, 0 too, 8 lies past the count.
    regions.m_iCount = 3;
    regions.m_aRegion[0] = 4;
    regions.m_aRegion[1] = 0;
    regions.m_aRegion[2] = 17;
    regions.m_aRegion[3] = 8;
    // The board always carries five lines.
    THsMsgOpenBroadCastEditor board;
    // Only three of the five lines are given; the editor is expected to fill the other two with
    // empty text.
    board.m_vLines = {"open", "", "daily"};
    // The own house's people come first, then its loss.
    ASSERT_NO_FATAL_FAILURE(Start(SendLine(0, invite) + SendLine(0, vices) + SendLine(0, change) +
                                  SendLine(0, friends) + SendLine(0, lost) + SendLine(0, friendHouses) +
                                  SendLine(0, regions) + SendLine(0, board)));

    // The screens can be fetched only now, as m_pUI is set during Start.
    auto* pDialog = Screen<TCtUiCommonDialog>(TCtHouseSystem::kCommonDialogScreen);
    auto* pRegions = Screen<TCtUiHouseRgnList>(TCtHouseSystem::kScreenRgnList);
    auto* pEditor = Screen<TCtUiHouseBroadCastEditor>(TCtHouseSystem::kScreenBroadCast);
    ASSERT_TRUE(pDialog && pRegions && pEditor);
    struct Case
    {
        const char* pName;
        std::function<bool()> arrived;
    };
    const Case cases[] = {
        {"invitation",
         [&]
         {
             // The callback matters as much as the visible dialog: it is how the click on OK finds
             // its way back to the house system.
             return m_pHouses->GetConfirmKind() == TCtHouseSystem::kConfirmInvite && pDialog->IsVisible() &&
                    pDialog->GetCallBack() == m_pHouses;
         }},
        {"owner change",
         [&]
         {
             return House(4)->GetOwnerName() == GUtString("seven") && House(4)->GetOwnerOID() == 7 &&
                    !House(4)->IsViceOwner(7) && House(4)->IsViceOwner(8);
         }},
        {"owner loss",
         [&]
         {
             // An empty friend list alone would prove nothing, because it is also empty before the
             // list arrives. The two counters show that both messages have been handled.
             return m_pHouses->m_Handled[11574] == 1 && m_pHouses->m_Handled[11562] == 1 &&
                    House(3)->GetFriends().empty();
         }},
        {"friend houses",
         [&] {
             // The ids are kept as sent, even 9, for which this world has no house.
             return m_pHouses->GetFriendHouses() == std::set<int>{4, 9};
         }},
        {"region list",
         [&] {
             return pRegions->IsVisible() && pRegions->GetRegions() == std::vector<int>{17};
         }},
        {"board",
         [&]
         {
             return pEditor->IsVisible() &&
                    pEditor->GetLines() == std::vector<GUtString>{"open", "", "daily", "", ""};
         }},
    };
    // The checked states last once reached, so the cases can be polled one after the other. A
    // failing case is reported and the others still run.
    for (const Case& c : cases)
        EXPECT_TRUE(Run(c.arrived)) << c.pName << " " << ::testing::PrintToString(m_Seen);

    // The dialog's OK takes the invitation.
    EXPECT_FALSE(Seen("region recv 11602 flag=1"));
    // The confirm kind set by the invitation decides what OK means; after the answer it returns to
    // none, so a later click can't accept twice.
    pDialog->OnLClick(pDialog->GetOK());
    EXPECT_TRUE(Run([&] { return Seen("region recv 11602 flag=1"); })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, m_pHouses->GetConfirmKind());

    // The editor's OK sends the changed lines by number; its cancel only ends the item's use.
    pEditor->GetEditLine(1)->Text("new");
    pEditor->GetEditLine(4)->Text("zz");
    pEditor->OnLClick(pEditor->GetOKButton());
    EXPECT_FALSE(pEditor->IsVisible());
    EXPECT_TRUE(Run([&] { return Seen("region recv 11578 lines=2 line1=6e6577 line4=7a7a"); }))
        << ::testing::PrintToString(m_Seen);
    // The editor is already hidden by OK, yet its cancel button still sends the request that ends
    // the use.
    pEditor->OnLClick(pEditor->GetCancelButton());
    EXPECT_TRUE(Run([&] { return Seen("region recv 11576"); })) << ::testing::PrintToString(m_Seen);
}

TEST_F(HouseAnswersNetTest, BackgroundListsAreInitialisedAnyHouseAndChangedInTheEditHouseOnly)
{
    THsMsgInitializeBackgroundItems init3;
    init3.m_iHouseIndex = 3;
    init3.mBackgroundItems = {Background(41, 1000, 1), Background(43, 1002, 1)};
    THsMsgInitializeBackgroundItems init4;
    init4.m_iHouseIndex = 4;
    init4.mBackgroundItems = {Background(51, 1000, 2)};
    THsMsgAskEnterItemEditMode askEdit;
    THsMsgReplyEnterItemEditMode granted;
    granted.m_iFlag = 1;
    THsMsgAddBackgroundItem add3;
    add3.m_iHouseIndex = 3;
    // Id 41 is already listed with count 1 and comes again with 5, while 42 is new: one message
    // tests both the update and the append.
    add3.mBackgroundItems = {Background(41, 1000, 5), Background(42, 1002, 1)};
    THsMsgAddBackgroundItem add4;
    add4.m_iHouseIndex = 4;
    add4.mBackgroundItems = {Background(52, 1000, 1)};
    THsMsgRemoveBackgroundItem remove3;
    remove3.m_iHouseIndex = 3;
    // Takes away 43, which came with the first list and is not touched by the add.
    remove3.mBackgroundItems = {Background(43, 1002, 1)};
    THsMsgRemoveBackgroundItem remove4;
    remove4.m_iHouseIndex = 4;
    remove4.mBackgroundItems = {Background(51, 1000, 2)};
    // The two initial lists are timed lines, sent without being asked for. The other five all
    // answer the single edit request, with the grant first, so that the edit mode is on before the
    // adds and removes arrive.
    ASSERT_NO_FATAL_FAILURE(Start(SendLine(0, init3) + SendLine(0, init4) + ReplyLine(askEdit, granted) +
                                  ReplyLine(askEdit, add3) + ReplyLine(askEdit, add4) +
                                  ReplyLine(askEdit, remove3) + ReplyLine(askEdit, remove4)));
    using Items = std::vector<std::pair<int, int>>;
    auto* pList = Screen<TCtUiHouseBackgroundItemList>(TCtHouseSystem::kScreenBackgroundList);
    ASSERT_NE(nullptr, pList);

    // Outside the edit mode any house's list is (re)built.
    ASSERT_TRUE(Run([&] { return Listed(House(3)).size() == 2 && Listed(House(4)).size() == 1; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ((Items{{41, 1}, {43, 1}}), Listed(House(3)));
    // Receiving a list outside the edit mode fills the house's data but doesn't open the screen.
    EXPECT_FALSE(pList->IsVisible());

    // In the edit mode of house 3: an add updates a listed id and appends a new one, the remove takes
    // its id; house 4's add and remove are ignored.
    m_pHouses->AskEnterItemEditMode(3);
    // Two handled messages of this number are the pair for houses 3 and 4. Waiting for both makes
    // sure that house 4's message was really handled before its list is found unchanged.
    EXPECT_TRUE(Run([&] { return Seen("region recv 11529 house=3") && m_pHouses->m_Handled[11619] == 2; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, m_pHouses->IsInEditMode());
    EXPECT_EQ(3, m_pHouses->GetEditHouseID());
    // Step by step: 41 with 1 and 43 with 1, after the add 41 with 5, 43 and 42, after the remove
    // 41 with 5 and 42 with 1.
    EXPECT_EQ((Items{{41, 5}, {42, 1}}), Listed(House(3)));
    // House 4 keeps its one item: 52 was not added, and 51 was not removed although the message
    // named it exactly.
    EXPECT_EQ((Items{{51, 2}}), Listed(House(4)));
    // The open list follows both.
    ASSERT_NE(nullptr, pList->GetTotal());
    // The total is the number of entries in the list, 2, not the sum of their counts, which would
    // be 6.
    EXPECT_EQ(std::string("2"), pList->GetTotal()->Text().c_str());
    EXPECT_TRUE(pList->IsVisible());
}
