// The player system's console commands.
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Ui/Character/TCtUiMediaPlayer.h"
#include "engine/effects/EffectUtil.h"
#include "support/EffectFixtures.h"
#include "support/LogCapture.h"
#include "support/PlayerRequestFixtures.h"
#include "support/TempFolder.h"

#include <deque>
#include <vector>

using qmtest::PlayerRequestTest;

namespace
{
// Puts one monster and one NPC beside the players, so a test can see which kinds of creature a
// command reaches. Run sends a command the way the console does and returns both the answer, 1 for
// taken and 0 for left to others, and the output text.
class ConsoleTest : public PlayerRequestTest
{
  protected:
    ConsoleTest() : m_Monsters(nullptr), m_NPCs(nullptr)
    {
        m_pMonster = new TCtMonster(900);
        m_Monsters.AddMonster(m_pMonster);
        m_pNPC = new TCtNPC(901, 1, FALSE);
        m_NPCs.AddNPC(m_pNPC);
        m_Players.pMonsters = &m_Monsters;
        m_Players.pNPCs = &m_NPCs;
    }
    // The flag belongs to the class, not to one creature, so it would stay on for the tests that
    // follow.
    ~ConsoleTest() override { TCtCreature::ShowHitBoundFlag(FALSE); }
    // The command's answer and its output.
    std::pair<int, std::string> Run(const char* pCommand, std::vector<std::string> vArgs = {})
    {
        std::vector<GUtString> args;
        for (const std::string& s : vArgs)
            args.emplace_back(s.c_str());
        // A seed text that no command prints: finding it again afterwards shows the command left
        // the output alone.
        GUtString sOut("unchanged");
        const int iTaken = m_Players.OnParseCommand(kOwn, GUtString(pCommand), static_cast<int>(args.size()),
                                                    args.data(), sOut);
        return {iTaken, sOut.c_str()};
    }

    TCtMonsterSystem m_Monsters;
    TCtNPCSystem m_NPCs;
    TCtMonster* m_pMonster;
    TCtNPC* m_pNPC;
};
} // namespace

TEST_F(ConsoleTest, HitBoundCommandsPrintTheirValueAndTheRatioLeavesPlayersAlone)
{
    qmtest::RecordingMe* pMe = AddMe();
    // The number is brought down to a switch before it is printed and passed on: -3 becomes 0, and
    // 2 further down becomes 1.
    EXPECT_EQ(Run("SHOWHITBOUND", {"-3"}), std::make_pair(1, std::string("Show Hit Bound 0")));
    EXPECT_FALSE(TCtCreature::ShowHitBoundFlag());
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"hit bound 0", "hit bound 0", "hit bound 0"}));
    EXPECT_EQ(Run("SHOWHITBOUND", {"2"}).second, "Show Hit Bound 1");
    EXPECT_TRUE(TCtCreature::ShowHitBoundFlag());

    EXPECT_EQ(Run("HITBOUNDRATIO", {"1.5"}), std::make_pair(1, std::string("Hit bound ratio is 1.50")));
    EXPECT_FLOAT_EQ(m_pMonster->GetHitBoundRatio(), 1.5f);
    EXPECT_FLOAT_EQ(m_pNPC->GetHitBoundRatio(), 1.5f);
    // The own avatar keeps its ratio of 1 while the monster and the NPC take 1.5.
    EXPECT_FLOAT_EQ(pMe->GetHitBoundRatio(), 1.0f);

    EXPECT_EQ(Run("HITBOUNDOFFSET", {"4"}).second, "Hit bound offset is 4.00");
    // Without an argument the command still counts as taken, but it prints nothing.
    for (const char* p : {"SHOWHITBOUND", "HITBOUNDRATIO", "HITBOUNDOFFSET"})
        EXPECT_EQ(Run(p), std::make_pair(1, std::string("unchanged"))) << p;
}

TEST_F(ConsoleTest, SetSfxWithOneWordShowsTheEffectAndPrintsItsUsage)
{
    AddMe();
    // The usage text does not mean the command failed: with one word the effect is shown with 0 as
    // its number, and the text is printed as well.
    EXPECT_EQ(Run("SETSFX", {"fx_glow"}), std::make_pair(1, std::string("Use Method: SETSFX File Name")));
    EXPECT_EQ(Run("SETSFX", {"fx_glow", "3"}), std::make_pair(1, std::string("unchanged")));
    EXPECT_EQ(Run("SETSFX").second, "Use Method: SETSFX File Name");
    // Two entries for three commands: the one without a word showed nothing.
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"sfx fx_glow 0", "sfx fx_glow 3"}));
}

TEST_F(ConsoleTest, SetSfxRefusesAnythingButABareFileName)
{
    AddMe();
    // Must exist before the commands run, or their log lines are missed.
    LogCapture logs;
    // A parent folder, a subfolder, a drive, a network path and a web address. Each is taken by
    // the command, so the answer is 1, but none reaches the effect call.
    for (const char* p : {"../x", "a/b", "c:\\x", "\\\\host\\x", "http://x"})
        EXPECT_EQ(Run("SETSFX", {p}).first, 1) << p;
    EXPECT_TRUE(m_Players.calls.empty());
    EXPECT_TRUE(logs.Saw("SETSFX refused file name \"../x\""));
}

TEST_F(ConsoleTest, PosesNeedTheOwnAvatarAndOtherWordsAreLeftToOthers)
{
    // No avatar exists yet. Both commands are still taken, and the multiplier answers with its
    // usage text although an argument was given.
    EXPECT_EQ(Run("POSE", {"5"}).first, 1);
    EXPECT_EQ(Run("POSEMULTIPLIER", {"2"}).second, "Use Method: POSEMULTIPLIER ");
    qmtest::RecordingMe* pMe = AddMe();
    EXPECT_EQ(Run("POSE", {"5"}), std::make_pair(1, std::string("unchanged")));
    EXPECT_EQ(Run("POSE").second, "Use Method: POSE ID");
    EXPECT_EQ(pMe->calls, qmtest::Calls({"pose 5"}));
    EXPECT_EQ(Run("POSEMULTIPLIER", {"2"}).second, "unchanged");
    EXPECT_FLOAT_EQ(pMe->PoseMultiplier(), 2.0f);
    EXPECT_EQ(Run("JUMP", {"1"}), std::make_pair(0, std::string("unchanged")));
    // Command words are matched with their case, so the lower-case form is left to others.
    EXPECT_EQ(Run("pose", {"1"}).first, 0);

    std::deque<GUtString> help;
    m_Players.OnHelpCommand(help);
    EXPECT_EQ(help.size(), 3u);
}

namespace
{
// Notes the names it is asked to play instead of playing them.
class RecordingMedia : public TCtUiMediaPlayer
{
  public:
    RecordingMedia() : TCtUiMediaPlayer(nullptr) {}
    void PlayMedia(const GUtString& s) override { played.push_back(s.c_str()); }
    std::vector<std::string> played;
};
} // namespace

TEST_F(PlayerRequestTest, TheServerNamesEffectsAndMediaOnlyByBareNames)
{
    // The effect plays on the avatar's own combo slot, read from the effect folder.
    TempFolder dir(true);
    ResetEffectClock();
    qmtest::RecordingEffectEngine engine;
    qmtest::EffectKinds kinds;
    for (const char* pName : {"fx_ok", "clip_ok"})
        dir.Write(std::string("data/efficacy/") + pName + ".ef", qmtest::OneChannelEffectFile());
    // Every effect switch is turned on, so that a switched-off kind cannot be why nothing plays.
    for (int& i : m_Data.m_iaEffectSwitch)
        i = 1;
    qmtest::RecordingMe* pMe = AddMe();
    RecordingMedia media;
    m_Players.screens[TCtPlayerSystem::kMediaPlayerScreen] = &media;
    LogCapture logs;
    // The refused names come first, so the avatar's combo slot can be checked while still unused,
    // right after the last of them.
    for (const char* p : {"../fx", "/etc/x", "d:\\x", "mms://host/clip", "fx_ok", "clip_ok"})
    {
        TPrMsgShowEffect effect;
        effect.m_iOID = kOwn;
        effect.m_sEffectName = p;
        Deliver(effect);
        TPrMsgCallClientMediaPlayer call;
        call.m_sMediaName = p;
        Deliver(call);
        if (std::string(p) == "mms://host/clip")
            EXPECT_EQ(-1, pMe->GetComboSFXSlot()) << "a refused name plays nothing";
    }
    const int iSlot = pMe->GetComboSFXSlot();
    ASSERT_NE(-1, iSlot);
    ASSERT_NE(nullptr, pMe->GetSFXManager().GetSFx(iSlot));
    EXPECT_TRUE(pMe->GetSFXManager().GetSFx(iSlot)->IsWanted());
    // Both good names started an effect, yet one remains: the later one replaced the earlier in
    // the slot.
    EXPECT_EQ(1, pMe->GetSFXManager().GetCount()) << "the second effect takes the same slot";
    EXPECT_EQ(media.played, std::vector<std::string>({"fx_ok", "clip_ok"}));
    EXPECT_TRUE(logs.Saw("refused effect name \"../fx\""));
    EXPECT_TRUE(logs.Saw("refused media name \"mms://host/clip\""));
    // media ends with this test body while m_Players belongs to the fixture, so the pointer is
    // taken out first.
    m_Players.screens[TCtPlayerSystem::kMediaPlayerScreen] = nullptr;
    ResetEffectClock();
}
