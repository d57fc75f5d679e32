/*
 * Keeps friend lists, groups, private chat, GM petitions and mail subjects in step with the server
 * and shows them on the bound screens. Requests leave as messages through the host; the friend and
 * group tables change when the answers arrive through the message map, not when a request is sent.
 * Display list rows point into the friend table's records, except the GM row, which is allocated
 * here, so a row must leave the list before its record is erased. BindScreens has to find the
 * screens before lists and windows can show, and Update then polls the server and redraws the list
 * after a handler has raised m_bDisplayRefresh.
 */
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Client/TCtMain.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Social/TCtIMSystemUI.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Social/TCtUiFriendList.h"
#include "Brookfen/Ui/Social/TCtUiIMBasicWin.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"
#include "Brookfen/Ui/Social/TCtUiSMS.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/UI/GUiMsgBoard.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <set>
#include <vector>

namespace
{
// The owner id of an add-friend request whose result has not arrived; 0 when none.
int s_iPendingAddFriend = 0;

// The running game stage and the client's connection.
class StageHost : public TCtIMHost
{
  public:
    // Null when there is no stage, no UI system or no such screen. Callers put the result straight
    // through dynamic_cast, which turns null into null, so one test after the cast covers a
    // missing screen and one of another type.
    TCtUiBase* FindScreen(int iID) override
    {
        TCtGameStage* pStage = TCtGameStage::GameStage();
        return pStage && pStage->GetUISystem() ? pStage->GetUISystem()->Get(iID) : nullptr;
    }
    // Without a client or its stage hooks the default goes through SystemText, the same fallback
    // _GameString uses when there is no host at all.
    GUtString GameString(int iID, const char* pDefault) override
    {
        TCtClient* pClient = GetClient();
        return pClient && pClient->GetStageHooks() ? pClient->GetStageHooks()->GetGameString(iID, pDefault)
                                                   : SystemText(pDefault);
    }
    // With no running stage the text is dropped without a report.
    void AddMessage(const GUtString& sText, int iGroup) override
    {
        if (TCtGameStage* pStage = TCtGameStage::GameStage())
            pStage->AddMessage(sText, iGroup);
    }
    BOOL HasMe() override
    {
        TCtGameStage* pStage = TCtGameStage::GameStage();
        return pStage && pStage->GetPlayerSystem() && pStage->GetPlayerSystem()->GetMe();
    }
    // Three outcomes that callers tell apart: kNoStub when there is no connection to send on, 1
    // when the stub took the message, 0 when it refused it. AskAddFriend acts on 1 and SendSMS on
    // 0, so the values must stay distinct.
    int SendToServer(GUtMsg* pMsg) override
    {
        TCtClient* pClient = GetClient();
        GDsStub* pStub = pClient ? pClient->GetCurrentStub() : nullptr;
        if (!pStub)
            return kNoStub;
        return pStub->SendMsg(pMsg, TRUE) ? 1 : 0;
    }
};

// Lets a concatenation begin with a GUtString, since C++ cannot add two plain character pointers.
GUtString Text(const char* p)
{
    return GUtString(p);
}
} // namespace

// The timer starts at a full period rather than at 0, so the first Update with a positive step
// count passes the limit and asks for the friend list at once.
TCtIMSystem::TCtIMSystem(GDsApp* pApp, TCtIMHost* pHost)
    : GSyIMSystem(pApp), m_bReady(FALSE), m_iGMID(0), m_iPetitionValue(0), m_pFriendList(nullptr),
      m_pTalkBoard(nullptr), m_apWindow{}, m_aiPartner{}, m_bFriendListBound(FALSE), m_bWindowsBound(FALSE),
      m_iGroupOneCount(0), m_pGMEntry(nullptr), m_iUpdateTimer(kUpdatePeriod), m_iUpdatePeriod(kUpdatePeriod),
      m_bFriendDownloaded(FALSE), m_bDisplayRefresh(FALSE), m_bOfflineChecked(FALSE), m_iUnReadMailCount(0),
      m_bEnabled(FALSE), m_pStubManager(nullptr), m_pHost(pHost), m_pStageHost(nullptr)
{
    // A host passed in stays the caller's and is not deleted here; only the StageHost made in this
    // branch is owned, through m_pStageHost.
    if (!m_pHost)
    {
        m_pStageHost = new StageHost;
        m_pHost = m_pStageHost;
    }
    // Stored chat lines live in the common data and not in this object, so lines left there
    // earlier would otherwise show up in the windows of the new system.
    if (g_pCommonData)
        g_pCommonData->ClearIMMessageLists();
}

TCtIMSystem::~TCtIMSystem()
{
    // The question object is a single shared instance that was given this pointer by Prepare, so
    // it has to let go before the object is gone.
    TCtIMSystemUI::Instance().Forget(this);
    _ClearDisplayList();
    // Null when the constructor was given a host, and deleting null does nothing.
    delete m_pStageHost;
}

// Null goes back to the built-in host. If the constructor was given a host there is no built-in
// one, so m_pHost becomes null, which is why the helpers test it before each use.
void TCtIMSystem::SetHost(TCtIMHost* pHost)
{
    m_pHost = pHost ? pHost : m_pStageHost;
}

// Ties each message type to its handler. Handlers that read fields cast pMsg with static_cast and
// no check, so the type in an entry and the type in its handler's cast must be changed together.
GUT_BEGIN_MSG_MAP(TCtIMSystem)
GUT_MSG_MAP_ENTRY(AddGroupResultMsg, &TCtIMSystem::OnAddGroupResult)
GUT_MSG_MAP_ENTRY(RemoveFriendResult, &TCtIMSystem::OnRemoveFriendResult)
GUT_MSG_MAP_ENTRY(AddFriendResultMsg, &TCtIMSystem::OnAddFriendResult)
GUT_MSG_MAP_ENTRY(RemoveGroupResultMsg, &TCtIMSystem::OnRemoveGroupResult)
GUT_MSG_MAP_ENTRY(ChangeGroupResultMsg, &TCtIMSystem::OnChangeGroupResult)
GUT_MSG_MAP_ENTRY(SendGotMailMsg, &TCtIMSystem::OnSendGotMail)
GUT_MSG_MAP_ENTRY(SendMailResultMsg, &TCtIMSystem::OnSendMailResult)
GUT_MSG_MAP_ENTRY(ReadMailResultMsg, &TCtIMSystem::OnReadMailResult)
GUT_MSG_MAP_ENTRY(SendUnReadCntMsg, &TCtIMSystem::OnSendUnReadCnt)
GUT_MSG_MAP_ENTRY(SendMailSubjectMsg, &TCtIMSystem::OnSendMailSubject)
GUT_MSG_MAP_ENTRY(SendFriendListMsg, &TCtIMSystem::OnSendFriendList)
GUT_MSG_MAP_ENTRY(SendGroupListMsg, &TCtIMSystem::OnSendGroupList)
GUT_MSG_MAP_ENTRY(RemoveMailResultMsg, &TCtIMSystem::OnRemoveMailResult)
GUT_MSG_MAP_ENTRY(SendRequestResultMsg, &TCtIMSystem::OnSendRequestResult)
GUT_MSG_MAP_ENTRY(SendMailSubjectByMailIDMsg, &TCtIMSystem::OnSendMailSubjectByMailID)
GUT_MSG_MAP_ENTRY(GetMessageMsg, &TCtIMSystem::OnGetMessage)
GUT_MSG_MAP_ENTRY(OnlineFriendListMsg, &TCtIMSystem::OnOnlineFriendList)
GUT_MSG_MAP_ENTRY(GMToPlayerMsg, &TCtIMSystem::OnGMToPlayer)
GUT_MSG_MAP_ENTRY(SystemMsg, &TCtIMSystem::OnSystemMsg)
GUT_MSG_MAP_ENTRY(OfflineResultMsg, &TCtIMSystem::OnOfflineResult)
GUT_MSG_MAP_ENTRY(FinishPetitionMsg, &TCtIMSystem::OnFinishPetition)
GUT_MSG_MAP_ENTRY(SMSResultMsg, &TCtIMSystem::OnSMSResult)
GUT_MSG_MAP_ENTRY(AskAddFriendMsg, &TCtIMSystem::OnAskAddFriend)
GUT_END_MSG_MAP()

// ---- Helpers.

int TCtIMSystem::_Send(GUtMsg* pMsg)
{
    // Having no host counts as having no connection, so callers handle one case for both.
    return m_pHost ? m_pHost->SendToServer(pMsg) : TCtIMHost::kNoStub;
}

template <class M> void TCtIMSystem::_SendValue(int iValue)
{
    M msg;
    msg.m_iValue = iValue;
    _Send(&msg);
}

template <class M> void TCtIMSystem::_SendOwner(int iOwnerID)
{
    M msg;
    msg.m_iOwnerID = iOwnerID;
    _Send(&msg);
}

template <class M> void TCtIMSystem::_SendPair(int iValue1, int iValue2)
{
    M msg;
    msg.m_iValue1 = iValue1;
    msg.m_iValue2 = iValue2;
    _Send(&msg);
}

// 0 stands for no common data; the table lookups and requests then run with owner 0.
int TCtIMSystem::_OwnOID() const
{
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

GUtString TCtIMSystem::_GameString(int iID, const char* pDefault) const
{
    return m_pHost ? m_pHost->GameString(iID, pDefault) : SystemText(pDefault);
}

void TCtIMSystem::_StageMessage(const GUtString& sText, int iGroup)
{
    if (m_pHost)
        m_pHost->AddMessage(sText, iGroup);
}

void TCtIMSystem::_Log(const GUtString& sText)
{
    if (m_pApp)
        m_pApp->LogLine(sText.c_str());
}

// Offers a message to the application as well. Handlers call it after their own work, so whoever
// receives it there finds the tables already updated.
void TCtIMSystem::_PassOn(GUtMsg* pMsg, GUtMsgSource pSource)
{
    if (m_pApp)
        m_pApp->HandleOwnMsg(pMsg, pSource);
}

// Partner 0 marks a free slot, so asking for 0 must not match one. The result can also be null for
// a partner who has a slot, if that slot's screen was not found.
TCtUiIMBasicWin* TCtIMSystem::_WindowOf(int iPartnerID) const
{
    for (int i = 0; i < kWindowCount; ++i)
        if (m_aiPartner[i] == iPartnerID && iPartnerID != 0)
            return m_apWindow[i];
    return nullptr;
}

void TCtIMSystem::_BoardWhisper(const GUtString& sName, const GUtString& sLine)
{
    if (!m_pTalkBoard)
        return;
    // A line without a sender is still shown, but an empty name must not become a whisper target
    // in the history.
    if (!sName.IsEmpty())
        m_pTalkBoard->AddTargetHistory(sName);
    m_pTalkBoard->AddMessage(sLine, kKindWhisper);
}

// Keeps a line in the partner's history whether or not a window is open; OpenIMWindow later plays
// the history back. The list is created on the partner's first line.
void TCtIMSystem::_StoreLine(int iPartnerID, const GUtString& sLine)
{
    if (!g_pCommonData)
        return;
    GUtLList* pList = g_pCommonData->GetIMMessageList(iPartnerID);
    if (!pList)
    {
        pList = GUtCheckNewPtr(new GUtLList(FALSE, TRUE), "GUtLList", __FILE__, __LINE__);
        g_pCommonData->AddIMMessageList(iPartnerID, pList);
    }
    // New lines are inserted at the end, so index 0 holds the oldest. Room is made from that side
    // before the new line goes in, which keeps the history from growing without limit.
    if (pList->GetCount() >= kMaxStoredLines)
        pList->DeleteList(0, kDropLines);
    GUiMessageListData* pLine = new GUiMessageListData;
    pLine->m_iFontID = kColorIncoming;
    // The text is copied to the heap because the stored line outlives the caller's string.
    pLine->m_pMessage = new GUtString(sLine);
    pList->Insert(pList->GetCount(), pLine);
}

BOOL TCtIMSystem::_IsFriendListVisible() const
{
    return m_pFriendList && m_pFriendList->IsVisible();
}

// Frees the row only if it is the GM row; other rows belong to the friend table and must not be
// deleted here. The pointer is not taken out of m_DisplayList, so the caller has to remove it or
// clear the list before the rows are read again.
void TCtIMSystem::_ReleaseIfGMEntry(FriendInfo* pRow)
{
    if (pRow && pRow == m_pGMEntry)
    {
        delete m_pGMEntry;
        m_pGMEntry = nullptr;
    }
}

void TCtIMSystem::_ClearDisplayList()
{
    for (FriendInfo* p : m_DisplayList)
        _ReleaseIfGMEntry(p);
    // Rows are only compared as pointers in the loop above, so the freed GM pointer may stay in
    // the list until this clear.
    m_DisplayList.clear();
}

// Recognises rows by the address of their record, so it has to run while the friends map still
// exists, before the caller erases it. Gathering the addresses first lets a single pass over the
// list drop the rows of a whole group.
void TCtIMSystem::_RemoveRowsOf(const FriendMap& friends)
{
    std::set<const FriendInfo*> gone;
    for (const auto& f : friends)
        gone.insert(&f.second);
    m_DisplayList.remove_if([&](FriendInfo* p) { return gone.count(p) != 0; });
}

// ---- Binding and update.

void TCtIMSystem::BindScreens()
{
    // A request sent before this binding may never get its answer, and a leftover id would make
    // AskAddFriend refuse from then on.
    s_iPendingAddFriend = 0;
    if (!m_pHost)
        return;
    // The method may be called again and again: each half is retried until its own screens have
    // been found and is skipped afterwards.
    if (!m_bFriendListBound)
    {
        TCtUiFriendList* pList = dynamic_cast<TCtUiFriendList*>(m_pHost->FindScreen(kScreenFriendList));
        if (pList)
        {
            m_pFriendList = pList;
            GetFriendList(_OwnOID());
            m_pFriendList->SetIMSystem(this);
            m_bFriendListBound = TRUE;
        }
        if (TCtUiSMS* pSMS = dynamic_cast<TCtUiSMS*>(m_pHost->FindScreen(kScreenSMS)))
            pSMS->SetIMSystem(this);
    }
    if (!m_bWindowsBound)
    {
        // Counts the screens found in this pass alone, since a pass looks all of them up anew.
        // With every chat window present but no talk board the count is kWindowCount, one short,
        // so m_bWindowsBound stays FALSE and the next call repeats the search.
        int iCount = 0;
        for (int i = 0; i < kWindowCount; ++i)
        {
            m_apWindow[i] = dynamic_cast<TCtUiIMBasicWin*>(m_pHost->FindScreen(kScreenIMWindow1 + i));
            if (m_apWindow[i])
            {
                m_apWindow[i]->SetIMSystem(this);
                ++iCount;
            }
        }
        m_pTalkBoard = dynamic_cast<TCtUiMsgBoard*>(m_pHost->FindScreen(kScreenTalkBoard));
        if (m_pTalkBoard)
        {
            m_pTalkBoard->SetIMSystem(this);
            ++iCount;
        }
        if (iCount == kWindowCount + 1)
            m_bWindowsBound = TRUE;
    }
    // Needs both halves, which may have been bound by different calls.
    if (m_bFriendListBound && m_bWindowsBound)
        m_bReady = TRUE;
}

// Timed work runs when the summed steps exceed the period; a sum equal to the period still waits.
// The redraw at the end is not timed and is checked on each call that gets that far.
void TCtIMSystem::Update(int iSteps)
{
    m_iUpdateTimer += iSteps;
    if (m_iUpdateTimer > m_iUpdatePeriod)
    {
        // Until OnSendFriendList has marked the list as downloaded, each period only repeats that
        // request. The offline check and the online poll wait for a later period.
        if (!m_bFriendDownloaded)
        {
            GetFriendList(_OwnOID());
            m_iUpdateTimer = 0;
            return;
        }
        // Asked once in the life of the object, in the first period after the friend list has
        // arrived.
        if (!m_bOfflineChecked)
        {
            CheckOffline(_OwnOID());
            m_bOfflineChecked = TRUE;
        }
        // Online states are polled only while the player can see them.
        if (_IsFriendListVisible())
            CheckFriendOnline(_OwnOID());
        m_iUpdateTimer = 0;
    }
    // A hidden list keeps its flag, so changes made meanwhile are drawn when it is shown. The flag
    // is cleared last because, with a petition open, SortFriendDisplayList raises it again through
    // AddGMEntry; clearing it first would redraw the list on every call.
    if (m_bDisplayRefresh && _IsFriendListVisible())
    {
        SortFriendDisplayList();
        ShowFriendList();
        m_bDisplayRefresh = FALSE;
    }
}

// ---- Friend requests.

void TCtIMSystem::GetFriendList(int iOwnerID)
{
    _SendOwner<GetFriendListMsg>(iOwnerID);
}

void TCtIMSystem::CheckOffline(int iOwnerID)
{
    _SendOwner<CheckOfflineMsg>(iOwnerID);
}

void TCtIMSystem::CheckFriendOnline(int iOwnerID)
{
    _SendOwner<CheckFriendOnlineMsg>(iOwnerID);
}

// One request may wait at a time: while an answer is outstanding the call returns 0 and sends
// nothing. OnAddFriendResult or BindScreens opens the way again. A return of 1 does not prove that
// the request went out, since a failed send also ends there.
int TCtIMSystem::AskAddFriend(int iOwnerID, int iGroupID, const GUtString& sFriendName)
{
    if (s_iPendingAddFriend != 0)
        return 0;
    AddFriendMsg msg;
    msg.m_iOwnerID = iOwnerID;
    msg.m_iGroupID = iGroupID;
    msg.m_iFlag = 1;
    msg.m_sFriendName = sFriendName;
    // A request no stub took would wait for a result that never comes.
    if (_Send(&msg) == 1)
        s_iPendingAddFriend = iOwnerID;
    return 1;
}

int TCtIMSystem::GetPendingAddFriend()
{
    return s_iPendingAddFriend;
}

// Only asks. The record and its row stay until OnRemoveFriendResult reports success, so a refused
// removal leaves the list as it was.
void TCtIMSystem::RemoveFriend(int iOwnerID, int iGroupID, const GUtString& sFriendName)
{
    RemoveFriendMsg msg;
    msg.m_iOwnerID = iOwnerID;
    msg.m_iGroupID = iGroupID;
    msg.m_iFlag = 1;
    msg.m_sFriendName = sFriendName;
    _Send(&msg);
}

void TCtIMSystem::AddGroup(int iOwnerID, GUtString sGroupName)
{
    AddGroupMsg msg;
    msg.m_iOwnerID = iOwnerID;
    msg.m_sGroupName = sGroupName;
    _Send(&msg);
}

// The friend is moved in the tables by OnChangeGroupResult, not here.
void TCtIMSystem::ChangeGroup(int iValue1, int iValue2, int iValue3, int iValue4)
{
    ChangeGroupMsg msg;
    msg.m_iValue1 = iValue1;
    msg.m_iValue2 = iValue2;
    msg.m_iValue3 = iValue3;
    msg.m_iValue4 = iValue4;
    _Send(&msg);
}

// On success OnRemoveGroupResult drops the group's name and also the friends filed under it.
void TCtIMSystem::RemoveGroup(int iOwnerID, int iGroupID)
{
    RemoveGroupMsg msg;
    msg.m_iOwnerID = iOwnerID;
    msg.m_iGroupID = iGroupID;
    _Send(&msg);
}

void TCtIMSystem::GetGroupList(int iOwnerID)
{
    _SendOwner<GetGroupListMsg>(iOwnerID);
}

void TCtIMSystem::UpdateFriend(int iValue)
{
    _SendValue<UpdateFriendMsg>(iValue);
}

void TCtIMSystem::UpdateGroup(int iValue)
{
    _SendValue<UpdateGroupMsg>(iValue);
}

// ---- Display list.

BOOL TCtIMSystem::IsInFriendDisplayList(const GUtString& sName) const
{
    for (const FriendInfo* p : m_DisplayList)
        if (p->m_sFriendName == sName)
            return TRUE;
    return FALSE;
}

// Rebuilds the rows from group 1 of the own character. Friends in other groups are kept in the
// table but get no row.
void TCtIMSystem::RefreshFriendList()
{
    if (!m_pFriendList)
        return;
    if (!m_bFriendDownloaded)
    {
        if (m_pTalkBoard)
            m_pTalkBoard->AddMessage(_GameString(130, "Download friend list..."), kGroupGeneral);
        return;
    }
    // This also frees the GM row. m_iGMID and the display name stay, so the next
    // SortFriendDisplayList puts the row back.
    _ClearDisplayList();
    const int iOwn = _OwnOID();
    m_iGroupOneCount = GetFriendCount(iOwn, 1);
    for (int i = 0; i < m_iGroupOneCount; ++i)
    {
        FriendInfo* p = GetFriendAt(iOwn, 1, i);
        if (!p)
            continue;
        // Online friends go to the front, which reverses their order, and offline ones to the
        // back. With 1 online, 2 offline and 3 online the list grows as 1, then 1 2, then 3 1 2.
        if (p->m_iOnline)
            m_DisplayList.push_front(p);
        else
            m_DisplayList.push_back(p);
    }
    m_pFriendList->SetIMSystem(this);
    m_pFriendList->RefreshFriendList(m_DisplayList);
}

// Hands over the rows as they stand, without rebuilding or sorting, so a caller that changed only
// an unread mark can show it cheaply.
void TCtIMSystem::ShowFriendList()
{
    if (m_pFriendList)
        m_pFriendList->RefreshFriendList(m_DisplayList);
}

void TCtIMSystem::SortFriendDisplayList()
{
    if (!m_pFriendList)
        return;
    // The rows are sorted in a copy and put back under the same rule as in RefreshFriendList.
    // Offline 5, online 7 and online 2 sort to 2 5 7 and come back as 7 2 5.
    std::vector<FriendInfo*> rows(m_DisplayList.begin(), m_DisplayList.end());
    m_DisplayList.clear();
    // By friend id, as the rebuild orders them; the order never depends on where rows live.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FriendInfo* a, const FriendInfo* b)
                     { return a->m_iFriendID < b->m_iFriendID; });
    for (FriendInfo* p : rows)
    {
        // The GM's row is left out here and made afresh below so that it ends up in front of the
        // online friends. The match is by id, so a friend with that id loses the row too, but only
        // the allocated GM row is freed; a friend's record stays in its table.
        if (m_iGMID != 0 && p->m_iFriendID == m_iGMID)
        {
            _ReleaseIfGMEntry(p);
            continue;
        }
        if (p->m_iOnline)
            m_DisplayList.push_front(p);
        else
            m_DisplayList.push_back(p);
    }
    if (m_iGMID != 0)
        AddGMEntry(m_iGMID, m_sGMDisplayName);
}

void TCtIMSystem::AddGMEntry(int iGMID, const GUtString& sDisplayName)
{
    // At most one GM row.
    if (m_pGMEntry)
    {
        // Taken off the list before it is freed, because remove on a dangling pointer's list would
        // leave a row that later loops read.
        m_DisplayList.remove(m_pGMEntry);
        _ReleaseIfGMEntry(m_pGMEntry);
    }
    // The only row that is not a table record, so m_pGMEntry is what marks it for deletion.
    m_pGMEntry = GUtCheckNewPtr(new FriendInfo(iGMID, 1, sDisplayName, 1), "FriendInfo", __FILE__, __LINE__);
    m_DisplayList.push_front(m_pGMEntry);
    m_bDisplayRefresh = TRUE;
}

// Takes off the first row with this id and closes the petition. If that row was a friend's own
// record, only the row goes and nothing is freed.
void TCtIMSystem::RemoveGMEntry(int iGMID)
{
    for (auto it = m_DisplayList.begin(); it != m_DisplayList.end(); ++it)
        if ((*it)->m_iFriendID == iGMID)
        {
            // The pointer is copied out first because erase makes the iterator unusable.
            FriendInfo* p = *it;
            m_DisplayList.erase(it);
            _ReleaseIfGMEntry(p);
            break;
        }
    // The petition ends whether or not a rebuild had taken its row away.
    m_iGMID = 0;
    m_sGMDisplayName = GUtString();
    m_bDisplayRefresh = TRUE;
}

// ---- Friend handlers.

void TCtIMSystem::OnSendFriendList(GUtMsg* pMsg, GUtMsgSource)
{
    // The reads follow the layout of the message: owner, number of groups, then for each group its
    // id, its number of friends and the friends themselves. Changing the order or a width would
    // shift everything read after it.
    GUtMemoryStream* pStream = pMsg->GetRecvStream();
    if (!pStream)
        return;
    int iOwner = 0;
    int iGroups = 0;
    if (!pStream->ReadInt(iOwner, 32))
    {
        debug_out << "TCtIMSystem::OnSendFriendList(), no owner id, msg ignored\n";
        return;
    }
    // The new list replaces the owner's old one completely. The old rows go first because they
    // point into the records that Erase takes away. A message with no groups leaves the owner
    // without an entry.
    if (GroupFriendMap* pOld = m_FriendTable.Find(iOwner))
    {
        for (const auto& group : *pOld)
            _RemoveRowsOf(group.second);
        m_FriendTable.Erase(iOwner);
    }
    // bRead ends both loops as soon as one read fails, since nothing behind that point can be
    // located any more.
    BOOL bRead = pStream->ReadInt(iGroups, 8);
    if (bRead && iGroups > 0)
    {
        GroupFriendMap* pGroups = GUtCheckNewPtr(new GroupFriendMap, "GroupFriendMap", __FILE__, __LINE__);
        for (int g = 0; g < iGroups && bRead; ++g)
        {
            int iGroupID = 0;
            int iFriends = 0;
            if (!(pStream->ReadInt(iGroupID, 8) && pStream->ReadInt(iFriends, 8)))
            {
                bRead = FALSE;
                break;
            }
            FriendMap friends;
            // Friends read before a failure are kept. If a group announces three and the third
            // cannot be read, the group is stored with two and the groups after it are skipped.
            for (int f = 0; f < iFriends; ++f)
            {
                FriendInfo info;
                if (!(pStream->ReadInt(info.m_iFriendID, 32) && pStream->ReadString(info.m_sFriendName, 32) &&
                      pStream->ReadInt(info.m_iOnline, 1)))
                {
                    bRead = FALSE;
                    break;
                }
                // A friend id repeated within a group keeps its first record.
                friends.emplace(info.m_iFriendID, info);
            }
            // A repeated group id keeps the first.
            pGroups->emplace(iGroupID, friends);
        }
        if (!bRead)
            debug_out << "TCtIMSystem::OnSendFriendList(), friend list of " << iOwner
                      << " cut short, the rest dropped\n";
        m_FriendTable.Insert(iOwner, pGroups);
    }
    // Set even for an empty or shortened list, so Update stops asking; a message without a
    // readable owner returned earlier and will be asked for again. It must be set before the
    // refresh, which otherwise only prints the download notice.
    m_bFriendDownloaded = TRUE;
    RefreshFriendList();
}

void TCtIMSystem::OnSendGroupList(GUtMsg* pMsg, GUtMsgSource)
{
    GUtMemoryStream* pStream = pMsg->GetRecvStream();
    if (!pStream)
        return;
    int iOwner = 0;
    int iCount = 0;
    if (!pStream->ReadInt(iOwner, 32))
        return;
    // Erased before the count is read, so an empty or unreadable list leaves the owner with no
    // groups instead of outdated ones.
    m_GroupTable.erase(iOwner);
    if (!pStream->ReadInt(iCount, 8) || iCount == 0)
        return;
    GroupMap groups;
    for (int i = 0; i < iCount; ++i)
    {
        GroupInfo info;
        if (!(pStream->ReadInt(info.m_iGroupID, 8) && pStream->ReadString(info.m_sGroupName, 32)))
        {
            debug_out << "TCtIMSystem::OnSendGroupList(), group " << i + 1 << " of " << iCount
                      << " cannot be read, the rest dropped\n";
            break;
        }
        groups.emplace(info.m_iGroupID, info);
    }
    // Reached after a cut as well, so the groups read up to that point are stored.
    m_GroupTable[iOwner] = groups;
}

void TCtIMSystem::OnOnlineFriendList(GUtMsg* pMsg, GUtMsgSource)
{
    OnlineFriendListMsg* p = static_cast<OnlineFriendListMsg*>(pMsg);
    // The poll repeats while the list is visible, and an unchanged answer should cause neither a
    // table walk nor a redraw.
    if (p->m_FriendIDs == m_OnlineIDs)
        return;
    const int iOwn = _OwnOID();
    m_iGroupOneCount = GetFriendCount(iOwn, 1);
    // The message names only those who are online, so everyone in group 1 is set offline first. If
    // 4 and 9 were online and the new list holds just 9, both drop to 0 and 9 returns to 1.
    for (int i = 0; i < m_iGroupOneCount; ++i)
        if (FriendInfo* pFriend = GetFriendAt(iOwn, 1, i))
            pFriend->m_iOnline = 0;
    for (int iID : p->m_FriendIDs)
        if (FriendInfo* pFriend = FindFriend(iOwn, iID))
            pFriend->m_iOnline = 1;
    m_OnlineIDs = p->m_FriendIDs;
    m_bDisplayRefresh = TRUE;
}

// Success stores the friend and shows the row at once; sorting follows in Update. Either way the
// player gets two lines, the reason first and then the report with the friend's name.
void TCtIMSystem::OnAddFriendResult(GUtMsg* pMsg, GUtMsgSource)
{
    AddFriendResultMsg* p = static_cast<AddFriendResultMsg*>(pMsg);
    GUtString sReport = p->m_sFriendName;
    GUtString sStatus;
    if (p->m_iResult == 1)
    {
        _AddFriend(p->m_iOwnerID, p->m_iGroupID, p->m_iFriendID, p->m_sFriendName, p->m_iOnline);
        sReport += _GameString(383, " had added to your friend list!");
        ShowFriendList();
        sStatus = _GameString(1045, "Friend agree !");
    }
    else
    {
        // The order decides which reason is given: an existing friendship comes before being
        // offline, and being offline before a refusal. A failure that fits none of them leaves the
        // status text empty.
        if (p->m_iResult == 2)
            sStatus = _GameString(1128, "Friend is already join !");
        else if (p->m_iOnline == 0)
            sStatus = _GameString(1042, "Friend is not online !");
        else if (p->m_iAgreed == 0)
            sStatus = _GameString(1043, "Friend does not agree !");
        sReport += _GameString(384, " add to your friend list failed!");
    }
    // Cleared for every result, failures included, or no further friend could be asked for.
    s_iPendingAddFriend = 0;
    _StageMessage(sStatus, kGroupGeneral);
    _StageMessage(sReport, kGroupGeneral);
}

void TCtIMSystem::_AddFriend(int iOwnerID, int iGroupID, int iFriendID, const GUtString& sName, int iOnline)
{
    // An owner without a list yet gets an empty one, so a friend can be stored even if the last
    // download had no groups.
    GroupFriendMap* pGroups = m_FriendTable.Find(iOwnerID);
    if (!pGroups)
    {
        pGroups = GUtCheckNewPtr(new GroupFriendMap, "GroupFriendMap", __FILE__, __LINE__);
        m_FriendTable.Insert(iOwnerID, pGroups);
    }
    // An existing record stays unchanged.
    (*pGroups)[iGroupID].emplace(iFriendID, FriendInfo(iFriendID, iOnline, sName, 0));

    // The row must point at the record kept in the table, so the friend is looked up there again
    // instead of using the temporary. The search covers group 1 of the own character; when it
    // finds no such id, the friend is stored but no row is added.
    const int iOwn = _OwnOID();
    m_iGroupOneCount = GetFriendCount(iOwn, 1);
    for (int i = 0; i < m_iGroupOneCount; ++i)
    {
        FriendInfo* pFriend = GetFriendAt(iOwn, 1, i);
        if (pFriend && pFriend->m_iFriendID == iFriendID)
        {
            m_DisplayList.push_front(pFriend);
            break;
        }
    }
    m_bDisplayRefresh = TRUE;
}

void TCtIMSystem::OnRemoveFriendResult(GUtMsg* pMsg, GUtMsgSource)
{
    RemoveFriendResult* p = static_cast<RemoveFriendResult*>(pMsg);
    // The row disappears on success only; a failure leaves table and list alone and tells the
    // player.
    if (p->m_iResult == 1)
    {
        _RemoveFriend(p->m_iOwnerID, p->m_iGroupID, p->m_iFriendID);
        ShowFriendList();
    }
    else
        _StageMessage(_GameString(525, "Remove friend failed!"), kGroupGeneral);
}

// An unknown owner or group ends the call with nothing changed. OnRemoveFriendResult and
// _ChangeGroup both rely on this.
void TCtIMSystem::_RemoveFriend(int iOwnerID, int iGroupID, int iFriendID)
{
    GroupFriendMap* pGroups = m_FriendTable.Find(iOwnerID);
    if (!pGroups)
        return;
    auto group = pGroups->find(iGroupID);
    if (group == pGroups->end())
        return;
    auto it = group->second.find(iFriendID);
    if (it != group->second.end())
    {
        // Every row of the record goes: none may outlive it.
        FriendInfo* pRecord = &it->second;
        m_DisplayList.remove(pRecord);
        group->second.erase(it);
    }
    m_bDisplayRefresh = TRUE;
}

void TCtIMSystem::OnAddGroupResult(GUtMsg* pMsg, GUtMsgSource pSource)
{
    AddGroupResultMsg* p = static_cast<AddGroupResultMsg*>(pMsg);
    if (p->m_iResult == 1)
        _AddGroup(p->m_iOwnerID, p->m_iGroupID, p->m_sGroupName);
    // Passed on whatever the result, so the application also hears of a group that could not be
    // added.
    _PassOn(pMsg, pSource);
}

void TCtIMSystem::_AddGroup(int iOwnerID, int iGroupID, const GUtString& sGroupName)
{
    GroupInfo info;
    info.m_iGroupID = iGroupID;
    info.m_sGroupName = sGroupName;
    // Creates the owner's entry if needed. A group id that is already known keeps its present
    // name.
    m_GroupTable[iOwnerID].emplace(iGroupID, info);
}

// The outcome goes to the application's log and not to the player.
void TCtIMSystem::OnRemoveGroupResult(GUtMsg* pMsg, GUtMsgSource)
{
    RemoveGroupResultMsg* p = static_cast<RemoveGroupResultMsg*>(pMsg);
    GUtString sLine = Text("[Remove Group]") + " GroupID: " + GUtString(p->m_iGroupID) + " is removed ";
    if (p->m_iResult == 1)
    {
        _RemoveGroup(p->m_iOwnerID, p->m_iGroupID);
        sLine += " OK!";
    }
    else
        sLine += " FAIL!";
    _Log(sLine);
}

void TCtIMSystem::_RemoveGroup(int iOwnerID, int iGroupID)
{
    auto owner = m_GroupTable.find(iOwnerID);
    // A group missing from the group table stops the removal here, and its friends stay in the
    // friend table.
    if (owner == m_GroupTable.end() || owner->second.find(iGroupID) == owner->second.end())
        return;
    owner->second.erase(iGroupID);
    if (GroupFriendMap* pGroups = m_FriendTable.Find(iOwnerID))
    {
        auto group = pGroups->find(iGroupID);
        if (group != pGroups->end())
        {
            // Rows first, then the group: the erase destroys the records the rows point to.
            _RemoveRowsOf(group->second);
            pGroups->erase(group);
        }
    }
}

void TCtIMSystem::OnChangeGroupResult(GUtMsg* pMsg, GUtMsgSource)
{
    ChangeGroupResultMsg* p = static_cast<ChangeGroupResultMsg*>(pMsg);
    GUtString sLine = Text("[Change Group]") + " FriendiD: " + GUtString(p->m_iFriendID) + " from " +
                      " GroupID: " + GUtString(p->m_iOldGroupID) +
                      " to GroupID: " + GUtString(p->m_iNewGroupID);
    if (p->m_iResult == 1)
    {
        _ChangeGroup(p->m_iOwnerID, p->m_iFriendID, p->m_iOldGroupID, p->m_iNewGroupID, p->m_iOnline);
        sLine += " OK!";
    }
    else
        sLine += " FAIL!";
    _Log(sLine);
}

void TCtIMSystem::_ChangeGroup(int iOwnerID, int iFriendID, int iOldGroupID, int iNewGroupID, int iOnline)
{
    _RemoveFriend(iOwnerID, iOldGroupID, iFriendID);
    _AddFriend(iOwnerID, iNewGroupID, iFriendID, GUtString(), iOnline);
}

void TCtIMSystem::OnAskAddFriend(GUtMsg* pMsg, GUtMsgSource)
{
    AskAddFriendMsg* p = static_cast<AskAddFriendMsg*>(pMsg);
    TCtIMSystemUI& ui = TCtIMSystemUI::Instance();
    // The question still open is refused with its own fields before the new one takes the object.
    if (ui.IsOpen())
        ui.OnCancel();
    // The question's fields have to be in place before the dialog appears, because the dialog is
    // given this object to report the answer to.
    ui.Prepare(this, *p);
    GUtString sText = _GameString(1044, "Do you agree with being added as a friend by ") + p->m_sAskerName +
                      _GameString(1046, "?");
    TCtUiCommonDialog* pDialog =
        m_pHost ? dynamic_cast<TCtUiCommonDialog*>(m_pHost->FindScreen(kScreenCommonDialog)) : nullptr;
    // The question has not been marked open yet, so a later request will not try to cancel one
    // that was never shown.
    if (!pDialog)
    {
        debug_out << "TCtIMSystem::OnAskAddFriend(), no common dialog, question dropped\n";
        return;
    }
    pDialog->ShowDialog(sText, &ui, TRUE, FALSE, GUiColor(255, 255, 255));
    ui.SetOpen(TRUE);
}

// ---- Private windows.

int TCtIMSystem::OpenIMWindow(int iPartnerID)
{
    // Returns 0 when no slot is free or the display list is empty, otherwise 1. A partner who
    // already has a window returns 1 from inside the loop, before the check for a free slot, so
    // full windows are no obstacle then.
    BOOL bFree = FALSE;
    for (int i = 0; i < kWindowCount; ++i)
    {
        if (m_aiPartner[i] == iPartnerID)
            return 1;
        if (m_aiPartner[i] == 0)
            bFree = TRUE;
    }
    if (!bFree)
    {
        _StageMessage(_GameString(131, "Close IM window first!!!"), kGroupGeneral);
        return 0;
    }
    if (m_DisplayList.empty())
    {
        ShowFriendList();
        _StageMessage(
            _GameString(1129, "Teacher doesn't agree your application yet, please try again later."),
            kGroupGeneral);
        return 0;
    }
    // The partner needs a row, which supplies the name for the window. Opening counts as reading,
    // so the unread mark is cleared.
    for (FriendInfo* pRow : m_DisplayList)
    {
        if (pRow->m_iFriendID != iPartnerID)
            continue;
        pRow->m_iUnread = 0;
        for (int i = 0; i < kWindowCount; ++i)
        {
            if (m_aiPartner[i] != 0)
                continue;
            // The slot is taken even if its screen was not found, which keeps the partner from
            // being given a second one.
            m_aiPartner[i] = iPartnerID;
            if (TCtUiIMBasicWin* pWin = m_apWindow[i])
            {
                pWin->SetPartner(iPartnerID, pRow->m_sFriendName, m_iPetitionValue);
                // Plays back the lines that _StoreLine kept, in their stored order and colour,
                // including those that came in while no window was open.
                GUtLList* pList = g_pCommonData ? g_pCommonData->GetIMMessageList(iPartnerID) : nullptr;
                if (pList)
                    for (GUtListData* pItem = pList->GetFirst(); pItem; pItem = pList->GetNext())
                    {
                        GUiMessageListData* pLine = static_cast<GUiMessageListData*>(pItem);
                        if (pLine->m_pMessage)
                            pWin->AddMessage(*pLine->m_pMessage, pLine->m_iFontID);
                    }
                pWin->ShowUi();
            }
            // Without this break every free slot would be given to the same partner.
            break;
        }
        break;
    }
    ShowFriendList();
    return 1;
}

// Partner 0 is excluded because it would match every free slot. The slot is released before the
// window closes. The stored history is not touched, so opening the window again shows the old
// lines.
void TCtIMSystem::CloseIMWindow(int iPartnerID)
{
    for (int i = 0; i < kWindowCount; ++i)
        if (iPartnerID != 0 && m_aiPartner[i] == iPartnerID)
        {
            m_aiPartner[i] = 0;
            if (m_apWindow[i])
            {
                m_apWindow[i]->ResetChat();
                m_apWindow[i]->CloseUi();
            }
        }
}

void TCtIMSystem::ShowIMMessage(int iSenderID, const GUtString& sSenderName, const GUtString& sText,
                                int iQuiet)
{
    // A missing sender name stands for a refused whisper and replaces the text. Otherwise name and
    // text are joined, so Ann and hi give "Ann: hi".
    GUtString sLine =
        sSenderName.IsEmpty() ? _GameString(1048, " Refuse whisper !") : sSenderName + ": " + sText;
    // With id, name and text all missing only the refusal is left to show. It needs no friend
    // lookup and falls back to the stage when there is no talk board.
    if (iSenderID == 0 && sSenderName.IsEmpty() && sText.IsEmpty())
    {
        if (m_pTalkBoard)
            _BoardWhisper(sSenderName, sLine);
        else
            _StageMessage(sLine, kGroupGeneral);
        return;
    }
    const int iOwn = _OwnOID();
    // Strangers appear on the talk board only; nothing is stored, as they have no friend record
    // that could carry an unread mark.
    if (!IsFriend(iOwn, iSenderID))
    {
        _BoardWhisper(sSenderName, sLine);
        return;
    }
    // Stored before looking for a window, so the line is in the history whichever way it is shown
    // now.
    _StoreLine(iSenderID, sLine);
    if (TCtUiIMBasicWin* pWin = _WindowOf(iSenderID))
    {
        pWin->AddMessage(sLine, kColorIncoming);
        return;
    }
    // No window is open, so the friend's record is marked and the list redrawn to show that
    // something waits.
    if (FriendInfo* pFriend = FindFriend(iOwn, iSenderID))
    {
        pFriend->m_iUnread = 1;
        ShowFriendList();
    }
    // iQuiet suppresses only this echo on the talk board; the history and the unread mark are kept
    // regardless. OnReadMailResult uses it for mail shown as a message.
    if (!iQuiet)
        _BoardWhisper(sSenderName, sLine);
}

// Sends only. The player's own line is neither stored nor added to a window here.
void TCtIMSystem::SendIMMessage(const GUtString& sOwnName, int iPartnerID, const GUtString& sText)
{
    SendMessageMsg msg;
    msg.m_iOwnerID = _OwnOID();
    msg.m_iValue = 1;
    msg.m_iTargetID = iPartnerID;
    msg.m_sSenderName = sOwnName;
    msg.m_sText = sText;
    _Send(&msg);
}

void TCtIMSystem::SendByName(const GUtString& sTargetName, const GUtString& sText)
{
    ByNameMsg msg;
    msg.m_iOwnerID = _OwnOID();
    msg.m_iValue = 0;
    msg.m_sTargetName = sTargetName;
    msg.m_sText = sText;
    _Send(&msg);
}

// Uses the GM's chat window if there is one and the stage otherwise, so the player learns of the
// end in either case.
void TCtIMSystem::_PetitionFinished(int iGMID)
{
    GUtString sText =
        _GameString(647, "GM had finished your petition. If you have any further problem, please "
                         "send a new petition, thanks!");
    if (TCtUiIMBasicWin* pWin = _WindowOf(iGMID))
        pWin->AddMessage(sText, kColorIncoming);
    else
        _StageMessage(sText, kGroupNotice);
}

void TCtIMSystem::SendPetitionText(int iPetitionValue, int iGMID, const GUtString& sText)
{
    // m_iGMID is 0 when no petition is open. Finishing one resets the id but does not close the
    // window, so text typed there afterwards is answered with the closing notice instead of being
    // sent.
    if (m_iGMID == 0)
    {
        _PetitionFinished(iGMID);
        return;
    }
    PlayerToGMMsg msg;
    msg.m_iGMID = iGMID;
    msg.m_iOwnerID = _OwnOID();
    msg.m_iPetitionValue = iPetitionValue;
    msg.m_sText = sText;
    _Send(&msg);
}

// Only a refusal by the stub, result 0, is reported to the SMS window. With no connection the
// result is kNoStub and the window hears nothing from here.
void TCtIMSystem::SendSMS(const GUtString& sRecipient, const GUtString& sText)
{
    SendSMSMsg msg;
    msg.m_iValue1 = 0;
    msg.m_iValue2 = 0;
    msg.m_sRecipient = sRecipient;
    msg.m_sText = sText;
    // A message the link refuses (too long for its size) tells the window it failed.
    if (_Send(&msg) == 0 && m_pHost)
        if (TCtUiSMS* pSMS = dynamic_cast<TCtUiSMS*>(m_pHost->FindScreen(kScreenSMS)))
            pSMS->ShowResult(TCtUiSMS::kResultFail);
}

// The position counts from 0 within the last request list. The pointer is good until the next
// OnSendRequestResult, which clears the table.
const RequestInfo* TCtIMSystem::FindRequest(int iPosition) const
{
    auto it = m_Requests.find(iPosition);
    return it == m_Requests.end() ? nullptr : &it->second;
}

void TCtIMSystem::SendRequest(int iValue1, int iValue2)
{
    _SendPair<SendRequestMsg>(iValue1, iValue2);
}

void TCtIMSystem::GetRequest(int iValue)
{
    _SendValue<GetRequestMsg>(iValue);
}

void TCtIMSystem::SendResponseRequest(int iValue1, int iValue2, int iFlag)
{
    SendResponseRequestMsg msg;
    msg.m_iValue1 = iValue1;
    msg.m_iValue2 = iValue2;
    // Any non-zero flag is sent as 1, so 5 and 1 mean the same to the receiver.
    msg.m_iFlag = iFlag ? 1 : 0;
    _Send(&msg);
}

// ---- Conversation handlers.

void TCtIMSystem::OnGetMessage(GUtMsg* pMsg, GUtMsgSource)
{
    GetMessageMsg* p = static_cast<GetMessageMsg*>(pMsg);
    ShowIMMessage(p->m_iSenderID, p->m_sSenderName, p->m_sText, 0);
}

void TCtIMSystem::OnGMToPlayer(GUtMsg* pMsg, GUtMsgSource)
{
    GMToPlayerMsg* p = static_cast<GMToPlayerMsg*>(pMsg);
    // Kept in a local: removing an older GM row empties the stored name.
    const GUtString sDisplayName = Text("[GM]") + p->m_sGMName;
    const GUtString sLine = sDisplayName + ":" + p->m_sText;
    // Stored before a window may be opened below, because OpenIMWindow fills the new window from
    // the history. The line therefore appears there without being added a second time.
    _StoreLine(p->m_iGMID, sLine);
    BOOL bShown = FALSE;
    if (TCtUiIMBasicWin* pWin = _WindowOf(p->m_iGMID))
    {
        pWin->AddMessage(sLine, kColorIncoming);
        bShown = TRUE;
    }
    FriendInfo* pRow = nullptr;
    for (FriendInfo* q : m_DisplayList)
        if (q->m_iFriendID == p->m_iGMID)
        {
            pRow = q;
            break;
        }
    // The GM may already have a row, either from an earlier message or as a friend. In that case
    // no second row is made, only the unread mark is set if no window showed the line.
    if (pRow)
    {
        if (!bShown)
            pRow->m_iUnread = 1;
    }
    else
    {
        // A message from another GM replaces the petition partner, and the earlier GM's row goes
        // with it.
        if (m_iGMID != 0)
            RemoveGMEntry(m_iGMID);
        AddGMEntry(p->m_iGMID, sDisplayName);
    }
    // Set after RemoveGMEntry, which resets the name and the id, and before OpenIMWindow, which
    // passes m_iPetitionValue to the window.
    m_sGMDisplayName = sDisplayName;
    m_iGMID = p->m_iGMID;
    m_iPetitionValue = p->m_iPetitionValue;
    // The list holds at least the GM's row by now, so 0 can only mean that all windows are taken.
    // The line stays in the history and the notice tells the player where to open it.
    if (!bShown && OpenIMWindow(p->m_iGMID) == 0)
        _StageMessage(
            _GameString(468, "You have a message from GM, please open your friends list and click on the "
                             "IM icon beside the name, thanks!"),
            kGroupNotice);
    ShowFriendList();
}

void TCtIMSystem::OnFinishPetition(GUtMsg*, GUtMsgSource)
{
    // A repeated finish message does nothing, since the first one reset the id.
    if (m_iGMID == 0)
        return;
    // The notice comes first, while the petition is still recorded; removing the entry then resets
    // its id and name.
    _PetitionFinished(m_iGMID);
    RemoveGMEntry(m_iGMID);
}

void TCtIMSystem::OnOfflineResult(GUtMsg* pMsg, GUtMsgSource)
{
    OfflineResultMsg* p = static_cast<OfflineResultMsg*>(pMsg);
    // Starts with the target's name, and the result adds the reason. An unlisted result leaves the
    // name alone.
    GUtString sLine = p->m_sTargetName + " ";
    if (p->m_iResult == 0)
        sLine += _GameString(266, "! Save msg to DB!");
    else if (p->m_iResult == 1)
        sLine += _GameString(267, "mailbox full! can't save msg to DB!");
    else if (p->m_iResult == 2)
    {
        sLine += _GameString(1258, "Target player dosen't exist!");
        _StageMessage(sLine, kGroupNotice);
        // A player who does not exist is reported on the stage only; the other results prefer the
        // chat window with that target.
        return;
    }
    if (TCtUiIMBasicWin* pWin = _WindowOf(p->m_iTargetID))
        pWin->AddMessage(sLine, kColorIncoming);
    else
        _StageMessage(sLine, kGroupNotice);
}

void TCtIMSystem::OnSystemMsg(GUtMsg* pMsg, GUtMsgSource)
{
    SystemMsg* p = static_cast<SystemMsg*>(pMsg);
    // The ticker is used only once the own player exists. The stage message goes out regardless,
    // so the text is not lost before that.
    if (m_pHost && m_pHost->HasMe())
        if (TCtUiRunHorse* pTicker = dynamic_cast<TCtUiRunHorse*>(m_pHost->FindScreen(kScreenRunHorse)))
            pTicker->AddTask(p->m_sText, 3, 5);
    _StageMessage(p->m_sText, kGroupNotice);
}

void TCtIMSystem::OnSMSResult(GUtMsg* pMsg, GUtMsgSource)
{
    SMSResultMsg* p = static_cast<SMSResultMsg*>(pMsg);
    TCtUiSMS* pSMS = m_pHost ? dynamic_cast<TCtUiSMS*>(m_pHost->FindScreen(kScreenSMS)) : nullptr;
    // A result that arrives after the window was closed is dropped.
    if (pSMS && pSMS->IsVisible())
        pSMS->ShowResult(p->m_iResult);
}

void TCtIMSystem::OnSendRequestResult(GUtMsg* pMsg, GUtMsgSource pSource)
{
    // Cleared before reading, so a message without a stream or with a broken start leaves an empty
    // table and not the previous answer.
    m_Requests.clear();
    if (GUtMemoryStream* pStream = pMsg->GetRecvStream())
    {
        int iFirst = 0;
        int iCount = 0;
        // The first value is read only to reach the count behind it.
        if (pStream->ReadInt(iFirst, 32) && pStream->ReadInt(iCount, 8))
            for (int i = 0; i < iCount; ++i)
            {
                RequestInfo info;
                if (!(pStream->ReadInt(info.m_iValue, 32) && pStream->ReadString(info.m_sText, 32)))
                {
                    debug_out << "TCtIMSystem::OnSendRequestResult(), entry " << i + 1 << " of " << iCount
                              << " cannot be read, the rest dropped\n";
                    break;
                }
                // Keyed by the position in the message, which is what FindRequest expects.
                m_Requests.emplace(i, info);
            }
    }
    _PassOn(pMsg, pSource);
}

// ---- Mail.

void TCtIMSystem::SendMail(int iValue1, int iValue2, int iValue3, const GUtString& sText1,
                           const GUtString& sText2, const GUtString& sText3,
                           const int aiTail[SendMailMsg::kTailValues])
{
    SendMailMsg msg;
    msg.m_iValue1 = iValue1;
    msg.m_iValue2 = iValue2;
    msg.m_iValue3 = iValue3;
    msg.m_sText1 = sText1;
    msg.m_sText2 = sText2;
    msg.m_sText3 = sText3;
    // A null tail is allowed and sends zeros, so no slot goes out with a leftover value.
    for (int i = 0; i < SendMailMsg::kTailValues; ++i)
        msg.m_aiTail[i] = aiTail ? aiTail[i] : 0;
    _Send(&msg);
}

void TCtIMSystem::ReplyMail(int iValue1, int iValue2, int iValue3, const GUtString& sText1,
                            const GUtString& sText2)
{
    ReplyMailMsg msg;
    msg.m_iValue1 = iValue1;
    msg.m_iValue2 = iValue2;
    msg.m_iValue3 = iValue3;
    msg.m_sText1 = sText1;
    msg.m_sText2 = sText2;
    _Send(&msg);
}

void TCtIMSystem::ReadMail(int iValue1, int iValue2)
{
    _SendPair<ReadMailMsg>(iValue1, iValue2);
}

void TCtIMSystem::RemoveMail(int iValue1, int iValue2)
{
    _SendPair<RemoveMailMsg>(iValue1, iValue2);
}

void TCtIMSystem::UpdateMail(int iValue)
{
    _SendValue<UpdateMailMsg>(iValue);
}

void TCtIMSystem::GetMailSubject(int iValue)
{
    _SendValue<GetMailSubjectMsg>(iValue);
}

void TCtIMSystem::GetMailSubjectByMailID(int iValue1, int iValue2)
{
    _SendPair<GetMailSubjectByMailIDMsg>(iValue1, iValue2);
}

void TCtIMSystem::GetUnReadCnt(int iValue)
{
    _SendValue<GetUnReadCntMsg>(iValue);
}

// Steps through the entries from the start, so an index means a place in the container's order and
// not a mail id. Indexes shift when entries are added or removed.
const MailSubjectInfo* TCtIMSystem::GetMailSubjectAt(int iIndex) const
{
    if (iIndex < 0 || iIndex >= (int)m_MailSubjects.size())
        return nullptr;
    return &std::next(m_MailSubjects.begin(), iIndex)->second;
}

const MailSubjectInfo* TCtIMSystem::FindMailSubject(int iMailID) const
{
    for (const auto& e : m_MailSubjects)
        if (e.second.m_iMailID == iMailID)
            return &e.second;
    return nullptr;
}

// Changes only the local copy; the request to the server is RemoveMail.
void TCtIMSystem::RemoveMailSubject(int iMailID)
{
    // erase returns the next entry, so the loop advances by itself only when nothing was removed.
    // Advancing in both cases would skip an entry or step past the end.
    for (auto it = m_MailSubjects.begin(); it != m_MailSubjects.end();)
        if (it->second.m_iMailID == iMailID)
            it = m_MailSubjects.erase(it);
        else
            ++it;
}

void TCtIMSystem::OnSendMailResult(GUtMsg* pMsg, GUtMsgSource)
{
    SendMailResultMsg* p = static_cast<SendMailResultMsg*>(pMsg);
    GUtString sLog = Text("[SEND MAIL] send mail to ") + GUtString(p->m_iReceiver);
    if (p->m_iResult == 2 || p->m_iResult == 5)
        sLog += " to DB!";
    else if (p->m_iResult == 3)
        sLog += " OK!";
    _Log(sLog);
    GUtString sNotice;
    switch (p->m_iResult)
    {
    case 5:
        sNotice = _GameString(1142, "Send mail success!");
        break;
    case 0:
        sNotice = _GameString(1143, "Cannot find receiver!");
        break;
    case 1:
        sNotice = _GameString(1144, "Sender offline!");
        break;
    case 2:
        sNotice = _GameString(1145, "You don't have enough money!");
        break;
    case 3:
        sNotice = _GameString(1146, "Cannot find item!");
        break;
    case 4:
        sNotice = _GameString(1147, "Send mail faild!");
        break;
    // A result outside 0 to 5 leaves the notice empty, and the empty text is still handed to the
    // stage.
    default:
        break;
    }
    _StageMessage(sNotice, kGroupNotice);
}

void TCtIMSystem::OnSendGotMail(GUtMsg* pMsg, GUtMsgSource pSource)
{
    _PassOn(pMsg, pSource);
}

void TCtIMSystem::OnReadMailResult(GUtMsg* pMsg, GUtMsgSource)
{
    ReadMailResultMsg* p = static_cast<ReadMailResultMsg*>(pMsg);
    // Title Gift and body Hi give "[Gift]Hi".
    const GUtString sText = Text("[") + p->m_sTitle + "]" + p->m_sBody;
    // Something from a player is shown as a quiet chat message unless its kind is MAIL or
    // SUPERMAIL, for which nothing is shown here.
    if (p->m_iSenderID != 0)
    {
        if (p->m_sKind == "MAIL" || p->m_sKind == "SUPERMAIL")
            return;
        ShowIMMessage(p->m_iSenderID, p->m_sSenderName, sText, 1);
        return;
    }
    // Without a sender only the kind SYSTEM is shown: the body alone on the ticker, title and body
    // together on the stage.
    if (!(p->m_sKind == "SYSTEM"))
        return;
    if (m_pHost && m_pHost->HasMe())
        if (TCtUiRunHorse* pTicker = dynamic_cast<TCtUiRunHorse*>(m_pHost->FindScreen(kScreenRunHorse)))
            pTicker->AddTask(p->m_sBody, 3, 5);
    _StageMessage(sText, kGroupNotice);
}

void TCtIMSystem::OnSendUnReadCnt(GUtMsg* pMsg, GUtMsgSource)
{
    m_iUnReadMailCount = static_cast<SendUnReadCntMsg*>(pMsg)->m_iUnReadCnt;
}

void TCtIMSystem::OnSendMailSubject(GUtMsg* pMsg, GUtMsgSource pSource)
{
    // The message carries the whole list, so the old entries go first, even if the stream is
    // missing or cannot be read.
    m_MailSubjects.clear();
    if (GUtMemoryStream* pStream = pMsg->GetRecvStream())
    {
        int iOwner = 0;
        int iCount = 0;
        if (pStream->ReadInt(iOwner, 32) && pStream->ReadInt(iCount, 8))
            for (int i = 0; i < iCount; ++i)
            {
                MailSubjectInfo info;
                if (!(pStream->ReadInt(info.m_iMailID, 8) && pStream->ReadString(info.m_sFirstText, 32) &&
                      pStream->ReadString(info.m_sSecondText, 32) && pStream->ReadInt(info.m_iFlag, 1)))
                {
                    debug_out << "TCtIMSystem::OnSendMailSubject(), entry " << i + 1 << " of " << iCount
                              << " cannot be read, the rest dropped\n";
                    break;
                }
                // The owner is sent once ahead of the count and is copied into each entry.
                info.m_iOwnerID = iOwner;
                m_MailSubjects.emplace(info.m_iMailID, info);
            }
    }
    _PassOn(pMsg, pSource);
}

// The removal's result is taken and shown nowhere.
void TCtIMSystem::OnRemoveMailResult(GUtMsg*, GUtMsgSource) {}

// Adds a single subject to those already held, while OnSendMailSubject starts over with a new
// list.
void TCtIMSystem::OnSendMailSubjectByMailID(GUtMsg* pMsg, GUtMsgSource)
{
    SendMailSubjectByMailIDMsg* p = static_cast<SendMailSubjectByMailIDMsg*>(pMsg);
    MailSubjectInfo info;
    info.m_iFlag = p->m_iFlag;
    info.m_iMailID = p->m_iMailID;
    info.m_iOwnerID = p->m_iOwnerID;
    info.m_sSecondText = p->m_sSecondText;
    info.m_sFirstText = p->m_sFirstText;
    m_MailSubjects.emplace(info.m_iMailID, info);
}
