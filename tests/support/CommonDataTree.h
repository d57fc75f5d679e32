#pragma once
// The data tree the common data loads at start-up, tiny and complete: every table file the load sequence
// names (one small row per table unless a test gives its own), the two configuration files it needs, the
// event system script and one script in each script folder. Tests change or drop single files or tables,
// then write the tree into the current folder.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Brookfen/Quest/TCtDramaScriptHost.h"

namespace qmtest
{
class CommonDataTree
{
  public:
    struct Table
    {
        std::vector<int> vSizes;
        std::vector<std::string> vCells;
    };

    CommonDataTree();

    // Table files by base name under "data/table/" (a name may hold "quest/..."), written as ".tab".
    void SetTable(const std::string& sFile, int iID, const std::vector<int>& vSizes,
                  const std::vector<std::string>& vCells);
    void RemoveTable(const std::string& sFile, int iID);
    void RemoveFile(const std::string& sFile);
    // Configuration files by base name under "config/", written as ".cfg" ("LABEL = value;" lines).
    void SetConfig(const std::string& sName, const std::vector<std::pair<std::string, std::string>>& vLines);
    void RemoveConfig(const std::string& sName);
    // Other files by path below the root ("data/script/...").
    void SetFile(const std::string& sPath, const std::string& sText);
    void RemoveScript(const std::string& sPath);

    // Writes everything below sRoot.
    void Write(const std::string& sRoot) const;

    static const char* const kQuestDramaFolder; // "data/script/client/quest/drama/"
    static const char* const kEventDramaFolder;
    static const char* const kEventScriptsFolder;
    static const char* const kEventSystemScript;

  private:
    std::map<std::string, std::map<int, Table>> m_Tables;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_Configs;
    std::map<std::string, std::string> m_Files;
};

// A script host for the drama loaders: records every call, fails the runs it is told to, and answers
// LoadQuestDefinition from a table of drama names.
class FakeDramaHost : public TCtDramaScriptHost
{
  public:
    struct Drama
    {
        int iID;
        int iInitialRegion;
    };

    FakeDramaHost() { m_pOld = SetDramaScriptHost(this); }
    ~FakeDramaHost() override { SetDramaScriptHost(m_pOld); }
    FakeDramaHost(const FakeDramaHost&) = delete;
    FakeDramaHost& operator=(const FakeDramaHost&) = delete;

    int RunPyFile(const GUtString& sPath) override;
    BOOL LoadQuestDefinition(const GUtString& sName, Quest::CCtQuestDefinition& definition) override;
    void DestroyDrama(const GUtString& sName) override { m_vDestroyed.push_back(sName.c_str()); }

    // Paths whose run gives -1.
    std::vector<std::string> m_vFailingRuns;
    // Globals the dramas leave in the main module, by name.
    std::map<std::string, Drama> m_Dramas;

    std::vector<std::string> m_vRuns;
    std::vector<std::string> m_vDefinitionsAsked;
    std::vector<std::string> m_vDestroyed;

  private:
    TCtDramaScriptHost* m_pOld;
};
} // namespace qmtest
