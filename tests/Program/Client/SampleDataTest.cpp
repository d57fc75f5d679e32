// The sample data that the run command and the program tests start the client on (data/sample) is
// the common data's tiny tree plus what the start-up itself reads. This test keeps the shipped files
// equal to the tree; QM_WRITE_SAMPLE_DATA=1 writes the tree there instead.
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "support/CommonDataTree.h"
#include "support/SampleGameStrings.h"
#include "support/ItemRows.h"
#include "support/MonsterRows.h"
#include "support/SkillFixtures.h"
#include "support/TempFolder.h"
#include "tools/sampledata/SampleSceneTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const int kSessionFightSkill = 1001;
const int kSessionExtraSkill = 2;
const int kSessionLimitOverSkill = 1002;

qmtest::CommonDataTree SampleTree()
{
    qmtest::CommonDataTree tree;
    const std::vector<std::string> strings = qmtest::SampleGameStringCells();
    tree.SetTable("gamestring", 0, {static_cast<int>(strings.size() / 2), 2}, strings);
    // The sample session's one skill (jobskill 1, level 1, the fighting skill 1001 aimed at one enemy), which
    // the character holds and its shortcut bar's first slot names; and the extra skill (jobskill 2, of the
    // extra group), whose limit-over state runs on the fighting skill 1002 for 60 seconds and shows its
    // lasting effect. The other skill tables are empty.
    for (int i = 0; i < 6; ++i)
        tree.SetTable("skill", i, {0, 8}, {});
    std::vector<std::string> vFight, vCost, vEffect, vRates;
    for (int iSkill : {kSessionFightSkill, kSessionLimitOverSkill})
    {
        const bool bSting = iSkill == kSessionFightSkill;
        qmtest::RowWriter fight(qmtest::Keyed(TFsSkillTable1Entry::CELL_COUNT));
        fight.Id(iSkill).Set(1, bSting ? "Sting" : "Overdrive").Set(2, bSting ? "skill_sting" : "");
        fight.Set(5, "1").Set(6, "2").Set(7, "2");
        fight.Set(9, "1").Set(10, "1").Set(14, "0").Set(23, "1").Set(24, bSting ? "5" : "1").Set(47, "1");
        fight.Set(TFsSkillTable1Entry::DESCRIPTION_CELL,
                  bSting ? "Thrusts the blade into one enemy." : "The robot's limit-over form: stronger for a minute.");
        fight.Set(TFsSkillTable1Entry::ICON_IMAGE_CELL, bSting ? "skill_sting" : "skill_overdrive");
        if (!bSting)
            fight.Set(TFsSkillTable1Entry::INFLUENCE_SFX_CELL, "overdrive_aura");
        qmtest::RowWriter cost(qmtest::Keyed(TFsSkillTable2Entry::CELL_COUNT));
        cost.Id(iSkill);
        qmtest::RowWriter effect(qmtest::Keyed(TFsSkillTable3Entry::CELL_COUNT));
        effect.Id(iSkill).Set(13, "1-2");
        qmtest::RowWriter rates(qmtest::Keyed(TFsSkillTable4Entry::CELL_COUNT));
        rates.Id(iSkill);
        if (!bSting)
            rates.Set(1, "60");
        for (int c = 9; c <= 27; ++c)
            rates.Set(c, "%100");
        for (auto [pOut, pRow] : {std::pair{&vFight, &fight}, {&vCost, &cost}, {&vEffect, &effect}, {&vRates, &rates}})
            pOut->insert(pOut->end(), pRow->Texts().begin(), pRow->Texts().end());
    }
    int iTable = 0;
    for (const std::vector<std::string>* p : {&vFight, &vCost, &vEffect, &vRates})
    {
        const int iColumns = iTable == 0   ? TFsSkillTable1Entry::CELL_COUNT
                             : iTable == 1 ? TFsSkillTable2Entry::CELL_COUNT
                             : iTable == 2 ? TFsSkillTable3Entry::CELL_COUNT
                                           : TFsSkillTable4Entry::CELL_COUNT;
        tree.SetTable("skill", iTable++, {2, iColumns}, *p);
    }
    for (int i = 0; i < 2; ++i)
        tree.SetTable("combo", i, {0, 8}, {});
    for (int i = 1; i < 9; ++i)
        tree.SetTable("jobskill", i, {0, 8}, {});
    qmtest::RowWriter job = qmtest::SkillListRow(1, 1, 0, 0, 0);
    job.Set(1, "Sting").Set(2, "skill_sting").Set(53, std::to_string(kSessionFightSkill));
    qmtest::RowWriter extra = qmtest::SkillListRow(kSessionExtraSkill, 1, 0, 2, 0);
    extra.Set(1, "Overdrive").Set(2, "skill_overdrive").Set(53, std::to_string(kSessionLimitOverSkill));
    extra.Set(TSsSkillTableEntry::LIMIT_OVER_SKILL_CELL, std::to_string(kSessionLimitOverSkill));
    std::vector<std::string> vJobs = job.Texts();
    vJobs.insert(vJobs.end(), extra.Texts().begin(), extra.Texts().end());
    tree.SetTable("jobskill", 0, {2, (int)job.Texts().size()}, vJobs);
    // The bar reads its slots from the F labels and only overwrites them, so all twelve are there; the
    // first tab holds the same skill, which the bar's first tab choice then keeps.
    std::string sShortcuts = "F1 = \"2\",\"1\",\"1\";\n";
    for (int i = 2; i <= 12; ++i)
        sShortcuts += "F" + std::to_string(i) + " = \"0\",\"0\",\"0\";\n";
    // The twenty emotion hot keys (Alt and Ctrl with a digit) are there and empty: pose 0, no bubble, no
    // phrase.
    std::string sHotKeys;
    for (const char* pKey : {"ALT-", "CTL-"})
        for (int i = 0; i <= 9; ++i)
            sHotKeys += pKey + std::to_string(i) + " = \"0\",\"0\",\"\";\n";
    tree.SetFile("config/Sample_11106108", sShortcuts + "P1-1 = \"2\",\"1\",\"1\",\"0\";\n" + sHotKeys);
    // The session's monster (its model written by qm_sample_scene) and the item it drops.
    qmtest::RowWriter monster = qmtest::GlobalMonster(1, "smon01");
    // Its hit box the size of its box, so a click on it picks it.
    monster.Set("name", "Mossback").Set("bound", 0, 25).Set("bound", 1, 25).Set("bound", 2, 40).Set("bound", 3, 25);
    tree.SetTable("globalmonster", 0, {1, (int)monster.Texts().size()}, monster.Texts());
    qmtest::RowWriter amber = qmtest::ValidItem(2);
    amber.Set("m_sName", "Amber").Set("m_iPart", 255).Set("m_iMaxStacks", 20).Set("m_sIconName", "amber");
    amber.Set("m_sText4", "smgem01");
    std::vector<std::string> items = qmtest::ValidItem(1).Texts();
    items.insert(items.end(), amber.Texts().begin(), amber.Texts().end());
    tree.SetTable("items", 0, {2, (int)amber.Texts().size()}, items);
    tree.SetTable("npcrepair", 0, {0, 8}, {});
    // The pose effects' rows hold one effect name per weapon type from their first cell on (no id): none
    // for the sample's poses.
    for (int i = 0; i < 6; ++i)
        tree.SetTable("posesfx", i, {1, 17}, std::vector<std::string>(17, ""));
    // The loading screen's one tip (the tips' ids run from 0) and its one picture (qm_sample_images writes
    // it), for every level.
    tree.SetTable("loadingtip", 0, {1, 2}, {"0", "I opens the backpack, K the skills, Esc the system menu."});
    tree.SetTable("loadingimage", 0, {1, 4}, {"1", "1", "999", "uiloadpic01"});
    // The sample's job: HP factor 1 and MP factor 5, so a level 1 character has 47 HP and 40 MP at most
    // (the scenario gives it both whole).
    tree.SetTable("jobc", 0, {1, 2}, {"1", "5"});
    // The robot form's name, which the status window's robot page shows beside "Form".
    tree.SetTable("form", 0, {1, 2}, {"1", "Guardian"});
    // The game options' default layout: 800 x 600.
    tree.SetConfig("GameOption", {{"FULLSCREEN", "0"},     {"SOFTMOUSE", "0"},       {"PERFTYPE", "0"},
                                  {"RESOLUTIONTYPE", "1"}, {"RESOLUTION_X", "800"},  {"RESOLUTION_Y", "600"},
                                  {"SHADOW", "0"},         {"FORCE2DSOUND", "0"},    {"SPECULAR", "0"},
                                  {"REFLECTION", "0"},     {"FONTSCALE", "1.0"},     {"DEFAULTFONT1", "\"\""},
                                  {"DEFAULTFONT2", "\"\""}, {"BGM_VOLUME", "1.0"},    {"SE_VOLUME", "1.0"},
                                  {"ENVI_VOLUME", "1.0"},  {"CAMERA_DISTANCE", "500"}, {"CAMERA_DISTANCE_ROBOT", "700"},
                                  {"WINDOWPOS_X", "0"},    {"WINDOWPOS_Y", "0"},
                                  {"EFFECT_SHINE", "1"},   {"EFFECT_FIGHT", "1"},   {"EFFECT_ITEM", "1"},
                                  {"EFFECT_PLAYER", "1"},  {"EFFECT_LOD", "1"},     {"EFFECT_FOG", "1"},
                                  {"EFFECT_VIDEOMEMORY", "1"}, {"SE_SWITCH", "1"},  {"BGM_SWITCH", "1"},
                                  {"ENVI_SWITCH", "1"},    {"EM_BUBBLE", "1"},      {"MSG_BUBBLE", "1"},
                                  {"DAMAGE", "1"},         {"OBJ_OPAQUE", "1"}});
    tree.SetTable("scenefn", 0, {qmsample::kSceneTableRows, qmsample::kSceneTableColumns},
                  qmsample::SceneTableCells());
    tree.SetFile("versioninfo.txt", "Sample 20261219\n");
    tree.SetFile("data/script/Init.py", "# the script host's start script\n");
    tree.SetFile("data/script/client/clientmain.py", "# the client's main script: nothing to set up yet\n");
    tree.SetFile("registry.txt", "# The registry store the run command points the client at.\n"
                                 "[SOFTWARE\\Pellmoor\\Qm]\n"
                                 "InstallType = dword:5\n");
    return tree;
}

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(SampleDataTest, TheShippedSampleDataIsTheTree)
{
    TempFolder dir;
    SampleTree().Write(dir.Path());
    const fs::path sample = fs::path(QM_SOURCE_DIR) / "data" / "sample";
    const char* pWrite = std::getenv("QM_WRITE_SAMPLE_DATA");
    const bool bWrite = pWrite && std::string(pWrite) == "1";
    int iFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
    {
        if (!entry.is_regular_file())
            continue;
        ++iFiles;
        const fs::path rel = fs::relative(entry.path(), dir.Path());
        const fs::path target = sample / rel;
        if (bWrite)
        {
            fs::create_directories(target.parent_path());
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
            continue;
        }
        ASSERT_TRUE(fs::exists(target)) << rel << " is missing from data/sample";
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(target)) << rel << " differs from the tree";
    }
    EXPECT_GT(iFiles, 40);
}
