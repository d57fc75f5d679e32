/*
 * Checks how client quest checks turn their numbers into a guide target and into the text lines of
 * the quest log and the quest dialog. MakeTargetText takes the check's pattern, replaces the keys
 * in angle brackets with names, counts or the time left, and stores the line under the check's
 * index; screen 77 writes to the log and 81 to the dialog. The measuring itself is left to the
 * CCheckImpl given to Init, which must come before any other call. Counters and records reach the
 * bookkeeper as messages, so a test sends them before it makes the text.
 */
#include "Brookfen/Quest/CCtCheck.h"

#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "support/QuestCheckFixtures.h"
#include "support/QuestScreenFixtures.h"
#include "support/ScriptHostFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quest;

namespace
{
const int kQuest = 1001;

// Copies the strings into std::string so that whole lists can be compared and printed by the test
// macros.
std::vector<std::string> Texts(const std::vector<GUtString>& v)
{
    std::vector<std::string> out;
    for (const GUtString& s : v)
        out.push_back(s.c_str());
    return out;
}

// Builds the check around an implementation for kQuest in phase 1. It gets no compare function, so
// lines made from these checks are not marked as done. The implementation is passed to Init as a
// raw pointer and is not deleted by the tests afterwards.
template <class TCheck, class TImpl>
std::unique_ptr<CCtCheck> MakeCheck(std::vector<int> vParams, int iDisplayMode = 0, int iPatternID = 0,
                                    int iGuideID = 0, int iIndex = 0)
{
    auto pImpl = new TImpl;
    pImpl->Init(kQuest, 1, 0, iIndex, vParams, nullptr);
    auto p = std::make_unique<TCheck>();
    p->Init(pImpl, iDisplayMode, iPatternID, iGuideID);
    return p;
}

// Makes short-named functions for the check kinds used most, so that a test can write Kill({42,
// 1}, 0, 4, 0, 9) with a braced list and leave out trailing arguments.
#define QUEST_CHECK_MAKER(Name, TCheck, TImpl)                                                               \
    std::unique_ptr<CCtCheck> Name(std::vector<int> vParams, int iDisplayMode = 0, int iPatternID = 0,       \
                                   int iGuideID = 0, int iIndex = 0)                                         \
    {                                                                                                        \
        return MakeCheck<TCheck, TImpl>(std::move(vParams), iDisplayMode, iPatternID, iGuideID, iIndex);     \
    }
QUEST_CHECK_MAKER(Kill, CCtMonsterKillCheck, CMonsterKillCheck)
QUEST_CHECK_MAKER(Item, CCtItemCountCheck, CItemCountCheck)
QUEST_CHECK_MAKER(Talk, CCtPlayerTalkToNPCCheck, CPlayerTalkToNPCCheck)
#undef QUEST_CHECK_MAKER

class CCtCheckTest : public QuestScreenFixture
{
  protected:
    // The base set-up has to run first, as the log and dialog come from it. A failed ASSERT here
    // skips the test body, which would otherwise use a null m_pEntry.
    void SetUp() override
    {
        QuestScreenFixture::SetUp();
        ASSERT_NE(nullptr, Log());
        ASSERT_NE(nullptr, Dialog());
        m_pEntry = Log()->AddQuestEntry(kQuest);
    }
    void Receive(GUtMsg& msg) { m_System.HandleMsg(&msg, nullptr); }
    // The counter's number is the check's index, which is how a check finds its own count.
    void Counter(int iIndex, int iValue)
    {
        CQsBkMsgUpdateQuestCounter m;
        m.m_iQuestID = kQuest;
        m.m_iCounterID = iIndex;
        m.m_iValue = iValue;
        Receive(m);
    }
    // A record taken at 2026-07-01 10:00:00 local time.
    void Record()
    {
        CQsBkMsgUpdateQuestRecord m;
        m.m_iQuestID = kQuest;
        m.m_iCheck = 1;
        m.m_Time.iYear = 126;
        m.m_Time.iMonth = 6;
        m.m_Time.iDay = 1;
        m.m_Time.iHour = 10;
        Receive(m);
    }
    std::string LogLine(int iIndex)
    {
        auto it = m_pEntry->m_mapLines.find(iIndex);
        return it == m_pEntry->m_mapLines.end() ? "<none>" : it->second.m_sText.c_str();
    }
    std::string DialogLine(int iIndex)
    {
        auto& lines = Dialog()->GetContent().m_mapLines;
        auto it = lines.find(iIndex);
        return it == lines.end() ? "<none>" : it->second.m_sText.c_str();
    }

    TCtQuestLogEntry* m_pEntry = nullptr;
};
} // namespace

TEST(SplitPatternTest, PiecesAndKeyPositions)
{
    struct Case
    {
        const char* pPattern;
        std::vector<std::string> vPieces;
        std::vector<int> vKeys;
    };
    // Key positions are indexes into the pieces, not into the pattern: the first row has its keys
    // at pieces 1, 3 and 5. A bracket that is never closed still splits the text, but its piece is
    // no key. An empty pair leaves no piece at all, and an empty pattern gives two empty lists.
    const Case aCases[] = {
        {"Kill <MOB> <COUNT>/<TOTAL>", {"Kill ", "MOB", " ", "COUNT", "/", "TOTAL"}, {1, 3, 5}},
        {"Talk to the elder", {"Talk to the elder"}, {}},
        {"Kill <MOB", {"Kill ", "MOB"}, {}},
        {"<>x", {"x"}, {}},
        {"<NPC>", {"NPC"}, {0}},
        {"", {}, {}},
    };
    for (const Case& c : aCases)
    {
        std::vector<GUtString> vPieces;
        std::vector<int> vKeys;
        SplitPattern(GUtString(c.pPattern), vPieces, vKeys);
        EXPECT_EQ(c.vPieces, Texts(vPieces)) << c.pPattern;
        EXPECT_EQ(c.vKeys, vKeys) << c.pPattern;
    }
}

TEST(CCtCheckGuideTest, GuideTargetsOfTheKinds)
{
    struct Case
    {
        const char* pName;
        std::unique_ptr<CCtCheck> pCheck;
        std::pair<int, int> target;
    };
    // A target is a kind and a number: 1 for an NPC, 2 for a monster, 3 for a trigger, 4 for a
    // guide ID and 0 for none. Monster and NPC numbers are the last five digits of p0, so 1200042
    // gives 42 and 300015 gives 15. Taken as unsigned, -1 is 4294967295 and gives 67295 rather
    // than a negative number.
    Case aCases[] = {
        {"monster kill: the monster of p0",
         MakeCheck<CCtMonsterKillCheck, CMonsterKillCheck>({1200042, 5}),
         {2, 42}},
        {"a guide id wins", MakeCheck<CCtMonsterKillCheck, CMonsterKillCheck>({1200042, 5}, 0, 0, 7), {4, 7}},
        {"talk: the NPC of p0",
         MakeCheck<CCtPlayerTalkToNPCCheck, CPlayerTalkToNPCCheck>({300015, 0, 1}),
         {1, 15}},
        {"negative data taken unsigned",
         MakeCheck<CCtPlayerTalkToNPCCheck, CPlayerTalkToNPCCheck>({-1}),
         {1, static_cast<int>(0xFFFFFFFFu % 100000u)}},
        {"trigger: p0", MakeCheck<CCtPlayerActiveTriggerCheck, CPlayerActiveTriggerCheck>({33}), {3, 33}},
        {"trigger without parameters",
         MakeCheck<CCtPlayerActiveTriggerCheck, CPlayerActiveTriggerCheck>({}),
         {3, 0}},
        {"level: none", MakeCheck<CCtPlayerLevelCheck, CPlayerLevelCheck>({3}), {0, 0}},
    };
    for (Case& c : aCases)
    {
        EXPECT_EQ(c.target, c.pCheck->GetGuideTarget()) << c.pName;
        // The kind alone decides whether there is a target: a trigger without parameters gives {3,
        // 0} and still has one.
        EXPECT_EQ(c.target.first != 0, c.pCheck->HasGuideTarget()) << c.pName;
    }
    std::unique_ptr<CCtCheck> p = MakeCheck<CCtExclusionItemCount, CExclusiveItemCountCheck>({500, 1}, 1, 9);
    EXPECT_EQ(18, p->GetKind());
    EXPECT_EQ(1, p->GetDisplayMode());
    EXPECT_EQ(9, p->GetPatternId());
    EXPECT_EQ(0, p->GetParam(5));
    // A write past the list is dropped here too, so the two parameters stay two.
    p->SetParam(5, 1);
    EXPECT_EQ(2, p->GetImpl()->GetParamCount());
}

TEST_F(CCtCheckTest, TargetLinesFillTheirKeysUnderTheCheckIndex)
{
    // Pattern 1 has a key in small letters and one that is unknown. <count> is filled like
    // <COUNT>, while <Foo> leaves its bare name in the line.
    m_System.m_Patterns = {{1, "Kill <MOB> <count>/<TOTAL> <Foo>"},
                           {2, "Bring <ITEM> <COUNT>/<TOTAL>"},
                           {3, "Talk to <NPC>, <player>"},
                           {4, "Kill <MOB"},
                           {5, "Plain text"}};
    m_System.m_MonsterNames[42] = "Wolf";
    m_System.m_ItemNames[500] = "Herb";
    m_System.m_NpcNames[15] = "Elder";
    Counter(4, 3);
    Counter(6, 1);

    // Index 4 picks counter 4, which holds 3, and is also the line's place in the log. The name
    // comes from monster 42, the last five digits of p0, and the total from p1.
    EXPECT_TRUE(Kill({1200042, 10}, 0, 1, 0, 4)->MakeTargetText(&m_System, 77, false));
    EXPECT_EQ("Kill Wolf 3/10 Foo", LogLine(4));
    EXPECT_FALSE(m_pEntry->m_mapLines[4].m_bTimed);
    EXPECT_FALSE(m_pEntry->m_mapLines[4].m_bDone);
    // Each call writes to one screen only, so the dialog has no line yet.
    EXPECT_EQ("<none>", DialogLine(4));

    // The item check's count is the check's counter, not the backpack.
    auto pItem = Item({500, 2}, 0, 2, 0, 6);
    EXPECT_TRUE(pItem->MakeTargetText(&m_System, 81, false));
    EXPECT_EQ("Bring Herb 1/2", DialogLine(6));
    EXPECT_EQ("<none>", LogLine(6));

    // Missing names and a missing player are empty; a missing counter reads 0.
    EXPECT_TRUE(Talk({200015, 0, 1}, 0, 3, 0, 7)->MakeTargetText(&m_System, 77, false));
    EXPECT_EQ("Talk to Elder, ", LogLine(7));
    // Monster 99 has no name and counter 8 was never sent. The empty name leaves both spaces
    // around it in the text.
    EXPECT_TRUE(Kill({99, 10}, 0, 1, 0, 8)->MakeTargetText(&m_System, 77, false));
    EXPECT_EQ("Kill  0/10 Foo", LogLine(8));

    // The key is not closed, so its letters are written as plain text and "Wolf" does not appear.
    EXPECT_TRUE(Kill({42, 1}, 0, 4, 0, 9)->MakeTargetText(&m_System, 77, false));
    EXPECT_EQ("Kill MOB", LogLine(9));
    EXPECT_TRUE(Item({500, 1}, 0, 5, 0, 10)->MakeTargetText(&m_System, 77, false));
    EXPECT_EQ("Plain text", LogLine(10));
    // A rewrite replaces the line.
    Counter(4, 4);
    EXPECT_TRUE(Kill({1200042, 10}, 0, 1, 0, 4)->MakeTargetText(&m_System, 77, false));
    EXPECT_EQ("Kill Wolf 4/10 Foo", LogLine(4));
}

TEST_F(CCtCheckTest, ChecksWithoutALineWriteNothing)
{
    m_System.m_Patterns = {{1, "Kill <MOB>"}};
    struct Case
    {
        const char* pName;
        std::unique_ptr<CCtCheck> pCheck;
        int iScreen;
        bool bResult;
    };
    // Every row points at pattern 1, which exists, so the false comes from the display mode, the
    // screen or the kind of check and not from a missing text.
    Case aCases[] = {
        {"display mode 1", MakeCheck<CCtMonsterKillCheck, CMonsterKillCheck>({42, 1}, 1, 1, 0, 1), 77, false},
        {"display mode 2", MakeCheck<CCtMonsterKillCheck, CMonsterKillCheck>({42, 1}, 2, 1, 0, 2), 81, false},
        {"the NPC list", MakeCheck<CCtMonsterKillCheck, CMonsterKillCheck>({42, 1}, 0, 1, 0, 3), 80, false},
        {"a kind without text", MakeCheck<CCtPlayerLevelCheck, CPlayerLevelCheck>({1}, 0, 1, 0, 4), 77,
         false},
        {"the exclusion check", MakeCheck<CCtExclusionItemCount, CExclusiveItemCountCheck>({1}, 0, 1, 0, 5),
         81, false},
    };
    for (Case& c : aCases)
        EXPECT_EQ(c.bResult, c.pCheck->MakeTargetText(&m_System, c.iScreen, false)) << c.pName;
    EXPECT_TRUE(m_pEntry->m_mapLines.empty());
    EXPECT_TRUE(Dialog()->GetContent().m_mapLines.empty());

    // A quest the log does not hold: nothing written there, still true.
    auto pOther = std::make_unique<CCtMonsterKillCheck>();
    auto pImpl = new CMonsterKillCheck;
    // MakeCheck always uses kQuest, so the check for another quest is put together by hand.
    pImpl->Init(2002, 1, 0, 0, {42, 1}, nullptr);
    pOther->Init(pImpl, 0, 1, 0);
    EXPECT_TRUE(pOther->MakeTargetText(&m_System, 77, false));
    EXPECT_TRUE(m_pEntry->m_mapLines.empty());
}

TEST_F(CCtCheckTest, CountDownLinesShowTheRemainingTime)
{
    for (const char* pZone : {"UTC", "CET-1CEST,M3.5.0,M10.5.0/3"})
    {
        TimeZoneGuard zone(pZone);
        m_System.m_Patterns = {{9, "Left: <COUNTDOWN>"}};
        // One day and two hours make a limit of 93600 seconds, and the lines go under index 2.
        auto pCheck = MakeCheck<CCtCountDownCheck, CCountDownCheck>({1, 2, 0, 0}, 0, 9, 0, 2);
        // The date lies in July, so the second zone has no clock change within the limit.
        SQuestTime record;
        record.iYear = 126;
        record.iMonth = 6;
        record.iDay = 1;
        record.iHour = 10;
        // Without a record the whole limit remains.
        m_System.SetClientTime(record);
        EXPECT_TRUE(pCheck->MakeTargetText(&m_System, 77, false));
        EXPECT_EQ("Left: 1 Day 2 Hour 0 Min 0 Sec", LogLine(2));
        Record();
        // Taken inside the loop because the same local time is a different number of seconds in
        // each zone.
        const int64_t llStart = QuestMakeTime(record);
        const int64_t llLimit = 86400 + 7200;
        struct Case
        {
            int64_t llAfter;
            const char* pText;
        };
        // After 100 seconds 93500 are left: one day, then 7100 seconds, which are 1 hour, 58
        // minutes and 20 seconds. Leading units that are zero are left out, but zeros after the
        // first unit shown stay, as in "1 Hour 0 Min 0 Sec". At the limit and past it the text is
        // a bare 0 without a unit.
        const Case aCases[] = {{100, "Left: 1 Day 1 Hour 58 Min 20 Sec"},
                               {llLimit - 59, "Left: 59 Sec"},
                               {llLimit - 3600, "Left: 1 Hour 0 Min 0 Sec"},
                               {llLimit - 61, "Left: 1 Min 1 Sec"},
                               {llLimit, "Left: 0"},
                               {llLimit + 5000, "Left: 0"}};
        for (const Case& c : aCases)
        {
            m_System.SetClientTime(QuestLocalTime(llStart + c.llAfter));
            EXPECT_TRUE(pCheck->MakeTargetText(&m_System, 81, false));
            EXPECT_EQ(c.pText, DialogLine(2)) << pZone << " " << c.llAfter;
            EXPECT_TRUE(Dialog()->GetContent().m_mapLines[2].m_bTimed);
        }
        // A table text with other conversions gives the built-in format.
        m_System.m_GameStrings[1295] = "%s Sec";
        m_System.SetClientTime(QuestLocalTime(llStart + llLimit - 7));
        EXPECT_TRUE(pCheck->MakeTargetText(&m_System, 81, false));
        EXPECT_EQ("Left: 7 Sec", DialogLine(2));
        // With a %d for the number the table's own text is used.
        m_System.m_GameStrings[1295] = "%d s";
        EXPECT_TRUE(pCheck->MakeTargetText(&m_System, 81, false));
        EXPECT_EQ("Left: 7 s", DialogLine(2));
        // The fixture is not rebuilt between the two zones. The next turn needs the built-in texts
        // again, and its first line expects that there is no record.
        m_System.m_GameStrings.clear();
        CQsBkMsgRemoveQuestRecord remove;
        remove.m_iQuestID = kQuest;
        Receive(remove);
    }
}

TEST_F(CCtCheckTest, ALineIsDoneWhenTheEvaluatorPasses)
{
    qmtest::RunInOwnInterpreter(
        [this]
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(0, sys.RunStr(QuestCompareScript()));
            m_System.m_Patterns = {{1, "<COUNT>/<TOTAL>"}};
            Counter(3, 5);
            // The counter holds 5, so with "ge" a total of 5 passes and a total of 6 does not.
            for (int iTotal : {5, 6})
            {
                auto pImpl = new CMonsterKillCheck;
                pImpl->Init(kQuest, 1, 0, 3, {42, iTotal}, QuestFunction(sys, "ge"));
                // The check lives for one loop turn only, so it is gone before sys, whose function
                // it was given.
                CCtMonsterKillCheck check;
                check.Init(pImpl, 0, 1, 0);
                // The done mark on both screens has to agree with what IsPassed answers for the
                // same bookkeeper.
                EXPECT_EQ(iTotal == 5, check.IsPassed(*m_System.GetBookkeeper()));
                EXPECT_TRUE(check.MakeTargetText(&m_System, 77, false));
                EXPECT_EQ(iTotal == 5, m_pEntry->m_mapLines[3].m_bDone) << iTotal;
                EXPECT_TRUE(check.MakeTargetText(&m_System, 81, false));
                EXPECT_EQ(iTotal == 5, Dialog()->GetContent().m_mapLines[3].m_bDone) << iTotal;
            }
            // Both turns wrote under index 3, so the line of the second total is the one that
            // remains.
            EXPECT_EQ("5/6", LogLine(3));
        });
}
