#pragma once
// Typed streams. GUtMemoryStream is the bit stream every network message is written into: bits fill each
// byte from its least significant bit up, values go least significant bit first. In checked mode each item
// is framed as a 3-bit tag, a 6-bit bit count (numbers only), the value and a 3-bit end mark 5; in plain
// mode only the value bits are written.
#include "KLib/Utility/GUtTypes.h"

#include "KLib/Utility/GUtString.h"

#include <cstdint>
#include <deque>

// Last network error code of the network stack (0 none, 1 checksum or stream read overflow, 2 decipher,
// 3 bad packet type, 5 and 6 socket errors). Main thread only.
extern int g_iNetErrorCode;

// Bits needed to hold v: 0 for 0, 32 when the top bit is set, else floor(log2 v) + 1.
int GUtBitCount(unsigned int v);

class GUtStream
{
public:
    enum
    {
        kMemoryStream = 1,
        kStringStream = 2,
    };
    enum
    {
        kErrorNone = 0,
        kErrorOverflow = 1,
        kErrorStringLength = 4,
    };

    explicit GUtStream(int iStreamType);
    virtual ~GUtStream();

    virtual void Reset() = 0;
    virtual BOOL WriteString(const GUtString& text, int iIgnored = 0) = 0;
    virtual BOOL WriteInt(int iValue, int iBits) = 0;
    virtual BOOL WriteFloat(float fValue, int iBits) = 0;
    virtual BOOL WriteStringRaw(const GUtString& text, int iIgnored = 0);
    virtual BOOL ReadString(GUtString& text, int iIgnored = 0) = 0;
    virtual BOOL ReadInt(int& iValue, int iBits) = 0;
    virtual BOOL ReadFloat(float& fValue, int iBits) = 0;
    virtual BOOL ReadStringRaw(GUtString& text, int iIgnored = 0);
    virtual BOOL WriteData(const char* pBytes, int iCount);
    virtual BOOL ReadData(char* pBytes, int iCount);

    GUtStream& EnableTypeCheck();
    GUtStream& DisableTypeCheck();
    BOOL IsTypeCheck() const { return m_bTypeCheck; }
    int StreamType() const { return m_iStreamType; }

    // 0, or the last error; never cleared by the stream.
    int GetErrorCode() const { return m_iErrorCode; }
    BOOL GetWriteError() const { return m_bWriteError; }
    void ClearWriteError() { m_bWriteError = FALSE; }
    void ClearErrorCode() { m_iErrorCode = kErrorNone; }

protected:
    int m_iStreamType;
    BOOL m_bTypeCheck;
    int m_iErrorCode;
    BOOL m_bWriteError;
};

class GUtMemoryStream : public GUtStream
{
public:
    // Item tags in checked mode.
    static const int m_iTypeInt = 0;
    static const int m_iTypeFloat = 2;
    static const int m_iTypeStr = 3;
    static const int m_iTypeBytes = 4;
    static const int m_iEndMark = 5;
    // Longest string on the wire, its NUL included; its length field is 11 bits wide.
    static const int kMaxStringLength = 1024;
    static const int kStringLengthBits = 11;

    GUtMemoryStream(int iSize, BOOL bOwn);
    GUtMemoryStream(char* pBuffer, int iSize);
    ~GUtMemoryStream() override;
    GUtMemoryStream(const GUtMemoryStream&) = delete;
    GUtMemoryStream& operator=(const GUtMemoryStream&) = delete;

    // Size -1 means 64 KiB: every read trusts the capacity, so the buffer must really hold that much.
    void Attach(char* pBuffer, int iSize, char* pHead = nullptr);
    char* Detach();
    void Reset() override;

    // Frees the buffer when the stream owns it, and leaves the stream empty.
    void ReleaseBuffer();
    // The whole capacity counts as written data (a received payload).
    void MarkFull() { m_nEnd = m_nCapacity; }
    // With it set, a write that does not fit is refused (FALSE, write error set, nothing written) instead
    // of ending the program: for messages whose size comes from their content.
    void SetRefuseOverflow(BOOL bRefuse) { m_bRefuseOverflow = bRefuse; }

    void SetUTF8(BOOL bUTF8) { m_bUTF8 = bUTF8; }
    BOOL GetUTF8() const { return m_bUTF8; }

    // -1 when the position is past the capacity.
    int GetBitPosition() const;
    void SetBitPosition(int iPos, BOOL bSetEnd);
    int GetBitSize() const { return (int)m_nEnd; }
    // end / 8 + 1: one byte more than the data needs when end is a multiple of 8 (the payload length).
    int GetByteSize() const { return (int)(m_nEnd / 8 + 1); }
    int GetBitCapacity() const { return (int)m_nCapacity; }
    // Byte index of the aligned position, or -1 (position unchanged) when it would pass the capacity.
    int AlignToByte();
    BOOL IsAllZero() const;
    char* GetBuffer() const { return m_pcBuf; }

    // Converted to UTF-8 first when the UTF-8 flag is set.
    BOOL WriteString(const GUtString& text, int iIgnored = 0) override;
    BOOL WriteInt(int iValue, int iBits) override;
    BOOL WriteFloat(float fValue, int iBits) override;
    // The bytes unconverted, whatever the UTF-8 flag.
    BOOL WriteStringRaw(const GUtString& text, int iIgnored = 0) override;
    BOOL ReadString(GUtString& text, int iIgnored = 0) override;
    BOOL ReadInt(int& iValue, int iBits) override;
    BOOL ReadFloat(float& fValue, int iBits) override;
    BOOL ReadStringRaw(GUtString& text, int iIgnored = 0) override;
    BOOL WriteData(const char* pBytes, int iCount) override;
    BOOL ReadData(char* pBytes, int iCount) override;
    virtual BOOL CopyTo(GUtStream* pStream);
    virtual BOOL CopyFrom(GUtMemoryStream* pSource);

    BOOL _WriteBits(int iValue, int iCount);
    BOOL _ReadBits(int& iValue, int iCount);
    BOOL WriteBit(BOOL b);
    BOOL ReadBit(BOOL& b);

    // The string item on bytes already in wire form (no conversion). A text of 1024 bytes or more is cut;
    // with bCutOnUTF8 the cut keeps whole UTF-8 sequences.
    BOOL _WriteStringBytes(const char* pText, int iLength, BOOL bCutOnUTF8);
    // On success pText points into the buffer at iLength bytes followed by their NUL.
    BOOL _ReadStringBytes(const char*& pText, int& iLength);

protected:
    void _FreeBuffer();
    // Byte index of the next byte boundary at or after the position (may lie past the capacity).
    uint32_t _NextByte() const { return (m_nPos + 7) >> 3; }
    void _SetReadOverflow(const char* pLine);

    uint32_t m_nPos;
    uint32_t m_nEnd;
    uint32_t m_nCapacity;
    BOOL m_bOwnBuffer;
    BOOL m_bUTF8;
    BOOL m_bRefuseOverflow;
    char* m_pcBuf;
    char* m_pcBufHead;
};

// A stream of texts: every item is kept as its text form. Nothing in the program creates one.
class GUtStringStream : public GUtStream
{
public:
    GUtStringStream();
    ~GUtStringStream() override;

    // Back to the first item.
    void Reset() override;
    // The text inside a pair of double quotes.
    BOOL WriteString(const GUtString& text, int iIgnored = 0) override;
    // The number's text; the bit count is not used.
    BOOL WriteInt(int iValue, int iBits) override;
    BOOL WriteFloat(float fValue, int iBits) override;
    // The next item as stored (quotes included); FALSE when all items are read.
    BOOL ReadString(GUtString& text, int iIgnored = 0) override;
    BOOL ReadInt(int& iValue, int iBits) override;
    BOOL ReadFloat(float& fValue, int iBits) override;
    virtual BOOL IsEnd() const;
    // The items joined by ",", every one but the last with its backslashes doubled.
    virtual void ToString(GUtString& out) const;

    int GetItemCount() const { return (int)m_Items.size(); }

private:
    std::deque<GUtString> m_Items;
    int m_iReadIndex;
};

// Single-bit values with a running index; nothing in the program creates one.
class GUtBitArray
{
public:
    explicit GUtBitArray(int n);
    ~GUtBitArray();
    GUtBitArray(const GUtBitArray&) = delete;
    GUtBitArray& operator=(const GUtBitArray&) = delete;

    void WriteBit(int iValue);
    void ReadBit(int& iValue);
    void Clear();
    // TRUE when no value is 1.
    BOOL IsAllZero() const;
    int GetIndex() const { return m_iIndex; }
    int GetSize() const { return m_iSize; }

private:
    int m_iIndex;
    int m_iSize;
    int* m_piValues;
};

// Growable byte buffer with one position for reading and writing, offered to scripts.
class GUtBuffer
{
public:
    GUtBuffer();
    ~GUtBuffer();
    GUtBuffer(const GUtBuffer&) = delete;
    GUtBuffer& operator=(const GUtBuffer&) = delete;

    // Copies at most n bytes from the position and returns how many.
    virtual DWORD Read(char* pOut, DWORD n);
    // Grows by doubling; a write the buffer cannot grow for is dropped.
    virtual void Write(const char* pIn, DWORD n);

    BOOL Seek(DWORD uPos);
    int Size() const { return m_iSize; }
    int Position() const { return m_iPosition; }
    BOOL IsEnd() const { return m_iPosition >= m_iSize; }
    DWORD Capacity() const { return m_uCapacity; }
    const char* Data() const { return m_pcData; }

    GUtBuffer& operator<<(char v) { return _Put(&v, 1); }
    GUtBuffer& operator<<(unsigned char v) { return _Put(&v, 1); }
    GUtBuffer& operator<<(int v) { return _Put(&v, 4); }
    GUtBuffer& operator<<(unsigned int v) { return _Put(&v, 4); }
    // long is 4 bytes in the buffer's format, whatever its width here.
    GUtBuffer& operator<<(long v) { return *this << (int32_t)v; }
    GUtBuffer& operator<<(unsigned long v) { return *this << (uint32_t)v; }
    GUtBuffer& operator<<(float v) { return _Put(&v, 4); }
    GUtBuffer& operator<<(double v) { return _Put(&v, 8); }
    // A text's bytes without terminator.
    GUtBuffer& operator<<(const char* pText);
    GUtBuffer& operator<<(const GUtString& text);

    GUtBuffer& operator>>(char& v) { return _Get(&v, 1); }
    GUtBuffer& operator>>(unsigned char& v) { return _Get(&v, 1); }
    GUtBuffer& operator>>(int& v) { return _Get(&v, 4); }
    GUtBuffer& operator>>(unsigned int& v) { return _Get(&v, 4); }
    GUtBuffer& operator>>(long& v);
    GUtBuffer& operator>>(unsigned long& v);
    GUtBuffer& operator>>(float& v) { return _Get(&v, 4); }
    GUtBuffer& operator>>(double& v) { return _Get(&v, 8); }

private:
    GUtBuffer& _Put(const void* p, DWORD n)
    {
        Write(static_cast<const char*>(p), n);
        return *this;
    }
    GUtBuffer& _Get(void* p, DWORD n)
    {
        Read(static_cast<char*>(p), n);
        return *this;
    }

    char* m_pcData;
    DWORD m_uCapacity;
    int m_iSize;
    int m_iPosition;
};
