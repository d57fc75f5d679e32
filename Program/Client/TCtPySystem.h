#pragma once
// The client's one script host: created on first use, it starts the interpreter with the client's two
// output functions in "PyLinkC" and runs the start script; InitCommonModule then adds "COMMON" and the
// binding module. It is also the host the drama and event loaders run their scripts through.
#include "Brookfen/Quest/TCtDramaScriptHost.h"
#include "KLib/Utility/GUtString.h"
#include "VLib/Python/PySystem.h"

// ".\data\script" and "Init".
extern GUtString g_sScriptPath;
extern GUtString g_sStartScript;

class TCtPySystem : public SPySystem, public TCtDramaScriptHost
{
  public:
    TCtPySystem();
    ~TCtPySystem() override;

    GUtString GetScriptPath() const { return g_sScriptPath; }

    using SPySystem::RunPyFile;
    int RunPyFile(const GUtString& sPath) override;
    BOOL LoadQuestDefinition(const GUtString& sName, Quest::CCtQuestDefinition& definition) override;
    void DestroyDrama(const GUtString& sName) override;
};

// Creates the host on the first call; the same one afterwards.
TCtPySystem* GetPySystem();
// Deletes the host, which ends the interpreter; the shutdown path calls it before the game's objects go.
void DestroyPySystem();
// Registers "COMMON" ("SendCommand") and starts the binding module _TCtGameLib.
void InitCommonModule(SPySystem* pSystem);

// The binding module's start, entered into the interpreter's module table (exported from the program).
extern "C" void init_TCtGameLib();
