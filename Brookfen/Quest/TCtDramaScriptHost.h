#pragma once
// What the drama and event loaders need of the script host: run a script file in the main module, turn
// a main-module global into a quest definition, and call the main module's "DestroyDrama". The script
// host puts its own implementation in place at start-up; tests put a fake.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

namespace Quest
{
class CCtQuestDefinition;
}

class TCtDramaScriptHost
{
  public:
    virtual ~TCtDramaScriptHost() {}
    // Runs the file in the main module; 0 on success, -1 on failure.
    virtual int RunPyFile(const GUtString& sPath) = 0;
    // Fills the definition from the main module's global of that name; FALSE when the global is missing
    // or is not a dictionary.
    virtual BOOL LoadQuestDefinition(const GUtString& sName, Quest::CCtQuestDefinition& definition) = 0;
    // Calls the main module's "DestroyDrama" with the name when it is a script function.
    virtual void DestroyDrama(const GUtString& sName) = 0;
};

// The host in use (not owned); null until the script host starts, and then every script call fails.
TCtDramaScriptHost* GetDramaScriptHost();
// Returns the host it replaces.
TCtDramaScriptHost* SetDramaScriptHost(TCtDramaScriptHost* pHost);
