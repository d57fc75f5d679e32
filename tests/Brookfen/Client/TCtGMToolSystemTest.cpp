/*
 * Drives the petition tool system through console words, direct cancel calls and server results,
 * and compares what comes out at a recording host. The fixture wires one system to that host, so a
 * test reads the sent messages, board lines and help-screen notices from the host's lists after
 * the call. The two message tests work on bit streams alone and pin the typed layout. The last
 * test leaves the fixture aside and checks the real client host's sending when no client exists.
 */
#include "Brookfen/Client/TCtGMToolSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "KLib/Utility/GUtStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Copies the fields out of a message during the call, so the tests never depend on how long the
// message lives. The two switches make a call answer FALSE, and a refused call records nothing.
class FakeToolHost : public TCtGMToolHost
{
  public:
    struct Sent
    {
        int iTypeID;
        int iFlag;
        int iOID;
        int iPetitionID;
        std::string sText;
    };

    int GetOwnOID() override { return 321; }
    BOOL SendToServer(GUtMsg* pMsg, int iFlag) override
    {
        if (!m_bHasStub)
            return FALSE;
        Sent sent{pMsg->GetTypeID(), iFlag, 0, 0, ""};
        // The type ID decides the cast. Everything that is not an add petition is read as a
        // cancel, so a further message type needs its own branch before the else.
        if (pMsg->GetTypeID() == TGmMsgAddPetition::GetStaticTypeID())
        {
            TGmMsgAddPetition* p = static_cast<TGmMsgAddPetition*>(pMsg);
            sent.iOID = p->m_iOID;
            sent.sText = p->m_sText.c_str();
        }
        else
        {
            TGmMsgCancelPetition* p = static_cast<TGmMsgCancelPetition*>(pMsg);
            sent.iOID = p->m_iOID;
            sent.iPetitionID = p->m_iPetitionID;
        }
        m_Sent.push_back(sent);
        return TRUE;
    }
    BOOL TellHelpScreen(int iAccepted) override
    {
        if (!m_bHasScreen)
            return FALSE;
        m_Told.push_back(iAccepted);
        return TRUE;
    }
    GUtString GameString(int, const char* pDefault) override { return GUtString(pDefault); }
    void AddMessage(const GUtString& text, int) override { m_Lines.push_back(text.c_str()); }

    BOOL m_bHasStub = TRUE;
    BOOL m_bHasScreen = TRUE;
    std::vector<Sent> m_Sent;
    std::vector<int> m_Told;
    std::vector<std::string> m_Lines;
};

// Rounds the bit count up to whole bytes: the 88 bits of a cancel message give (88 + 7) / 8 = 11
// bytes.
template <class M> std::vector<unsigned char> Written(M& msg)
{
    GUtMemoryStream stream(2048, TRUE);
    msg.SerializeTo(&stream);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(stream.GetBuffer());
    return std::vector<unsigned char>(p, p + (stream.GetBitSize() + 7) / 8);
}

// Two typed 32-bit integers, 1 then 0: tag 0, count 32, value, end mark 5, each 44 bits.
const std::vector<unsigned char> kCancel = {0x00, 0x03, 0x00, 0x00, 0x00, 0x0A, 0x10, 0x00, 0x00, 0x00, 0xA0};

class GMToolTest : public ::testing::Test
{
  protected:
    GMToolTest() : m_App(FALSE, 30), m_System(&m_App, &m_Host) {}
    // Takes the arguments by value because the system wants a pointer to a mutable array. The
    // output string is dropped; tests look at the result and the host.
    int Parse(const char* pWord, std::vector<GUtString> args)
    {
        GUtString output;
        return m_System.OnParseCommand(321, GUtString(pWord), (int)args.size(), args.data(), output);
    }
    void Result(int iResult, int iPetitionID)
    {
        TGmMsgAddPetitionResult msg;
        msg.m_iResult = iResult;
        msg.m_iPetitionID = iPetitionID;
        EXPECT_EQ(m_System.HandleMsg(&msg, nullptr), 1);
    }

    // The system keeps pointers to the two members above it, so the declaration order matters:
    // they are built before it and destroyed after it.
    GDsApp m_App;
    FakeToolHost m_Host;
    TCtGMToolSystem m_System;
};

} // namespace

TEST_F(GMToolTest, CancelPetitionLayoutIsTyped)
{
    TGmMsgCancelPetition msg;
    msg.m_iOID = 1;
    EXPECT_EQ(Written(msg), kCancel);

    std::vector<unsigned char> bytes = kCancel;
    GUtMemoryStream typed(reinterpret_cast<char*>(bytes.data()), (int)bytes.size());
    TGmMsgCancelPetition back;
    ASSERT_TRUE(back.SerializeFrom(&typed));
    EXPECT_EQ(back.m_iOID, 1);
    EXPECT_EQ(back.m_iPetitionID, 0);

    // With type checking off the same bytes must not give 1 again, which shows that the marks are
    // really part of the stream.
    GUtMemoryStream plain(reinterpret_cast<char*>(bytes.data()), (int)bytes.size());
    plain.DisableTypeCheck();
    TGmMsgCancelPetition fromPlain;
    fromPlain.SerializeFrom(&plain);
    EXPECT_NE(fromPlain.m_iOID, 1);
}

TEST_F(GMToolTest, PetitionMessagesRoundTripTyped)
{
    TGmMsgAddPetition add;
    add.m_iOID = 321;
    add.m_sText = "help";
    std::vector<unsigned char> bytes = Written(add);
    GUtMemoryStream in(reinterpret_cast<char*>(bytes.data()), (int)bytes.size());
    TGmMsgAddPetition back;
    ASSERT_TRUE(back.SerializeFrom(&in));
    EXPECT_EQ(back.m_iOID, 321);
    EXPECT_STREQ(back.m_sText.c_str(), "help");
    EXPECT_EQ(back.GetMaxSize(), 2048);

    GUtMemoryStream plain(reinterpret_cast<char*>(bytes.data()), (int)bytes.size());
    plain.DisableTypeCheck();
    TGmMsgAddPetition fromPlain;
    // Fails only if the plain read succeeds and also recovers both fields; one wrong part is
    // enough to pass.
    EXPECT_FALSE(fromPlain.SerializeFrom(&plain) && fromPlain.m_iOID == 321 && fromPlain.m_sText == "help");
}

TEST_F(GMToolTest, AddPetitionSendsOnlyTheFirstWordAndNeverForwards)
{
    EXPECT_EQ(Parse("ADDPETITION", {GUtString("stuck"), GUtString("in"), GUtString("wall")}), 1);
    ASSERT_EQ(m_Host.m_Sent.size(), 1u);
    EXPECT_EQ(m_Host.m_Sent[0].iTypeID, 13071);
    EXPECT_EQ(m_Host.m_Sent[0].iFlag, 1);
    EXPECT_EQ(m_Host.m_Sent[0].iOID, 321);
    EXPECT_EQ(m_Host.m_Sent[0].sText, "stuck");

    // Without an argument the word is still taken (1), but the list stays at the one earlier
    // message. A word of another system gives 0.
    EXPECT_EQ(Parse("ADDPETITION", {}), 1);
    EXPECT_EQ(m_Host.m_Sent.size(), 1u);
    EXPECT_EQ(Parse("WHO", {}), 0);
}

// Before any result the cancel carries ID 0. Each accepted result replaces the stored ID, so 41
// and then 42 leads to a cancel for 42, and sending that cancel does not clear it.
TEST_F(GMToolTest, CancelSendsTheLastPetitionId)
{
    m_System.CancelPetition();
    Result(6, 41);
    Result(6, 42);
    m_System.CancelPetition();
    ASSERT_EQ(m_Host.m_Sent.size(), 2u);
    EXPECT_EQ(m_Host.m_Sent[0].iPetitionID, 0);
    EXPECT_EQ(m_Host.m_Sent[1].iTypeID, 13073);
    EXPECT_EQ(m_Host.m_Sent[1].iPetitionID, 42);
    EXPECT_EQ(m_System.GetCurrentPetitionID(), 42);
}

TEST_F(GMToolTest, WithoutAStubNothingIsSentOrShown)
{
    m_Host.m_bHasStub = FALSE;
    Parse("ADDPETITION", {GUtString("x")});
    m_System.CancelPetition();
    EXPECT_TRUE(m_Host.m_Sent.empty());
    EXPECT_TRUE(m_Host.m_Lines.empty());
}

TEST_F(GMToolTest, ResultsShowTheirTextAndTellTheScreen)
{
    struct Case
    {
        int iResult;
        const char* pLine;
        int iAccepted;
    } cases[] = {
        {6, "Add Petition succeed!!", 1},
        {7, "Already have one petition on processing!!", 0},
        {3, "TCtGMToolSystem: unknown result!!", 0},
    };
    // Result 6 tells the screen 1, the others 0; 3 stands for a value without its own text. Both
    // lists are cleared per round so that exactly one entry each is expected.
    for (const Case& c : cases)
    {
        m_Host.m_Lines.clear();
        m_Host.m_Told.clear();
        Result(c.iResult, 5);
        ASSERT_EQ(m_Host.m_Lines.size(), 1u);
        EXPECT_EQ(m_Host.m_Lines[0], c.pLine);
        ASSERT_EQ(m_Host.m_Told.size(), 1u);
        EXPECT_EQ(m_Host.m_Told[0], c.iAccepted);
    }
}

// The ID is stored even though the screen refuses the notice, while the board line is left out in
// that case.
TEST_F(GMToolTest, ResultWithoutTheScreenStillTakesTheId)
{
    m_Host.m_bHasScreen = FALSE;
    Result(6, 9);
    EXPECT_EQ(m_System.GetCurrentPetitionID(), 9);
    EXPECT_TRUE(m_Host.m_Lines.empty());
    // Counted before OnInitialize runs, so the single reply entry must not depend on that call.
    EXPECT_EQ(m_System.GetMsgFactory().GetEntryCount(), 1);
    EXPECT_EQ(m_System.GetFirstID(), 13064);
    EXPECT_EQ(m_System.GetLastID(), 13192);
    m_System.OnInitialize();
    EXPECT_TRUE(m_System.IsEnabled());
    EXPECT_NE(m_System.GetMsgFactory().FindEntry(13072), nullptr);
}

TEST(GMToolClientHostTest, WithoutAClientNothingIsSent)
{
    struct Host : TCtGMToolClientHost
    {
        BOOL TellHelpScreen(int) override { return FALSE; }
        GUtString GameString(int, const char* pDefault) override { return GUtString(pDefault); }
        void AddMessage(const GUtString&, int) override {}
    } host;
    // A client left over from elsewhere would make the check below meaningless, so the test stops
    // here if there is one.
    ASSERT_EQ(GetClient(), nullptr);
    TGmMsgCancelPetition msg;
    EXPECT_FALSE(host.SendToServer(&msg, 1));
}
