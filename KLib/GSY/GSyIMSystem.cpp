/*
 * Registers the friends messages with the network system and answers lookups on two tables keyed
 * by owner id. One table leads from owner to group to friend, the other from owner to group names.
 * The lookups use find, so asking about an unknown owner or group yields 0 or null and adds no
 * entry. The pointers handed out lead to the stored records themselves, so a change made through
 * one changes the table.
 */
#include "KLib/GSY/GSyIMSystem.h"

#include <iterator>

// The base class gets the id range 651 to 750, room for 100 ids. The 51 entries below equal
// kMsgCount, which has to be changed along with this list.
GSyIMSystem::GSyIMSystem(GDsApp* pApp) : GDsSystem(pApp, kFirstMsgID, kLastMsgID), m_FriendTable(TRUE)
{
    RegisterMsg(new GUtSerialFactEntryT<AddFriendMsg>);
    RegisterMsg(new GUtSerialFactEntryT<UpdateFriendMsg>);
    RegisterMsg(new GUtSerialFactEntryT<AddGroupMsg>);
    RegisterMsg(new GUtSerialFactEntryT<AddGroupResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<UpdateGroupMsg>);
    RegisterMsg(new GUtSerialFactEntryT<RemoveFriendResult>);
    RegisterMsg(new GUtSerialFactEntryT<RemoveFriendMsg>);
    RegisterMsg(new GUtSerialFactEntryT<RemoveGroupMsg>);
    RegisterMsg(new GUtSerialFactEntryT<AddFriendResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<RemoveGroupResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<ChangeGroupMsg>);
    RegisterMsg(new GUtSerialFactEntryT<ChangeGroupResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendMailMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendMailResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendGotMailMsg>);
    RegisterMsg(new GUtSerialFactEntryT<UpdateMailMsg>);
    RegisterMsg(new GUtSerialFactEntryT<ReadMailMsg>);
    RegisterMsg(new GUtSerialFactEntryT<ReadMailResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendUnReadCntMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GetMailSubjectMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendMailSubjectMsg>);
    RegisterMsg(new GUtSerialFactEntryT<ReplyMailMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GetFriendListMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendFriendListMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GetGroupListMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendGroupListMsg>);
    RegisterMsg(new GUtSerialFactEntryT<RemoveMailMsg>);
    RegisterMsg(new GUtSerialFactEntryT<RemoveMailResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GetUnReadCntMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GetRequestCntMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendRequestMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GetRequestMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendRequestResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendResponseRequestMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GetMailSubjectByMailIDMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendMailSubjectByMailIDMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendMessageMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GetMessageMsg>);
    RegisterMsg(new GUtSerialFactEntryT<CheckFriendOnlineMsg>);
    RegisterMsg(new GUtSerialFactEntryT<OnlineFriendListMsg>);
    RegisterMsg(new GUtSerialFactEntryT<GMToPlayerMsg>);
    RegisterMsg(new GUtSerialFactEntryT<PlayerToGMMsg>);
    RegisterMsg(new GUtSerialFactEntryT<ByNameMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SystemMsg>);
    RegisterMsg(new GUtSerialFactEntryT<CheckOfflineMsg>);
    RegisterMsg(new GUtSerialFactEntryT<OfflineResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<FinishPetitionMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SendSMSMsg>);
    RegisterMsg(new GUtSerialFactEntryT<SMSResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<AskAddFriendMsg>);
    RegisterMsg(new GUtSerialFactEntryT<AskAddFriendResultMsg>);
}

GSyIMSystem::~GSyIMSystem() = default;

int GSyIMSystem::GetFriendCount(int iOwnerID, int iGroupID) const
{
    GroupFriendMap* pGroups = m_FriendTable.Find(iOwnerID);
    if (!pGroups)
        return 0;
    auto it = pGroups->find(iGroupID);
    return it == pGroups->end() ? 0 : (int)it->second.size();
}

// A map has no random access, so std::next steps through iIndex nodes and a loop over all
// positions costs quadratic time. With friends 5, 9 and 12 in the group, index 1 gives friend 9.
FriendInfo* GSyIMSystem::GetFriendAt(int iOwnerID, int iGroupID, int iIndex) const
{
    GroupFriendMap* pGroups = m_FriendTable.Find(iOwnerID);
    // A negative index has to be refused here, because the later test covers only the upper end
    // and std::next would step back before begin().
    if (!pGroups || iIndex < 0)
        return nullptr;
    auto it = pGroups->find(iGroupID);
    if (it == pGroups->end() || iIndex >= (int)it->second.size())
        return nullptr;
    return &std::next(it->second.begin(), iIndex)->second;
}

BOOL GSyIMSystem::IsFriend(int iOwnerID, int iFriendID) const
{
    return FindFriend(iOwnerID, iFriendID) != nullptr;
}

// Friends are keyed inside their groups, so each group is searched in ascending group id. A friend
// held by groups 2 and 7 is returned from group 2.
FriendInfo* GSyIMSystem::FindFriend(int iOwnerID, int iFriendID) const
{
    GroupFriendMap* pGroups = m_FriendTable.Find(iOwnerID);
    if (!pGroups)
        return nullptr;
    for (auto& group : *pGroups)
    {
        auto it = group.second.find(iFriendID);
        if (it != group.second.end())
            return &it->second;
    }
    return nullptr;
}

// iIndex is a position in ascending group id, not a group id: with groups 3 and 8, index 1 gives
// group 8.
GroupInfo* GSyIMSystem::GetGroupAt(int iOwnerID, int iIndex) const
{
    auto it = m_GroupTable.find(iOwnerID);
    // The end test must come first, since the size is read through the iterator.
    if (it == m_GroupTable.end() || iIndex < 0 || iIndex >= (int)it->second.size())
        return nullptr;
    // In a const method the map yields const records; the cast lets callers edit the group in
    // place.
    return const_cast<GroupInfo*>(&std::next(it->second.begin(), iIndex)->second);
}
