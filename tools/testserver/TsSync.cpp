/*
 * Serves the scenario's synchronised objects over TCP and carries the region's other messages on
 * the same connections. The constructor builds the source objects with a track of scripted changes
 * for each, Listen opens the port, and Run drives everything from one thread of calls: network
 * first, then the updater, the tracks, and the monster, NPC and other-player parts. Messages the
 * updater does not construct come through RegionApp to the roles, and Send is the way back.
 * Connections are known by stub id throughout. SetRoles belongs before the first Run, since
 * earlier events are not repeated.
 */
#include "TsSync.h"

#include "TsMonsters.h"
#include "TsNpcPets.h"
#include "TsOtherPlayers.h"

#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Player/TPrPlayerSystem.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/GDS/GDsTransportLayer.h"
#include "KLib/Sync/GScElement.h"
#include "KLib/Sync/GScSyncStub.h"
#include "KLib/Sync/GScSyncObjUpdater.h"
#include "KLib/Utility/GUtTimer.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Gives each accepted connection the next number from a counter shared by the whole process: the
// first gets 1, the third 3. Numbers are not reused after a close, so an old id cannot come to
// mean a new connection, and Run can reach the live ones by trying 1 to s_iNextID.
class RegionStub : public GDsStub
{
  public:
    explicit RegionStub(GDsTransportLayerLink* pLink) : GDsStub(pLink)
    {
        m_iStubType = TsSyncRegion::kStubType;
        m_iStubID = ++s_iNextID;
    }
    static inline int s_iNextID = 0;
};

typedef GDsAcceptorStubManagerT<RegionStub> RegionAcceptor;

// Same shape as the client tests' object.
class RegionObj : public GScSyncObj
{
  public:
    explicit RegionObj(TsRecordFn record) : m_Record(std::move(record))
    {
        // The place in the array is also the order of AddElement, so it is the position that a
        // scripted change names. Element 0 keeps its default range.
        aElements[1].SetRange(0, 255, FALSE);
        aElements[2].SetRange(0, 1, FALSE);
        for (GScInteger& e : aElements)
            AddElement(&e);
    }
    void OnDisconnected(int iID) override { m_Record("sync disconnected " + std::to_string(iID)); }

    GScInteger aElements[3];

  private:
    TsRecordFn m_Record;
};

// The source side uses the client's modes: inner ids and every update guaranteed.
class RegionUpdater : public GScSyncObjUpdater
{
  public:
    explicit RegionUpdater(GDsApp* pApp) : GScSyncObjUpdater(pApp, 15, 2, 4095)
    {
        SetInnerIDMode(TRUE);
        SetAllGuaranteedMode(TRUE);
    }
    // This end opens no connections itself; its stubs come from the acceptor.
    GDsStub* GetConnectStub(const GScSyncStubID&) override { return nullptr; }
    GDsStub* GetAcceptedStub(const GScSyncStubID& id) override
    {
        if (!m_pAcceptor || id.m_iStubType != TsSyncRegion::kStubType)
            return nullptr;
        // The acceptor keys its running stubs by id alone.
        return m_pAcceptor->FindRunningStub(GDsBase::GDS_NULL, id.m_iStubID);
    }
    // Set after construction, because the acceptor needs the updater's message factory and so is
    // built later. Until then GetAcceptedStub finds nothing.
    RegionAcceptor* m_pAcceptor = nullptr;
};

class RegionApp : public GDsApp
{
    GUT_DECLARE_MSG_MAP(RegionApp)
  public:
    explicit RegionApp(TsRecordFn record) : GDsApp(FALSE, 60), m_Record(std::move(record)) {}
    int HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource) override
    {
        if (!pMsg->IsRouterMsg())
            return GDsApp::HandleMsg(pMsg, pSource);
        // A message of the region roles: its whole payload, type id first, as the roles read it.
        GUtMemoryStream& payload = static_cast<GUtRouterMsg*>(pMsg)->GetPayload();
        const uint8_t* p = reinterpret_cast<const uint8_t*>(payload.GetBuffer());
        // Whole bytes only: 20 bits would give 2 bytes and drop the last 4 bits.
        const int iBytes = payload.GetBitSize() / 8;
        GDsStub* pStub = static_cast<GDsStub*>(pSource);
        // The notice is noted for Run and still passed on to the role below. A repeated notice
        // from one connection adds a second entry.
        if (p && iBytes > 0 && pStub && TsIsReadyNotice(TsPayload(p, p + iBytes)))
            m_vReadyStubs.push_back(pStub->StubID());
        // The role gets a temporary copy that ends with the call, so it must copy what it wants to
        // keep.
        if (p && iBytes > 0 && pStub && m_Roles.onPayload)
            m_Roles.onPayload(pStub->StubID(), TsPayload(p, p + iBytes));
        return 1;
    }
    void OnConnected(GUtMsg*, GUtMsgSource pSource)
    {
        m_Record("region connected");
        // Counted even when no role is set, and not lowered on a close: Run compares it with the
        // number already announced.
        ++m_iConnections;
        if (m_Roles.onConnected && pSource)
            m_Roles.onConnected(static_cast<GDsStub*>(pSource)->StubID());
    }
    TsSyncRegion::Roles m_Roles;
    // Connections made so far (the NPC and pet block announces its creatures on each).
    int m_iConnections = 0;
    // Connections in the order of their ready notices (the monster block announces its monsters then).
    std::vector<int> m_vReadyStubs;
    void OnDisconnected(GUtMsg* pMsg, GUtMsgSource pSource)
    {
        // Null once the region's destructor has begun its teardown; a disconnect is then still
        // recorded and passed to the role, but no longer reaches the updater.
        if (m_pUpdater)
            m_pUpdater->OnStubDisconnected(pMsg, pSource);
        m_Record("region closed");
        if (m_Roles.onClosed && pSource)
            m_Roles.onClosed(static_cast<GDsStub*>(pSource)->StubID());
    }
    GScSyncObjUpdater* m_pUpdater = nullptr;

  private:
    TsRecordFn m_Record;
};

GUT_BEGIN_MSG_MAP(RegionApp)
GUT_MSG_MAP_ENTRY(GDsMStubConnected, &RegionApp::OnConnected)
GUT_MSG_MAP_ENTRY(GDsMStubDisconnected, &RegionApp::OnDisconnected)
GUT_END_MSG_MAP()
} // namespace

// One source object of the region, its scripted changes and their clock.
struct SourceTrack
{
    GScSyncObj* pObj = nullptr;
    std::string sName; // in the record of a player object's changes
    std::vector<TsPlayerChange> vChanges;
    bool bFirstSeen = false;
    size_t uNext = 0;
    // RunTrack resets it once, at the first full update, so delays count from there and not from
    // the previous change: delays of 500 and 800 put the second change 300 ms after the first.
    GUtTimer clock;
};

// Holds all the parts in an order that matters: members are built from the top down and destroyed
// from the bottom up, so the source objects go before the acceptor, the updater and the app.
struct TsSyncRegion::Impl
{
    Impl(const TsScenario& s, TsRecordFn r)
        : scenario(s), record(r), app(r), updater(&app),
          acceptor(&updater.GetMsgFactory(), &app, GDSLINKPROTOCOL_TCP, kStubType)
    {
        updater.m_pAcceptor = &acceptor;
        // Every id the updater does not construct comes through whole, for the region roles.
        updater.GetMsgFactory().SetRoutedIDRange(0, INT_MAX);
    }

    // True once a connection of the object has had its first full update.
    bool FirstUpdateSent(GScSyncObj& obj)
    {
        GUtSafeMapIter<GScSyncStubID, GScSyncStub> it(&updater.SyncStubs(TRUE));
        for (GScSyncStub* p = it.First(); p; p = it.Next())
        {
            // Null when this connection does not have the object. The answer covers the present
            // sync stubs alone, which is why RunTrack keeps the first yes in bFirstSeen.
            GScConnectedSyncObj* pRecord = p->GetConnectedSyncObj(obj.GetID());
            if (pRecord && pRecord->m_bFirstUpdateSent)
                return true;
        }
        return false;
    }

    void RunTrack(SourceTrack& t);

    const TsScenario& scenario;
    TsRecordFn record;
    RegionApp app; // goes after every stub, since it deletes the transport layer
    RegionUpdater updater;
    RegionAcceptor acceptor; // its stubs go before the updater's sync stubs
    std::unique_ptr<RegionObj> pObj;
    std::unique_ptr<TPrAppearanceAttrObj> pAppearance;
    std::unique_ptr<TPrPersonalAttrObj> pPersonal;
    std::unique_ptr<TPrRunHorseObj> pTicker;
    std::unique_ptr<TPrOtherSyncObj> pVisibility;
    std::vector<SourceTrack> vTracks;
    std::unique_ptr<TsMonsterSources> pMonsters;
    int iAnnouncedConnections = 0;
    std::unique_ptr<TsNpcPetSources> pNpcPets;
    int iNpcPetConnections = 0;
    std::unique_ptr<TsOtherPlayerSources> pOthers;
};

// Applies at most one change per call. Two changes that are due together therefore go out in
// successive Runs, with an UpdateChanged between them, instead of the second overwriting the first
// unseen. The list is taken in its own order: a delay of 500 listed after one of 800 waits for the
// 800.
void TsSyncRegion::Impl::RunTrack(SourceTrack& t)
{
    if (!t.bFirstSeen && FirstUpdateSent(*t.pObj))
    {
        t.bFirstSeen = true;
        t.clock.Reset();
        record("sync first " + std::to_string(t.pObj->GetID()));
    }
    // A track without changes, such as the ticker's, stops here and serves just for its "sync
    // first" line.
    if (!t.bFirstSeen || t.uNext >= t.vChanges.size())
        return;
    const TsPlayerChange& c = t.vChanges[t.uNext];
    if (t.clock.GetElapsedTime() * 1000.0f < (float)c.iAfterMs)
        return;
    ++t.uNext;
    // The scenario's plain object has its own element array and a record line without a name; the
    // others are reached through GetElement.
    if (!pObj || t.pObj != pObj.get())
    {
        if (c.bText)
        {
            // The parser checked that a text element is there and holds the text.
            *static_cast<GScString*>(t.pObj->GetElement(c.iPosition)) = GUtString(c.sText.c_str());
            record("sync change " + t.sName + " " + std::to_string(c.iPosition) + " " + c.sText);
            return;
        }
        // The parser checked that an integer element is there and that the value fits its width; a value
        // outside the range goes out as it is, as a faulty server would send it.
        GScInteger* e = static_cast<GScInteger*>(t.pObj->GetElement(c.iPosition));
        // Raises the maximum to the largest value the same bit width can hold: with minimum 10 and
        // 3 bits it becomes 10 + 8 - 1 = 17. The width stays as it was, and so does the wider
        // range afterwards. The 64-bit sum matters at 31 bits, where the shift alone would
        // overflow an int.
        if (e->BitLen() < 32 && (c.iValue < e->MinValue() || c.iValue > e->MaxValue()))
            e->SetRange(e->MinValue(), (int)((int64_t)e->MinValue() + ((int64_t)1 << e->BitLen()) - 1), FALSE);
        *e = c.iValue;
        record("sync change " + t.sName + " " + std::to_string(c.iPosition) + " " + std::to_string(c.iValue));
        return;
    }
    pObj->aElements[c.iPosition] = c.iValue;
    record("sync change " + std::to_string(c.iPosition) + " " + std::to_string(c.iValue));
}

TsSyncRegion::TsSyncRegion(const TsScenario& scenario, TsRecordFn record)
    : m_pImpl(std::make_unique<Impl>(scenario, std::move(record)))
{
    Impl& d = *m_pImpl;
    d.app._AttachSystem(&d.updater);
    d.app.AddStubManager(&d.acceptor);
    d.app.m_pUpdater = &d.updater;
    if (scenario.syncObject.bOn)
    {
        d.pObj = std::make_unique<RegionObj>(d.record);
        // Values and id are in place before the object is marked as a source, so it does not
        // become one with default values.
        for (int i = 0; i < 3; ++i)
            d.pObj->aElements[i] = scenario.syncObject.aValues[i];
        d.pObj->SetID(scenario.syncObject.iID);
        d.pObj->SetSyncFlags(GSC_SYNC_SRC);
        SourceTrack t;
        t.pObj = d.pObj.get();
        // Puts the object's changes into the form RunTrack reads, with iField as the position; the
        // 0 fills a member that its branch for this object does not use.
        for (const TsSyncChange& c : scenario.vSyncChanges)
            t.vChanges.push_back(TsPlayerChange{c.iAfterMs, 0, c.iField, c.iValue});
        d.vTracks.push_back(std::move(t));
    }
    if (scenario.syncPlayer.bOn)
    {
        const unsigned int iOID = (unsigned int)scenario.syncPlayer.iOID;
        d.pAppearance = std::make_unique<TPrAppearanceAttrObj>();
        d.pAppearance->m_iPlayerOID = scenario.syncPlayer.iOID;
        // Flipping a different high bit for each object gives two sync ids from one player: 0x1234
        // becomes 0x1001234 here and 0x2001234 for the personal object.
        d.pAppearance->SetID(iOID ^ 0x1000000u);
        d.pAppearance->SetSyncFlags(GSC_SYNC_SRC);
        d.pPersonal = std::make_unique<TPrPersonalAttrObj>();
        d.pPersonal->SetID(iOID ^ 0x2000000u);
        d.pPersonal->SetSyncFlags(GSC_SYNC_SRC);
        // Each object gets its own track with its own changes, so a late appearance change does
        // not hold up a personal one.
        for (int iObject : {TsPlayerChange::kAppearance, TsPlayerChange::kPersonal})
        {
            SourceTrack t;
            t.pObj = iObject == TsPlayerChange::kAppearance ? (GScSyncObj*)d.pAppearance.get()
                                                            : (GScSyncObj*)d.pPersonal.get();
            t.sName = iObject == TsPlayerChange::kAppearance ? "appearance" : "personal";
            for (const TsPlayerChange& c : scenario.vPlayerChanges)
                if (c.iObject == iObject)
                    t.vChanges.push_back(c);
            d.vTracks.push_back(std::move(t));
        }
        // The player system's ticker and visibility-list objects, with their first values.
        d.pTicker = std::make_unique<TPrRunHorseObj>();
        d.pTicker->SetID(TPrRunHorseObj::kSyncID);
        d.pVisibility = std::make_unique<TPrOtherSyncObj>();
        d.pVisibility->SetID(TPrOtherSyncObj::kSyncID);
        for (GScSyncObj* p : {(GScSyncObj*)d.pTicker.get(), (GScSyncObj*)d.pVisibility.get()})
        {
            p->SetSyncFlags(GSC_SYNC_SRC);
            SourceTrack t;
            t.pObj = p;
            t.sName = p == d.pTicker.get() ? "ticker" : "visibility";
            d.vTracks.push_back(std::move(t));
        }
    }
    if (!scenario.vMonsters.empty())
        d.pMonsters = std::make_unique<TsMonsterSources>(scenario, d.record);
    if (!scenario.npcPets.Empty())
        d.pNpcPets = std::make_unique<TsNpcPetSources>(scenario.npcPets, d.record);
    if (!scenario.others.vPlayers.empty())
        d.pOthers = std::make_unique<TsOtherPlayerSources>(scenario.others, d.record);
}

TsSyncRegion::~TsSyncRegion()
{
    Impl& d = *m_pImpl;
    // The objects leave while the updater and the app are still whole and joined; the members are
    // destroyed after this body ends.
    for (SourceTrack& t : d.vTracks)
        t.pObj->LeaveSync(FALSE, TRUE, FALSE);
    if (d.pMonsters)
        d.pMonsters->Leave();
    if (d.pNpcPets)
        d.pNpcPets->Leave();
    if (d.pOthers)
        d.pOthers->Leave();
    d.app.m_pUpdater = nullptr;
    // The updater is destroyed before the app, so the app must let go of it here.
    d.app._DetachSystem(&d.updater);
}

int TsSyncRegion::Listen(const char* pHost)
{
    // Port 0 lets the system choose a free port, so the real number is read back from the
    // acceptor.
    if (!m_pImpl->acceptor.Listen(GDsAddress(pHost, 0)))
        return -1;
    return m_pImpl->acceptor.GetListenAddress().m_iPort;
}

void TsSyncRegion::SetRoles(Roles roles)
{
    m_pImpl->app.m_Roles = std::move(roles);
}

bool TsSyncRegion::Send(int iStub, const TsPayload& payload)
{
    GDsStub* pStub = m_pImpl->acceptor.FindRunningStub(GDsBase::GDS_NULL, iStub);
    // A stub can be found while its link is missing or down, so both are tested. An empty payload
    // is refused as well.
    if (!pStub || !pStub->GetLink() || !pStub->GetLink()->IsConnected() || payload.empty())
        return false;
    GUtRouterMsg msg;
    char* pBuffer = new char[payload.size()]; // the message's stream owns and frees it
    std::memcpy(pBuffer, payload.data(), payload.size());
    msg.GetPayload().Attach(pBuffer, (int)payload.size());
    msg.GetPayload().MarkFull();
    return pStub->GetLink()->SendMsg(&msg, TRUE) != FALSE;
}

void TsSyncRegion::Run()
{
    Impl& d = *m_pImpl;
    // Receiving comes first so that the connections and ready notices of this tick are known
    // below. UpdateChanged runs before the tracks, so a change made by RunTrack waits for the next
    // Run.
    d.app.Run(1);
    d.updater.UpdateChanged(1);
    for (SourceTrack& t : d.vTracks)
        d.RunTrack(t);
    // Every live connection gets the monster, NPC and pet messages.
    auto sendAll = [&d](GUtMsg& msg)
    {
        // Ids of closed connections find no stub and are skipped: with three made and the second
        // closed, 1 and 3 get the message.
        for (int i = 1; i <= RegionStub::s_iNextID; ++i)
            if (GDsStub* p = d.acceptor.FindRunningStub(GDsBase::GDS_NULL, i))
                p->SendMsg(&msg, TRUE);
    };
    if (d.pMonsters)
    {
        // Catches up with notices not yet handled: with 2 done and 4 in the list, entries 2 and 3
        // are announced. The counter lives in Impl, so an entry is not announced twice.
        for (; d.iAnnouncedConnections < (int)d.app.m_vReadyStubs.size(); ++d.iAnnouncedConnections)
            d.pMonsters->OnReady(d.app.m_vReadyStubs[d.iAnnouncedConnections], sendAll);
        d.pMonsters->Run([&d](GScSyncObj& obj) { return d.FirstUpdateSent(obj); }, sendAll);
    }
    if (d.pNpcPets)
    {
        // OnConnected gets no stub id, and its messages go to every live connection, including
        // those that had an earlier announcement.
        for (; d.iNpcPetConnections < d.app.m_iConnections; ++d.iNpcPetConnections)
            d.pNpcPets->OnConnected(sendAll);
        d.pNpcPets->Run([&d](GScSyncObj& obj) { return d.FirstUpdateSent(obj); }, sendAll);
    }
    if (d.pOthers)
        d.pOthers->Run([&d](GScSyncObj& obj) { return d.FirstUpdateSent(obj); },
                       [this](const TsPayload& payload)
                       {
                           // Send's false for a closed id is ignored, which makes it safe to try
                           // the whole range.
                           for (int i = 1; i <= RegionStub::s_iNextID; ++i)
                               Send(i, payload);
                       });
}
