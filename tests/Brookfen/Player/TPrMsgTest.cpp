/*
 * Checks the player messages' wire format, their reading and their registration with the factory.
 * Expected bytes are built field by field with BitPacker and compared with WriteLinkPayload, while
 * ReadLinkPayload is fed good, shortened and out-of-range payloads. AllCases supplies one filled
 * sample per listed class, which the round-trip test writes, reads back, rewrites and cuts at
 * every length. Other tests cover list caps, duplicate entries and oversized counts. The form list
 * test swaps the global g_pCommonData, because the number of forms allowed comes from the loaded
 * robot form table, and puts the old pointer back at its end.
 */
#include "Brookfen/Player/TPrMsg.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/DebugLogFile.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

// Copies the float's bit pattern into an integer so that BitPacker::Put can write it as 32 plain
// bits; 1.5f becomes 0x3FC00000. A cast to uint32_t would convert the value to 1 instead, and
// memcpy avoids reading a float through an integer pointer.
uint32_t FloatBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// One class filled with distinct in-range values: writes, reads back into a fresh object, writes the
// same bytes again; every shorter cut of the bytes fails to read.
struct RoundTripCase
{
    std::string sName;
    std::function<Bytes()> write;
    // Takes the payload to read and the place for the rewritten bytes. It returns false when the
    // read fails and then leaves the second argument untouched, so callers may look at the output
    // only after true.
    std::function<bool(const Bytes&, Bytes&)> readAndWrite;
};

// Adds a case for M by wrapping it in two closures, which lets classes of different types share
// one vector. M has to be named at each call, since it cannot be deduced from a lambda passed as a
// std::function.
template <class M> void Case(std::vector<RoundTripCase>& cases, const char* pName, std::function<void(M&)> fill)
{
    cases.push_back({pName,
                     [fill]
                     {
                         // A new message is filled on every call, so a write never depends on an
                         // earlier one. The fill function is captured by value because the closure
                         // outlives this call.
                         M m;
                         fill(m);
                         return WriteLinkPayload(m);
                     },
                     [](const Bytes& in, Bytes& out)
                     {
                         // The target keeps its constructor defaults and fill is not applied to
                         // it, so whatever is written back comes from the payload or from those
                         // defaults.
                         M back;
                         if (!ReadLinkPayload(back, in))
                             return false;
                         out = WriteLinkPayload(back);
                         return true;
                     }});
}

// Builds the sample table used by the round-trip test. A new message class needs a line here to be
// covered. Pick values that fit the field's bit width, since a value the wire cannot carry would
// not come back as it was set.
std::vector<RoundTripCase> AllCases()
{
    std::vector<RoundTripCase> cases;
    Case<TPrMsgSystemErrorMsg>(cases, "TPrMsgSystemErrorMsg", [](TPrMsgSystemErrorMsg& m) { m.m_iOID = 38; m.m_iErrorCode = 11; });
    Case<TPrMsgCreatePlayer>(cases, "TPrMsgCreatePlayer", [](TPrMsgCreatePlayer& m) { m.m_iOID = 112; });
    Case<TPrMsgDeletePlayer>(cases, "TPrMsgDeletePlayer", [](TPrMsgDeletePlayer& m) { m.m_iOID = 149; m.m_iCode = 2; m.m_iValue = 223; m.m_sText = "t7"; });
    Case<TPrMsgChoiceRevive>(cases, "TPrMsgChoiceRevive", [](TPrMsgChoiceRevive& m) { m.m_iOID = 297; });
    Case<TPrMsgReviveResult>(cases, "TPrMsgReviveResult", [](TPrMsgReviveResult& m) { m.m_iOID = 334; });
    Case<TPrMsgBecomeRobot>(cases, "TPrMsgBecomeRobot", [](TPrMsgBecomeRobot& m) { m.m_iOID = 371; });
    Case<TPrMsgBecomeHuman>(cases, "TPrMsgBecomeHuman", [](TPrMsgBecomeHuman& m) { m.m_iOID = 408; });
    Case<TPrMsgSendLoginCodeInfo>(cases, "TPrMsgSendLoginCodeInfo", [](TPrMsgSendLoginCodeInfo& m) { m.m_iExtra = 1200000; m.m_iOID = 482; m.m_iLoginCode = 519; });
    Case<TPrMsgSendLoginCodeRslt>(cases, "TPrMsgSendLoginCodeRslt", [](TPrMsgSendLoginCodeRslt& m) { m.m_iResult = 0; });
    Case<TPrMsgChangeRgn>(cases, "TPrMsgChangeRgn", [](TPrMsgChangeRgn& m) { m.m_iOID = 593; m.m_iRegionID = 118; m.m_iPortalID = 667; });
    Case<TPrMsgChangeRgnRsltStep1>(cases, "TPrMsgChangeRgnRsltStep1", [](TPrMsgChangeRgnRsltStep1& m) { m.m_iOID = 704; m.m_iResult = 5; });
    Case<TPrMsgChangeRgnRsltStep2>(cases, "TPrMsgChangeRgnRsltStep2", [](TPrMsgChangeRgnRsltStep2& m) { m.m_iOID = 778; m.m_iResult = 7; m.m_iLoginCode = 852; m.m_iRegionID = 121; m.m_iPort = 926; m.m_sAddress = "t26"; });
    Case<TPrMsgWearEquipmentResult>(cases, "TPrMsgWearEquipmentResult", [](TPrMsgWearEquipmentResult& m) { m.m_iResult = 8; });
    Case<TPrMsgTakeOffEquipment>(cases, "TPrMsgTakeOffEquipment", [](TPrMsgTakeOffEquipment& m) { m.m_iOID = 1037; m.m_iItemID = -29000; m.m_iRow = 7; m.m_iColumn = 12; m.m_iPage = 1; });
    Case<TPrMsgTakeOffEquipmentResult>(cases, "TPrMsgTakeOffEquipmentResult", [](TPrMsgTakeOffEquipmentResult& m) { m.m_iResult = 6; });
    Case<TPrMsgActiveEquipment>(cases, "TPrMsgActiveEquipment", [](TPrMsgActiveEquipment& m) { m.m_iOID = 1259; m.m_iSlot = 16; });
    Case<TPrMsgAskAddPoint>(cases, "TPrMsgAskAddPoint", [](TPrMsgAskAddPoint& m) { m.m_iAttrIndex = 5; });
    Case<TPrMsgShowEffect>(cases, "TPrMsgShowEffect", [](TPrMsgShowEffect& m) { m.m_iOID = 1370; m.m_sEffectName = "t38"; });
    // A class without fields gets an empty fill; what it writes is still not empty, because the
    // type id is part of the payload.
    Case<TPrMsgOpenRobotRoomUi>(cases, "TPrMsgOpenRobotRoomUi", [](TPrMsgOpenRobotRoomUi&) {});
    Case<TPrMsgCallClientMediaPlayer>(cases, "TPrMsgCallClientMediaPlayer", [](TPrMsgCallClientMediaPlayer& m) { m.m_sMediaName = "t39"; });
    Case<TPrMsgCloseRobotRoomUi>(cases, "TPrMsgCloseRobotRoomUi", [](TPrMsgCloseRobotRoomUi&) {});
    Case<TPrMsgChangeNickname>(cases, "TPrMsgChangeNickname", [](TPrMsgChangeNickname& m) { m.m_sNickname = "t40"; m.m_iFlag = -41000; });
    Case<TPrMsgAskGotoReborn>(cases, "TPrMsgAskGotoReborn", [](TPrMsgAskGotoReborn&) {});
    Case<TPrMsgAskFixRobotEquipment>(cases, "TPrMsgAskFixRobotEquipment", [](TPrMsgAskFixRobotEquipment& m) { m.m_iPart = 3; });
    Case<TPrMsgFixRobotResult>(cases, "TPrMsgFixRobotResult", [](TPrMsgFixRobotResult& m) { m.m_iResult = 8; });
    Case<TPrMsgBanPlayerInfo>(cases, "TPrMsgBanPlayerInfo", [](TPrMsgBanPlayerInfo& m) { m.m_iMinutes = 1629; m.m_sReason = "t45"; });
    Case<TPrMsgSendItemCardSN>(cases, "TPrMsgSendItemCardSN", [](TPrMsgSendItemCardSN& m) { m.m_iOID = 1703; m.m_sCardSN = "t47"; m.m_sCardExtra = "t48"; });
    Case<TPrMsgSetCommend>(cases, "TPrMsgSetCommend", [](TPrMsgSetCommend& m) { m.m_iCommend = 0; });
    Case<TPrMsgFindOldPlayerCondition>(cases, "TPrMsgFindOldPlayerCondition", [](TPrMsgFindOldPlayerCondition& m) { m.m_iOID = 1851; m.m_iSearchKind = 0; m.m_iMinLevel = 133; m.m_iMaxLevel = 170; m.m_iSearchOption = 7; });
    // The formula yields 1, 0, 1, 0, so neighbouring switches differ and each value is a plain on
    // or off.
    Case<TPrMsgChannelSetting>(cases, "TPrMsgChannelSetting", [](TPrMsgChannelSetting& m) { m.m_iOID = 2036; for (int i = 0; i < 4; ++i) m.m_aiChannelSwitch[i] = (1 + i * 3) % 2; });
    // Yields 62, 65, 68 and so on up to 80; the modulo keeps the values within 0 to 255 if the
    // start or step is changed.
    Case<TPrMsgResetAttrValue>(cases, "TPrMsgResetAttrValue", [](TPrMsgResetAttrValue& m) { for (int i = 0; i < 7; ++i) m.m_aiValue[i] = (62 + i * 3) % 256; });
    Case<TPrMsgOpenResetAttrUi>(cases, "TPrMsgOpenResetAttrUi", [](TPrMsgOpenResetAttrUi&) {});
    // The modes come out as 3, 2, 1, 0, all within two bits. In the table a row step of 7 is
    // larger than the greatest column offset of 4, so all twenty values differ and a swapped row
    // or column would change the bytes. The bar values are halves, which a float holds exactly.
    Case<TPrMsgSetFightingParams>(cases, "TPrMsgSetFightingParams", [](TPrMsgSetFightingParams& m) { for (int i = 0; i < 4; ++i) m.m_aiPKMode[i] = (3 + i * 3) % 4; m.m_fBarValue1 = 59.5f; m.m_fBarValue2 = 60.5f; m.m_iBarFlag = -61000; for (int i = 0; i < 4; ++i) for (int j = 0; j < 5; ++j) m.m_aaiFightParam[i][j] = 6200000 + i * 7 - j; });
    Case<TPrMsgAddEffect>(cases, "TPrMsgAddEffect", [](TPrMsgAddEffect& m) { m.m_iEffectMask = -63000; });
    Case<TPrMsgDelEffect>(cases, "TPrMsgDelEffect", [](TPrMsgDelEffect& m) { m.m_iEffectMask = 6400000; });
    Case<TPrMsgChatFilterData>(cases, "TPrMsgChatFilterData", [](TPrMsgChatFilterData& m) { m.m_iKey = -65000; m.m_sText = "t66"; });
    Case<TPrMsgChatFilterDataRequest>(cases, "TPrMsgChatFilterDataRequest", [](TPrMsgChatFilterDataRequest& m) { m.m_iOID = 2480; });
    Case<TPrMsgAskChangeForm>(cases, "TPrMsgAskChangeForm", [](TPrMsgAskChangeForm& m) { m.m_iOID = 6800000; m.m_iFormType = -69000; });
    Case<TPrMsgResultChangeForm>(cases, "TPrMsgResultChangeForm", [](TPrMsgResultChangeForm& m) { m.m_iResult = 7000000; });
    Case<TPrMsgOpenOptionUI>(cases, "TPrMsgOpenOptionUI", [](TPrMsgOpenOptionUI&) {});
    Case<TPrMsgAskSetLimitOverSkill>(cases, "TPrMsgAskSetLimitOverSkill", [](TPrMsgAskSetLimitOverSkill& m) { m.m_iOID = -71000; m.m_iChoice = 7200000; });
    Case<TPrMsgResultSetLimitOverSkill>(cases, "TPrMsgResultSetLimitOverSkill", [](TPrMsgResultSetLimitOverSkill& m) { m.m_iResult = -73000; });
    Case<TPrMsgOpenFormatting>(cases, "TPrMsgOpenFormatting", [](TPrMsgOpenFormatting& m) { m.m_iTarget = 7400000; });
    Case<TPrMsgAskFormatting>(cases, "TPrMsgAskFormatting", [](TPrMsgAskFormatting& m) { m.m_iOID = -75000; m.m_iTarget = 7600000; m.m_iFormattingType = -77000; });
    Case<TPrMsgResultFormatting>(cases, "TPrMsgResultFormatting", [](TPrMsgResultFormatting& m) { m.m_iResult = 7800000; m.m_iFormattingType = -79000; });
    Case<TPrMsgOpenMoneyBank>(cases, "TPrMsgOpenMoneyBank", [](TPrMsgOpenMoneyBank& m) { m.m_sText = "t80"; });
    Case<TPrMsgAskDeposit>(cases, "TPrMsgAskDeposit", [](TPrMsgAskDeposit& m) { m.m_iOID = -81000; m.m_iAmount = 8200000; });
    Case<TPrMsgDepositResult>(cases, "TPrMsgDepositResult", [](TPrMsgDepositResult& m) { m.m_sText = "t83"; m.m_iAmount = 8400000; m.m_iFrom = -85000; m.m_iTo = 8600000; });
    Case<TPrMsgAskWithdraw>(cases, "TPrMsgAskWithdraw", [](TPrMsgAskWithdraw& m) { m.m_iOID = -87000; m.m_iAmount = 8800000; });
    Case<TPrMsgWithdrawResult>(cases, "TPrMsgWithdrawResult", [](TPrMsgWithdrawResult& m) { m.m_sText = "t89"; m.m_iAmount = 9000000; m.m_iFrom = -91000; m.m_iTo = 9200000; });
    Case<TPrMsgRefleshLoginBonus>(cases, "TPrMsgRefleshLoginBonus", [](TPrMsgRefleshLoginBonus& m) { m.m_iOID = -93000; m.m_iAccountID = 9400000; });
    Case<TPrMsgRefleshLoginBonusResult>(cases, "TPrMsgRefleshLoginBonusResult", [](TPrMsgRefleshLoginBonusResult& m) { m.m_iValue = -95000; });
    Case<TPrMsgAskLoginBonus>(cases, "TPrMsgAskLoginBonus", [](TPrMsgAskLoginBonus& m) { m.m_iOID = 9600000; m.m_iAppearanceValue = -97000; });
    Case<TPrMsgAskLoginBonusResult>(cases, "TPrMsgAskLoginBonusResult", [](TPrMsgAskLoginBonusResult& m) { m.m_iValue1 = 9800000; m.m_iValue2 = -99000; });
    Case<TPrMsgReceiveLoginBonus>(cases, "TPrMsgReceiveLoginBonus", [](TPrMsgReceiveLoginBonus& m) { m.m_iOID = 10000000; m.m_iAppearanceValue = -101000; });
    Case<TPrMsgReceiveLoginBonusResult>(cases, "TPrMsgReceiveLoginBonusResult", [](TPrMsgReceiveLoginBonusResult& m) { m.m_iValue1 = 10200000; m.m_iValue2 = -103000; });
    Case<TPrMsgOpenSynthesis>(cases, "TPrMsgOpenSynthesis", [](TPrMsgOpenSynthesis& m) { m.m_iValue = 10400000; });
    // This class reports the same type id as TPrMsgResultSynthesis, and the factory builds the
    // result class for it. The round trip still works for the ask because the target object is
    // made by the case itself, not looked up by id.
    Case<TPrMsgAskSynthesis>(cases, "TPrMsgAskSynthesis", [](TPrMsgAskSynthesis& m) { m.m_iParam1 = -105000; m.m_iParam2 = 10600000; });
    Case<TPrMsgResultSynthesis>(cases, "TPrMsgResultSynthesis", [](TPrMsgResultSynthesis& m) { m.m_iResult = -107000; m.m_iAttr7 = 10800000; });
    Case<TPrMsgAskRobotSwitch>(cases, "TPrMsgAskRobotSwitch", [](TPrMsgAskRobotSwitch&) {});
    Case<TPrMsgWearEquipment>(cases, "TPrMsgWearEquipment", [](TPrMsgWearEquipment& m) { m.m_iOID = 4034; m.m_iEquipKind = 1; m.m_iItemID = -111000; m.m_iItemNo = 4145; });
    Case<TPrMsgChangePoseState>(cases, "TPrMsgChangePoseState", [](TPrMsgChangePoseState& m) { m.m_iOID = 4182; m.m_iPoseState = 123; });
    Case<TPrMsgAskGotoHouseRgn>(cases, "TPrMsgAskGotoHouseRgn", [](TPrMsgAskGotoHouseRgn& m) { m.m_iHouseRgnID = 160; });
    Case<TPrMsgAskFashionSwitch>(cases, "TPrMsgAskFashionSwitch", [](TPrMsgAskFashionSwitch&) {});
    Case<TMegGetData>(cases, "TMegGetData", [](TMegGetData& m) { m.m_iOID = 4293; m.m_iBasicAttr0 = 10; });
    Case<TPrMsgBatchCreateCreature>(cases, "TPrMsgBatchCreateCreature", [](TPrMsgBatchCreateCreature& m) {
        // 33554431 is 2^25 - 1, the largest id that fits the 25 bits given to a player id in the
        // batch lists.
        m.m_setPlayer = {3, 33554431};
        m.m_setNPC = {9};
        // The map runs from pet id to owner id, so two pets may share owner 3, while one pet
        // cannot have two owners. The monster set is left empty, which puts an empty list among
        // filled ones.
        m.m_mapPet = {{4, 3}, {5, 3}};
    });
    Case<TPrMsgBatchDeleteCreature>(cases, "TPrMsgBatchDeleteCreature", [](TPrMsgBatchDeleteCreature& m) {
        // Pets are a plain set here, unlike the pet-to-owner map of the create message. The sets
        // not filled travel as empty lists.
        m.m_setMonster = {1, 2, 3};
        m.m_setPet = {7};
    });
    Case<TPrMsgNotifyItemRecord>(cases, "TPrMsgNotifyItemRecord", [](TPrMsgNotifyItemRecord& m) {
        m.m_Record.m_iLostMoney = 5;
        // A negative value checks that the sign survives the trip through the 32-bit field.
        m.m_Record.m_iExp = -1;
        m.m_Record.m_mapLostItems = {{100, 2}};
        m.m_Record.m_mapGotItems = {{7, 1}, {8, 9}};
    });
    Case<TPrMsgOldPlayerDataList>(cases, "TPrMsgOldPlayerDataList", [](TPrMsgOldPlayerDataList& m) {
        m.m_iOID = 12;
        // The count decides how many array slots travel. Slot 0 is left at its defaults and slot 1
        // is filled, so an entry with default contents has to round-trip too.
        m.m_iCount = 2;
        m.m_aiOID[1] = 99;
        m.m_asName[1] = "Old";
        m.m_aiLevel[1] = 80;
        m.m_aiJob[1] = 39;
    });
    Case<TPrMsgSubLoadSkillRecastTime>(cases, "TPrMsgSubLoadSkillRecastTime",
                                       [](TPrMsgSubLoadSkillRecastTime& m) { m.m_mapRecast = {{3, {1.5f, 2.0f}}}; });
    // The key is negative, so item keys must keep their sign. Both times are exact binary
    // fractions and come back bit for bit.
    Case<TPrMsgSubLoadItemRecastTime>(cases, "TPrMsgSubLoadItemRecastTime",
                                      [](TPrMsgSubLoadItemRecastTime& m) { m.m_mapRecast = {{-3, {0.25f, 9.0f}}}; });
    Case<TPrMsgOpenChangeFormUI>(cases, "TPrMsgOpenChangeFormUI", [](TPrMsgOpenChangeFormUI&) {});
    Case<TPrMsgPlayerPosFace>(cases, "TPrMsgPlayerPosFace", [](TPrMsgPlayerPosFace& m) {
        m.m_iOID = 77;
        m.m_iSpaceID = 3;
        // Positions are whole numbers because the wire drops fractions. The pet's position and
        // direction travel only when m_bHasPetPos is set.
        m.m_vPos[0] = 100;
        m.m_vPos[1] = -200;
        m.m_vPos[2] = 7;
        m.m_iDir = 15;
        m.m_bHasPetPos = TRUE;
        m.m_vPetPos[0] = 1;
        m.m_iPetDir = 2;
    });
    return cases;
}
} // namespace

// Bytes written by an independent packer from the field tables.
TEST(TPrMsgTest, WireBytesMatchTheFieldTables)
{
    {
        TPrMsgPlayerPosFace m;
        m.m_iOID = 0x1234567;
        m.m_iSpaceID = 200;
        // With this flag off, neither the position nor the direction is written, which leaves only
        // the id, the space and the flags. The id 0x1234567 has its top bit at position 24 and so
        // needs all 25 bits.
        m.m_bHasPos = FALSE;
        // 36 value bits after the id: 25 + 8 + three flags.
        EXPECT_EQ(BitPacker()
                      .PutTypeID(11474)
                      .PutTypedInt(0x1234567, 25)
                      .PutTypedInt(200, 8)
                      .PutTypedInt(0, 1)
                      .PutTypedInt(0, 1)
                      .PutTypedInt(0, 1)
                      .LinkPayload(),
                  WriteLinkPayload(m));
    }
    {
        TPrMsgPlayerPosFace m;
        m.m_iOID = 5;
        m.m_iSpaceID = 1;
        m.m_bStateFlag = TRUE;
        // Coordinates are cut toward zero first and only then shifted to be non-negative. For x
        // and y the shift is 9000: -0.7 becomes 0 and travels as 9000, whereas rounding down or
        // adding first would give 8999. 56535.9 becomes 56535 and travels as 65535, the top of the
        // 16-bit field.
        m.m_vPos[0] = -0.7f;
        m.m_vPos[1] = 56535.9f;
        // The third coordinate is shifted by 3000 and has 14 bits: -2999.5 is cut to -2999 and
        // travels as 1. For the pet below, 13383 travels as 16383, the largest 14-bit value.
        m.m_vPos[2] = -2999.5f;
        m.m_iDir = 9;
        m.m_bHasPetPos = TRUE;
        m.m_vPetPos[0] = 12.9f;
        // 12.9 and -12.9 become 12 and -12, hence 9012 and 8988: the cut works alike on both sides
        // of zero.
        m.m_vPetPos[1] = -12.9f;
        m.m_vPetPos[2] = 13383.0f;
        m.m_iPetDir = 15;
        const Bytes expected = BitPacker()
                                   .PutTypeID(11474)
                                   .PutTypedInt(5, 25)
                                   .PutTypedInt(1, 8)
                                   .PutTypedInt(1, 1)
                                   .PutTypedInt(1, 1)
                                   .PutTypedInt(9000, 16)
                                   .PutTypedInt(65535, 16)
                                   .PutTypedInt(1, 14)
                                   .PutTypedInt(9, 4)
                                   .PutTypedInt(1, 1)
                                   .PutTypedInt(9012, 16)
                                   .PutTypedInt(8988, 16)
                                   .PutTypedInt(16383, 14)
                                   .PutTypedInt(15, 4)
                                   .LinkPayload();
        EXPECT_EQ(expected, WriteLinkPayload(m));
        TPrMsgPlayerPosFace back;
        ASSERT_TRUE(ReadLinkPayload(back, expected));
        // Reading takes the shift off again but cannot restore the fraction, so -0.7 returns as 0
        // and -2999.5 as -2999.
        EXPECT_EQ(0.0f, back.m_vPos[0]);
        EXPECT_EQ(56535.0f, back.m_vPos[1]);
        EXPECT_EQ(-2999.0f, back.m_vPos[2]);
        EXPECT_EQ(-12.0f, back.m_vPetPos[1]);
        EXPECT_TRUE(back.m_bStateFlag);
        EXPECT_TRUE(back.m_bHasPetPos);
    }
    {
        TPrMsgBatchCreateCreature m;
        // Four counts of 32 bits are written even when all lists are empty; a reader relies on
        // finding each of them.
        EXPECT_EQ(BitPacker().PutTypeID(11390).Put(0, 32).Put(0, 32).Put(0, 32).Put(0, 32).LinkPayload(),
                  WriteLinkPayload(m));
    }
    {
        TPrMsgSendLoginCodeInfo m;
        // 0x1ABCDEF needs all 25 id bits and 65535 fills the 16-bit login code. m_iExtra is not
        // set here, and the expected bytes have 32 zero bits for it ahead of the id.
        m.m_iOID = 0x1ABCDEF;
        m.m_iLoginCode = 65535;
        EXPECT_EQ(BitPacker().PutTypeID(11400).Put(0, 32).Put(0x1ABCDEF, 25).Put(65535, 16).LinkPayload(),
                  WriteLinkPayload(m));
    }
    {
        TPrMsgAskChangeForm m;
        // The members are set in the opposite order to the wire, where the id comes before the
        // form type.
        m.m_iFormType = 7;
        m.m_iOID = 123456;
        EXPECT_EQ(BitPacker().PutTypeID(11448).PutTypedInt(123456, 32).PutTypedInt(7, 32).LinkPayload(),
                  WriteLinkPayload(m));
    }
    {
        // The search screen's second mode.
        TPrMsgFindOldPlayerCondition m;
        m.m_iOID = 42;
        m.m_iSearchKind = 1;
        m.m_iMinLevel = 50;
        m.m_iMaxLevel = 100;
        m.m_iSearchOption = 0;
        EXPECT_EQ(BitPacker().PutTypeID(11429).Put(42, 25).Put(1, 2).Put(50, 8).Put(100, 8).Put(0, 3).LinkPayload(),
                  WriteLinkPayload(m));
    }
    {
        TPrMsgSetFightingParams m;
        // The four modes use every value that two bits can hold, in index order.
        const int kModes[4] = {0, 1, 2, 3};
        std::memcpy(m.m_aiPKMode, kModes, sizeof(kModes));
        m.m_fBarValue1 = 1.5f;
        m.m_fBarValue2 = -2.25f;
        m.m_iBarFlag = 1;
        BitPacker p;
        p.PutTypeID(11440).Put(0, 2).Put(1, 2).Put(2, 2).Put(3, 2).Put(FloatBits(1.5f), 32).Put(FloatBits(-2.25f), 32).Put(1, 32);
        for (int a = 0; a < 4; ++a)
            for (int k = 0; k < 5; ++k)
            {
                // Rows go out one after another, five values each. The first row is 0, -1, -2, -3,
                // -4, so negative parameters must be sent as full 32-bit two's complement.
                m.m_aaiFightParam[a][k] = a * 10 - k;
                p.Put((uint32_t)(a * 10 - k), 32);
            }
        EXPECT_EQ(p.LinkPayload(), WriteLinkPayload(m));
    }
    {
        TPrMsgChatFilterData m;
        // -5 is expected as the 32-bit pattern 0xFFFFFFFB, ahead of the text.
        m.m_iKey = -5;
        m.m_sText = "bad";
        EXPECT_EQ(BitPacker().PutTypeID(11443).PutTypedInt((uint32_t)-5, 32).PutTypedString("bad").LinkPayload(),
                  WriteLinkPayload(m));
    }
    {
        TPrMsgChangeRgnRsltStep2 m;
        m.m_iOID = 300;
        m.m_iResult = 0;
        m.m_iLoginCode = 4321;
        m.m_iRegionID = 17;
        // 40001 is above 32767, so the 16-bit port field has to be treated as unsigned.
        m.m_iPort = 40001;
        m.m_sAddress = "10.0.0.2";
        EXPECT_EQ(BitPacker()
                      .PutTypeID(11404)
                      .Put(300, 25)
                      .Put(0, 3)
                      .Put(4321, 16)
                      .Put(17, 8)
                      .Put(40001, 16)
                      .PutString("10.0.0.2")
                      .LinkPayload(),
                  WriteLinkPayload(m));
    }
    // Messages without fields consist of the type id alone. They are written through the GUtMsg
    // base, so both the id and the empty body come from the virtual interface. The default branch
    // stands for 11479; a new id in this list needs its own case.
    for (int iID : {11416, 11418, 11475, 11479})
    {
        std::unique_ptr<GUtMsg> p;
        switch (iID)
        {
        case 11416: p.reset(new TPrMsgCloseRobotRoomUi); break;
        case 11418: p.reset(new TPrMsgAskGotoReborn); break;
        case 11475: p.reset(new TPrMsgAskRobotSwitch); break;
        default: p.reset(new TPrMsgAskFashionSwitch); break;
        }
        EXPECT_EQ(iID, p->GetTypeID());
        EXPECT_EQ(BitPacker().PutTypeID(iID).LinkPayload(), WriteLinkPayload(*p)) << iID;
    }
}

// Runs every sample through its closures. Equality is checked on bytes, not on members, so this
// shows that reading and writing agree with each other; the field layout itself is pinned for
// selected classes in WireBytesMatchTheFieldTables.
TEST(TPrMsgTest, EveryClassRoundTripsAndEveryCutFails)
{
    for (const RoundTripCase& c : AllCases())
    {
        const Bytes bytes = c.write();
        Bytes again;
        // The later checks need a successful read, so a failure here ends the test at the first
        // class concerned.
        ASSERT_TRUE(c.readAndWrite(bytes, again)) << c.sName;
        EXPECT_EQ(bytes, again) << c.sName;
        // n runs from 0 to one byte short of the full size, so the empty payload is tried as well.
        // A reader that skipped one end-of-data check would accept some of these cuts.
        for (size_t n = 0; n < bytes.size(); ++n)
        {
            Bytes cut(bytes.begin(), bytes.begin() + n);
            Bytes unused;
            EXPECT_FALSE(c.readAndWrite(cut, unused)) << c.sName << " cut to " << n;
        }
    }
}

TEST(TPrMsgTest, TheFactoryKnowsExactlyTheReceivedIds)
{
    GUtSerializableFactory factory;
    TPrRegisterPlayerMsgs(factory);
    const std::set<int> kReceived = {11388, 11389, 11390, 11391, 11392, 11394, 11395, 11396, 11401, 11403, 11404,
                                     11405, 11407, 11410, 11411, 11415, 11420, 11421, 11422, 11430, 11433, 11440,
                                     11441, 11442, 11443, 11445, 11446, 11447, 11449, 11450, 11452, 11455, 11457,
                                     11458, 11460, 11462, 11464, 11466, 11468, 11469, 11470, 11474};
    // A set drops repeated ids silently, so the size check catches an id typed twice in the list
    // above.
    ASSERT_EQ(42u, kReceived.size());
    // Walks every id from 11380 to 11480, so both a missing registration and an unexpected one
    // fail. When a message is newly registered or removed, the list and the count of 42 must
    // change with it.
    for (int iID = 11380; iID <= 11480; ++iID)
        EXPECT_EQ(kReceived.count(iID) == 1, factory.FindEntry(iID) != nullptr) << iID;
    // 11470 builds the synthesis result, never the ask.
    EXPECT_NE(nullptr, dynamic_cast<TPrMsgResultSynthesis*>(factory.FindEntry(11470)->GetPrototype()));
    EXPECT_EQ(11470, TPrMsgAskSynthesis().GetTypeID());
    // This id lies outside the range scanned above and is checked on the class itself.
    EXPECT_EQ(14226, TMegGetData().GetTypeID());
    // Shared template instances share their counters.
    const int iBefore = TPrMsgResultSynthesis::GetSendCount();
    TPrMsgAskSynthesis ask;
    ask.CountSend();
    EXPECT_EQ(iBefore + 1, TPrMsgResultSynthesis::GetSendCount());
    EXPECT_EQ(TPrMsgReviveResult::GetRecvCount(), TPrMsgBecomeRobot::GetRecvCount());
}

TEST(TPrMsgTest, ListsCapMergeAndKeepFirstEntries)
{
    // 250 skill recasts go out as the first 200 by key.
    TPrMsgSubLoadSkillRecastTime recast;
    // Entries are inserted from the highest key down, yet the map hands them out in ascending
    // order. The keys are 0 to 747 in steps of 3, and the first 200 end at 597.
    for (int i = 249; i >= 0; --i)
        recast.m_mapRecast[i * 3] = {(float)i, 0.5f};
    BitPacker p;
    p.PutTypeID(11445).PutTypedInt(200, 32);
    for (int i = 0; i < 200; ++i)
        p.PutTypedInt((uint32_t)(i * 3), 32).PutTypedFloat((float)i).PutTypedFloat(0.5f);
    const Bytes bytes = WriteLinkPayload(recast);
    EXPECT_EQ(p.LinkPayload(), bytes);
    TPrMsgSubLoadSkillRecastTime back;
    // Key 1000 is not among the keys sent, so finding it after the read would mean that old
    // entries were kept instead of replaced.
    back.m_mapRecast[1000] = {1, 1};
    ASSERT_TRUE(ReadLinkPayload(back, bytes));
    EXPECT_EQ(200u, back.m_mapRecast.size());
    EXPECT_EQ(0u, back.m_mapRecast.count(1000));

    // Two pairs of one item number arrive as their sum; counts saturate.
    const Bytes items = BitPacker()
                            .PutTypeID(11421)
                            .Put(1, 32)
                            .Put(3, 32)
                            .Put(50, 32).Put(2, 32)
                            .Put(50, 32).Put(5, 32)
                            .Put(60, 32).Put(0x7FFFFFFF, 32)
                            .Put(0, 32).Put(0, 32).Put(0, 32)
                            .Put(2, 32)
                            .Put(9, 32).Put(0x7FFFFFFF, 32)
                            .Put(9, 32).Put(1, 32)
                            .LinkPayload();
    TPrMsgNotifyItemRecord record;
    ASSERT_TRUE(ReadLinkPayload(record, items));
    EXPECT_EQ((std::map<uint32_t, int>{{50, 7}, {60, 0x7FFFFFFF}}), record.m_Record.m_mapLostItems);
    EXPECT_EQ((std::map<uint32_t, int>{{9, 0x7FFFFFFF}}), record.m_Record.m_mapGotItems);

    // A repeated set id is kept once; a repeated pet keeps its first owner.
    const Bytes batch = BitPacker()
                            .PutTypeID(11390)
                            .Put(3, 32).Put(8, 25).Put(8, 25).Put(2, 25)
                            .Put(0, 32)
                            .Put(0, 32)
                            .Put(2, 32).Put(4, 25).Put(1, 25).Put(4, 25).Put(2, 25)
                            .LinkPayload();
    TPrMsgBatchCreateCreature create;
    // Filled in advance to show that an empty list on the wire clears what the message held
    // before.
    create.m_setMonster = {99};
    ASSERT_TRUE(ReadLinkPayload(create, batch));
    EXPECT_EQ((std::set<int>{2, 8}), create.m_setPlayer);
    EXPECT_TRUE(create.m_setMonster.empty());
    EXPECT_EQ((std::map<int, int>{{4, 1}}), create.m_mapPet);
}

TEST(TPrMsgTest, HostileCountsAreRefusedAtOnce)
{
    // Created before the first read so that the refusal message is caught in the log that is
    // searched below.
    DebugLogFile log;
    // A count of 0x7FFFFFFF with a 10-byte body: refused before any loop.
    Bytes batch = BitPacker().PutTypeID(11390).Put(0x7FFFFFFF, 32).LinkPayload();
    // The six filler bytes leave some data after the count, so the refusal comes from comparing
    // the count with the remaining data, not from finding no data at all.
    batch.resize(batch.size() + 6, 0xAB);
    TPrMsgBatchCreateCreature create;
    EXPECT_FALSE(ReadLinkPayload(create, batch));
    EXPECT_TRUE(create.m_setPlayer.empty());
    EXPECT_NE(std::string::npos, log.Text().find("TPrMsgBatchCreateCreature list count 2147483647 exceeds its data"));
    // Negative counts, and recast counts above 200 however long the message.
    for (uint32_t uCount : {0xFFFFFFFFu, 0x80000000u})
    {
        TPrMsgBatchDeleteCreature del;
        EXPECT_FALSE(ReadLinkPayload(del, BitPacker().PutTypeID(11391).Put(uCount, 32).LinkPayload())) << uCount;
    }
    BitPacker many;
    // All 201 entries are really present, so lack of data cannot be the reason for the refusal;
    // the limit of 200 is. The map stays empty, which means no entry is stored before the count is
    // rejected.
    many.PutTypeID(11446).PutTypedInt(201, 32);
    for (int i = 0; i < 201; ++i)
        many.PutTypedInt((uint32_t)i, 32).PutTypedFloat(1).PutTypedFloat(1);
    TPrMsgSubLoadItemRecastTime item;
    EXPECT_FALSE(ReadLinkPayload(item, many.LinkPayload()));
    EXPECT_TRUE(item.m_mapRecast.empty());

    // An older-player list of 15 keeps 10, reads the other 5 and reports 10; the next field is whole.
    BitPacker older;
    // The count has only 4 bits, so 15 is the most a sender can announce, while the message keeps
    // 10. The surplus entries still have to be read, as their texts vary in length and cannot be
    // skipped by a fixed size.
    older.PutTypeID(11430).Put(1, 25).Put(15, 4);
    for (int i = 0; i < 15; ++i)
        older.Put((uint32_t)(100 + i), 25).PutString(("p" + std::to_string(i)).c_str()).Put((uint32_t)i, 8).Put(3, 8);
    TPrMsgOldPlayerDataList list;
    ASSERT_TRUE(ReadLinkPayload(list, older.LinkPayload()));
    EXPECT_EQ(10, list.m_iCount);
    // Entry i carries id 100 + i and name p followed by i, so the last slot kept, index 9, must
    // show 109 and p9. The surplus entries have not overwritten it.
    EXPECT_EQ(109, list.m_aiOID[9]);
    EXPECT_STREQ("p9", list.m_asName[9].c_str());
    // Cut inside the eleventh entry: refused.
    Bytes cut = older.LinkPayload();
    // The bytes removed belong to entries after the ten that are kept. The read fails all the
    // same, so surplus entries must be complete too.
    cut.resize(cut.size() - 12);
    EXPECT_FALSE(ReadLinkPayload(list, cut));
}

TEST(TPrMsgTest, TheFormListIsCappedByTheRobotFormTable)
{
    // The pointer is global and shared with the code under test, so its old value is held here for
    // the last line of the test.
    TCtCommonData* pOld = g_pCommonData;
    g_pCommonData = nullptr;
    TPrMsgOpenChangeFormUI forms;
    // Three forms are held, one more than the table loaded later allows.
    forms.m_mapForm = {{1, {10, 0.5f}}, {2, {20, 1.5f}}, {3, {30, 2.5f}}};
    // Without the table nothing travels and nothing is accepted.
    EXPECT_EQ(BitPacker().PutTypeID(11447).PutTypedInt(0, 32).LinkPayload(), WriteLinkPayload(forms));
    TPrMsgOpenChangeFormUI back;
    // The payload is well formed and announces one form, but without a table the limit is 0 and
    // the read is refused.
    EXPECT_FALSE(ReadLinkPayload(back, BitPacker()
                                           .PutTypeID(11447)
                                           .PutTypedInt(1, 32)
                                           .PutTypedInt(1, 32)
                                           .PutTypedInt(1, 32)
                                           .PutTypedFloat(1)
                                           .LinkPayload()));

    TempFolder dir;
    const std::string sPath = dir.Path() + "/form.tab";
    std::vector<std::string> cells;
    // Two rows of 14 cells: the first cell of each row is its number, 1 or 2, and the others are
    // 0. The row count is what matters here, as it becomes the limit on forms.
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c < 14; ++c)
            cells.push_back(c == 0 ? std::to_string(r) : "0");
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before the table is loaded from it.
    std::ofstream(sPath, std::ios::binary) << qmtest::TabTable(0, {2, 14}, cells);
    TCtCommonData data;
    // The message code reaches the table through the global pointer, so it has to point at data
    // before MaxForms is asked or a form list is written.
    g_pCommonData = &data;
    ASSERT_TRUE(data.LoadRobotFormTable(sPath.c_str()));
    ASSERT_EQ(2, TPrMsgOpenChangeFormUI::MaxForms());
    // With a limit of 2 the forms with keys 1 and 2 go out, and key 3 is left off. The count
    // written is 2, matching the entries that follow rather than the three held.
    const Bytes two = WriteLinkPayload(forms);
    EXPECT_EQ(BitPacker()
                  .PutTypeID(11447)
                  .PutTypedInt(2, 32)
                  .PutTypedInt(1, 32).PutTypedInt(10, 32).PutTypedFloat(0.5f)
                  .PutTypedInt(2, 32).PutTypedInt(20, 32).PutTypedFloat(1.5f)
                  .LinkPayload(),
              two);
    // Key 9 is not in the payload and must be gone after the read.
    back.m_mapForm[9] = {9, 9};
    ASSERT_TRUE(ReadLinkPayload(back, two));
    EXPECT_EQ(2u, back.m_mapForm.size());
    EXPECT_EQ(0u, back.m_mapForm.count(9));
    // data is a local object, so the global must stop pointing at it before this scope ends.
    g_pCommonData = pOld;
}
