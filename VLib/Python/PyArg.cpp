/*
 * Holds one value whose m_iType tells which member is live; pointer, string and list values sit in
 * heap objects that this value owns. Copies duplicate those objects, and the setters free the old
 * value through _Free before storing the new one. The address inside a pointer value is only
 * copied and compared.
 */
#include "VLib/Python/PyArg.h"

SPyArg::SPyArg() : m_iType(SPYType_int), m_iValue(0) {}

SPyArg::SPyArg(const SPyArg& other) : m_iType(SPYType_int), m_iValue(0)
{
    _CopyFrom(other);
}

SPyArg::SPyArg(bool bValue) : m_iType(SPYType_bool), m_bValue(bValue) {}

SPyArg::SPyArg(int iValue) : m_iType(SPYType_int), m_iValue(iValue) {}

SPyArg::SPyArg(double dValue) : m_iType(SPYType_float), m_dValue(dValue) {}

SPyArg::SPyArg(const std::string& sValue) : m_iType(SPYType_string), m_pString(new std::string(sValue)) {}

SPyArg::SPyArg(const char* pValue) : m_iType(SPYType_string), m_pString(new std::string(pValue ? pValue : "")) {}

SPyArg::SPyArg(const std::vector<SPyArg>& vValue) : m_iType(SPYType_list), m_pList(new std::vector<SPyArg>(vValue))
{
}

SPyArg::SPyArg(void* pObject, const std::string& sTypeName)
    : m_iType(SPYType_pointer), m_pPointer(new Pointer{pObject, sTypeName})
{
}

SPyArg::~SPyArg()
{
    _Free();
}

// Leaves int 0 behind, which owns nothing, so a second call deletes nothing.
void SPyArg::_Free()
{
    switch (m_iType)
    {
    case SPYType_pointer:
        delete m_pPointer;
        break;
    case SPYType_string:
        delete m_pString;
        break;
    case SPYType_list:
        delete m_pList;
        break;
    default:
        break;
    }
    m_iType = SPYType_int;
    m_iValue = 0;
}

// Overwrites without freeing, so the target must own nothing: the copy constructor starts from int
// 0, and assignment calls _Free first.
void SPyArg::_CopyFrom(const SPyArg& other)
{
    switch (other.m_iType)
    {
    case SPYType_pointer:
        m_pPointer = new Pointer(*other.m_pPointer);
        break;
    case SPYType_string:
        m_pString = new std::string(*other.m_pString);
        break;
    case SPYType_list:
        // Copying the vector runs the copy constructor for each element, so nested lists are
        // duplicated too.
        m_pList = new std::vector<SPyArg>(*other.m_pList);
        break;
    case SPYType_float:
        m_dValue = other.m_dValue;
        break;
    case SPYType_bool:
        m_bValue = other.m_bValue;
        break;
    default:
        m_iValue = other.m_iValue;
        break;
    }
    // Set last: if an allocation above throws, the type is still int and nothing gets deleted
    // through a stale pointer.
    m_iType = other.m_iType;
}

SPyArg& SPyArg::operator=(const SPyArg& other)
{
    if (this == &other)
        return *this;
    // A copy first: other may live inside the list this value is about to free.
    SPyArg copy(other);
    _Free();
    _CopyFrom(copy);
    return *this;
}

// Types must match before values are compared, so int 1 and float 1.0 differ. An object equals
// itself even when it holds a NaN.
bool SPyArg::operator==(const SPyArg& other) const
{
    if (this == &other)
        return true;
    if (m_iType != other.m_iType)
        return false;
    switch (m_iType)
    {
    case SPYType_int:
        return m_iValue == other.m_iValue;
    case SPYType_float:
        return m_dValue == other.m_dValue;
    case SPYType_bool:
        return m_bValue == other.m_bValue;
    case SPYType_none:
        return true;
    case SPYType_pointer:
        return m_pPointer->pObject == other.m_pPointer->pObject &&
               m_pPointer->sTypeName == other.m_pPointer->sTypeName;
    case SPYType_string:
        return *m_pString == *other.m_pString;
    case SPYType_list:
        return *m_pList == *other.m_pList;
    default:
        return false;
    }
}

void SPyArg::Set(bool bValue)
{
    _Free();
    m_iType = SPYType_bool;
    m_bValue = bValue;
}

void SPyArg::Set(int iValue)
{
    // _Free already leaves the type as int.
    _Free();
    m_iValue = iValue;
}

void SPyArg::Set(double dValue)
{
    _Free();
    m_iType = SPYType_float;
    m_dValue = dValue;
}

void SPyArg::Set(const std::string& sValue)
{
    // Allocated before _Free, so a failed allocation leaves the old value intact.
    std::string* pNew = new std::string(sValue);
    _Free();
    m_iType = SPYType_string;
    m_pString = pNew;
}

void SPyArg::Set(const char* pValue)
{
    Set(std::string(pValue ? pValue : ""));
}

void SPyArg::Set(const std::vector<SPyArg>& vValue)
{
    // Copied before _Free because vValue may be this value's own list, as in Set(GetList()).
    std::vector<SPyArg>* pNew = new std::vector<SPyArg>(vValue);
    _Free();
    m_iType = SPYType_list;
    m_pList = pNew;
}

void SPyArg::SetNone()
{
    _Free();
    m_iType = SPYType_none;
}

// The getters never convert: a bool true or a float 3.0 yields iDefault here.
int SPyArg::GetInt(int iDefault) const
{
    return m_iType == SPYType_int ? m_iValue : iDefault;
}

double SPyArg::GetFloat(double dDefault) const
{
    return m_iType == SPYType_float ? m_dValue : dDefault;
}

bool SPyArg::GetBool(bool bDefault) const
{
    return m_iType == SPYType_bool ? m_bValue : bDefault;
}

std::string SPyArg::GetString(const std::string& sDefault) const
{
    return m_iType == SPYType_string ? *m_pString : sDefault;
}

// The reference points into this value and lasts until it is changed or destroyed; other types
// share one static empty list.
const std::vector<SPyArg>& SPyArg::GetList() const
{
    static const std::vector<SPyArg> s_vEmpty;
    return m_iType == SPYType_list ? *m_pList : s_vEmpty;
}

void* SPyArg::GetPointer() const
{
    return m_iType == SPYType_pointer ? m_pPointer->pObject : nullptr;
}

// The text belongs to this value and is gone after the next Set or assignment.
const char* SPyArg::GetPointerType() const
{
    return m_iType == SPYType_pointer ? m_pPointer->sTypeName.c_str() : nullptr;
}
