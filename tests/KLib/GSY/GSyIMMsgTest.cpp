#include "KLib/GSY/GSyIMMsg.h"

#include "KLib/GDS/GDsApp.h"
#include "support/ChatFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Registers the four list messages and hands each received one to the test's reader.
class ListSystem : public GDsSystem
{
  public:
    explicit ListSystem(GDsApp* pApp) : GDsSystem(pApp, 651, 750)
    {
        RegisterMsg(new GUtSerialFactEntryT<SendMailSubjectMsg>);
        RegisterMsg(new GUtSerialFactEntryT<SendFriendListMsg>);
        RegisterMsg(new GUtSerialFactEntryT<SendGroupListMsg>);
        RegisterMsg(new GUtSerialFactEntryT<SendRequestResultMsg>);
    }
    int HandleMsg(GUtMsg* pMsg, GUtMsgSource) override
    {
        if (m_Reader)
            m_Reader(*pMsg->GetRecvStream());
        return 1;
    }
    std::function<void(GUtMemoryStream&)> m_Reader;
};
} // namespace

TEST(GSyIMMsgTest, FourListTypesAreStreamMessagesOfTheirSizes)
{
    struct Expect
    {
        GUtMsg* pMsg;
        int iID;
        int iMaxSize;
    };
    SendMailSubjectMsg mail;
    SendFriendListMsg friends;
    SendGroupListMsg groups;
    SendRequestResultMsg requests;
    const Expect kTable[] = {{&mail, 671, 2048}, {&friends, 674, 5120}, {&groups, 676, 1024}, {&requests, 683, 1024}};
    for (const Expect& e : kTable)
    {
        EXPECT_EQ(e.iID, e.pMsg->GetTypeID());
        EXPECT_EQ(e.iMaxSize, e.pMsg->GetMaxSize());
        EXPECT_EQ(GUtMsg::kMsgFlagStream, e.pMsg->GetMsgFlags());
        EXPECT_TRUE(e.pMsg->GetSendStream()->IsTypeCheck());
        EXPECT_TRUE(e.pMsg->GetSendStream()->GetUTF8());
        EXPECT_TRUE(e.pMsg->GetRecvStream()->GetUTF8());
    }
}

TEST(GSyIMMsgTest, SentFriendListIsFramedItemsFromByteFour)
{
    SendFriendListMsg msg;
    GUtMemoryStream* s = msg.GetSendStream();
    s->WriteInt(5002, 32);
    s->WriteInt(1, 8);
    s->WriteInt(3, 8);
    s->WriteInt(1, 8);
    s->WriteInt(6001, 32);
    s->WriteString("Ann");
    s->WriteInt(1, 1);
    EXPECT_EQ(BitPacker()
                  .PutTypeID(674)
                  .Align()
                  .PutTypedInt(5002, 32)
                  .PutTypedInt(1, 8)
                  .PutTypedInt(3, 8)
                  .PutTypedInt(1, 8)
                  .PutTypedInt(6001, 32)
                  .PutTypedString("Ann")
                  .PutTypedInt(1, 1)
                  .LinkPayload(),
              WriteLinkPayload(msg));
}

TEST(GSyIMMsgTest, ReceivedFriendListReadsInLayoutOrderAndAGroupWithoutFriendsEndsAtItsCount)
{
    GDsApp app(FALSE, 30);
    ListSystem system(&app);
    std::vector<std::string> seen;
    system.m_Reader = [&](GUtMemoryStream& in)
    {
        int iOwner = 0, iGroups = 0;
        ASSERT_TRUE(in.ReadInt(iOwner, 32) && in.ReadInt(iGroups, 8));
        seen.push_back("owner " + std::to_string(iOwner));
        for (int g = 0; g < iGroups; ++g)
        {
            int iGroup = 0, iFriends = 0;
            ASSERT_TRUE(in.ReadInt(iGroup, 8) && in.ReadInt(iFriends, 8));
            seen.push_back("group " + std::to_string(iGroup));
            for (int f = 0; f < iFriends; ++f)
            {
                int iID = 0, iOnline = 0;
                GUtString sName;
                ASSERT_TRUE(in.ReadInt(iID, 32) && in.ReadString(sName) && in.ReadInt(iOnline, 1));
                seen.push_back(std::string(sName.c_str()) + " " + std::to_string(iID) + " " + std::to_string(iOnline));
            }
        }
    };
    BitPacker p;
    p.PutTypeID(674).Align().PutTypedInt(9, 32).PutTypedInt(2, 8);
    p.PutTypedInt(1, 8).PutTypedInt(0, 8);
    p.PutTypedInt(4, 8).PutTypedInt(1, 8).PutTypedInt(77, 32).PutTypedString("Bo").PutTypedInt(0, 1);
    EXPECT_EQ(1, DeliverLinkPayload(system, p.LinkPayload()));
    EXPECT_EQ((std::vector<std::string>{"owner 9", "group 1", "group 4", "Bo 77 0"}), seen);
}

TEST(GSyIMMsgTest, PayloadWithoutFramingIsRefusedItemByItem)
{
    GDsApp app(FALSE, 30);
    ListSystem system(&app);
    int iReads = 0;
    system.m_Reader = [&](GUtMemoryStream& in)
    {
        int iValue = 0;
        if (in.ReadInt(iValue, 32))
            ++iReads;
        GUtString s;
        if (in.ReadString(s))
            ++iReads;
    };
    EXPECT_EQ(1, DeliverLinkPayload(system, BitPacker().PutTypeID(683).Align().Put(5, 32).Put(1, 8).PutString("x").LinkPayload()));
    EXPECT_EQ(0, iReads);
}
