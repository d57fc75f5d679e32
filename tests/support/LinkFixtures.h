#pragma once
// Helpers for the tests of links, stubs and the application object: a connected pair of links over
// 127.0.0.1, and a loop that runs the network until a condition holds (bounded in real time, no sleeps).
#include "FakeClock.h"
#include "KLib/GDS/GDsTransportLayer.h"

#include <functional>

// Runs the transport layer and pStep until bDone returns true; false after 5 s of real time.
bool RunNetworkUntil(const std::function<bool()>& bDone, const std::function<void()>& pStep = nullptr);

// A listener, a connecting link and the link the listener accepted, all in the transport layer's list.
struct LinkPair
{
    GDsTransportLayerLink* pListener = nullptr;
    GDsTransportLayerLink* pClient = nullptr;
    GDsTransportLayerLink* pServer = nullptr;
};
bool MakeLinkPair(FakeClock& clock, LinkPair& pair, int iProtocol = 1);

// The listen address as a connector would use it.
GDsAddress LoopbackAddress(GDsTransportLayerLink* pListener);
