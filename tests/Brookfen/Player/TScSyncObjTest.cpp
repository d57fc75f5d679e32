/*
 * Checks which network stub the sync object updater gives out for a sync ID, and what it clears
 * away when a link is lost. The fixture builds a client with one updater on it, and GoLiveOnRegion
 * then makes the region stub current and connected, without which no stub is given. Since a second
 * updater breaks an invariant, the death test builds its own client rather than using the fixture.
 */
#include "Brookfen/Player/TScSyncObj.h"

#include "Brookfen/Client/TCtClient.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace
{
class TScSyncObjUpdaterTest : public testing::Test
{
  protected:
    // Makes the region connector current with its stub in the connected state.
    void GoLiveOnRegion()
    {
        m_Client.GetMultConnectorManager()->ReconnectToStubType(TSvRegionStub::kStubType, nullptr);
        m_pStub = m_Client.GetMultConnectorManager()->GetCurrentStub();
        ASSERT_EQ(TSvRegionStub::kStubType, m_pStub->StubType());
        m_pStub->SetState(GDsBase::GDS_SERVICE_CONNECTED);
    }

    FakeClock m_Clock;
    TCtClient m_Client;
    // Must stay below m_Client: members are built in order and the updater takes the client's
    // address.
    TScSyncObjUpdater m_Updater{&m_Client, 15, 2};
    GDsStub* m_pStub = nullptr;
};
} // namespace

TEST_F(TScSyncObjUpdaterTest, RunsInTheClientsModes)
{
    EXPECT_EQ(&m_Updater, GScSyncObjUpdater::SyncUpdater());
    // 4095 is 2^12 - 1, the largest value that the 12 inner ID bits can hold.
    EXPECT_EQ(4095, m_Updater.NumMaxSyncObj());
    EXPECT_EQ(12, m_Updater.InnerSyncIDBits());
    EXPECT_EQ(15, m_Updater.GetRate());
    EXPECT_TRUE(m_Updater.IsInnerIDMode());
    EXPECT_TRUE(m_Updater.IsAllGuaranteedMode());
}

TEST_F(TScSyncObjUpdaterTest, WithoutALiveLinkNoStubIsGiven)
{
    EXPECT_EQ(nullptr, m_Updater.GetConnectStub(GScSyncStubID(8, 0)));
    EXPECT_EQ(nullptr, m_Updater.GetAcceptedStub(GScSyncStubID(8, 0)));
}

TEST_F(TScSyncObjUpdaterTest, LiveRegionStubServesEveryConnectIdAndServerStubTypes)
{
    GoLiveOnRegion();
    for (const GScSyncStubID& id : {GScSyncStubID(8, 0), GScSyncStubID(12, 5), GScSyncStubID(0, 0)})
        EXPECT_EQ(m_pStub, m_Updater.GetConnectStub(id));
    // The state counts at the time of the call, so the same stub is refused while disconnected and
    // given again later.
    m_pStub->SetState(GDsBase::GDS_SERVICE_DISCONNECTED);
    EXPECT_EQ(nullptr, m_Updater.GetConnectStub(GScSyncStubID(8, 0)));
    m_pStub->SetState(GDsBase::GDS_SERVICE_CONNECTED);
    struct Case
    {
        int iType;
        bool bStub;
    };
    // Types 12 and 0 are refused here, although GetConnectStub took both above.
    for (const Case& c : {Case{8, true}, Case{11, true}, Case{12, false}, Case{0, false}})
    {
        SCOPED_TRACE(c.iType);
        EXPECT_EQ(c.bStub ? m_pStub : nullptr, m_Updater.GetAcceptedStub(GScSyncStubID(c.iType, 3)));
    }
}

TEST(TScSyncObjUpdaterDeathTest, ASecondUpdaterIsABrokenInvariant)
{
    TCtClient client;
    TScSyncObjUpdater first(&client, 15, 2);
    EXPECT_DEATH(TScSyncObjUpdater second(&client, 15, 2), "GScSyncObjUpdater::_m_iUpdaterCount == 0");
}

TEST_F(TScSyncObjUpdaterTest, ALostRegionLinkDeletesItsConnectSideSyncStubs)
{
    GoLiveOnRegion();
    TScSyncObj obj;
    obj.SetID(7);
    const GScSyncStubID id(TSvRegionStub::kStubType, 0);
    ASSERT_NE(nullptr, m_Updater.AddConnectedSyncObj(&obj, FALSE, id, TRUE));
    // Adding both slots keeps the test free of which one the sync stub was put in.
    ASSERT_EQ(1, m_Updater.GetSlotLoad(0) + m_Updater.GetSlotLoad(1));
    m_Updater.OnStubDisconnected(nullptr, m_pStub);
    EXPECT_EQ(nullptr, m_Updater.GetSyncStub(FALSE, id));
    // Only a sync stub's destructor gives its update slot back: a stub freed without it (and so its
    // records and message buffers) keeps the slot taken.
    EXPECT_EQ(0, m_Updater.GetSlotLoad(0) + m_Updater.GetSlotLoad(1));
}
