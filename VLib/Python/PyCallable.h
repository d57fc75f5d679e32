#pragma once
// A script function held for later calls with typed arguments. A call counts as yes only when the script
// returns its True object itself; a script error is printed and counts as no. The holder keeps its own
// reference, so a script that drops its last name for the function cannot free it under the holder; the
// reference is given back while the interpreter still runs, or not at all.
#include <cstdint>
#include <vector>

typedef struct _object PyObject;

class SPyCallable
{
  public:
    explicit SPyCallable(PyObject* pObject = nullptr);
    ~SPyCallable();
    SPyCallable(const SPyCallable&) = delete;
    SPyCallable& operator=(const SPyCallable&) = delete;

    PyObject* GetObject() const { return m_pObject; }
    // The held object is a script function.
    bool IsFunction() const;

    bool CallWithInts(int iFirst, int iSecond);
    bool CallWithUInt64s(uint64_t ullFirst, uint64_t ullSecond);
    bool CallWithBool(bool bValue);
    // False without calling for an empty or null text.
    bool CallWithString(const char* pText);
    // One argument: a tuple of True and False, one a flag; false without calling for no flags.
    bool CallWithFlags(const std::vector<bool>& vFlags);

  private:
    bool _Call(PyObject* pArgs);

    PyObject* m_pObject;
};
