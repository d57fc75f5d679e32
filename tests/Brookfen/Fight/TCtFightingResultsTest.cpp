// The fight results besides the hits: begin and end with their markers and cast bar, ground triggers
// and the game master's table reload, over hand-placed units.
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "support/FakeClock.h"
#include "support/FightingFixtures.h"
#include "support/LogCapture.h"
#include "support/RowWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// kBlast and kTrap are both rows in the skill table, but only kTrap is given a trigger type and a
// trigger effect, so the two show the difference between a skill that leaves something on the
// ground and one that does not.
enum
{
    kMe = 100,
    kAnn = 101,
    kWolf = 0x1000010,
    kBlast = 1001,
    kTrap = 1002,
};

// Replaces what would need an engine world: the floor height, the making and deleting of trigger
// effects, and the table folder. The deciding code stays that of the fighting system, and the
// tests read the recorded names and slots.
class ResultFighting : public RecordingFighting
{
  public:
    using RecordingFighting::RecordingFighting;
    // Has to happen here. Once this destructor is done, virtual calls no longer reach
    // _DeleteTriggerSFX below, and the made-up addresses would go to the base class's version.
    ~ResultFighting() override { ClearTriggerSFX(); }
    std::vector<std::string> m_Made;
    std::vector<int> m_Deleted;
    std::string m_sFolder;

  protected:
    float _FloorHeight(const GMhVector&) override { return 7.0f; }
    MSnSFX* _MakeTriggerSFX(const GUtString& sFile, const GMhVector& at) override
    {
        // Recorded first, so the size less one is the slot of this effect: the first one made gets
        // slot 0. There are eight slots, so a test may make at most eight effects.
        m_Made.push_back(sFile.c_str());
        // A stand-in address, never dereferenced: the effect needs an engine world.
        return reinterpret_cast<MSnSFX*>(&m_aSlots[m_Made.size() - 1]);
    }
    void _DeleteTriggerSFX(MSnSFX* p) override
    {
        // The distance from the start of the array gives the slot back, which tells the tests
        // which effect was deleted.
        m_Deleted.push_back(static_cast<int>(reinterpret_cast<char*>(p) - m_aSlots));
    }
    char m_aSlots[8] = {};
    GUtString _TableFolder() override { return GUtString(m_sFolder.c_str()); }
};

RowWriter Skill1Row(int iID)
{
    RowWriter r(Keyed(TFsSkillTable1Entry::CELL_COUNT));
    r.Id(iID).Set(5, "1").Set(9, "1").Set(24, "1");
    return r;
}

// Builds a whole table file from six tables, numbered 0 to 5, with one row each of that table's
// own width. The caller supplies the row of table 0, so a file can be spoiled in that row while
// the rest stays the same.
std::string SkillFile(const RowWriter& first)
{
    auto keyed = [](int iCells, int iID)
    {
        RowWriter r(Keyed(iCells));
        r.Id(iID);
        return r;
    };
    RowWriter three(Keyed(TFsSkillTable3Entry::CELL_COUNT));
    three.Id(1001).Set(13, "1-2");
    return TabRows(0, {first}) + TabRows(1, {keyed(TFsSkillTable2Entry::CELL_COUNT, 1001)}) + TabRows(2, {three}) +
           TabRows(3, {keyed(TFsSkillTable4Entry::CELL_COUNT, 1001)}) +
           TabRows(4, {keyed(TFsSkillTableEffectEntry::CELL_COUNT, 6501)}) +
           TabRows(5, {keyed(TFsSkillTableLimitOverEntry::CELL_COUNT, 1)});
}

// Hand-placed units, a temporary table folder and two skill rows. The fighting system gets its own
// id and folder before OnInitialize, and the rows are loaded after it.
class FightingResultsTest : public testing::Test
{
  protected:
    FightingResultsTest()
    {
        m_pMe = m_World.AddMe(kMe, GMhVector(0, 0, 0));
        m_World.AddPlayer(kAnn, GMhVector(0, 40, 0));
        m_pWolf = m_World.AddMonster(kWolf, GMhVector(50, 0, 0));
        m_Fs.m_iOwnOID = kMe;
        m_Fs.m_sFolder = m_Dir.Path();
        m_Fs.OnInitialize();
        SkillRowSpec blast, trap;
        blast.iID = kBlast;
        trap.iID = kTrap;
        LoadSkillRows({blast, trap});
        // The trigger data is written into the loaded row, so LoadSkillRows must have run.
        TFsSkillTable1Entry* pTrap = TFsFightingSystem::ms_pSkillTable1->Find(kTrap);
        pTrap->m_iTriggerType = 2;
        pTrap->m_sTriggerSFX = "trap.ef";
    }
    ~FightingResultsTest() override { TFsFightingSystem::ReleaseTables(); }

    static TFsMsgFightBegin Begin(int iAttacker, int iTarget, int iSkill, int iCast)
    {
        TFsMsgFightBegin m;
        m.m_iAttackerOID = iAttacker, m.m_iTargetOID = iTarget, m.m_iSkillID = iSkill, m.m_iCastTime = iCast;
        return m;
    }
    // Makes a new unit object on each call. Tests set the skill in use through one object and read
    // it through another, so that state must be kept behind the id and not in the object.
    std::unique_ptr<TFsUnit> Unit(int iOID) { return std::unique_ptr<TFsUnit>(TFsUnit::Create(iOID)); }

    TempFolder m_Dir;
    FakeClock m_Clock;
    FakeItemRows m_Items;
    FakeFightWorld m_World;
    GDsApp m_App{FALSE, 30};
    ResultFighting m_Fs{&m_App};
    TCtMe* m_pMe = nullptr;
    TCtMonster* m_pWolf = nullptr;
};
} // namespace

TEST_F(FightingResultsTest, APlainFightBeginTurnsTheAttackerAndMakesNoMarker)
{
    // Cleared so that the 1 expected after the message can only come from it.
    m_pWolf->FirstAttack(0);
    Unit(kWolf)->SetUsingSkill(kBlast);
    // Skill 0 makes this a plain fight. The cast time of 45 must then bring neither a marker nor a
    // cast bar, and the skill set on the wolf above must stay.
    TFsMsgFightBegin msg = Begin(kWolf, kAnn, 0, 45);
    m_Fs.OnFightBegin(&msg, nullptr);
    EXPECT_EQ(1, m_pWolf->FirstAttack());
    EXPECT_TRUE(m_Fs.GetRangeMarkers().empty());
    EXPECT_TRUE(m_Fs.m_Calls.empty());
    EXPECT_EQ(kBlast, Unit(kWolf)->GetUsingSkill());
    // Turned toward Ann, who stands up and to the left of it.
    const float* pFace = m_pWolf->Face();
    // From the wolf at 50, 0 to Ann at 0, 40 the way is -50, 40, so x is negative and y positive.
    EXPECT_LT(pFace[0], 0.0f);
    EXPECT_GT(pFace[1], 0.0f);
}

TEST_F(FightingResultsTest, ASkillBeginMarksTheTargetAndShowsTheOwnCastBarUntilTheEnd)
{
    TFsMsgFightBegin mine = Begin(kMe, kWolf, kBlast, 45);
    TFsMsgFightBegin wolfs = Begin(kWolf, kMe, kBlast, 30);
    m_Fs.OnFightBegin(&mine, nullptr);
    m_Fs.OnFightBegin(&wolfs, nullptr);
    ASSERT_EQ(2u, m_Fs.GetRangeMarkers().size());
    EXPECT_EQ(kMe, m_Fs.GetRangeMarkers()[0].m_iOwnerOID);
    EXPECT_EQ(kWolf, m_Fs.GetRangeMarkers()[0].m_iTargetOID);
    EXPECT_EQ(45, m_Fs.GetRangeMarkers()[0].m_iSteps);
    // Both begins make a marker, but only the own one a cast bar. Its time is in seconds: 45 steps
    // at the app's 30 a second are 1.5.
    EXPECT_EQ((std::vector<std::string>{"castbar 1 1.5 0"}), m_Fs.m_Calls);
    EXPECT_EQ(kBlast, Unit(kMe)->GetUsingSkill());

    // Another unit's end leaves the own bar and marker.
    TFsMsgFightEnd wolfEnd;
    wolfEnd.m_iAttackerOID = kWolf;
    m_Fs.OnFightEnd(&wolfEnd, nullptr);
    ASSERT_EQ(1u, m_Fs.GetRangeMarkers().size());
    EXPECT_EQ(1u, m_Fs.m_Calls.size());

    // Set by hand, so that the last check shows the own end clearing it.
    m_Fs.m_bAttacking = 1;
    TFsMsgFightEnd myEnd;
    myEnd.m_iAttackerOID = kMe;
    m_Fs.OnFightEnd(&myEnd, nullptr);
    EXPECT_TRUE(m_Fs.GetRangeMarkers().empty());
    EXPECT_EQ("castbar 0 0 0", m_Fs.m_Calls.back());
    EXPECT_EQ(0, Unit(kMe)->GetUsingSkill());
    EXPECT_EQ(0, m_Fs.IsAttacking());
}

TEST_F(FightingResultsTest, AGroundAimOffTheWorldIsRefusedAndLeavesTheUnitFacingAsItWas)
{
    for (const GroundPointCase& c : GroundPointCases())
    {
        TFsMsgFightEnd end; // clears the own marker of the case before
        end.m_iAttackerOID = kMe;
        m_Fs.OnFightEnd(&end, nullptr);
        // Copied by value, because Face gives a pointer to the facing that the message is about to
        // change.
        const GMhVector before(m_pMe->Face());
        TFsMsgFightBegin msg = Begin(kMe, 0, kBlast, 0);
        msg.m_bAimPoint = TRUE, msg.m_fAimX = c.fX, msg.m_fAimY = c.fY;
        LogCapture log;
        m_Fs.OnFightBegin(&msg, nullptr);
        const GMhVector face(m_pMe->Face());
        // A facing worked out from a coordinate that is not a finite number would lose its unit
        // length, or turn to NaN, which fails this check too.
        EXPECT_NEAR(1.0f, face.Length(), 1e-4f) << c.fX << " " << c.fY;
        EXPECT_EQ(c.bRefused, log.Saw("aim point")) << c.fX << " " << c.fY;
        EXPECT_EQ(c.bRefused ? 0u : 1u, m_Fs.GetRangeMarkers().size()) << c.fX << " " << c.fY;
        // Compared exactly: a refused point must not touch the facing at all, so no tolerance is
        // needed.
        if (c.bRefused)
            EXPECT_TRUE(face.x == before.x && face.y == before.y) << c.fX << " " << c.fY;
    }
}

TEST_F(FightingResultsTest, TriggersKeepTheFirstEffectOfAnIdAndGoWhenDeleted)
{
    TFsMsgCreateTrigger a;
    a.m_iTriggerID = 9, a.m_iSkillID = kTrap;
    TFsMsgCreateTrigger again = a;
    TFsMsgCreateTrigger plain;
    plain.m_iTriggerID = 10, plain.m_iSkillID = kBlast;
    // The second message repeats id 9 and must not make a second effect. The third uses a skill
    // without a trigger type and makes none, so one effect is left.
    for (TFsMsgCreateTrigger* p : {&a, &again, &plain})
        m_Fs.OnCreateTrigger(p, nullptr);
    EXPECT_EQ(1, m_Fs.CountTriggerSFX());
    EXPECT_EQ((std::vector<std::string>{"trap.ef"}), m_Fs.m_Made);
    TFsMsgDelTrigger del;
    // Id 8 was never created and is passed over, while 9 is still found and its effect, slot 0,
    // deleted.
    del.m_setTriggerIDs = {8, 9};
    m_Fs.OnDelTrigger(&del, nullptr);
    EXPECT_EQ(0, m_Fs.CountTriggerSFX());
    EXPECT_EQ((std::vector<int>{0}), m_Fs.m_Deleted);
}

TEST_F(FightingResultsTest, ATriggerOffTheWorldIsRefusedWithALogLine)
{
    int iTrigger = 0;
    for (const GroundPointCase& c : GroundPointCases())
    {
        TFsMsgCreateTrigger msg;
        // A new id for each case, because an id that already has an effect would make no other and
        // the count below would not grow.
        msg.m_iTriggerID = ++iTrigger, msg.m_iSkillID = kTrap, msg.m_fX = c.fX, msg.m_fY = c.fY;
        const size_t uMade = m_Fs.m_Made.size();
        LogCapture log;
        m_Fs.OnCreateTrigger(&msg, nullptr);
        EXPECT_EQ(c.bRefused, log.Saw("trigger point")) << c.fX << " " << c.fY;
        EXPECT_EQ(c.bRefused ? uMade : uMade + 1, m_Fs.m_Made.size()) << c.fX << " " << c.fY;
        EXPECT_EQ(!c.bRefused, m_Fs.GetTriggerSFX(iTrigger) != nullptr) << c.fX << " " << c.fY;
    }
}

TEST_F(FightingResultsTest, AReloadTakesOnlyANameInsideTheTableFolderAndAWholeFile)
{
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before any reload reads it.
    std::ofstream(m_Dir.Path() + "/good.tab", std::ios::binary) << SkillFile(Skill1Row(1001));
    // Use type 4 is outside 0-2: the row is refused, so the file is.
    std::ofstream(m_Dir.Path() + "/broken.tab", std::ios::binary) << SkillFile(Skill1Row(1001).Set(5, "4"));
    // Comparing the pointer shows that a failed reload leaves the very same table in place and
    // does not swap in an empty or half-read one.
    const TFsSkillTable1* pBefore = TFsFightingSystem::ms_pSkillTable1;
    struct Case
    {
        const char* pName;
        BOOL bFullPath;
        const char* pMessage;
    };
    // A name that leads out of the folder, a full path even though the file good.tab exists, a
    // file with a refused row, and a file that is not there. All four end in the same message to
    // the player, and the log gets a line as well.
    const Case kCases[] = {
        {"../x", FALSE, "Client failed to load fs table!"},
        {"good", TRUE, "Client failed to load fs table!"},
        {"broken", FALSE, "Client failed to load fs table!"},
        {"missing", FALSE, "Client failed to load fs table!"},
    };
    for (const Case& c : kCases)
    {
        LogCapture log;
        m_Fs.m_GameMessages.clear();
        TFsMsgGMLoadTable msg;
        msg.m_sFileName = c.pName;
        msg.m_bFullPath = c.bFullPath;
        m_Fs.OnGMLoadTable(&msg, nullptr);
        EXPECT_EQ(pBefore, TFsFightingSystem::ms_pSkillTable1) << c.pName;
        ASSERT_EQ(1u, m_Fs.m_GameMessages.size()) << c.pName;
        EXPECT_EQ(c.pMessage, m_Fs.m_GameMessages[0].first) << c.pName;
        EXPECT_FALSE(log.Messages().empty()) << c.pName;
    }
    EXPECT_NE(nullptr, TFsFightingSystem::ms_pSkillTable1->Find(kTrap));

    m_Fs.m_GameMessages.clear();
    TFsMsgGMLoadTable good;
    good.m_sFileName = "good";
    m_Fs.OnGMLoadTable(&good, nullptr);
    ASSERT_EQ(1u, m_Fs.m_GameMessages.size());
    EXPECT_EQ("Client load fs table OK!", m_Fs.m_GameMessages[0].first);
    // A good file replaces the tables and is not merged into them: kTrap, known from the fixture's
    // rows, is gone, and the file's own row 1001 is there.
    EXPECT_EQ(nullptr, TFsFightingSystem::ms_pSkillTable1->Find(kTrap));
    EXPECT_NE(nullptr, TFsFightingSystem::ms_pSkillTable1->Find(1001));
}
