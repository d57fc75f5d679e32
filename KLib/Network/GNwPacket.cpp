/*
 * Keeps a packet as one flat byte buffer, header first, and seals, opens and reassembles it in
 * place. The sequence number must be in the header before Encrypt, and SetCheckSum must come after
 * it; the receiver runs CheckCheckSum before Decrypt, since the checksum covers the enciphered
 * bytes. Both peers hold a GNwEncryptor whose two generators move one step per packet whatever its
 * length, which lets Decrypt step over lost packets. For a message in pieces, CopyHeaderFrom
 * prepares the target and AddPiece then fills it.
 */
#include "KLib/Network/GNwPacket.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfSettings.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string>

#include <libdeflate.h>

// The order must follow GNwPacketType. PacketType() can return up to 127, so a received type needs
// a range check before it indexes this table.
const char* const g_apcPacketTypeName[9] = {
    "PT_GUARANTEED_URGENT",
    "PT_GUARANTEED_ORDERED",
    "PT_GUARANTEED_NOT_ORDERED",
    "PT_TIME_CRITICAL",
    "PT_NOT_GUARANTEED",
    "PT_MOST_RECENT",
    "PT_SYSTEM_PACKET",
    "PT_ACK",
    "PT_DUMMY",
};

namespace
{
// Built-in cipher sets; servers are configured with the same values.
const GNwCipherConstants kDefaultCipher[2] = {
    {{0x3C6EF372u, 0x0019660Du, 0x6C078965u, 0x41C64E6Du}},
    {{0x9E3779B9u, 0x2545F491u, 0x7F4A7C15u, 0x5851F42Du}},
};

const char* const kCipherSetting[2] = {"PACKET_CIPHER_TCP", "PACKET_CIPHER_UDP"};
} // namespace

DWORD GNwCrc32(const BYTE* pData, int n)
{
    GUT_ASSERT(n >= 1);
    return DWORD(libdeflate_crc32(0, pData, size_t(n)));
}

// Accepts four numbers separated by commas or white space, and takes a setting whole or not at
// all: one bad word makes the function return the built-in set, never a mix.
GNwCipherConstants GNwGetCipherConstants(int iSet)
{
    GUT_ASSERT(iSet == 0 || iSet == 1);
    std::string sValue = Pf::GetSetting(kCipherSetting[iSet], std::string());
    if (sValue.empty())
        return kDefaultCipher[iSet];
    for (char& c : sValue)
        if (c == ',')
            c = ' ';
    std::istringstream in(sValue);
    GNwCipherConstants result{};
    for (int i = 0; i < 4; ++i)
    {
        std::string sWord;
        char* pEnd = nullptr;
        if (!(in >> sWord))
            break;
        // Base 0 also reads a leading zero as octal, so 010 means 8. A number too large for 64
        // bits comes back as the maximum and fails the 32-bit test below.
        unsigned long long u = std::strtoull(sWord.c_str(), &pEnd, 0);
        if (*pEnd != 0 || u > 0xFFFFFFFFull)
            break;
        result.dwaValue[i] = DWORD(u);
        if (i == 3)
        {
            // A fifth word makes the setting invalid, so the result is returned only when nothing
            // follows the fourth.
            std::string sRest;
            if (!(in >> sRest))
                return result;
        }
    }
    debug_out << "GNwGetCipherConstants: setting " << kCipherSetting[iSet]
              << " is not four 32-bit numbers, the built-in set is used\n";
    return kDefaultCipher[iSet];
}

GNwEncryptor::GNwEncryptor(DWORD dwWordAddend, DWORD dwWordMultiplier, DWORD dwBodyAddend,
                           DWORD dwBodyMultiplier)
    : m_pWord(new GNwKeyStream(dwWordAddend, dwWordMultiplier)),
      m_pBody(new GNwKeyStream(dwBodyAddend, dwBodyMultiplier)), m_dwaCommitted{0, 0}, m_dwaTrial{0, 0}
{
}

GNwEncryptor::GNwEncryptor(const GNwCipherConstants& c)
    : GNwEncryptor(c.dwaValue[0], c.dwaValue[1], c.dwaValue[2], c.dwaValue[3])
{
}

GNwEncryptor::~GNwEncryptor()
{
    delete m_pWord;
    delete m_pBody;
}

// Replaces the running states but not the constants or the saved states; a restore before the next
// save would undo it. The shift drops the top bit: 0x80000001 gives the body generator 2.
void GNwEncryptor::Reseed(DWORD dwValue)
{
    m_pWord->m_dwState = dwValue;
    m_pBody->m_dwState = dwValue << 1;
}

void GNwEncryptor::SaveCommitted()
{
    m_dwaCommitted[0] = m_pWord->m_dwState;
    m_dwaCommitted[1] = m_pBody->m_dwState;
}

void GNwEncryptor::RestoreCommitted()
{
    m_pWord->m_dwState = m_dwaCommitted[0];
    m_pBody->m_dwState = m_dwaCommitted[1];
}

// The trial state is where the packet being opened begins, after any lost ones were stepped over;
// the committed state is where the generators stood before the call.
void GNwEncryptor::SaveTrial()
{
    m_dwaTrial[0] = m_pWord->m_dwState;
    m_dwaTrial[1] = m_pBody->m_dwState;
}

void GNwEncryptor::RestoreTrial()
{
    m_pWord->m_dwState = m_dwaTrial[0];
    m_pBody->m_dwState = m_dwaTrial[1];
}

void GNwEncryptor::StepBoth(int n)
{
    for (int i = 0; i < n; ++i)
    {
        m_pWord->Step();
        m_pBody->Step();
    }
}

// XOR is its own inverse, so the same call masks a value and recovers it, provided the generator
// is in the same state. Only the chosen generator steps.
DWORD GNwEncryptor::NextWord(int iGenerator, DWORD dwValue)
{
    GNwKeyStream* g = _Gen(iGenerator);
    DWORD dwResult = dwValue ^ g->m_dwState;
    g->Step();
    return dwResult;
}

void GNwEncryptor::XorStream(int iGenerator, BYTE* pData, int n)
{
    GNwKeyStream* g = _Gen(iGenerator);
    // Local copies: byte stores could alias the generator and force a reload on every byte.
    DWORD dwState = g->m_dwState;
    // The recurrence below repeats GNwKeyStream::Step and must stay identical to it, because
    // StepBoth moves the same generators through Step.
    const DWORD dwAddend = g->m_dwAddend, dwMultiplier = g->m_dwMultiplier;
    // Each keystream word covers four bytes, its low byte first: whole words while four bytes are left,
    // so that only the recurrence limits the speed.
    int i = 0;
    for (; n - i >= 4; i += 4)
    {
        GUtPutLE32(pData + i, GUtGetLE32(pData + i) ^ dwState);
        DWORD t = (~dwState + dwAddend) * dwMultiplier;
        dwState = t ^ DWORD(int32_t(t) >> 16);
    }
    // One to three leftover bytes use up a whole keystream word: 6 bytes take two words. Splitting
    // a range anywhere but at a multiple of four would therefore change the result.
    if (i < n)
    {
        DWORD dwWord = dwState;
        DWORD t = (~dwState + dwAddend) * dwMultiplier;
        dwState = t ^ DWORD(int32_t(t) >> 16);
        for (int j = 0; i + j < n; ++j)
            pData[i + j] ^= BYTE(dwWord >> (8 * j));
    }
    g->m_dwState = dwState;
}

// A new packet claims its full capacity as its length, as a single piece of type PT_DUMMY. With a
// negative capacity there is no header, so the field accessors must not be used until
// AttachBuffer.
GNwPacket::GNwPacket(int iCapacity, BOOL bLarge)
    : m_baPieceFlag{}, m_nPiecesReceived(0), m_pcHeader(nullptr), m_nAllocSize(0), m_Age(-1.0f),
      m_bPrepared(FALSE), m_nCurrentPos(0), m_nHeaderSize(GNW_HEADER_SIZE), m_nCapacity(0),
      m_nBufferLength(0), m_bOwned(false)
{
    if (iCapacity > GNW_MAX_PAYLOAD && !bLarge)
        GUT_ASSERT(0);
    if (iCapacity < 0)
        return;
    // For capacity 100 this allocates 142 bytes: 22 of header, 100 of payload, one 0xFF end byte
    // and 19 spare. GNwReceiveChannel::HeldBytesOf counts the same 42 and must change with it.
    m_nAllocSize = iCapacity + 42;
    m_pcHeader = new (std::nothrow) BYTE[m_nAllocSize];
    if (!m_pcHeader)
        debug_out << "GNwPacket:Error, cannot allocate memory\n";
    GUT_ASSERT(m_pcHeader != 0);
    std::memset(m_pcHeader, 0, size_t(GNW_HEADER_SIZE + iCapacity + 1));
    m_pcHeader[GNW_HEADER_SIZE + iCapacity] = 0xFF;
    m_bOwned = true;
    m_nCapacity = iCapacity;
    m_nBufferLength = GNW_HEADER_SIZE + iCapacity;
    SetLength(iCapacity);
    SetPieceCount(1);
    SetPacketType(PT_DUMMY);
    RemapHeader();
}

GNwPacket::~GNwPacket()
{
    if (m_bOwned)
        delete[] m_pcHeader;
}

void GNwPacket::RemapHeader()
{
    // Header fields are read at fixed offsets of m_pcHeader; nothing is cached.
}

DWORD GNwPacket::_U32(int iOffset) const
{
    return GUtGetLE32(m_pcHeader + iOffset);
}

void GNwPacket::_SetU32(int iOffset, DWORD dw)
{
    GUtPutLE32(m_pcHeader + iOffset, dw);
}

// Guards the cipher and checksum methods, which run up to the length the header claims.
BOOL GNwPacket::LengthFits() const
{
    if (!m_pcHeader)
        return FALSE;
    int iLength = TotalLength();
    return iLength >= GNW_HEADER_SIZE && iLength <= m_nBufferLength;
}

// Masks the length into the cipher word, the sequence number with that word's low 16 bits, and
// everything from byte 12 on with the body stream. The length in bytes 0 and 1 stays readable.
BOOL GNwPacket::Encrypt(GNwEncryptor& encryptor)
{
    if (!LengthFits())
        return FALSE;
    int iLength = TotalLength();
    encryptor.SaveCommitted();
    DWORD dwWord = encryptor.NextWord(0, DWORD(iLength));
    _SetU32(2, dwWord);
    _SetU16(10, WORD(_U16(10) ^ (dwWord & 0xFFFF)));
    encryptor.XorStream(1, m_pcHeader + 12, iLength - 12);
    // The body stream took many steps, so both generators go back and advance by exactly one.
    encryptor.RestoreCommitted();
    encryptor.StepBoth(1);
    return TRUE;
}

// Without bCommit the packet is still deciphered in place, but the generators and iLastReceived
// stay as they were.
BOOL GNwPacket::Decrypt(GNwEncryptor& encryptor, int& iLastReceived, BOOL bCommit)
{
    // A header that claims more bytes than were received is refused before any byte is read.
    if (!LengthFits())
    {
        debug_out << "GNwPacket::Decrypt(), size check fail\n";
        return FALSE;
    }
    int iLength = TotalLength();
    encryptor.SaveCommitted();
    encryptor.SaveTrial();
    DWORD dwWord = _U32(2);
    int iSeq = int(_U16(10) ^ (dwWord & 0xFFFF));
    int d = iSeq - iLastReceived;
    // Distances are taken on a circle of 65530. After 65529, number 0 gives -65529 and wraps to 1,
    // the next packet; after 100, number 98 gives -2 and is refused as late.
    if (d < 0)
    {
        if (-d <= 32765)
        {
            debug_out << "GNwPacket::Encounter an out-of-order packet, undecryptable\n";
            return FALSE;
        }
        d += GNW_SEQ_RANGE;
        if (d < 0)
            return FALSE;
    }
    if (d == 0)
    {
        debug_out << "GNwPacket::Decrypt(), duplicated packet received\n";
        return FALSE;
    }
    // After 10, number 13 gives d = 3: two steps pass over 11 and 12 and reach the state the
    // sender used for 13.
    if (d > 1)
        encryptor.StepBoth(d - 1);
    encryptor.SaveTrial();
    // The word matches only if the length and the generator state agree with the sender's. On a
    // mismatch the generators go back, so a bad packet cannot put later ones out of step.
    if (encryptor.NextWord(0, DWORD(iLength)) != dwWord)
    {
        debug_out << "GNwPacket::Decrypt(), size check fail\n";
        encryptor.RestoreCommitted();
        return FALSE;
    }
    encryptor.XorStream(1, m_pcHeader + 12, iLength - 12);
    _SetU16(10, WORD(iSeq));
    if (bCommit)
    {
        encryptor.RestoreTrial();
        iLastReceived = iSeq;
        encryptor.StepBoth(1);
    }
    else
        encryptor.RestoreCommitted();
    return TRUE;
}

void GNwPacket::SetCheckSum()
{
    if (!LengthFits())
        return;
    // The field lies inside the bytes it covers, so both sides compute the CRC with it set to
    // zero.
    _SetU32(6, 0);
    _SetU32(6, GNwCrc32(m_pcHeader, TotalLength()));
}

BOOL GNwPacket::CheckCheckSum()
{
    if (!LengthFits())
    {
        debug_out << "GNwPacket::CheckCheckSum(), checksum fail\n";
        return FALSE;
    }
    DWORD dwField = _U32(6);
    // The field stays zero afterwards, so a received packet is meant to be checked once.
    _SetU32(6, 0);
    if (GNwCrc32(m_pcHeader, TotalLength()) != dwField)
    {
        debug_out << "GNwPacket::CheckCheckSum(), checksum fail\n";
        return FALSE;
    }
    return TRUE;
}

// Copies bytes 12 to 21, from the type to the uncompressed length; the target keeps its own
// length, cipher word, checksum and sequence number.
void GNwPacket::CopyHeaderFrom(const GNwPacket& piece)
{
    std::memcpy(m_pcHeader + 12, piece.m_pcHeader + 12, 10);
    m_nPiecesReceived = 0;
    int n = PieceCount() < GNW_MAX_PIECES ? PieceCount() : GNW_MAX_PIECES;
    for (int i = 0; i < n; ++i)
        m_baPieceFlag[i] = FALSE;
}

// Needs CopyHeaderFrom first, for the piece count and size. Pieces may come in any order: with
// size 1000 and three pieces, a last one of 200 bytes lands at offset 2000 and sets the length to
// 2200. FALSE means refused or merely not complete yet.
BOOL GNwPacket::AddPiece(const GNwPacket& piece)
{
    int i = piece.PieceIndex();
    if (i >= PieceCount() || i >= GNW_MAX_PIECES || m_baPieceFlag[i])
        return FALSE;
    int iSize = piece.PieceSize();
    int iPayload = piece.PayloadLength();
    // A piece must fit its slot and the slot must lie inside this packet's capacity.
    if (iSize != PieceSize() || iPayload < 0 || iPayload > iSize || i * iSize + iPayload > m_nCapacity ||
        (i < PieceCount() - 1 && iPayload != iSize))
        return FALSE;
    std::memcpy(Payload() + i * iSize, piece.Payload(), size_t(iPayload));
    m_baPieceFlag[i] = TRUE;
    ++m_nPiecesReceived;
    // The last piece ends the message, whatever the capacity beyond it.
    if (i == PieceCount() - 1)
        SetLength(i * iSize + iPayload);
    return m_nPiecesReceived == PieceCount();
}

void GNwPacket::AttachBuffer(BYTE* pBuffer, int iSize)
{
    if (m_pcHeader)
    {
        {
            GUtLogLevelGuard level(1);
            debug_out << "GNwPacket: detaching an existing buffer, might cause memory leak\n";
        }
        GUT_ASSERT(0);
    }
    m_pcHeader = pBuffer;
    m_bOwned = false;
    m_nAllocSize = iSize;
    m_nBufferLength = iSize;
    // Zero capacity makes AddPiece refuse any piece with payload for a window, while LengthFits
    // goes by the window's size. The read position is not reset here.
    m_nCapacity = 0;
    RemapHeader();
}

// The packet no longer frees the buffer; if the constructor allocated it, the caller must release
// it with delete[].
BYTE* GNwPacket::DetachBuffer()
{
    BYTE* p = m_pcHeader;
    m_pcHeader = nullptr;
    m_bOwned = false;
    m_nAllocSize = 0;
    m_nBufferLength = 0;
    m_nCapacity = 0;
    return p;
}

// The limit is the buffer size, not the header's length; stopping at PayloadLength is up to the
// caller.
BYTE GNwPacket::ReadByte()
{
    GUT_ASSERT(m_nHeaderSize + m_nCurrentPos < m_nAllocSize);
    return m_pcHeader[GNW_HEADER_SIZE + m_nCurrentPos++];
}
