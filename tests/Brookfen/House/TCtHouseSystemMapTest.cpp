// The house system's message map: its factory holds the inbound house messages only, and every one of
// them reaches a handler of the map.
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/House/THsBuildAreaSystem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/DebugLogFile.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RecordingHouseSystem : public TCtHouseSystem
{
  public:
    explicit RecordingHouseSystem(GDsApp* pApp) : TCtHouseSystem(pApp) {}
    int OnUnhandledMsg(GUtMsg* pMsg, GUtMsgSource) override
    {
        m_vUnhandled.push_back(pMsg->GetTypeID());
        return 0;
    }
    void OnAddItem_(GUtMsg* pMsg, GUtMsgSource) override { m_pAdded = pMsg; }
    std::vector<int> m_vUnhandled;
    GUtMsg* m_pAdded = nullptr;
};

GUtSerializable* Build(GUtSerializableFactory& factory, GUtMsg& msg)
{
    const std::vector<unsigned char> bytes = WriteLinkPayload(msg);
    std::vector<char> buf(bytes.begin(), bytes.end());
    GUtMemoryStream in(buf.data(), (int)buf.size());
    return factory.Construct(&in, FALSE);
}
} // namespace

TEST(TCtHouseSystemMapTest, EveryInboundIdIsBuiltAndHandledAndNoRequestIs)
{
    DebugLogFile log;
    TCtClient client;
    RecordingHouseSystem house(&client);
    GUtSerializableFactory& factory = house.GetMsgFactory();
    EXPECT_EQ(62, factory.GetEntryCount());
    // The system information handler sets the housing-wide rate; the other tests expect the start value.
    const float fRate = THsBuildAreaSystem::GetHouseRate();

    // Every registered type is bound in the map: none falls through to the unhandled slot.
    for (int iID = house.GetFirstID(); iID <= house.GetLastID(); ++iID)
    {
        GUtSerializableFactoryEntry* pEntry = factory.FindEntry(iID);
        if (!pEntry)
            continue;
        GUtMsg* pMsg = dynamic_cast<GUtMsg*>(pEntry->GetPrototype());
        ASSERT_NE(nullptr, pMsg) << iID;
        EXPECT_EQ(1, house.HandleMsg(pMsg, nullptr)) << iID;
    }
    EXPECT_TRUE(house.m_vUnhandled.empty());
    THsBuildAreaSystem::SetHouseRate(fRate);

    // 11554 from the server is the added item, not the request.
    THsMsgAddItem add;
    add.m_iHouseIndex = 5;
    GUtSerializable* pBuilt = Build(factory, add);
    ASSERT_NE(nullptr, dynamic_cast<THsMsgAddItem*>(pBuilt));
    EXPECT_EQ(1, house.HandleMsg(static_cast<GUtMsg*>(static_cast<THsMsgAddItem*>(pBuilt)), nullptr));
    EXPECT_EQ(static_cast<GUtMsg*>(static_cast<THsMsgAddItem*>(pBuilt)), house.m_pAdded);

    // The charge notice reaches its empty handler.
    THsMsgNotifyUseItemCharge charge;
    charge.m_iCharge = 3;
    pBuilt = Build(factory, charge);
    ASSERT_NE(nullptr, dynamic_cast<THsMsgNotifyUseItemCharge*>(pBuilt));
    EXPECT_EQ(1, house.HandleMsg(dynamic_cast<GUtMsg*>(pBuilt), nullptr));
    EXPECT_TRUE(house.m_vUnhandled.empty());

    // A request id finds no entry, and a request handed in goes unhandled.
    EXPECT_EQ(nullptr, factory.FindEntry(11521));
    THsMsgAskHouseInit ask;
    EXPECT_EQ(nullptr, Build(factory, ask));
    EXPECT_EQ(0, house.HandleMsg(&ask, nullptr));
    EXPECT_EQ(std::vector<int>{11521}, house.m_vUnhandled);
}
