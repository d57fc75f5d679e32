/*
 * Tests the guild system from two sides: requests of the own player, which are checked against
 * position, slot and member count, and received messages, which change the stored guild and the
 * screens. The UI and the guild system write to one log, so the order between texts, screen calls
 * and sends can be compared. Join brings in a known guild and one page of members, then empties
 * the log and the sent payloads, so indexes start again at 0. Kicking, handing over and leaving
 * open a question first and are sent when the test presses OK on the recorded dialog.
 */
#include "Brookfen/Social/TCtGuildSystem.h"

#include "support/GuildFixtures.h"

#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Social/TCtUiGuildBulletin.h"
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"
#include "Brookfen/Ui/Social/TCtUiGuildMember.h"
#include "Brookfen/Ui/Character/TCtUiStatus.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/Social/TGdGuildLevelTable.h"
#include "Brookfen/Social/TGdGuildMsg.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/Utility/GUtTable.h"
#include "support/RowWriter.h"
#include "support/TestMessages.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Log = qmtest::GuildLog;
using namespace qmtest;

// Holds three players besides the guild system. Bob and Carl can be found by id but are not on the
// member page, while the cadre, the common member and the leader exist just as page entries.
class GuildSystemTest : public UiFixture
{
  protected:
    // The numbers are player ids, except kGuild. The names of 201 to 203 match the positions that
    // Join gives them: 1 for a cadre, 2 for a common member and 0 for the leader.
    enum
    {
        kMe = 100,
        kCadre = 201,
        kCommon = 202,
        kLeader = 203,
        kBob = 300,
        kCarl = 301,
        kGuild = 77,
    };

    void SetUp() override
    {
        UiFixture::SetUp();
        m_pUI = std::make_unique<GuildTestUi>(m_Log);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        // Hidden screens are marked for a later refresh and visible ones are refreshed at once.
        // Starting hidden lets a test choose with Show which of the two it gets.
        for (int iID : {2, 15, 16, 17})
            m_pUI->Get(iID)->Visible(FALSE, TRUE);
        m_pGuild = std::make_unique<RecGuildSystem>(&m_App, m_pUI.get(), m_Log);
        m_pGuild->m_iOwn = kMe;
        Player(m_Me, kMe, "Me", 0);
        Player(m_Bob, kBob, "Bob", 0);
        Player(m_Carl, kCarl, "Carl", 0);
        m_pGuild->m_pMe = &m_Me;
        // The own player is listed too, so a lookup by id and m_pMe lead to the same object. An id
        // missing here, such as 999, counts as an unknown player.
        m_pGuild->m_Players = {{kMe, &m_Me}, {kBob, &m_Bob}, {kCarl, &m_Carl}};
    }
    // The players are declared after the guild system and would be destroyed before it. Releasing
    // it here, ahead of the UI, keeps its pointers to both valid for its whole life.
    void TearDown() override
    {
        m_pGuild.reset();
        m_pUI.reset();
        UiFixture::TearDown();
    }

    // iGuild is the player's own attribute, separate from the guild data Join delivers. With 0 the
    // player counts as outside a guild, even after Join.
    static void Player(TPrPlayer& p, int iOID, const char* pName, int iGuild)
    {
        p.GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        p.GetAppearanceAttrObj()->m_sCharName = pName;
        p.GetPersonalAttrObj()->m_iPCOnlyAttr[TCtGuildSystem::kGuildIDAttr] = iGuild;
    }
    // Takes the message by reference, so a handler can change the test's object. A failed ASSERT
    // ends this helper but not the test.
    void Handle(GUtMsg& msg) { ASSERT_EQ(m_pGuild->HandleMsg(&msg, nullptr), 1); }
    // The guild's data with the own position and member count, then a page: me, a cadre, a common member
    // and the leader.
    void Join(int iPosition, int iMemberCount)
    {
        TGdMsgGuildInfoData info;
        info.m_sGuildName = "Oaks";
        info.m_iPosition = iPosition;
        info.m_iMemberCount = iMemberCount;
        info.m_iLevel = 2;
        info.m_iExp = 40;
        Handle(info);
        TGdMsgGuildMemberData page;
        page.m_iCount = 4;
        const int aIDs[4] = {kMe, kCadre, kCommon, kLeader};
        // Slot 0 takes the tested position, the other three are fixed. Slot 3 is a leader even
        // when the own player is one as well, which gives the cadre a leader to kick.
        const int aPositions[4] = {iPosition, 1, 2, 0};
        for (int i = 0; i < 4; ++i)
        {
            page.m_Members[i].m_iID = aIDs[i];
            page.m_Members[i].m_iPosition = aPositions[i];
            page.m_Members[i].m_sName = ("n" + std::to_string(i)).c_str();
        }
        Handle(page);
        // The two messages have filled the log with screen calls, which are not part of any test
        // that uses Join.
        m_Log.clear();
        m_pGuild->m_Sent.clear();
    }
    // The cast is not checked at run time: the UI must have the recording dialog under id 4, as it
    // must have the recording text dialog under 60.
    GuildRecConfirm& Confirm() { return *static_cast<GuildRecConfirm*>(m_pUI->Get(4)); }
    GuildRecText& TextDialog() { return *static_cast<GuildRecText*>(m_pUI->Get(60)); }
    void Show(int iID) { m_pUI->Get(iID)->Visible(TRUE, TRUE); }
    // An index past the end is reported and gives a default message, so the checks that follow
    // fail without reading outside m_Sent.
    template <class M> M Sent(size_t i)
    {
        M m;
        EXPECT_LT(i, m_pGuild->m_Sent.size());
        if (i < m_pGuild->m_Sent.size())
        {
            EXPECT_TRUE(ReadLinkPayload(m, m_pGuild->m_Sent[i]));
        }
        return m;
    }

    GDsApp m_App{FALSE, 30};
    Log m_Log;
    std::unique_ptr<GuildTestUi> m_pUI;
    std::unique_ptr<RecGuildSystem> m_pGuild;
    TPrPlayer m_Me, m_Bob, m_Carl;
};

// Fixes the state before any message arrives. Position 2 gives the fewest rights, and -1 means
// that no question is open.
TEST_F(GuildSystemTest, StartsAsACommonMemberWithDefaultSlotsAndAsksForItsData)
{
    EXPECT_EQ(m_pGuild->GetPosition(), 2);
    EXPECT_EQ(m_pGuild->GetConfirmKind(), -1);
    EXPECT_EQ(m_pGuild->GetAskAllData(), 1);
    const TGdGuildMemberData* p = m_pGuild->GetMember(7);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_iID, 0);
    EXPECT_EQ(p->m_iLevel, 1);
    EXPECT_EQ(p->m_iRegion, 4);
    EXPECT_EQ(p->m_iOnline, 1);
    EXPECT_EQ(p->m_iSubLevel, 1);
    // Slots run from 0 to 7. An index outside gives a null pointer, which callers have to check.
    EXPECT_EQ(m_pGuild->GetMember(8), nullptr);
    // The 26 messages the client receives, and none it only writes.
    GUtSerializableFactory& f = m_pGuild->GetMsgFactory();
    EXPECT_EQ(f.GetEntryCount(), 26);
    for (int iID : {12677, 12683, 12690, 12711, 12717, 12735})
        EXPECT_NE(f.FindEntry(iID), nullptr) << iID;
    for (int iID : {12678, 12693, 12716})
        EXPECT_EQ(f.FindEntry(iID), nullptr) << iID;

    m_pGuild->OnInitialize();
    EXPECT_EQ(Sent<TGdMsgAskNewData>(0).m_iValue, 0);
    EXPECT_TRUE(m_pGuild->IsEnabled());
}

// One request and all it may cause. The whole log is compared with the single outcome, so a case
// fails on an additional text or send too.
struct RuleCase
{
    const char* pName;
    int iPosition;
    int iMemberCount;
    // "kick", "leader", "exit" or "position <p>".
    std::string sAction;
    // Not used by "exit", which concerns the own player.
    int iSlot;
    // What the chat board or the dialog shows, or what is sent; empty for nothing at all.
    std::string sOutcome;
    // Stays 0 for "exit" and "position", whose functions return nothing.
    int iResult;
};

TEST_F(GuildSystemTest, RequestsCheckPositionSlotAndMemberCountFirst)
{
    // Join fills slots 0 to 3, so slots 5 and 6 are empty and 8 and -1 lie outside the page. An
    // empty slot and an invalid one give the same answer. Some refusals show a text, while others,
    // such as a cadre handing over the guild, do nothing at all.
    const RuleCase aCases[] = {
        {"a common member may not kick", 2, 5, "kick", 2, "board 0 #358", 0},
        {"an empty slot", 1, 5, "kick", 6, "board 0 #359", 0},
        {"a slot outside the page", 0, 5, "kick", 8, "board 0 #359", 0},
        {"oneself", 0, 5, "kick", 0, "board 0 #357", 0},
        {"a cadre kicking the leader", 1, 5, "kick", 3, "board 0 #361", 0},
        {"a cadre kicking a cadre", 1, 5, "kick", 1, "board 0 #361", 0},
        {"a cadre kicking a member", 1, 5, "kick", 2, "confirm #70 cancel", 1},
        {"the leader kicking a cadre", 0, 5, "kick", 1, "confirm #70 cancel", 1},
        {"hand-over by a cadre", 1, 5, "leader", 2, "", 0},
        {"hand-over outside the page", 0, 5, "leader", -1, "board 0 #75", 0},
        {"hand-over to oneself", 0, 5, "leader", 0, "board 0 #362", 0},
        {"hand-over to an empty slot", 0, 5, "leader", 5, "board 0 #75", 0},
        {"hand-over to a member", 0, 5, "leader", 2, "confirm #69 cancel", 1},
        {"a member leaving", 2, 5, "exit", 0, "confirm #71 cancel", 0},
        {"a leader alone leaving", 0, 1, "exit", 0, "confirm #71 cancel", 0},
        {"a leader with members leaving", 0, 5, "exit", 0, "board 0 #65", 0},
        {"the leader making a cadre a member", 0, 5, "position 2", 1, "send 12694", 0},
        {"the same position", 0, 5, "position 1", 1, "", 0},
        {"a cadre changing positions", 1, 5, "position 1", 2, "", 0},
        {"an empty slot's position", 0, 5, "position 1", 6, "", 0},
    };
    for (const RuleCase& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        // Repeated for each case, because it sets position, member count and page again and clears
        // the log.
        Join(c.iPosition, c.iMemberCount);
        int iResult = 0;
        if (c.sAction == "kick")
            iResult = m_pGuild->RequestKickMember(c.iSlot);
        else if (c.sAction == "leader")
            iResult = m_pGuild->RequestChangeLeader(c.iSlot);
        else if (c.sAction == "exit")
            m_pGuild->RequestExitGuild();
        else
            m_pGuild->ChangePosition(c.iSlot, c.sAction.back() - '0');
        EXPECT_EQ(iResult, c.iResult);
        EXPECT_EQ(m_Log, c.sOutcome.empty() ? Log() : Log{c.sOutcome});
        // Forgets the question the case may have left open, so that the next case does not start
        // with it.
        Confirm().m_pHeld = nullptr;
    }
}

TEST_F(GuildSystemTest, ConfirmedQuestionsSendTheirRequests)
{
    Join(0, 5);
    ASSERT_EQ(m_pGuild->RequestKickMember(1), 1);
    // Asks for page 3 while the kick question is open. The kick sent on OK carries this 3, so the
    // page is read at the answer and not at the question. This ask is payload 0, the kick payload
    // 1.
    m_pGuild->AskMemberData(3, 0);
    Confirm().Ok();
    auto kick = Sent<TGdMsgKickMember>(1);
    // The guild id comes from the player's attribute, which is 0 in this fixture, and not from the
    // data in Join.
    EXPECT_EQ(kick.m_iGuildID, 0);
    EXPECT_EQ(kick.m_iOID, kMe);
    EXPECT_EQ(kick.m_iMemberID, kCadre);
    EXPECT_EQ(kick.m_iPage, 3);

    ASSERT_EQ(m_pGuild->RequestChangeLeader(2), 1);
    Confirm().Ok();
    EXPECT_EQ(Sent<TGdMsgChangeLeader>(2).m_iNewLeaderID, kCommon);

    // The leader alone leaves with the page asked for last.
    Join(0, 1);
    m_pGuild->RequestExitGuild();
    Confirm().Ok();
    auto exit = Sent<TGdMsgExitGuild>(0);
    EXPECT_EQ(exit.m_iOID, kMe);
    // The page asked for last survives new guild data and a new member page.
    EXPECT_EQ(exit.m_iPage, 3);
    // The member screen is released before the request is sent.
    EXPECT_EQ(m_Log, (Log{"confirm #71 cancel", "member wait 0", "send 12698"}));

    // Cancel only frees the member screen.
    m_Log.clear();
    m_pGuild->RequestKickMember(2);
    // Cancel releases the member screen like OK does, but the number of sent payloads stays at
    // one.
    Confirm().Cancel();
    EXPECT_EQ(m_Log, (Log{"confirm #70 cancel", "member wait 0"}));
    EXPECT_EQ(m_pGuild->m_Sent.size(), 1u);
}

TEST_F(GuildSystemTest, InvitingChecksThePlayerAndTheMemberCount)
{
    // 127 is the highest count that still allows an invitation; at 128 the guild is full.
    Join(0, 127);
    m_pGuild->InviteJoin(kBob);
    auto invite = Sent<TGdMsgInviteJoin>(0);
    // The inviter field goes out as 0. The request names just the invited player.
    EXPECT_EQ(invite.m_iInviterID, 0);
    EXPECT_EQ(invite.m_iTargetID, kBob);
    EXPECT_EQ(m_Log.back(), "board 0 #46Bob#366");

    Join(0, 128);
    m_pGuild->InviteJoin(kBob);
    // The guild is still full here, yet the text is the one for an unknown player. The player is
    // therefore looked up before the count is checked.
    m_pGuild->InviteJoin(999);
    EXPECT_EQ(m_Log, (Log{"board 0 #49", "board 0 #51"}));
    EXPECT_TRUE(m_pGuild->m_Sent.empty());
}

TEST_F(GuildSystemTest, AidRatesAboveFiftyAreRefusedWithTheCheckedText)
{
    // The limit of 50 is itself allowed.
    EXPECT_EQ(m_pGuild->UpdateAidRate(kMe, 50), 1);
    auto rate = Sent<TGdMsgUpdateAidRate>(0);
    EXPECT_EQ(rate.m_iPlayerID, kMe);
    EXPECT_EQ(rate.m_iAidRate, 50);

    m_Log.clear();
    EXPECT_EQ(m_pGuild->UpdateAidRate(kMe, 51), 0);
    // As an unsigned number -1 becomes 4294967295 and is refused like any rate above the limit.
    EXPECT_EQ(m_pGuild->UpdateAidRate(kMe, (unsigned int)-1), 0);
    // The text may hold one %u for the limit, and %% gives a single percent sign. The number shown
    // is the limit 50, not the refused 60.
    m_pGuild->m_Texts[1417] = "rate at most %u%%!";
    m_pGuild->UpdateAidRate(kMe, 60);
    // A table text whose conversions differ gives the default; one without conversions stands as it is.
    m_pGuild->m_Texts[1417] = "%s%s";
    m_pGuild->UpdateAidRate(kMe, 60);
    EXPECT_EQ(m_Log, (Log{"board 0 #1417", "board 0 #1417", "board 0 rate at most 50%!",
                          "board 0 plese set aid rate <= 50%"}));
    EXPECT_EQ(m_pGuild->m_Sent.size(), 1u);
}

// Each of these values is compared with the one held, so repeating it sends nothing. For pages the
// second argument 1 forces a send.
TEST_F(GuildSystemTest, TextsAndPagesAreSentOnlyWhenTheyChange)
{
    Join(0, 5);
    // Join left both texts empty, so two empty strings are no change.
    m_pGuild->UpdateTopicAndBulletin("", "");
    EXPECT_TRUE(m_Log.empty());
    m_pGuild->UpdateTopicAndBulletin("Meet", "");
    auto topic = Sent<TGdMsgUpdateTopicAndBulletin>(0);
    EXPECT_STREQ(topic.m_sTopic.c_str(), "Meet");
    EXPECT_EQ(m_Log.back(), "board 0 #1313");
    // The topic is stored when it is sent, without waiting for an answer. That is why the same
    // text counts as unchanged here.
    m_pGuild->UpdateTopicAndBulletin("Meet", "");
    EXPECT_EQ(m_pGuild->m_Sent.size(), 1u);

    m_pGuild->UpdateRedoubt("Hill");
    EXPECT_STREQ(m_pGuild->GetRedoubt().c_str(), "Hill");
    EXPECT_STREQ(Sent<TGdMsgUpdateRedoubt>(1).m_sRedoubt.c_str(), "Hill");

    m_pGuild->AskMemberData(2, 0);
    m_pGuild->AskMemberData(2, 0);
    m_pGuild->AskMemberData(2, 1);
    // Topic, redoubt and two asks for page 2. The repeated ask without force was dropped.
    EXPECT_EQ(m_pGuild->m_Sent.size(), 4u);
    EXPECT_EQ(Sent<TGdMsgAskMemberData>(3).m_iPage, 2);
    // A page the 5-bit field cannot carry is not sent.
    m_pGuild->AskMemberData(32, 1);
    EXPECT_EQ(m_pGuild->m_Sent.size(), 4u);
    // Five bits reach up to 31. The refused page 32 must not replace the remembered page either.
    EXPECT_EQ(m_pGuild->GetMemberPage(), 2);

    m_pGuild->AskGuildAllData();
    EXPECT_EQ(Sent<TGdMsgAskGuildAllData>(4).m_iOID, kMe);
    // Sending the request clears the flag that was set at the start.
    EXPECT_EQ(m_pGuild->GetAskAllData(), 0);
}

TEST_F(GuildSystemTest, GuildNamesAreCheckedBeforeTheCreationRequest)
{
    m_pGuild->OpenCreateGuildDialog();
    EXPECT_EQ(m_Log, (Log{"text dialog #74 15"}));
    // The dialog holds the callback base of the guild system. The cast is needed because that base
    // can have another address than the object itself.
    EXPECT_EQ(TextDialog().m_pHeld, static_cast<TCtUiCBInterFace*>(m_pGuild.get()));
    m_Log.clear();
    // A slash, a dot and a space are each enough to refuse a name, with the same text and nothing
    // sent.
    for (const char* pBad : {"a/b", "a.b", "a b"})
        m_pGuild->OnTextOK(pBad);
    EXPECT_EQ(m_Log, (Log{"board 0 #368", "board 0 #368", "board 0 #368"}));
    EXPECT_TRUE(m_pGuild->m_Sent.empty());
    m_pGuild->OnTextOK("Oaks");
    auto ask = Sent<TGdMsgAskCreateGuild>(0);
    EXPECT_EQ(ask.m_iOID, kMe);
    EXPECT_STREQ(ask.m_sName.c_str(), "Oaks");
}

// Code 4 is the one code here after which the player can try again directly: its text is followed
// by the same name dialog as at the start.
TEST_F(GuildSystemTest, CreateResultsShowTheirTextAndCodeFourReopensTheDialog)
{
    const struct
    {
        int iCode;
        Log expected;
    } aCases[] = {
        {0, {"board 0 #39"}},
        {4, {"board 0 #43", "text dialog #74 15"}},
        {6, {"board 0 #45"}},
        {7, {"board 0 #44"}},
    };
    for (const auto& c : aCases)
    {
        m_Log.clear();
        TGdMsgCreateGuildResult result;
        result.m_iResult = c.iCode;
        Handle(result);
        EXPECT_EQ(m_Log, c.expected) << c.iCode;
    }
}

// Screens 15 and 2 are visible, 16 and 17 hidden. The log therefore shows one direct refresh for
// the guild info, a mark for the member and bulletin screens, and the status screen's guild part.
TEST_F(GuildSystemTest, GuildDataRefreshesTheVisibleScreensAndMarksTheOthers)
{
    Show(15);
    Show(2);
    TGdMsgGuildInfoData info;
    info.m_sGuildName = "Oaks";
    info.m_sLeaderName = "Ann";
    info.m_sTopic = "Top";
    info.m_iMemberCount = 9;
    info.m_iOnlineCount = 3;
    info.m_iAverageH = 4;
    info.m_iAverageR = 5;
    info.m_iLevel = 2;
    info.m_iExp = 50;
    info.m_iPosition = 1;
    Handle(info);
    EXPECT_EQ(m_Log, (Log{"info refresh", "member need 1", "bulletin need 1", "status guild"}));
    EXPECT_STREQ(m_pGuild->GetGuildName().c_str(), "Oaks");
    EXPECT_STREQ(m_pGuild->GetLeaderName().c_str(), "Ann");
    EXPECT_STREQ(m_pGuild->GetTopic().c_str(), "Top");
    EXPECT_EQ(m_pGuild->GetMemberCount(), 9);
    EXPECT_EQ(m_pGuild->GetOnlineCount(), 3);
    EXPECT_EQ(m_pGuild->GetAverageH(), 4);
    EXPECT_EQ(m_pGuild->GetAverageR(), 5);
    EXPECT_EQ(m_pGuild->GetLevel(), 2);
    EXPECT_EQ(m_pGuild->GetExp(), 50);
    EXPECT_EQ(m_pGuild->GetPosition(), 1);

    // A visible member screen asks for its page again.
    m_Log.clear();
    Show(16);
    // The screen counts its pages one lower than the request does: page 1 on the screen is asked
    // for as page 2.
    static_cast<GuildRecMember*>(m_pUI->Get(16))->m_iPage = 1;
    TGdMsgUpdateAidRateResult aid;
    aid.m_iSuccess = 1;
    Handle(aid);
    EXPECT_EQ(m_Log, (Log{"board 0 #1418", "info refresh", "send 12693", "member rows", "bulletin need 1"}));
    EXPECT_EQ(Sent<TGdMsgAskMemberData>(0).m_iPage, 2);
}

TEST_F(GuildSystemTest, AMemberPageFillsTheSlotsFromTheFrontAndABadCountEmptiesThem)
{
    Join(0, 5);
    TGdMsgGuildMemberData page;
    page.m_iCount = 2;
    page.m_Members[0].m_iID = kBob;
    page.m_Members[0].m_iAidRate = 30;
    page.m_Members[1].m_iID = kCarl;
    Handle(page);
    EXPECT_EQ(m_pGuild->GetMember(0)->m_iID, kBob);
    EXPECT_FLOAT_EQ(m_pGuild->GetMember(0)->m_fAidRate, 0.3f);
    EXPECT_EQ(m_pGuild->GetMember(1)->m_iID, kCarl);
    // Join had filled this slot with the common member. A shorter page has to empty the slots
    // behind its last entry.
    EXPECT_EQ(m_pGuild->GetMember(2)->m_iID, 0);
    EXPECT_EQ(m_Log, (Log{"member need 1"}));

    // There are 8 slots, so a count of 9 cannot be right. The page is not cut to 8; all slots are
    // emptied.
    page.m_iCount = 9;
    Handle(page);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m_pGuild->GetMember(i)->m_iID, 0) << i;
}

// The old leader becomes a common member with position 2, not a cadre with 1. The second message
// swaps the two back and proves that the own position follows in both directions.
TEST_F(GuildSystemTest, ALeaderChangeSwapsBothSlotsAndTheOwnPosition)
{
    Join(0, 5);
    TGdMsgChangeLeaderSuccess change;
    change.m_iOldLeaderID = kMe;
    change.m_iNewLeaderID = kCommon;
    change.m_sNewLeaderName = "n2";
    Handle(change);
    EXPECT_EQ(m_pGuild->GetMember(0)->m_iPosition, 2);
    EXPECT_EQ(m_pGuild->GetMember(2)->m_iPosition, 0);
    EXPECT_EQ(m_pGuild->GetPosition(), 2);
    EXPECT_STREQ(m_pGuild->GetLeaderName().c_str(), "n2");
    EXPECT_EQ(m_Log.front(), "board 0 #64");

    change.m_iOldLeaderID = kCommon;
    change.m_iNewLeaderID = kMe;
    Handle(change);
    EXPECT_EQ(m_pGuild->GetPosition(), 0);
    EXPECT_EQ(m_pGuild->GetMember(0)->m_iPosition, 0);
    EXPECT_EQ(m_pGuild->GetMember(2)->m_iPosition, 2);
}

TEST_F(GuildSystemTest, PositionResultsTellTheLeaderOrTheMember)
{
    Join(0, 5);
    TGdMsgChangePositionResult result;
    // Result 3 is the accepted change. With another value, such as 2 below, the member screen is
    // released and a text is shown, but no refresh follows.
    result.m_iResult = 3;
    result.m_iMemberID = kCadre;
    result.m_iPosition = 2;
    Handle(result);
    EXPECT_EQ(m_Log.front(), "member wait 0");
    EXPECT_EQ(m_Log.back(), "board 0 #63");
    EXPECT_EQ(m_pGuild->GetMember(1)->m_iPosition, 2);

    // The own position changed by the leader: the status screen follows.
    Join(2, 5);
    result.m_iMemberID = kMe;
    result.m_iPosition = 1;
    Handle(result);
    EXPECT_EQ(m_pGuild->GetPosition(), 1);
    EXPECT_EQ(m_Log.back(), "board 0 #498");
    // The status screen is hidden, so it is marked and not refreshed at once.
    EXPECT_NE(std::find(m_Log.begin(), m_Log.end(), "status need 1"), m_Log.end());

    m_Log.clear();
    result.m_iResult = 2;
    Handle(result);
    EXPECT_EQ(m_Log, (Log{"member wait 0", "board 0 #62"}));
}

TEST_F(GuildSystemTest, LeavingOrBeingKickedClosesTheScreensAndClearsTheGuild)
{
    Join(0, 1);
    Show(15);
    Show(16);
    Show(17);
    TGdMsgExitGuildResult refused;
    // For leaving, 0 is success and 1 a refusal, which changes nothing. For the kick message
    // further down, 1 is the success.
    refused.m_iResult = 1;
    Handle(refused);
    EXPECT_TRUE(m_Log.empty());
    TGdMsgExitGuildResult left;
    Handle(left);
    // The three screens are closed before they are marked. By then they are hidden, so they wait
    // for their next opening and do not refresh with empty data.
    EXPECT_EQ(m_Log, (Log{"board 0 #68", "info close", "member close", "bulletin close", "info need 1",
                          "member need 1", "bulletin need 1"}));
    EXPECT_EQ(m_pGuild->GetPosition(), 2);
    EXPECT_TRUE(m_pGuild->GetGuildName().IsEmpty());
    EXPECT_EQ(m_pGuild->GetMemberCount(), 0);
    EXPECT_EQ(m_pGuild->GetMember(0)->m_iID, 0);
    // Cleared slots have level 0, unlike the level 1 they have at the start.
    EXPECT_EQ(m_pGuild->GetMember(0)->m_iLevel, 0);
    // Level and experience keep their last values.
    EXPECT_EQ(m_pGuild->GetLevel(), 2);
    EXPECT_EQ(m_pGuild->GetExp(), 40);

    Join(1, 5);
    TGdMsgKickMemberSuccess kicked;
    kicked.m_iResult = 1;
    Handle(kicked);
    EXPECT_EQ(m_Log.back(), "board 0 #80");
    EXPECT_EQ(m_pGuild->GetPosition(), 2);
    // No one outside a guild counts as leader.
    EXPECT_EQ(m_pGuild->RequestChangeLeader(1), 0);
}

TEST_F(GuildSystemTest, OtherMembersAndJoinResultsAreReported)
{
    Join(0, 5);
    TGdMsgMemberExitGuild gone;
    gone.m_sName = "Dan";
    Handle(gone);
    EXPECT_EQ(m_Log.front(), "board 0 Dan#68");
    m_Log.clear();
    TGdMsgAddOtherMember added;
    added.m_sName = "Eve";
    Handle(added);
    EXPECT_EQ(m_Log.back(), "board 0 Eve#1323");

    // Somebody joined: the page has room, so it is asked for again.
    m_Log.clear();
    TGdMsgJoinGuildSuccess joined;
    joined.m_iKind = 0;
    Handle(joined);
    // The page holds four of eight members, so the new one can belong on it and the page is
    // requested before the text is shown.
    EXPECT_EQ(m_Log, (Log{"send 12693", "board 0 #54"}));

    m_Log.clear();
    TGdMsgInviteJoinError error;
    error.m_iCode = 2;
    Handle(error);
    error.m_iCode = 1;
    Handle(error);
    TGdMsgJoinGuildErrorMsg full;
    full.m_iCode = 3;
    Handle(full);
    TGdMsgRejectInvite rejected;
    rejected.m_iPlayerID = kBob;
    Handle(rejected);
    // Four messages give three texts, one of them empty. The refusal carries just a player id; the
    // name "Bob" comes from the player lookup.
    EXPECT_EQ(m_Log, (Log{"board 0 #367", "board 0 ", "board 0 Bob#52"}));
}

TEST_F(GuildSystemTest, ALevelUpOfTheOwnGuildAddsTheRowsAnnouncement)
{
    // Column 10 holds the announcement. Row 3 has one and row 4 leaves it out, while level 9 has
    // no row at all.
    qmtest::RowWriter row(qmtest::Keyed(11));
    row.Id(3).Set(1, "1000").Set(10, "Oaks grew!");
    qmtest::RowWriter quiet(qmtest::Keyed(11));
    quiet.Id(4).Set(1, "2000");
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {row, quiet}));
    ASSERT_TRUE(m_pGuild->m_Levels.LoadTable(pRows.get()));
    Player(m_Me, kMe, "Me", kGuild);

    TGdMsgGuildLevelUp up;
    up.m_iOID = kMe;
    up.m_iGuildID = kGuild + 1;
    up.m_iLevel = 3;
    up.m_iExp = 10;
    Handle(up);
    // The message was for guild 78 and the own one is 77, so it is ignored although it names the
    // own player.
    EXPECT_TRUE(m_Log.empty());
    up.m_iGuildID = kGuild;
    Handle(up);
    EXPECT_EQ(m_pGuild->GetLevel(), 3);
    EXPECT_EQ(m_pGuild->GetExp(), 10);
    // Compares the first two entries alone, because screen refreshes follow them in the log.
    EXPECT_EQ((Log{m_Log[0], m_Log[1]}), (Log{"board 3 #1420", "board 3 Oaks grew!"}));
    m_Log.clear();
    up.m_iLevel = 4;
    Handle(up);
    EXPECT_EQ(m_Log.front(), "board 3 #1420");
    // Level 4 has a row without an announcement: the entry after the general text is already
    // something other than a board text.
    EXPECT_NE(m_Log[1].rfind("board", 0), 0u);
    m_Log.clear();
    // A level without a row still shows the general text and must not fail on the lookup.
    up.m_iLevel = 9;
    Handle(up);
    EXPECT_EQ(m_Log.front(), "board 3 #1420");
}

// One dialog serves all questions, so a new one first cancels the open one. The cancel has to come
// before the invitation is stored as the current question, or it would clear that one and leave OK
// without effect.
TEST_F(GuildSystemTest, AnInvitationDuringAnOpenKickQuestionKeepsAWorkingOK)
{
    Join(0, 5);
    Player(m_Me, kMe, "Me", 0);
    ASSERT_EQ(m_pGuild->RequestKickMember(2), 1);
    TGdMsgInviteJoin invite;
    invite.m_iInviterID = kBob;
    Handle(invite);
    EXPECT_EQ(m_Log, (Log{"confirm #70 cancel", "member wait 0", "confirm Bob#48 cancel"}));
    EXPECT_EQ(m_pGuild->GetInviterID(), kBob);
    Confirm().Ok();
    ASSERT_EQ(m_pGuild->m_Sent.size(), 1u);
    auto agree = Sent<TGdMsgAgreeInvite>(0);
    EXPECT_EQ(agree.m_iInviterID, kBob);
    EXPECT_EQ(agree.m_iOID, kMe);
    // The stored inviter is cleared once the invitation is answered, so the next invitation has
    // nobody to refuse.
    EXPECT_EQ(m_pGuild->GetInviterID(), 0);

    // A second invitation answers the first with a refusal and takes its place.
    m_pGuild->m_Sent.clear();
    Handle(invite);
    invite.m_iInviterID = kCarl;
    Handle(invite);
    // Bob's refusal goes out when Carl's invitation arrives, before any button is pressed. OK then
    // answers Carl.
    EXPECT_EQ(Sent<TGdMsgRejectInvite>(0).m_iPlayerID, kBob);
    Confirm().Ok();
    EXPECT_EQ(Sent<TGdMsgAgreeInvite>(1).m_iInviterID, kCarl);
}

// Handle still expects 1, so an ignored invitation counts as handled. It opens no question and
// stores no inviter.
TEST_F(GuildSystemTest, InvitationsAreIgnoredInAGuildOrWithoutAnOwnPlayer)
{
    TGdMsgInviteJoin invite;
    invite.m_iInviterID = kBob;
    Player(m_Me, kMe, "Me", kGuild);
    Handle(invite);
    m_pGuild->m_pMe = nullptr;
    Handle(invite);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(m_pGuild->GetInviterID(), 0);
    EXPECT_EQ(m_pGuild->GetConfirmKind(), -1);
}
} // namespace
