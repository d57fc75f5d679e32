/*
 * Checks how TCtItemSystem starts and lists the skills that worn items grant, with no game client
 * behind it: a subclass answers its lookups of the own player, server time, item and skill rows,
 * time limits and strings from plain fields and maps. The fixture puts one item with one option on
 * the player. The tests then change that data, call UseItemSkill or GetItemSkillList, and compare
 * the recorded messages, started skills or list entries with what is expected.
 */
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
class SkillItemSystem : public TCtItemSystem
{
  public:
    explicit SkillItemSystem(GDsApp* p) : TCtItemSystem(p) {}
    TPrPlayer me;
    BOOL bHasMe = TRUE, bDead = FALSE;
    int64_t llNow = 1000;
    std::map<int, TIsItemTableEntry> rows;
    std::map<int, TFsSkillTable1Entry> skills;
    std::map<int, int> limitFlags;
    std::map<std::pair<int, int>, int> optionSkills; // (item number, level) -> skill
    std::vector<std::string> said;
    std::vector<std::pair<int, bool>> started;

    // Adds or replaces the row for iID. The text is built from the name, so "Slash" gets "Slash
    // text". In these tests a skill with target 0 has to be aimed first and one with target 1
    // starts at once.
    void Skill(int iID, const char* pName, int iTarget = 0)
    {
        skills[iID].m_sName = pName;
        skills[iID].m_sAimText = (std::string(pName) + " text").c_str();
        skills[iID].m_iTargetType = iTarget;
    }

  protected:
    const TPrPlayer* _OwnRecord() override { return bHasMe ? &me : nullptr; }
    BOOL _IsOwnDead() override { return bDead; }
    int64_t _ServerTime() override { return llNow; }
    const TIsItemTableEntry* _ItemRow(int i) override
    {
        auto it = rows.find(i);
        return it == rows.end() ? nullptr : &it->second;
    }
    const TFsSkillTable1Entry* _SkillRow(int i) override
    {
        auto it = skills.find(i);
        return it == skills.end() ? nullptr : &it->second;
    }
    // An id without an entry counts as 0, not expired. The count comes first because operator[]
    // alone would insert the id.
    int _TimeLimitFlag(int i) override { return limitFlags.count(i) ? limitFlags[i] : 0; }
    int _OptionSkill(int iItemNo, int iLevel) override
    {
        auto it = optionSkills.find({iItemNo, iLevel});
        return it == optionSkills.end() ? 0 : it->second;
    }
    void _StartItemSkill(int i, BOOL bAtOnce) override { started.push_back({i, bAtOnce != FALSE}); }
    // Kind and text are joined, and _GameString gives back the string's number as its text, so
    // string 469 said with kind 3 is recorded as "3:469".
    void _AddMessage(const GUtString& s, int k) override { said.push_back(std::to_string(k) + ":" + s.c_str()); }
    GUtString _GameString(int i, const char*) override { return std::to_string(i).c_str(); }
};

class ItemSkillTest : public ::testing::Test
{
  protected:
    ItemSkillTest() : app(FALSE, 30), items(&app)
    {
        // Human slot 2: item 500 (id 42) granting skill 70; its first option (key 88) is item 600 at level 3.
        items.me.SetHumanEquipItemNo(2, 500, 0);
        items.me.SetEquipID(2, 42);
        items.rows[500].m_iUseAttackSkill = 70;
        items.rows[600].m_iUseAttackSkill = 1;
        TPrPersonalAttrObj* p = items.me.GetPersonalAttrObj();
        // Index 6 holds the first option of slot 2, and key, item number and value must share that
        // index. The value 3120 has to come out as level 3, or optionSkills would not give skill
        // 71.
        p->m_iEquipOptKey[6] = 88;
        p->m_iEquipOptItemNo[6] = 600;
        p->m_iEquipOptValue[6] = 3120;
        items.optionSkills[{600, 3}] = 71;
        items.Skill(70, "Slash");
        items.Skill(71, "Heal", 1);
    }
    GDsApp app;
    SkillItemSystem items;
};
} // namespace

TEST_F(ItemSkillTest, UseItemSkillChecksBeforeStarting)
{
    struct Case
    {
        const char* name;
        int form, slot, id;
        BOOL dead;
        std::vector<std::string> said;
        std::vector<std::pair<int, bool>> started;
    };
    // A slot or id that does not match a worn item ends without a message, while death and the
    // wrong form are reported. For the option the expected skill is 1, the number in row 600, not
    // the 71 that optionSkills supplies to the list.
    const Case cases[] = {
        {"no id", 0, 2, 0, FALSE, {}, {}},
        {"dead", 0, 2, 42, TRUE, {"3:469"}, {}},
        {"other form", 1, 2, 42, FALSE, {"3:406"}, {}},
        {"the worn item aims", 0, 2, 42, FALSE, {}, {{70, false}}},
        {"its option targets oneself", 0, 2, 88, FALSE, {}, {{1, true}}},
        {"an id worn elsewhere", 0, 2, 43, FALSE, {}, {}},
        {"a slot past the form", 0, 25, 42, FALSE, {}, {}},
        {"the last human slot", 0, 20, 42, FALSE, {}, {}},
        {"a negative slot", 0, -1, 42, FALSE, {}, {}},
    };
    // The option's start comes out as true only because skill 1 has target type 1; skill 70 has
    // type 0 and gives false.
    items.Skill(1, "Self", 1);
    for (const Case& c : cases)
    {
        items.said.clear();
        items.started.clear();
        items.bDead = c.dead;
        items.UseItemSkill(c.form, c.slot, c.id);
        EXPECT_EQ(items.said, c.said) << c.name;
        EXPECT_EQ(items.started, c.started) << c.name;
    }
    items.bDead = FALSE;
    // After this the human form 0 is refused with string 405. The last case left said empty, so
    // this message is all it holds.
    items.me.SetRobot(1, 0);
    items.UseItemSkill(0, 2, 42);
    EXPECT_EQ(items.said, std::vector<std::string>{"3:405"});
}

TEST_F(ItemSkillTest, ATimeLimitedItemGrantsItsSkillOnlyUntilItExpires)
{
    items.rows[500].m_iLimitationID = 9;
    // Flag 1 marks limit 9 as expired, so skill 70 must be neither started nor listed.
    items.limitFlags[9] = 1;
    items.UseItemSkill(0, 2, 42);
    std::vector<TCtItemSkillEntry> list;
    items.GetItemSkillList(list, 0);
    EXPECT_TRUE(items.started.empty());
    ASSERT_EQ(list.size(), 1u); // only the option, which is not time-limited
    EXPECT_EQ(list[0].m_iSkillID, 71);
    // With the flag back at 0 the same call goes through; started was still empty, so one entry is
    // expected.
    items.limitFlags[9] = 0;
    items.UseItemSkill(0, 2, 42);
    EXPECT_EQ(items.started.size(), 1u);
}

TEST_F(ItemSkillTest, TheListHoldsWornAndOptionSkillsAndATwoSlotItemOnce)
{
    // One item worn in human slots 6 and 7.
    items.me.SetHumanEquipItemNo(6, 500, 0);
    items.me.SetEquipID(6, 77);
    items.me.SetHumanEquipItemNo(7, 500, 0);
    items.me.SetEquipID(7, 77);
    std::vector<TCtItemSkillEntry> list;
    items.GetItemSkillList(list, 0);
    // Slot 2 gives two entries, its item and its option. Slots 6 and 7 hold the same id 77 and
    // give one, under the lower slot.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(std::string(list[0].m_sSkillName.c_str()), "Slash");
    EXPECT_EQ(std::string(list[0].m_sSkillText.c_str()), "Slash text");
    EXPECT_EQ((std::vector<int>{list[0].m_iForm, list[0].m_iSlot, list[0].m_iItemID}), (std::vector<int>{0, 2, 42}));
    EXPECT_EQ((std::vector<int>{list[1].m_iSlot, list[1].m_iItemID, list[1].m_iSkillID}),
              (std::vector<int>{2, 88, 71}));
    EXPECT_EQ((std::vector<int>{list[2].m_iSlot, list[2].m_iItemID}), (std::vector<int>{6, 77}));
    // Emptied first, so that anything found afterwards could only come from form 1.
    list.clear();
    items.GetItemSkillList(list, 1);
    EXPECT_TRUE(list.empty());
    // A fresh entry has -1 as slot and skill but 0 as form and item id; since 0 is also the human
    // form, the form does not show whether an entry was filled.
    TCtItemSkillEntry empty;
    EXPECT_EQ((std::vector<int>{empty.m_iForm, empty.m_iSlot, empty.m_iItemID, empty.m_iSkillID}),
              (std::vector<int>{0, -1, 0, -1}));
}
