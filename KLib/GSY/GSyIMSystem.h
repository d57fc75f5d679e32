#pragma once
// The shared half of the friends system: the network system that owns ids 651 to 750, registers the 51
// friends messages and keeps every owner's friend groups and group names.
#include "KLib/GDS/GDsApp.h"
#include "KLib/GSY/GSyIMMsg.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtString.h"

#include <map>

// One friend of a group (also the GM's row of the friend list window).
class FriendInfo
{
  public:
    FriendInfo() = default;
    FriendInfo(int iFriendID, int iOnline, const GUtString& sName, int iUnread)
        : m_iFriendID(iFriendID), m_iOnline(iOnline), m_sFriendName(sName), m_iUnread(iUnread)
    {
    }

    int m_iFriendID = 0;
    int m_iOnline = 0;
    GUtString m_sFriendName;
    // A message from this partner arrived that no open window showed.
    int m_iUnread = 0;
};

class GroupInfo
{
  public:
    int m_iGroupID = 0;
    GUtString m_sGroupName;
};

class GSyIMSystem : public GDsSystem
{
  public:
    enum
    {
        kFirstMsgID = 651,
        kLastMsgID = 750,
        kMsgCount = 51,
    };
    // Friend id -> friend; group id -> its friends; owner id -> its groups.
    typedef std::map<int, FriendInfo> FriendMap;
    typedef std::map<int, FriendMap> GroupFriendMap;
    typedef std::map<int, GroupInfo> GroupMap;

    explicit GSyIMSystem(GDsApp* pApp);
    ~GSyIMSystem() override;

    // Unused protocol hooks; the client neither calls nor overrides them.
    virtual void Hook6(int, int, int) {}
    virtual void Hook7(int, int, int) {}
    virtual void AddGroup(int /*iOwnerID*/, GUtString /*sGroupName*/) {}
    virtual void ChangeGroup(int, int, int, int) {}
    virtual void RemoveGroup(int /*iOwnerID*/, int /*iGroupID*/) {}
    virtual void Hook11(int, int) {}
    virtual void Hook12(int, int) {}
    virtual void Hook13(int, int, GUtString) {}

    // 0 when the owner or the group is absent.
    int GetFriendCount(int iOwnerID, int iGroupID) const;
    // In ascending friend id; null past the end.
    FriendInfo* GetFriendAt(int iOwnerID, int iGroupID, int iIndex) const;
    BOOL IsFriend(int iOwnerID, int iFriendID) const;
    // The record in the lowest-numbered group that holds the friend.
    FriendInfo* FindFriend(int iOwnerID, int iFriendID) const;
    GroupInfo* GetGroupAt(int iOwnerID, int iIndex) const;

    GroupFriendMap* GetOwnerFriends(int iOwnerID) const { return m_FriendTable.Find(iOwnerID); }
    const std::map<int, GroupMap>& GetGroupTable() const { return m_GroupTable; }

  protected:
    GUtSafePtrMap<int, GroupFriendMap> m_FriendTable;
    std::map<int, GroupMap> m_GroupTable;
};
