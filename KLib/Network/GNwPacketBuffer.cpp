#include "KLib/Network/GNwPacketBuffer.h"

#include "KLib/Network/GNwSocket.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"

#include <cstring>

GNwPacketBuffer::GNwPacketBuffer() : m_pcArea(new BYTE[AREA_SIZE]), m_Window(-1), m_nFront(0), m_nEnd(0)
{
    std::memset(m_pcArea, 0, AREA_SIZE);
}

GNwPacketBuffer::~GNwPacketBuffer()
{
    m_Window.DetachBuffer();
    delete[] m_pcArea;
}

void GNwPacketBuffer::Clear()
{
    m_Window.DetachBuffer();
    m_nFront = 0;
    m_nEnd = 0;
}

GNwPacket* GNwPacketBuffer::Receive(GNwSocket& socket, int& iResult)
{
    return _Receive(socket, iResult);
}
GNwPacket* GNwPacketBuffer::Receive(GNwByteSource& source, int& iResult)
{
    return _Receive(source, iResult);
}

template <typename Source> GNwPacket* GNwPacketBuffer::_Receive(Source& source, int& iResult)
{
    iResult = 0;
    GUT_ASSERT(m_nFront <= m_nEnd);
    if (m_nFront == m_nEnd)
        m_nFront = m_nEnd = 0;
    m_Window.DetachBuffer();

    int iHeld = m_nEnd - m_nFront;
    int iLength = iHeld >= 2 ? (m_pcArea[m_nFront] | (m_pcArea[m_nFront + 1] << 8)) : 0;
    if (iHeld >= 2 && (iLength < MIN_LENGTH || iLength > MAX_LENGTH))
    {
        // Bytes behind a length that cannot be a packet cannot be cut any more.
        Clear();
        iResult = RESULT_BAD_LENGTH;
        return nullptr;
    }

    int iAsk;
    if (iHeld == 0)
        iAsk = GNW_MAX_PACKET + 1;
    else if (iHeld == 1)
        iAsk = GNW_HEADER_SIZE;
    else
        iAsk = iLength - iHeld;
    if (iAsk > AREA_SIZE - m_nEnd)
        iAsk = AREA_SIZE - m_nEnd;
    if (iAsk > 0)
    {
        int r = source.Receive(m_pcArea + m_nEnd, iAsk);
        iResult = r;
        if (r > 0)
            m_nEnd += r > iAsk ? iAsk : r;
    }

    iHeld = m_nEnd - m_nFront;
    if (iHeld < 2)
        return nullptr;
    iLength = m_pcArea[m_nFront] | (m_pcArea[m_nFront + 1] << 8);
    if (iLength < MIN_LENGTH || iLength > MAX_LENGTH)
    {
        Clear();
        iResult = RESULT_BAD_LENGTH;
        return nullptr;
    }
    if (iHeld < GNW_HEADER_SIZE || iHeld < iLength)
        return nullptr;
    m_Window.AttachBuffer(m_pcArea + m_nFront, iLength);
    m_nFront += iLength;
    return &m_Window;
}
