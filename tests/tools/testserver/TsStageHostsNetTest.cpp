// A real game stage against the test server: what other players, monsters and the fight results bring
// reaches the creatures through the stage's own chat and avatar hosts (names, bubbles, emotions, the
// fight-end flag and the hurt sounds at the avatar's position through the stage's audio centre).
#include "Brookfen/Client/TCtGMToolSystem.h"
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TFsBoardInfo.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/Utility/GUtTable.h"
#include "support/DebugLogFile.h"
#include "support/ItemExtRows.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The ids in the script have to agree with the enum below and with what Build adds: 5002 is the
// own player, 7001 the other player and 300 the monster. Id 7777 is never added, which makes its
// two chat lines come from an unknown sender.
const char* kScenario = "duration 30\n"
                        "account alice secret 1000001 305419896\n"
                        "server 4 1 2 0 Birch\n"
                        "character 4 Hero\n"
                        "player 1 5002 30 Hero\n"
                        "region 17 99\n"
                        "regionplayer 5002\n"
                        "chat 300 1 7001 hello there\n"
                        "chat 300 1 7777 ghost\n"
                        "chat 300 1 7777 ghost again\n"
                        "say monster 300 300 1 grr\n"
                        "emote player 300 7001 255 4\n"
                        "fightend 300 5002 1\n";

enum
{
    kOwnID = 5002,
    kOtherID = 7001,
    kMonsterID = 300,
};

// The overrides record instead of calling the base, so no real bubble is made. Entries keep their
// order of arrival, so a test that compares the whole vector also catches duplicates. The text is
// copied into a std::string and doesn't depend on the caller's GUtString afterwards.
class WatchedPlayer : public TCtPlayer
{
  public:
    void ShowMsgBubble(GUtString& sText) override { m_vBubbles.push_back(sText.c_str()); }
    void ShowEMBubble(int iEmotion) override { m_vEmotions.push_back(iEmotion); }
    std::vector<std::string> m_vBubbles;
    std::vector<int> m_vEmotions;
};

class WatchedMonster : public TCtMonster
{
  public:
    explicit WatchedMonster(int iOID) : TCtMonster(iOID) {}
    void ShowMsgBubble(GUtString& sText) override { m_vBubbles.push_back(sText.c_str()); }
    std::vector<std::string> m_vBubbles;
};

// The stage's audio centre, keeping what it is asked to play.
class RecordingCentre : public TCtAudioCenter
{
  public:
    struct Played
    {
        int iSound;
        float afPos[3];
    };
    // Copies the three coordinates at the moment of the call, because the caller's pointer may not
    // outlive it. pfPos must point to at least three floats. The base isn't called, so nothing is
    // really played.
    void Play3DSound(int iSound, const float* pfPos) override
    {
        m_vPlayed.push_back({iSound, {pfPos[0], pfPos[1], pfPos[2]}});
    }
    std::vector<Played> m_vPlayed;
};

class StageHostsTest : public qmtest::StageServerTest
{
  protected:
    // Prepares everything the stage needs but leaves creating it to Build, so a test can still
    // read global state or load tables first. g_pAudioCenter is global, so the old pointer is kept
    // for TearDown.
    void SetUp() override
    {
        StartStage(kScenario, &m_Factory);
        m_Data.m_iOID = kOwnID;
        m_pSavedAudio = g_pAudioCenter;
        g_pAudioCenter = &m_Audio;
    }
    void TearDown() override
    {
        // The stage goes first, while g_pAudioCenter still points at the live m_Audio. The old
        // pointer must be back before the fixture's members are destroyed, or the global would
        // dangle. The reset does nothing when a test has already dropped the stage itself.
        m_pStage.reset();
        g_pAudioCenter = m_pSavedAudio;
        StageServerTest::TearDown();
    }
    // Each creature gets its id before it is handed to its system, and the names set here become
    // the prefixes on the board, as in "Ann:hello there" and "Wolf:grr". The function returns void
    // because the ASSERT macros leave it with a plain return.
    void Build()
    {
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        m_pMe = new TCtMe;
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(m_pMe));
        m_pOther = new WatchedPlayer;
        m_pOther->GetAppearanceAttrObj()->m_iPlayerOID = kOtherID;
        m_pOther->GetAppearanceAttrObj()->m_sCharName = "Ann";
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->AddPlayer(m_pOther));
        m_pMonster = new WatchedMonster(kMonsterID);
        m_pMonster->SetName("Wolf");
        ASSERT_TRUE(m_pStage->GetMonsterSystem()->AddMonster(m_pMonster));
    }
    // Copies the board's lines in list order, and gives an empty vector when the board or its list
    // is missing. The list itself keeps the position between the First and Next calls, so two
    // walks must not be interleaved.
    std::vector<std::string> BoardLines()
    {
        std::vector<std::string> v;
        TCtUiMsgBoard* pBoard = m_pStage->GetUISystem()->GetMessageBoard();
        GUiMessageBoardEx* pList = pBoard ? pBoard->GetMessageList() : nullptr;
        for (GUtString* p = pList ? pList->GetFirstMessageString() : nullptr; p; p = pList->GetNextMessageString())
            v.push_back(p->c_str());
        return v;
    }
    // Matches a whole line, sender prefix included: "hello there" alone does not match "Ann:hello
    // there".
    bool HasLine(const std::string& s)
    {
        const std::vector<std::string> v = BoardLines();
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
    RecordingCentre m_Audio;
    TCtAudioCenter* m_pSavedAudio = nullptr;
    std::unique_ptr<TCtGameStage> m_pStage;
    // These three are borrowed: the fixture never deletes them, and they must not be used once
    // m_pStage has been reset.
    TCtMe* m_pMe = nullptr;
    WatchedPlayer* m_pOther = nullptr;
    WatchedMonster* m_pMonster = nullptr;
};
} // namespace

TEST_F(StageHostsTest, TheStageInstallsItsAvatarHostWhileItLives)
{
    // Read before Build, since creating the stage is what changes the installed host. The value
    // may be null, which is why the test checks both for a non-null host and for a different one.
    TCtPlayerHost* pBefore = TCtPlayerHost::Installed();
    Build();
    EXPECT_NE(nullptr, TCtPlayerHost::Installed());
    EXPECT_NE(pBefore, TCtPlayerHost::Installed());
    m_pStage.reset();
    EXPECT_EQ(pBefore, TCtPlayerHost::Installed());
}

TEST_F(StageHostsTest, OtherPlayersAndMonstersSpeakAndGestureThroughTheirSystems)
{
    Build();
    // Opened before the client runs, so that the log line about the unknown sender falls inside
    // what it captures.
    DebugLogFile log;
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)m_pStage->IsClientReady(); }));
    // The two spoken lines and the emotion are separate messages, so the wait ends only when all
    // three have shown their effect.
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] {
        return HasLine("Ann:hello there") && HasLine("Wolf:grr") && !m_pOther->m_vEmotions.empty();
    })) << ::testing::PrintToString(BoardLines());
    EXPECT_EQ(std::vector<std::string>{"hello there"}, m_pOther->m_vBubbles);
    EXPECT_EQ(std::vector<int>{4}, m_pOther->m_vEmotions);
    EXPECT_EQ(std::vector<std::string>{"grr"}, m_pMonster->m_vBubbles);
    // The unknown sender's two lines: nothing on the board, one log line.
    for (const std::string& s : BoardLines())
        EXPECT_EQ(std::string::npos, s.find("ghost")) << s;
    const std::string sLog = log.Text();
    const size_t uFirst = sLog.find("chat for player 7777");
    EXPECT_NE(std::string::npos, uFirst) << sLog;
    // Searching from one past the first hit finds a second occurrence if there is one. Had the
    // first search failed, npos + 1 would wrap to 0 and this would simply search the whole text
    // again.
    EXPECT_EQ(std::string::npos, sLog.find("chat for player 7777", uFirst + 1));
}

TEST_F(StageHostsTest, AFightEndMakesTheNextHurtSoundPlay249AtTheAvatar)
{
    Build();
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)m_pStage->IsClientReady(); }));
    // The flag is raised by the script's fightend line for 5002. The hit below must come after it,
    // as the flag is what the first hurt uses up.
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return m_pMe->m_bFightEnd != 0; }))
        << ::testing::PrintToString(m_Seen);
    // The other player's hit on the own avatar comes out of the fighting system.
    TFsBoardInfo hit;
    hit.m_iBoardType = TFsBoardInfo::kDamage;
    hit.m_iBoardDamage = 12;
    hit.m_iBoardTargetOID = kOwnID;
    m_pStage->GetFightingSystem()->ShowHit(hit, m_pOther);
    std::vector<int> vSounds;
    for (const RecordingCentre::Played& p : m_Audio.m_vPlayed)
    {
        vSounds.push_back(p.iSound);
        // Only sounds 249 and 11 are expected at the avatar. Others are still collected in
        // vSounds, so a failure message can list them.
        if (p.iSound != 249 && p.iSound != 11)
            continue;
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(m_pMe->Position()[i], p.afPos[i]) << p.iSound;
    }
    // The loop above checks positions only for sounds that were played, so their presence has to
    // be checked separately.
    EXPECT_NE(vSounds.end(), std::find(vSounds.begin(), vSounds.end(), 249)) << ::testing::PrintToString(vSounds);
    EXPECT_NE(vSounds.end(), std::find(vSounds.begin(), vSounds.end(), 11));
    EXPECT_EQ(0, m_pMe->m_bFightEnd);
    // Only the first hurt after the fight end.
    m_Audio.m_vPlayed.clear();
    // The same hit again, now with the flag at 0. The list was cleared just before, otherwise the
    // 249 from the first hit would still be found.
    m_pStage->GetFightingSystem()->ShowHit(hit, m_pOther);
    for (const RecordingCentre::Played& p : m_Audio.m_vPlayed)
        EXPECT_NE(249, p.iSound);
}

// A petition result reaches the board only while the help-request screen exists; the petition id is kept
// either way.
TEST_F(StageHostsTest, APetitionResultIsShownOnlyWhileTheHelpScreenExists)
{
    Build();
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)m_pStage->IsClientReady(); }));
    TCtGameUiSystem* pUi = m_pStage->GetUISystem();
    TCtGMToolSystem* pTools = m_pStage->GetGMToolSystem();
    ASSERT_NE(nullptr, pTools);
    // The first half depends on the help screen being there once the stage is ready, so this is
    // asserted rather than assumed.
    ASSERT_NE(nullptr, pUi->Get(TCTGAMEUISYSTEM_AUTOGM));
    TGmMsgAddPetitionResult accepted;
    accepted.m_iResult = TGmMsgAddPetitionResult::kAccepted;
    accepted.m_iPetitionID = 41;
    EXPECT_EQ(1, pTools->HandleMsg(&accepted, nullptr));
    EXPECT_TRUE(HasLine("Add Petition succeed!!")) << ::testing::PrintToString(BoardLines());

    pUi->DelUI(pUi->Get(TCTGAMEUISYSTEM_AUTOGM));
    ASSERT_EQ(nullptr, pUi->Get(TCTGAMEUISYSTEM_AUTOGM));
    // A different result and id from the first message: the text can't be confused with the line
    // already on the board, and 42 instead of 41 proves that this second id was stored.
    TGmMsgAddPetitionResult busy;
    busy.m_iResult = TGmMsgAddPetitionResult::kAlreadyInProcess;
    busy.m_iPetitionID = 42;
    EXPECT_EQ(1, pTools->HandleMsg(&busy, nullptr));
    EXPECT_FALSE(HasLine("Already have one petition on processing!!"));
    EXPECT_EQ(42, pTools->GetCurrentPetitionID());
}

// The own player's figures count an item's option when the own player's job may use it: the stage's
// player system names its own player to the item records, the stage's avatar host sums them.
TEST_F(StageHostsTest, TheOwnPlayersItemFiguresCountTheOptionsItsJobMayUse)
{
    // Option item 500 at level 5 grows its STR 10 by 112 percent; its job-limit row allows job 2.
    std::vector<qmtest::RowWriter> items = {qmtest::ValidItem(101),
                                            qmtest::ValidItem(500).Set("m_iSTR", 10)};
    std::unique_ptr<GUtTableListData> pItems(qmtest::MakeRowTable(0, items));
    ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pItems.get()));
    TempFolder folder;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it. Binary mode keeps line ends from being translated.
    std::ofstream(folder / "itemext.tab", std::ios::binary) << qmtest::ItemExtTables();
    ASSERT_TRUE(m_Data._LoadItemExtInfo((folder.Path() + "/").c_str()));
    TIsItemRecord record;
    record.m_iItemNo = 101;
    TIsItemOption option;
    option.iID = 1;
    option.iItemNo = 500;
    option.btLevel = 5;
    record.m_OptionList.Append(option);

    Build();
    TCtPlayerHost* pHost = TCtPlayerHost::Installed();
    ASSERT_NE(nullptr, pHost);
    float afA[23] = {}, afP[23] = {}; // attribute kinds 0 to 22
    struct
    {
        int iJob;
        // Job 2 is allowed, so STR 10 at 112 percent gives 10 * 1.12 = 11.2. Job 3 is not, so the
        // option adds nothing and the figure is 0.
        float fStr;
    } aCases[] = {{2, 11.2f}, {3, 0.0f}};
    for (const auto& c : aCases)
    {
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = c.iJob;
        // The arrays are not cleared between the cases, so the 0 expected for job 3 also shows
        // that the 11.2 left by job 2 is replaced and not added to.
        pHost->ItemValues(record, afA, afP);
        EXPECT_FLOAT_EQ(c.fStr, afA[0]) << "job " << c.iJob;
    }
    m_pStage.reset(); // the own player goes with its system
    // The item records reach the own player through a static pointer, which would dangle if it
    // outlived the stage's player system.
    EXPECT_EQ(nullptr, TIsItemRecordEx::GetOwnPlayer());
}

// Another player placed by the server turns to the facing the server gives, through its simulated move.
TEST_F(StageHostsTest, AnotherPlayersPlacementFacesTheServersDirection)
{
    Build();
    // The simulated move object is needed before the placement arrives, and the assertion below
    // confirms that it exists after this call.
    m_pOther->OnReceiveCompleteAppearanceData();
    ASSERT_NE(nullptr, m_pOther->GetSimMoveObj());
    TPrMsgPlayerPosFace msg;
    msg.m_iOID = kOtherID;
    msg.m_vPos[0] = -30;
    msg.m_vPos[1] = 40;
    msg.m_iDir = 6;
    // The message is handed straight to the player system, so the result can be checked at once
    // without waiting for the server.
    m_pStage->GetPlayerSystem()->OnPlayerPosFace(&msg, nullptr);
    EXPECT_EQ(6, m_pOther->GetSimMoveObj()->GetDirection());
    float afFace[3];
    // The expected vector comes from the direction number itself, so no facing is written out by
    // hand. Only the first two components are compared, with a small tolerance for float rounding.
    TCrFaceFromDir(6, afFace);
    const float* pfFacing = m_pOther->Face();
    EXPECT_NEAR(afFace[0], pfFacing[0], 1e-5);
    EXPECT_NEAR(afFace[1], pfFacing[1], 1e-5);
}
