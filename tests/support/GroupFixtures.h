#pragma once
// Fixtures for the party and recruitment tests: recording party screens and common dialog, a party system
// whose stage, avatars, sends and marks are the test's, and party updates built from a list of members.
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/Social/TCtUiGroup.h"
#include "Brookfen/Ui/Social/TCtUiGroupInfo.h"
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"
#include "Brookfen/Ui/Character/TCtUiMap.h"
#include "Brookfen/Ui/Social/TCtUiRecruitDialog.h"
#include "Brookfen/Social/TGpGroupMsg.h"
#include "support/TestMessages.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef std::vector<std::string> GroupCalls;

// Screens that write what they are asked to a shared call list.
class RecGroupScreen : public TCtUiGroup
{
  public:
    // The list is bound by reference and not copied, so a test sees new lines at once in its own
    // variable.
    explicit RecGroupScreen(GroupCalls& c) : TCtUiGroup(0, 0, FALSE, nullptr), m_Calls(c) {}
    void RefreshGroupInfo() override { m_Calls.push_back("group refresh"); }
    void OnUiOpen() override { m_Calls.push_back("group open"); }
    GroupCalls& m_Calls;
};

class RecGroupInfoScreen : public TCtUiGroupInfo
{
  public:
    explicit RecGroupInfoScreen(GroupCalls& c) : TCtUiGroupInfo(0, 0, FALSE, nullptr), m_Calls(c) {}
    void RefreshGroupInfo() override { m_Calls.push_back("info refresh"); }
    GroupCalls& m_Calls;
};

class RecGPSMap : public TCtUiGPSMap
{
  public:
    explicit RecGPSMap(GroupCalls& c) : TCtUiGPSMap(nullptr), m_Calls(c) {}
    // The avatar is ignored and the flag is written as a number, so a call with TRUE reads "gps
    // marks 1".
    void UpdateGroupMarks(TCtPlayer*, BOOL bRenew) override
    {
        m_Calls.push_back("gps marks " + std::to_string(bRenew));
    }
    GroupCalls& m_Calls;
};

class RecMap : public TCtUiMap
{
  public:
    explicit RecMap(GroupCalls& c) : TCtUiMap(nullptr), m_Calls(c) {}
    void UpdateGroupMarks() override { m_Calls.push_back("map marks"); }
    GroupCalls& m_Calls;
};

class RecRecruitBoard : public TCtUiGroupRecruit
{
  public:
    explicit RecRecruitBoard(GroupCalls& c) : TCtUiGroupRecruit(0, 0, FALSE, nullptr), m_Calls(c) {}
    // Keeps the argument in the line, so a refresh with 1 and one with 0 can be told apart.
    void Refresh(int bRequest) override { m_Calls.push_back("board refresh " + std::to_string(bRequest)); }
    GroupCalls& m_Calls;
};

class RecRecruitDialog : public TCtUiRecruitDialog
{
  public:
    explicit RecRecruitDialog(GroupCalls& c)
        : TCtUiRecruitDialog(800, 600, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, nullptr), m_Calls(c)
    {
    }
    void ShowApplicant(const GUtString& sName) override
    {
        m_Calls.push_back("applicant " + std::string(sName.c_str()));
    }
    void Close() override { m_Calls.push_back("dialog close"); }
    GroupCalls& m_Calls;
};

// The OK / Cancel box as the real one behaves: a new question first cancels the one it still holds.
class RecCommonDialog : public TCtUiCommonDialog
{
  public:
    explicit RecCommonDialog(GroupCalls& c) : TCtUiCommonDialog(nullptr), m_Calls(c) {}
    void ShowDialog(const GUtString& sText, TCtUiCBInterFace* pRequester, BOOL bCancel, BOOL bModal,
                    const GUiColor& color) override
    {
        // The old requester is let go before its OnCancel runs, so if that callback comes back
        // into this dialog the same requester is not cancelled a second time. The cancel also
        // comes before the new line is recorded, so calls it causes stand ahead of the new
        // question in the list.
        if (TCtUiCBInterFace* pOld = m_pRequester)
        {
            m_pRequester = nullptr;
            pOld->OnCancel();
        }
        m_pRequester = pRequester;
        // A question "Join?" with a cancel button, not modal and in white reads: dialog "Join?" 1
        // 0 255,255,255.
        m_Calls.push_back("dialog \"" + std::string(sText.c_str()) + "\" " + std::to_string(bCancel) + " " +
                          std::to_string(bModal) + " " + std::to_string(color.R()) + "," +
                          std::to_string(color.G()) + "," + std::to_string(color.B()));
    }
    void PressOK()
    {
        // Cleared before the callback, because OnOK may ask a further question. Clearing
        // afterwards would wipe the requester that question has just set. With nothing held, the
        // press does nothing.
        TCtUiCBInterFace* p = m_pRequester;
        m_pRequester = nullptr;
        if (p)
            p->OnOK();
    }
    void PressCancel()
    {
        TCtUiCBInterFace* p = m_pRequester;
        m_pRequester = nullptr;
        if (p)
            p->OnCancel();
    }
    // Not owned; null when no question is open. The requester must still exist when a button is
    // pressed or the next question arrives.
    TCtUiCBInterFace* m_pRequester = nullptr;
    GroupCalls& m_Calls;
};

// Own player and other avatars by object id; notices as "#id" (texts after the number, if any);
// sends kept as link payloads; marks as "mark <oid> <kind>" / "unmark <oid>".
class TestGroupSystem : public TCtGroupSystem
{
  public:
    // One send: the message's type number and its bytes as written at that moment, so the message
    // itself need not live on.
    struct Sent
    {
        int iTypeID;
        std::vector<unsigned char> payload;
    };

    TestGroupSystem() : TCtGroupSystem(nullptr) {}
    ~TestGroupSystem() override = default;

    // The own player (object id, party id) and the other avatars.
    TCtMe* MakeMe(int iOID, int iGroup = 0)
    {
        // A second call destroys the earlier own player, so pointers returned before it no longer
        // hold.
        m_pMe = std::make_unique<TCtMe>();
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        m_pMe->PrGroup(iGroup);
        // _OwnOID answers from this field and not from the avatar, so both are set here to keep
        // them equal.
        m_iOwnOID = iOID;
        return m_pMe.get();
    }
    TCtPlayer* MakePlayer(int iOID)
    {
        // The same id given twice replaces the avatar and destroys the former one.
        auto& p = m_Players[iOID];
        p = std::make_unique<TCtPlayer>();
        p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        return p.get();
    }
    // Copies of the payloads with this type number, in the order they were sent; empty when there
    // were none.
    std::vector<std::vector<unsigned char>> SentOf(int iTypeID) const
    {
        std::vector<std::vector<unsigned char>> out;
        for (const Sent& s : m_Sent)
            if (s.iTypeID == iTypeID)
                out.push_back(s.payload);
        return out;
    }

    TCtUiBase* _GetScreen(int iID) override
    {
        // Uses find and not the index operator, so asking for an unknown id leaves no empty entry
        // behind. A screen the test did not enter reads as null.
        auto it = m_Screens.find(iID);
        return it == m_Screens.end() ? nullptr : it->second;
    }
    TCtMe* _GetMe() override { return m_pMe.get(); }
    TCtPlayer* _GetPlayer(int iOID) override
    {
        // The own player is looked at first, so an entry in m_Players with the same id is hidden
        // by it.
        if (m_pMe && m_pMe->GetOID() == iOID)
            return m_pMe.get();
        auto it = m_Players.find(iOID);
        return it == m_Players.end() ? nullptr : it->second.get();
    }
    void _AddMessage(const GUtString& sText, int iGroup) override
    {
        m_Lines.push_back({sText.c_str(), iGroup});
    }
    GUtString _GameString(int iID, const char*) override
    {
        // The fallback text is ignored: id 1234 reads "#1234", which keeps expected lines free of
        // the string table's contents.
        return GUtString(("#" + std::to_string(iID)).c_str());
    }
    BOOL _Send(GUtMsg* pMsg) override
    {
        // Recorded before the result is given, so a send that is made to fail through
        // m_bSendResult still appears in m_Sent.
        m_Sent.push_back({pMsg->GetTypeID(), WriteLinkPayload(*pMsg)});
        return m_bSendResult;
    }
    void _ShowGroupMark(TCtPlayer* p, int bLeader) override
    {
        m_Marks.push_back("mark " + std::to_string(p->GetOID()) + " " + std::to_string(bLeader));
    }
    void _HideGroupMark(TCtPlayer* p) override { m_Marks.push_back("unmark " + std::to_string(p->GetOID())); }
    // The marks as the avatar takes them, past the recording.
    void ShowMarkOnAvatar(TCtPlayer* p, int bLeader) { TCtGroupSystem::_ShowGroupMark(p, bLeader); }
    // The class name in the call skips virtual dispatch. A plain _HideGroupMark would land in the
    // override above and only add a line to m_Marks.
    void HideMarkOnAvatar(TCtPlayer* p) { TCtGroupSystem::_HideGroupMark(p); }
    int _OwnOID() override { return m_iOwnOID; }

    std::unique_ptr<TCtMe> m_pMe;
    std::map<int, std::unique_ptr<TCtPlayer>> m_Players;
    int m_iOwnOID = 0;
    // Screens by id, not owned; the test keeps them alive.
    std::map<int, TCtUiBase*> m_Screens;
    std::vector<std::pair<std::string, int>> m_Lines;
    std::vector<Sent> m_Sent;
    BOOL m_bSendResult = TRUE;
    std::vector<std::string> m_Marks;
};

// A party update: members in slot order as (object id, name).
inline TGpMsgG2CUpdate MakeGroupUpdate(int iGroupID,
                                       const std::vector<std::pair<unsigned int, std::string>>& members,
                                       const char* pName = "Wolves", int iExpMode = 0)
{
    TGpMsgG2CUpdate msg;
    msg.m_Info.m_iGroupID = iGroupID;
    msg.m_Info.m_sName = pName;
    msg.m_Info.m_iExpMode = iExpMode;
    // At most six members are taken and further ones are dropped without notice. Slots past the
    // list keep what the message's constructor gave them.
    for (size_t i = 0; i < members.size() && i < 6; ++i)
    {
        msg.m_Info.m_auMemberID[i] = members[i].first;
        // The slot number counted from 1, so the first member gets 1 and the third gets 3.
        // Distinct values show up a mix-up of slots.
        msg.m_Info.m_aiMemberValue[i] = (int)i + 1;
        msg.m_Info.m_asMemberName[i] = members[i].second.c_str();
    }
    return msg;
}
