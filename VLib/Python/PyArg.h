#pragma once
// One typed value passed to or returned from a script function: an int, a double, a bool, none, a
// native object pointer with its binding type name, a text or a list of values. Kinds 4 to 6 own heap
// storage, which copies deeply.
#include <string>
#include <vector>

enum SPYType
{
    SPYType_int = 0,
    SPYType_float = 1,
    SPYType_bool = 2,
    SPYType_none = 3,
    SPYType_pointer = 4,
    SPYType_string = 5,
    SPYType_list = 6,
};

class SPyArg
{
  public:
    SPyArg();
    SPyArg(const SPyArg& other);
    SPyArg(bool bValue);
    SPyArg(int iValue);
    SPyArg(double dValue);
    SPyArg(const std::string& sValue);
    SPyArg(const char* pValue);
    SPyArg(const std::vector<SPyArg>& vValue);
    // sTypeName is the binding's name of the pointer type, such as "GUtString*"; blanks do not matter.
    SPyArg(void* pObject, const std::string& sTypeName);
    ~SPyArg();

    SPyArg& operator=(const SPyArg& other);
    bool operator==(const SPyArg& other) const;
    bool operator!=(const SPyArg& other) const { return !(*this == other); }

    void Set(bool bValue);
    void Set(int iValue);
    void Set(double dValue);
    void Set(const std::string& sValue);
    void Set(const char* pValue);
    void Set(const std::vector<SPyArg>& vValue);
    void SetNone();

    int GetType() const { return m_iType; }
    int GetInt(int iDefault) const;
    double GetFloat(double dDefault) const;
    bool GetBool(bool bDefault) const;
    std::string GetString(const std::string& sDefault) const;
    // The held list, or a shared empty one for any other kind.
    const std::vector<SPyArg>& GetList() const;
    void* GetPointer() const;
    const char* GetPointerType() const;

  private:
    struct Pointer
    {
        void* pObject;
        std::string sTypeName;
    };

    void _Free();
    void _CopyFrom(const SPyArg& other);

    int m_iType;
    union
    {
        int m_iValue;
        double m_dValue;
        bool m_bValue;
        Pointer* m_pPointer;
        std::string* m_pString;
        std::vector<SPyArg>* m_pList;
    };
};
