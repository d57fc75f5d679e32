/*
 * Turns a format string with variadic values into script objects, carries texts and ints between
 * the two sides, and compiles and runs script files. BuildValue counts a format's items first;
 * BuildItem and BuildItems then walk it recursively, moving one shared format pointer and one
 * shared argument list forward, so that each nested level goes on where the last one stopped.
 * ExecfileBuiltin is the scripts' way into the same ExecFile that the host calls. The functions
 * that return objects leave a script error pending on failure, for the caller to print or clear.
 */
#include "VLib/Python/PyBridge.h"

#include "KLib/Utility/GUtFile.h"
#include "Platform/PfCodePage.h"
#include "VLib/Python/PySystem.h"

#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

namespace PyBridge
{
namespace
{
// Script files larger than this are refused rather than read whole.
const int kMaxScriptFileSize = 64 * 1024 * 1024;

// Declared ahead because BuildItem and BuildItems call each other for nested brackets.
PyObject* BuildItems(const char*& pFormat, va_list* pArgs, char cEnd, int iCount);

// Counts the items up to cEnd on the outer level, so that a tuple can be sized before it is
// filled; -1 means a stray closing bracket or an end that was not reached. A bracket group counts
// once: "i(ss)d" gives 3, since the two texts inside lie on level 1.
int CountItems(const char* pFormat, char cEnd)
{
    int iCount = 0;
    int iLevel = 0;
    for (; *pFormat; ++pFormat)
    {
        char c = *pFormat;
        if (iLevel == 0 && c == cEnd)
            return iCount;
        switch (c)
        {
        case '(':
        case '[':
            if (iLevel == 0)
                ++iCount;
            ++iLevel;
            break;
        case ')':
        case ']':
            if (iLevel == 0)
                return -1;
            --iLevel;
            break;
        // Modifiers belong to the item before them and separators to none, so "s#" counts as one
        // item.
        case '#':
        case '&':
        case ' ':
        case '\t':
        case ',':
        case ':':
            break;
        default:
            if (iLevel == 0)
                ++iCount;
            break;
        }
    }
    // Running out of text is a proper end only when the caller asked for '\0' and no bracket is
    // still open.
    return cEnd == '\0' && iLevel == 0 ? iCount : -1;
}

// Reads one text and, after a '#', its length. The length is taken before the null test, so a null
// text under "s#" gives None and still leaves the next argument in its place. A negative or absent
// length means that the text ends at its NUL.
PyObject* BuildText(const char*& pFormat, va_list* pArgs, bool bBytes)
{
    const char* pText = va_arg(*pArgs, const char*);
    Py_ssize_t iLength = -1;
    if (*pFormat == '#')
    {
        ++pFormat;
        iLength = va_arg(*pArgs, Py_ssize_t);
    }
    if (!pText)
        Py_RETURN_NONE;
    size_t uLength = iLength < 0 ? std::strlen(pText) : static_cast<size_t>(iLength);
    return bBytes ? PyBytes_FromStringAndSize(pText, static_cast<Py_ssize_t>(uLength)) : TextToObject(pText, uLength);
}

// Builds the next item and leaves pFormat just behind it; the result is a new reference, or null
// with an error set. pArgs is a pointer so that values read by a nested call count as read here
// too.
PyObject* BuildItem(const char*& pFormat, va_list* pArgs)
{
    for (;;)
    {
        char c = *pFormat++;
        switch (c)
        {
        case '(':
        case '[':
        {
            char cEnd = c == '(' ? ')' : ']';
            int iCount = CountItems(pFormat, cEnd);
            if (iCount < 0)
            {
                PyErr_SetString(PyExc_SystemError, "unmatched bracket in format");
                return nullptr;
            }
            PyObject* pResult = BuildItems(pFormat, pArgs, cEnd, iCount);
            // A list is built as a tuple first: "[ii]" with 1 and 2 gives (1, 2) and then [1, 2].
            if (pResult && c == '[')
            {
                PyObject* pList = PySequence_List(pResult);
                Py_DECREF(pResult);
                pResult = pList;
            }
            return pResult;
        }
        case 'b':
        case 'B':
        case 'h':
        case 'i':
            // Types narrower than int arrive promoted to int in a variadic call, so int is the
            // type that must be read.
            return PyLong_FromLong(va_arg(*pArgs, int));
        case 'H':
            // Cut to 16 bits without a sign: -1 gives 65535 and 65537 gives 1.
            return PyLong_FromLong(static_cast<unsigned short>(va_arg(*pArgs, int)));
        case 'I':
            return PyLong_FromUnsignedLong(va_arg(*pArgs, unsigned int));
        case 'l':
            return PyLong_FromLong(va_arg(*pArgs, long));
        case 'k':
            return PyLong_FromUnsignedLong(va_arg(*pArgs, unsigned long));
        case 'L':
            return PyLong_FromLongLong(va_arg(*pArgs, long long));
        case 'K':
            return PyLong_FromUnsignedLongLong(va_arg(*pArgs, unsigned long long));
        case 'n':
            return PyLong_FromSsize_t(va_arg(*pArgs, Py_ssize_t));
        case 'c':
        {
            char cByte = static_cast<char>(va_arg(*pArgs, int));
            return PyBytes_FromStringAndSize(&cByte, 1);
        }
        case 'd':
        case 'f':
            return PyFloat_FromDouble(va_arg(*pArgs, double));
        case 's':
        case 'z':
        case 'U':
            return BuildText(pFormat, pArgs, false);
        case 'y':
            return BuildText(pFormat, pArgs, true);
        case 'N':
        case 'S':
        case 'O':
        {
            if (c == 'O' && *pFormat == '&')
            {
                ++pFormat;
                typedef PyObject* (*Converter)(void*);
                Converter pConvert = va_arg(*pArgs, Converter);
                void* pValue = va_arg(*pArgs, void*);
                return pConvert(pValue);
            }
            PyObject* pObject = va_arg(*pArgs, PyObject*);
            if (!pObject)
            {
                if (!PyErr_Occurred())
                    PyErr_SetString(PyExc_SystemError, "NULL object passed to a value format");
                return nullptr;
            }
            // 'N' hands the caller's own reference to the result; 'S' and 'O' leave it with the
            // caller and take another.
            if (c != 'N')
                Py_INCREF(pObject);
            return pObject;
        }
        case ' ':
        case '\t':
        case ',':
        case ':':
            continue;
        default:
            PyErr_SetString(PyExc_SystemError, "bad format char passed to a value format");
            return nullptr;
        }
    }
}

// Fills a tuple with iCount items and steps past cEnd. The count must come from CountItems at the
// same position, or the loop would read arguments that were not passed.
PyObject* BuildItems(const char*& pFormat, va_list* pArgs, char cEnd, int iCount)
{
    PyObject* pTuple = PyTuple_New(iCount);
    if (!pTuple)
        return nullptr;
    for (int i = 0; i < iCount; ++i)
    {
        PyObject* pItem = BuildItem(pFormat, pArgs);
        if (!pItem)
        {
            // A partly filled tuple may be released; the items already stored go with it.
            Py_DECREF(pTuple);
            return nullptr;
        }
        // The tuple takes over the item's reference, so pItem is not released here.
        PyTuple_SET_ITEM(pTuple, i, pItem);
    }
    // Separators may trail the last item; the outer level has to go on behind the closing bracket.
    while (*pFormat && *pFormat != cEnd)
        ++pFormat;
    if (*pFormat == cEnd && cEnd != '\0')
        ++pFormat;
    return pTuple;
}

// The parsed objects are borrowed, so no path releases them. Globals given without locals serve as
// both, while locals given alone are used beside the calling script's globals.
PyObject* ExecfileBuiltin(PyObject*, PyObject* pArgs)
{
    PyObject* pPath = nullptr;
    PyObject* pGlobals = Py_None;
    PyObject* pLocals = Py_None;
    if (!PyArg_ParseTuple(pArgs, "O|OO:execfile", &pPath, &pGlobals, &pLocals))
        return nullptr;
    std::string sPath;
    if (!ObjectToText(pPath, sPath))
    {
        PyErr_SetString(PyExc_TypeError, "execfile() arg 1 must be a string");
        return nullptr;
    }
    if (pGlobals != Py_None && !PyDict_Check(pGlobals))
    {
        PyErr_SetString(PyExc_TypeError, "execfile() arg 2 must be a dictionary");
        return nullptr;
    }
    if (pLocals != Py_None && !PyMapping_Check(pLocals))
    {
        PyErr_SetString(PyExc_TypeError, "execfile() arg 3 must be a mapping");
        return nullptr;
    }
    // Without dictionaries the file runs where execfile was called.
    if (pGlobals == Py_None)
    {
        pGlobals = PyEval_GetGlobals();
        if (pLocals == Py_None)
            pLocals = PyEval_GetLocals();
    }
    if (pLocals == Py_None)
        pLocals = pGlobals;
    return ExecFile(sPath, pGlobals, pLocals);
}

// The function object keeps a pointer to this entry, so the entry must outlive the interpreter.
PyMethodDef s_ExecfileDef = {"execfile", ExecfileBuiltin, METH_VARARGS, nullptr};
} // namespace

// Goes from the code page to UTF-8 and then to a str. If the conversion fails, the bytes are
// decoded as they came, and "replace" turns invalid ones into U+FFFD instead of raising an error.
PyObject* TextToObject(const char* pText, size_t uLength)
{
    std::string sUtf8;
    if (!Pf::ConvertCodePage(sUtf8, std::string_view(pText, uLength), Pf::CODEPAGE_UTF8, Pf::CODEPAGE_SYSTEM))
        sUtf8.assign(pText, uLength);
    return PyUnicode_DecodeUTF8(sUtf8.data(), static_cast<Py_ssize_t>(sUtf8.size()), "replace");
}

PyObject* TextToObject(const std::string& sText)
{
    return TextToObject(sText.data(), sText.size());
}

bool ObjectToText(PyObject* pObject, std::string& sOut)
{
    if (!pObject)
        return false;
    if (PyBytes_Check(pObject))
    {
        sOut.assign(PyBytes_AS_STRING(pObject), static_cast<size_t>(PyBytes_GET_SIZE(pObject)));
        return true;
    }
    if (!PyUnicode_Check(pObject))
        return false;
    // "replace" writes a '?' for a lone surrogate, which UTF-8 cannot hold and which would
    // otherwise fail the whole text.
    PyObject* pUtf8 = PyUnicode_AsEncodedString(pObject, "utf-8", "replace");
    if (!pUtf8)
    {
        PyErr_Clear();
        return false;
    }
    std::string_view utf8(PyBytes_AS_STRING(pUtf8), static_cast<size_t>(PyBytes_GET_SIZE(pUtf8)));
    if (!Pf::ConvertCodePage(sOut, utf8, Pf::CODEPAGE_SYSTEM, Pf::CODEPAGE_UTF8))
        sOut.assign(utf8);
    // Released only now, because the view above points into this object's bytes.
    Py_DECREF(pUtf8);
    return true;
}

// Leaves iOut untouched on failure. A bool passes as 1 or 0, being a kind of int to the
// interpreter.
bool ObjectToInt32(PyObject* pObject, int& iOut)
{
    if (!pObject || !PyLong_Check(pObject))
        return false;
    int iOverflow = 0;
    long lValue = PyLong_AsLongAndOverflow(pObject, &iOverflow);
    // Both tests are needed because long has 32 or 64 bits depending on the platform: 2147483648
    // sets the overflow flag in the first case and exceeds INT_MAX in the second.
    if (iOverflow != 0 || lValue < INT_MIN || lValue > INT_MAX)
        return false;
    // -1 is a valid value as well as the error mark; only a pending error tells them apart.
    if (lValue == -1 && PyErr_Occurred())
    {
        PyErr_Clear();
        return false;
    }
    iOut = static_cast<int>(lValue);
    return true;
}

// Does nothing without an interpreter or a pending error, so callers may use it after any null
// result.
void PrintError()
{
    if (!Py_IsInitialized() || !PyErr_Occurred())
        return;
    if (PyErr_ExceptionMatches(PyExc_SystemExit))
    {
        PyErr_Clear();
        SPySystem::_Log("PYSYS", "script requested exit");
        return;
    }
    PyErr_Print();
}

PyObject* BuildValue(const char* pFormat, va_list args)
{
    if (!pFormat)
    {
        PyErr_SetString(PyExc_SystemError, "null value format");
        return nullptr;
    }
    int iCount = CountItems(pFormat, '\0');
    if (iCount < 0)
    {
        PyErr_SetString(PyExc_SystemError, "unmatched bracket in format");
        return nullptr;
    }
    // Where va_list is an array type, the parameter has decayed to a pointer and its address has
    // the wrong type for the builders; a local copy gives them a real va_list to advance.
    va_list copy;
    va_copy(copy, args);
    const char* p = pFormat;
    PyObject* pResult = nullptr;
    if (iCount == 0)
    {
        Py_INCREF(Py_None);
        pResult = Py_None;
    }
    else if (iCount == 1)
        pResult = BuildItem(p, &copy);
    else
        pResult = BuildItems(p, &copy, '\0', iCount);
    va_end(copy);
    return pResult;
}

int InstallExecfile()
{
    PyObject* pBuiltins = PyImport_ImportModule("builtins");
    if (!pBuiltins)
        return -1;
    PyObject* pFunction = PyCFunction_New(&s_ExecfileDef, nullptr);
    int iResult = pFunction ? PyObject_SetAttrString(pBuiltins, "execfile", pFunction) : -1;
    Py_XDECREF(pFunction);
    Py_DECREF(pBuiltins);
    return iResult;
}

// Missing globals mean the dictionary of __main__, and missing locals mean the globals. An empty
// file is valid and skips the read.
PyObject* ExecFile(const std::string& sPath, PyObject* pGlobals, PyObject* pLocals)
{
    if (!pGlobals)
    {
        PyObject* pMain = PyImport_AddModule("__main__");
        if (!pMain)
            return nullptr;
        pGlobals = PyModule_GetDict(pMain);
    }
    if (!pLocals)
        pLocals = pGlobals;

    GUtFile file(GUtString(sPath.c_str()), GUtFile::MODE_READ | GUtFile::MODE_BINARY);
    if (!file.IsOpen())
    {
        PyErr_Format(PyExc_FileNotFoundError, "No such file or directory: '%s'", sPath.c_str());
        return nullptr;
    }
    int iSize = file.FileSize();
    if (iSize < 0 || iSize > kMaxScriptFileSize)
    {
        PyErr_Format(PyExc_OSError, "script file too large or unreadable: '%s'", sPath.c_str());
        return nullptr;
    }
    // The extra byte keeps the source NUL-terminated, as the compiler call expects.
    std::vector<char> vSource(static_cast<size_t>(iSize) + 1, '\0');
    int iRead = iSize > 0 ? file.Read(vSource.data(), static_cast<unsigned int>(iSize)) : 0;
    if (iRead != iSize)
    {
        PyErr_Format(PyExc_OSError, "cannot read script file '%s'", sPath.c_str());
        return nullptr;
    }
    // Compiled files hold NULs; the compiler would silently stop at the first one.
    if (std::memchr(vSource.data(), '\0', static_cast<size_t>(iSize)))
    {
        PyErr_SetString(PyExc_ValueError, "source code string cannot contain null bytes");
        return nullptr;
    }
    // A dictionary supplied by a script may lack this entry, without which the code would have no
    // builtins; one already present is kept.
    if (!PyDict_GetItemString(pGlobals, "__builtins__"))
        PyDict_SetItemString(pGlobals, "__builtins__", PyEval_GetBuiltins());
    // The path becomes the file name shown in traces, and -1 takes over the interpreter's own
    // optimisation level.
    PyObject* pCode = Py_CompileStringExFlags(vSource.data(), sPath.c_str(), Py_file_input, nullptr, -1);
    if (!pCode)
        return nullptr;
    PyObject* pResult = PyEval_EvalCode(pCode, pGlobals, pLocals);
    Py_DECREF(pCode);
    return pResult;
}
} // namespace PyBridge
