/*
 * Keeps one script function alive and calls it with typed arguments, reducing the answer to yes or
 * no. Each CallWith method tests IsFunction before it builds anything, then hands a new argument
 * object to _Call, which releases it on every path and prints script errors.
 */
#include "VLib/Python/PyCallable.h"

#include "VLib/Python/PyBridge.h"

namespace
{
// Exists only to turn variadic arguments into the va_list that BuildValue takes.
PyObject* Build(const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    PyObject* p = PyBridge::BuildValue(pFormat, args);
    va_end(args);
    return p;
}
} // namespace

// Without a running interpreter the holder stays empty, and every later call answers no.
SPyCallable::SPyCallable(PyObject* pObject) : m_pObject(nullptr)
{
    if (pObject && Py_IsInitialized())
    {
        Py_INCREF(pObject);
        m_pObject = pObject;
    }
}

SPyCallable::~SPyCallable()
{
    // After the interpreter ended the object is gone with it; giving it back then would touch freed memory.
    if (m_pObject && Py_IsInitialized())
        Py_DECREF(m_pObject);
}

// True only for functions written in script; builtins, bound methods and classes are callable but
// fail this test, so the CallWith methods ignore them.
bool SPyCallable::IsFunction() const
{
    return m_pObject && Py_IsInitialized() && PyFunction_Check(m_pObject);
}

// Takes over the reference to pArgs. Null means that building failed with an error pending, which
// is printed here.
bool SPyCallable::_Call(PyObject* pArgs)
{
    if (!pArgs)
    {
        PyBridge::PrintError();
        return false;
    }
    // A single argument built alone is wrapped, so every call hands a tuple.
    if (!PyTuple_Check(pArgs))
    {
        PyObject* pTuple = PyTuple_Pack(1, pArgs);
        Py_DECREF(pArgs);
        if (!pTuple)
        {
            PyBridge::PrintError();
            return false;
        }
        pArgs = pTuple;
    }
    PyObject* pResult = PyObject_Call(m_pObject, pArgs, nullptr);
    Py_DECREF(pArgs);
    if (!pResult)
    {
        PyBridge::PrintError();
        return false;
    }
    // An identity test: a script returning 1 or a non-empty text still counts as no.
    const bool bYes = pResult == Py_True;
    Py_DECREF(pResult);
    return bYes;
}

bool SPyCallable::CallWithInts(int iFirst, int iSecond)
{
    return IsFunction() && _Call(Build("(ii)", iFirst, iSecond));
}

bool SPyCallable::CallWithUInt64s(uint64_t ullFirst, uint64_t ullSecond)
{
    // The casts match what "K" reads from the variadic list; uint64_t may be a different type of
    // the same size.
    return IsFunction() && _Call(Build("(KK)", (unsigned long long)ullFirst, (unsigned long long)ullSecond));
}

bool SPyCallable::CallWithBool(bool bValue)
{
    // The script receives the int 1 or 0, not a bool object.
    return IsFunction() && _Call(Build("(i)", bValue ? 1 : 0));
}

bool SPyCallable::CallWithString(const char* pText)
{
    if (!pText || !*pText)
        return false;
    return IsFunction() && _Call(Build("(s)", pText));
}

bool SPyCallable::CallWithFlags(const std::vector<bool>& vFlags)
{
    if (vFlags.empty() || !IsFunction())
        return false;
    PyObject* pFlags = PyTuple_New((Py_ssize_t)vFlags.size());
    if (!pFlags)
    {
        PyBridge::PrintError();
        return false;
    }
    for (size_t i = 0; i < vFlags.size(); ++i)
    {
        PyObject* pFlag = vFlags[i] ? Py_True : Py_False;
        Py_INCREF(pFlag);
        PyTuple_SET_ITEM(pFlags, (Py_ssize_t)i, pFlag);
    }
    // Wrapped here because _Call would take a bare tuple as the argument list, and three flags
    // would arrive as three arguments.
    PyObject* pArgs = PyTuple_Pack(1, pFlags);
    Py_DECREF(pFlags);
    return _Call(pArgs);
}
