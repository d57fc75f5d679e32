// Arbitrary bytes as a received TCP stream: the buffer cuts them into packets in chunks chosen by the
// input, each packet is checked, deciphered and filed into its channel, and the channels are drained.
// A control byte can repair checksums, so that the decipher, type and reassembly checks are reached, or
// hand the chunks to a twin connection as datagrams.
#include "KLib/Network/GNwPacketBuffer.h"
#include "KLib/Network/GNwTCPSocket.h"
#include "KLib/Network/GNwTwinSocket.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
void IgnoreMessage(int, const char*, const char*) {}

// The log's lines go nowhere (the fuzzer keeps its own handle on standard error).
struct QuietLog
{
    QuietLog()
    {
        debug_out.SetErrorFileOutput(FALSE);
        debug_out.SetWarningFileOutput(FALSE);
        debug_out.SetDisplayCallback(IgnoreMessage);
        if (FILE* pNull = std::fopen("/dev/null", "w"))
            stderr = pNull;
    }
};

class ChunkSource : public GNwByteSource
{
  public:
    ChunkSource(const uint8_t* pData, size_t n, uint8_t bChunk) : m_pData(pData), m_n(n), m_uChunk(bChunk) {}
    int Receive(void* pBuffer, int n) override
    {
        if (m_iPos >= m_n)
            return 0;
        // Chunk sizes vary with the position, so reads split packets in many ways.
        size_t k = size_t(1 + (m_uChunk * (m_iPos + 7)) % 700);
        if (k > size_t(n))
            k = size_t(n);
        if (k > m_n - m_iPos)
            k = m_n - m_iPos;
        std::memcpy(pBuffer, m_pData + m_iPos, k);
        m_iPos += k;
        return int(k);
    }
    bool Done() const { return m_iPos >= m_n; }

  private:
    const uint8_t* m_pData;
    size_t m_n;
    size_t m_iPos = 0;
    uint32_t m_uChunk;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t n)
{
    static QuietLog s_Quiet;
    if (n < 2)
        return 0;
    uint8_t bMode = pData[0];
    if (bMode & 4)
    {
        static GNwTwinSocket* s_pTwin = []
        {
            GNwTwinSocket::Init();
            return new GNwTwinSocket(0, 5, 10, 5, 120, 500000, 8, nullptr);
        }();
        static BYTE s_baDatagram[GNW_MAX_PACKET + 1];
        ChunkSource datagrams(pData + 2, n - 2, pData[1]);
        GNwSockAddr from;
        for (int i = 0; i < 256 && !datagrams.Done(); ++i)
        {
            int k = datagrams.Receive(s_baDatagram, int(sizeof(s_baDatagram)));
            s_pTwin->_ReceiveDatagram(s_baDatagram, k, from);
            while (GNwPacket* pOut = s_pTwin->GetPacket(FALSE))
                delete pOut;
        }
        g_iNetErrorCode = 0;
        return 0;
    }
    ChunkSource source(pData + 2, n - 2, pData[1]);
    GNwPacketBuffer buffer;
    GNwTCPSocket connection(0, 0, 0, 0, 0, 0, 500000, 0);
    for (int iRound = 0; iRound < 512; ++iRound)
    {
        int iResult = 0;
        GNwPacket* p = buffer.Receive(source, iResult);
        if (iResult == GNwPacketBuffer::RESULT_BAD_LENGTH)
            break;
        if (!p)
        {
            if (source.Done())
                break;
            continue;
        }
        if (bMode & 1)
            p->SetCheckSum();
        if (bMode & 2)
        {
            // Straight into the channels, past the cipher.
            int iType = p->PacketType();
            if (iType < 7)
                connection.ReceiveChannel(iType)->PutPacket(*p);
        }
        else
            connection._ReceiveTCPPacket(*p);
        while (GNwPacket* pOut = connection.GetPacket(FALSE))
        {
            if (pOut->PayloadLength() > 0)
                (void)pOut->Payload()[pOut->PayloadLength() - 1];
            delete pOut;
        }
    }
    g_iNetErrorCode = 0;
    return 0;
}
