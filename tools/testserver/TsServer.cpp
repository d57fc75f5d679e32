/*
 * Runs a login, a gateway and a region endpoint in one process on the loopback address and plays a
 * scenario to whatever connects. A single-threaded loop accepts links, gathers their payloads,
 * passes each one to the roles of its connection and sends back what they put into an output list.
 * Region links arrive either on a plain listener or through the sync region, which feeds the same
 * per-connection inbox. The port numbers are settled before any role is built, because the login
 * and gateway roles are given the port of the next stage. The loop ends when the scenario's time
 * is up or an end is requested.
 */
#include "TsServer.h"

#include "TsChat.h"
#include "TsGMTool.h"
#include "TsEvent.h"
#include "TsHouse.h"
#include "TsFight.h"
#include "TsFightResults.h"
#include "TsOwnPlayer.h"
#include "TsGroup.h"
#include "TsItem.h"
#include "TsGuild.h"
#include "TsIM.h"
#include "TsPlayers.h"
#include "TsQuest.h"
#include "TsRegionChange.h"
#include "TsSkill.h"
#include "TsLifeSkill.h"
#include "TsTips.h"
#include "TsTrade.h"
#include "TsNpcPets.h"
#include "TsRaw.h"
#include "TsSync.h"

#include "KLib/Network/GNwPacket.h"
#include "KLib/Network/GNwTCPSocket.h"
#include "KLib/Utility/GUtTimer.h"
#include "Platform/PfProcess.h"
#include "Platform/PfThread.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Indexed by role number, as are the listeners, the ports and Connection::iRole: 0 login, 1
// gateway, 2 region.
const char* const kRoleNames[] = {"login", "gateway", "region"};
const char* const kHost = "127.0.0.1";

// One link and the roles that answer it. Only the pointers for its iRole are set: pLogin for 0,
// pGateway for 1, and the rest, as a full set, for 2. A null pSocket marks a link owned by the
// sync region, which is then addressed by iStub.
struct Connection
{
    int iRole = 0;
    std::unique_ptr<GNwTCPSocket> pSocket;
    std::unique_ptr<TsLoginRole> pLogin;
    std::unique_ptr<TsGatewayRole> pGateway;
    std::unique_ptr<TsRecordingRole> pRecorder;
    std::unique_ptr<TsRegionChat> pChat;
    std::unique_ptr<TsRegionPlayers> pPlayers;
    std::unique_ptr<TsRegionChange> pRegionChange;
    std::unique_ptr<TsRegionSkill> pSkill;
    std::unique_ptr<TsRegionGuild> pGuild;
    std::unique_ptr<TsRegionIM> pIM;
    std::unique_ptr<TsRegionQuest> pQuest;
    std::unique_ptr<TsRegionEvent> pEvent;
    std::unique_ptr<TsRegionGroup> pGroup;
    std::unique_ptr<TsRegionItems> pItems;
    std::unique_ptr<TsRegionHouse> pHouse;
    // A region connection of the sync region: its stub id, what arrived and whether it closed.
    int iStub = 0;
    std::vector<TsPayload> vInbox;
    bool bStubClosed = false;
    std::unique_ptr<TsRegionLifeSkill> pLifeSkill;
    std::unique_ptr<TsRegionTrade> pTrade;
    std::unique_ptr<TsRegionTips> pTips;
    std::unique_ptr<TsRegionFight> pFight;
    std::unique_ptr<TsRegionRaw> pRaw;
    bool bClosed = false;
};

// Copies the payload into a new packet whose capacity is 1024 doubled until the payload fits,
// stopping at 32768. A payload of 3000 bytes goes 1024, 2048, 4096, and the packet length is then
// set to 3000, so the spare capacity is not part of the message.
void Send(GNwTCPSocket& socket, const TsPayload& payload)
{
    int iCapacity = 1024;
    while (iCapacity < (int)payload.size() && iCapacity < 32768)
        iCapacity *= 2;
    GNwPacket* p = new GNwPacket(iCapacity);
    std::memcpy(p->Payload(), payload.data(), payload.size());
    p->SetLength((int)payload.size());
    socket.SendPacket(p, PT_GUARANTEED_ORDERED, TRUE, 0, 0);
}
} // namespace

// Returns 1 as soon as one of the three ports cannot be opened, and 0 after a run that reached its
// end. Progress and failures are reported only through record.
int TsRunServer(const TsScenario& scenario, const TsRecordFn& record)
{
    std::unique_ptr<GNwTCPSocket> listeners[3];
    int ports[3] = {};
    // With a synchronised object or player the region port is the sync region's acceptor.
    std::unique_ptr<TsSyncRegion> pSync;
    // Hosted monsters, NPCs or pets also bring in the sync region, even with no synchronised
    // object or player in the scenario.
    if (scenario.syncObject.bOn || scenario.syncPlayer.bOn || !scenario.vMonsters.empty() || !scenario.npcPets.Empty())
        pSync = std::make_unique<TsSyncRegion>(scenario, record);
    for (int i = 0; i < 3; ++i)
    {
        // The sync region opens the region port itself, so listeners[2] stays null and the accept
        // loop has to skip it.
        if (i == 2 && pSync)
        {
            ports[i] = pSync->Listen(kHost);
            if (ports[i] < 0)
            {
                record(std::string("cannot listen ") + kRoleNames[i]);
                return 1;
            }
            record(std::string("listen ") + kRoleNames[i] + " " + std::to_string(ports[i]));
            continue;
        }
        listeners[i] = std::make_unique<GNwTCPSocket>(TRUE, FALSE, 0, 0, 0, 0, 500000, 0);
        // Port 0 lets the system pick a free port, which is why the real number is read back
        // afterwards and recorded for whoever starts the clients.
        if (!listeners[i]->Bind(kHost, 0) || listeners[i]->Listen() != 0)
        {
            record(std::string("cannot listen ") + kRoleNames[i]);
            return 1;
        }
        ports[i] = listeners[i]->LocalAddr().Port();
        record(std::string("listen ") + kRoleNames[i] + " " + std::to_string(ports[i]));
    }

    std::vector<std::unique_ptr<Connection>> connections;
    // Shared by every login connection, so it outlives a single link and lets one login role see
    // what another left there.
    TsLoginShared loginShared;
    // The region's player for chat: the one the gateway handed over last.
    int iSessionOID = 0;
    // Builds the whole set of region roles for one connection. The dispatch and the ticks below
    // test one pointer at most and then use the others unchecked, so a role added there must be
    // created here too. The lambdas hold iSessionOID by reference and therefore give its value at
    // the time of the call, not at the time of connecting.
    auto makeRegionRoles = [&](Connection& c)
    {
        c.pRecorder = std::make_unique<TsRecordingRole>(kRoleNames[2], record);
        c.pChat = std::make_unique<TsRegionChat>(scenario, record, [&iSessionOID] { return iSessionOID; });
        c.pPlayers = std::make_unique<TsRegionPlayers>(scenario, record, [&iSessionOID] { return iSessionOID; });
        c.pSkill = std::make_unique<TsRegionSkill>(scenario, record);
        c.pLifeSkill = std::make_unique<TsRegionLifeSkill>(scenario, record);
        c.pTrade = std::make_unique<TsRegionTrade>(scenario, record);
        c.pTips = std::make_unique<TsRegionTips>(scenario, record);
        c.pFight = std::make_unique<TsRegionFight>(scenario, record, [&iSessionOID] { return iSessionOID; });
        c.pRaw = std::make_unique<TsRegionRaw>(scenario, record);
        c.pGuild = std::make_unique<TsRegionGuild>(scenario, record, [&iSessionOID] { return iSessionOID; });
        c.pIM = std::make_unique<TsRegionIM>(scenario.im, record, [&iSessionOID] { return iSessionOID; });
        c.pRegionChange = std::make_unique<TsRegionChange>(
            scenario, record, [&iSessionOID] { return iSessionOID; }, kHost, ports[2]);
        c.pQuest = std::make_unique<TsRegionQuest>(scenario, record);
        c.pEvent = std::make_unique<TsRegionEvent>(scenario, record);
        // This lambda keeps a reference to the Connection itself. That holds because the vector
        // stores unique_ptrs: growing it moves the pointers, not the objects.
        c.pItems = std::make_unique<TsRegionItems>(scenario.items, record,
                                                   [&c] { return c.pPlayers->EnteredOID(); });
        c.pHouse = std::make_unique<TsRegionHouse>(scenario.house, record);
        c.pGroup = std::make_unique<TsRegionGroup>(scenario, record, [&iSessionOID] { return iSessionOID; });
    };
    // With the sync region the roles ride its connections: the region records their opening and closing.
    auto findStub = [&connections](int iStub) -> Connection*
    {
        for (auto& c : connections)
            if (c->iStub == iStub && !c->bClosed)
                return c.get();
        return nullptr;
    };
    if (pSync)
    {
        TsSyncRegion::Roles roles;
        // The connection has to be in the list before its first payload, since onPayload drops
        // data for a stub that findStub does not know.
        roles.onConnected = [&](int iStub)
        {
            auto c = std::make_unique<Connection>();
            c->iRole = 2;
            c->iStub = iStub;
            makeRegionRoles(*c);
            connections.push_back(std::move(c));
        };
        roles.onPayload = [&](int iStub, const TsPayload& payload)
        {
            if (Connection* c = findStub(iStub))
                c->vInbox.push_back(payload);
        };
        roles.onClosed = [&](int iStub)
        {
            // Only a flag is set here. The main loop turns it into bClosed after working through
            // the inbox, so payloads that came in before the closing are still handled.
            if (Connection* c = findStub(iStub))
                c->bStubClosed = true;
        };
        pSync->SetRoles(std::move(roles));
    }
    auto sendTo = [&pSync](Connection& c, const TsPayload& payload)
    {
        if (c.pSocket)
            Send(*c.pSocket, payload);
        else if (pSync)
            pSync->Send(c.iStub, payload);
    };
    GUtTimer clock((float)scenario.iSeconds);
    while (!clock.IsTimeUp() && !Pf::EndRequested())
    {
        for (int i = 0; i < 3; ++i)
        {
            if (!listeners[i])
                continue;
            // Takes at most one new link per listener in each pass; further ones wait for the next
            // pass.
            if (GNwTCPSocket* pAccepted = listeners[i]->Accept())
            {
                auto c = std::make_unique<Connection>();
                c->iRole = i;
                c->pSocket.reset(pAccepted);
                if (i == 0)
                    c->pLogin = std::make_unique<TsLoginRole>(scenario, record, kHost, ports[1], &loginShared);
                else if (i == 1)
                    c->pGateway = std::make_unique<TsGatewayRole>(scenario, record, kHost, ports[2]);
                else
                    makeRegionRoles(*c);
                record(std::string(kRoleNames[i]) + " connected");
                connections.push_back(std::move(c));
            }
        }
        GNwTCPSocket::Run(TRUE, TRUE);
        if (pSync)
            pSync->Run();
        // One time value serves the whole pass, so all roles see the same moment. After 1.5
        // seconds it is 1500.
        const int iNowMs = (int)(clock.GetElapsedTime() * 1000.0f);
        for (auto& c : connections)
        {
            // Closed connections stay in the list until the run ends and are only skipped.
            if (c->bClosed)
                continue;
            if (c->pLogin)
            {
                std::vector<TsPayload> out;
                c->pLogin->Tick(iNowMs, out);
                for (const TsPayload& line : out)
                    sendTo(*c, line);
            }
            if (c->pSocket)
                while (GNwPacket* p = c->pSocket->GetPacket(FALSE))
                {
                    // The bytes are copied out first because the packet belongs to this loop and
                    // is deleted right after.
                    c->vInbox.emplace_back(p->Payload(), p->Payload() + p->PayloadLength());
                    delete p;
                }
            std::vector<TsPayload> vInbox;
            // Swapping leaves c->vInbox empty and the loop below working on a fixed list. Anything
            // appended while replies are sent waits for the next pass instead of disturbing the
            // iteration.
            vInbox.swap(c->vInbox);
            for (const TsPayload& in : vInbox)
            {
                std::vector<TsPayload> out;
                if (c->pLogin)
                    c->pLogin->OnPayload(in, out);
                else if (c->pGateway)
                {
                    c->pGateway->OnPayload(in, out);
                    // Zero means that this gateway has handed over no player, and it must not wipe
                    // the id an earlier hand-over left for the region roles.
                    if (c->pGateway->GetHandedOverOID() != 0)
                        iSessionOID = c->pGateway->GetHandedOverOID();
                }
                else if (!c->pTips->OnPayload(in, out, iNowMs) && !c->pPlayers->OnPayload(in, out) && !c->pRegionChange->OnPayload(in, out) &&
                         !c->pChat->OnPayload(in, out, iNowMs) && !c->pSkill->OnPayload(in, out, iNowMs) &&
                         !c->pGuild->OnPayload(in, out, iNowMs) && !c->pIM->OnPayload(in, out, iNowMs) &&
                         !c->pQuest->OnPayload(in, out, iNowMs) && !c->pEvent->OnPayload(in, out, iNowMs) &&
                         !c->pGroup->OnPayload(in, out, iNowMs) && !c->pItems->OnPayload(in, out) &&
                         !c->pHouse->OnPayload(in, out) &&
                         !c->pLifeSkill->OnPayload(in, out, iNowMs) &&
                         !c->pTrade->OnPayload(in, out, iNowMs) &&
                         !c->pFight->OnPayload(in, out, iNowMs) &&
                         !TsFightOnPayload(in, record) &&
                         !TsNpcPetOnPayload(in, record) &&
                         !TsOwnPlayerOnPayload(in, record) &&
                         !TsGMToolOnPayload(in, record))
                    c->pRecorder->OnPayload(in, out);
                // Runs outside the chain: the raw role sees every region payload, even one already
                // claimed, and what it adds to the output follows the other role's replies.
                if (c->pRaw)
                    c->pRaw->OnPayload(in, out, iNowMs);
                for (const TsPayload& reply : out)
                    sendTo(*c, reply);
            }
            // pChat stands for the full region set here. Ticks come after the inbox, so a payload
            // handled in this pass can already affect the timed lines sent now.
            if (c->pChat)
            {
                std::vector<TsPayload> out;
                c->pChat->Tick(iNowMs, out);
                c->pSkill->Tick(iNowMs, out);
                c->pGuild->Tick(iNowMs, out);
                c->pIM->Tick(iNowMs, out);
                c->pQuest->Tick(iNowMs, out);
                c->pEvent->Tick(iNowMs, out);
                c->pGroup->Tick(iNowMs, out);
                c->pLifeSkill->Tick(iNowMs, out);
                c->pFight->Tick(iNowMs, out);
                c->pRaw->Tick(iNowMs, out);
                for (const TsPayload& line : out)
                    sendTo(*c, line);
            }
            // Asked only after the replies have been sent, so the final answer goes out ahead of
            // the disconnect. A login connection always has a socket, as the sync region creates
            // region links only.
            if (c->pLogin && c->pLogin->TakeClose())
                c->pSocket->Disconnect();
            if (!c->pSocket)
                c->bClosed = c->bStubClosed;
            else if (!c->pSocket->IsConnected())
            {
                c->bClosed = true;
                record(std::string(kRoleNames[c->iRole]) + " closed");
            }
        }
        // Gives up the processor between passes; timed lines can be late by at least this much.
        Pf::SleepMilliseconds(2);
    }
    record("stop");
    return 0;
}

// Exit code 2 stands for a wrong argument count or a scenario that did not load; otherwise the
// code is that of TsRunServer. Errors go to stderr, which keeps stdout for the recorded lines.
int TsServerMain(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: qm_testserver <scenario file>\n");
        return 2;
    }
    TsScenario scenario;
    std::string sError;
    if (!TsLoadScenario(argv[1], scenario, sError))
    {
        std::fprintf(stderr, "qm_testserver: %s\n", sError.c_str());
        return 2;
    }
    // A driven run whose session has played asks for the scenario's end sooner.
    Pf::WatchEndRequest();
    return TsRunServer(scenario,
                       [](const std::string& sLine)
                       {
                           std::fprintf(stdout, "%s\n", sLine.c_str());
                           // Standard output is usually block-buffered when it is a pipe, so
                           // without the flush a reading process would not see the port numbers
                           // while the server is running.
                           std::fflush(stdout);
                       });
}
