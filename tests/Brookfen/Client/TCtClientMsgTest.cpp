/*
 * Pins the exact bytes of the client's messages to and from the login, region and gateway servers.
 * For each message a table row holds a way to build it, its expected bytes and a check of the
 * fields; RunCases writes the built message and compares, then reads the expected bytes back
 * through the factory and runs the check. Further tests cover counts out of range, cut bodies, the
 * ids each factory knows, and the list contents (servers, billing records) that separate functions
 * read and write as plain bits.
 */
#include "Brookfen/Client/TCtClientMsg.h"

#include "KLib/Utility/GUtStream.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Unsigned, so that values such as 0x80 compare and convert without a sign.
typedef std::vector<unsigned char> Bytes;

// Builds the message from a payload through the factory, in place as the network does.
GUtSerializable* Read(GUtSerializableFactory& f, Bytes bytes, std::vector<char>& keep)
{
    // The stream works on this buffer rather than on a copy, so the caller owns it and keeps it
    // alive while reading.
    keep.assign(bytes.begin(), bytes.end());
    // With eight zero bytes behind the payload, a read that runs a little over its end finds zeros
    // instead of the end of the stream. CutBodyIsRefused needs that end and so uses a buffer of
    // its own.
    keep.resize(keep.size() + 8, 0);
    GUtMemoryStream s(keep.data(), (int)keep.size());
    return f.Construct(&s, FALSE);
}

// One row of a field table. The message is made only when the row runs, so the row itself stays
// copyable. The check returns void because ASSERT_NE needs that; a failed assert leaves the check
// alone, and RunCases goes on to the next row.
struct Case
{
    const char* pName;
    std::function<std::unique_ptr<GUtMsg>()> make;
    Bytes bytes;
    // Compares the read prototype with the message that was written.
    std::function<void(GUtSerializable*)> check;
};

template <class T> T* As(GUtSerializable* p)
{
    // Null when the factory built another type, so an id registered for the wrong class is seen
    // before its fields are read.
    return dynamic_cast<T*>(p);
}

// A message of one integer field: set it, and find the same value in what the factory reads back.
template <class T> Case OneField(const char* pName, int T::*pField, int iValue, Bytes bytes)
{
    // Both lambdas capture by value, since they run long after this call has returned. The member
    // pointer lets one body serve each message with a single int field.
    return {pName,
            [=]
            {
                auto m = std::make_unique<T>();
                (*m).*pField = iValue;
                return m;
            },
            std::move(bytes),
            [=](GUtSerializable* p)
            {
                T* m = As<T>(p);
                ASSERT_NE(nullptr, m);
                EXPECT_EQ(iValue, (*m).*pField);
            }};
}

// The head bytes, then n copies of c and the string's NUL.
Bytes WithText(Bytes head, size_t n, char c)
{
    // The head must already hold the length, with the NUL counted, and reach a byte boundary; the
    // text is added as whole bytes.
    head.insert(head.end(), n, (unsigned char)c);
    head.push_back(0);
    return head;
}

// Expected bytes written by hand from the field tables (bits fill each byte from its lowest bit up).
// Every payload starts with the id item: tag 0 (3 bits), count 16 (6 bits), the id, end mark 5 (3 bits).
std::vector<Case> LoginCases()
{
    // The id item takes 28 bits, so the first field starts in the high half of byte 3. For id 7002
    // (0x1B5A), tag 0 and count 16 give 0x80, the id shifted up by 9 gives 0xB4 and 0x36, and end
    // mark 5 at bit 25 gives the low half 0xA. That is why byte 3 ends in A in each row here.
    return {
        {"7002 result 0, value 0, text OK",
         []
         {
             auto m = std::make_unique<TMlSendLoginResult>();
             // Has to be set, as a new object starts at -1. The value is left at its own start of
             // 0. The two fields fill 37 bits, so the text length 3 starts at bit 65 and shows as
             // 0x06.
             m->m_iResult = 0;
             m->m_sText = "OK";
             return m;
         },
         {0x80, 0xb4, 0x36, 0x0a, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x4f, 0x4b, 0x00},
         [](GUtSerializable* p)
         {
             auto* m = As<TMlSendLoginResult>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_EQ(0, m->m_iResult);
             EXPECT_EQ(0, m->m_iValue);
             EXPECT_STREQ("OK", m->m_sText.c_str());
         }},
        {"7001 version, site 0, two strings",
         []
         {
             auto m = std::make_unique<TMlClientLoginMsg>();
             // Seven characters and the NUL give length 8, the 8 in 0x8A. The 11 length bits end
             // at bit 39, and the text then starts on the next whole byte. The zero site value,
             // the string count 2 and the strings follow byte by byte.
             m->m_sVersion = "2.1.3.6";
             m->m_Strings = {"ab", "pw"};
             return m;
         },
         {0x80, 0xb2, 0x36, 0x8a, 0x00, 0x32, 0x2e, 0x31, 0x2e, 0x33, 0x2e, 0x36, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x61, 0x62, 0x00, 0x03, 0x00, 0x70, 0x77, 0x00},
         [](GUtSerializable* p)
         {
             auto* m = As<TMlClientLoginMsg>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_STREQ("2.1.3.6", m->m_sVersion.c_str());
             EXPECT_EQ(0, m->m_iSiteValue);
             ASSERT_EQ(2u, m->m_Strings.size());
             EXPECT_STREQ("ab", m->m_Strings[0].c_str());
             EXPECT_STREQ("pw", m->m_Strings[1].c_str());
         }},
        {"7004 second value first, then server id",
         []
         {
             auto m = std::make_unique<ClientChoseGW>();
             // The first value takes 8 bits from bit 28, so 2 lands in 0x2A and the server id 9 in
             // the high half of the next byte, 0x90. Swapped fields would give 0x9A and 0x20.
             m->m_iFirstValue = 2;
             m->m_iServerID = 9;
             return m;
         },
         {0x80, 0xb8, 0x36, 0x2a, 0x90, 0x00},
         [](GUtSerializable* p)
         {
             auto* m = As<ClientChoseGW>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_EQ(2, m->m_iFirstValue);
             EXPECT_EQ(9, m->m_iServerID);
         }},
        {"7005 result 4 bits, points 24 bits",
         []
         {
             auto m = std::make_unique<ChoseGWResult>();
             // Four bits of result fill up byte 3 as 0x3A, so the points start on a byte: 250 is
             // 0xFA.
             m->m_iResult = 3;
             m->m_iPoints = 250;
             return m;
         },
         {0x80, 0xba, 0x36, 0x3a, 0xfa, 0x00, 0x00},
         [](GUtSerializable* p)
         {
             auto* m = As<ChoseGWResult>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_EQ(3, m->m_iResult);
             EXPECT_EQ(250, m->m_iPoints);
         }},
        {"7006 address, port 16 bits, account, login code",
         []
         {
             auto m = std::make_unique<SendReconnectToClient>();
             m->m_sAddress = "127.0.0.1";
             // After the text the fields stand on whole bytes, lowest byte first: 4321 is 0x10E1,
             // written E1 10, and 1000001 is 0xF4241, written 41 42 0F 00.
             m->m_iPort = 4321;
             m->m_iAccountNo = 1000001;
             m->m_iLoginCode = 0x12345678;
             return m;
         },
         {0x80, 0xbc, 0x36, 0xaa, 0x00, 0x31, 0x32, 0x37, 0x2e, 0x30, 0x2e, 0x30, 0x2e,
          0x31, 0x00, 0xe1, 0x10, 0x41, 0x42, 0x0f, 0x00, 0x78, 0x56, 0x34, 0x12},
         [](GUtSerializable* p)
         {
             auto* m = As<SendReconnectToClient>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_STREQ("127.0.0.1", m->m_sAddress.c_str());
             EXPECT_EQ(4321, m->m_iPort);
             EXPECT_EQ(1000001, m->m_iAccountNo);
             EXPECT_EQ(0x12345678, m->m_iLoginCode);
         }},
        {"7009 account, old and new password",
         []
         {
             auto m = std::make_unique<ChangeQmPassword>();
             // Each password starts with its own length, 2 for one letter and the NUL, and starts
             // on a fresh byte.
             m->m_sAccount = "a";
             m->m_sOldPassword = "b";
             m->m_sNewPassword = "c";
             return m;
         },
         {0x80, 0xc2, 0x36, 0x2a, 0x00, 0x61, 0x00, 0x02, 0x00, 0x62, 0x00, 0x02, 0x00, 0x63, 0x00},
         [](GUtSerializable* p)
         {
             auto* m = As<ChangeQmPassword>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_STREQ("a", m->m_sAccount.c_str());
             EXPECT_STREQ("b", m->m_sOldPassword.c_str());
             EXPECT_STREQ("c", m->m_sNewPassword.c_str());
         }},
        {"7010 account number, count 6 bits",
         []
         {
             auto m = std::make_unique<GetBillingRecordMsg>();
             // No text brings the fields back to a byte boundary here, so 0xF4241 is spread over
             // half bytes: 1A 24 F4 00. The count 8 then starts at bit 60 and shows as 0x80, with
             // its top two bits in the last byte.
             m->m_iAccountNo = 1000001;
             m->m_iRecordCount = 8;
             return m;
         },
         {0x80, 0xc4, 0x36, 0x1a, 0x24, 0xf4, 0x00, 0x80, 0x00},
         [](GUtSerializable* p)
         {
             auto* m = As<GetBillingRecordMsg>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_EQ(1000001, m->m_iAccountNo);
             EXPECT_EQ(8, m->m_iRecordCount);
         }},
        {"7019 account and password",
         []
         {
             auto m = std::make_unique<ForceKickAccounttMsg>();
             m->m_sAccount = "acc";
             m->m_sPassword = "pw";
             return m;
         },
         {0x80, 0xd6, 0x36, 0x4a, 0x00, 0x61, 0x63, 0x63, 0x00, 0x03, 0x00, 0x70, 0x77, 0x00},
         [](GUtSerializable* p)
         {
             auto* m = As<ForceKickAccounttMsg>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_STREQ("acc", m->m_sAccount.c_str());
             EXPECT_STREQ("pw", m->m_sPassword.c_str());
         }},
        {"7021 three names with typed framing",
         []
         {
             auto m = std::make_unique<SendAllPlayerNameToClientMsg>();
             m->m_iServerID = 5;
             // Unlike the rows above, each field carries its own tag and end mark. Byte 0xDD shows
             // three of them packed together: end mark 5 of the name "A", tag 3 shifted by 3 (24)
             // and the low bits of length 3 shifted by 6 (192) make 221.
             m->m_iCount = 3;
             m->m_saNames[0] = "A";
             m->m_saNames[1] = "Bo";
             m->m_saNames[2] = "Cy";
             return m;
         },
         // Server id: tag 0, count 8, 5, end 5; count: tag 0, count 4, 3, end 5; each name: tag 3,
         // length, bytes, end 5.
         {0x80, 0xda, 0x36, 0x0a, 0xa4, 0xa0, 0x20, 0xa6, 0x13, 0x00, 0x41, 0x00, 0xdd,
          0x00, 0x00, 0x42, 0x6f, 0x00, 0xdd, 0x00, 0x00, 0x43, 0x79, 0x00, 0x05},
         [](GUtSerializable* p)
         {
             auto* m = As<SendAllPlayerNameToClientMsg>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_EQ(5, m->m_iServerID);
             ASSERT_EQ(3, m->m_iCount);
             EXPECT_STREQ("A", m->m_saNames[0].c_str());
             EXPECT_STREQ("Bo", m->m_saNames[1].c_str());
             EXPECT_STREQ("Cy", m->m_saNames[2].c_str());
         }},
        // value 0xFEDCBA98
        OneField<SendAccountOffLine>("7007 value 32 bits", &SendAccountOffLine::m_iValue, (int)0xFEDCBA98,
                                     {0x80, 0xbe, 0x36, 0x8a, 0xa9, 0xcb, 0xed, 0x0f}),
        {"7008 no fields",
         [] { return std::make_unique<RequestChangePassword>(); },
         {0x80, 0xc0, 0x36, 0x0a},
         [](GUtSerializable* p) { EXPECT_NE(nullptr, As<RequestChangePassword>(p)); }},
        {"7013 no fields",
         [] { return std::make_unique<GetTotalPointMsg>(); },
         {0x80, 0xca, 0x36, 0x0a},
         [](GUtSerializable* p) { EXPECT_NE(nullptr, As<GetTotalPointMsg>(p)); }},
        // total points 0xFFFFFF, the largest in 24 bits
        OneField<SendTotalPointResultMsg>("7014 total points 24 bits", &SendTotalPointResultMsg::m_iPoints,
                                          0xFFFFFF, {0x80, 0xcc, 0x36, 0xfa, 0xff, 0xff, 0x0f}),
        // months 1023, the largest in 10 bits
        OneField<CheckPointByMonthMsg>("7015 months 10 bits", &CheckPointByMonthMsg::m_iMonths, 1023,
                                       {0x80, 0xce, 0x36, 0xfa, 0x3f}),
        // points 0xABCDEF
        OneField<CheckPointResultMsg>("7016 points 24 bits", &CheckPointResultMsg::m_iPoints, 0xABCDEF,
                                      {0x80, 0xd0, 0x36, 0xfa, 0xde, 0xbc, 0x0a}),
        // points 0x2AA (alternating bits across all 10)
        OneField<TransferPointMsg>("7017 points 10 bits", &TransferPointMsg::m_iPoints, 0x2AA,
                                   {0x80, 0xd2, 0x36, 0xaa, 0x2a}),
        // result 15, the largest in 4 bits
        OneField<TransferPointResultMsg>("7018 result 4 bits", &TransferPointResultMsg::m_iResult, 15,
                                         {0x80, 0xd4, 0x36, 0xfa}),
        {"7020 no fields",
         [] { return std::make_unique<ShutDownMsg>(); },
         {0x80, 0xd8, 0x36, 0x0a},
         [](GUtSerializable* p) { EXPECT_NE(nullptr, As<ShutDownMsg>(p)); }},
    };
}

std::vector<Case> RegionCases()
{
    return {
        {"2006 region id 8 bits",
         []
         {
             auto m = std::make_unique<MsgRegionID_StandAlone>();
             // 200 is 0xC8: its low half joins the end mark in 0x8A, its high half makes 0x0C.
             m->m_iRegionID = 200;
             return m;
         },
         {0x80, 0xac, 0x0f, 0x8a, 0x0c},
         [](GUtSerializable* p) { EXPECT_EQ(200, As<MsgRegionID_StandAlone>(p)->m_iRegionID); }},
        {"2007 no fields",
         [] { return std::make_unique<MsgClientReady>(); },
         {0x80, 0xae, 0x0f, 0x0a},
         [](GUtSerializable* p) { EXPECT_NE(nullptr, As<MsgClientReady>(p)); }},
        {"2008 object id 25 bits",
         []
         {
             auto m = std::make_unique<MsgSendSAOid>();
             // Uses the 25th bit, which a 24-bit field would lose and read back as 1.
             m->m_iObjectID = 0x1000001;
             return m;
         },
         {0x80, 0xb0, 0x0f, 0x1a, 0x00, 0x00, 0x10},
         [](GUtSerializable* p) { EXPECT_EQ(0x1000001, As<MsgSendSAOid>(p)->m_iObjectID); }},
        {"2010 string number 13 bits, count 5 bits",
         []
         {
             auto m = std::make_unique<MsgSendGameString>();
             // 4660 is 0x1234. Its 13 bits run from bit 28 to bit 40, so the top bit is the lowest
             // bit of the last byte; the count 3 follows at bit 41 as 6, and together they give
             // 0x07.
             m->m_iStringNo = 4660;
             m->m_iCount = 3;
             return m;
         },
         {0x80, 0xb4, 0x0f, 0x4a, 0x23, 0x07},
         [](GUtSerializable* p)
         {
             EXPECT_EQ(4660, As<MsgSendGameString>(p)->m_iStringNo);
             EXPECT_EQ(3, As<MsgSendGameString>(p)->m_iCount);
         }},
        {"2011 value 25 bits, points 24 bits",
         []
         {
             auto m = std::make_unique<MsgRGNAddPointNotifyToClient>();
             // The 25 bits end at bit 52, so 777 (0x309) starts at bit 53. Byte 6 therefore holds
             // three things: the digit A, the value's top bit (0x10) and the lowest bits of the
             // points (0x20), which makes 0x3A.
             m->m_iValue = 0x1ABCDEF;
             m->m_iPoints = 777;
             return m;
         },
         {0x80, 0xb6, 0x0f, 0xfa, 0xde, 0xbc, 0x3a, 0x61, 0x00, 0x00},
         [](GUtSerializable* p)
         {
             EXPECT_EQ(0x1ABCDEF, As<MsgRGNAddPointNotifyToClient>(p)->m_iValue);
             EXPECT_EQ(777, As<MsgRGNAddPointNotifyToClient>(p)->m_iPoints);
         }},
        {"2013 negative time reads back negative",
         []
         {
             auto m = std::make_unique<MsgRGNCurrentTimeToClient>();
             // The 64-bit field travels in 32 bits, as 0xFFFFFF9C. The reader has to extend the
             // sign, or 4294967196 would come back.
             m->m_i64Time = -100;
             return m;
         },
         {0x80, 0xba, 0x0f, 0xca, 0xf9, 0xff, 0xff, 0x0f},
         [](GUtSerializable* p) { EXPECT_EQ(-100, As<MsgRGNCurrentTimeToClient>(p)->m_i64Time); }},
        // text "/who me"
        {"2003 text",
         []
         {
             auto m = std::make_unique<MsgCliSendTalkToRgn>();
             m->m_sText = "/who me";
             return m;
         },
         {0x80, 0xa6, 0x0f, 0x8a, 0x00, 0x2f, 0x77, 0x68, 0x6f, 0x20, 0x6d, 0x65, 0x00},
         [](GUtSerializable* p)
         {
             auto* m = As<MsgCliSendTalkToRgn>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_STREQ("/who me", m->m_sText.c_str());
         }},
        // text of 1023 'x': the length 1024 sets the top bit of the 11-bit field
        {"2004 longest text",
         []
         {
             auto m = std::make_unique<MsgRgnSendTalkToCli>();
             // 1023 characters are the most that fit with their NUL. Bit 10 of the length lies at
             // bit 38, which is the 0x40 of byte 4.
             m->m_sText = std::string(1023, 'x').c_str();
             return m;
         },
         WithText({0x80, 0xa8, 0x0f, 0x0a, 0x40}, 1023, 'x'),
         [](GUtSerializable* p)
         {
             auto* m = As<MsgRgnSendTalkToCli>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_EQ(std::string(1023, 'x'), m->m_sText.c_str());
         }},
        // text of 1100 'x' is cut to the same 1023 and its NUL
        {"2004 over-long text is cut",
         []
         {
             auto m = std::make_unique<MsgRgnSendTalkToCli>();
             // The message keeps the long text until it is written, and the cut happens on the way
             // out: the expected bytes equal those of the row above.
             m->m_sText = std::string(1100, 'x').c_str();
             return m;
         },
         WithText({0x80, 0xa8, 0x0f, 0x0a, 0x40}, 1023, 'x'),
         [](GUtSerializable* p)
         {
             auto* m = As<MsgRgnSendTalkToCli>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_EQ(std::string(1023, 'x'), m->m_sText.c_str());
         }},
        // text "Task done!"
        {"2012 text",
         []
         {
             auto m = std::make_unique<MsgRGNTskStrToClient>();
             // Ten characters and the NUL make 11, the B in 0xBA.
             m->m_sText = "Task done!";
             return m;
         },
         {0x80, 0xb8, 0x0f, 0xba, 0x00, 0x54, 0x61, 0x73, 0x6b, 0x20, 0x64, 0x6f, 0x6e, 0x65, 0x21, 0x00},
         [](GUtSerializable* p)
         {
             auto* m = As<MsgRGNTskStrToClient>(p);
             ASSERT_NE(nullptr, m);
             EXPECT_STREQ("Task done!", m->m_sText.c_str());
         }},
    };
}

std::vector<Case> GatewayCases()
{
    // Negative values travel as their 32-bit pattern: -123456789 is 0xF8A432EB, which starts at
    // bit 28 and reads BA 2E 43 8A 0F. The largest and the smallest int cover both ends of the
    // range.
    return {
        // value -123456789
        OneField<SendAccountToGW>("3003 value 32 bits", &SendAccountToGW::m_iValue, -123456789,
                                  {0x80, 0x76, 0x17, 0xba, 0x2e, 0x43, 0x8a, 0x0f}),
        // value 0x7FFFFFFF
        OneField<SendClientQuit>("3004 value 32 bits", &SendClientQuit::m_iValue, 0x7FFFFFFF,
                                 {0x80, 0x78, 0x17, 0xfa, 0xff, 0xff, 0xff, 0x07}),
        // value -2147483648
        OneField<GWAccountHasExpireToClientMsg>("3010 value 32 bits",
                                                &GWAccountHasExpireToClientMsg::m_iValue, INT32_MIN,
                                                {0x80, 0x84, 0x17, 0x0a, 0x00, 0x00, 0x00, 0x08}),
    };
}

// Runs each row in both directions against the same factory. A message the factory cannot build
// ends the whole run, since there is nothing left to check.
void RunCases(GUtSerializableFactory& f, const std::vector<Case>& cases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        std::unique_ptr<GUtMsg> m = c.make();
        EXPECT_EQ(c.bytes, WriteLinkPayload(*m));
        std::vector<char> keep;
        // Reads the bytes from the table, not those just written, so that the same mistake in
        // writing and reading cannot cancel itself out. The buffer lives until the check is done.
        GUtSerializable* p = Read(f, c.bytes, keep);
        ASSERT_NE(nullptr, p);
        // The factory fills its prototype instead of making a new object, so p is not to be
        // deleted, and the next message with that id overwrites it.
        EXPECT_EQ(f.FindEntry(m->GetTypeID())->GetPrototype(), p);
        c.check(p);
    }
}
} // namespace

TEST(TCtClientMsgTest, LoginServerMessagesMatchTheirFieldTables)
{
    TMLS_CMsgFactory f;
    RunCases(f, LoginCases());
}

TEST(TCtClientMsgTest, RegionMessagesMatchTheirFieldTables)
{
    TRGN_CMsgFactory f;
    RunCases(f, RegionCases());
}

TEST(TCtClientMsgTest, GatewayMessagesMatchTheirFieldTables)
{
    TGW_CMsgFactory f;
    RunCases(f, GatewayCases());
}

TEST(TCtClientMsgTest, GatewayValueIsThirtyTwoPlainBits)
{
    GWPointNotEnoughToClientMsg m;
    m.m_iValue = -2;
    // -2 is 0xFFFFFFFE, so the E lands next to the end mark in 0xEA and the last four bits stand
    // alone in 0x0F.
    EXPECT_EQ((Bytes{0x80, 0x82, 0x17, 0xea, 0xff, 0xff, 0xff, 0x0f}), WriteLinkPayload(m));
    TGW_CMsgFactory f;
    std::vector<char> keep;
    GUtSerializable* p = Read(f, WriteLinkPayload(m), keep);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(-2, As<GWPointNotEnoughToClientMsg>(p)->m_iValue);
}

TEST(TCtClientMsgTest, LoginStringCountOutsideOneToSevenKeepsNoStrings)
{
    for (int n : {0, 8, -1})
    {
        SCOPED_TRACE(n);
        GUtMemoryStream s(256, TRUE);
        // The body is written by hand as plain bits without tags, because the message itself would
        // write the count that fits its strings.
        s.DisableTypeCheck();
        s.WriteString("2.1.3.6");
        s.WriteInt(0, 32);
        s.WriteInt(n, 32);
        // One string does follow the count, so a reader that trusted 8 would find something to
        // keep.
        s.WriteString("left");
        s.SetBitPosition(0, FALSE);
        TMlClientLoginMsg m;
        // An old string shows whether the read empties the list. The body still counts as read:
        // the result is TRUE with no strings.
        m.m_Strings = {"old"};
        EXPECT_TRUE(m.SerializeFrom(&s));
        EXPECT_TRUE(m.m_Strings.empty());
    }
}

TEST(TCtClientMsgTest, PlayerNamesNeedATypedReader)
{
    SendAllPlayerNameToClientMsg m;
    m.m_iServerID = 5;
    m.m_iCount = 3;
    m.m_saNames[0] = "A";
    m.m_saNames[1] = "Bo";
    m.m_saNames[2] = "Cy";
    GUtMemoryStream s(1024, TRUE);
    m.SerializeTo(&s);

    // The tagged bits just written are read again from the start, now with tag checks off.
    s.SetBitPosition(0, FALSE);
    s.DisableTypeCheck();
    SendAllPlayerNameToClientMsg plain;
    // A plain reader takes the first tag and count bits for the server id and goes wrong from there.
    bool bPlainOk = plain.SerializeFrom(&s) && plain.m_iServerID == 5 && plain.m_iCount == 3;
    // The first eight bits hold tag 0 and the low bits of count 8 shifted up by 3, so a plain read
    // finds 64 where the server id 5 was meant.
    EXPECT_FALSE(bPlainOk);
}

TEST(TCtClientMsgTest, PlayerNameCountStopsAtFifteen)
{
    SendAllPlayerNameToClientMsg m;
    // The count has four bits, so 16 would leave 0 in them and the names would go unread; it is
    // cut to 15 instead and the last name is dropped.
    m.m_iCount = 16;
    for (int i = 0; i < 16; ++i)
        m.m_saNames[i] = "n";
    GUtMemoryStream s(1024, TRUE);
    m.SerializeTo(&s);
    s.SetBitPosition(0, FALSE);
    SendAllPlayerNameToClientMsg r;
    ASSERT_TRUE(r.SerializeFrom(&s));
    EXPECT_EQ(15, r.m_iCount);
}

TEST(TCtClientMsgTest, LoginResultStartsAtMinusOne)
{
    // A result that was never read thus differs from the 0 that a server can send.
    EXPECT_EQ(-1, TMlSendLoginResult().m_iResult);
}

TEST(TCtClientMsgTest, CutBodyIsRefused)
{
    TMLS_CMsgFactory f;
    // 7006 with its address and port but without account and login code.
    Bytes bytes = {0x80, 0xbc, 0x36, 0xaa, 0x00, 0x31, 0x32, 0x37, 0x2e,
                   0x30, 0x2e, 0x30, 0x2e, 0x31, 0x00, 0xe1, 0x10};
    // No zeros are added here: the account number must meet the real end of the stream, and the
    // factory then answers null instead of a half-filled message.
    std::vector<char> keep(bytes.begin(), bytes.end());
    GUtMemoryStream s(keep.data(), (int)keep.size());
    EXPECT_EQ(nullptr, f.Construct(&s, FALSE));
}

TEST(TCtClientMsgTest, FactoriesRegisterTheirIds)
{
    struct
    {
        std::unique_ptr<GUtSerializableFactory> f;
        std::vector<int> ids;
    } kCases[] = {
        {std::make_unique<TGW_CMsgFactory>(), {3003, 3004, 3009, 3010}},
        {std::make_unique<TRGN_CMsgFactory>(), {2003, 2004, 2006, 2007, 2008, 2010, 2011, 2012, 2013}},
        {std::make_unique<TMLS_CMsgFactory>(), {7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008, 7009, 7010,
                                                7011, 7013, 7014, 7015, 7016, 7017, 7018, 7019, 7020, 7021}},
    };
    for (auto& c : kCases)
    {
        // The equal count, together with the search for each listed id below, shows that no
        // further id is registered.
        EXPECT_EQ((int)c.ids.size(), c.f->GetEntryCount());
        for (int id : c.ids)
        {
            SCOPED_TRACE(id);
            ASSERT_NE(nullptr, c.f->FindEntry(id));
            // The entry must also lead to the right class: the prototype reports the id it was
            // found under.
            EXPECT_EQ(id, c.f->FindEntry(id)->GetPrototype()->GetTypeID());
        }
    }
}

TEST(TCtClientMsgTest, ServerListContentIsPlainBits)
{
    // The higher order stands first on purpose, so the reader has to change the sequence.
    std::vector<TCtServerDataEntry> list(2);
    list[0].m_iServerID = 9;
    list[0].m_iSecondValue = 2;
    list[0].m_iOrder = 5;
    list[0].m_iNewFlag = 1;
    list[0].m_iThirdValue = 7;
    list[0].m_sName = "Ash";
    list[1].m_iServerID = 4;
    list[1].m_iSecondValue = 1;
    list[1].m_iOrder = 2;
    // New flag and third value stay unset and must go out as zeros; a server has no optional
    // fields.
    list[1].m_sName = "B";
    // Count 8 bits; per server id 8, second 8, order 32, new 32, third 8, name.
    const Bytes kBytes = {0x02, 0x09, 0x02, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                          0x07, 0x04, 0x00, 0x41, 0x73, 0x68, 0x00, 0x04, 0x01, 0x02, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x42, 0x00};
    GUtMemoryStream s(256, TRUE);
    s.DisableTypeCheck();
    TCtWriteServerData(&s, list);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.GetBuffer());
    // The bits are rounded up to whole bytes, so a last byte that is only partly filled is
    // compared too. The bytes follow the list as given; the writer does not sort.
    EXPECT_EQ(kBytes, Bytes(p, p + (s.GetBitSize() + 7) / 8));

    s.SetBitPosition(0, FALSE);
    std::vector<TCtServerDataEntry> read;
    ASSERT_TRUE(TCtReadServerData(&s, read));
    ASSERT_EQ(2u, read.size());
    // Kept by order: the second server (order 2) first.
    EXPECT_EQ(4, read[0].m_iServerID);
    // Server 9 comes second with its own fields, so whole entries move and not just their ids.
    EXPECT_EQ(9, read[1].m_iServerID);
    EXPECT_EQ(2, read[1].m_iSecondValue);
    EXPECT_EQ(1, read[1].m_iNewFlag);
    EXPECT_STREQ("Ash", read[1].m_sName.c_str());
}

TEST(TCtClientMsgTest, ServersOfEqualOrderKeepTheirArrival)
{
    std::vector<TCtServerDataEntry> list;
    const int kOrders[][2] = {{1, 5}, {2, 2}, {3, 5}};
    for (const auto& o : kOrders)
    {
        TCtServerDataEntry e;
        e.m_iServerID = o[0];
        e.m_iOrder = o[1];
        // Server 1 comes first, 2 goes before it with the lower order, and 3 goes behind 1 because
        // an equal order does not overtake: 2, 1, 3.
        TCtInsertServerByOrder(list, e);
    }
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(2, list[0].m_iServerID);
    EXPECT_EQ(1, list[1].m_iServerID);
    EXPECT_EQ(3, list[2].m_iServerID);
}

TEST(TCtClientMsgTest, BillingRecordsByKind)
{
    // Count 3; "X" (kind only); "M" store, expire; "P" new 16, left 16, store, expire.
    const Bytes kBytes = {0x03, 0x02, 0x00, 0x58, 0x00, 0x02, 0x00, 0x4d, 0x00, 0x64, 0x00,
                          0x00, 0x00, 0xc8, 0x00, 0x00, 0x00, 0x02, 0x00, 0x50, 0x00, 0x0a,
                          0x00, 0x14, 0x00, 0x2c, 0x01, 0x00, 0x00, 0x90, 0x01, 0x00, 0x00};
    std::vector<char> buf(kBytes.begin(), kBytes.end());
    // Zero bytes behind the content, as in Read above, keep the last field away from the end of
    // the stream.
    buf.resize(buf.size() + 4, 0);
    GUtMemoryStream s(buf.data(), (int)buf.size());
    s.DisableTypeCheck();
    std::vector<TCtBillingRecord> r;
    // The kind text decides which fields follow, so a wrong choice for one record would shift the
    // records after it. "X" has none, and the next record starts right after its NUL.
    ASSERT_TRUE(TCtReadBillingRecords(&s, r));
    ASSERT_EQ(3u, r.size());
    EXPECT_STREQ("X", r[0].m_sKind.c_str());
    // A field the kind does not carry stays 0, so 0 here means absent and not a date.
    EXPECT_EQ(0, r[0].m_iStoreDate);
    EXPECT_EQ(100, r[1].m_iStoreDate);
    EXPECT_EQ(200, r[1].m_iExpireDate);
    EXPECT_EQ(10, r[2].m_iNewPoints);
    EXPECT_EQ(20, r[2].m_iLeftPoints);
    EXPECT_EQ(300, r[2].m_iStoreDate);
    EXPECT_EQ(400, r[2].m_iExpireDate);

    // Writing must make the same choice by kind: a date written for "X" would add bytes that the
    // reader takes for the next record.
    GUtMemoryStream w(256, TRUE);
    w.DisableTypeCheck();
    TCtWriteBillingRecords(&w, r);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(w.GetBuffer());
    EXPECT_EQ(kBytes, Bytes(p, p + (w.GetBitSize() + 7) / 8));
}

TEST(TCtClientMsgTest, ServerListMessageCarriesItsContentFromTheNextByte)
{
    SendServerDataToClient m;
    // Marks the message as one whose body is a stream filled by the sender, not a fixed list of
    // fields.
    EXPECT_EQ(GUtMsg::kMsgFlagStream, m.GetMsgFlags());
    std::vector<TCtServerDataEntry> list(1);
    list[0].m_iServerID = 9;
    list[0].m_iSecondValue = 2;
    list[0].m_iOrder = 5;
    list[0].m_iNewFlag = 1;
    list[0].m_sName = "Ash";
    // Has to come before the content is written, or each field would get a tag and an end mark.
    // The id in front keeps its own.
    m.GetSendStream()->DisableTypeCheck();
    TCtWriteServerData(m.GetSendStream(), list);
    // Id 7003 as a checked item (28 bits), then from byte 4: count 1; id 9, second 2, order 5, new 1,
    // third 0, "Ash".
    const Bytes kBytes = {0x80, 0xb6, 0x36, 0x0a, 0x01, 0x09, 0x02, 0x05, 0x00, 0x00, 0x00,
                          0x01, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x41, 0x73, 0x68, 0x00};
    // The id ends at bit 28, and the content skips the remaining four bits: byte 3 is 0x0A with an
    // empty high half, where the messages with fields would already hold data.
    EXPECT_EQ(kBytes, WriteLinkPayload(m));
}
