#pragma once
// Synchronised fields: the typed values a synchronised object is made of. Each holds its current and
// previous value and a range or length limit, counts its effective changes with a 16-bit serial, tells
// its owner after each change, and travels in as many bits as its range needs.
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class GScSyncObj;
class GUtMemoryStream;

class GScElement : public GUtListData
{
  public:
    enum
    {
        kTypeElement = 0,
        kTypeInteger = 1,
        kTypeFloat = 2,
        kTypeString = 3,
    };
    enum
    {
        kNoGroup = 0xFFFF,
        // The serial runs 0..0xFFFA and reads 0xFFFF only before the first change.
        kMaxChangeSerial = 0xFFFA,
    };

    GScElement();
    // A free-standing copy: the source's settings, no owner, not linked into any list.
    GScElement(const GScElement& rhs);
    ~GScElement() override;
    GScElement& operator=(const GScElement&) = delete;

    virtual int ElementType() const { return kTypeElement; }
    virtual void WriteTo(GUtMemoryStream* pStream) = 0;
    // Reads the wire value and assigns it unless bSkip is set. FALSE when the stream ran out; nothing is
    // assigned then.
    virtual BOOL ReadFrom(GUtMemoryStream* pStream, BOOL bSkip) = 0;
    // 0 for a null source; 1 otherwise, the value copied only from an element of the same kind.
    virtual int CopyFrom(GScElement* pSource) = 0;

    void SetIndex(int iIndex) { m_iIndex = iIndex; }
    int GetIndex() const { return m_iIndex; }
    void SetGroup(WORD wGroup) { m_wGroup = wGroup; }
    WORD GetGroup() const { return m_wGroup; }
    void SetUpdatePeriod(BYTE btPeriod) { m_btUpdatePeriod = btPeriod; }
    BYTE GetUpdatePeriod() const { return m_btUpdatePeriod; }
    void SetClamp(BOOL bClamp) { m_bClamp = bClamp ? 1 : 0; }
    BOOL IsClamp() const { return m_bClamp; }
    void SetBitLen(BYTE btBits) { m_btBitLen = btBits; }
    int BitLen() const { return m_btBitLen; }
    GScSyncObj* Owner() const { return m_pOwner; }
    void SetOwner(GScSyncObj* pOwner) { m_pOwner = pOwner; }
    BOOL _ReadOnly() const { return m_bReadOnly; }
    WORD GetChangeSerial() const { return m_wChangeSerial; }
    // TRUE when the element's 32-bit value equals iValue.
    BOOL Equals(int iValue) const;

    void _IncChangeSerial();

  protected:
    // Serial and owner after an effective change.
    void _Changed();

    GScSyncObj* m_pOwner;
    int m_iIndex;
    WORD m_wGroup;
    WORD m_wChangeSerial;
    BYTE m_btUpdatePeriod;
    BYTE m_btBitLen;
    BYTE m_bReadOnly;
    BYTE m_bClamp;
};

class GScInteger : public GScElement
{
  public:
    GScInteger(int iVal = 0);
    // The bit size is 32 afterwards whatever the range.
    GScInteger(const GScInteger& rhs, BOOL bCopyRange = FALSE);
    ~GScInteger() override;

    GScInteger& operator=(int iVal);
    // The value only.
    GScInteger& operator=(const GScInteger& rhs);

    void SetRange(int iMin, int iMax, BOOL bClampNow);
    int GetValue() const { return _m_iVal; }
    int GetPrevValue() const { return _m_iPrevVal; }
    int MinValue() const { return _m_iMin; }
    int MaxValue() const { return _m_iMax; }

    int ElementType() const override { return kTypeInteger; }
    void WriteTo(GUtMemoryStream* pStream) override;
    BOOL ReadFrom(GUtMemoryStream* pStream, BOOL bSkip) override;
    int CopyFrom(GScElement* pSource) override;

  protected:
    void _CalculateBitLen();
    // A peer's value: clamped into the range with a log line instead of ending the program.
    void _AssignReceived(int64_t llVal);
    void _Assign(int iVal, const char* pText, const char* pExpr, int iLine);

    int _m_iVal;
    int _m_iPrevVal;
    int _m_iMin;
    int _m_iMax;
};

class GScFloat : public GScElement
{
  public:
    GScFloat(float fVal = 0.0f);
    GScFloat(const GScFloat& rhs);
    ~GScFloat() override;

    GScFloat& operator=(float fVal);
    GScFloat& operator=(const GScFloat& rhs);

    void SetRange(float fMin, float fMax, BOOL bClampNow);
    void SetErr(float fErr);
    float GetErr() const { return fErr; }
    float GetValue() const { return _m_fVal; }
    float GetPrevValue() const { return _m_fPrevVal; }
    float MinValue() const { return _m_fMin; }
    float MaxValue() const { return _m_fMax; }

    int ElementType() const override { return kTypeFloat; }
    void WriteTo(GUtMemoryStream* pStream) override;
    BOOL ReadFrom(GUtMemoryStream* pStream, BOOL bSkip) override;
    int CopyFrom(GScElement* pSource) override;

    // The single-precision values nearest to -3.4e38 and 3.4e38.
    static const float kDefaultMin;
    static const float kDefaultMax;

  protected:
    void _CalculateBitLen();
    void _AssignReceived(float fVal);
    void _Assign(float fVal, const char* pText, const char* pExpr, int iLine);

    float _m_fVal;
    float _m_fPrevVal;
    float _m_fMin;
    float _m_fMax;
    float fErr;
};

class GScString : public GScElement
{
  public:
    GScString(const char* pText, int iMaxLength);
    GScString(const GUtString& text, int iMaxLength);
    GScString(char c, int iMaxLength);
    GScString(const char* pText, int iReserve, int iMaxLength);
    // Value and previous value from the source.
    GScString(const GScString& rhs, int iMaxLength);
    ~GScString() override;

    // A text longer than the maximum length is stored whole.
    GScString& operator=(const GUtString& text);
    GScString& operator=(const GScString& rhs);

    // Cuts the current text to n bytes without counting a change; the bit size becomes 8 n.
    void SetMaxLength(int n);
    int GetMaxLength() const { return m_iMaxLength; }
    const GUtString& GetValue() const { return m_sVal; }
    const GUtString& GetPrevValue() const { return m_sPrevVal; }

    int ElementType() const override { return kTypeString; }
    void WriteTo(GUtMemoryStream* pStream) override;
    BOOL ReadFrom(GUtMemoryStream* pStream, BOOL bSkip) override;
    int CopyFrom(GScElement* pSource) override;

  protected:
    void _CalculateBitLen();
    void _Assign(const GUtString& text);

    int m_iMaxLength;
    GUtString m_sVal;
    GUtString m_sPrevVal;
};
