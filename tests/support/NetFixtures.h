#pragma once
// Helpers for the network tests: a TCP connection whose socket takes at most a given number of bytes
// per send, and a connected loopback pair.
#include "FakeClock.h"
#include "KLib/Network/GNwTCPSocket.h"

#include <functional>
#include <memory>

// A TCP connection whose sends the test limits: pLimit gives the most bytes the next send may hand to
// the socket (0: the socket takes nothing); null leaves sends alone.
class LimitedTCPSocket : public GNwTCPSocket
{
  public:
    LimitedTCPSocket() : GNwTCPSocket(0, 0, 0, 0, 0, 0, 500000, 0) {}
    explicit LimitedTCPSocket(GNwSocket* pAccepted) : GNwTCPSocket(pAccepted) {}

    int _SendPacket(GNwPacket* pPacket, BOOL bTCP, int iOffset) override;

    std::function<int(int iRest)> m_Limit;
    int m_iAttempts = 0;

  private:
    int m_iLimitNow = 0;
};

// A port of 127.0.0.1 that was free a moment ago: nothing listens there.
int UnusedLoopbackPort();

// A connected pair over 127.0.0.1 on an ephemeral port; the listener is gone when this returns.
// Both are in the connection list; Run pumps them. False when the pair could not be made in time.
bool MakeLoopbackPair(FakeClock& clock, std::unique_ptr<LimitedTCPSocket>& client,
                      std::unique_ptr<LimitedTCPSocket>& server);
