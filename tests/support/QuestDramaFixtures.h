#pragma once
// The drama scripts of the quest tests, copied from tests/support/dramas into the common data's drama
// folders, and a script host that runs them in the real interpreter's main module.
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/TCtDramaScriptHost.h"
#include "VLib/Python/PyObject.h"
#include "VLib/Python/PySystem.h"
#include "support/CommonDataTree.h"

#include <filesystem>
#include <string>

namespace qmtest
{
// Copies the quest and event dramas into the current folder's drama folders.
inline void WriteQuestDramas()
{
    const std::filesystem::path source = std::filesystem::path(QM_SOURCE_DIR) / "tests/support/dramas";
    const std::pair<const char*, const char*> folders[] = {{"quest", CommonDataTree::kQuestDramaFolder},
                                                           {"event", CommonDataTree::kEventDramaFolder}};
    for (const auto& folder : folders)
    {
        std::filesystem::create_directories(folder.second);
        for (const auto& file : std::filesystem::directory_iterator(source / folder.first))
            std::filesystem::copy_file(file.path(),
                                       std::filesystem::path(folder.second) / file.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

// The client's script host reduced to the three drama calls; "DestroyDrama" is whatever the main module
// defines, as in the client.
class InterpreterDramaHost : public TCtDramaScriptHost
{
  public:
    explicit InterpreterDramaHost(SPySystem& sys) : m_Sys(sys) { m_pOld = SetDramaScriptHost(this); }
    ~InterpreterDramaHost() override { SetDramaScriptHost(m_pOld); }
    InterpreterDramaHost(const InterpreterDramaHost&) = delete;
    InterpreterDramaHost& operator=(const InterpreterDramaHost&) = delete;

    int RunPyFile(const GUtString& sPath) override { return m_Sys.RunPyFile(sPath.c_str()); }
    BOOL LoadQuestDefinition(const GUtString& sName, Quest::CCtQuestDefinition& definition) override
    {
        SPyObject drama(Globals().GetDictItem(sName.c_str()));
        if (!drama.IsDict())
            return FALSE;
        definition.LoadQuestDefinition(drama);
        return TRUE;
    }
    void DestroyDrama(const GUtString& sName) override
    {
        const std::string sCall = "if callable(globals().get('DestroyDrama')):\n    DestroyDrama('" +
                                  std::string(sName.c_str()) + "')\n";
        m_Sys.RunStr(sCall.c_str());
    }
    SPyObject Globals() { return SPyObject(m_Sys.GetModuleDict(m_Sys.GetMainModule())); }

  private:
    SPySystem& m_Sys;
    TCtDramaScriptHost* m_pOld;
};
} // namespace qmtest
