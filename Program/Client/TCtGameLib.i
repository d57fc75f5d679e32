// The binding module _TCtGameLib: the client's classes, functions and constants for scripts. Each source
// folder describes its own part in an interface file of its own; this file holds what they share.
%module TCtGameLib

%{
#include "VLib/Python/PyBridge.h"

#include <cstring>
#include <stdexcept>
#include <string>
%}

// The generator does not read attributes.
#define __attribute__(x)

%include <stdint.i>
%include <exception.i>

// Texts cross the border in the system code page, like every other text of the script host.
%typemap(in) const char* (std::string temp), char* (std::string temp)
{
    // None is refused: no native function receives a null text from a script.
    if (PyBridge::ObjectToText($input, temp))
        $1 = const_cast<char*>(temp.c_str());
    else
        SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum of type '$type'");
}
%typemap(freearg) const char*, char* ""
%typemap(typecheck, precedence=SWIG_TYPECHECK_STRING) const char*, char*
{
    $1 = (PyUnicode_Check($input) || PyBytes_Check($input)) ? 1 : 0;
}
%typemap(out) const char*, char*
{
    $result = $1 ? PyBridge::TextToObject($1, std::strlen($1)) : SWIG_Py_Void();
}
%typemap(varout) const char*, char*
{
    $result = $1 ? PyBridge::TextToObject($1, std::strlen($1)) : SWIG_Py_Void();
}
%typemap(in) char (std::string temp)
{
    if (!PyBridge::ObjectToText($input, temp) || temp.size() != 1)
        SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum of type '$type'");
    $1 = temp[0];
}
%typemap(typecheck, precedence=SWIG_TYPECHECK_CHAR) char
{
    std::string text;
    $1 = ((PyUnicode_Check($input) || PyBytes_Check($input)) && PyBridge::ObjectToText($input, text) &&
          text.size() == 1) ? 1 : 0;
}
%typemap(out) char
{
    $result = PyBridge::TextToObject(&$1, 1);
}

// Formatting functions would take a script's text as their format: they are not offered.
%ignore Printf;
%ignore PrintfAppend;

// Arrays that know their size: an index outside it is an IndexError, never a stray read or write.
%define QM_BOUNDED_ARRAY(TYPE, NAME)
%{
class NAME
{
  public:
    explicit NAME(int nelements) : m_pData(nullptr), m_iSize(0), m_bOwn(true)
    {
        if (nelements < 0 || nelements > kMaxElements)
            throw std::length_error("array size out of range");
        // Native functions take these as plain pointers and read up to 16 elements (a 4 x 4 matrix); the
        // slack keeps such reads of a short array inside its storage.
        m_pData = new TYPE[nelements + kSlack]();
        m_iSize = nelements;
    }
    ~NAME()
    {
        if (m_bOwn)
            delete[] m_pData;
    }
    NAME(const NAME&) = delete;
    NAME& operator=(const NAME&) = delete;
    TYPE __getitem__(int index) const { return m_pData[_Check(index)]; }
    void __setitem__(int index, TYPE value) { m_pData[_Check(index)] = value; }
    int __len__() const { return m_iSize; }
    TYPE* cast() { return m_pData; }
    // A view of nelements elements at the pointer; without a count every index is refused.
    static NAME* frompointer(TYPE* t, int nelements = 0)
    {
        NAME* pView = new NAME(0);
        if (t && nelements > 0 && nelements <= kMaxElements)
        {
            delete[] pView->m_pData;
            pView->m_pData = t;
            pView->m_iSize = nelements;
            pView->m_bOwn = false;
        }
        return pView;
    }

  private:
    static const int kMaxElements = 16 * 1024 * 1024;
    static const int kSlack = 16;
    int _Check(int index) const
    {
        if (index < 0 || index >= m_iSize)
            throw std::out_of_range("array index out of range");
        return index;
    }
    TYPE* m_pData;
    int m_iSize;
    bool m_bOwn;
};
%}
%exception NAME::NAME
{
    try
    {
        $action
    }
    catch (const std::length_error& e)
    {
        SWIG_exception_fail(SWIG_ValueError, e.what());
    }
}
%exception NAME::__getitem__
{
    try
    {
        $action
    }
    catch (const std::out_of_range& e)
    {
        SWIG_exception_fail(SWIG_IndexError, e.what());
    }
}
%exception NAME::__setitem__
{
    try
    {
        $action
    }
    catch (const std::out_of_range& e)
    {
        SWIG_exception_fail(SWIG_IndexError, e.what());
    }
}
%newobject NAME::frompointer;
class NAME
{
  public:
    NAME(int nelements);
    ~NAME();
    TYPE __getitem__(int index) const;
    void __setitem__(int index, TYPE value);
    int __len__() const;
    TYPE* cast();
    static NAME* frompointer(TYPE* t, int nelements = 0);
};
// An array goes where a plain pointer is taken as its elements.
%types(NAME = TYPE)
{
    return (void*)(((NAME*)$from)->cast());
}
%enddef

// A double-precision constant of the module from the native constant of that name, which the folder's
// interface file has ignored before including its header (the generator would make it a link variable).
%define QM_FLOAT_CONSTANT(NAME)
%rename("%s") NAME;
%constant double NAME = NAME;
%enddef

// Objects the wrappers create belong to the script.
%newobject *::CreateEntry;

%include "KLib/Utility/Utility.i"
// Scripts hand 32-bit values to functions that take DWORDs.
%inline %{
DWORD UINT2DWORD(UINT uValue)
{
    return uValue;
}
DWORD INT2DWORD(int iValue)
{
    return static_cast<DWORD>(iValue);
}
%}

%include "KLib/Math/Math.i"
QM_BOUNDED_ARRAY(int, intArray)
QM_BOUNDED_ARRAY(float, floatArray)
%include "KLib/3D/3D.i"
// A handle call made on a UI view's proxy checks first that the view is alive (KLib/UI/UI.i).
%{
static bool QmUiHandleIsLive(PyObject* pSelf, const char* pFunction, int iArgument);
%}
%typemap(in) LFnFunction* self (void* pArg = nullptr, int res = 0), LFnSprite* self (void* pArg = nullptr, int res = 0)
{
    res = SWIG_ConvertPtr($input, &pArg, $1_descriptor, $disown | 0);
    if (!SWIG_IsOK(res))
        SWIG_exception_fail(SWIG_ArgError(res), "in method '$symname', argument $argnum of type '$type'");
    $1 = reinterpret_cast<$1_ltype>(pArg);
    if (!QmUiHandleIsLive($input, "$symname", $argnum))
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is not a live UI object");
}
%include "engine/world/World.i"
%include "KLib/UI/UI.i"
%include "WLib/WLib.i"
%include "Brookfen/Brookfen.i"
%include "Brookfen/Quest/Quest.i"

%{
// The look-up that the script host's typed calls use for pointer arguments: the shared type table
// matches the type name with blanks ignored, and the proxy does not own the object.
PyObject* TCtGameLibNewPointer(void* pObject, const char* pTypeName, bool& bKnown)
{
    swig_type_info* pType = pTypeName ? SWIG_TypeQuery(pTypeName) : nullptr;
    bKnown = pType != nullptr;
    if (!pType)
        return nullptr;
    if (!pObject)
        return SWIG_Py_Void();
    return SWIG_NewPointerObj(pObject, pType, 0);
}
%}
