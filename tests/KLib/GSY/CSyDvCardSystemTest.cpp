#include "KLib/GSY/CSyDvCardSystem.h"

#include "KLib/Utility/GUtStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class RecordingApp : public GDsApp
{
  public:
    RecordingApp() : GDsApp(FALSE, 30) {}
    int HandleOwnMsg(GUtMsg* pMsg, GUtMsgSource pSource) override
    {
        m_Seen.push_back(pMsg->GetTypeID());
        m_Sources.push_back(pSource);
        return 0;
    }
    std::vector<int> m_Seen;
    std::vector<GUtMsgSource> m_Sources;
};

std::vector<unsigned char> Bytes(GUtMemoryStream& stream)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(stream.GetBuffer());
    return std::vector<unsigned char>(p, p + (stream.GetBitSize() + 7) / 8);
}

template <class M> std::vector<unsigned char> Written(M& msg)
{
    GUtMemoryStream stream(128, TRUE);
    msg.SerializeTo(&stream);
    return Bytes(stream);
}

template <class M> BOOL ReadFrom(M& msg, std::vector<unsigned char> bytes, BOOL bTypeCheck = TRUE)
{
    GUtMemoryStream stream(reinterpret_cast<char*>(bytes.data()), (int)bytes.size());
    if (!bTypeCheck)
        stream.DisableTypeCheck();
    return msg.SerializeFrom(&stream);
}

// Typed integer: tag 0 (3 bits), count 32 (6 bits), value, end mark 5 (3 bits). Result 1:
const std::vector<unsigned char> kChargeResult = {0x00, 0x03, 0x00, 0x00, 0x00, 0x0A};
// Typed string "ab": tag 3, length 3 (11 bits), bytes from the next byte, end mark 5.
const std::vector<unsigned char> kSendCode = {0x1B, 0x00, 0x61, 0x62, 0x00, 0x05};

} // namespace

TEST(CardSystemTest, MessagesKeepTypedFraming)
{
    ChargeCodeResultMsg result;
    result.m_iResult = 1;
    EXPECT_EQ(Written(result), kChargeResult);
    ChargeCodeResultMsg back;
    ASSERT_TRUE(ReadFrom(back, kChargeResult));
    EXPECT_EQ(back.m_iResult, 1);

    SendCodeMsg code;
    code.m_sCode = "ab";
    EXPECT_EQ(Written(code), kSendCode);
    SendCodeMsg codeBack;
    ASSERT_TRUE(ReadFrom(codeBack, kSendCode));
    EXPECT_STREQ(codeBack.m_sCode.c_str(), "ab");
}

TEST(CardSystemTest, ChargeCodeWritesTheSecondValueFirst)
{
    ChargeCodeMsg msg;
    msg.m_iFirstValue = 0;
    msg.m_iSecondValue = 1;
    msg.m_sCode = "ab";
    std::vector<unsigned char> bytes = Written(msg);
    ASSERT_GE(bytes.size(), 6u);
    // The first typed integer is the one holding 1.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 5),
              std::vector<unsigned char>(kChargeResult.begin(), kChargeResult.begin() + 5));
    ChargeCodeMsg back;
    ASSERT_TRUE(ReadFrom(back, bytes));
    EXPECT_EQ(back.m_iSecondValue, 1);
    EXPECT_EQ(back.m_iFirstValue, 0);
    EXPECT_STREQ(back.m_sCode.c_str(), "ab");
}

TEST(CardSystemTest, PlainReaderDoesNotReadTypedResult)
{
    CheckCodeResultMsg msg;
    msg.m_aiValues[0] = 5;
    msg.m_aiValues[1] = 6;
    msg.m_aiValues[2] = 7;
    std::vector<unsigned char> bytes = Written(msg);
    CheckCodeResultMsg typed;
    ASSERT_TRUE(ReadFrom(typed, bytes));
    EXPECT_EQ(typed.m_aiValues[2], 7);
    CheckCodeResultMsg plain;
    ReadFrom(plain, bytes, FALSE);
    EXPECT_NE(plain.m_aiValues[0], 5);

    // And plain bits of a 1 are no typed integer.
    ChargeCodeResultMsg fromPlain;
    EXPECT_FALSE(ReadFrom(fromPlain, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(CardSystemTest, RegistersFourEntriesAndForwardsResultsToTheApplication)
{
    RecordingApp app;
    CSyDvCardSystem system(&app);
    EXPECT_EQ(system.GetFirstID(), 851);
    EXPECT_EQ(system.GetLastID(), 900);
    EXPECT_EQ(system.GetMsgFactory().GetEntryCount(), 4);
    for (int iID : {852, 853, 872, 873})
        EXPECT_NE(system.GetMsgFactory().FindEntry(iID), nullptr) << iID;

    ChargeCodeResultMsg charge;
    CheckCodeResultMsg check;
    int iStub = 0;
    EXPECT_EQ(system.HandleMsg(&charge, &iStub), 1);
    EXPECT_EQ(system.HandleMsg(&check, &iStub), 1);
    ASSERT_EQ(app.m_Seen.size(), 2u);
    EXPECT_EQ(app.m_Seen[0], 873);
    EXPECT_EQ(app.m_Seen[1], 872);
    EXPECT_EQ(app.m_Sources[0], nullptr);

    SendCodeMsg send;
    EXPECT_EQ(system.HandleMsg(&send, nullptr), 0);
    EXPECT_EQ(app.m_Seen.size(), 2u);
}
