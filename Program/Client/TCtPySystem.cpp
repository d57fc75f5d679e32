/*
 * Runs the client's Python scripts and lets the game call into them. GetPySystem builds the single
 * host, whose constructor starts the interpreter, runs the start script and then enters itself as
 * script host of the drama, house item and pet code; the destructor takes those entries back.
 * InitCommonModule needs a constructed host and adds the COMMON module and the binding module to
 * it. The script functions return null when their argument does not parse, which signals an error
 * to Python, and None otherwise.
 */
#include "Program/Client/TCtPySystem.h"

#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQuestTextTable.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/House/THsHouseItem.h"
#include "Brookfen/Ui/Character/TCtUiPet.h"
#include "KLib/Utility/GUtLog.h"
#include "VLib/Python/PyObject.h"

#include <memory>

GUtString g_sScriptPath(".\\data\\script");
GUtString g_sStartScript("Init");

namespace
{
std::unique_ptr<TCtPySystem> s_pPySystem;

// The script's text is logged as it stands, never used as a format.
PyObject* DebugOutput(PyObject*, PyObject* pArgs)
{
    std::string sText;
    if (!SPySystem::ParseTextArgument(pArgs, "DebugOutput", sText))
        return nullptr;
    debug_out.DisplayMsg(0, 2, "", FALSE, "%s", sText.c_str());
    return SPySystem::ReturnNone();
}

PyObject* MsgOutput(PyObject*, PyObject* pArgs)
{
    std::string sText;
    if (!SPySystem::ParseTextArgument(pArgs, "MsgOutput", sText))
        return nullptr;
    debug_out.DisplayMsg(0, "", FALSE, "%s", sText.c_str());
    return SPySystem::ReturnNone();
}

// As if the player had typed the line into the chat console.
PyObject* SendCommand(PyObject*, PyObject* pArgs)
{
    std::string sText;
    if (!SPySystem::ParseTextArgument(pArgs, "SendCommand", sText))
        return nullptr;
    if (TCtClient* pClient = GetClient())
        pClient->ParseCommand(GUtString(sText.c_str()));
    return SPySystem::ReturnNone();
}
} // namespace

TCtPySystem::TCtPySystem()
{
    std::vector<SPyFunData> vFunctions = {SPyFunData("DebugOutput", DebugOutput, "DebugOutput"),
                                          SPyFunData("MsgOutput", MsgOutput, "MsgOutput")};
    Init(vFunctions);
    // With the default settings the path becomes ".\data\script/Init". The script runs before the
    // registrations below, so the drama, house item and pet code cannot yet reach this host
    // through them.
    GUtString sStart = g_sScriptPath;
    sStart += "/";
    sStart += g_sStartScript;
    SPySystem::RunPyFile(sStart.c_str());
    SetDramaScriptHost(this);
    THsHouseItem::SetScriptHost(this);
    TCtUiPet::SetScriptHost(this);
    // The pet system's two script calls.
    TCtPetSystem::Scripts().onLearnPoseSucceed = [this](TCtPet* pPet)
    { CallFunctionNoResult("OnLearnPoseSucceed", {SPyArg(static_cast<void*>(pPet), "TCtPet*")}); };
    // The return value says whether the script answered, rbPraise what it answered: TRUE for a
    // true bool or a nonzero integer. When the call fails, rbPraise keeps the caller's value.
    TCtPetSystem::Scripts().isPraise = [this](const GUtString& sWord, BOOL& rbPraise)
    {
        SPyArg result;
        if (!CallFunction("IsPraiseCommand", {SPyArg(sWord.c_str())}, result))
            return FALSE;
        rbPraise = (result.GetBool(false) || result.GetInt(0) != 0) ? TRUE : FALSE;
        return TRUE;
    };
}

TCtPySystem::~TCtPySystem()
{
    // Each entry is cleared only while it still names this object, so a host registered later
    // stays in place.
    if (GetDramaScriptHost() == this)
        SetDramaScriptHost(nullptr);
    if (THsHouseItem::GetScriptHost() == this)
        THsHouseItem::SetScriptHost(nullptr);
    if (TCtUiPet::GetScriptHost() == this)
        TCtUiPet::SetScriptHost(nullptr);
    // Both hooks captured this object, so they must not outlive it.
    TCtPetSystem::Scripts() = TCtPetSystem::ScriptHooks();
}

int TCtPySystem::RunPyFile(const GUtString& sPath)
{
    return SPySystem::RunPyFile(sPath.c_str());
}

BOOL TCtPySystem::LoadQuestDefinition(const GUtString& sName, Quest::CCtQuestDefinition& definition)
{
    // A quest is a dict stored under its name in the main module; anything else gives FALSE and
    // leaves the definition untouched.
    SPyObject drama(SPyObject(GetModuleDict(GetMainModule())).GetDictItem(sName.c_str()));
    if (!drama.IsDict())
        return FALSE;
    definition.LoadQuestDefinition(drama);
    return TRUE;
}

void TCtPySystem::DestroyDrama(const GUtString& sName)
{
    if (GetGlobalCallable("DestroyDrama"))
        CallFunctionNoResult("DestroyDrama", {SPyArg(sName.c_str())});
}

TCtPySystem* GetPySystem()
{
    if (!s_pPySystem)
        s_pPySystem = std::make_unique<TCtPySystem>();
    return s_pPySystem.get();
}

void DestroyPySystem()
{
    s_pPySystem.reset();
}

void InitCommonModule(SPySystem* pSystem)
{
    if (!pSystem)
        return;
    pSystem->RegisterModule("COMMON", {SPyFunData("SendCommand", SendCommand, "SendCommand")});
    pSystem->ImportModule("COMMON");
    init_TCtGameLib();
}

// Made by the interface generator: the module's own start and its pointer look-up.
extern "C" PyObject* PyInit__TCtGameLib();
PyObject* TCtGameLibNewPointer(void* pObject, const char* pTypeName, bool& bKnown);

extern "C" __attribute__((visibility("default"))) void init_TCtGameLib()
{
    // The converter is set only when the module could be entered into the table.
    if (SPySystem::AddBuiltModule("_TCtGameLib", PyInit__TCtGameLib) == 0)
        SPySystem::SetPointerConverter(TCtGameLibNewPointer);
}
