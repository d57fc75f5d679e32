// Guild icons (upload, cache, paced download) and the mentor-brigade exchange of the guild system.
#include "Brookfen/Social/TCtGuildSystem.h"

#include "support/GuildFixtures.h"

#include "Brookfen/Social/TGdGuildIcon.h"
#include "Brookfen/Social/TGdGuildMsg.h"
#include "KLib/GDS/GDsApp.h"
#include "support/TestMessages.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace qmtest;

// The digest the system computes for m_aZeros, as 32 characters. Tests use it both as the expected
// value and as the answer that matches a request.
const char kZeroDigest[] = "442f447dedf30e3a44cd5c05b803ac2e";

// Runs the real guild system against a recording UI and keeps what it sends. Board texts and
// screen calls go to m_Log and payloads to m_Sent, and time passes solely through the ticks given
// to Update.
class GuildIconTest : public UiFixture
{
  protected:
    enum
    {
        kMe = 100,
        kGuild = 77,
    };
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pUI = std::make_unique<GuildTestUi>(m_Log);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        // These screens start hidden, so a test does not depend on what CreateAllUI left visible.
        for (int iID : {2, 15, 16, 17, 107})
            m_pUI->Get(iID)->Visible(FALSE, TRUE);
        // Needs the UI, since the guild system is built with a pointer to it.
        Fresh();
        m_Me.GetAppearanceAttrObj()->m_iPlayerOID = kMe;
        m_Me.GetAppearanceAttrObj()->m_sCharName = "Me";
        // The own guild is read from this attribute. RequestOwnGuildIcon has no guild argument and
        // ends up asking for 77 because of it.
        m_Me.GetPersonalAttrObj()->m_iPCOnlyAttr[TCtGuildSystem::kGuildIDAttr] = kGuild;
        m_pGuild->m_pMe = &m_Me;
    }
    void Fresh()
    {
        // The old system is destroyed before the next one is built, so two of them never use the
        // same UI at once.
        m_pGuild.reset();
        m_pGuild = std::make_unique<RecGuildSystem>(&m_App, m_pUI.get(), m_Log);
        m_pGuild->m_iOwn = kMe;
        m_pGuild->m_pMe = &m_Me;
        m_Log.clear();
    }
    // The guild system goes first because it holds a plain pointer to the UI, and the base fixture
    // goes last.
    void TearDown() override
    {
        m_pGuild.reset();
        m_pUI.reset();
        UiFixture::TearDown();
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on.
    void Handle(GUtMsg& msg) { ASSERT_EQ(m_pGuild->HandleMsg(&msg, nullptr), 1); }
    // A wrong index is reported as a failure and gives a default message, instead of reading past
    // the end of m_Sent.
    template <class M> M Sent(size_t i)
    {
        M m;
        EXPECT_LT(i, m_pGuild->m_Sent.size());
        if (i < m_pGuild->m_Sent.size())
            EXPECT_TRUE(ReadLinkPayload(m, m_pGuild->m_Sent[i]));
        return m;
    }
    // Keeps the entries for texts, whispers and the mentor screens and drops other log entries, so
    // that these tests need not list unrelated screen calls.
    std::vector<std::string> Board() const
    {
        std::vector<std::string> v;
        for (const std::string& s : m_Log)
            if (s.rfind("board ", 0) == 0 || s.rfind("msgboard ", 0) == 0 || s.rfind("enthu", 0) == 0 ||
                s.rfind("whisper", 0) == 0)
                v.push_back(s);
        return v;
    }
    void RequestResult(int iResult, const char* pDigest)
    {
        TGdMsgUpdateGuildIconRequestResult r;
        r.m_iOID = kMe;
        r.m_iResult = iResult;
        // Copies a fixed number of bytes without looking for an end, so pDigest must hold at least
        // GD_ICON_DIGEST_BYTES.
        std::memcpy(r.m_acDigest, pDigest, GD_ICON_DIGEST_BYTES);
        Handle(r);
    }
    // The guild ids the next updates ask for, one update each.
    std::vector<int> Asked(int iUpdates, unsigned int uTicks = 1)
    {
        std::vector<int> v;
        for (int i = 0; i < iUpdates; ++i)
        {
            // Comparing the number of sends before and after shows whether this update asked for
            // anything. An update that sends nothing adds no entry, so the result can be shorter
            // than iUpdates.
            size_t n = m_pGuild->m_Sent.size();
            m_pGuild->Update(uTicks);
            if (m_pGuild->m_Sent.size() > n)
                v.push_back(Sent<TGdMsgGetGuildIconData>(n).m_iGuildID);
        }
        return v;
    }

    GDsApp m_App{FALSE, 30};
    GuildLog m_Log;
    std::unique_ptr<GuildTestUi> m_pUI;
    std::unique_ptr<RecGuildSystem> m_pGuild;
    TPrPlayer m_Me;
    unsigned char m_aZeros[GD_ICON_PIXEL_BYTES] = {};
};

// Fills the 128 places with guilds 1 to 128 and stores guild 500. It takes over the record of 128,
// the last one stored, and guilds 1 to 127 stay.
TEST(GuildIconCacheTest, AFullCacheGivesOnlyTheLastStoredPlaceToTheNewcomer)
{
    auto pCache = std::make_unique<TGdGuildIconCache>();
    for (int i = 1; i <= 128; ++i)
        pCache->Store(i, 1, nullptr, nullptr);
    EXPECT_EQ(0, pCache->GetFreeCount());
    const TGdGuildIconRecord* pLast = pCache->Find(128);
    pCache->Store(500, 0, nullptr, nullptr);
    EXPECT_EQ(nullptr, pCache->Find(128));
    // The same address shows that the record was reused in place. A pointer kept from an earlier
    // Find can therefore describe another guild later.
    EXPECT_EQ(pLast, pCache->Find(500));
    for (int i = 1; i <= 127; ++i)
        ASSERT_NE(nullptr, pCache->Find(i)) << i;
    // A guild stored again keeps its slot and its place in the order.
    const TGdGuildIconRecord* pFirst = pCache->Find(1);
    char szDigest[GD_ICON_DIGEST_BYTES];
    // Filled to the last byte without a terminator, which is why the check below uses memcmp and
    // not a string comparison.
    std::memset(szDigest, 'a', sizeof szDigest);
    pCache->Store(1, 1, szDigest, nullptr);
    EXPECT_EQ(pFirst, pCache->Find(1));
    EXPECT_EQ(0, std::memcmp(pFirst->m_szDigest, szDigest, sizeof szDigest));
    EXPECT_EQ(1, pCache->GetUsed(0).iGuildID);
    // Storing guild 1 again updates its record and takes no second place, so the count stays at
    // 128.
    EXPECT_EQ(128, pCache->GetUsedCount());
    // Slot 0 is handed out first.
    auto pFresh = std::make_unique<TGdGuildIconCache>();
    pFresh->Store(9, 1, nullptr, nullptr);
    EXPECT_EQ(0, pFresh->GetUsed(0).iSlot);
}

// Follows one upload to its end: the digest goes out first, an answer 0 with the same digest
// releases the pixels, and a success message puts the icon in the cache.
TEST_F(GuildIconTest, ResultZeroWithTheSameDigestSendsExactlyThePixels)
{
    ASSERT_EQ(1, m_pGuild->UpdateGuildIconRequest(1, m_aZeros));
    TGdMsgUpdateGuildIconRequest ask = Sent<TGdMsgUpdateGuildIconRequest>(0);
    EXPECT_EQ(kMe, ask.m_iOID);
    EXPECT_EQ(1, ask.m_iHasIcon);
    EXPECT_EQ(std::string(kZeroDigest), std::string(ask.m_acDigest, 32));
    // The same picture twice gives the same digest.
    m_pGuild->UpdateGuildIconRequest(1, m_aZeros);
    EXPECT_EQ(std::string(kZeroDigest), std::string(Sent<TGdMsgUpdateGuildIconRequest>(1).m_acDigest, 32));

    // A wrong digest sends nothing.
    RequestResult(0, "00000000000000000000000000000000");
    // Still the two requests from above. The digest in the answer has to match the pending one
    // before any pixels leave.
    EXPECT_EQ(2u, m_pGuild->m_Sent.size());
    RequestResult(0, kZeroDigest);
    ASSERT_EQ(3u, m_pGuild->m_Sent.size());
    // Type id, 25 bits of player id, then 1728 bytes from the next byte boundary.
    std::vector<unsigned char> payload = m_pGuild->m_Sent[2];
    TGdMsgUpdateGuildIcon data = Sent<TGdMsgUpdateGuildIcon>(2);
    EXPECT_EQ(kMe, data.m_iPlayerID);
    // A default message has zero pixels, like m_aZeros. Equal payloads therefore prove that player
    // id and pixels are sent and nothing else.
    TGdMsgUpdateGuildIcon none;
    none.m_iPlayerID = kMe;
    EXPECT_EQ(payload, WriteLinkPayload(none));
    EXPECT_EQ(1, m_pGuild->GetIconDataSent());
    EXPECT_EQ(0, m_pGuild->GetIconRequestPending());
    // A second answer finds nothing pending.
    RequestResult(0, kZeroDigest);
    EXPECT_EQ(3u, m_pGuild->m_Sent.size());

    TGdMsgUpdateGuildIconResult done;
    done.m_iOID = kMe;
    done.m_iSuccess = 1;
    Handle(done);
    const TGdGuildIconRecord* p = m_pGuild->GetOwnGuildIcon();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(1, p->m_bValid);
    EXPECT_EQ(std::string(kZeroDigest), std::string(p->m_szDigest, 32));
    EXPECT_EQ(0, m_pGuild->GetIconDataSent());
    // Nothing was cleared since the start, so this also proves that the earlier steps showed no
    // text.
    EXPECT_EQ(std::vector<std::string>{"board 0 #1431"}, Board());
}

// Codes 1 and 2 end the upload and cache the guild's state at once. Codes 3 to 5 show an error,
// cache nothing and leave the request pending.
TEST_F(GuildIconTest, UploadAnswersByResultCode)
{
    struct Case
    {
        int iResult;
        int bCached;
        int bStillPending;
        const char* pBoard;
    };
    for (const Case& c : {Case{1, 1, 0, "board 0 #1431"}, Case{2, 1, 0, "board 0 #1431"},
                          Case{3, 0, 1, "board 0 #1432"}, Case{4, 0, 1, "board 0 #1433"},
                          Case{5, 0, 1, "board 0 #1430"}})
    {
        SCOPED_TRACE(c.iResult);
        // Codes 3 to 5 leave a pending request behind, which would otherwise carry over into the
        // next case.
        Fresh();
        // No icon: the flag 0 and 32 zero bytes.
        m_pGuild->UpdateGuildIconRequest(0, nullptr);
        TGdMsgUpdateGuildIconRequest ask = Sent<TGdMsgUpdateGuildIconRequest>(0);
        EXPECT_EQ(0, ask.m_iHasIcon);
        EXPECT_EQ(std::string(32, '\0'), std::string(ask.m_acDigest, 32));
        m_Log.clear();
        RequestResult(c.iResult, kZeroDigest);
        EXPECT_EQ(std::vector<std::string>{c.pBoard}, Board());
        EXPECT_EQ(c.bStillPending, m_pGuild->GetIconRequestPending());
        const TGdGuildIconRecord* p = m_pGuild->GetOwnGuildIcon();
        EXPECT_EQ(c.bCached, p ? 1 : 0);
        // The request said there is no icon, so the cached record exists but is marked as not
        // valid.
        if (p)
            EXPECT_EQ(0, p->m_bValid);
        EXPECT_EQ(1u, m_pGuild->m_Sent.size());
    }
}

// Follows the queue through several answers. The second request for 5 is ignored and the urgent 7
// goes to the front, which gives 7, 5, 6.
TEST_F(GuildIconTest, OneAskOutAtATimeWithUrgentFirstAndTimersKeepingRepeatsAway)
{
    m_pGuild->RequestGuildIcon(5, 0);
    m_pGuild->RequestGuildIcon(6, 0);
    m_pGuild->RequestGuildIcon(5, 0);
    m_pGuild->RequestGuildIcon(7, 1);
    EXPECT_EQ((std::deque<int>{7, 5, 6}), m_pGuild->GetIconQueue());
    // Three updates but one ask: until the answer for 7 arrives, 5 and 6 have to wait.
    EXPECT_EQ(std::vector<int>{7}, Asked(3));
    EXPECT_EQ(7, m_pGuild->GetIconWaitGuild());
    EXPECT_EQ(0, Sent<TGdMsgGetGuildIconData>(0).m_iHasDigest);
    // The answer releases the wait; guild 7 stays timed.
    TGdMsgGuildIconData d;
    d.m_iGuildID = 7;
    d.m_iHasIcon = 1;
    Handle(d);
    ASSERT_NE(nullptr, m_pGuild->GetGuildIcon(7));
    EXPECT_EQ(std::string(kZeroDigest), std::string(m_pGuild->GetGuildIcon(7)->m_szDigest, 32));
    // The timer of guild 7 is still running, so an ordinary request is dropped and does not enter
    // the queue.
    m_pGuild->RequestGuildIcon(7, 0);
    EXPECT_EQ((std::deque<int>{5, 6}), m_pGuild->GetIconQueue());
    EXPECT_EQ(std::vector<int>{5}, Asked(1));
    // Asked urgently, it leaves its timer and is asked next with the digest held.
    m_pGuild->RequestGuildIcon(7, 1);
    EXPECT_EQ(0u, m_pGuild->GetIconAskTimers().count(7));
    TGdMsgGuildIconData err;
    err.m_iGuildID = 5;
    // An error answer also ends the wait for guild 5, but stores no record.
    err.m_iError = 1;
    Handle(err);
    EXPECT_EQ(nullptr, m_pGuild->GetGuildIcon(5));
    size_t n = m_pGuild->m_Sent.size();
    // Guild 6 has been waiting longer, but the urgent request put 7 in front of it.
    EXPECT_EQ(std::vector<int>{7}, Asked(1));
    TGdMsgGetGuildIconData again = Sent<TGdMsgGetGuildIconData>(n);
    EXPECT_EQ(1, again.m_iHasDigest);
    EXPECT_EQ(std::string(kZeroDigest), std::string(again.m_acDigest, 32));
    // A guild without icon is cached as such.
    TGdMsgGuildIconData bare;
    bare.m_iGuildID = 7;
    Handle(bare);
    ASSERT_NE(nullptr, m_pGuild->GetGuildIcon(7));
    EXPECT_EQ(0, m_pGuild->GetGuildIcon(7)->m_bValid);
}

// Counts in the ticks passed to Update. A timer is removed when more ticks pass than it has left;
// at exactly 0 it still blocks. Comparing first matters, because the values are unsigned and would
// wrap below zero.
TEST_F(GuildIconTest, TimersCountDownUnsignedAndALostAnswerBlocksUntilItsTimerEnds)
{
    m_pGuild->RequestGuildIcon(5, 0);
    m_pGuild->RequestGuildIcon(6, 0);
    EXPECT_EQ(std::vector<int>{5}, Asked(1));
    EXPECT_EQ(3600u, m_pGuild->GetIconAskTimers().at(5));
    m_pGuild->Update(3597);
    // 3600 minus 3597 leaves 3. Guild 6 has not been asked, since the answer for 5 never came.
    EXPECT_EQ(3u, m_pGuild->GetIconAskTimers().at(5));
    // 3 left, 3 elapsed: 0, still waiting; gone at the next update, and 6 is asked then.
    EXPECT_TRUE(Asked(1, 3).empty());
    EXPECT_EQ(0u, m_pGuild->GetIconAskTimers().at(5));
    // One tick is more than the 0 left, so the timer of 5 goes, the wait ends with it, and 6 is
    // asked in the same update.
    EXPECT_EQ(std::vector<int>{6}, Asked(1, 1));
    EXPECT_EQ(0u, m_pGuild->GetIconAskTimers().count(5));
    // 2 left, 3 elapsed: removed at once.
    m_pGuild->Update(3598);
    EXPECT_EQ(2u, m_pGuild->GetIconAskTimers().at(6));
    m_pGuild->Update(3);
    EXPECT_EQ(0u, m_pGuild->GetIconAskTimers().count(6));
    // The own guild waits 600 ticks.
    m_pGuild->RequestOwnGuildIcon(0);
    EXPECT_EQ(std::vector<int>{kGuild}, Asked(1));
    EXPECT_EQ(600u, m_pGuild->GetIconAskTimers().at(kGuild));
}

TEST_F(GuildIconTest, MentorListAnswersFillTheListOrShowTheirText)
{
    TGdMsgEnthuListGetRC list;
    list.m_Entries.resize(2);
    list.m_Entries[0].m_iGuildID = 11;
    list.m_Entries[1].m_iGuildID = 12;
    Handle(list);
    // The handler empties the entries of the message it is given, so the test has to fill them
    // again before each further delivery.
    EXPECT_TRUE(list.m_Entries.empty());
    list.m_Entries.resize(1);
    list.m_Entries[0].m_iGuildID = 13;
    Handle(list);
    // With a result other than 0 the text is shown and the list on the screen stays. That is why
    // one entry, guild 13, remains at the end.
    list.m_iResult = 7;
    list.m_Entries.resize(1);
    Handle(list);
    EXPECT_TRUE(list.m_Entries.empty());
    EXPECT_EQ((std::vector<std::string>{"enthu list 11 12", "enthu list shown", "enthu list 13", "enthu list shown",
                                        "board 3 #1950"}),
              Board());
    EXPECT_EQ(1u, static_cast<TCtUiEnthuGuild*>(m_pUI->Get(107))->GetEnthuList().size());
}

// An application with an error shows just its text. With result 0 it puts Bob in the whisper,
// shows a message and opens the reply with his name, id and text.
TEST_F(GuildIconTest, MentorApplicationsRepliesAndSettings)
{
    TGdMsgEnthuJoinRequestRC req;
    req.m_iResult = 3;
    req.m_iApplicantID = 300;
    req.m_sApplicantName = "Bob";
    req.m_sText = "hi";
    Handle(req);
    req.m_iResult = 0;
    Handle(req);
    // The three replies and three setting results give five board texts together, so one of them
    // shows none. The sequence is compared whole, and a new text for any of them shifts it.
    TGdMsgEnthuJoinReplyRC reply;
    reply.m_iAccepted = 1;
    Handle(reply);
    reply.m_iAccepted = 0;
    Handle(reply);
    reply.m_iResult = 5;
    Handle(reply);
    TGdMsgEnthuSettingRC setting;
    Handle(setting);
    setting.m_iResult = 9;
    Handle(setting);
    setting.m_iResult = 6;
    Handle(setting);
    TGdMsgEnthuSettingGetRC get;
    get.m_iFlag = 1;
    get.m_sText = "come";
    Handle(get);
    EXPECT_EQ((std::vector<std::string>{"board 3 #1946", "whisper Bob", "msgboard 3 #1941", "enthu reply Bob 300 hi",
                                        "board 3 #1942", "board 3 #1948", "board 3 #1943", "board 3 #1943",
                                        "board 3 #1949", "enthu setting 1 come"}),
              Board());
    // Codes without a text of their own, 0 included, give an empty string.
    EXPECT_TRUE(m_pGuild->GetEnthuErrorText(0).IsEmpty());
    EXPECT_TRUE(m_pGuild->GetEnthuErrorText(8).IsEmpty());
}

TEST_F(GuildIconTest, MentorRequestsCarryTheirFields)
{
    EXPECT_TRUE(m_pGuild->EnthuListGet());
    EXPECT_TRUE(m_pGuild->EnthuJoinRequest(77, 201, "please"));
    EXPECT_TRUE(m_pGuild->EnthuJoinReply(1, 300));
    EXPECT_TRUE(m_pGuild->EnthuSetting(1, "welcome"));
    EXPECT_TRUE(m_pGuild->EnthuSettingGet());
    // The payloads lie in the order of the calls, so index 1 is the join request, 2 the reply and
    // 3 the setting. The two requests at the ends are checked by number alone.
    ASSERT_EQ(5u, m_pGuild->m_Sent.size());
    TGdMsgEnthuJoinRequestCR r = Sent<TGdMsgEnthuJoinRequestCR>(1);
    EXPECT_EQ(77, r.m_iGuildID);
    EXPECT_EQ(201, r.m_iLeaderID);
    EXPECT_STREQ("please", r.m_sText.c_str());
    TGdMsgEnthuJoinReplyCR a = Sent<TGdMsgEnthuJoinReplyCR>(2);
    EXPECT_EQ(1, a.m_iAccept);
    EXPECT_EQ(300, a.m_iApplicantID);
    TGdMsgEnthuSettingCR s = Sent<TGdMsgEnthuSettingCR>(3);
    EXPECT_EQ(1, s.m_iFlag);
    EXPECT_STREQ("welcome", s.m_sText.c_str());
}

} // namespace
