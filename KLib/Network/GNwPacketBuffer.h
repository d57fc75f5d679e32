#pragma once
// Cuts a TCP byte stream into packets. A packet stays in the byte area, seen through a window packet,
// until the next call.
#include "KLib/Network/GNwPacket.h"

class GNwSocket;

// The byte source of the buffer: a socket, or anything that behaves like its Receive.
class GNwByteSource
{
  public:
    virtual ~GNwByteSource() {}
    // Bytes received (at most n), 0 when none are ready, negative on failure or close.
    virtual int Receive(void* pBuffer, int n) = 0;
};

class GNwPacketBuffer
{
  public:
    enum
    {
        AREA_SIZE = 65592,
        // A header claiming this many bytes or fewer/more is refused.
        MIN_LENGTH = GNW_HEADER_SIZE,
        MAX_LENGTH = 32790,
    };
    GNwPacketBuffer();
    ~GNwPacketBuffer();
    GNwPacketBuffer(const GNwPacketBuffer&) = delete;
    GNwPacketBuffer& operator=(const GNwPacketBuffer&) = delete;

    // The next whole packet, or null. iResult receives the socket's result (0 when nothing was asked).
    // A header whose total length lies outside 22..32790 gives null and iResult RESULT_BAD_LENGTH; the
    // buffer is then emptied, since the stream can no longer be cut.
    GNwPacket* Receive(GNwSocket& socket, int& iResult);
    GNwPacket* Receive(GNwByteSource& source, int& iResult);
    void Clear();

    int Front() const { return m_nFront; }
    int End() const { return m_nEnd; }

    enum
    {
        RESULT_BAD_LENGTH = -100
    };

  private:
    template <typename Source> GNwPacket* _Receive(Source& source, int& iResult);

    BYTE* m_pcArea;
    GNwPacket m_Window;
    int m_nFront;
    int m_nEnd;
};
