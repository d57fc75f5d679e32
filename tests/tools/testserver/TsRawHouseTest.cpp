// The region's reply and send lines carry the house answers to a started house system (the edit mode
// and an item lock, a plot purchase, friends and vice owners, timed invitations), and the house role
// records each request by field.
#include "TsRaw.h"

#include "Brookfen/House/TCtBuildAreaSystem.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/THsBuildAreaSystem.h"
#include "TsHouse.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "TsScenario.h"
#include "support/ChatFixtures.h"
#include "support/HouseSystemRig.h"
#include "support/ServerLines.h"
#include "support/TestMessages.h"
#include "WLib/MSnDominator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

using qmtest::ReplyLine;
using qmtest::SendLine;

// Serialises the message as the link would and copies the bytes into the container type that the
// roles take.
TsPayload Payload(GUtMsg& msg)
{
    const Bytes p = WriteLinkPayload(msg);
    return TsPayload(p.begin(), p.end());
}

// Builds the line that the raw role records when it sends this message. The size is measured on
// the serialised message, so the fields must be filled in before the call.
std::string Sent(GUtMsg& msg)
{
    return "region sent " + std::to_string(msg.GetTypeID()) + " bytes=" + std::to_string(WriteLinkPayload(msg).size());
}

// A started house system whose requests go through the region's house role, then its hand-packed lines,
// as the server passes them; the answers wait in m_Out until Deliver.
class HouseLoop
{
  public:
    explicit HouseLoop(const std::string& sScenario)
    {
        m_Rig.Start();
        std::string sError;
        EXPECT_TRUE(TsParseScenario(sScenario, m_Scenario, sError)) << sError;
        // Both roles write to the one list, so its order is the order in which they acted. The
        // lambda holds this, so a HouseLoop must not be copied or moved.
        auto record = [this](const std::string& line) { m_Records.push_back(line); };
        m_pHouse = std::make_unique<TsRegionHouse>(m_Scenario.house, record);
        m_pRaw = std::make_unique<TsRegionRaw>(m_Scenario, record);
        // The ready notice is handed over at time 0, before any request, so the times in SendLine
        // match those given to Tick. It leaves no record behind.
        MsgClientReady ready;
        m_pRaw->OnPayload(Payload(ready), m_Out, 0);
        // The house role comes first, so its "region recv" line stands before the raw role's
        // "region sent" line in the expected records. Answers are put in m_Out and not delivered
        // here, so the system is not called back while it is still sending.
        System().m_fnOnSend = [this](GUtMsg& msg)
        {
            const TsPayload in = Payload(msg);
            m_pHouse->OnPayload(in, m_Out);
            m_pRaw->OnPayload(in, m_Out, m_iNow);
        };
    }
    qmtest::house::RigSystem& System() { return *m_Rig.m_pSystem; }
    void Tick(int iNowMs)
    {
        // Stored before Deliver, since a delivered message can make the system send a request, and
        // the hook passes this time on with it.
        m_iNow = iNowMs;
        m_pRaw->Tick(iNowMs, m_Out);
        Deliver();
    }
    void Deliver()
    {
        std::vector<TsPayload> now;
        // Delivering can add new answers to m_Out through the send hook. The swap keeps the loop's
        // vector unchanged, and those answers wait for the next Deliver.
        now.swap(m_Out);
        for (const TsPayload& p : now)
            EXPECT_EQ(1, DeliverLinkPayload(System(), Bytes(p.begin(), p.end()))) << TsReadTypeID(p);
    }
    // Empties the list as it returns it, so a check sees just the lines recorded since the
    // previous call.
    std::vector<std::string> TakeRecords()
    {
        std::vector<std::string> v;
        v.swap(m_Records);
        return v;
    }

  private:
    // House items are scene nodes: the scene comes before the rig.
    static bool InitScene()
    {
        if (!MSnDominator::IsInitialized())
            MSnDominator::Initialize();
        // The value has no meaning; it lets the call serve as a member initialiser.
        return true;
    }
    // Members are initialised in the order of their declaration, so this one must stay above m_Rig
    // for the scene to exist before the rig is built.
    bool m_bScene = InitScene();

  public:
    qmtest::house::HouseSystemRig m_Rig;

  private:
    TsScenario m_Scenario;
    std::vector<std::string> m_Records;
    std::vector<TsPayload> m_Out;
    std::unique_ptr<TsRegionHouse> m_pHouse;
    std::unique_ptr<TsRegionRaw> m_pRaw;
    int m_iNow = 0;
};

using Lines = std::vector<std::string>;
} // namespace

TEST(TsRawHouseTest, ReplyLinesGrantTheEditModeAndTheItemLock)
{
    // House items are scene nodes.
    if (!MSnDominator::IsInitialized())
        MSnDominator::Initialize();
    qmtest::house::HouseSystemRig rig;
    rig.Start();
    qmtest::house::RigSystem& s = *rig.m_pSystem;

    THsMsgAskEnterItemEditMode askEdit;
    THsMsgAskLockItem askLock;
    THsMsgReplyEnterItemEditMode granted;
    // The two answers signal success differently: the edit mode is granted by flag 1, the lock by
    // result 0.
    granted.m_iFlag = 1;
    THsMsgReplyLockItem locked;
    locked.m_iResult = 0;
    TsScenario scenario;
    std::string sError;
    // The requests are left at their defaults because a reply is chosen by the request's type: the
    // system later asks for house 3 and item 4 and still gets these answers.
    ASSERT_TRUE(TsParseScenario(ReplyLine(askEdit, granted) + ReplyLine(askLock, locked), scenario, sError))
        << sError;
    std::vector<std::string> records;
    TsRegionRaw role(scenario, [&](const std::string& line) { records.push_back(line); });
    std::vector<TsPayload> out;
    MsgClientReady ready;
    role.OnPayload(Payload(ready), out, 0);
    // No house role is attached in this test, so the records hold "region sent" lines and no
    // "region recv" lines.
    s.m_fnOnSend = [&](GUtMsg& msg) { role.OnPayload(Payload(msg), out, 10); };
    auto deliver = [&]()
    {
        std::vector<TsPayload> now;
        // Same swap as in HouseLoop: a request sent during delivery adds to out, not to the vector
        // being walked.
        now.swap(out);
        for (const TsPayload& p : now)
            EXPECT_EQ(1, DeliverLinkPayload(s, Bytes(p.begin(), p.end()))) << TsReadTypeID(p);
    };

    s.AskEnterItemEditMode(3);
    deliver();
    ASSERT_EQ(1, s.IsInEditMode());
    EXPECT_EQ(3, s.GetEditHouseID());

    // Drops the events of entering the edit mode, so the search below sees those of the item menu.
    s.TakeEvents();
    // With the edit mode on, this asks for the lock on item 4, and the edit control is looked for
    // after the answer has been delivered.
    s.ShowHouseItemMenu(3, FALSE, 4, 10, 20);
    deliver();
    EXPECT_EQ(rig.Item(4), s.GetControlItem());
    EXPECT_EQ(TCtHouseSystem::kControlEdit, s.GetControlKind());
    const std::vector<std::string> events = s.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "item edit shown"), events.end());
    // One answer for the edit mode and one for the lock; a further request with a reply line would
    // raise the count.
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ("region sent " + std::to_string(granted.GetTypeID()) + " bytes=" +
                  std::to_string(WriteLinkPayload(granted).size()),
              records[0]);
}

TEST(TsRawHouseTest, APlotPurchaseGoesLockAnswerStyleChoice)
{
    THsMsgAskBuyHouseLock askLock;
    THsMsgAskBuyHouseLockRes granted;
    granted.m_iResult = 0;
    HouseLoop loop(ReplyLine(askLock, granted));
    qmtest::house::RigSystem& s = loop.System();
    s.m_mapScreens[TCtHouseSystem::kBuyQuestionScreen] = 0;
    s.TakeEvents();

    // A built plot asks nothing.
    s.AskBuyHouseLock(3, 0);
    loop.Deliver();
    EXPECT_TRUE(loop.TakeRecords().empty());

    s.AskBuyHouseLock(5, 0);
    loop.Deliver();
    // The request is recorded by the house role and the answer by the raw role, in that order.
    EXPECT_EQ((Lines{"region recv 11547 area=5 confirmed=0", Sent(granted)}), loop.TakeRecords());
    THsBuildArea* pArea = s.GetBuildAreaSystem()->GetBuildArea(5);
    ASSERT_NE(nullptr, pArea);
    EXPECT_EQ(Lines{"style " + std::to_string(pArea->GetHouseType()) + " 0 5 0"}, s.TakeEvents());
    EXPECT_EQ(5, s.GetPurchaseBuildArea());

    // The scenario has no reply for these two requests, so they leave their "recv" lines and no
    // "sent" line follows.
    s.AskBuyHouse(2);
    s.AskBuyHouseUnlock();
    loop.Deliver();
    EXPECT_EQ((Lines{"region recv 11549 value=2", "region recv 11550"}), loop.TakeRecords());
}

TEST(TsRawHouseTest, FriendAndViceOwnerRequestsAreAnswered)
{
    THsMsgAskAddFriend askFriend;
    THsMsgNotifyAddFriend added;
    added.m_iHouseIndex = 3;
    added.m_iPlayerID = 12;
    added.m_sName = "pal";
    THsMsgAskDelViceOwner askDel;
    THsMsgNotifyDelViceOwner removed;
    removed.m_iHouseIndex = 3;
    removed.m_iPlayerID = 5;
    HouseLoop loop(ReplyLine(askFriend, added) + ReplyLine(askDel, removed));
    qmtest::house::RigSystem& s = loop.System();
    s.SetPlayerHouseID(3);

    // The owner adds a friend; the notice puts him in the house it names.
    s.AskAddFriend("pal");
    loop.Deliver();
    // The name is recorded as hex bytes: p is 70, a is 61 and l is 6c.
    EXPECT_EQ((Lines{"region recv 11570 house=3 name=70616c", Sent(added)}), loop.TakeRecords());
    // The request carried the name alone; the id 12 comes from the notice.
    ASSERT_EQ(1u, s.GetHouse(3)->GetFriends().count(12));
    EXPECT_STREQ("pal", s.GetHouse(3)->GetFriends().at(12).c_str());

    // A vice owner removing another sends nothing; himself, he leaves the list and the main screen.
    TCtHouse* pHouse = s.GetHouse(3);
    pHouse->SetOwner(6, 901, "owner");
    pHouse->AddViceOwner(5, 900, "me");
    pHouse->AddViceOwner(8, 80, "eight");
    s.AskDelViceOwner(8);
    loop.Deliver();
    EXPECT_TRUE(loop.TakeRecords().empty());
    // Clears what the set-up and the refused removal left, so the checks below concern the
    // player's own removal.
    s.TakeEvents();
    s.TakeTexts();
    s.AskDelViceOwner(5);
    loop.Deliver();
    EXPECT_EQ((Lines{"region recv 11568 house=3 player=5", Sent(removed)}), loop.TakeRecords());
    // The list held 5 and 8 and the notice names 5 alone, yet it ends up empty: when the player
    // himself is removed, the other vice owners go from his copy too.
    EXPECT_TRUE(pHouse->GetViceOwners().empty());
    const Lines events = s.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "main hidden"), events.end());
    EXPECT_TRUE(s.TakeTexts().empty());
}

TEST(TsRawHouseTest, TimedInvitationsAreAnsweredOverTheServer)
{
    THsMsgNotifyInviteViceOwner unknown;
    unknown.m_iHouseIndex = 9;
    THsMsgNotifyInviteViceOwner known;
    known.m_iHouseIndex = 3;
    HouseLoop loop(SendLine(100, unknown) + SendLine(200, known));
    qmtest::house::RigSystem& s = loop.System();
    s.GetHouse(3)->SetOwner(6, 901, "owner");
    // Text 513 is the question put to the player; it comes back below as the event "ask join?".
    s.m_mapStrings[513] = "join?";
    s.TakeEvents();

    // At 50 neither line is due, the first being set for 100.
    loop.Tick(50);
    EXPECT_TRUE(loop.TakeRecords().empty());
    // An unknown house is refused at once.
    loop.Tick(150);
    // Both lines come from one Tick: the raw role sends the invitation, then its delivery makes
    // the system answer with flag 0 without asking the player.
    EXPECT_EQ((Lines{Sent(unknown), "region recv 11602 flag=0"}), loop.TakeRecords());
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());

    loop.Tick(250);
    // Known house: the invitation goes out, but no 11602 follows until the player has answered.
    EXPECT_EQ(Lines{Sent(known)}, loop.TakeRecords());
    EXPECT_EQ(Lines{"ask join?"}, s.TakeEvents());
    EXPECT_EQ(TCtHouseSystem::kConfirmInvite, s.GetConfirmKind());
    // Sends the answer with flag 1 and ends the pending question.
    s.OnOK();
    loop.Deliver();
    EXPECT_EQ(Lines{"region recv 11602 flag=1"}, loop.TakeRecords());
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());
}

TEST(TsRawHouseTest, TheChargeTimeIsAskedAgainAfterHalfAnHour)
{
    THsMsgQueryRemainChargeTime ask;
    THsMsgQueryRemainChargeTimeRes res;
    res.m_iHouseIndex = 3;
    res.m_iRemainTime = 654;
    HouseLoop loop(ReplyLine(ask, res));
    qmtest::house::RigSystem& s = loop.System();
    s.GetBuildAreaSystem()->GetBuildArea(3)->SetParam(100000);
    // The rate is static and shared with other tests, so it is saved here and put back at the end.
    // The body uses EXPECT throughout; a failing ASSERT would return early and leave 0.07 in
    // place.
    const float fRate = THsBuildAreaSystem::GetHouseRate();
    THsBuildAreaSystem::SetHouseRate(0.07f);
    s.m_bInfoShown = TRUE;
    s.m_llLocalTime = 5000;
    s.TakeEvents();

    // Never asked: the panel shows -1 and the answer fills it.
    s.ShowHouseInfo(3, 40, 50);
    loop.Deliver();
    EXPECT_EQ((Lines{"region recv 11588 house=3", Sent(res)}), loop.TakeRecords());
    // The fee is 100000 * 0.07 = 7000. The panel is drawn with -1 before the answer arrives, then
    // updated to 654.
    EXPECT_EQ((Lines{"info 3 fee 7000 remain -1 at 40,50", "info state 1 remain 654"}), s.TakeEvents());

    struct Case
    {
        int iAge;
        Lines records;
        Lines events;
    };
    // Ages count from the answer received at 5000. At 6799 the stored 654 is still shown and
    // nothing is sent; at 6800 the age is 1800 and the time is asked for again, with -1 shown
    // meanwhile. The order matters, as the second case renews the stored answer.
    const Case cases[] = {
        {1799, {}, {"info 3 fee 7000 remain 654 at 1,2"}},
        {1800,
         {"region recv 11588 house=3", Sent(res)},
         {"info 3 fee 7000 remain -1 at 1,2", "info state 1 remain 654"}},
    };
    for (const Case& c : cases)
    {
        s.m_llLocalTime = 5000 + c.iAge;
        s.ShowHouseInfo(3, 1, 2);
        loop.Deliver();
        EXPECT_EQ(c.records, loop.TakeRecords()) << c.iAge;
        EXPECT_EQ(c.events, s.TakeEvents()) << c.iAge;
    }
    THsBuildAreaSystem::SetHouseRate(fRate);
}

TEST(TsRawHouseTest, TimedRegionListOwnerChangeAndLossReachTheSystem)
{
    THsMsgOpenHouseRgnListUi regions;
    regions.m_iCount = 3;
    regions.m_aRegion[0] = 4;
    regions.m_aRegion[1] = 0;
    regions.m_aRegion[2] = 7;
    // Lies beyond the count of 3, so it must not be listed; the 0 within the count is skipped as
    // well, leaving 4 and 7.
    regions.m_aRegion[3] = 8;
    THsMsgNotifyHouseOwnerChange change;
    change.m_iHouseIndex = 3;
    change.m_iOwnerID = 7;
    change.m_iOwnerAccount = 900;
    change.m_sOwnerName = "me";
    THsMsgNotifyOwnerLoseHouse lost;
    // The loss is timed after the owner change, so house 3 is already the player's own when it
    // arrives.
    HouseLoop loop(SendLine(100, regions) + SendLine(200, change) + SendLine(300, lost));
    qmtest::house::RigSystem& s = loop.System();
    TCtHouse* pHouse = s.GetHouse(3);
    pHouse->SetOwner(6, 901, "owner");
    pHouse->AddViceOwner(7, 900, "me");
    pHouse->AddViceOwner(8, 80, "eight");
    pHouse->AddFriend(12, "pal");
    // The main screen has to count as shown for its hiding to be seen at the end.
    s.m_bMainShown = TRUE;
    s.TakeEvents();

    // Only the listed ids that are set open the list.
    loop.Tick(150);
    EXPECT_EQ(Lines{Sent(regions)}, loop.TakeRecords());
    EXPECT_EQ(Lines{"regions 4 7"}, s.TakeEvents());

    // The vice owner who becomes the owner leaves the vice-owner list.
    loop.Tick(250);
    EXPECT_EQ(Lines{Sent(change)}, loop.TakeRecords());
    EXPECT_STREQ("me", pHouse->GetOwnerName().c_str());
    // Player 7 moved from vice owner to owner, while 8 keeps his place.
    EXPECT_EQ(0, pHouse->IsViceOwner(7));
    EXPECT_EQ(1, pHouse->IsViceOwner(8));
    s.TakeEvents();

    // Losing the own house closes the main screen and empties its people.
    loop.Tick(350);
    EXPECT_EQ(Lines{Sent(lost)}, loop.TakeRecords());
    const Lines events = s.TakeEvents();
    // Searched for and not compared as a whole, so other events may stand beside it.
    EXPECT_NE(std::find(events.begin(), events.end(), "main hidden"), events.end());
    EXPECT_TRUE(pHouse->GetViceOwners().empty());
    EXPECT_TRUE(pHouse->GetFriends().empty());
}
