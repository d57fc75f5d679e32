/*
 * Writes four messages to their link payload, reads each into a second object and compares the
 * fields, so writer and reader have to agree on field order and width.
 */
#include "Brookfen/Event/TCtNewPlayerTipMsg.h"

#include "KLib/Utility/GUtStream.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>


TEST(TCtNewPlayerTipMsg, FieldsRoundTripWithTheirWidths)
{
    TMegSetData set;
    set.m_sState = "0102";
    set.m_iLevel = 15;
    set.m_bEnabled = TRUE;
    set.m_sMode = "Past";
    TMegSetData setBack;
    ASSERT_TRUE(ReadLinkPayload(setBack, WriteLinkPayload(set)));
    EXPECT_EQ(GUtString("0102"), setBack.m_sState);
    EXPECT_EQ(15, setBack.m_iLevel);
    EXPECT_TRUE(setBack.m_bEnabled);
    EXPECT_EQ(GUtString("Past"), setBack.m_sMode);

    TMegUpdateData update;
    // 33554431 sets all 25 bits of the player ID, so a field one bit narrower would lose the top
    // bit.
    update.m_iPlayerID = (1 << 25) - 1;
    update.m_sState = "0101";
    TMegUpdateData updateBack;
    ASSERT_TRUE(ReadLinkPayload(updateBack, WriteLinkPayload(update)));
    EXPECT_EQ((1 << 25) - 1, updateBack.m_iPlayerID);
    EXPECT_EQ(GUtString("0101"), updateBack.m_sState);

    TMegUpdateEnable enable;
    enable.m_bEnabled = FALSE;
    enable.m_iPlayerID = 77;
    TMegUpdateEnable enableBack;
    // The target starts at the opposite value, so FALSE after the read can only come from the
    // payload.
    enableBack.m_bEnabled = TRUE;
    ASSERT_TRUE(ReadLinkPayload(enableBack, WriteLinkPayload(enable)));
    EXPECT_FALSE(enableBack.m_bEnabled);
    EXPECT_EQ(77, enableBack.m_iPlayerID);

    TMegSendMessageFromRegion region;
    // 65535 needs 16 bits; a narrower field would cut it.
    region.m_iValue = 0xFFFF;
    region.m_iKind = 1;
    TMegSendMessageFromRegion regionBack;
    ASSERT_TRUE(ReadLinkPayload(regionBack, WriteLinkPayload(region)));
    EXPECT_EQ(0xFFFF, regionBack.m_iValue);
    EXPECT_EQ(1, regionBack.m_iKind);
    EXPECT_EQ(14229, region.GetTypeID());
}
