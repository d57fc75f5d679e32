/*
 * Implements the integer, float and string values of a synchronised object, from local assignment
 * to the wire and back. An assignment runs through _Assign, which refuses read-only elements,
 * ignores equal values, keeps the old value and ends in _Changed, where the serial moves and the
 * owner is told. Received values take the same path, but a number is first forced into its range
 * and a text cut to its maximum. Numbers travel in BitLen() bits with no width in the stream, so
 * both ends need the same range, step and bit length.
 */
#include "KLib/Sync/GScElement.h"

#include "KLib/Sync/GScSyncObj.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cmath>
#include <cstring>

namespace
{
uint32_t FloatBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float BitsFloat(uint32_t u)
{
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

uint32_t LowMask(int iBits)
{
    // A shift by 32 is undefined for a 32-bit type, so the full mask is its own case; 8 bits give
    // 255.
    return iBits >= 32 ? 0xFFFFFFFFu : (1u << iBits) - 1u;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

GScElement::GScElement()
    : m_pOwner(nullptr), m_iIndex(0), m_wGroup(kNoGroup), m_wChangeSerial(0xFFFF), m_btUpdatePeriod(1),
      m_btBitLen(32), m_bReadOnly(0), m_bClamp(0)
{
    // Elements are members of their holder: destroying one never destroys the element linked after it.
    m_bDeleteNext = FALSE;
}

GScElement::GScElement(const GScElement& rhs)
    : GUtListData(), m_pOwner(nullptr), m_iIndex(rhs.m_iIndex), m_wGroup(rhs.m_wGroup),
      m_wChangeSerial(rhs.m_wChangeSerial), m_btUpdatePeriod(rhs.m_btUpdatePeriod),
      m_btBitLen(rhs.m_btBitLen), m_bReadOnly(rhs.m_bReadOnly), m_bClamp(rhs.m_bClamp)
{
    m_bDeleteNext = FALSE;
}

GScElement::~GScElement() = default;

// Counts in int, so the start value 0xFFFF becomes 65536, exceeds kMaxChangeSerial and turns into
// 0, just as 0xFFFA + 1 does. That keeps 0xFFFF free to mean that nothing has changed yet.
void GScElement::_IncChangeSerial()
{
    int iNext = m_wChangeSerial + 1;
    m_wChangeSerial = (WORD)(iNext > kMaxChangeSerial ? 0 : iNext);
}

void GScElement::_Changed()
{
    _IncChangeSerial();
    // The serial has already moved, so the owner sees the new one in its callback. A free-standing
    // element has no owner and only counts.
    if (m_pOwner)
        m_pOwner->OnElementChanged(this);
}

BOOL GScElement::Equals(int iValue) const
{
    switch (ElementType())
    {
    case kTypeInteger:
        return static_cast<const GScInteger*>(this)->GetValue() == iValue;
    case kTypeFloat:
        // A float matches by bit pattern: 1.0f equals 0x3F800000, not 1.
        return FloatBits(static_cast<const GScFloat*>(this)->GetValue()) == (uint32_t)iValue;
    default:
        return FALSE;
    }
}

// ---------------------------------------------------------------------------------------------------------
// GScInteger

GScInteger::GScInteger(int iVal) : _m_iVal(iVal), _m_iPrevVal(0), _m_iMin(INT32_MIN), _m_iMax(INT32_MAX)
{
    m_btBitLen = 32;
}

GScInteger::GScInteger(const GScInteger& rhs, BOOL bCopyRange)
    : GScElement(rhs), _m_iVal(rhs._m_iVal), _m_iPrevVal(rhs._m_iPrevVal), _m_iMin(INT32_MIN),
      _m_iMax(INT32_MAX)
{
    if (bCopyRange)
    {
        // A copy that takes over the range does not clamp, even when its source does.
        m_bClamp = 0;
        SetRange(rhs._m_iMin, rhs._m_iMax, FALSE);
    }
    m_btBitLen = 32;
}

GScInteger::~GScInteger() = default;

// Shared body of both assignment operators; pText, pExpr and iLine only feed the log and the
// assertion. With clamping on and a range of 0 to 10, assigning 15 stores 10; with it off, 15 goes
// to the log and to GUtAssertFailed.
void GScInteger::_Assign(int iVal, const char* pText, const char* pExpr, int iLine)
{
    if (_ReadOnly())
        GUtAssertFailed("_ReadOnly() == 0", __FILE__, iLine);
    if (iVal == _m_iVal)
        return;
    _m_iPrevVal = _m_iVal;
    _m_iVal = iVal;
    if (m_bClamp)
    {
        if (_m_iVal > _m_iMax)
            _m_iVal = _m_iMax;
        else if (_m_iVal < _m_iMin)
            _m_iVal = _m_iMin;
    }
    else if (iVal > _m_iMax || iVal < _m_iMin)
    {
        debug_out.DisplayMsg(1, 1, "GScInteger::=() error !", pText, _m_iMin, _m_iMax);
        GUtAssertFailed(pExpr, __FILE__, iLine);
    }
    _Changed();
}

GScInteger& GScInteger::operator=(int iVal)
{
    _Assign(iVal, "iVal out of range! (iMin:%d, iMax:%d)", "iVal <= _m_iMax && iVal >= _m_iMin", __LINE__);
    return *this;
}

GScInteger& GScInteger::operator=(const GScInteger& rhs)
{
    _Assign(rhs._m_iVal, "rhs._m_iVal out of range! (iMin:%d, iMax:%d)",
            "rhs._m_iVal <= _m_iMax && rhs._m_iVal >= _m_iMin", __LINE__);
    return *this;
}

// Takes 64 bits because minimum plus offset can leave the int range: with limits 2147483642 and
// 2147483647, a 3-bit offset of 7 gives 2147483649.
void GScInteger::_AssignReceived(int64_t llVal)
{
    // A clamping element lets _Assign do the cutting, without a log line. A sum beyond int must
    // not be narrowed before it is cut, or it would wrap to a negative number, so it goes on to
    // the test below.
    if (m_bClamp && llVal >= INT32_MIN && llVal <= INT32_MAX)
    {
        *this = (int)llVal;
        return;
    }
    if (llVal > _m_iMax || llVal < _m_iMin)
    {
        // A peer's value outside the range is clamped into it; it never ends the program.
        debug_out.DisplayMsg(0, 2, "GScInteger::ReadFrom() warning !",
                             "received value %lld out of range, clamped! (iMin:%d, iMax:%d)",
                             (long long)llVal, _m_iMin, _m_iMax);
        llVal = llVal > _m_iMax ? _m_iMax : _m_iMin;
    }
    *this = (int)llVal;
}

// Both limits are stored before the value is touched, because the assignments below are checked
// against them. With bClampNow an outside value moves to the nearer limit as a normal change, with
// serial and owner call; without it the value must already fit.
void GScInteger::SetRange(int iMin, int iMax, BOOL bClampNow)
{
    if (iMax < iMin)
    {
        debug_out.DisplayMsg(1, 1, "GScInteger::SetRange() error !", "%s", "iMin > iMax !");
        GUtAssertFailed("0", __FILE__, __LINE__);
    }
    _m_iMin = iMin;
    _m_iMax = iMax;
    if (bClampNow)
    {
        if (_m_iVal > _m_iMax)
            *this = _m_iMax;
        else if (_m_iVal < _m_iMin)
            *this = _m_iMin;
    }
    else if (_m_iVal > iMax || _m_iVal < iMin)
    {
        debug_out.DisplayMsg(1, 1, "GScInteger::SetRange() error !",
                             "_m_iVal out of range! (iMin:%d, iMax:%d)", iMin, iMax);
        GUtAssertFailed("_m_iVal <= iMax && _m_iVal >= iMin", __FILE__, __LINE__);
    }
    _CalculateBitLen();
}

void GScInteger::_CalculateBitLen()
{
    // Unsigned subtraction gives the right distance even where the signed one would overflow: -10
    // to 10 gives 20 and 5 bits, INT32_MIN to INT32_MAX gives 0xFFFFFFFF and 32 bits.
    int iBitLen = GUtBitCount((uint32_t)_m_iMax - (uint32_t)_m_iMin);
    GUT_ASSERT(iBitLen <= 32);
    m_btBitLen = (BYTE)iBitLen;
}

// Below 32 bits the distance from the minimum is sent, so 3 in the range -10 to 10 goes out as 13
// in 5 bits. At 32 bits the raw value is sent, and at 0 bits nothing; ReadFrom relies on the same
// three cases.
void GScInteger::WriteTo(GUtMemoryStream* pStream)
{
    int iBits = BitLen();
    if (iBits >= 32)
        pStream->WriteInt(_m_iVal, 32);
    else if (iBits > 0)
        pStream->WriteInt((int)((uint32_t)_m_iVal - (uint32_t)_m_iMin), iBits);
}

BOOL GScInteger::ReadFrom(GUtMemoryStream* pStream, BOOL bSkip)
{
    int iBits = BitLen();
    int iRead = 0;
    if (iBits > 0 && !pStream->ReadInt(iRead, iBits >= 32 ? 32 : iBits))
        return FALSE;
    // The bits are consumed even when skipping, so the stream stands at the next element.
    if (bSkip)
        return TRUE;
    if (iBits >= 32)
        _AssignReceived(iRead);
    else
        _AssignReceived((int64_t)_m_iMin + (int64_t)(uint32_t)iRead);
    return TRUE;
}

// Copies through operator=, so this element's own read-only flag, range and change counting apply.
int GScInteger::CopyFrom(GScElement* pSource)
{
    if (!pSource)
        return 0;
    if (pSource->ElementType() == ElementType())
        *this = *static_cast<GScInteger*>(pSource);
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// GScFloat

const float GScFloat::kDefaultMin = BitsFloat(0xFF7FC99Eu);
const float GScFloat::kDefaultMax = BitsFloat(0x7F7FC99Eu);

GScFloat::GScFloat(float fVal)
    : _m_fVal(fVal), _m_fPrevVal(0.0f), _m_fMin(kDefaultMin), _m_fMax(kDefaultMax), fErr(1.0f)
{
    m_btBitLen = 32;
}

GScFloat::GScFloat(const GScFloat& rhs)
    : GScElement(rhs), _m_fVal(rhs._m_fVal), _m_fPrevVal(rhs._m_fPrevVal), _m_fMin(kDefaultMin),
      _m_fMax(kDefaultMax), fErr(1.0f)
{
    m_bClamp = 0;
    SetRange(rhs._m_fMin, rhs._m_fMax, FALSE);
    SetErr(rhs.fErr);
    m_btBitLen = 32;
}

GScFloat::~GScFloat() = default;

void GScFloat::_Assign(float fVal, const char* pText, const char* pExpr, int iLine)
{
    if (_ReadOnly())
        GUtAssertFailed("_ReadOnly() == 0", __FILE__, iLine);
    if (fVal == _m_fVal)
        return;
    _m_fPrevVal = _m_fVal;
    _m_fVal = fVal;
    if (m_bClamp)
    {
        if (_m_fVal > _m_fMax)
            _m_fVal = _m_fMax;
        else if (_m_fVal < _m_fMin)
            _m_fVal = _m_fMin;
    }
    else if (fVal > _m_fMax || fVal < _m_fMin)
    {
        debug_out.DisplayMsg(1, 1, "GScFloat::=() error !", pText, (double)_m_fMin, (double)_m_fMax);
        GUtAssertFailed(pExpr, __FILE__, iLine);
    }
    _Changed();
}

GScFloat& GScFloat::operator=(float fVal)
{
    _Assign(fVal, "fVal out of range! (fMin:%f, fMax:%f)", "fVal <= _m_fMax && fVal >= _m_fMin", __LINE__);
    return *this;
}

GScFloat& GScFloat::operator=(const GScFloat& rhs)
{
    _Assign(rhs._m_fVal, "rhs._m_fVal out of range! (fMin:%f, fMax:%f)",
            "rhs._m_fVal <= _m_fMax && rhs._m_fVal >= _m_fMin", __LINE__);
    return *this;
}

void GScFloat::_AssignReceived(float fVal)
{
    // Comparisons with NaN are false, so a NaN would slip through the clamping in _Assign. It is
    // held back here and becomes the minimum below.
    if (m_bClamp && !std::isnan(fVal))
    {
        *this = fVal;
        return;
    }
    // A peer's value outside the range (or not a number) is clamped into it; it never ends the program.
    if (std::isnan(fVal) || fVal > _m_fMax || fVal < _m_fMin)
    {
        debug_out.DisplayMsg(0, 2, "GScFloat::ReadFrom() warning !",
                             "received value %f out of range, clamped! (fMin:%f, fMax:%f)", (double)fVal,
                             (double)_m_fMin, (double)_m_fMax);
        fVal = fVal > _m_fMax ? _m_fMax : _m_fMin;
    }
    *this = fVal;
}

void GScFloat::SetRange(float fMin, float fMax, BOOL bClampNow)
{
    if (fMax < fMin)
    {
        debug_out.DisplayMsg(1, 1, "GScFloat::SetRange() error !", "%s", "iMin > iMax !");
        GUtAssertFailed("0", __FILE__, __LINE__);
    }
    _m_fMin = fMin;
    _m_fMax = fMax;
    if (bClampNow)
    {
        if (_m_fVal > _m_fMax)
            *this = _m_fMax;
        else if (_m_fVal < _m_fMin)
            *this = _m_fMin;
    }
    else if (_m_fVal > fMax || _m_fVal < fMin)
    {
        debug_out.DisplayMsg(1, 1, "GScFloat::SetRange() error !", "_m_fVal out of range! (fMin:%f, fMax:%f)",
                             (double)fMin, (double)fMax);
        GUtAssertFailed("_m_fVal <= fMax && _m_fVal >= fMin", __FILE__, __LINE__);
    }
    _CalculateBitLen();
}

void GScFloat::SetErr(float fStep)
{
    // The negated test also catches NaN. A step of 0 is allowed and selects the full 32-bit float.
    if (!(fStep >= 0.0f))
        GUtAssertFailed("fErr >= 0.0f", __FILE__, __LINE__);
    fErr = fStep;
    _CalculateBitLen();
}

// The width is that of the number of steps in the range: 0 to 100 with step 0.5 gives 200 and 8
// bits, with step 2 it gives 50 and 6 bits. Both ends must reach the same width, so the mix of
// float and double rounding here is part of the wire format.
void GScFloat::_CalculateBitLen()
{
    int iBitLen = 32;
    if (fErr != 0.0f)
    {
        // A quotient of 2^31 or more needs 32 bits whatever its exact value.
        double dN = 0.0;
        if (fErr > 1.0f)
            dN = (float)(((double)_m_fMax - (double)_m_fMin) / (double)fErr);
        else
        {
            float fD = _m_fMax - _m_fMin;
            // Compares before dividing, so a tiny step cannot push the float quotient to infinity.
            // The default range already subtracts to infinity in single precision and ends at 32
            // bits too.
            if (fErr < 1.0f)
                dN = (double)fD > 4294967295.0 * (double)fErr ? 4294967296.0 : (double)(fD / fErr);
            else
                dN = (double)fD > 4294967295.0 ? 4294967296.0 : (double)fD;
        }
        if (!(dN < 2147483648.0))
            iBitLen = 32;
        else
            iBitLen = GUtBitCount(dN > 0.0 ? (uint32_t)dN : 0u);
    }
    GUT_ASSERT(iBitLen <= 32);
    m_btBitLen = (BYTE)iBitLen;
}

void GScFloat::WriteTo(GUtMemoryStream* pStream)
{
    int iBits = BitLen();
    if (iBits >= 32)
    {
        pStream->WriteFloat(_m_fVal, 32);
        return;
    }
    if (iBits == 0)
        return;
    double dQ = ((double)_m_fVal - (double)_m_fMin) / (double)fErr;
    uint32_t uQ = 0;
    // Anything at or below the minimum is sent as 0 and anything beyond the field's capacity as
    // all ones, which keeps the cast to uint32_t in range.
    if (dQ > 0.0)
        uQ = dQ >= (double)LowMask(iBits) ? LowMask(iBits) : (uint32_t)dQ;
    pStream->WriteInt((int)uQ, iBits);
}

BOOL GScFloat::ReadFrom(GUtMemoryStream* pStream, BOOL bSkip)
{
    int iBits = BitLen();
    float fRead = _m_fMin;
    if (iBits >= 32)
    {
        if (!pStream->ReadFloat(fRead, 32))
            return FALSE;
    }
    else if (iBits > 0)
    {
        int iQ = 0;
        if (!pStream->ReadInt(iQ, iBits))
            return FALSE;
        // The field can hold more steps than the range has: with 0 to 100 and step 0.5, a received
        // 255 gives 127.5, which _AssignReceived cuts to 100.
        fRead = (float)((double)(uint32_t)iQ * (double)fErr + (double)_m_fMin);
    }
    if (!bSkip)
        _AssignReceived(fRead);
    return TRUE;
}

int GScFloat::CopyFrom(GScElement* pSource)
{
    if (!pSource)
        return 0;
    if (pSource->ElementType() == ElementType())
        *this = *static_cast<GScFloat*>(pSource);
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// GScString

GScString::GScString(const char* pText, int iMaxLength) : m_iMaxLength(0), m_sVal(pText)
{
    SetMaxLength(iMaxLength);
}

GScString::GScString(const GUtString& text, int iMaxLength) : m_iMaxLength(0), m_sVal(text)
{
    SetMaxLength(iMaxLength);
}

GScString::GScString(char c, int iMaxLength) : m_iMaxLength(0), m_sVal(c)
{
    SetMaxLength(iMaxLength);
}

GScString::GScString(const char* pText, int iReserve, int iMaxLength)
    : m_iMaxLength(0), m_sVal(pText, iReserve)
{
    SetMaxLength(iMaxLength);
}

GScString::GScString(const GScString& rhs, int iMaxLength)
    : GScElement(rhs), m_iMaxLength(0), m_sVal(rhs.m_sVal), m_sPrevVal(rhs.m_sPrevVal)
{
    SetMaxLength(iMaxLength);
}

GScString::~GScString() = default;

// Has no length check, unlike the range checks of the numbers; only SetMaxLength and ReadFrom cut.
void GScString::_Assign(const GUtString& text)
{
    if (_ReadOnly())
        GUtAssertFailed("_ReadOnly() == 0", __FILE__, __LINE__);
    if (!(text != m_sVal))
        return;
    m_sPrevVal = m_sVal;
    m_sVal = text;
    _Changed();
}

GScString& GScString::operator=(const GUtString& text)
{
    _Assign(text);
    return *this;
}

GScString& GScString::operator=(const GScString& rhs)
{
    _Assign(rhs.m_sVal);
    return *this;
}

void GScString::SetMaxLength(int n)
{
    m_iMaxLength = n;
    // With 10 bytes and a maximum of 4 the last 6 go; a negative maximum empties the text.
    if (m_sVal.Length() > n)
        m_sVal.RemoveRightString(m_sVal.Length() - (n < 0 ? 0 : n));
    _CalculateBitLen();
}

void GScString::_CalculateBitLen()
{
    m_btBitLen = (BYTE)(8 * m_iMaxLength);
}

void GScString::WriteTo(GUtMemoryStream* pStream)
{
    pStream->WriteString(m_sVal);
}

BOOL GScString::ReadFrom(GUtMemoryStream* pStream, BOOL bSkip)
{
    // Read into a local text first, so a failed or skipped read leaves the element as it was.
    GUtString text;
    if (!pStream->ReadString(text))
        return FALSE;
    if (bSkip)
        return TRUE;
    if (text.Length() > m_iMaxLength)
    {
        // A peer's text longer than the maximum is cut to it, keeping whole double-byte characters.
        debug_out.DisplayMsg(0, 2, "GScString::ReadFrom() warning !", "received text of %d bytes cut to %d!",
                             text.Length(), m_iMaxLength);
        text.RemoveRightString(text.Length() - (m_iMaxLength < 0 ? 0 : m_iMaxLength), TRUE);
    }
    _Assign(text);
    return TRUE;
}

int GScString::CopyFrom(GScElement* pSource)
{
    if (!pSource)
        return 0;
    if (pSource->ElementType() == ElementType())
        *this = *static_cast<GScString*>(pSource);
    return 1;
}
