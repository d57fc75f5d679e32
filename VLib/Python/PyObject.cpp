/*
 * Reads typed fields out of a borrowed script container and gives the caller's default wherever
 * the value is absent or of the wrong type. Each typed getter joins two steps: a container
 * accessor that yields a borrowed item or null, and an Item helper that checks the item's type and
 * converts it. The helpers accept null, so a failed look-up runs straight through to the default.
 */
#include "VLib/Python/PyObject.h"

#include "VLib/Python/PyBridge.h"

namespace
{
// A str goes through the code page, bytes are copied as they are, and a failed conversion gives
// the default like a wrong type does.
std::string ItemString(PyObject* pItem, const std::string& sDefault)
{
    std::string sText;
    if (pItem && (PyUnicode_Check(pItem) || PyBytes_Check(pItem)) && PyBridge::ObjectToText(pItem, sText))
        return sText;
    return sDefault;
}

// True and False count as 1 and 0; an int beyond 32 bits gives the default.
int ItemInt(PyObject* pItem, int iDefault)
{
    int iValue = 0;
    return pItem && PyBridge::ObjectToInt32(pItem, iValue) ? iValue : iDefault;
}

// Only float objects count: a script value of 3 gives the default, 3.0 gives 3.
float ItemFloat(PyObject* pItem, float fDefault)
{
    return pItem && PyFloat_Check(pItem) ? static_cast<float>(PyFloat_AsDouble(pItem)) : fDefault;
}

// Stricter than ItemInt: the int 1 gives the default here, while True read as an int gives 1.
bool ItemBool(PyObject* pItem, bool bDefault)
{
    return pItem && PyBool_Check(pItem) ? pItem == Py_True : bDefault;
}
} // namespace

bool SPyObject::IsDict() const
{
    return m_pObject && PyDict_Check(m_pObject);
}

bool SPyObject::IsList() const
{
    return m_pObject && PyList_Check(m_pObject);
}

bool SPyObject::IsTuple() const
{
    return m_pObject && PyTuple_Check(m_pObject);
}

// The item is borrowed from the dictionary, so it is valid only while the dictionary holds it.
PyObject* SPyObject::GetDictItem(const char* pKey) const
{
    if (!IsDict() || !pKey)
        return nullptr;
    // A lookup error (an unhashable key in the dictionary's own comparisons) stays no item.
    PyObject* pItem = PyDict_GetItemString(m_pObject, pKey);
    if (!pItem && PyErr_Occurred())
        PyErr_Clear();
    return pItem;
}

// Any other kind of object has size 0, so a loop over the items simply does not run.
int SPyObject::GetListSize() const
{
    return IsList() ? static_cast<int>(PyList_GET_SIZE(m_pObject)) : 0;
}

PyObject* SPyObject::GetListItem(int iIndex) const
{
    // The index is checked first, so no index error is left pending.
    if (!IsList() || iIndex < 0 || iIndex >= PyList_GET_SIZE(m_pObject))
        return nullptr;
    // The macro checks neither type nor range, so the tests above must come first.
    return PyList_GET_ITEM(m_pObject, iIndex);
}

int SPyObject::GetTupleSize() const
{
    return IsTuple() ? static_cast<int>(PyTuple_GET_SIZE(m_pObject)) : 0;
}

// Follows GetListItem: borrowed result, and null rather than a script error for a bad index.
PyObject* SPyObject::GetTupleItem(int iIndex) const
{
    if (!IsTuple() || iIndex < 0 || iIndex >= PyTuple_GET_SIZE(m_pObject))
        return nullptr;
    return PyTuple_GET_ITEM(m_pObject, iIndex);
}

// The text is returned as a copy and stays valid after the script object is gone.
std::string SPyObject::GetDictString(const char* pKey, const std::string& sDefault) const
{
    return ItemString(GetDictItem(pKey), sDefault);
}

// An int that does not fit 32 bits gives iDefault, not a cut value.
int SPyObject::GetDictInt(const char* pKey, int iDefault) const
{
    return ItemInt(GetDictItem(pKey), iDefault);
}

float SPyObject::GetDictFloat(const char* pKey, float fDefault) const
{
    return ItemFloat(GetDictItem(pKey), fDefault);
}

bool SPyObject::GetDictBool(const char* pKey, bool bDefault) const
{
    return ItemBool(GetDictItem(pKey), bDefault);
}

std::string SPyObject::GetListString(int iIndex, const std::string& sDefault) const
{
    return ItemString(GetListItem(iIndex), sDefault);
}

int SPyObject::GetListInt(int iIndex, int iDefault) const
{
    return ItemInt(GetListItem(iIndex), iDefault);
}

float SPyObject::GetListFloat(int iIndex, float fDefault) const
{
    return ItemFloat(GetListItem(iIndex), fDefault);
}

bool SPyObject::GetListBool(int iIndex, bool bDefault) const
{
    return ItemBool(GetListItem(iIndex), bDefault);
}

std::string SPyObject::GetTupleString(int iIndex, const std::string& sDefault) const
{
    return ItemString(GetTupleItem(iIndex), sDefault);
}

int SPyObject::GetTupleInt(int iIndex, int iDefault) const
{
    return ItemInt(GetTupleItem(iIndex), iDefault);
}

float SPyObject::GetTupleFloat(int iIndex, float fDefault) const
{
    return ItemFloat(GetTupleItem(iIndex), fDefault);
}

bool SPyObject::GetTupleBool(int iIndex, bool bDefault) const
{
    return ItemBool(GetTupleItem(iIndex), bDefault);
}
