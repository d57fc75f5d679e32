#pragma once
// Fixtures for the friends system tests: recording stand-ins of its screens and a host that holds them,
// keeps the stage messages and records every request with its link payload.
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Social/TCtUiFriendList.h"
#include "Brookfen/Ui/Social/TCtUiIMBasicWin.h"
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"
#include "Brookfen/Ui/Social/TCtUiSMS.h"
#include "support/ChatFixtures.h"
#include "support/SyncFixtures.h"

#include <map>
#include <string>
#include <vector>

class RecordingFriendList : public TCtUiFriendList
{
  public:
    RecordingFriendList() : TCtUiFriendList(nullptr) {}
    // Each list handed over, as "name:online:unread" rows, before the window shows it.
    void RefreshFriendList(const std::list<FriendInfo*>& rows) override;
    std::vector<std::vector<std::string>> m_Shown;
};

class RecordingIMWin : public TCtUiIMBasicWin
{
  public:
    RecordingIMWin() : TCtUiIMBasicWin(nullptr) {}
    struct Line
    {
        std::string sText;
        int iColor;
    };
    void AddMessage(const GUtString& sText, int iColor) override
    {
        m_Lines.push_back(Line{sText.c_str(), iColor});
    }
    void ResetChat() override
    {
        m_Lines.clear();
        ++m_iCleared;
    }
    int GetPetitionValue() const { return m_iGMValue; }
    std::vector<Line> m_Lines;
    int m_iCleared = 0;
};

class RecordingSMS : public TCtUiSMS
{
  public:
    RecordingSMS() : TCtUiSMS(nullptr) {}
    void ShowResult(int iResult) override { m_Results.push_back(iResult); }
    std::vector<int> m_Results;
};

// The common dialog as the built one will be: the callback it still holds is cancelled before it takes
// a new one; OK and Cancel answer the held callback once.
class RecordingCommonDialog : public TCtUiCommonDialog
{
  public:
    RecordingCommonDialog() : TCtUiCommonDialog(nullptr) {}
    void ShowDialog(const GUtString& sText, TCtUiCBInterFace* pRequester, BOOL bCancel, BOOL bModal,
                    const GUiColor&) override
    {
        if (TCtUiCBInterFace* p = m_pHeld)
        {
            m_pHeld = nullptr;
            p->OnCancel();
        }
        m_pHeld = pRequester;
        m_Texts.push_back(sText.c_str());
        m_bCancelShown = bCancel;
        m_bModal = bModal;
    }
    void PressOK()
    {
        if (TCtUiCBInterFace* p = Take())
            p->OnOK();
    }
    void PressCancel()
    {
        if (TCtUiCBInterFace* p = Take())
            p->OnCancel();
    }
    TCtUiCBInterFace* Take()
    {
        TCtUiCBInterFace* p = m_pHeld;
        m_pHeld = nullptr;
        return p;
    }
    TCtUiCBInterFace* m_pHeld = nullptr;
    std::vector<std::string> m_Texts;
    BOOL m_bCancelShown = FALSE;
    BOOL m_bModal = TRUE;
};

class RecordingIMHost : public TCtIMHost
{
  public:
    struct Line
    {
        std::string sText;
        int iGroup;
    };
    struct Sent
    {
        int iTypeID;
        std::vector<unsigned char> payload;
    };

    RecordingIMHost();
    TCtUiBase* FindScreen(int iID) override;
    GUtString GameString(int iID, const char* pDefault) override;
    void AddMessage(const GUtString& sText, int iGroup) override
    {
        m_Stage.push_back(Line{sText.c_str(), iGroup});
    }
    BOOL HasMe() override { return m_bHasMe; }
    int SendToServer(GUtMsg* pMsg) override;
    std::vector<std::vector<unsigned char>> SentOf(int iTypeID) const;
    // Removes a screen from the UI system.
    void Drop(int iID) { m_Missing[iID] = true; }

    RecordingMsgBoard m_Board;
    RecordingFriendList m_FriendList;
    RecordingIMWin m_Windows[4];
    RecordingSMS m_SMS;
    TCtUiRunHorse m_Ticker{nullptr, 400, 30, GUiColor(255, 255, 0)};
    RecordingCommonDialog m_Dialog;
    std::map<int, bool> m_Missing;
    std::map<int, std::string> m_Strings;
    std::vector<Line> m_Stage;
    std::vector<Sent> m_Sent;
    bool m_bHasMe = true;
    bool m_bHasStub = true;
    // Sends of this type are refused by the link.
    int m_iRefusedType = 0;
};

// Server messages of the friends protocol, packed as the link delivers them.
namespace imfix
{
struct Friend
{
    int iID;
    const char* pName;
    int iOnline;
};
struct Group
{
    int iGroupID;
    std::vector<Friend> friends;
};

inline std::vector<unsigned char> FriendList(int iOwner, const std::vector<Group>& groups)
{
    BitPacker p;
    p.PutTypeID(674).Align().PutTypedInt((uint32_t)iOwner, 32).PutTypedInt((uint32_t)groups.size(), 8);
    for (const Group& g : groups)
    {
        p.PutTypedInt((uint32_t)g.iGroupID, 8).PutTypedInt((uint32_t)g.friends.size(), 8);
        for (const Friend& f : g.friends)
            p.PutTypedInt((uint32_t)f.iID, 32).PutTypedString(f.pName).PutTypedInt((uint32_t)f.iOnline, 1);
    }
    return p.LinkPayload();
}

inline std::vector<unsigned char> Message(int iSender, const char* pName, const char* pText)
{
    return BitPacker()
        .PutTypeID(688)
        .Put(0, 32)
        .Put((uint32_t)iSender, 32)
        .Put(0, 32)
        .Put(0, 32)
        .PutString(pName)
        .PutString(pText)
        .LinkPayload();
}
} // namespace imfix
