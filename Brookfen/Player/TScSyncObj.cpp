#include "Brookfen/Player/TScSyncObj.h"

#include "Brookfen/Client/TCtClient.h"
#include "KLib/GDS/GDsStub.h"
// The stub maps delete their sync stubs here (Clear below): without the whole type that delete would free
// them without their destructors.
#include "KLib/Sync/GScSyncStub.h"

TScSyncObj::TScSyncObj() = default;

TScSyncObj::~TScSyncObj() = default;

// ---------------------------------------------------------------------------------------------------------

TScSyncObjUpdater::TScSyncObjUpdater(TCtClient* pClient, int iRate, int iUpdatesPerRound)
    : GScSyncObjUpdater(pClient, iRate, iUpdatesPerRound, kMaxSyncObj), m_pClient(pClient)
{
    SetInnerIDMode(TRUE);
    SetAllGuaranteedMode(TRUE);
}

TScSyncObjUpdater::~TScSyncObjUpdater() = default;

GDsStub* TScSyncObjUpdater::_CurrentStub() const
{
    GDsStub* pStub = m_pClient ? m_pClient->GetCurrentStub() : nullptr;
    // A stub whose link is down takes no sync messages: objects wait until one is live.
    if (!pStub || pStub->GetState() != GDsBase::GDS_SERVICE_CONNECTED)
        return nullptr;
    return pStub;
}

void TScSyncObjUpdater::OnStubDisconnected(GUtMsg* pMsg, GUtMsgSource pSource)
{
    GScSyncObjUpdater::OnStubDisconnected(pMsg, pSource);
    GDsStub* pStub = static_cast<GDsStub*>(pSource);
    if (!pStub || (pStub->StubType() != TSvGWStub::kStubType && pStub->StubType() != TSvRegionStub::kStubType))
        return;
    // Destinations here name no stub of their own: they all went through the client's current stub, which
    // is the one lost. Their records go with their sync stubs, without messages.
    SyncStubs(FALSE).Clear();
    GUtSafeMapIter<unsigned int, GScSyncObj> it(&Registry());
    for (GScSyncObj* pObj = it.First(); pObj; pObj = it.Next())
        if (pObj->IsDest() && pObj->GetConnectionMode() != GSC_CONNECTION_MODE_NONE)
            pObj->LeaveSync(FALSE, TRUE, TRUE);
}

GDsStub* TScSyncObjUpdater::GetConnectStub(const GScSyncStubID&)
{
    return _CurrentStub();
}

GDsStub* TScSyncObjUpdater::GetAcceptedStub(const GScSyncStubID& id)
{
    if (id.m_iStubType != TSvGWStub::kStubType && id.m_iStubType != TSvRegionStub::kStubType)
        return nullptr;
    return _CurrentStub();
}
