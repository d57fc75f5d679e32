#include "TsSync.h"

#include "KLib/GDS/GDsApp.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/GDS/GDsTransportLayer.h"
#include "KLib/Sync/GScElement.h"
#include "KLib/Sync/GScSyncStub.h"
#include "KLib/Sync/GScSyncObjUpdater.h"
#include "KLib/Utility/GUtTimer.h"

#include <string>

namespace
{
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
    GDsStub* GetConnectStub(const GScSyncStubID&) override { return nullptr; }
    GDsStub* GetAcceptedStub(const GScSyncStubID& id) override
    {
        if (!m_pAcceptor || id.m_iStubType != TsSyncRegion::kStubType)
            return nullptr;
        // The acceptor keys its running stubs by id alone.
        return m_pAcceptor->FindRunningStub(GDsBase::GDS_NULL, id.m_iStubID);
    }
    RegionAcceptor* m_pAcceptor = nullptr;
};

class RegionApp : public GDsApp
{
    GUT_DECLARE_MSG_MAP(RegionApp)
  public:
    explicit RegionApp(TsRecordFn record) : GDsApp(FALSE, 60), m_Record(std::move(record)) {}
    void OnConnected(GUtMsg*, GUtMsgSource) { m_Record("region connected"); }
    void OnDisconnected(GUtMsg* pMsg, GUtMsgSource pSource)
    {
        if (m_pUpdater)
            m_pUpdater->OnStubDisconnected(pMsg, pSource);
        m_Record("region closed");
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

struct TsSyncRegion::Impl
{
    Impl(const TsScenario& s, TsRecordFn r)
        : scenario(s), record(r), app(r), updater(&app),
          acceptor(&updater.GetMsgFactory(), &app, GDSLINKPROTOCOL_TCP, kStubType), obj(r)
    {
        updater.m_pAcceptor = &acceptor;
    }

    // True once a connection of the object has had its first full update.
    bool FirstUpdateSent()
    {
        GUtSafeMapIter<GScSyncStubID, GScSyncStub> it(&updater.SyncStubs(TRUE));
        for (GScSyncStub* p = it.First(); p; p = it.Next())
        {
            GScConnectedSyncObj* pRecord = p->GetConnectedSyncObj(obj.GetID());
            if (pRecord && pRecord->m_bFirstUpdateSent)
                return true;
        }
        return false;
    }

    const TsScenario& scenario;
    TsRecordFn record;
    RegionApp app; // goes after every stub, since it deletes the transport layer
    RegionUpdater updater;
    RegionAcceptor acceptor; // its stubs go before the updater's sync stubs
    RegionObj obj;
    bool bFirstSeen = false;
    size_t uNextChange = 0;
    GUtTimer changeClock;
};

TsSyncRegion::TsSyncRegion(const TsScenario& scenario, TsRecordFn record)
    : m_pImpl(std::make_unique<Impl>(scenario, std::move(record)))
{
    Impl& d = *m_pImpl;
    d.app._AttachSystem(&d.updater);
    d.app.AddStubManager(&d.acceptor);
    d.app.m_pUpdater = &d.updater;
    for (int i = 0; i < 3; ++i)
        d.obj.aElements[i] = scenario.syncObject.aValues[i];
    d.obj.SetID(scenario.syncObject.iID);
    d.obj.SetSyncFlags(GSC_SYNC_SRC);
}

TsSyncRegion::~TsSyncRegion()
{
    Impl& d = *m_pImpl;
    d.obj.LeaveSync(FALSE, TRUE, FALSE);
    d.app.m_pUpdater = nullptr;
    d.app._DetachSystem(&d.updater);
}

int TsSyncRegion::Listen(const char* pHost)
{
    if (!m_pImpl->acceptor.Listen(GDsAddress(pHost, 0)))
        return -1;
    return m_pImpl->acceptor.GetListenAddress().m_iPort;
}

void TsSyncRegion::Run()
{
    Impl& d = *m_pImpl;
    d.app.Run(1);
    d.updater.UpdateChanged(1);
    if (!d.bFirstSeen && d.FirstUpdateSent())
    {
        d.bFirstSeen = true;
        d.changeClock.Reset();
        d.record("sync first " + std::to_string(d.obj.GetID()));
    }
    if (!d.bFirstSeen || d.uNextChange >= d.scenario.vSyncChanges.size())
        return;
    const TsSyncChange& c = d.scenario.vSyncChanges[d.uNextChange];
    if (d.changeClock.GetElapsedTime() * 1000.0f < (float)c.iAfterMs)
        return;
    d.obj.aElements[c.iField] = c.iValue;
    ++d.uNextChange;
    d.record("sync change " + std::to_string(c.iField) + " " + std::to_string(c.iValue));
}
