// The region's reply lines carry the house answers to a started house system: the edit mode granted
// when it is asked, then an item lock granted when a right click in that mode asks for it.
#include "TsRaw.h"

#include "Brookfen/TCtClientMsg.h"
#include "Brookfen/TCtHouseItem.h"
#include "Brookfen/THsHouseSystemMsg.h"
#include "TsScenario.h"
#include "support/ChatFixtures.h"
#include "support/HouseSystemRig.h"
#include "support/TestMessages.h"
#include "WLib/MSnDominator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

std::string Hex(GUtMsg& msg)
{
    static const char* kDigits = "0123456789abcdef";
    std::string s;
    for (unsigned char c : WriteLinkPayload(msg))
        s += std::string(1, kDigits[c >> 4]) + kDigits[c & 15];
    return s;
}

TsPayload Payload(GUtMsg& msg)
{
    const Bytes p = WriteLinkPayload(msg);
    return TsPayload(p.begin(), p.end());
}
} // namespace

TEST(TsRawHouseTest, ReplyLinesGrantTheEditModeAndTheItemLock)
{
    // House items are scene nodes.
    if (!MSnDominator::IsInitialized())
        MSnDominator::Initialize();
    qmtest::house::HouseSystemRig rig;
    rig.Start();
    qmtest::house::RigSystem& s = *rig.m_pSystem;

    THsMsgAskEnterItemEditMode askEdit;
    THsMsgAskLockItem askLock;
    THsMsgReplyEnterItemEditMode granted;
    granted.m_iFlag = 1;
    THsMsgReplyLockItem locked;
    locked.m_iResult = 0;
    TsScenario scenario;
    std::string sError;
    ASSERT_TRUE(TsParseScenario("reply " + std::to_string(askEdit.GetTypeID()) + " " + Hex(granted) + "\nreply " +
                                    std::to_string(askLock.GetTypeID()) + " " + Hex(locked) + "\n",
                                scenario, sError))
        << sError;
    std::vector<std::string> records;
    TsRegionRaw role(scenario, [&](const std::string& line) { records.push_back(line); });
    std::vector<TsPayload> out;
    MsgClientReady ready;
    role.OnPayload(Payload(ready), out, 0);
    s.m_fnOnSend = [&](GUtMsg& msg) { role.OnPayload(Payload(msg), out, 10); };
    auto deliver = [&]()
    {
        std::vector<TsPayload> now;
        now.swap(out);
        for (const TsPayload& p : now)
            EXPECT_EQ(1, DeliverLinkPayload(s, Bytes(p.begin(), p.end()))) << TsReadTypeID(p);
    };

    s.AskEnterItemEditMode(3);
    deliver();
    ASSERT_EQ(1, s.IsInEditMode());
    EXPECT_EQ(3, s.GetEditHouseID());

    s.TakeEvents();
    s.ShowHouseItemMenu(3, FALSE, 4, 10, 20);
    deliver();
    EXPECT_EQ(rig.Item(4), s.GetControlItem());
    EXPECT_EQ(TCtHouseSystem::kControlEdit, s.GetControlKind());
    const std::vector<std::string> events = s.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "item edit shown"), events.end());
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ("region sent " + std::to_string(granted.GetTypeID()) + " bytes=" +
                  std::to_string(WriteLinkPayload(granted).size()),
              records[0]);
}
