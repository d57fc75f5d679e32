/*
 * Builds a small data tree in memory, writes it to disk, and answers drama script requests from
 * test data. The constructor fills the default tables, configurations and scripts; the setters and
 * removers edit those maps, and nothing reaches the disk until Write. Write adds and overwrites
 * files but deletes none, so a removal shows only in a root that does not hold the file already.
 * The fake host logs a request before it looks up the answer.
 */
#include "CommonDataTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "ItemRows.h"
#include "TableFixtures.h"

namespace qmtest
{
const char* const CommonDataTree::kQuestDramaFolder = "data/script/client/quest/drama/";
const char* const CommonDataTree::kEventDramaFolder = "data/script/client/quest/eventdrama/";
const char* const CommonDataTree::kEventScriptsFolder = "data/script/client/event/eventscripts/";
const char* const CommonDataTree::kEventSystemScript = "data/script/client/event/EventSystem.py";

namespace
{
void WriteFile(const std::filesystem::path& p, const std::string& sText)
{
    // A table name may hold a slash, so the parent folder is made for each file. Binary mode keeps
    // line ends as given.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << sText;
}
} // namespace

CommonDataTree::CommonDataTree()
{
    // One row "1", "x" per table (the item table's row below): every table loads and no row parser meets a
    // value it refuses.
    const std::vector<std::pair<const char*, std::vector<int>>> kFiles = {
        {"items", {0}},
        {"jobc", {0, 1}},
        {"itemnote", {0}},
        {"scenefn", {0}},
        {"levelpoint", {1, 2}},
        {"faq", {0, 1}},
        {"Refine", {0, 1, 2, 3}},
        {"fame", {0}},
        {"pet", {0}},
        {"events", {0}},
        {"eventsGameString", {0}},
        {"itemext", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}},
        {"pose", {0, 1, 2, 3}},
        {"posesfx", {0, 1, 2, 3, 4, 5}},
        {"globalmonster", {0}},
        {"globalnpc", {0}},
        {"posename", {0, 1}},
        {"unload_quest", {0}},
        {"soundList", {0}},
        {"mp3list", {0}},
        {"creaturesound", {0, 1, 2}},
        {"salelist", {0}},
        {"recyclelist", {0}},
        {"limitation", {0}},
        {"NewPlayTip", {0}},
        {"guildlevel", {0}},
        {"elementaleffect", {0, 1, 2}},
        {"form", {0}},
        {"formcaption", {0}},
        {"loadingimage", {0}},
        {"jobweaponaspd", {0, 1, 2, 3}},
        {"formatting", {0}},
        {"loginbonus", {0}},
        {"synthesis", {0, 1}},
        {"loadingtip", {0}},
    };
    // Each id becomes its own table of one row and two columns: "jobc" with ids 0 and 1 gives two
    // tables in one file. The special cases below must come after this loop, since SetTable
    // replaces what is stored under the same file and id.
    for (const auto& file : kFiles)
        for (int iID : file.second)
            SetTable(file.first, iID, {1, 2}, {"1", "x"});
    // One item that passes every check of the item row.
    SetTable("items", 0, {1, ItemSchema().Width()}, ValidItem(1).Texts());
    // The unload list names no quest by default; the quest file lists no further file.
    SetTable("unload_quest", 0, {1, 1}, {"0"});
    SetTable("quest", 0, {1, 2}, {"1", "sentence"});
    SetTable("quest", 1, {1, 2}, {"1", "pattern"});
    // The sizes are rows, then columns, and their product is the number of cells: {1, 5} takes
    // five and {0, 1} below takes none.
    SetTable("quest", 2, {1, 5}, {"1", "0", "1.5", "2", "3"});
    SetTable("quest", 3, {0, 1}, {});

    // The escaped quotes are part of the stored values, so ConfigText receives them too.
    SetConfig("qm", {{"LOGINADDRESS", "\"127.0.0.1\""}, {"LOGINPORT", "\"7000\""}});
    SetConfig("default_gpsnote", {{"NOTE", "\"1\""}});

    SetFile(kEventSystemScript, "# event system\n");
    SetFile(std::string(kEventScriptsFolder) + "daily.py", "# event\n");
    SetFile(std::string(kQuestDramaFolder) + "1001.py", "# drama\n");
    SetFile(std::string(kEventDramaFolder) + "2001.py", "# drama\n");
}

void CommonDataTree::SetTable(const std::string& sFile, int iID, const std::vector<int>& vSizes,
                              const std::vector<std::string>& vCells)
{
    m_Tables[sFile][iID] = Table{vSizes, vCells};
}

void CommonDataTree::RemoveTable(const std::string& sFile, int iID)
{
    // Only the table goes. The file's entry stays, so Write still produces the .tab file, with no
    // text once its last table is gone; RemoveFile drops the whole file.
    m_Tables[sFile].erase(iID);
}

void CommonDataTree::RemoveFile(const std::string& sFile)
{
    m_Tables.erase(sFile);
}

void CommonDataTree::SetConfig(const std::string& sName,
                               const std::vector<std::pair<std::string, std::string>>& vLines)
{
    m_Configs[sName] = vLines;
}

void CommonDataTree::RemoveConfig(const std::string& sName)
{
    m_Configs.erase(sName);
}

void CommonDataTree::SetFile(const std::string& sPath, const std::string& sText)
{
    m_Files[sPath] = sText;
}

void CommonDataTree::RemoveScript(const std::string& sPath)
{
    m_Files.erase(sPath);
}

void CommonDataTree::Write(const std::string& sRoot) const
{
    const std::filesystem::path root(sRoot);
    for (const auto& file : m_Tables)
    {
        // The inner map is sorted by id, so the tables stand in the file in ascending id order,
        // whatever order the test set them in.
        std::string sText;
        for (const auto& table : file.second)
            sText += TabTable(table.first, table.second.vSizes, table.second.vCells);
        WriteFile(root / "data" / "table" / (file.first + ".tab"), sText);
    }
    for (const auto& cfg : m_Configs)
        WriteFile(root / "config" / (cfg.first + ".cfg"), ConfigText(cfg.second));
    for (const auto& file : m_Files)
        WriteFile(root / file.first, file.second);
    // Folders the sequence lists or writes into, even when a test leaves them empty.
    for (const char* p : {kQuestDramaFolder, kEventDramaFolder, kEventScriptsFolder})
        std::filesystem::create_directories(root / p);
    std::filesystem::create_directories(root / "config");
}

int FakeDramaHost::RunPyFile(const GUtString& sPath)
{
    m_vRuns.push_back(sPath.c_str());
    // The path must equal an entry exactly. A failing run is in m_vRuns as well, so that list
    // shows attempts, not successes.
    return std::find(m_vFailingRuns.begin(), m_vFailingRuns.end(), m_vRuns.back()) != m_vFailingRuns.end()
               ? -1
               : 0;
}

BOOL FakeDramaHost::LoadQuestDefinition(const GUtString& sName, Quest::CCtQuestDefinition& definition)
{
    m_vDefinitionsAsked.push_back(sName.c_str());
    auto it = m_Dramas.find(sName.c_str());
    if (it == m_Dramas.end())
        return FALSE;
    // Only these two fields are written; an unknown name leaves the definition as the caller
    // passed it.
    definition.m_iID = it->second.iID;
    definition.m_iInitialRegion = it->second.iInitialRegion;
    return TRUE;
}
} // namespace qmtest
