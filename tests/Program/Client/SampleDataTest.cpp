// The sample data that the run command and the program tests start the client on (data/sample) is
// the common data's tiny tree plus what the start-up itself reads. This test keeps the shipped files
// equal to the tree; QM_WRITE_SAMPLE_DATA=1 writes the tree there instead.
#include "support/CommonDataTree.h"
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

qmtest::CommonDataTree SampleTree()
{
    qmtest::CommonDataTree tree;
    tree.SetTable("gamestring", 0, {2, 2},
                  {"1353", "GameTitle", "1354", "The connection with the server was cut.\\nIt quits the application."});
    // The four skill files with their tables, empty: the client has no skills to offer yet.
    for (int i = 0; i < 6; ++i)
        tree.SetTable("skill", i, {0, 8}, {});
    for (int i = 0; i < 2; ++i)
        tree.SetTable("combo", i, {0, 8}, {});
    for (int i = 0; i < 9; ++i)
        tree.SetTable("jobskill", i, {0, 8}, {});
    tree.SetTable("npcrepair", 0, {0, 8}, {});
    tree.SetConfig("GameOption", {{"FULLSCREEN", "0"},     {"SOFTMOUSE", "0"},       {"PERFTYPE", "0"},
                                  {"RESOLUTIONTYPE", "0"}, {"RESOLUTION_X", "640"},  {"RESOLUTION_Y", "480"},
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
