#pragma once
// Reads a script dictionary, list or tuple field by field with a default for every missing or mistyped
// value, so that loaders never handle script errors. Borrows the object: it takes and releases no
// reference and is meant to live for one read.
#include <string>

typedef struct _object PyObject;

class SPyObject
{
  public:
    explicit SPyObject(PyObject* pObject) : m_pObject(pObject) {}

    PyObject* GetObject() const { return m_pObject; }
    bool IsDict() const;
    bool IsList() const;
    bool IsTuple() const;

    // Borrowed items, or null (missing key, index out of range, another kind of object).
    PyObject* GetDictItem(const char* pKey) const;
    int GetListSize() const;
    PyObject* GetListItem(int iIndex) const;
    int GetTupleSize() const;
    PyObject* GetTupleItem(int iIndex) const;

    std::string GetDictString(const char* pKey, const std::string& sDefault) const;
    int GetDictInt(const char* pKey, int iDefault) const;
    float GetDictFloat(const char* pKey, float fDefault) const;
    bool GetDictBool(const char* pKey, bool bDefault) const;
    std::string GetListString(int iIndex, const std::string& sDefault) const;
    int GetListInt(int iIndex, int iDefault) const;
    float GetListFloat(int iIndex, float fDefault) const;
    bool GetListBool(int iIndex, bool bDefault) const;
    std::string GetTupleString(int iIndex, const std::string& sDefault) const;
    int GetTupleInt(int iIndex, int iDefault) const;
    float GetTupleFloat(int iIndex, float fDefault) const;
    bool GetTupleBool(int iIndex, bool bDefault) const;

  private:
    PyObject* m_pObject;
};
