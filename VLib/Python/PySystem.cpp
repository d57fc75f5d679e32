/*
 * Runs the embedded interpreter: starts and ends it, registers host functions as modules, runs
 * files and text, calls script functions and moves values to and from the globals of __main__.
 * Init must succeed before the rest is of use; it first calls Finalize, which drops callbacks,
 * cached modules and the pointer converter. Callbacks and converter are shared by the whole
 * process, while the module cache and the main module belong to each object. Values pass through
 * _ConvertPyObject on the way in and _ConvertToSPyArg on the way out. Calls by format go through
 * _CallWithFormat, which prints script errors.
 */
#include "VLib/Python/PySystem.h"

#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "VLib/Python/PyBridge.h"

#include <cstdio>
#include <cstring>

namespace
{
// The name under which scripts import the host functions handed to Init.
const char kPyLinkC[] = "PyLinkC";

// Shared by every SPySystem: the interpreter is one per process.
PyObject* s_apCallback[SPySystem::CALLBACK_COUNT] = {};
// Slots below this count are filled in order of registration, and that order is the index
// CallCallback takes.
int s_iCallbackCount = 0;
// Turns a native pointer and its type name into a script object; while it is null, every pointer
// argument fails to convert.
SPySystem::PointerConverter s_pPointerConverter = nullptr;

// Cuts the text to uSize - 1 characters and always terminates it: a size of 4 keeps "abc" of
// "abcdef". Null becomes an empty text.
void CopyCut(char* pOut, size_t uSize, const char* pText)
{
    std::snprintf(pOut, uSize, "%s", pText ? pText : "");
}

// Scripts reach this as RegisterPyFunction. Each refusal sets a script exception, and registering
// the same callable twice takes two slots.
PyObject* SetCallback(PyObject*, PyObject* pArgs)
{
    PyObject* pCallable = nullptr;
    if (!PyArg_ParseTuple(pArgs, "O:set_callback", &pCallable))
        return nullptr;
    if (!PyCallable_Check(pCallable))
    {
        PyErr_SetString(PyExc_TypeError, "parameter must be callable");
        return nullptr;
    }
    // The table has five slots; a sixth registration is refused and holds nothing.
    if (s_iCallbackCount >= SPySystem::CALLBACK_COUNT)
    {
        PyErr_SetString(PyExc_RuntimeError, "callback table full");
        return nullptr;
    }
    // The parser only lends the object; the table needs its own reference to keep it once the
    // script lets go.
    Py_INCREF(pCallable);
    s_apCallback[s_iCallbackCount++] = pCallable;
    Py_RETURN_NONE;
}

// Writes one log message for each argument, with its kind as a number.
void TraceArgTypes(const char* pTitle, const std::vector<SPyArg>& vArgs)
{
    for (const SPyArg& arg : vArgs)
        debug_out.DisplayMsg(0, pTitle, "(*p).GetType()=%d", arg.GetType());
}
} // namespace

SPyFunData::SPyFunData(const char* pName, SPyCFunction pFunction, const char* pDoc) : m_pFunction(pFunction)
{
    CopyCut(m_szName, sizeof(m_szName), pName);
    CopyCut(m_szDoc, sizeof(m_szDoc), pDoc);
}

// One module registered by the host; the interpreter's module keeps pointers into it, so it lives until
// the interpreter has been finalised.
class SPyModuleData
{
  public:
    // The head macro is a brace initialiser and cannot be assigned to a member, hence the local
    // copy. The size of -1 tells the interpreter that the module keeps its state outside itself.
    SPyModuleData(const std::string& sName, const std::vector<SPyFunData>& vFunctions)
        : m_sName(sName), m_FunListData(vFunctions)
    {
        PyModuleDef def = {PyModuleDef_HEAD_INIT, nullptr, nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr};
        m_Def = def;
    }

    // Builds the method table on the first call only. Its entries point into the texts of
    // m_FunListData, so that list must not change afterwards, and this object must stay at its
    // address while the interpreter runs.
    PyModuleDef* GetDef()
    {
        if (m_vMethods.empty())
        {
            for (SPyFunData& data : m_FunListData)
                m_vMethods.push_back(PyMethodDef{data.m_szName, data.m_pFunction, METH_VARARGS, data.m_szDoc});
            // The interpreter finds the end of the table by this empty entry.
            m_vMethods.push_back(PyMethodDef{nullptr, nullptr, 0, nullptr});
        }
        m_Def.m_name = m_sName.c_str();
        m_Def.m_methods = m_vMethods.data();
        return &m_Def;
    }

    std::string m_sName;
    std::vector<SPyFunData> m_FunListData;

  private:
    std::vector<PyMethodDef> m_vMethods;
    PyModuleDef m_Def;
};

// Does not start the interpreter. Run mode 0 makes RunPyFile look for "py" files.
SPySystem::SPySystem() : m_iRunMode(0), m_pMainModule(nullptr) {}

// The interpreter is one per process, so destroying any SPySystem ends it for all of them.
SPySystem::~SPySystem()
{
    Finalize();
}

int SPySystem::Init()
{
    return Init(std::vector<SPyFunData>());
}

// Restarts from nothing if an interpreter is already running. Returns 0 or -1; a failed "execfile"
// installation is only printed, and the start goes on without it.
int SPySystem::Init(const std::vector<SPyFunData>& vFunctions)
{
    Finalize();

    // Isolated: no PYTHON* variables, no user site, no signal handlers inside the game.
    PyConfig config;
    PyConfig_InitIsolatedConfig(&config);
    config.install_signal_handlers = 0;
    // Without the site module no site-packages directory joins the import path.
    config.site_import = 0;
    // Imports leave no compiled files on the disk.
    config.write_bytecode = 0;
    PyStatus status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status))
    {
        _Log("PYSYS", "interpreter start failed: %s", status.err_msg ? status.err_msg : "");
        return -1;
    }
    if (PyBridge::InstallExecfile() < 0)
        PyBridge::PrintError();

    // The registration function goes in first, so the list is not empty even without host
    // functions, and RegisterModule does not refuse it.
    std::vector<SPyFunData> vLink;
    vLink.push_back(SPyFunData("RegisterPyFunction", SetCallback, "RegisterPyFunction"));
    vLink.insert(vLink.end(), vFunctions.begin(), vFunctions.end());
    if (RegisterModule(kPyLinkC, vLink) < 0)
        return -1;
    // Borrowed: the module table keeps __main__ alive, so Finalize only forgets the pointer.
    m_pMainModule = PyImport_AddModule("__main__");
    return m_pMainModule ? 0 : -1;
}

// The order matters: callbacks are released while the interpreter still runs, then it ends, and
// only then is the module data freed, since the interpreter's modules point into it. May be called
// repeatedly or without Init.
void SPySystem::Finalize()
{
    if (Py_IsInitialized())
    {
        // Py_CLEAR empties the slot before it releases the object, so script code run by that
        // release finds null there, which CallCallback refuses.
        for (int i = 0; i < s_iCallbackCount; ++i)
            Py_CLEAR(s_apCallback[i]);
        Py_FinalizeEx();
    }
    s_iCallbackCount = 0;
    for (PyObject*& pCallback : s_apCallback)
        pCallback = nullptr;
    // The cache and the type look-up refer to the finalised interpreter's objects.
    m_ModuleCache.clear();
    s_pPointerConverter = nullptr;
    m_pMainModule = nullptr;
    m_vModules.clear();
}

// Returns 0 or -1. An empty function list is refused before anything is stored.
int SPySystem::RegisterModule(const std::string& sName, const std::vector<SPyFunData>& vFunctions)
{
    if (vFunctions.empty() || !Py_IsInitialized())
    {
        _Log("PYSYS", "SPySystem::RegisterModule(%s) without functions or interpreter", sName.c_str());
        return -1;
    }
    // Stored before the module is created, because the interpreter keeps the address GetDef
    // returns. Each entry is allocated on its own, so growth of the vector does not move it.
    m_vModules.push_back(std::make_unique<SPyModuleData>(sName, vFunctions));
    PyObject* pModule = PyModule_Create2(m_vModules.back()->GetDef(), PYTHON_API_VERSION);
    if (!pModule)
    {
        PyBridge::PrintError();
        return -1;
    }
    // In the module table, so that scripts import it by name.
    int iResult = PyDict_SetItemString(PyImport_GetModuleDict(), sName.c_str(), pModule);
    // The module table took its own reference; the pointer cached below relies on that one.
    Py_DECREF(pModule);
    if (iResult < 0)
    {
        PyBridge::PrintError();
        return -1;
    }
    m_ModuleCache[sName] = pModule;
    return 0;
}

// Puts a module built by pInit into the module table under pName and consumes the new reference
// pInit returns. The cache is not filled, so GetModule finds it only after ImportModule was called
// with that name.
int SPySystem::AddBuiltModule(const char* pName, PyObject* (*pInit)())
{
    if (!pName || !pInit || !Py_IsInitialized())
        return -1;
    PyObject* pModule = pInit();
    if (!pModule)
    {
        PyBridge::PrintError();
        return -1;
    }
    int iResult = PyDict_SetItemString(PyImport_GetModuleDict(), pName, pModule);
    Py_DECREF(pModule);
    if (iResult < 0)
    {
        PyBridge::PrintError();
        return -1;
    }
    return 0;
}

// Returns 1 if the name is already cached, 0 after a fresh import and -1 on failure. A cached
// module is not run again; that takes ReloadModule.
int SPySystem::ImportModule(const std::string& sName)
{
    if (m_ModuleCache.count(sName))
        return 1;
    PyObject* pModule = Py_IsInitialized() ? PyImport_ImportModule(sName.c_str()) : nullptr;
    if (!pModule)
    {
        PyBridge::PrintError();
        _Log("", "SPySystem::ImportModule import(%s) fail!", sName.c_str());
        return -1;
    }
    // The module table keeps it alive; the cache borrows.
    m_ModuleCache[sName] = pModule;
    Py_DECREF(pModule);
    return 0;
}

// The result is borrowed. Only modules that came through RegisterModule or ImportModule are found;
// one that a script imported itself gives null.
PyObject* SPySystem::GetModule(const std::string& sName) const
{
    auto it = m_ModuleCache.find(sName);
    return it == m_ModuleCache.end() ? nullptr : it->second;
}

// Returns -1 for a name that is not cached and -2 when the reload fails. In the second case the
// error is dropped unprinted and the cache keeps its earlier entry.
int SPySystem::ReloadModule(const std::string& sName)
{
    auto it = m_ModuleCache.find(sName);
    if (it == m_ModuleCache.end())
        return -1;
    PyObject* pModule = PyImport_ReloadModule(it->second);
    if (!pModule)
    {
        PyErr_Clear();
        return -2;
    }
    it->second = pModule;
    Py_DECREF(pModule);
    return 0;
}

PyObject* SPySystem::GetModuleDict(PyObject* pModule) const
{
    return pModule && PyModule_Check(pModule) ? PyModule_GetDict(pModule) : nullptr;
}

// Returns 1 or 0 and does not import: an uncached module counts as not callable and is logged,
// while a missing attribute gives 0 silently.
int SPySystem::IsPyModuleFunCallable(const std::string& sModule, const char* pFunction) const
{
    PyObject* pModule = GetModule(sModule);
    if (!pModule)
    {
        _Log("PYSYS", "SPySystem::IsPyModuleFunCallable can't get module obj(%s)", sModule.c_str());
        return 0;
    }
    if (!pFunction)
        return 0;
    PyObject* pAttr = PyObject_GetAttrString(pModule, pFunction);
    if (!pAttr)
    {
        PyErr_Clear();
        return 0;
    }
    int iResult = PyCallable_Check(pAttr) ? 1 : 0;
    Py_DECREF(pAttr);
    return iResult;
}

// Borrowed, and null before a successful Init and after Finalize. The run and global methods use
// that null as their test for a missing interpreter.
PyObject* SPySystem::_GetMainDict() const
{
    return m_pMainModule ? PyModule_GetDict(m_pMainModule) : nullptr;
}

// Runs the file in __main__, so the names it defines stay for later CallFunction and GetGlobal
// calls. The run mode decides the extension: 0 gives "py", 1 "pyc" and any other value "pyo".
// Returns 0 or -1.
int SPySystem::RunPyFile(const char* pPath)
{
    GUtFilePath path(GUtString(pPath ? pPath : ""));
    path.SetExt(m_iRunMode == 0 ? "py" : m_iRunMode == 1 ? "pyc" : "pyo");
    GUtString sFullPath = path.GetFullPath();
    // The command as the log shows it; the file itself runs without passing its name through source text,
    // so no quote in a path can run code.
    std::string sCommand = "execfile('";
    sCommand += sFullPath.c_str();
    sCommand += "')";
    std::string sEscaped;
    // Doubles each backslash for the log line only: C:\a.py is shown as C:\\a.py.
    for (char c : sCommand)
    {
        sEscaped += c;
        if (c == '\\')
            sEscaped += '\\';
    }

    PyObject* pDict = _GetMainDict();
    PyObject* pResult = pDict ? PyBridge::ExecFile(sFullPath.c_str(), pDict, pDict) : nullptr;
    if (!pResult)
    {
        PyBridge::PrintError();
        _Log("PYSYS", "SPySystem::RunPyFile(%s) PyRun_SimpleFile fail!", sEscaped.c_str());
        return -1;
    }
    Py_DECREF(pResult);
    return 0;
}

// Runs statements in __main__ and returns 0 or -1; a null text or a missing interpreter also gives
// -1. The result object carries no value for statements and is just released.
int SPySystem::RunStr(const char* pText)
{
    PyObject* pDict = _GetMainDict();
    PyObject* pResult = pDict && pText ? PyRun_StringFlags(pText, Py_file_input, pDict, pDict, nullptr) : nullptr;
    if (!pResult)
    {
        PyBridge::PrintError();
        _Log("PYSYS", "SPySystem::RunStr(%s) PyRun_SimpleFile fail!", pText ? pText : "");
        return -1;
    }
    Py_DECREF(pResult);
    return 0;
}

// iStart picks the grammar: Py_eval_input returns the value of an expression, Py_file_input runs
// statements and returns None. The caller owns the result and must release it; null locals mean
// the globals.
PyObject* SPySystem::RunString(const char* pText, int iStart, PyObject* pGlobals, PyObject* pLocals)
{
    if (!pText || !pGlobals || !Py_IsInitialized())
        return nullptr;
    PyObject* pResult = PyRun_StringFlags(pText, iStart, pGlobals, pLocals ? pLocals : pGlobals, nullptr);
    if (!pResult)
        PyBridge::PrintError();
    return pResult;
}

// Shared end of the calls by format; returns a new reference or null. "i" with 5 builds 5 and is
// wrapped to (5,), while "(i)" and "ii" build tuples that are used directly. A call without
// arguments needs "()", since an empty format builds None and passes it as one argument. Errors in
// building are dropped silently; errors raised by the script are printed.
PyObject* SPySystem::_CallWithFormat(PyObject* pCallable, const char* pFormat, va_list args)
{
    PyObject* pArgs = PyBridge::BuildValue(pFormat, args);
    if (!pArgs)
    {
        PyErr_Clear();
        return nullptr;
    }
    if (!PyTuple_Check(pArgs))
    {
        PyObject* pTuple = PyTuple_Pack(1, pArgs);
        Py_DECREF(pArgs);
        if (!pTuple)
        {
            PyErr_Clear();
            return nullptr;
        }
        pArgs = pTuple;
    }
    PyObject* pResult = PyObject_Call(pCallable, pArgs, nullptr);
    Py_DECREF(pArgs);
    if (!pResult)
        PyBridge::PrintError();
    return pResult;
}

// pArgs stays with the caller: a tuple is passed directly, any other object becomes the single
// argument, and null means no arguments. The result is a new reference.
PyObject* SPySystem::CallCallback(int iIndex, PyObject* pArgs)
{
    if (iIndex < 0 || iIndex >= s_iCallbackCount || !s_apCallback[iIndex])
        return nullptr;
    PyObject* pEmpty = nullptr;
    if (!pArgs || !PyTuple_Check(pArgs))
    {
        pEmpty = pArgs ? PyTuple_Pack(1, pArgs) : PyTuple_New(0);
        if (!pEmpty)
        {
            PyErr_Clear();
            return nullptr;
        }
    }
    PyObject* pResult = PyObject_Call(s_apCallback[iIndex], pEmpty ? pEmpty : pArgs, nullptr);
    // Set only when a tuple was made here, so the caller's own is not released.
    Py_XDECREF(pEmpty);
    if (!pResult)
        PyBridge::PrintError();
    return pResult;
}

// The index is tested before the slot is read; an unused one gives null without an error.
PyObject* SPySystem::CallCallbackFormat(int iIndex, const char* pFormat, ...)
{
    if (iIndex < 0 || iIndex >= s_iCallbackCount || !s_apCallback[iIndex])
        return nullptr;
    va_list args;
    va_start(args, pFormat);
    PyObject* pResult = _CallWithFormat(s_apCallback[iIndex], pFormat, args);
    va_end(args);
    return pResult;
}

// An object that is not callable is not tested for here; the call itself raises the error, which
// is printed.
PyObject* SPySystem::CallPyObject(PyObject* pCallable, const char* pFormat, ...)
{
    if (!pCallable)
        return nullptr;
    va_list args;
    va_start(args, pFormat);
    PyObject* pResult = _CallWithFormat(pCallable, pFormat, args);
    va_end(args);
    return pResult;
}

// Looks the attribute up and calls it with the formatted arguments. A missing attribute gives null
// silently, whereas a failing call also prints its trace.
PyObject* SPySystem::CallPyFunction(PyObject* pObject, const char* pName, const char* pFormat, ...)
{
    if (!pObject || !pName)
        return nullptr;
    PyObject* pAttr = PyObject_GetAttrString(pObject, pName);
    if (!pAttr)
    {
        PyErr_Clear();
        return nullptr;
    }
    va_list args;
    va_start(args, pFormat);
    PyObject* pResult = _CallWithFormat(pAttr, pFormat, args);
    va_end(args);
    // The look-up returned a new reference, possibly a bound method made just for this call, so it
    // is held until the call is over.
    Py_DECREF(pAttr);
    return pResult;
}

// Works as CallPyFunction does, with the same silent null for a missing attribute.
PyObject* SPySystem::CallPyAttr(PyObject* pObject, const char* pName, const char* pFormat, ...)
{
    if (!pObject || !pName)
        return nullptr;
    PyObject* pAttr = PyObject_GetAttrString(pObject, pName);
    if (!pAttr)
    {
        PyErr_Clear();
        return nullptr;
    }
    va_list args;
    va_start(args, pFormat);
    PyObject* pResult = _CallWithFormat(pAttr, pFormat, args);
    va_end(args);
    Py_DECREF(pAttr);
    return pResult;
}

// The result is a new reference that the caller must release, unlike the borrowed ones from
// GetModule and GetGlobalCallable.
PyObject* SPySystem::GetPyAttr(PyObject* pObject, const char* pName)
{
    if (!pObject || !pName)
        return nullptr;
    PyObject* pAttr = PyObject_GetAttrString(pObject, pName);
    if (!pAttr)
        PyErr_Clear();
    return pAttr;
}

// Calls a function found by name in __main__. The arguments are converted before the name is
// looked up, so a bad argument fails first. False leaves result untouched but does not prove that
// nothing ran: a function that returns a dictionary has done its work, and only the conversion of
// its answer fails.
bool SPySystem::CallFunction(const char* pName, const std::vector<SPyArg>& vArgs, SPyArg& result)
{
    const char kTitle[] = "SPySystem::CallFunction";
    debug_out.DisplayMsg(0, kTitle, "argu size=%d", static_cast<int>(vArgs.size()));
    TraceArgTypes("SPySystem::CallFunction1", vArgs);
    PyObject* pDict = _GetMainDict();
    PyObject* pTuple = pDict ? PyTuple_New(static_cast<Py_ssize_t>(vArgs.size())) : nullptr;
    if (!pTuple)
    {
        // Without the main dictionary there may be no interpreter to clear an error in.
        if (pDict)
            PyErr_Clear();
        _Log(kTitle, "function %s is invalid", pName ? pName : "");
        return false;
    }
    TraceArgTypes("SPySystem::CallFunction2", vArgs);
    for (size_t i = 0; i < vArgs.size(); ++i)
    {
        debug_out.DisplayMsg(0, kTitle, "(*p).GetType()=%d", vArgs[i].GetType());
        PyObject* pItem = _ConvertPyObject(vArgs[i]);
        // An argument that converts to nothing fails the call; no tuple slot stays empty.
        if (!pItem)
        {
            PyErr_Clear();
            Py_DECREF(pTuple);
            return false;
        }
        // The tuple takes over the new reference, so releasing the tuple later releases every
        // argument.
        PyTuple_SET_ITEM(pTuple, static_cast<Py_ssize_t>(i), pItem);
    }

    PyObject* pFunction = pName ? PyDict_GetItemString(pDict, pName) : nullptr;
    if (!pFunction)
    {
        _Log(kTitle, "function %s is invalid", pName ? pName : "");
        Py_DECREF(pTuple);
        return false;
    }
    if (!PyCallable_Check(pFunction))
    {
        _Log(kTitle, "function %s is invalid(1)", pName);
        Py_DECREF(pTuple);
        return false;
    }
    // The dictionary only lends the function. A script that rebinds its own name while running
    // would otherwise free it in the middle of the call.
    Py_INCREF(pFunction);
    PyObject* pResult = PyObject_Call(pFunction, pTuple, nullptr);
    Py_DECREF(pFunction);
    Py_DECREF(pTuple);
    if (!pResult)
    {
        PyBridge::PrintError();
        return false;
    }
    bool bConverted = _ConvertToSPyArg(pResult, result);
    Py_DECREF(pResult);
    if (!bConverted)
    {
        _Log(kTitle, "return type convert fail");
        return false;
    }
    return true;
}

bool SPySystem::CallFunction(const char* pName, SPyArg& result)
{
    return CallFunction(pName, std::vector<SPyArg>(), result);
}

// The answer is still converted before it is dropped, so a function returning a tuple gives false
// here although it ran.
bool SPySystem::CallFunctionNoResult(const char* pName, const std::vector<SPyArg>& vArgs)
{
    SPyArg result;
    return CallFunction(pName, vArgs, result);
}

bool SPySystem::CallFunctionNoResult(const char* pName)
{
    SPyArg result;
    return CallFunction(pName, std::vector<SPyArg>(), result);
}

// Returns a new reference, or null when the value cannot be expressed. Lists recurse through
// _ConvertList, and pointers depend on the registered converter.
PyObject* SPySystem::_ConvertPyObject(const SPyArg& arg)
{
    switch (arg.GetType())
    {
    case SPYType_bool:
        return PyBool_FromLong(arg.GetBool(false) ? 1 : 0);
    case SPYType_int:
        return PyLong_FromLong(arg.GetInt(0));
    case SPYType_float:
        return PyFloat_FromDouble(arg.GetFloat(0.0));
    case SPYType_string:
        return PyBridge::TextToObject(arg.GetString(std::string()));
    case SPYType_list:
        return _ConvertList(arg.GetList());
    case SPYType_none:
        Py_RETURN_NONE;
    case SPYType_pointer:
    {
        bool bKnown = false;
        PyObject* pObject =
            s_pPointerConverter ? s_pPointerConverter(arg.GetPointer(), arg.GetPointerType(), bKnown) : nullptr;
        if (!pObject)
        {
            PyErr_Clear();
            _Log("SPySystem::_ConvertPyObject", "pointer type %s is invalid", arg.GetPointerType());
        }
        return pObject;
    }
    default:
        debug_out.DisplayMsg(0, "SPySystem::_ConvertPyObject", "SPYType_pointer=%d, obj type =%d", SPYType_pointer,
                             arg.GetType());
        return nullptr;
    }
}

// Nested lists come out nested, as each element goes back through _ConvertPyObject.
PyObject* SPySystem::_ConvertList(const std::vector<SPyArg>& vArgs)
{
    PyObject* pList = PyList_New(static_cast<Py_ssize_t>(vArgs.size()));
    if (!pList)
        return nullptr;
    for (size_t i = 0; i < vArgs.size(); ++i)
    {
        PyObject* pItem = _ConvertPyObject(vArgs[i]);
        // One element that converts to nothing fails the whole list; no slot stays empty.
        if (!pItem)
        {
            Py_DECREF(pList);
            return nullptr;
        }
        PyList_SET_ITEM(pList, static_cast<Py_ssize_t>(i), pItem);
    }
    return pList;
}

// Accepts None, bool, int, float, str, bytes and list; a tuple, a dictionary or an int beyond 32
// bits gives false and leaves out unchanged. The exact int test also turns away classes derived
// from int, so bools need their own branch.
bool SPySystem::_ConvertToSPyArg(PyObject* pObject, SPyArg& out)
{
    if (!pObject)
        return false;
    if (pObject == Py_None)
    {
        out.SetNone();
        return true;
    }
    if (PyBool_Check(pObject))
    {
        out.Set(pObject == Py_True);
        return true;
    }
    if (PyLong_CheckExact(pObject))
    {
        int iValue = 0;
        if (!PyBridge::ObjectToInt32(pObject, iValue))
            return false;
        out.Set(iValue);
        return true;
    }
    if (PyFloat_Check(pObject))
    {
        out.Set(PyFloat_AsDouble(pObject));
        return true;
    }
    if (PyUnicode_Check(pObject) || PyBytes_Check(pObject))
    {
        std::string sText;
        if (!PyBridge::ObjectToText(pObject, sText))
            return false;
        out.Set(sText);
        return true;
    }
    if (PyList_Check(pObject))
    {
        std::vector<SPyArg> vItems;
        // The length is kept: [1, (2,), "a"] becomes an int, a none and a text.
        Py_ssize_t iSize = PyList_Size(pObject);
        for (Py_ssize_t i = 0; i < iSize; ++i)
        {
            SPyArg item;
            // An element that does not convert keeps its place as none.
            if (!_ConvertToSPyArg(PyList_GET_ITEM(pObject, i), item))
                item.SetNone();
            vItems.push_back(item);
        }
        out.Set(vItems);
        return true;
    }
    return false;
}

// The exact test refuses True and False, which SPyObject would read as 1 and 0. iOut changes only
// on success.
bool SPySystem::GetGlobal(const char* pName, int& iOut)
{
    PyObject* pDict = _GetMainDict();
    PyObject* pValue = pDict && pName ? PyDict_GetItemString(pDict, pName) : nullptr;
    return pValue && PyLong_CheckExact(pValue) && PyBridge::ObjectToInt32(pValue, iOut);
}

bool SPySystem::GetGlobal(const char* pName, bool& bOut)
{
    PyObject* pDict = _GetMainDict();
    PyObject* pValue = pDict && pName ? PyDict_GetItemString(pDict, pName) : nullptr;
    if (!pValue || !PyBool_Check(pValue))
        return false;
    bOut = pValue == Py_True;
    return true;
}

// Only float objects match: a global holding 3 gives false, one holding 3.0 gives true.
bool SPySystem::GetGlobal(const char* pName, double& dOut)
{
    PyObject* pDict = _GetMainDict();
    PyObject* pValue = pDict && pName ? PyDict_GetItemString(pDict, pName) : nullptr;
    if (!pValue || !PyFloat_Check(pValue))
        return false;
    dOut = PyFloat_AsDouble(pValue);
    return true;
}

// Reads through the double overload and narrows, so precision beyond a float is lost.
bool SPySystem::GetGlobal(const char* pName, float& fOut)
{
    double dValue = 0.0;
    if (!GetGlobal(pName, dValue))
        return false;
    fOut = static_cast<float>(dValue);
    return true;
}

bool SPySystem::GetGlobal(const char* pName, std::string& sOut)
{
    PyObject* pDict = _GetMainDict();
    PyObject* pValue = pDict && pName ? PyDict_GetItemString(pDict, pName) : nullptr;
    if (!pValue || !(PyUnicode_Check(pValue) || PyBytes_Check(pValue)))
        return false;
    return PyBridge::ObjectToText(pValue, sOut);
}

// Appends to vOut without emptying it first. Elements that do not convert are left out, so [1,
// (2,), 3] adds two entries, where a list returned by CallFunction would keep three.
bool SPySystem::GetGlobal(const char* pName, std::vector<SPyArg>& vOut)
{
    PyObject* pDict = _GetMainDict();
    PyObject* pValue = pDict && pName ? PyDict_GetItemString(pDict, pName) : nullptr;
    if (!pValue || !PyList_Check(pValue))
        return false;
    Py_ssize_t iSize = PyList_Size(pValue);
    for (Py_ssize_t i = 0; i < iSize; ++i)
    {
        SPyArg item;
        if (_ConvertToSPyArg(PyList_GET_ITEM(pValue, i), item))
            vOut.push_back(item);
    }
    return true;
}

namespace
{
// Takes over the reference to pValue on every path, since the dictionary adds its own. A null
// pValue stands for a value that could not be built and stores nothing.
bool StoreGlobal(PyObject* pDict, const char* pName, PyObject* pValue)
{
    if (!pValue)
    {
        PyErr_Clear();
        return false;
    }
    bool bStored = pDict && pName && PyDict_SetItemString(pDict, pName, pValue) == 0;
    Py_DECREF(pValue);
    if (!bStored)
        PyErr_Clear();
    return bStored;
}
} // namespace

// In each overload the dictionary is tested before the value is built, because creating a script
// object needs a running interpreter.
bool SPySystem::SetGlobal(const char* pName, int iValue)
{
    PyObject* pDict = _GetMainDict();
    return pDict && StoreGlobal(pDict, pName, PyLong_FromLong(iValue));
}

bool SPySystem::SetGlobal(const char* pName, bool bValue)
{
    PyObject* pDict = _GetMainDict();
    return pDict && StoreGlobal(pDict, pName, PyBool_FromLong(bValue ? 1 : 0));
}

bool SPySystem::SetGlobal(const char* pName, double dValue)
{
    PyObject* pDict = _GetMainDict();
    return pDict && StoreGlobal(pDict, pName, PyFloat_FromDouble(dValue));
}

bool SPySystem::SetGlobal(const char* pName, const std::string& sValue)
{
    PyObject* pDict = _GetMainDict();
    return pDict && StoreGlobal(pDict, pName, PyBridge::TextToObject(sValue));
}

// One element that does not convert fails the whole store, and the global keeps its former value.
bool SPySystem::SetGlobal(const char* pName, const std::vector<SPyArg>& vValue)
{
    PyObject* pDict = _GetMainDict();
    return pDict && StoreGlobal(pDict, pName, _ConvertList(vValue));
}

// Also true for a null name or a missing interpreter. A global that holds None is not missing.
bool SPySystem::IsGlobalMissing(const char* pName)
{
    PyObject* pDict = _GetMainDict();
    return !pDict || !pName || !PyDict_GetItemString(pDict, pName);
}

// The result is borrowed from the main dictionary; a caller that keeps it must take its own
// reference.
PyObject* SPySystem::GetGlobalCallable(const char* pName)
{
    PyObject* pDict = _GetMainDict();
    PyObject* pValue = pDict && pName ? PyDict_GetItemString(pDict, pName) : nullptr;
    return pValue && PyCallable_Check(pValue) ? pValue : nullptr;
}

// Longer messages are cut to LOG_BUFFER_SIZE - 1 characters.
void SPySystem::_Log(const char* pTitle, const char* pFormat, ...)
{
    char szBuffer[LOG_BUFFER_SIZE];
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(szBuffer, sizeof(szBuffer), pFormat, args);
    va_end(args);
    // The finished text is passed as a value to "%s", so a percent sign in a path or script text
    // is not read as a format.
    debug_out.DisplayMsg(0, 2, pTitle ? pTitle : "", "%s", szBuffer);
}

// For host functions that take a single text. False means that a script exception is pending, so
// the caller should return null at once.
bool SPySystem::ParseTextArgument(PyObject* pArgs, const char* pFunction, std::string& sOut)
{
    PyObject* pText = nullptr;
    // The parser takes what follows the colon as the function name for its error messages.
    std::string sFormat = "O:";
    sFormat += pFunction ? pFunction : "";
    if (!PyArg_ParseTuple(pArgs, sFormat.c_str(), &pText))
        return false;
    if (!PyUnicode_Check(pText) && !PyBytes_Check(pText))
    {
        PyErr_Format(PyExc_TypeError, "%s() argument 1 must be str, not %s", pFunction ? pFunction : "",
                     Py_TYPE(pText)->tp_name);
        return false;
    }
    if (!PyBridge::ObjectToText(pText, sOut))
    {
        // ObjectToText clears its own errors, and a host function returning null must have one
        // set.
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_TypeError, "text argument could not be converted");
        return false;
    }
    return true;
}

// A new reference, as a host function must return when it succeeds without a value.
PyObject* SPySystem::ReturnNone()
{
    Py_RETURN_NONE;
}

// Valid indexes for CallCallback run from 0 to this count less one.
int SPySystem::GetCallbackCount()
{
    return s_iCallbackCount;
}

// Must be called after Init, because Init runs Finalize, which resets the converter to null.
void SPySystem::SetPointerConverter(PointerConverter pConverter)
{
    s_pPointerConverter = pConverter;
}
