#include "KLib/GSY/GSyIMSystem.h"
#include "KLib/GSY/GSyIMMsg.h"

#include "KLib/GDS/GDsApp.h"
#include "support/ChatFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

struct WireCase
{
    const char* pName;
    std::function<Bytes()> written; // our writer
    Bytes packed;                   // laid out by hand from the field tables
};

std::vector<WireCase> ClientCases()
{
    std::vector<WireCase> v;
    v.push_back({"AddFriendMsg",
                 []
                 {
                     AddFriendMsg m;
                     m.m_iOwnerID = 5002;
                     m.m_sFriendName = "Ann";
                     return WriteLinkPayload(m);
                 },
                 BitPacker()
                     .PutTypeID(651)
                     .Put(5002, 32)
                     .Put(1, 32)
                     .Put(1, 1)
                     .PutString("Ann")
                     .PutString("")
                     .LinkPayload()});
    v.push_back(
        {"RemoveFriendMsg",
         []
         {
             RemoveFriendMsg m;
             m.m_iOwnerID = 5002;
             m.m_sFriendName = "Bo";
             return WriteLinkPayload(m);
         },
         BitPacker().PutTypeID(657).Put(5002, 32).Put(1, 32).Put(1, 1).PutString("Bo").LinkPayload()});
    v.push_back(
        {"ChangeGroupMsg",
         []
         {
             ChangeGroupMsg m;
             m.m_iValue1 = 1;
             m.m_iValue2 = -1;
             m.m_iValue3 = 3;
             m.m_iValue4 = 4;
             return WriteLinkPayload(m);
         },
         BitPacker().PutTypeID(661).Put(1, 32).Put(0xFFFFFFFF, 32).Put(3, 32).Put(4, 32).LinkPayload()});
    v.push_back({"GetFriendListMsg",
                 []
                 {
                     GetFriendListMsg m;
                     m.m_iOwnerID = 5002;
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(673).Put(5002, 32).LinkPayload()});
    v.push_back({"SendMessageMsg",
                 []
                 {
                     SendMessageMsg m;
                     m.m_iOwnerID = 5002;
                     m.m_iValue = 1;
                     m.m_iTargetID = 6001;
                     m.m_sSenderName = "Me";
                     m.m_sText = "hi";
                     return WriteLinkPayload(m);
                 },
                 BitPacker()
                     .PutTypeID(687)
                     .Put(5002, 32)
                     .Put(1, 32)
                     .Put(6001, 32)
                     .PutString("Me")
                     .PutString("hi")
                     .LinkPayload()});
    v.push_back({"PlayerToGMMsg",
                 []
                 {
                     PlayerToGMMsg m;
                     m.m_iGMID = 33544433;
                     m.m_iOwnerID = 5002;
                     m.m_iPetitionValue = 77;
                     m.m_sText = "help";
                     return WriteLinkPayload(m);
                 },
                 BitPacker()
                     .PutTypeID(692)
                     .Put(33544433, 32)
                     .Put(5002, 32)
                     .Put(77, 32)
                     .PutString("help")
                     .LinkPayload()});
    v.push_back({"ByNameMsg",
                 []
                 {
                     ByNameMsg m;
                     m.m_iOwnerID = 5002;
                     m.m_sTargetName = "Cy";
                     m.m_sText = "psst";
                     return WriteLinkPayload(m);
                 },
                 BitPacker()
                     .PutTypeID(693)
                     .Put(5002, 32)
                     .Put(0, 32)
                     .PutString("Cy")
                     .PutString("psst")
                     .LinkPayload()});
    v.push_back(
        {"SendSMSMsg",
         []
         {
             SendSMSMsg m;
             m.m_sRecipient = "0912";
             m.m_sText = "yo";
             return WriteLinkPayload(m);
         },
         BitPacker().PutTypeID(698).Put(0, 32).Put(0, 32).PutString("0912").PutString("yo").LinkPayload()});
    v.push_back({"SendResponseRequestMsg",
                 []
                 {
                     SendResponseRequestMsg m;
                     m.m_iValue1 = 2;
                     m.m_iValue2 = 3;
                     m.m_iFlag = 1;
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(684).Put(2, 32).Put(3, 32).Put(1, 1).LinkPayload()});
    v.push_back(
        {"SendMailMsg",
         []
         {
             SendMailMsg m;
             m.m_iValue1 = 1;
             m.m_iValue2 = 2;
             m.m_iValue3 = 3;
             m.m_sText1 = "a";
             m.m_sText2 = "b";
             m.m_sText3 = "c";
             for (int i = 0; i < SendMailMsg::kTailValues; ++i)
                 m.m_aiTail[i] = 4 + i;
             return WriteLinkPayload(m);
         },
         []
         {
             BitPacker p;
             p.PutTypeID(663).Put(1, 32).Put(2, 32).Put(3, 32).PutString("a").PutString("b").PutString("c");
             for (int i = 4; i <= 16; ++i)
                 p.Put((uint32_t)i, 32);
             return p.LinkPayload();
         }()});
    v.push_back({"AskAddFriendResultMsg defaults",
                 []
                 {
                     AskAddFriendResultMsg m;
                     return WriteLinkPayload(m);
                 },
                 BitPacker()
                     .PutTypeID(701)
                     .Put(0, 32)
                     .Put(0, 32)
                     .Put(0, 32)
                     .PutString("")
                     .Put(1, 1)
                     .Put(0, 32)
                     .Put(1, 1)
                     .LinkPayload()});
    return v;
}

// Registers the friends factory and keeps the last handed message of each id.
class CapturingIMSystem : public GSyIMSystem
{
  public:
    explicit CapturingIMSystem(GDsApp* pApp) : GSyIMSystem(pApp) {}
    int HandleMsg(GUtMsg* pMsg, GUtMsgSource) override
    {
        m_Seen.push_back(pMsg->GetTypeID());
        if (m_OnMsg)
            m_OnMsg(pMsg);
        return 1;
    }
    std::vector<int> m_Seen;
    std::function<void(GUtMsg*)> m_OnMsg;
};
} // namespace

TEST(GSyIMMsgWireTest, ClientMessagesEqualTheirPackedBytes)
{
    for (const WireCase& c : ClientCases())
        EXPECT_EQ(c.packed, c.written()) << c.pName;
}

TEST(GSyIMMsgWireTest, OnlineListWritesItsIdsOnceAndThenAnEmptyList)
{
    OnlineFriendListMsg m;
    m.m_iOwnerID = 9;
    m.m_FriendIDs = {7, -2};
    EXPECT_EQ(BitPacker().PutTypeID(690).Put(9, 32).Put(2, 32).Put(7, 32).Put(0xFFFFFFFE, 32).LinkPayload(),
              WriteLinkPayload(m));
    EXPECT_TRUE(m.m_FriendIDs.empty());
    EXPECT_EQ(BitPacker().PutTypeID(690).Put(9, 32).Put(0, 32).LinkPayload(), WriteLinkPayload(m));
}

TEST(GSyIMMsgWireTest, ServerMessagesReadTheirFieldsInTableOrder)
{
    AddFriendResultMsg add;
    ASSERT_TRUE(ReadLinkPayload(add, BitPacker()
                                         .PutTypeID(659)
                                         .Put(5002, 32)
                                         .Put(1, 32)
                                         .Put(6001, 32)
                                         .Put(2, 4)
                                         .Put(1, 1)
                                         .Put(0, 1)
                                         .PutString("Ann")
                                         .LinkPayload()));
    EXPECT_EQ(5002, add.m_iOwnerID);
    EXPECT_EQ(1, add.m_iGroupID);
    EXPECT_EQ(6001, add.m_iFriendID);
    EXPECT_EQ(2, add.m_iResult);
    EXPECT_EQ(1, add.m_iOnline);
    EXPECT_EQ(0, add.m_iAgreed);
    EXPECT_STREQ("Ann", add.m_sFriendName.c_str());

    ReadMailResultMsg mail;
    ASSERT_TRUE(ReadLinkPayload(mail, BitPacker()
                                          .PutTypeID(668)
                                          .Put(15, 4)
                                          .Put(1, 32)
                                          .Put(2, 32)
                                          .Put(0, 32)
                                          .PutString("T")
                                          .PutString("SYS")
                                          .PutString("SYSTEM")
                                          .PutString("body")
                                          .LinkPayload()));
    EXPECT_EQ(0, mail.m_iSenderID);
    EXPECT_STREQ("T", mail.m_sTitle.c_str());
    EXPECT_STREQ("SYSTEM", mail.m_sKind.c_str());
    EXPECT_STREQ("body", mail.m_sBody.c_str());

    OfflineResultMsg offline;
    ASSERT_TRUE(ReadLinkPayload(
        offline, BitPacker().PutTypeID(696).Put(0, 32).Put(7, 32).Put(42, 32).PutString("Di").LinkPayload()));
    EXPECT_EQ(7, offline.m_iResult);
    EXPECT_EQ(42, offline.m_iTargetID);
}

TEST(GSyIMMsgWireTest, ATruncatedMessageIsRefusedAtItsFirstMissingField)
{
    GMToPlayerMsg gm;
    gm.m_sText = "old";
    // The GM name's count is there, its bytes are not.
    EXPECT_FALSE(ReadLinkPayload(
        gm, BitPacker().PutTypeID(691).Put(33544433, 32).Put(0, 32).Put(5, 32).LinkPayload()));
    EXPECT_STREQ("old", gm.m_sText.c_str());
}

TEST(GSyIMMsgWireTest, AnsweringAQuestionReturnsFieldsOneToSixAsReceived)
{
    AskAddFriendMsg ask;
    ASSERT_TRUE(ReadLinkPayload(ask, BitPacker()
                                         .PutTypeID(700)
                                         .Put(11, 32)
                                         .Put(0xFFFFFFFF, 32)
                                         .Put(33, 32)
                                         .PutString("Eve")
                                         .Put(0, 1)
                                         .Put(44, 32)
                                         .Put(1, 1)
                                         .LinkPayload()));
    AskAddFriendResultMsg reply;
    reply.m_iValue1 = ask.m_iValue1;
    reply.m_iValue2 = ask.m_iValue2;
    reply.m_iValue3 = ask.m_iValue3;
    reply.m_sAskerName = ask.m_sAskerName;
    reply.m_iFlag = ask.m_iFlag;
    reply.m_iValue4 = ask.m_iValue4;
    reply.m_iAnswer = 0;
    EXPECT_EQ(BitPacker()
                  .PutTypeID(701)
                  .Put(11, 32)
                  .Put(0xFFFFFFFF, 32)
                  .Put(33, 32)
                  .PutString("Eve")
                  .Put(0, 1)
                  .Put(44, 32)
                  .Put(0, 1)
                  .LinkPayload(),
              WriteLinkPayload(reply));
}

TEST(GSyIMSystemTest, FactoryHoldsTheFiftyOneIdsInItsBlock)
{
    GDsApp app(FALSE, 30);
    GSyIMSystem system(&app);
    EXPECT_EQ(651, system.GetFirstID());
    EXPECT_EQ(750, system.GetLastID());
    for (int id = 651; id <= 701; ++id)
    {
        GUtSerializableFactoryEntry* pEntry = system.GetMsgFactory().FindEntry(id);
        ASSERT_NE(nullptr, pEntry) << id;
        EXPECT_EQ(id, pEntry->GetTypeID());
    }
    EXPECT_EQ(nullptr, system.GetMsgFactory().FindEntry(702));
    // Sizes select the packet class; the four lists are stream messages.
    const std::map<int, int> kSizes = {{663, 4096}, {664, 1024}, {668, 4096}, {671, 2048}, {672, 4096},
                                       {674, 5120}, {676, 1024}, {683, 1024}, {687, 4096}, {688, 4096},
                                       {690, 2048}, {691, 4096}, {692, 4096}, {693, 4096}, {694, 4096}};
    for (int id = 651; id <= 701; ++id)
    {
        GUtMsg* pMsg = static_cast<GUtMsg*>(system.GetMsgFactory().FindEntry(id)->GetPrototype());
        auto it = kSizes.find(id);
        EXPECT_EQ(it == kSizes.end() ? 128 : it->second, pMsg->GetMaxSize()) << id;
        const bool bStream = id == 671 || id == 674 || id == 676 || id == 683;
        EXPECT_EQ(bStream ? (int)GUtMsg::kMsgFlagStream : 0, pMsg->GetMsgFlags()) << id;
    }
}

TEST(GSyIMSystemTest, OnlineCountBeyondThePacketEndsAtOnceAndIsDropped)
{
    GDsApp app(FALSE, 30);
    CapturingIMSystem system(&app);
    BitPacker p;
    p.PutTypeID(690).Put(1, 32).Put(0xFFFFFFFF, 32);
    while (p.Bits() < 100 * 8)
        p.Put(5, 32);
    EXPECT_EQ(-1, DeliverLinkPayload(system, p.LinkPayload()));
    EXPECT_TRUE(system.m_Seen.empty());

    // A count the packet holds is read in full.
    size_t uIDs = 0;
    system.m_OnMsg = [&](GUtMsg* pMsg)
    { uIDs = static_cast<OnlineFriendListMsg*>(pMsg)->m_FriendIDs.size(); };
    EXPECT_EQ(
        1, DeliverLinkPayload(
               system, BitPacker().PutTypeID(690).Put(1, 32).Put(2, 32).Put(8, 32).Put(9, 32).LinkPayload()));
    EXPECT_EQ(2u, uIDs);
}

TEST(GSyIMSystemTest, QueriesWalkGroupsAndFriendsInAscendingId)
{
    struct Probe : GSyIMSystem
    {
        using GSyIMSystem::GSyIMSystem;
        void Put(int iOwner, int iGroup, int iFriend, const char* pName)
        {
            GroupFriendMap* p = m_FriendTable.Find(iOwner);
            if (!p)
            {
                p = new GroupFriendMap;
                m_FriendTable.Insert(iOwner, p);
            }
            (*p)[iGroup].emplace(iFriend, FriendInfo(iFriend, 0, pName, 0));
        }
    };
    GDsApp app(FALSE, 30);
    Probe system(&app);
    system.Put(1, 3, 40, "late");
    system.Put(1, 2, 40, "early");
    system.Put(1, 2, 10, "first");
    EXPECT_EQ(2, system.GetFriendCount(1, 2));
    EXPECT_EQ(0, system.GetFriendCount(1, 9));
    EXPECT_EQ(0, system.GetFriendCount(2, 2));
    EXPECT_STREQ("first", system.GetFriendAt(1, 2, 0)->m_sFriendName.c_str());
    EXPECT_EQ(nullptr, system.GetFriendAt(1, 2, 2));
    EXPECT_EQ(nullptr, system.GetFriendAt(1, 2, -1));
    EXPECT_STREQ("early", system.FindFriend(1, 40)->m_sFriendName.c_str());
    EXPECT_TRUE(system.IsFriend(1, 10));
    EXPECT_FALSE(system.IsFriend(2, 10));
    EXPECT_EQ(nullptr, system.GetGroupAt(1, 0));
}
