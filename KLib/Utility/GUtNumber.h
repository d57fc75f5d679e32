#pragma once
// Small holders of one number that give it as text: decimal, zero-padded or printf-formatted.
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

class GUtString;
class GUtWString;

class GUtNumber
{
public:
    virtual ~GUtNumber() {}
    virtual GUtString& ToString(GUtString& out) const = 0;
};

class GUtInteger : public GUtNumber
{
public:
    GUtInteger(int iValue) : m_iValue(iValue) {}
    int GetValue() const { return m_iValue; }

    // "0" for zero, else the digits with "-" in front of a negative value.
    GUtString& ToString(GUtString& out) const override;
    // '0' characters in front until iWidth characters; a "-" stays behind them ("0-5").
    GUtString& ToString(GUtString& out, int iWidth) const;
    GUtWString& ToString(GUtWString& out) const;
    GUtWString& ToString(GUtWString& out, int iWidth) const;
    // Radix 2..36 with lower-case digits; outside radix 10 the value is taken as unsigned.
    GUtString& ToStringRadix(GUtString& out, int iRadix) const;

private:
    int m_iValue;
};

class GUtLong : public GUtNumber
{
public:
    GUtLong(LONG lValue) : m_lValue(lValue) {}
    LONG GetValue() const { return m_lValue; }

    GUtString& ToString(GUtString& out) const override;
    GUtString& ToString(GUtString& out, int iWidth) const;
    GUtString& ToStringRadix(GUtString& out, int iRadix) const;

private:
    LONG m_lValue;
};

class GUtLongLong : public GUtNumber
{
public:
    GUtLongLong(int64_t llValue) : m_llValue(llValue) {}
    int64_t GetValue() const { return m_llValue; }

    GUtString& ToString(GUtString& out) const override;
    GUtString& ToString(GUtString& out, int iWidth) const;
    GUtWString& ToString(GUtWString& out) const;
    GUtWString& ToString(GUtWString& out, int iWidth) const;

private:
    int64_t m_llValue;
};

class GUtULongLong : public GUtNumber
{
public:
    GUtULongLong(uint64_t ullValue) : m_ullValue(ullValue) {}
    uint64_t GetValue() const { return m_ullValue; }

    GUtString& ToString(GUtString& out) const override;
    GUtString& ToString(GUtString& out, int iWidth) const;
    GUtWString& ToString(GUtWString& out) const;
    GUtWString& ToString(GUtWString& out, int iWidth) const;

private:
    uint64_t m_ullValue;
};

class GUtFloat : public GUtNumber
{
public:
    GUtFloat(float fValue) : m_fValue(fValue) {}
    // The text read with atof; 0 for an empty string.
    GUtFloat(const GUtString& text);
    float GetValue() const { return m_fValue; }

    // "%f"; at most 259 bytes, longer output is cut. A given format must hold exactly one floating
    // conversion (flags, width and precision in digits, an optional 'l'; "%%" is text): any other format
    // is refused with a log line and gives the empty text.
    GUtString& ToString(GUtString& out) const override;
    GUtString& ToString(GUtString& out, const char* pFormat) const;
    // Wide formats, "%f" by default, checked as the narrow ones; at most 255 characters.
    GUtWString& ToString(GUtWString& out) const;
    GUtWString& ToString(GUtWString& out, const wchar_t* pFormat) const;

private:
    float m_fValue;
};

class GUtDouble : public GUtNumber
{
public:
    GUtDouble(double dValue) : m_dValue(dValue) {}
    double GetValue() const { return m_dValue; }

    // "%e"; a given format is checked as GUtFloat's.
    GUtString& ToString(GUtString& out) const override;
    GUtWString& ToString(GUtWString& out) const;
    GUtWString& ToString(GUtWString& out, const wchar_t* pFormat) const;

private:
    double m_dValue;
};

// A fixed set of on/off flags; flag i is bit (i mod 4) of word i / 4.
class GUtFlag : public GUtNumber
{
public:
    GUtFlag(int iCount);
    ~GUtFlag() override;
    GUtFlag(const GUtFlag&) = delete;
    GUtFlag& operator=(const GUtFlag&) = delete;

    // One '1' or '0' per flag, from the highest index down to 0.
    GUtString& ToString(GUtString& out) const override;
    virtual GUtWString& ToString(GUtWString& out) const;

    // Out-of-range indexes are ignored (Get gives FALSE).
    void Set(int iIndex, BOOL bOn);
    BOOL Get(int iIndex) const;
    int GetCount() const { return m_iCount; }

private:
    int m_iCount;
    uint32_t* m_pWords;
};
