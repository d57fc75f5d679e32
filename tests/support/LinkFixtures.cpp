/*
 * Drives the shared transport layer by polling: each round runs the network once, then the
 * caller's step, until the condition holds or the time is up. Linking a pair uses this loop to
 * repeat the connect and accept calls.
 */
#include "LinkFixtures.h"

#include "KLib/GDS/GDsBase.h"

#include <chrono>

bool RunNetworkUntil(const std::function<bool()>& bDone, const std::function<void()>& pStep)
{
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!bDone())
    {
        // Checked between rounds only, so a step that blocks can overrun the limit. A condition
        // that already holds returns true without running the network.
        if (std::chrono::steady_clock::now() > tEnd)
            return false;
        GDsTransportLayer::Instance()->Run();
        if (pStep)
            pStep();
    }
    return true;
}

GDsAddress LoopbackAddress(GDsTransportLayerLink* pListener)
{
    GDsAddress address;
    pListener->GetLocalAddress(address);
    // The port comes from the bound listener, since binding to port 0 lets the system choose one.
    address.m_sHost = "127.0.0.1";
    return address;
}

bool MakeLinkPair(FakeClock& clock, LinkPair& pair, int iProtocol)
{
    GDsTransportLayer* pLayer = GDsTransportLayer::Instance();
    pair.pListener = pLayer->CreateLink(iProtocol);
    if (pair.pListener->BindAndListen(GDsAddress("127.0.0.1", 0), 0) != 1)
        return false;
    pair.pClient = pLayer->CreateLink(iProtocol);
    pair.pClient->SetRemoteAddress(LoopbackAddress(pair.pListener));
    pair.pClient->Connect(1, -1);
    // The connection's first attempt waits for its retry pacing of one second.
    clock.Advance(1.5);
    return RunNetworkUntil([&] { return pair.pServer && pair.pClient->IsConnected(); },
                           [&]
                           {
                               pair.pClient->Connect(1, -1);
                               // Accept is tried only while pServer is null, so the pair must
                               // start out empty.
                               if (!pair.pServer)
                                   pair.pServer = pair.pListener->Accept();
                           });
}
