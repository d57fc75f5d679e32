// The HUD over the skill tables the sample data ships (data/sample/data/table): the extra skill's
// limit-over skill read by the player record, the limit gauge in the limit-over state with its time and
// form icon, and the buff tip of a skill effect with the skill's description.
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Ui/Hud/TCtUiBuffTip.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CharacterScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string kTables = std::string(QM_SOURCE_DIR) + "/data/sample/data/table/";
constexpr int kExtraSkill = 2;
constexpr int kLimitOverSkill = 1002;
constexpr int kFightSkill = 1001;

class SampleSkillRowsTest : public qmtest::CharacterScreenTest
{
  protected:
    // Both tables are emptied before loading, so the rows under test come from the sample files
    // and not from an earlier test.
    void BeforeScreens() override
    {
        TFsFightingSystem::ReleaseTables();
        TSsSkillSystem::ReleaseTables();
        ASSERT_EQ(1, TCtFightingSystem::LoadSkillTable(GUtString((kTables + "skill").c_str())));
        ASSERT_TRUE(TSsSkillSystem::LoadSkillTable(GUtString((kTables + "jobskill").c_str())));
    }
    void SetUp() override
    {
        qmtest::CharacterScreenTest::SetUp();
        m_pMe = AddMe(5002, {}, 0);
        TPrAppearanceAttrObj* a = m_pMe->GetAppearanceAttrObj();
        // Only the extra skill is set on the player. The limit-over skill 1002 has to be found
        // through that skill's table row.
        a->m_iExtraSkill = kExtraSkill;
        a->m_iLimitOver = 1;
    }
    void TearDown() override
    {
        // The base fixture comes down first and the tables last, the reverse of the set-up, so the
        // rows are still there while the base fixture cleans up.
        qmtest::CharacterScreenTest::TearDown();
        TFsFightingSystem::ReleaseTables();
        TSsSkillSystem::ReleaseTables();
    }
    // The skill and its remaining time share a slot index in two arrays, so both are written
    // together. Time counts in thirtieths of a second: 300 is 10 seconds.
    void Effect(int iSlot, int iSkill, int iThirtieths)
    {
        m_pMe->GetPersonalAttrObj()->m_iEffectSkill[iSlot] = iSkill;
        m_pMe->GetPersonalAttrObj()->m_iEffectTime[iSlot] = iThirtieths;
    }

    TCtMe* m_pMe = nullptr;
};
} // namespace

TEST_F(SampleSkillRowsTest, AnAvatarInLimitOverShowsTheTimeLeftAndTheLimitOverSkillsIcon)
{
    EXPECT_EQ(kLimitOverSkill, m_pMe->GetLimitOverSkill());
    // 900 thirtieths are 30 of the row's 60 seconds.
    Effect(4, kLimitOverSkill, 900);
    auto* pGauge = Screen<TCtUiLimitGauge>(TCtUiLimitGauge::kScreenID);
    ASSERT_NE(nullptr, pGauge);
    pGauge->UpdateGauge();
    EXPECT_STREQ("skill_overdrive", pGauge->GetFormIcon()->GetImageName().c_str());
    pGauge->OnControl(1);
    // Half of the time is left, and the gauge reads 5000 for it, so a full gauge is 10000 and the
    // text says 50%.
    EXPECT_EQ(5000, pGauge->GetGaugeValue());
    EXPECT_STREQ("50%", pGauge->GetPercentText()->Text().c_str());
    // The reset must not lose the form icon while the player is still in limit-over.
    pGauge->ResetGauge();
    EXPECT_STREQ("skill_overdrive", pGauge->GetFormIcon()->GetImageName().c_str());
}

TEST_F(SampleSkillRowsTest, TheBuffTipOfASkillEffectShowsTheSkillsDescription)
{
    Effect(0, kFightSkill, 300);
    auto* pTip = Screen<TCtUiBuffTip>(TCTGAMEUISYSTEM_BUFF_TIP);
    ASSERT_NE(nullptr, pTip);
    // The anchor is a plain view on the stack that outlives every use of the tip in this test.
    GUiView anchor(700, 162, 28, 28);
    pTip->ShowBuffTip(6, 0, &anchor);
    EXPECT_STREQ("Sting", pTip->NameText()->Text().c_str());
    std::string sNote;
    // The board may hold the description in several pieces. They are joined in order, and an entry
    // without a message adds nothing, so the check does not depend on where the text is split.
    for (auto* p = pTip->NoteBoard()->GetFirstMessageListData(); p; p = pTip->NoteBoard()->GetNextMessageListData())
        sNote += p->m_pMessage ? p->m_pMessage->c_str() : "";
    EXPECT_EQ("Thrusts the blade into one enemy.", sNote);
}
