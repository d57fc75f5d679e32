#pragma once
// One network packet: a 22-byte header and up to 32768 payload bytes, its CRC-32 and the two-generator
// keystream cipher that numbers and enciphers it. All header fields are little-endian.
#include "KLib/Network/GNwSocket.h"
#include "KLib/Utility/GUtTimer.h"
#include "KLib/Utility/GUtTypes.h"

enum GNwPacketType
{
    PT_GUARANTEED_URGENT = 0,
    PT_GUARANTEED_ORDERED = 1,
    PT_GUARANTEED_NOT_ORDERED = 2,
    PT_TIME_CRITICAL = 3,
    PT_NOT_GUARANTEED = 4,
    PT_MOST_RECENT = 5,
    PT_SYSTEM_PACKET = 6,
    PT_ACK = 7,
    PT_DUMMY = 8,
};

// Names of the nine packet types, indexed by type.
extern const char* const g_apcPacketTypeName[9];

enum
{
    GNW_HEADER_SIZE = 22,
    GNW_MAX_PAYLOAD = 32768,
    GNW_MAX_PACKET = GNW_HEADER_SIZE + GNW_MAX_PAYLOAD,
    GNW_MAX_PIECES = 8,
    GNW_SEQ_RANGE = 65530,
    GNW_MSGNO_RANGE = 65531,
};

// CRC-32 of IEEE 802.3, as zlib computes it; n is at least 1.
DWORD GNwCrc32(const BYTE* pData, int n);

class GNwKeyStream
{
  public:
    GNwKeyStream(DWORD dwAddend, DWORD dwMultiplier)
        : m_dwState(dwAddend ^ dwMultiplier), m_dwAddend(dwAddend), m_dwMultiplier(dwMultiplier)
    {
    }
    void Step()
    {
        DWORD t = (~m_dwState + m_dwAddend) * m_dwMultiplier;
        m_dwState = t ^ DWORD(int32_t(t) >> 16);
    }

    DWORD m_dwState;
    DWORD m_dwAddend;
    DWORD m_dwMultiplier;
};

// The four constants of one cipher set: word addend, word multiplier, body addend, body multiplier.
struct GNwCipherConstants
{
    DWORD dwaValue[4];
};
// Set 0 serves the TCP stream, set 1 the UDP path; settings "PACKET_CIPHER_TCP" and "PACKET_CIPHER_UDP"
// (four numbers, decimal or 0x-hex) replace the built-in values. Both peers must use the same sets.
GNwCipherConstants GNwGetCipherConstants(int iSet);

class GNwEncryptor
{
  public:
    GNwEncryptor(DWORD dwWordAddend, DWORD dwWordMultiplier, DWORD dwBodyAddend, DWORD dwBodyMultiplier);
    explicit GNwEncryptor(const GNwCipherConstants& constants);
    ~GNwEncryptor();
    GNwEncryptor(const GNwEncryptor&) = delete;
    GNwEncryptor& operator=(const GNwEncryptor&) = delete;

    void Reseed(DWORD dwValue);
    void SaveCommitted();
    void RestoreCommitted();
    void SaveTrial();
    void RestoreTrial();
    void StepBoth(int n);
    DWORD NextWord(int iGenerator, DWORD dwValue);
    void XorStream(int iGenerator, BYTE* pData, int n);

    DWORD GetState(int iGenerator) const { return _Gen(iGenerator)->m_dwState; }

  private:
    GNwKeyStream* _Gen(int iGenerator) const { return iGenerator == 0 ? m_pWord : m_pBody; }

    GNwKeyStream* m_pWord;
    GNwKeyStream* m_pBody;
    DWORD m_dwaCommitted[2];
    DWORD m_dwaTrial[2];
};

class GNwPacket
{
  public:
    // A negative capacity builds a packet without buffer, a window onto received bytes.
    GNwPacket(int iCapacity, BOOL bLarge = FALSE);
    virtual ~GNwPacket();
    virtual void RemapHeader();
    GNwPacket(const GNwPacket&) = delete;
    GNwPacket& operator=(const GNwPacket&) = delete;

    int TotalLength() const { return _U16(0); }
    int PayloadLength() const { return TotalLength() - GNW_HEADER_SIZE; }
    void SetLength(int iPayloadLength) { _SetU16(0, WORD(GNW_HEADER_SIZE + iPayloadLength)); }
    BYTE* Payload() const { return m_pcHeader ? m_pcHeader + GNW_HEADER_SIZE : nullptr; }
    BYTE* Header() const { return m_pcHeader; }
    // Payload bytes the buffer can hold (0 for a window).
    int Capacity() const { return m_nCapacity; }
    // Bytes of the buffer that a header may claim: header plus capacity, or the attached window's size.
    int BufferLength() const { return m_nBufferLength; }

    int PacketType() const { return m_pcHeader[12] & 0x7F; }
    void SetPacketType(int iType) { m_pcHeader[12] = BYTE((m_pcHeader[12] & 0x80) | (iType & 0x7F)); }
    int Lifetime() const { return m_pcHeader[13]; }
    void SetLifetime(int iLifetime) { m_pcHeader[13] = BYTE(iLifetime); }
    int MessageNo() const { return _U16(14); }
    void SetMessageNo(int iNo) { _SetU16(14, WORD(iNo)); }
    int PieceCount() const { return m_pcHeader[16]; }
    void SetPieceCount(int n) { m_pcHeader[16] = BYTE(n); }
    int PieceIndex() const { return m_pcHeader[17]; }
    void SetPieceIndex(int i) { m_pcHeader[17] = BYTE(i); }
    int PieceSize() const { return _U16(18); }
    void SetPieceSize(int n) { _SetU16(18, WORD(n)); }
    int UncompressedLength() const { return _U16(20); }
    int SeqField() const { return _U16(10); }
    void SetSeqField(int iSeq) { _SetU16(10, WORD(iSeq)); }
    DWORD CheckSumField() const { return _U32(6); }
    DWORD CipherWordField() const { return _U32(2); }

    BOOL Encrypt(GNwEncryptor& encryptor);
    BOOL Decrypt(GNwEncryptor& encryptor, int& iLastReceived, BOOL bCommit);
    void SetCheckSum();
    BOOL CheckCheckSum();

    void CopyHeaderFrom(const GNwPacket& piece);
    BOOL AddPiece(const GNwPacket& piece);
    BOOL AllPiecesReceived() const { return m_nPiecesReceived == PieceCount(); }
    int PiecesReceived() const { return m_nPiecesReceived; }

    // Takes a buffer of iSize bytes that the packet does not own (a window onto received bytes).
    void AttachBuffer(BYTE* pBuffer, int iSize);
    BYTE* DetachBuffer();

    void RestartAge() { m_Age.Reset(FALSE); }
    float Age() const { return m_Age.GetElapsedTime(); }

    // Set once the sequence number, cipher and checksum are in, so a resend changes nothing.
    BOOL IsPrepared() const { return m_bPrepared; }
    void SetPrepared(BOOL bPrepared) { m_bPrepared = bPrepared; }

    void ResetReadPos() { m_nCurrentPos = 0; }
    BYTE ReadByte();

    const GNwSockAddr& PeerAddr() const { return m_PeerAddr; }
    void SetPeerAddr(const GNwSockAddr& addr) { m_PeerAddr = addr; }

    // Whether the header's total length lies in 22 .. the bytes the buffer holds.
    BOOL LengthFits() const;

  private:
    int _U16(int iOffset) const { return m_pcHeader[iOffset] | (m_pcHeader[iOffset + 1] << 8); }
    void _SetU16(int iOffset, WORD w)
    {
        m_pcHeader[iOffset] = BYTE(w);
        m_pcHeader[iOffset + 1] = BYTE(w >> 8);
    }
    DWORD _U32(int iOffset) const;
    void _SetU32(int iOffset, DWORD dw);

    BOOL m_baPieceFlag[GNW_MAX_PIECES];
    int m_nPiecesReceived;
    BYTE* m_pcHeader;
    int m_nAllocSize;
    GUtTimer m_Age;
    BOOL m_bPrepared;
    int m_nCurrentPos;
    int m_nHeaderSize;
    GNwSockAddr m_PeerAddr;
    int m_nCapacity;
    int m_nBufferLength;
    bool m_bOwned;
};
