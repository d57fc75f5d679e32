#pragma once
// The shared half of the chat system: the network system that owns ids 551 to 650, registers the twenty
// chat messages and keeps the chat-room state (the server's room list and the room member directory).
#include "KLib/GDS/GDsApp.h"
#include "KLib/GSY/GSyChatMsg.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtString.h"

#include <map>

// One room of the server's list, keyed by its room id.
class GSyChannelInfo
{
  public:
    GSyChannelInfo() = default;
    virtual ~GSyChannelInfo();

    int m_iChannelID = 0;
    int m_iValue3 = 0;
    int m_iValue2 = 0;
    int m_iValue1 = 0;
    int m_iFlag = 0;
    // 0x8D 0xBD (the lock character in the Shift-JIS page) for a locked room, else empty.
    GUtString m_sLockMark;
    GUtString m_sName;
};

class GSyChatSystem : public GDsSystem
{
  public:
    enum
    {
        kFirstMsgID = 551,
        kLastMsgID = 650,
    };
    typedef std::map<int, GUtString> MemberMap;

    explicit GSyChatSystem(GDsApp* pApp);
    ~GSyChatSystem() override;

    // The room requests; the shared system sends nothing.
    virtual int CreateChannel(int iValue, int iOption, const GUtString& sFirstText, const GUtString& sSecondText);
    virtual int RoomRequest1(int, const GUtString&) { return 1; }
    virtual int RoomRequest2(int, int, const GUtString&) { return 1; }
    virtual int RoomRequest3(int) { return 1; }
    virtual void QuitChannel(int iChannelID, int iValue);

    // Adds the member unless the room already lists the key; the directory only grows.
    void AddChannelPlayer(int iChannelID, int iKey, const GUtString& sName);
    const std::map<int, MemberMap>& GetChannelPlayers() const { return m_ChannelPlayers; }

    GSyChannelInfo* FindChannel(int iChannelID) const { return m_ChannelList.Find(iChannelID); }
    int GetChannelCount();
    // Deletes every listed room.
    void ClearChannelList();

  protected:
    GUtSafePtrMap<int, GSyChannelInfo> m_ChannelList;
    std::map<int, MemberMap> m_ChannelPlayers;
};
