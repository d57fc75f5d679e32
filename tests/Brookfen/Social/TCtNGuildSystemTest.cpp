// The client's system of the second guild kind over recording screens, players and texts.
#include "Brookfen/Social/TCtNGuildSystem.h"

#include "support/GuildFixtures.h"

#include "Brookfen/Social/TCtFactionSystem.h"
#include "Brookfen/Ui/Social/TCtUiNGuild.h"
#include "Brookfen/Social/TNGdGuildMsg.h"
#include "KLib/GDS/GDsApp.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace qmtest;

// Stands in for the info screen. Each override adds one line to the log shared with the other
// recorders, so a test can compare the order of calls across screens and not just count them.
class NRecInfo : public TCtUiNGuildInfo
{
  public:
    NRecInfo(GUiView* p, GuildLog& log) : TCtUiNGuildInfo(p), m_Log(log) {}
    void RefreshGuildInfo() override { m_Log.push_back("ninfo refresh"); }
    void SetRefreshPending(bool b) override { m_Log.push_back("ninfo need " + std::to_string(b ? 1 : 0)); }
    // Records the call and also hides the screen, so later code that looks at its visibility finds
    // it closed.
    void OnUiClose() override
    {
        m_Log.push_back("ninfo close");
        Visible(FALSE, TRUE);
    }
    GuildLog& m_Log;
};

// Records the flags as 1 or 0 after the call's name. "nmember wait 0" is the line to look for when
// a confirm question ends, since it comes before the effect of the answer.
class NRecMember : public TCtUiNGuildMember
{
  public:
    NRecMember(GUiView* p, GuildLog& log) : TCtUiNGuildMember(p), m_Log(log) {}
    void RefreshMembers(bool b) override { m_Log.push_back("nmember list " + std::to_string(b ? 1 : 0)); }
    void SetDirty(bool b) override { m_Log.push_back("nmember need " + std::to_string(b ? 1 : 0)); }
    void SetWaiting(bool b) override { m_Log.push_back("nmember wait " + std::to_string(b ? 1 : 0)); }
    GuildLog& m_Log;
};

class NRecBulletin : public TCtUiNGuildBulletin
{
  public:
    NRecBulletin(GUiView* p, GuildLog& log) : TCtUiNGuildBulletin(p), m_Log(log) {}
    void RefreshBulletin() override { m_Log.push_back("nbulletin refresh"); }
    void SetRefreshPending(bool b) override { m_Log.push_back("nbulletin need " + std::to_string(b ? 1 : 0)); }
    GuildLog& m_Log;
};

// Builds recorders for the three guild screens and leaves every other id to GuildTestUi. The
// confirm box with id 4 comes from there and writes into the same log.
class NGuildTestUi : public GuildTestUi
{
  public:
    explicit NGuildTestUi(GuildLog& log) : GuildTestUi(log), m_Log(log) {}

  protected:
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        switch (iId)
        {
        case TCtNGuildSystem::kGuildInfoScreen:
            return new NRecInfo(this, m_Log);
        case TCtNGuildSystem::kGuildMemberScreen:
            return new NRecMember(this, m_Log);
        case TCtNGuildSystem::kGuildBulletinScreen:
            return new NRecBulletin(this, m_Log);
        default:
            return GuildTestUi::CreateScreen(iId, iWidth, iHeight);
        }
    }

  private:
    GuildLog& m_Log;
};

class TestFaction : public TCtFactionSystem
{
  public:
    using TCtFactionSystem::TCtFactionSystem;
};

// Replaces the system's ways out to screens, message board, texts, link and players, so that the
// rules under test run unchanged while their effects end up in m_Log and m_Sent.
class RecNGuildSystem : public TCtNGuildSystem
{
  public:
    RecNGuildSystem(GDsApp* pApp, TCtGameUiSystem* pUI, GuildLog& log) : TCtNGuildSystem(pApp), m_pUI(pUI), m_Log(log)
    {
    }
    // Null until a test sets m_pFaction; only the faction query test does so.
    TFactionSystem* GetFactionSystem() override { return m_pFaction; }

    // This pointer and those in m_Players are borrowed from the fixture, which keeps the players
    // as plain members.
    TPrPlayer* m_pMe = nullptr;
    std::map<int, TPrPlayer*> m_Players;
    std::vector<std::vector<unsigned char>> m_Sent;
    int m_iOwn = 0;
    TFactionSystem* m_pFaction = nullptr;

  protected:
    TCtUiBase* _GetScreen(int iID) override { return m_pUI->Get(iID); }
    void _AddMessage(const GUtString& sText, int iColour) override
    {
        m_Log.push_back("board " + std::to_string(iColour) + " " + sText.c_str());
    }
    // Returns the id in place of the text and ignores the fallback string, so expectations name
    // text ids: text 46, a name and text 366 join to "#46Bob#366".
    GUtString _GameString(int iID, const char*) override { return GUtString(("#" + std::to_string(iID)).c_str()); }
    BOOL _Send(GUtMsg* pMsg) override
    {
        // The message is turned into payload bytes at once, so nothing here depends on its
        // lifetime and tests read back what would go over the link.
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        m_Log.push_back("send " + std::to_string(pMsg->GetTypeID()));
        return TRUE;
    }
    TPrPlayer* _GetMe() override { return m_pMe; }
    TPrPlayer* _GetPlayer(int iOID) override
    {
        // An unknown id gives null without adding an entry to the map, as operator[] would.
        auto it = m_Players.find(iOID);
        return it != m_Players.end() ? it->second : nullptr;
    }
    int _OwnOID() override { return m_iOwn; }

  private:
    TCtGameUiSystem* m_pUI;
    GuildLog& m_Log;
};

class NGuildSystemTest : public UiFixture
{
  protected:
    // All ids differ, so an id found in a sent message shows which row or player it was taken
    // from.
    enum
    {
        kMe = 100,
        kCadre = 201,
        kCommon = 202,
        kLeader = 203,
        kBob = 300,
        kGuild = 55,
    };
    void SetUp() override
    {
        UiFixture::SetUp();
        // The screens must exist before the guild system is built, because it gets a bare pointer
        // to them, and before any is fetched by id.
        m_pUI = std::make_unique<NGuildTestUi>(m_Log);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        // Every test starts with these screens hidden; one that needs an open screen has to show
        // it itself.
        for (int iID : {2, 18, 19, 20})
            m_pUI->Get(iID)->Visible(FALSE, TRUE);
        m_pGuild = std::make_unique<RecNGuildSystem>(&m_App, m_pUI.get(), m_Log);
        m_pGuild->m_iOwn = kMe;
        Player(m_Me, kMe, "Me", 0);
        Player(m_Bob, kBob, "Bob", 0);
        m_pGuild->m_pMe = &m_Me;
        m_pGuild->m_Players = {{kMe, &m_Me}, {kBob, &m_Bob}};
    }
    void TearDown() override
    {
        // The system goes first because it still points at the screens.
        m_pGuild.reset();
        m_pUI.reset();
        UiFixture::TearDown();
    }
    // Sets what the system reads from a player: id, name and the guild attribute. A guild of 0
    // stands for a player without a guild of this kind.
    static void Player(TPrPlayer& p, int iOID, const char* pName, int iGuild)
    {
        p.GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        p.GetAppearanceAttrObj()->m_sCharName = pName;
        p.GetPersonalAttrObj()->m_iPCOnlyAttr[TCtNGuildSystem::kGuildIDAttr] = iGuild;
    }
    // A failed ASSERT here leaves only this helper, so the calling test goes on after it.
    void Handle(GUtMsg& msg) { ASSERT_EQ(m_pGuild->HandleMsg(&msg, nullptr), 1); }
    // Guild data with the own position and member count, then a page: me, a cadre, a common member, the
    // leader.
    void Join(int iPosition, int iMemberCount)
    {
        // The guild information goes in first and sets the own position; the page then fills the
        // slots. Slot 0 is me with the given position, slot 1 a cadre (1), slot 2 a common member
        // (2) and slot 3 the leader (0).
        TNGdMsgGuildInfoData info;
        info.m_sLeaderName = "Lea";
        info.m_iPosition = iPosition;
        info.m_iMemberCount = iMemberCount;
        Handle(info);
        TNGdMsgGuildMemberData page;
        page.m_iCount = 4;
        const int aIDs[4] = {kMe, kCadre, kCommon, kLeader};
        const int aPositions[4] = {iPosition, 1, 2, 0};
        for (int i = 0; i < 4; ++i)
        {
            page.m_aiID[i] = aIDs[i];
            page.m_aiPosition[i] = aPositions[i];
            page.m_asName[i] = ("n" + std::to_string(i)).c_str();
        }
        Handle(page);
        // Joining logs and may send as well, so both records are emptied; in the tests, index 0 of
        // m_Sent is the first message after the last Join.
        m_Log.clear();
        m_pGuild->m_Sent.clear();
    }
    // The cast holds only because GuildTestUi builds a GuildRecConfirm for id 4.
    GuildRecConfirm& Confirm() { return *static_cast<GuildRecConfirm*>(m_pUI->Get(4)); }
    // Decodes the i-th payload as M. With too few messages the test fails and a default M is
    // returned, so the vector is not read past its end.
    template <class M> M Sent(size_t i)
    {
        M m;
        EXPECT_LT(i, m_pGuild->m_Sent.size());
        if (i < m_pGuild->m_Sent.size())
            EXPECT_TRUE(ReadLinkPayload(m, m_pGuild->m_Sent[i]));
        return m;
    }

    GDsApp m_App{FALSE, 30};
    // Declared before the screens and the system, which keep references to it, so it is destroyed
    // after them.
    GuildLog m_Log;
    std::unique_ptr<NGuildTestUi> m_pUI;
    std::unique_ptr<RecNGuildSystem> m_pGuild;
    TPrPlayer m_Me, m_Bob;
};

TEST_F(NGuildSystemTest, StartsAsACommonMemberAndAsksForItsDataOnceEnabled)
{
    EXPECT_EQ(m_pGuild->GetPosition(), 2);
    EXPECT_EQ(m_pGuild->GetConfirmKind(), -1);
    EXPECT_EQ(m_pGuild->GetConfirmSlot(), -1);
    EXPECT_EQ(m_pGuild->GetNeedAllData(), 1);
    EXPECT_EQ(m_pGuild->GetMsgFactory().GetEntryCount(), 13);
    // Without guild data nobody is taken for a leader.
    EXPECT_EQ(m_pGuild->RequestChangeLeader(1), 0);
    EXPECT_EQ(m_pGuild->CanChangePosition(1), 0);
    m_pGuild->OnInitialize();
    EXPECT_TRUE(m_pGuild->IsEnabled());
    // Index 0 also shows that the refused leader request above sent nothing.
    EXPECT_EQ(Sent<TNGdMsgAskNewData>(0).m_iValue, 0);
}

TEST_F(NGuildSystemTest, KickRulesByOwnPositionAndSlot)
{
    struct Case
    {
        int iPosition;
        int iSlot;
        const char* pLog;
    };
    // A common member may kick nobody (358), a cadre neither a cadre nor the leader (361), and the
    // leader neither himself (357) nor an empty slot (359). A cadre on a common member and the
    // leader on a cadre get the question.
    for (const Case& c : {Case{2, 2, "board 0 #358"}, Case{1, 1, "board 0 #361"}, Case{1, 3, "board 0 #361"},
                          Case{0, 0, "board 0 #357"}, Case{0, 6, "board 0 #359"}, Case{1, 2, "confirm #70 cancel"},
                          Case{0, 1, "confirm #70 cancel"}})
    {
        SCOPED_TRACE(std::to_string(c.iPosition) + "/" + std::to_string(c.iSlot));
        Join(c.iPosition, 4);
        m_pGuild->RequestKickMember(c.iSlot);
        ASSERT_FALSE(m_Log.empty());
        EXPECT_EQ(m_Log.back(), c.pLog);
        // Closes a question the case may have opened, so the next case does not start with one
        // pending.
        Confirm().Cancel();
    }
    Join(0, 4);
    m_pGuild->RequestKickMember(2);
    // Drops the lines of the question itself, leaving only what the answer causes: the wait ends
    // first, then the kick is sent with the id 202 from slot 2.
    m_Log.clear();
    Confirm().Ok();
    TNGdMsgKickMember kick = Sent<TNGdMsgKickMember>(0);
    EXPECT_EQ(kick.m_iOID, kMe);
    EXPECT_EQ(kick.m_iMemberID, kCommon);
    EXPECT_EQ(m_Log, (GuildLog{"nmember wait 0", "send 13721"}));
}

TEST_F(NGuildSystemTest, LeaderLeavesOnlyAloneAndAConfirmedChangeForAnEmptiedSlotSendsNothing)
{
    Join(0, 1);
    m_pGuild->RequestExitGuild();
    EXPECT_EQ(m_Log.back(), "confirm #71 cancel");
    Confirm().Ok();
    EXPECT_EQ(Sent<TNGdMsgExitGuild>(0).m_iOID, kMe);
    // With a second member the leader gets the refusal at once and no question, so it is the only
    // line in the log.
    Join(0, 2);
    m_pGuild->RequestExitGuild();
    EXPECT_EQ(m_Log, (GuildLog{"board 0 #65"}));
    // Grown meanwhile: refused again at the answer.
    Join(0, 1);
    m_pGuild->RequestExitGuild();
    TNGdMsgGuildInfoData grown;
    // The question was asked with one member. The count is checked again on Ok, and with three the
    // wait ends but the refusal comes instead of an exit message.
    grown.m_iMemberCount = 3;
    Handle(grown);
    m_Log.clear();
    Confirm().Ok();
    EXPECT_EQ(m_Log, (GuildLog{"nmember wait 0", "board 0 #65"}));

    Join(0, 4);
    EXPECT_EQ(m_pGuild->RequestChangeLeader(1), 1);
    // A page with count 0 empties the slots while the question for slot 1 is open. The answer
    // finds nobody there and must not name a new leader.
    TNGdMsgGuildMemberData empty;
    empty.m_iCount = 0;
    Handle(empty);
    m_pGuild->m_Sent.clear();
    Confirm().Ok();
    EXPECT_TRUE(m_pGuild->m_Sent.empty());
}

TEST_F(NGuildSystemTest, PagesTopicAndRequests)
{
    Join(0, 4);
    // Both texts equal the stored ones, which are still empty after Join, so there is nothing to
    // send. Changing just the topic is enough to send.
    m_pGuild->UpdateTopicAndBulletin("", "");
    EXPECT_TRUE(m_pGuild->m_Sent.empty());
    m_pGuild->UpdateTopicAndBulletin("new", "");
    EXPECT_STREQ(Sent<TNGdMsgUpdateTopicAndBulletin>(0).m_sTopic.c_str(), "new");
    // The stored topic waits for the next guild information.
    EXPECT_STREQ(m_pGuild->GetTopic().c_str(), "");
    m_pGuild->AskMemberData(0, 0);
    EXPECT_EQ(m_pGuild->m_Sent.size(), 1u);
    m_pGuild->AskMemberData(2, 0);
    EXPECT_EQ(Sent<TNGdMsgAskMemberData>(1).m_iPage, 2);
    // Page 32 is refused even with the second argument set, so the count stays at two.
    m_pGuild->AskMemberData(32, 1);
    EXPECT_EQ(m_pGuild->m_Sent.size(), 2u);
    m_pGuild->AskGuildAllData();
    EXPECT_EQ(m_pGuild->GetNeedAllData(), 0);
    // Slot 2 already has position 2, so this sends nothing. If it did, index 3 would hold position
    // 2 and the check below would fail.
    m_pGuild->ChangePosition(2, 2);
    m_pGuild->ChangePosition(2, 1);
    TNGdMsgChangePosition change = Sent<TNGdMsgChangePosition>(3);
    EXPECT_EQ(change.m_iMemberID, kCommon);
    EXPECT_EQ(change.m_iPosition, 1);
    // Nobody has id 999, so no invitation goes out and Bob's takes index 4.
    m_pGuild->InviteJoin(999);
    m_pGuild->InviteJoin(kBob);
    EXPECT_EQ(Sent<TNGdMsgInviteJoin>(4).m_iTargetID, kBob);
    EXPECT_EQ(m_Log.back(), "board 0 #46Bob#366");
    // A name with a space is refused with a text; the accepted name then takes index 5.
    m_pGuild->OnTextOK("a b");
    EXPECT_EQ(m_Log.back(), "board 0 #368");
    m_pGuild->OnTextOK("Elms");
    EXPECT_STREQ(Sent<TNGdMsgAskCreateGuild>(5).m_sName.c_str(), "Elms");
}

TEST_F(NGuildSystemTest, ServerAnswersBecomeTextsAndRefreshes)
{
    Join(2, 4);
    TNGdMsgCreateGuildResult create;
    create.m_iResult = 4;
    Handle(create);
    create.m_iResult = 7;
    Handle(create);
    TNGdMsgChangePositionResult pos;
    pos.m_iResult = 3;
    // The result names the own id, so the own position moves from 2 to 1 as well.
    pos.m_iMemberID = kMe;
    pos.m_iPosition = 1;
    Handle(pos);
    EXPECT_EQ(m_pGuild->GetPosition(), 1);
    TNGdMsgChangeLeaderSuccess leader;
    // The handover changes two rows and the own position: the old leader in slot 3 drops from 0 to
    // 2, and slot 0 rises from 1 to 0.
    leader.m_iOldLeaderID = kLeader;
    leader.m_iNewLeaderID = kMe;
    leader.m_sLeaderName = "Me";
    Handle(leader);
    EXPECT_EQ(m_pGuild->GetPosition(), 0);
    EXPECT_STREQ(m_pGuild->GetLeaderName().c_str(), "Me");
    EXPECT_EQ(m_pGuild->GetMember(3)->m_iPosition, 2);
    EXPECT_EQ(m_pGuild->GetMember(0)->m_iPosition, 0);
    // SetUp hid this screen. It is shown before the two messages that end the membership, after
    // which the log must hold a single "ninfo close".
    m_pUI->Get(18)->Visible(TRUE, TRUE);
    TNGdMsgKickMemberSuccess kicked;
    kicked.m_iCode = 1;
    Handle(kicked);
    TNGdMsgExitGuildResult exit;
    exit.m_iCode = 1;
    Handle(exit);
    TNGdMsgInviteJoinError err;
    err.m_iCode = 2;
    Handle(err);
    // The whole log is compared, so an extra, missing or swapped line fails too.
    EXPECT_EQ(m_Log, (GuildLog{"board 0 #43", "text dialog #1055 15", "board 0 #44", "nmember wait 0",
                               "status need 1", "ninfo need 1", "nmember need 1", "nbulletin need 1",
                               "board 0 #498", "board 0 #64", "ninfo need 1", "nmember need 1", "nbulletin need 1",
                               "ninfo close", "board 0 #80"}));
}

TEST_F(NGuildSystemTest, AMemberPageOfThreeEndsTheListAfterThreeRows)
{
    Join(0, 4);
    TNGdMsgGuildMemberData page;
    page.m_iCount = 3;
    // All eight ids are filled although the count says three: slots 0 to 2 take 500 to 502, and
    // the rest must stay 0 despite the ids behind them.
    for (int i = 0; i < 8; ++i)
        page.m_aiID[i] = 500 + i;
    Handle(page);
    EXPECT_EQ(m_pGuild->GetMember(2)->m_uID, 502u);
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(m_pGuild->GetMember(i)->m_uID, 0u) << i;
    // A count above the eight rows of a page is not cut down to eight; the list ends up empty from
    // slot 0 on.
    page.m_iCount = 9;
    Handle(page);
    EXPECT_EQ(m_pGuild->GetMember(0)->m_uID, 0u);
}

TEST_F(NGuildSystemTest, AnInvitationDuringAnOpenQuestionKeepsBothAnswersWorking)
{
    Join(0, 4);
    EXPECT_EQ(m_pGuild->RequestKickMember(2), 1);
    TNGdMsgInviteJoin invite;
    invite.m_iInviterID = kBob;
    // A player with a guild of this kind ignores invitations.
    Player(m_Me, kMe, "Me", kGuild);
    Handle(invite);
    EXPECT_EQ(m_pGuild->GetInviterID(), 0);
    Player(m_Me, kMe, "Me", 0);
    m_Log.clear();
    Handle(invite);
    // The kick question is cancelled first, then the invitation is held.
    EXPECT_EQ(m_Log, (GuildLog{"nmember wait 0", "confirm Bob#48 cancel"}));
    EXPECT_EQ(m_pGuild->GetInviterID(), kBob);
    Confirm().Ok();
    TNGdMsgAgreeInvite agree = Sent<TNGdMsgAgreeInvite>(0);
    EXPECT_EQ(agree.m_iInviterID, kBob);
    EXPECT_EQ(agree.m_iOID, kMe);
    EXPECT_EQ(m_pGuild->GetInviterID(), 0);
    // A second invitation refused by cancel.
    Handle(invite);
    Confirm().Cancel();
    // Index 1 shows that cancelling the kick question sent nothing and that Ok sent just the
    // agreement.
    EXPECT_EQ(Sent<TNGdMsgRejectInvite>(1).m_iPlayerID, kBob);
}

TEST_F(NGuildSystemTest, TheFactionQueryForQuadrantMinusOneReadsTheTable)
{
    // Declared before the faction system, so it is destroyed after it.
    TestSyncUpdater updater;
    TestFaction faction(&m_App);
    m_pGuild->m_pFaction = &faction;
    // The numbers are pairs of quadrant and relation: quadrant 3 has relation 2 and the other four
    // pairs are zero. Quadrant 4 is not listed and reads as 0.
    const int aiPairs[10] = {3, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    faction.AddGuildRelationTable(kGuild, 0, aiPairs);
    EXPECT_EQ(m_pGuild->GetGuildRelation(kGuild, 3), 2);
    EXPECT_EQ(m_pGuild->GetGuildRelation(kGuild, 4), 0);
    // The faction system is local to this test and dies before TearDown releases the guild system,
    // so the pointer must not stay behind.
    m_pGuild->m_pFaction = nullptr;
}
} // namespace
