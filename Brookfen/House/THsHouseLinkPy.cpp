/*
 * Turns calls from house item scripts into calls on the item whose script is running.
 * g_pCurHouseItem is the one piece of shared state: it is set before a script runs, each item
 * function reads it, and with no current item the call does nothing. Each function that takes
 * arguments parses them first, then acts, and gives the script None whether or not anything was
 * done. Only the two 2D sound functions bypass the item and go to the audio center.
 * PY_SSIZE_T_CLEAN has to be defined before Python.h is included to have an effect.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "Brookfen/House/THsHouseLinkPy.h"

#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/House/THsHouse.h"
#include "Brookfen/House/THsHouseItem.h"
#include "KLib/Utility/GUtLog.h"
#include "VLib/Python/PySystem.h"

namespace
{
// Null while no item script runs. The pointer is borrowed, so ForgetItem has to clear it when its
// item goes away.
THsHouseItem* g_pCurHouseItem = nullptr;

// A refused argument list is logged and cleared, so the script goes on and the next call is clean.
PyObject* ParseFailed(const char* pText)
{
    debug_out.DisplayMsg(0, 1, "THsHouseLinkPy", "%s", pText);
    // Returning a value while an exception is still set makes the interpreter raise SystemError,
    // so the error goes before None is returned.
    PyErr_Clear();
    return SPySystem::ReturnNone();
}

// The item's own result, such as -2 for an unknown state function, does not reach the script; the
// item logs it. An integer too large for "i" counts as a refused argument list.
PyObject* NewState(PyObject*, PyObject* pArgs)
{
    const char* pName = nullptr;
    int iValue = 0;
    if (!PyArg_ParseTuple(pArgs, "si", &pName, &iValue))
        return ParseFailed("THsHouseLinkPy::NewState PyArg_ParseTuple(si) Fail!");
    if (g_pCurHouseItem)
        g_pCurHouseItem->NewState(pName, iValue);
    return SPySystem::ReturnNone();
}

// Stands behind four names in the table below. It ignores its arguments, so scripts that call
// those names run on instead of stopping at a missing attribute.
PyObject* Nothing(PyObject*, PyObject*)
{
    return SPySystem::ReturnNone();
}

PyObject* LockDoor(PyObject*, PyObject* pArgs)
{
    int iValue = 0;
    if (!PyArg_ParseTuple(pArgs, "i", &iValue))
        return ParseFailed("THsHouseLinkPy::LockDoor PyArg_ParseTuple Fail!");
    // The door belongs to the house, so an item not yet given a house changes nothing.
    if (g_pCurHouseItem && g_pCurHouseItem->GetHouse())
        g_pCurHouseItem->GetHouse()->SetLockState(iValue);
    return SPySystem::ReturnNone();
}

PyObject* Play2DSound(PyObject*, PyObject* pArgs)
{
    int iSound = 0;
    int iLoop = 0;
    if (!PyArg_ParseTuple(pArgs, "ii", &iSound, &iLoop))
        return ParseFailed("THsHouseLinkPy::Play2DSound PyArg_ParseTuple Fail!");
    // Any nonzero loop argument becomes 2 and zero becomes 1: a script's 5 is passed on as 2.
    if (TCtAudioCenter* pAudio = GetAudioCenter())
        pAudio->Play2DSound(iSound, iLoop ? 2 : 1);
    return SPySystem::ReturnNone();
}

PyObject* Stop2DSound(PyObject*, PyObject* pArgs)
{
    int iSound = 0;
    if (!PyArg_ParseTuple(pArgs, "i", &iSound))
        return ParseFailed("THsHouseLinkPy::Stop2DSound PyArg_ParseTuple Fail!");
    if (TCtAudioCenter* pAudio = GetAudioCenter())
        pAudio->Stop2DSound(iSound, 0);
    return SPySystem::ReturnNone();
}

PyObject* SetPLight(PyObject*, PyObject* pArgs)
{
    float r = 0.0f, g = 0.0f, b = 0.0f, fRange = 0.0f;
    if (!PyArg_ParseTuple(pArgs, "ffff", &r, &g, &b, &fRange))
        return ParseFailed("THsHouseLinkPy::SetPLight PyArg_ParseTuple Fail!");
    if (g_pCurHouseItem)
    {
        // Colour and range arrive in one script call but are two calls on the item, made only when
        // all four numbers were parsed.
        g_pCurHouseItem->SetPLightColor(r, g, b);
        g_pCurHouseItem->SetPLightRange(fRange);
    }
    return SPySystem::ReturnNone();
}

PyObject* SetPLightBlink(PyObject*, PyObject* pArgs)
{
    int i1 = 0, i4 = 0;
    float f2 = 0.0f, f3 = 0.0f;
    if (!PyArg_ParseTuple(pArgs, "iffi", &i1, &f2, &f3, &i4))
        return ParseFailed("THsHouseLinkPy::SetPLightBlink PyArg_ParseTuple Fail!");
    if (g_pCurHouseItem)
        g_pCurHouseItem->SetPLightBlink(i1, f2, f3, i4);
    return SPySystem::ReturnNone();
}

PyObject* Set3DAudio(PyObject*, PyObject* pArgs)
{
    int iSound = 0;
    if (!PyArg_ParseTuple(pArgs, "i", &iSound))
        return ParseFailed("THsHouseLinkPy::Set3DAudio PyArg_ParseTuple Fail!");
    // Unlike the 2D sounds, this goes through the item, so an item class that does not override it
    // stays silent.
    if (g_pCurHouseItem)
        g_pCurHouseItem->Set3DAudio(iSound);
    return SPySystem::ReturnNone();
}

PyObject* SetSFX(PyObject*, PyObject* pArgs)
{
    const char* pName = nullptr;
    int iValue = 0;
    if (!PyArg_ParseTuple(pArgs, "si", &pName, &iValue))
        return ParseFailed("THsHouseLinkPy::SetSFX PyArg_ParseTuple Fail!");
    if (g_pCurHouseItem)
        g_pCurHouseItem->SetSFX(pName, iValue);
    return SPySystem::ReturnNone();
}

PyObject* SetPose(PyObject*, PyObject* pArgs)
{
    int a = 0, b = 0, c = 0, d = 0;
    if (!PyArg_ParseTuple(pArgs, "iiii", &a, &b, &c, &d))
        return ParseFailed("THsHouseLinkPy::SetPose PyArg_ParseTuple Fail!");
    if (g_pCurHouseItem)
        g_pCurHouseItem->SetPose(a, b, c, d);
    return SPySystem::ReturnNone();
}
} // namespace

int THsHouseLinkPy::InitModule(SPySystem* pHost)
{
    // Without a host nothing is registered; otherwise the result is the host's own. The name
    // strings are what scripts call, so renaming one breaks them.
    if (!pHost)
        return -1;
    const std::vector<SPyFunData> vFunctions = {
        SPyFunData("NewState", NewState, "NewState"),
        SPyFunData("SetELight", Nothing, "SetELight"),
        SPyFunData("SetELightFadeOut", Nothing, "SetELightFadeOut"),
        SPyFunData("SetELightPlayTime", Nothing, "SetELightPlayTime"),
        SPyFunData("LockDoor", LockDoor, "LockDoor"),
        SPyFunData("Play2DSound", Play2DSound, "Play2DSound"),
        SPyFunData("Stop2DSound", Stop2DSound, "Stop2DSound"),
        SPyFunData("SetPLight", SetPLight, "SetPLight"),
        SPyFunData("SetPLightBlink", SetPLightBlink, "SetPLightBlink"),
        SPyFunData("PlayMp3", Nothing, "PlayMp3"),
        SPyFunData("Set3DAudio", Set3DAudio, "Set3DAudio"),
        SPyFunData("SetSFX", SetSFX, "SetSFX"),
        SPyFunData("SetPose", SetPose, "SetPose"),
    };
    return pHost->RegisterModule("HouseSysPy", vFunctions);
}

void THsHouseLinkPy::SetCurrentHouseItem(THsHouseItem* pItem)
{
    // Null is allowed: the scope object puts back whatever was current before, which is null for
    // an outermost call.
    g_pCurHouseItem = pItem;
}

THsHouseItem* THsHouseLinkPy::GetCurrentHouseItem()
{
    return g_pCurHouseItem;
}

void THsHouseLinkPy::ForgetItem(THsHouseItem* pItem)
{
    // Another item that is current stays current.
    if (pItem && g_pCurHouseItem == pItem)
        g_pCurHouseItem = nullptr;
}
