#pragma once
// The script host over the embedded Python interpreter: start and stop, native modules of its own
// ("PyLinkC" always), a cache of module objects by name, running files and texts in the main module,
// calling script callables, the callback table that scripts fill through "PyLinkC", typed calls of
// main-module functions and the main module's globals. Script errors never travel as exceptions: they
// are printed to the interpreter's error stream and the call returns false, null or a negative code.
// Texts cross the border in the system code page. Main thread only.
//
// New script objects returned here belong to the caller; borrowed ones to the interpreter or the cache.
#include "VLib/Python/PyArg.h"

#include <cstdarg>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _object PyObject;
// A native function offered to scripts, in the argument-tuple form.
typedef PyObject* (*SPyCFunction)(PyObject* pSelf, PyObject* pArgs);

struct SPyFunData
{
    enum
    {
        NAME_SIZE = 64,
        DOC_SIZE = 128,
    };
    // Longer texts are cut to 63 and 127 bytes.
    SPyFunData(const char* pName, SPyCFunction pFunction, const char* pDoc);

    char m_szName[NAME_SIZE];
    SPyCFunction m_pFunction;
    char m_szDoc[DOC_SIZE];
};

class SPyModuleData;

class SPySystem
{
  public:
    enum
    {
        CALLBACK_COUNT = 5,
        LOG_BUFFER_SIZE = 1024,
    };

    SPySystem();
    virtual ~SPySystem();
    SPySystem(const SPySystem&) = delete;
    SPySystem& operator=(const SPySystem&) = delete;

    // Restarts the interpreter and registers "PyLinkC" ("RegisterPyFunction", then the given functions);
    // 0, or -1 when "PyLinkC" could not be registered.
    int Init();
    int Init(const std::vector<SPyFunData>& vFunctions);
    // Ends the interpreter; empties the callback table, the module definitions and the module cache.
    void Finalize();
    bool IsRunning() const { return m_pMainModule != nullptr; }

    // 0, or -1 with the error printed; the function list must not be empty.
    int RegisterModule(const std::string& sName, const std::vector<SPyFunData>& vFunctions);
    // 1 when cached already, 0 when imported, -1 when the import failed (printed and logged).
    int ImportModule(const std::string& sName);
    PyObject* GetModule(const std::string& sName) const;
    // -1 when not cached, -2 when the reload fails, else 0.
    int ReloadModule(const std::string& sName);
    PyObject* GetMainModule() const { return m_pMainModule; }
    PyObject* GetModuleDict(PyObject* pModule) const;
    int IsPyModuleFunCallable(const std::string& sModule, const char* pFunction) const;
    // Enters a module built by its own initialisation function into the interpreter's module table
    // (scripts then import it by name); 0, or -1 with the error printed.
    static int AddBuiltModule(const char* pName, PyObject* (*pInit)());

    void SetRunMode(int iMode) { m_iRunMode = iMode; }
    int GetRunMode() const { return m_iRunMode; }
    // Runs the file (its extension set by the run mode) in the main module; 0 or -1.
    int RunPyFile(const char* pPath);
    // Runs the text in the main module; 0 or -1.
    int RunStr(const char* pText);
    // iStart is a start symbol of the interpreter (Py_file_input and so on); new result or null.
    PyObject* RunString(const char* pText, int iStart, PyObject* pGlobals, PyObject* pLocals);

    // Formats in the interpreter's value-building notation; "s" and "z" texts are in the system code page.
    PyObject* CallCallback(int iIndex, PyObject* pArgs);
    PyObject* CallCallbackFormat(int iIndex, const char* pFormat, ...);
    PyObject* CallPyObject(PyObject* pCallable, const char* pFormat, ...);
    PyObject* CallPyFunction(PyObject* pObject, const char* pName, const char* pFormat, ...);
    PyObject* CallPyAttr(PyObject* pObject, const char* pName, const char* pFormat, ...);
    PyObject* GetPyAttr(PyObject* pObject, const char* pName);

    // Typed calls of a main-module function.
    bool CallFunction(const char* pName, const std::vector<SPyArg>& vArgs, SPyArg& result);
    bool CallFunction(const char* pName, SPyArg& result);
    bool CallFunctionNoResult(const char* pName, const std::vector<SPyArg>& vArgs);
    bool CallFunctionNoResult(const char* pName);

    // Main-module globals; a getter leaves the value alone when it returns false.
    bool GetGlobal(const char* pName, int& iOut);
    bool GetGlobal(const char* pName, bool& bOut);
    bool GetGlobal(const char* pName, double& dOut);
    bool GetGlobal(const char* pName, float& fOut);
    bool GetGlobal(const char* pName, std::string& sOut);
    bool GetGlobal(const char* pName, std::vector<SPyArg>& vOut);
    bool SetGlobal(const char* pName, int iValue);
    bool SetGlobal(const char* pName, bool bValue);
    bool SetGlobal(const char* pName, double dValue);
    bool SetGlobal(const char* pName, const std::string& sValue);
    bool SetGlobal(const char* pName, const std::vector<SPyArg>& vValue);
    bool IsGlobalMissing(const char* pName);
    PyObject* GetGlobalCallable(const char* pName);

    // New object, or null with the reason logged (an unknown pointer type).
    PyObject* _ConvertPyObject(const SPyArg& arg);
    bool _ConvertToSPyArg(PyObject* pObject, SPyArg& out);
    PyObject* _ConvertList(const std::vector<SPyArg>& vArgs);

    // The text of pFormat, cut to 1023 bytes, to log file 2 under the title.
    static void _Log(const char* pTitle, const char* pFormat, ...) __attribute__((format(printf, 2, 3)));

    // For native functions offered to scripts: the one text argument ("s" form, system code page), or
    // false with the script's TypeError set; the function then returns null.
    static bool ParseTextArgument(PyObject* pArgs, const char* pFunction, std::string& sOut);
    // None, with a new reference.
    static PyObject* ReturnNone();
    // Number of filled callback slots.
    static int GetCallbackCount();

    // The binding's look-up of native pointer types in the interpreter's shared type table: a new proxy
    // that does not own the object (None for a null object), or null with bKnown false for a type name
    // the table lacks. Installed by the binding when it starts; Finalize removes it.
    typedef PyObject* (*PointerConverter)(void* pObject, const char* pTypeName, bool& bKnown);
    static void SetPointerConverter(PointerConverter pConverter);

  private:
    PyObject* _GetMainDict() const;
    PyObject* _CallWithFormat(PyObject* pCallable, const char* pFormat, va_list args);

    int m_iRunMode;
    PyObject* m_pMainModule;
    std::vector<std::unique_ptr<SPyModuleData>> m_vModules;
    std::unordered_map<std::string, PyObject*> m_ModuleCache;
};
