// The monster avatar and the monster system over a stage without a scene: monsters built from a global
// monster row, played through their presence, death and fade steps, created and deleted from the lists.
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "KLib/UI/GUiText.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"

#include "KLib/3D/G3DMSCreature.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/Utility/GUtRand.h"
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtTable.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSFXManager.h"
#include "support/EffectFixtures.h"
#include "support/EmotionRows.h"
#include "support/LogCapture.h"
#include "support/MonsterRows.h"
#include "support/StageFixtures.h"
#include "support/SyncFixtures.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The first four are row types of the global monster table, with 99 left without a row. kWolf is
// an object id instead, one from the range the monster system accepts.
enum
{
    kWolfType = 12,
    kGhostType = 13,
    kEmptyType = 14,
    kUnknownType = 99,
    kWolf = 0x1000010,
};

// A monster whose synchronisation is live, whose range answer the test sets and whose knock-out effect is
// recorded instead of made.
class TestMonster : public TCtMonster
{
  public:
    explicit TestMonster(int iOID = 0) : TCtMonster(iOID) {}
    // These two answer _IsActivelyUpdated and _InVisibleRange. A test changes them between steps
    // to hold back updates or take the monster out of view.
    BOOL m_bActive = TRUE;
    BOOL m_bInRange = TRUE;
    std::vector<std::string> m_vKO;
    float m_afKO[3] = {};
    void SetPoseFrames(float f) { m_fPoseFrameNum = f; }
    TCtUiMsgBubble* Speech() const { return m_pMsgBubble; }
    TCtUiEMBubble* Emotion() const { return m_pEMBubble; }
    float PoseMultiplier() const { return m_fPoseMultiplier; }
    // The efficacy manager's stand-in: its path and what it was asked to put on which skin.
    int m_iPath = 0;
    int m_iSkins = 0;
    std::vector<std::string> m_vEfficacy;

  protected:
    int _SkinCount() override { return m_iSkins; }
    // The ids are markers that only reach the recording override below: skin 0 is 500 and skin 1
    // is 501.
    NODEid _SelectSkin(int iSkin) override { return (NODEid)(500 + iSkin); }
    int _EfficacyPath() override { return m_iPath; }
    BOOL _ApplyEfficacy(NODEid uSkin, int iValue, const char* pTexture) override
    {
        // A texture pointer, when given, takes the place of the number, so an entry reads "500 3"
        // or "500 " followed by the texture path.
        m_vEfficacy.push_back(std::to_string(uSkin) + " " + (pTexture ? pTexture : std::to_string(iValue)));
        return TRUE;
    }
    BOOL _IsActivelyUpdated() override { return m_bActive; }
    BOOL _InVisibleRange() override { return m_bInRange; }
    MSnNode* _SceneSpace() override { return nullptr; }
    BOOL _KOEffectPoint(float* pf) override
    {
        // A fixed point, so that any offset added by the caller shows in m_afKO: the wolf's z
        // stays 3, the ghost's becomes 23.
        pf[0] = 1.0f;
        pf[1] = 2.0f;
        pf[2] = 3.0f;
        return TRUE;
    }
    void _CreateKOEffect(const char* pName, const float* pf) override
    {
        m_vKO.push_back(pName);
        for (int i = 0; i < 3; ++i)
            m_afKO[i] = pf[i];
    }
};

// Keeps the sound ids and ignores the position. The fixture puts it in g_pAudioCenter, so sounds
// played through that global end up in vSounds.
class RecordingAudio : public TCtAudioCenter
{
  public:
    void Play3DSound(int iSound, const float*) override { vSounds.push_back(iSound); }
    std::vector<int> vSounds;
};

class TestMonsterSystem : public TCtMonsterSystem
{
  public:
    using TCtMonsterSystem::TCtMonsterSystem;
    std::vector<int> m_vMade;

  protected:
    TCtMonster* _NewMonster() override { return new TestMonster(); }
};

// Fills the global monster, pose and sound tables and swaps the audio centre for the recording
// one. Complete() builds a monster from those rows and Run() steps it, so a test needs no network
// or scene.
class TCtMonsterTest : public testing::Test
{
  protected:
    TCtMonsterTest()
    {
        qmtest::RowWriter wolf = qmtest::GlobalMonster(kWolfType, "wolf01");
        // These values differ from one another so that a test can tell which cell was read:
        // appearance slot 2 holds 44 and the level is 7.
        wolf.Set("appearance", 2, 44).Set("value9", 2).Set("level", 7).Set("efficacytexture", "fur.dds");
        qmtest::RowWriter ghost = qmtest::GlobalMonster(kGhostType, "ghostA");
        qmtest::RowWriter empty = qmtest::GlobalMonster(kEmptyType, "shade");
        // An empty maximum would be the divisor when hit points are turned into a percentage; the
        // hit point test uses this row for that case.
        empty.Set("maxhp", 0);
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {wolf, ghost, empty}));
        g_pCommonData->m_GlobalMonsterTable.LoadTable(pRows.get());
        // Monster pose table: row r (the pose state) plays pose 100 + r whatever the weapon.
        std::vector<std::string> vCells;
        for (int r = 0; r < 62; ++r)
            for (int w = 0; w < 17; ++w)
                vCells.push_back(std::to_string(100 + r));
        std::unique_ptr<GUtTableListData> pPoses(qmtest::MakeTable(0, {62, 17}, vCells));
        // The pose cells carry no id column, so ids have to be assigned by row, and this must be
        // switched on before the load. Pose state 32 then finds row 32, pose 132.
        g_pCommonData->m_PoseStateInfo.m_MonsterPoseTable.AutoAssignID(TRUE);
        g_pCommonData->m_PoseStateInfo.m_MonsterPoseTable.LoadTable(pPoses.get());
        // The wolf's ten sounds are 700 to 709.
        std::vector<std::string> vSounds = {std::to_string(kWolfType)};
        for (int i = 0; i < 10; ++i)
            vSounds.push_back(std::to_string(700 + i));
        std::unique_ptr<GUtTableListData> pSounds(qmtest::MakeTable(0, {1, 11}, vSounds));
        g_pCommonData->m_CreatureSoundTable[0].LoadTable(pSounds.get());
        // m_Audio dies with the fixture while the pointer is global, so the old value is kept for
        // the destructor to put back.
        m_pSavedAudio = g_pAudioCenter;
        g_pAudioCenter = &m_Audio;
    }
    ~TCtMonsterTest() override
    {
        // The callback is static and a test's lambda holds references to its local variables.
        // Clearing it here keeps it from being called after they are gone.
        TCtMonster::SetDropRelease(nullptr);
        g_pAudioCenter = m_pSavedAudio;
    }

    // A monster whose data arrived completely.
    std::unique_ptr<TestMonster> Complete(int iType)
    {
        auto p = std::make_unique<TestMonster>(kWolf);
        p->GetAppearanceAttrObj()->m_iTypeID = iType;
        // The percentage runs from 0 to 31, so 31 means full health. Type and percentage have to
        // be set before the next call, which looks up the row and brings the monster to life.
        p->GetAppearanceAttrObj()->m_iHPPercent = 31;
        p->GetAppearanceAttrObj()->OnFirstTimeReceiveCompleteData();
        return p;
    }
    static void Run(TCtMonster& m, int iSteps)
    {
        // Each call advances the monster by one step; the step counts in the tests are counts of
        // these calls.
        for (int i = 0; i < iSteps; ++i)
            m.OnControl(1);
    }

    // The stage is built over the user interface, so m_Ui has to be declared first. Members are
    // destroyed in reverse order, which also lets the stage go before it.
    TCtGameUiSystem m_Ui{nullptr, 800, 600};
    qmtest::StageOverUi m_Stage{m_Ui};
    RecordingAudio m_Audio;
    TCtAudioCenter* m_pSavedAudio = nullptr;
};
} // namespace

TEST_F(TCtMonsterTest, CompleteDataTakesTheGlobalRow)
{
    auto p = Complete(kWolfType);
    EXPECT_TRUE(p->IsAlive());
    // Complete data makes the monster alive but not yet visible; showing it is left to the later
    // steps.
    EXPECT_FALSE(p->IsShow());
    EXPECT_STREQ("Wolf", p->GetName().c_str());
    EXPECT_STREQ("wolf01", p->GetModelName().c_str());
    EXPECT_FALSE(p->ModelNameEndsWithA());
    EXPECT_EQ(100, p->GetMaxHP());
    // Hit points start at the row's maximum of 100, while the percentage is the received value on
    // its scale of 31. Both describe full health.
    EXPECT_EQ(100, p->GetHP());
    EXPECT_EQ(31, p->GetHPPercent());
    EXPECT_EQ(7, p->GetLevel());
    EXPECT_EQ(44, p->GetAppearanceValue(2));
    EXPECT_EQ(200, p->GetFightAttribute(3));
    EXPECT_STREQ("fur.dds", p->GetEfficacyTexture().c_str());
    EXPECT_NE(nullptr, p->GetSimMoveObj());
    EXPECT_STREQ("Monster", p->Name().c_str());
    EXPECT_TRUE(Complete(kGhostType)->ModelNameEndsWithA());
}

TEST_F(TCtMonsterTest, LoadedModelTakesTheEfficacyOnEverySkin)
{
    qmtest::RowWriter plain = qmtest::GlobalMonster(20, "golem");
    qmtest::RowWriter numbered = qmtest::GlobalMonster(21, "golem");
    numbered.Set("efficacy", 3).Set("efficacytexture", "fur.dds");
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {plain, numbered}));
    // This load adds rows 20 and 21 to those of the fixture: the wolf cases below still depend on
    // row 12.
    g_pCommonData->m_GlobalMonsterTable.LoadTable(pRows.get());
    const int iSavedReflection = g_pCommonData->m_iReflection;
    struct Case
    {
        int iType, iPath, bReflection;
        std::vector<std::string> vApplied;
        bool bUVMove, bEnvMap;
    };
    const std::string sFur = ".\\data\\texture\\fur.dds";
    const Case kCases[] = {
        {21, 1, 0, {"500 3", "501 3"}, true, false},        // the number wins over the texture
        {21, 2, 0, {"500 3", "501 3"}, false, false},       // the shaders scroll by themselves
        {21, 0, 1, {}, false, false},                       // manager not ready
        {kWolfType, 1, 1, {"500 " + sFur, "501 " + sFur}, true, true},
        {kWolfType, 1, 0, {}, false, false},                // the texture needs the reflection option
        {20, 1, 1, {}, false, false},                       // neither number nor texture
    };
    for (const Case& c : kCases)
    {
        // The reflection option is global, so each case sets it before the model is loaded and the
        // saved value is put back after the loop.
        g_pCommonData->m_iReflection = c.bReflection;
        auto p = Complete(c.iType);
        p->m_iPath = c.iPath;
        p->m_iSkins = 2;
        // The path, the skin count and the reflection option are read during this call, so they
        // must be in place before it.
        p->OnObjectLoaded();
        EXPECT_EQ(c.vApplied, p->m_vEfficacy) << c.iType << " " << c.iPath;
        auto* pBody = dynamic_cast<G3DMSCreature*>(p->Object());
        ASSERT_NE(nullptr, pBody);
        // Index -1 means that no texture movement was set up. Only path 1 with an efficacy applied
        // gives index 1; on path 2 the efficacy is applied without it.
        EXPECT_EQ(c.bUVMove ? 1 : -1, pBody->IGetUVMoveData(1).m_iIndex) << c.iType << " " << c.iPath;
        if (c.bUVMove)
            EXPECT_EQ(c.bEnvMap, pBody->IGetUVMoveData(0).m_bEnvMap);
    }
    g_pCommonData->m_iReflection = iSavedReflection;
}

TEST_F(TCtMonsterTest, UnknownTypeIsLoggedAndStillComesAlive)
{
    LogCapture log;
    auto p = Complete(kUnknownType);
    // A missing row is not fatal: the monster lives on with an empty model name, so users of the
    // name must cope with that.
    EXPECT_TRUE(log.Saw("Can't find global monster id:99"));
    EXPECT_TRUE(p->IsAlive());
    EXPECT_TRUE(p->GetModelName().IsEmpty());
}

TEST_F(TCtMonsterTest, ComesIntoViewWithAFadeIn)
{
    auto p = Complete(kWolfType);
    p->m_bInRange = FALSE;
    Run(*p, 20);
    EXPECT_FALSE(p->IsShow());
    p->m_bInRange = TRUE;
    Run(*p, 15);
    // IsShow turns true while the fade is still running, so a shown monster is not necessarily
    // opaque yet. Opacity 1 is reached only once the fade has ended.
    EXPECT_TRUE(p->IsShow());
    EXPECT_TRUE(p->IsFadingIn());
    Run(*p, 30);
    EXPECT_FALSE(p->IsFadingIn());
    EXPECT_FLOAT_EQ(1.0f, p->GetFadeInOpacity());
    p->m_bInRange = FALSE;
    Run(*p, 16);
    EXPECT_FALSE(p->IsShow());
}

TEST_F(TCtMonsterTest, DeathAfterSixtyStepsThenKnockOutAndFadeOut)
{
    struct Case
    {
        int iType;
        const char* pEffect;
        float fZ;
    };
    for (const Case& c : {Case{kWolfType, "qm_e_ko", 3.0f}, Case{kGhostType, "qm_g_ko", 23.0f}})
    {
        SCOPED_TRACE(c.pEffect);
        std::vector<std::pair<int, float>> vDrops;
        // Set anew for each case, because the lambda refers to this round's vDrops. It receives
        // the monster's object id and a position.
        TCtMonster::SetDropRelease([&](int iOID, const float* pf) { vDrops.push_back({iOID, pf[0]}); });
        auto p = Complete(c.iType);
        Run(*p, 1);
        // The percentage is written without a change notice, so the steps themselves must notice
        // the zero. They wait for 60 of them, hence 59 and then one more.
        p->GetAppearanceAttrObj()->m_iHPPercent = 0;
        Run(*p, 59);
        EXPECT_FALSE(p->IsDying());
        EXPECT_TRUE(vDrops.empty());
        Run(*p, 1);
        EXPECT_TRUE(p->IsDying());
        EXPECT_FALSE(p->IsAlive());
        EXPECT_EQ(TCtMonster::kDeathPose, p->GetPoseState());
        // Dying gives up the movement object, so code that runs after death must expect null here.
        EXPECT_EQ(nullptr, p->GetSimMoveObj());
        ASSERT_EQ(1u, vDrops.size());
        EXPECT_EQ(kWolf, vDrops[0].first);
        // The death sound (index 9) of a monster with a sound row; none without one.
        EXPECT_EQ(c.iType == kWolfType ? std::vector<int>{709} : std::vector<int>{}, m_Audio.vSounds);
        // The recorder is shared by both cases; a leftover 709 would fail the ghost, which has no
        // sound row.
        m_Audio.vSounds.clear();
        Run(*p, 14);
        EXPECT_TRUE(p->m_vKO.empty());
        Run(*p, 1);
        // Fifteen steps after death the effect is made once. The ghost gets its own effect, placed
        // 20 higher: 3 + 20 = 23.
        EXPECT_EQ(std::vector<std::string>{c.pEffect}, p->m_vKO);
        EXPECT_FLOAT_EQ(c.fZ, p->m_afKO[2]);
        // Steps 30 to 42 fade by 0.08 each; the thirteenth takes the opacity below 0.
        Run(*p, 15 + 11);
        // This is step 41 after death: twelve fades of 0.08 leave 1 - 0.96 = 0.04, still above
        // zero. Step 42 takes it to -0.04 and removes the monster.
        EXPECT_FALSE(p->IsRemoved());
        Run(*p, 1);
        EXPECT_TRUE(p->IsRemoved());
        EXPECT_FALSE(p->IsShow());
        Run(*p, 5);
        // Steps after the removal must not make the knock-out effect again.
        EXPECT_EQ(1u, p->m_vKO.size());
    }
}

TEST_F(TCtMonsterTest, AnInfluenceIdPlaysTheLastingEffectItsSkillRowNames)
{
    TempFolder current(true);
    ResetEffectClock();
    qmtest::RecordingEffectEngine engine;
    qmtest::EffectKinds kinds;
    qmtest::EffectChannelSpec c;
    c.keys = qmtest::KeysAt(0.0f, 1.0f);
    const std::vector<uint8_t> bytes = qmtest::EffectFile({c});
    current.Write("data/efficacy/aura.ef", std::string(bytes.begin(), bytes.end()));
    // The switch, the skill table pointer and the effect clock are global. They are changed for
    // this test and put back at its end.
    const int iSavedSwitch = g_pCommonData->m_iaEffectSwitch[3];
    g_pCommonData->m_iaEffectSwitch[3] = 1; // EFFECT_PLAYER
    qmtest::RowWriter one(qmtest::Keyed(TFsSkillTable1Entry::CELL_COUNT));
    // The cell holds a bare name; it leads to data/efficacy/aura.ef, written above under the
    // temporary folder.
    one.Id(1001).Set(5, "1").Set(9, "1").Set(24, "1").Set(TFsSkillTable1Entry::INFLUENCE_SFX_CELL, "aura");
    TFsSkillTable1 skills;
    std::unique_ptr<GUtTableListData> pSkills(qmtest::MakeRowTable(0, {one}));
    ASSERT_TRUE(skills.LoadTable(pSkills.get()));
    TFsSkillTable1* pSaved = TFsFightingSystem::ms_pSkillTable1;
    TFsFightingSystem::ms_pSkillTable1 = &skills;

    auto p = Complete(kWolfType);
    TMbMobAppearanceAttrObj& obj = *p->GetAppearanceAttrObj();
    // An id without a row makes no effect.
    obj.m_iInfluenceSFX = 999;
    // The second argument is the address of the changed field, by which the handler tells the
    // attributes apart. The new value must therefore be stored in the object first.
    p->OnAppearanceAttrChanged(&obj, &obj.m_iInfluenceSFX);
    EXPECT_EQ(-1, p->GetInfluenceSFXSlot());
    obj.m_iInfluenceSFX = 1001;
    p->OnAppearanceAttrChanged(&obj, &obj.m_iInfluenceSFX);
    const int iSlot = p->GetInfluenceSFXSlot();
    ASSERT_NE(-1, iSlot);
    EXPECT_NE(nullptr, p->GetSFXManager().GetSFx(iSlot));

    // The monster goes first, while the skill table, the effect engine and the switch its effect
    // was made with are still in place.
    p.reset();
    TFsFightingSystem::ms_pSkillTable1 = pSaved;
    g_pCommonData->m_iaEffectSwitch[3] = iSavedSwitch;
    ResetEffectClock();
}

TEST_F(TCtMonsterTest, NotifiedDeathPlaysInTheNextStep)
{
    auto p = Complete(kWolfType);
    Run(*p, 1);
    // The notice spares the wait of 60 steps that a zero percentage needs: the percentage is still
    // 31 here, and one step is enough.
    p->NotifyDead(0);
    Run(*p, 1);
    EXPECT_TRUE(p->IsDying());
}

TEST_F(TCtMonsterTest, HPPercentShowsOnlyAfterNinetySteps)
{
    auto p = Complete(kWolfType);
    // Without active updates a received percentage is held back instead of being shown at once,
    // which the step counts below measure.
    p->m_bActive = FALSE;
    Run(*p, 90);
    TMbMobAppearanceAttrObj& obj = *p->GetAppearanceAttrObj();
    obj.m_iHPPercent = 15;
    p->OnAppearanceAttrChanged(&obj, &obj.m_iHPPercent);
    Run(*p, 89);
    EXPECT_EQ(31, p->GetHPPercent());
    Run(*p, 1);
    EXPECT_EQ(15, p->GetHPPercent());
    // Hit points follow from the percentage as percent * maximum / 31, rounded down: 15 * 100 / 31
    // = 48, and further below 10 * 100 / 31 = 32.
    EXPECT_EQ(48, p->GetHP());
    // Or at the next active update.
    obj.m_iHPPercent = 10;
    p->OnAppearanceAttrChanged(&obj, &obj.m_iHPPercent);
    p->OnActiveUpdate(TRUE);
    EXPECT_EQ(10, p->GetHPPercent());
    EXPECT_EQ(32, p->GetHP());
    obj.m_iHPPercent = 15;
    p->OnAppearanceAttrChanged(&obj, &obj.m_iHPPercent);
    Run(*p, 90);
    // 48 - 47 leaves 1 hit point. 1 * 31 / 100 rounds down to 0, but a living monster shows at
    // least 1; only zero hit points show 0.
    p->HpDamage(47);
    EXPECT_EQ(1, p->GetHP());
    EXPECT_EQ(1, p->GetHPPercent());
    p->HpDamage(10);
    EXPECT_EQ(0, p->GetHP());
    EXPECT_EQ(0, p->GetHPPercent());
    // An empty maximum shows a living monster full, without a division.
    auto q = Complete(kEmptyType);
    // Damage 1 leaves 4 hit points against a maximum of 0. The percentage cannot be worked out
    // from that, so the full value 31 is used.
    q->StoreHP(5);
    q->HpDamage(1);
    EXPECT_EQ(31, q->GetHPPercent());
}

TEST_F(TCtMonsterTest, ActAndFightingPoses)
{
    auto p = std::make_unique<TestMonster>(kWolf);
    // The data has not arrived yet, so the request for pose 32 is ignored and the state stays 0.
    p->Act(32, 255, GUtString());
    EXPECT_EQ(0, p->GetPoseState());
    p = Complete(kWolfType);
    // 255 stands for no pose in the first argument and no emotion in the second. With an empty
    // text as well, nothing is left to do.
    p->Act(255, 255, GUtString());
    EXPECT_EQ(0, p->GetPoseState());
    p->Act(32, 255, GUtString("grr"));
    EXPECT_EQ(32, p->GetPoseState());
    // The first flag selects pose 34. With the second flag the last argument decides: 35 gives
    // pose 35 and 70 gives pose 36.
    p->DoFightingPose(TRUE, FALSE, 0, 0);
    EXPECT_EQ(34, p->GetPoseState());
    p->DoFightingPose(FALSE, TRUE, 0, 35);
    EXPECT_EQ(35, p->GetPoseState());
    p->DoFightingPose(FALSE, TRUE, 0, 70);
    EXPECT_EQ(36, p->GetPoseState());
    // With neither flag set the pose may be any of 32 to 34, so the test repeats the call and
    // checks the range instead of one value.
    for (int i = 0; i < 20; ++i)
    {
        p->DoFightingPose(FALSE, FALSE, 0, 0);
        EXPECT_GE(p->GetPoseState(), 32);
        EXPECT_LE(p->GetPoseState(), 34);
    }
    p->SetAbilityFlags(30);
    // With these ability flags set the monster may not move, and the refusal is reported as 0.
    EXPECT_EQ(0, p->MoveForward(TRUE));
}

TEST_F(TCtMonsterTest, BubblesFollowTheGameOptionsAndSpeakOnlyWhileShown)
{
    int* piSwitch = g_pCommonData->m_iaDisplaySwitch;
    const int iMsg = piSwitch[TCtCommonData::DISPLAY_MSG_BUBBLE], iEM = piSwitch[TCtCommonData::DISPLAY_EM_BUBBLE];
    piSwitch[TCtCommonData::DISPLAY_MSG_BUBBLE] = 0;
    piSwitch[TCtCommonData::DISPLAY_EM_BUBBLE] = 0;
    auto pQuiet = Complete(kWolfType);
    // The options are read while the monster is being set up. Switched off, the bubbles are not
    // made at all, so their pointers must be checked before use.
    EXPECT_EQ(nullptr, pQuiet->Speech());
    EXPECT_EQ(nullptr, pQuiet->Emotion());
    piSwitch[TCtCommonData::DISPLAY_MSG_BUBBLE] = 1;
    piSwitch[TCtCommonData::DISPLAY_EM_BUBBLE] = 1;
    auto p = Complete(kWolfType);
    qmtest::LoadEmotionRows(*g_pCommonData, 0, 5);
    // The options can be restored already: p has its bubbles by now and keeps them whatever the
    // options say later.
    piSwitch[TCtCommonData::DISPLAY_MSG_BUBBLE] = iMsg;
    piSwitch[TCtCommonData::DISPLAY_EM_BUBBLE] = iEM;
    ASSERT_NE(nullptr, p->Speech());
    ASSERT_NE(nullptr, p->Emotion());
    // Not yet shown: nothing reaches the bubbles.
    p->Act(255, 4, GUtString("grr"));
    EXPECT_FALSE(p->Speech()->IsVisible());
    EXPECT_EQ(-1, p->Emotion()->GetEmotion());
    // Twenty steps within range are enough to make the monster shown; the same call to Act then
    // reaches both bubbles.
    Run(*p, 20);
    ASSERT_TRUE(p->IsShow());
    p->Act(255, 4, GUtString("grr"));
    ASSERT_NE(nullptr, p->Speech()->GetLine(0));
    EXPECT_STREQ("grr", p->Speech()->GetLine(0)->Text().c_str());
    EXPECT_TRUE(p->Speech()->IsVisible());
    EXPECT_EQ(4, p->Emotion()->GetEmotion());
}

TEST_F(TCtMonsterTest, AttackPosesSpeedUpToTheAttackInterval)
{
    // Interval 200 allows 60 frames; a pose plays twice its frames.
    struct Case
    {
        int iState;
        float fFrames;
        float fMultiplier;
    };
    // 40 frames play as 80 and must fit into 60, a factor of 80 / 60. 100 frames would need 200 /
    // 60 = 3.33 but are capped at 2. 25 frames play as 50 and fit, so the multiplier stays as it
    // was. State 0 is no attack and goes back to 1.
    const Case kCases[] = {{32, 40, 80.0f / 60.0f}, {33, 100, 2.0f}, {34, 25, 0.7f}, {0, 100, 1.0f}};
    for (const Case& c : kCases)
    {
        auto p = Complete(kWolfType);
        ASSERT_EQ(200, p->GetFightAttribute(3));
        if (c.iState)
            p->ChangePoseState(c.iState, 1, 0, 1);
        ASSERT_EQ(c.iState, p->GetPoseState());
        // 0.7 is a value the calculation yields for none of the cases, so finding it afterwards
        // means the multiplier was left alone. It is set after the pose change so that the change
        // cannot overwrite it.
        p->SetPoseMultiplier(0.7f);
        p->SetPoseFrames(c.fFrames);
        p->OnPoseChanged();
        EXPECT_FLOAT_EQ(c.fMultiplier, p->PoseMultiplier()) << c.fFrames;
    }
}

TEST_F(TCtMonsterTest, PositionsWalkAndAFarPointTeleports)
{
    // A point 100 away is jumped to (nothing queued); one 30 away is queued and walked.
    struct Case
    {
        float fX;
        size_t uQueued;
    };
    for (const Case& c : {Case{100.0f, 0}, Case{30.0f, 1}})
    {
        auto p = Complete(kWolfType);
        TMbMobAppearanceAttrObj& obj = *p->GetAppearanceAttrObj();
        p->OnActiveUpdate(TRUE);
        obj.m_fPos[0] = c.fX;
        // The position is reported as a group, after its coordinates are stored, so one move leads
        // to one decision between jumping and walking.
        p->OnAppearanceAttrGroupChanged(TMbMobAppearanceAttrObj::kPosGroup);
        ASSERT_NE(nullptr, p->GetSimMoveObj());
        EXPECT_EQ(c.uQueued, p->GetSimMoveObj()->GetPath().size()) << c.fX;
        obj.m_iDirection = 4;
        p->OnAppearanceAttrChanged(&obj, &obj.m_iDirection);
        // The direction is handed to the movement object as pending, even when the position was
        // reached by a jump.
        EXPECT_EQ(4, p->GetSimMoveObj()->GetPendingDirection());
    }
}

// ---------------------------------------------------------------------------------------------------------
// The system

namespace
{
// The monster test's stage and tables, with a system.
class TCtMonsterSystemTest : public TCtMonsterTest
{
  protected:
    // The system takes the address of the application, so the application is declared first and
    // outlives it.
    GDsApp m_App{FALSE, 30};
    TestMonsterSystem m_System{&m_App};
};

GUtString Statistics(const TCtMonsterSystem& s)
{
    return s.GetStatisticsText();
}
} // namespace

TEST_F(TCtMonsterSystemTest, TenAnnouncedAppearOneAnUpdateInIdOrder)
{
    // The ids are queued from the highest down, yet they appear from the lowest up: the list is an
    // ordered set, and each update takes one id from its front.
    for (int i = 9; i >= 0; --i)
        m_System.AddToCreateList(0x1000100 + i);
    for (int i = 0; i < 10; ++i)
    {
        m_System.Update(1);
        EXPECT_EQ(i + 1, m_System.GetMonsterCount());
        EXPECT_NE(nullptr, m_System.GetMonster(0x1000100 + i));
    }
    for (int i = 0; i < 10; ++i)
        m_System.AddToDeleteList(0x1000100 + i);
    for (int i = 0; i < 10; ++i)
    {
        m_System.Update(1);
        EXPECT_EQ(nullptr, m_System.GetMonster(0x1000100 + i));
    }
    // MonsterSize is the present count, while the other three numbers add up over the life of the
    // system.
    EXPECT_STREQ("MonsterSize:0  Created:10 Deleted:10 CreateError:0", Statistics(m_System).c_str());
}

TEST_F(TCtMonsterSystemTest, ADeletionCancelsAQueuedCreationAndRepeatsCountOnce)
{
    m_System.AddToCreateList(0x1000001);
    // The creation is still waiting, so the deletion only takes it off the list and is not queued
    // itself. Neither shows in the statistics.
    m_System.AddToDeleteList(0x1000001);
    m_System.AddToCreateList(0x1000002);
    m_System.AddToCreateList(0x1000002);
    EXPECT_EQ(m_System.GetCreateList(), (std::set<int>{0x1000002}));
    EXPECT_TRUE(m_System.GetDeleteList().empty());
    m_System.Update(1);
    m_System.Update(1);
    EXPECT_EQ(nullptr, m_System.GetMonster(0x1000001));
    EXPECT_EQ(1, m_System.GetMonsterCount());
    // The id belongs to a living monster now. The request is still queued, and the update that
    // serves it counts an error and keeps the existing monster.
    m_System.AddToCreateList(0x1000002);
    m_System.Update(1);
    EXPECT_STREQ("MonsterSize:1  Created:1 Deleted:0 CreateError:1", Statistics(m_System).c_str());
    EXPECT_EQ(0x1000002, m_System.GetMonster(0x1000002)->GetOID());
}

TEST_F(TCtMonsterSystemTest, AnnouncedAgainBeforeItsDeletionTheMonsterStaysAsItIs)
{
    m_System.AddToCreateList(0x1000003);
    m_System.Update(1);
    TCtMonster* pMonster = m_System.GetMonster(0x1000003);
    ASSERT_NE(nullptr, pMonster);
    m_System.AddToDeleteList(0x1000003);
    // The new announcement takes back the waiting deletion instead of queueing a creation, so the
    // same object lives on, as the pointer comparison below shows.
    m_System.AddToCreateList(0x1000003);
    EXPECT_TRUE(m_System.GetDeleteList().empty());
    EXPECT_TRUE(m_System.GetCreateList().empty());
    m_System.Update(1);
    EXPECT_EQ(pMonster, m_System.GetMonster(0x1000003));
    // A deletion of an id it never knew is served and counted as before.
    m_System.AddToDeleteList(0x1000004);
    m_System.Update(1);
    // Deleted goes up although no monster was removed, so Created minus Deleted need not equal
    // MonsterSize.
    EXPECT_STREQ("MonsterSize:1  Created:1 Deleted:1 CreateError:0", Statistics(m_System).c_str());
}

TEST_F(TCtMonsterSystemTest, HostileInputIsLoggedAndChangesNothing)
{
    LogCapture log;
    // Ids outside the monster range are turned away before they reach a list. The log prints them
    // in decimal: 0x1A00000 is 27262976.
    m_System.AddToCreateList(5);
    m_System.AddToCreateList(0x1A00000);
    m_System.AddToDeleteList(0x1800000);
    EXPECT_TRUE(m_System.GetCreateList().empty());
    EXPECT_TRUE(m_System.GetDeleteList().empty());
    EXPECT_TRUE(log.Saw("TCtMonsterSystem::AddToCreateList(), 5 is no monster id, refused"));
    EXPECT_TRUE(log.Saw("TCtMonsterSystem::AddToCreateList(), 27262976 is no monster id, refused"));

    m_System.AddToCreateList(kWolf);
    m_System.Update(1);
    TCtMonster* pWolf = m_System.GetMonster(kWolf);
    ASSERT_NE(nullptr, pWolf);
    TMbMsgMonsterPose pose;
    pose.m_iOID = kWolf;
    // The pose table has 62 rows, so 500 lies far outside it. The message is dropped and the pose
    // stays 0.
    pose.m_iPoseState = 500;
    m_System.OnMonsterPose(&pose, nullptr);
    EXPECT_EQ(0, pWolf->GetPoseState());
    pose.m_iPoseState = 32;
    m_System.OnMonsterPose(&pose, nullptr);
    EXPECT_EQ(32, pWolf->GetPoseState());
    // No monster has this id. The message must neither fail nor fall on the wolf, which keeps pose
    // 32.
    pose.m_iOID = kWolf + 1;
    pose.m_iPoseState = 33;
    m_System.OnMonsterPose(&pose, nullptr);
    EXPECT_EQ(32, pWolf->GetPoseState());

    TMbMsgMonsterEffect effect;
    effect.m_iOID = kWolf;
    // An effect name becomes part of a file path, so one that climbs out of its folder is refused
    // before any effect is made; the slot stays -1.
    effect.m_sEffect = "..\\..\\x";
    m_System.OnMonsterEffect(&effect, nullptr);
    EXPECT_TRUE(log.Saw("effect name ..\\..\\x refused"));
    EXPECT_EQ(-1, pWolf->GetSFXSlot());
}

TEST_F(TCtMonsterSystemTest, MoveModeCommandIsHandledAndChangesNothing)
{
    m_System.AddToCreateList(kWolf);
    m_System.Update(1);
    GUtString sOut;
    const GUtString aArgs[1] = {GUtString("1")};
    // The return value says whether the system took the command: 1 for its own, 0 for one that is
    // left to others.
    EXPECT_EQ(1, m_System.OnParseCommand(0, GUtString("MOVEMODEMONSTER"), 1, aArgs, sOut));
    EXPECT_EQ(0, m_System.OnParseCommand(0, GUtString("MOVEMODENPC"), 1, aArgs, sOut));
    EXPECT_EQ(1, m_System.GetMonsterCount());
}

TEST(TMbMonsterMsgTest, MessagesTravelAsBareBitsInFieldOrder)
{
    TMbMsgMonsterPose pose;
    pose.m_iOID = 0x1000042;
    pose.m_iPoseState = 32;
    GUtMemoryStream out(128, TRUE);
    pose.SerializeTo(&out);
    BitPacker expected;
    // Two plain fields of 32 bits, 64 in total, with no type id or length in front. Changing the
    // order or the width would break the exchange with the other side.
    expected.Put(0x1000042, 32).Put(32, 32);
    // The lengths are compared first and with ASSERT, because the memcmp below reads as many bytes
    // as expected from the written buffer.
    ASSERT_EQ(expected.Bits(), out.GetBitSize());
    EXPECT_EQ(0, std::memcmp(expected.Bytes().data(), out.GetBuffer(), expected.Bytes().size()));

    TMbMsgMonsterEffect effect;
    effect.m_iOID = 0x1000042;
    effect.m_sEffect = "hit01";
    GUtMemoryStream eout(128, TRUE);
    effect.SerializeTo(&eout);
    BitPacker e;
    e.Put(0x1000042, 32).PutString("hit01");
    ASSERT_EQ(e.Bits(), eout.GetBitSize());
    EXPECT_EQ(0, std::memcmp(e.Bytes().data(), eout.GetBuffer(), e.Bytes().size()));

    // Writing left the position at the end, so it is set back to the start before the same stream
    // is read.
    eout.SetBitPosition(0, FALSE);
    TMbMsgMonsterEffect back;
    ASSERT_TRUE(back.SerializeFrom(&eout));
    EXPECT_EQ(0x1000042, back.m_iOID);
    EXPECT_STREQ("hit01", back.m_sEffect.c_str());
    EXPECT_EQ(128, pose.GetMaxSize());
    EXPECT_EQ(11910, effect.GetTypeID());
}
