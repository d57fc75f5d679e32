#pragma once
// What the script host adds between the program and the interpreter: texts in the system code page,
// 32-bit ints, error printing that never lets a script end the process, a value builder whose texts
// come from the code page, and the "execfile" builtin. Only the host's own units include this header.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstdarg>
#include <string>

namespace PyBridge
{
// A new str of the code-page text.
PyObject* TextToObject(const char* pText, size_t uLength);
PyObject* TextToObject(const std::string& sText);
// A str (through the code page) or bytes (as they are); false for anything else.
bool ObjectToText(PyObject* pObject, std::string& sOut);
// The int when it is an int object that fits 32 bits; no error stays pending.
bool ObjectToInt32(PyObject* pObject, int& iOut);

// Prints the pending error with its trace and clears it. A SystemExit is logged and cleared instead,
// since printing it would end the process.
void PrintError();

// Py_BuildValue's notation (no dictionaries); "s", "z" and "U" texts are in the system code page.
// A format of one item gives that item, of none gives None.
PyObject* BuildValue(const char* pFormat, va_list args);

// Adds "execfile" (path [, globals [, locals]]) to the builtins; 0 or -1.
int InstallExecfile();
// Reads the file through the path layer, compiles and runs it; new result or null with an error set.
PyObject* ExecFile(const std::string& sPath, PyObject* pGlobals, PyObject* pLocals);
} // namespace PyBridge
