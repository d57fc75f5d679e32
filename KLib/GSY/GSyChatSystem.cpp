/*
 * Sets up the shared chat system: the constructor claims the id range and registers one factory
 * entry for each chat message, after which rooms can be counted or cleared and members added by
 * room id and key. Creating and quitting a room do nothing here and are virtual, so a derived
 * class can supply them.
 */
#include "KLib/GSY/GSyChatSystem.h"

#include <vector>

GSyChannelInfo::~GSyChannelInfo() = default;

GSyChatSystem::GSyChatSystem(GDsApp* pApp) : GDsSystem(pApp, kFirstMsgID, kLastMsgID), m_ChannelList(TRUE)
{
    RegisterMsg(new GUtSerialFactEntryT<CreateChannelMsg>);
    RegisterMsg(new GUtSerialFactEntryT<CreateChannelResult>);
    RegisterMsg(new GUtSerialFactEntryT<JoinChannelMsg>);
    RegisterMsg(new GUtSerialFactEntryT<JoinChannelResult>);
    RegisterMsg(new GUtSerialFactEntryT<ChannelMsg>);
    RegisterMsg(new GUtSerialFactEntryT<ChatMsg>);
    RegisterMsg(new GUtSerialFactEntryT<QuitChannelMsg>);
    RegisterMsg(new GUtSerialFactEntryT<QuitChannelResult>);
    RegisterMsg(new GUtSerialFactEntryT<ChannelInfoMsg>);
    RegisterMsg(new GUtSerialFactEntryT<ChannelPlayerMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GetChannelInfoMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GetChannelPlayerMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GeneralMsg>);
    RegisterMsg(new GUtSerialFactEntryT<MonsterMsg>);
    RegisterMsg(new GUtSerialFactEntryT<NPCMsg>);
    RegisterMsg(new GUtSerialFactEntryT<EmotionMsg>);
    RegisterMsg(new GUtSerialFactEntryT<NPCEMMsg>);
    RegisterMsg(new GUtSerialFactEntryT<MonsterEMMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GroupMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GuildMsg>);
}

GSyChatSystem::~GSyChatSystem() = default;

int GSyChatSystem::CreateChannel(int, int, const GUtString&, const GUtString&)
{
    return 0;
}

void GSyChatSystem::QuitChannel(int, int) {}

// Indexing the outer map creates an empty member map for a room id not seen before, so a room can
// have members without being in m_ChannelList.
void GSyChatSystem::AddChannelPlayer(int iChannelID, int iKey, const GUtString& sName)
{
    // emplace keeps the name already listed under the key.
    m_ChannelPlayers[iChannelID].emplace(iKey, sName);
}

int GSyChatSystem::GetChannelCount()
{
    int iCount = 0;
    int iSlot = -1;
    // iSlot carries the position from call to call and goes to EndIterate once the walk reaches
    // null.
    for (GSyChannelInfo* p = m_ChannelList.BeginIterate(iSlot); p; p = m_ChannelList.IterateNext(iSlot))
        ++iCount;
    m_ChannelList.EndIterate(iSlot);
    return iCount;
}

void GSyChatSystem::ClearChannelList()
{
    // Only the room list is emptied; m_ChannelPlayers keeps its members.
    m_ChannelList.Clear();
}
