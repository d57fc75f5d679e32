/*
 * Runs the client's side of the recruitment board: requests go out after local checks, and the
 * server's replies fill the board, the applicant queue and the player's notices. Each request
 * turns on a timed state that blocks a repeat until the reply handler clears it or the time runs
 * out. A page reply only brings keys; OnFrameUpdate later fetches the details of new or changed
 * entries one at a time. It also counts the states down and shows the next waiting applicant, so
 * fetching and the applicant dialog both depend on being called every frame. Stage, screens,
 * player and stub are looked up on each use and may be absent.
 */
#include "Brookfen/Social/Qm_GroupSystemCT.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"
#include "Brookfen/Ui/Social/TCtUiRecruitDialog.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <new>
#include <string>

namespace
{
// Start values in 30-per-second steps; states 2 and 7 hold until their answer.
const unsigned int kStateStart[GROUP_RS_MAX] = {150, 30, 1, 300, 300, 150, 150, 1800};
// Indexed like kStateStart by the GROUP_RS values. A state marked false keeps its start value
// until SetState clears it: having an entry of one's own, and an applicant waiting for an answer,
// have no time limit.
const bool kStateCountsDown[GROUP_RS_MAX] = {true, true, false, true, true, true, true, false};

// One row of a handler's result table. The row number is the server's result code, so the order of
// the rows matters.
struct Notice
{
    // Id of the game string; pDefault goes with it to GameString.
    int iID;
    const char* pDefault;
};
} // namespace

namespace Qm
{

// Each handler casts the message to the type it is paired with here without checking it, so a pair
// and the cast in its handler must change together.
GUT_BEGIN_MSG_MAP(CGroupSystemCT)
GUT_MSG_MAP_ENTRY(SGroupMessageTestToCT, &CGroupSystemCT::OnTestToCT)
GUT_MSG_MAP_ENTRY(SGroupMessageGetRecruitPage, &CGroupSystemCT::OnGetRecruitPage)
GUT_MSG_MAP_ENTRY(SGroupMessageGetRecruit, &CGroupSystemCT::OnGetRecruit)
GUT_MSG_MAP_ENTRY(SGroupMessageUpdateRecruitResult, &CGroupSystemCT::OnUpdateRecruitResult)
GUT_MSG_MAP_ENTRY(SGroupMessageDeleteRecruitResult, &CGroupSystemCT::OnDeleteRecruitResult)
GUT_MSG_MAP_ENTRY(SGroupMessageInductionMotionResult, &CGroupSystemCT::OnInductionMotionResult)
GUT_MSG_MAP_ENTRY(SGroupMessageInductionMotionNotice, &CGroupSystemCT::OnInductionMotionNotice)
GUT_MSG_MAP_ENTRY(SGroupMessageInductionMotionCancel, &CGroupSystemCT::OnInductionMotionCancel)
GUT_MSG_MAP_ENTRY(SGroupMessageInductionOpinionResult, &CGroupSystemCT::OnInductionOpinionResult)
GUT_MSG_MAP_ENTRY(SGroupMessageRecruitFinish, &CGroupSystemCT::OnRecruitFinish)
GUT_END_MSG_MAP()

CGroupSystemCT::CGroupSystemCT(GDsApp* pApp)
    : CGroupSystem(pApp), m_bFirstRequest(0), m_auStateTimer{}, m_uTotal(0), m_iAppliedRecruit(0),
      m_uApplicantOnDisplay(0)
{
    RegisterGroupRecruitMsgs(GetMsgFactory());
}

CGroupSystemCT::~CGroupSystemCT()
{
    // The placeholder is not the map's: the list goes first, without deleting.
    RecruitVec_Clear();
    RecruitMap_Clear();
}

void CGroupSystemCT::OnInitialize()
{
    // All states end here, including the two that do not count down.
    std::fill(m_auStateTimer, m_auStateTimer + GROUP_RS_MAX, 0u);
    // Lets the next RequestRecruitPage go out with its page number as given, without the limit
    // taken from the last known total.
    m_bFirstRequest = 1;
    Enable();
}

// ---------------------------------------------------------------------------------------------------------
// Reaching the stage.

TCtGameStage* CGroupSystemCT::_GameStage()
{
    return TCtGameStage::GameStage();
}

// Null when the stage or its UI system does not exist; the callers' dynamic_cast passes that null
// on, so one test there covers a missing screen and one of another type.
TCtUiBase* CGroupSystemCT::_GetScreen(int iID)
{
    TCtGameStage* pStage = _GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

// Null while there is no stage or player system. The requests then end with 0 before they read
// anything of the player.
TCtMe* CGroupSystemCT::_GetMe()
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

TCtGroupSystem* CGroupSystemCT::_GetGroupSystem()
{
    TCtGameStage* pStage = _GameStage();
    return pStage ? pStage->GetGroupSystem() : nullptr;
}

void CGroupSystemCT::_AddMessage(const GUtString& sText, int iGroup)
{
    if (TCtGameStage* pStage = _GameStage())
        pStage->AddMessage(sText, iGroup);
}

GUtString CGroupSystemCT::_GameString(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

// The cast gives null when the application is not a TCtClient. _HasStub is then false and no
// request leaves.
GDsStub* CGroupSystemCT::GetStub()
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->GetCurrentStub() : nullptr;
}

// FALSE stands both for a missing stub and for a message the link refused; callers cannot tell the
// two apart.
BOOL CGroupSystemCT::_Send(GUtMsg* pMsg)
{
    GDsStub* pStub = GetStub();
    return pStub ? pStub->SendMsg(pMsg, TRUE) : FALSE;
}

void CGroupSystemCT::_Notice(int iID, const char* pDefault)
{
    _AddMessage(_GameString(iID, pDefault), kNoticeGroup);
}

// The reply handlers for pages and details pass 0, as the new data is already in the list. The
// handlers that created or deleted the own entry pass 1.
void CGroupSystemCT::_RefreshBoard(int bRequest)
{
    if (auto* pBoard = dynamic_cast<TCtUiGroupRecruit*>(_GetScreen(kBoardScreen)))
        pBoard->Refresh(bRequest);
}

// Closes the screen only. The caller also has to reset m_uApplicantOnDisplay and the opinion
// state, or the next applicant stays in the queue.
void CGroupSystemCT::_CloseApplicantDialog()
{
    if (auto* pDialog = dynamic_cast<TCtUiRecruitDialog*>(_GetScreen(kApplicantScreen)))
        pDialog->Close();
}

// ---------------------------------------------------------------------------------------------------------
// States.

void CGroupSystemCT::SetState(int iState, int bOn)
{
    if (!(iState >= 0 && iState < GROUP_RS_MAX))
        GUtAssertFailed("iState < GROUP_RS_MAX", "Qm_GroupSystemCT", __LINE__);
    // Turning a running state on again restarts its full time. GROUP_RS_GET_PAGE, for example,
    // goes back to 150 steps, which is five seconds.
    m_auStateTimer[iState] = bOn ? kStateStart[iState] : 0;
}

int CGroupSystemCT::GetState(int iState) const
{
    if (!(iState >= 0 && iState < GROUP_RS_MAX))
        GUtAssertFailed("iState < GROUP_RS_MAX", "Qm_GroupSystemCT", __LINE__);
    return m_auStateTimer[iState] != 0 ? 1 : 0;
}

unsigned int CGroupSystemCT::GetStateTimer(int iState) const
{
    // Called only for its range check; the result is not needed.
    GetState(iState);
    return m_auStateTimer[iState];
}

void CGroupSystemCT::OnFrameUpdate(int iSteps)
{
    // One detail request is open at a time. If its reply does not come, the state runs out after
    // 30 steps and the next key gets its turn.
    if (!GetState(GROUP_RS_GET_RECRUIT) && _HasStub())
    {
        // The loop passes over outdated keys within one frame and stops at the first key it sends.
        while (!m_FetchQueue.empty())
        {
            // Copied, because pop_front below destroys the element in the queue while the key is
            // still needed.
            const SGroupRecruitKey key = m_FetchQueue.front();
            const SGroupRecruit* pCached = RecruitMap_Find(key.m_iRecruitID);
            m_FetchQueue.pop_front();
            // A key older than what is cached has nothing new to fetch.
            if (pCached && key.m_uVersion < pCached->m_Key.m_uVersion)
                continue;
            SGroupMessageGetRecruitRequest request;
            request.m_iRecruitID = key.m_iRecruitID;
            _Send(&request);
            SetState(GROUP_RS_GET_RECRUIT, 1);
            break;
        }
    }
    // A negative step count is taken as zero; converted directly it would become a huge unsigned
    // number and end every running state at once.
    const unsigned int uSteps = iSteps > 0 ? (unsigned int)iSteps : 0u;
    // The subtraction stops at zero instead of wrapping round: a timer of 30 with 45 steps becomes
    // 0, with 10 steps 20. A request sent above already loses this frame's steps.
    for (int i = 0; i < GROUP_RS_MAX; ++i)
        if (kStateCountsDown[i] && m_auStateTimer[i] != 0)
            m_auStateTimer[i] = m_auStateTimer[i] > uSteps ? m_auStateTimer[i] - uSteps : 0u;
    // Tried every frame, so a queued applicant appears as soon as the previous one is settled and
    // the dialog exists.
    ShowNextApplicant();
}

// Moves the first waiting applicant into the dialog. While another one is on display, or the
// dialog does not exist, the queue is left alone and the next frame tries again.
void CGroupSystemCT::ShowNextApplicant()
{
    if (GetState(GROUP_RS_INDUCTION_OPINION) || m_ApplicantQueue.empty())
        return;
    auto* pDialog = dynamic_cast<TCtUiRecruitDialog*>(_GetScreen(kApplicantScreen));
    if (!pDialog)
        return;
    // A copy that outlives pop_front. The queue is touched only after the dialog was found, so no
    // applicant is lost without having been shown.
    const SGroupApplicant next = m_ApplicantQueue.front();
    m_uApplicantOnDisplay = next.m_uOID;
    pDialog->ShowApplicant(next.m_sName);
    m_ApplicantQueue.pop_front();
    // This state does not count down. It ends with the leader's answer, the applicant's
    // cancellation or the end of the recruitment.
    SetState(GROUP_RS_INDUCTION_OPINION, 1);
}

SGroupRecruit* CGroupSystemCT::GetRecruit(int iIndex) const
{
    if (iIndex < 0 || iIndex >= RecruitVec_GetCount())
        return nullptr;
    return RecruitVec_Get(iIndex);
}

// ---------------------------------------------------------------------------------------------------------
// Requests.

int CGroupSystemCT::_CheckOwnLeader(TCtMe* pMe, TGpGroupInfo& own)
{
    // The player's own group number rules out the common case before the party system is asked.
    if (pMe->GetGroup() == 0)
    {
        _Notice(1474, "Not enlisted.");
        return 0;
    }
    TCtGroupSystem* pGroups = _GetGroupSystem();
    if (!pGroups)
        return 0;
    // Fills own, which RequestUpdateRecruit goes on to use for counting members. A party that the
    // party system does not list is treated like having none.
    if (!pGroups->GetGroupByMember((unsigned int)pMe->GetOID(), own))
    {
        _Notice(1474, "Not enlisted.");
        return 0;
    }
    // Only spares the server a request it would refuse; the server decides who leads.
    if (own.m_auMemberID[0] != (unsigned int)pMe->GetOID())
    {
        _Notice(1493, "In the platoon leader is not.");
        return 0;
    }
    return 1;
}

int CGroupSystemCT::RequestRecruitPage(unsigned int uPage)
{
    if (!_HasStub())
        return 0;
    // A new page waits until the keys of the previous one have all left the queue, so the details
    // of two pages do not pile up.
    if (GetState(GROUP_RS_GET_PAGE) || !m_FetchQueue.empty())
    {
        _Notice(1492, "getting data. please wait...");
        return 0;
    }
    // Limits the request to the last known page. With a total of 12 there are (12 + 4) / 5 = 3
    // pages, so page 7 becomes page 2. The test for zero pages keeps uPages - 1 from wrapping
    // round on an empty board.
    const unsigned int uPages = GetRecruitPageCount();
    if (!m_bFirstRequest && uPages > 0 && uPage >= uPages)
        uPage = uPages - 1;
    SGroupMessageGetRecruitPageRequest request;
    request.m_iPage = (int)uPage;
    if (!_Send(&request))
        return 0;
    // Cleared only after a successful send, so a failed first request can be repeated under the
    // same terms.
    m_bFirstRequest = 0;
    // Ended by OnGetRecruitPage, or after 150 steps without a reply, when the player may ask
    // again.
    SetState(GROUP_RS_GET_PAGE, 1);
    return 1;
}

// Posts or changes the own party's entry. The checks run from the cheapest to the most specific,
// and each refusal shows its notice and sends nothing.
int CGroupSystemCT::RequestUpdateRecruit(unsigned int uWanted, const GUtString& sComment)
{
    TCtMe* pMe = _GetMe();
    if (!_HasStub() || !pMe)
        return 0;
    if (GetState(GROUP_RS_UPDATE_RECRUIT))
    {
        _Notice(1496, "Recruitment is creating.");
        return 0;
    }
    TGpGroupInfo own;
    if (!_CheckOwnLeader(pMe, own))
        return 0;
    // The member list ends at the first id of 0 or after kMaxMembers ids; the bound is tested
    // first, so the array is not read past that count.
    unsigned int uMembers = 0;
    while (uMembers < kMaxMembers && own.m_auMemberID[uMembers] != 0)
        ++uMembers;
    if (uMembers == kMaxMembers)
    {
        _Notice(1512, "The platoon is already crowded.");
        return 0;
    }
    // The party and the wanted players together must fit into kMaxMembers: a party of 4 may look
    // for 2 but not for 3. The count is at most 6 here, so the unsigned subtraction cannot wrap
    // round.
    if (uWanted > kMaxMembers - uMembers)
    {
        _Notice(1494, "Too many people looking.");
        return 0;
    }
    // Counts bytes, not characters: 64 bytes pass and 65 are refused.
    if (sComment.Length() > kMaxCommentBytes)
    {
        _Notice(1495, "Comment too long.");
        return 0;
    }
    SGroupMessageUpdateRecruit request;
    request.m_iLeaderID = pMe->GetOID();
    request.m_iWantedCount = (int)uWanted;
    request.m_sComment = sComment;
    // A comment of 64 bytes can still pass the message's size once it is UTF-8; the link refuses it then.
    if (!_Send(&request))
    {
        _Notice(1495, "Comment too long.");
        return 0;
    }
    // Set only once the message is out, so a refused comment can be corrected and sent again at
    // once.
    SetState(GROUP_RS_UPDATE_RECRUIT, 1);
    return 1;
}

int CGroupSystemCT::RequestDeleteRecruit()
{
    TCtMe* pMe = _GetMe();
    // Without an entry known to be the player's own there is nothing to delete, and the request
    // ends without a notice. OnUpdateRecruitResult sets that state and OnDeleteRecruitResult
    // clears it.
    if (!_HasStub() || !pMe || !GetState(GROUP_RS_OWN_RECRUIT))
        return 0;
    if (GetState(GROUP_RS_DELETE_RECRUIT))
    {
        _Notice(1497, "Recruitment information is being deleted.");
        return 0;
    }
    TGpGroupInfo own;
    if (!_CheckOwnLeader(pMe, own))
        return 0;
    SGroupMessageDeleteRecruit request;
    request.m_iLeaderID = pMe->GetOID();
    if (!_Send(&request))
        return 0;
    SetState(GROUP_RS_DELETE_RECRUIT, 1);
    return 1;
}

// Applies to an entry. Two states take part: the motion state covers the time until the server
// confirms the application, the pending state the time after that, while the leader has yet to
// answer.
int CGroupSystemCT::RequestInductionMotion(int iRecruitID)
{
    TCtMe* pMe = _GetMe();
    if (!_HasStub() || !pMe)
        return 0;
    if (GetState(GROUP_RS_INDUCTION_MOTION))
    {
        _Notice(1498, "Pending military service.");
        return 0;
    }
    if (pMe->GetGroup() >= 1)
    {
        _Notice(1466, "Have already joined the platoon.");
        return 0;
    }
    if (m_iAppliedRecruit != 0)
    {
        // Only a repeat for the same entry is refused, and only while the pending state runs.
        // After applying to entry 12, a second try for 12 gets the notice, while entry 15 is
        // allowed and replaces it. Once the 150 steps are over, 12 may be tried again too.
        if (GetState(GROUP_RS_INDUCTION_PENDING) && iRecruitID == m_iAppliedRecruit)
        {
            _Notice(1503, "Induction is already pending.");
            return 0;
        }
        m_iAppliedRecruit = 0;
    }
    SGroupMessageInductionMotion request;
    request.m_iApplicantID = pMe->GetOID();
    request.m_iRecruitID = iRecruitID;
    if (!_Send(&request))
        return 0;
    SetState(GROUP_RS_INDUCTION_MOTION, 1);
    // Remembered for the repeat check above; OnInductionOpinionResult sets it back to 0.
    m_iAppliedRecruit = iRecruitID;
    return 1;
}

int CGroupSystemCT::RequestInductionOpinion(int bAccept)
{
    TCtMe* pMe = _GetMe();
    // An answer needs an applicant on display, which the opinion state stands for. A second click
    // after the first answer therefore does nothing.
    if (!pMe || !GetState(GROUP_RS_INDUCTION_OPINION) || !_HasStub())
        return 0;
    SGroupMessageInductionOpinion request;
    request.m_iLeaderID = pMe->GetOID();
    request.m_iApplicantID = (int)m_uApplicantOnDisplay;
    // On the wire 0 means accepted and 2 refused, so bAccept must not be passed on directly.
    request.m_iOpinion = bAccept ? 0 : 2;
    _Send(&request);
    m_uApplicantOnDisplay = 0;
    // Frees the dialog for the next applicant, whom OnFrameUpdate brings up.
    SetState(GROUP_RS_INDUCTION_OPINION, 0);
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Server messages.

void CGroupSystemCT::OnTestToCT(GUtMsg*, GUtMsgSource)
{
    debug_out.DisplayMsg(1, 5, "CGroupSystemCT", "OnTestToCT() called.");
    if (_HasStub())
    {
        SGroupMessageTestToGW answer;
        _Send(&answer);
    }
}

void CGroupSystemCT::OnGetRecruitPage(GUtMsg* pMsg, GUtMsgSource)
{
    const auto* pPage = static_cast<SGroupMessageGetRecruitPage*>(pMsg);
    // Tested before the list is resized, as the total comes from the network. A refused reply
    // leaves the list as it was, and the page state runs out by itself.
    if (pPage->m_uTotal > kMaxBoardTotal)
    {
        const std::string sLine = "CGroupSystemCT::OnGetRecruitPage(), board total " +
                                  std::to_string(pPage->m_uTotal) +
                                  " is above the board's limit; reply refused.\n";
        debug_out << sLine.c_str();
        return;
    }
    // A growing list gets its new slots filled with the placeholder's address, so no slot is null:
    // going from 7 to 12 adds five placeholders and keeps the first seven entries.
    m_uTotal = pPage->m_uTotal;
    // Trailing slots go without deleting: their entries stay cached in the map.
    m_vRecruit.resize(m_uTotal, &m_Placeholder);
    for (int k = 0; k < SGroupMessageGetRecruitPage::kKeysPerPage; ++k)
    {
        const SGroupRecruitKey& key = pPage->m_aKeys[k];
        // A page that is not full ends at the first key without an id.
        if (key.m_iRecruitID == 0)
            break;
        // Position of the key on the whole board: page 2, key 3 gives slot 2 * 5 + 3 = 13.
        // Computed in 64 bits, since a large page number from the message could overflow an int;
        // slots outside the list are skipped.
        const long long llSlot = (long long)pPage->m_iPage * kEntriesPerPage + k;
        if (llSlot < 0 || llSlot >= (long long)m_uTotal)
            continue;
        // An entry already cached is reused, so its details can be shown without another fetch
        // when the version still matches.
        SGroupRecruit* pEntry = RecruitMap_Find(key.m_iRecruitID);
        if (!pEntry)
        {
            pEntry = GUtCheckNewPtr(new (std::nothrow) SGroupRecruit, "SGroupRecruit", __FILE__, __LINE__);
            if (!pEntry)
                continue;
            // Only the id is filled in. The version stays as constructed, and the comparison below
            // decides from it whether the details must be fetched.
            pEntry->m_Key.m_iRecruitID = key.m_iRecruitID;
            // The map owns the entry from here on. The id was just looked up and not found, so the
            // insertion cannot be refused as a duplicate.
            RecruitMap_Add(pEntry);
        }
        m_vRecruit[(size_t)llSlot] = pEntry;
        // Queued rather than sent: OnFrameUpdate requests the details one by one.
        if (pEntry->m_Key.m_uVersion != key.m_uVersion)
            m_FetchQueue.push_back(key);
    }
    // Shows the new order at once, with entries whose details are still to come; each detail reply
    // refreshes the board again.
    _RefreshBoard(0);
    SetState(GROUP_RS_GET_PAGE, 0);
}

void CGroupSystemCT::OnGetRecruit(GUtMsg* pMsg, GUtMsgSource)
{
    const SGroupRecruit& entry = static_cast<SGroupMessageGetRecruit*>(pMsg)->m_Recruit;
    // Overwrites the cached entry in place, so every board slot that points to it shows the new
    // content. Details for an id no longer cached are dropped.
    if (SGroupRecruit* pCached = RecruitMap_Find(entry.m_Key.m_iRecruitID))
    {
        *pCached = entry;
        _RefreshBoard(0);
    }
    // Cleared for a dropped reply as well; the next frame can then send the next key.
    SetState(GROUP_RS_GET_RECRUIT, 0);
}

void CGroupSystemCT::OnUpdateRecruitResult(GUtMsg* pMsg, GUtMsgSource)
{
    // Rows 0 to 6 belong to the results 0 to 6, the last row to any other value.
    static const Notice kNotices[] = {
        {1499, "I created a Recruitment."},
        {1474, "Not enlisted."},
        {1474, "Not enlisted."},
        {1493, "In the platoon leader is not."},
        {1512, "The platoon is already crowded."},
        {1494, "Too many people looking."},
        {1495, "Comment too long."},
        {1500, "Could not create Recruitment."},
    };
    const int iResult = static_cast<SGroupMessageUpdateRecruitResult*>(pMsg)->m_iResult;
    // Result 3 picks the notice about the leader; -1 and 12 both fall to row 7. The range test
    // keeps an unexpected code from reading outside the table.
    const Notice& n = kNotices[iResult >= 0 && iResult < 7 ? iResult : 7];
    _Notice(n.iID, n.pDefault);
    if (iResult == 0)
    {
        // From now on RequestDeleteRecruit is allowed.
        SetState(GROUP_RS_OWN_RECRUIT, 1);
        _RefreshBoard(1);
    }
    SetState(GROUP_RS_UPDATE_RECRUIT, 0);
}

void CGroupSystemCT::OnDeleteRecruitResult(GUtMsg* pMsg, GUtMsgSource)
{
    static const Notice kNotices[] = {
        {1501, "Recruitment has been deleted."},
        {1474, "Not enlisted."},
        {1474, "Not enlisted."},
        {1493, "In the platoon leader is not."},
        {1502, "Recruitment could not be deleted."},
    };
    const auto* pResult = static_cast<SGroupMessageDeleteRecruitResult*>(pMsg);
    const int iResult = pResult->m_iResult;
    // The table is shorter here: results 0 to 3 have rows of their own, all others share row 4.
    const Notice& n = kNotices[iResult >= 0 && iResult < 4 ? iResult : 4];
    _Notice(n.iID, n.pDefault);
    if (iResult == 0)
    {
        // Done before the refresh, so that the board no longer finds the deleted entry in its
        // list.
        RemoveRecruit(pResult->m_iRecruitID);
        SetState(GROUP_RS_OWN_RECRUIT, 0);
        _RefreshBoard(1);
    }
    SetState(GROUP_RS_DELETE_RECRUIT, 0);
}

void CGroupSystemCT::OnInductionMotionResult(GUtMsg* pMsg, GUtMsgSource)
{
    static const Notice kNotices[] = {
        {1481, "I applied for enlistment."},
        {1503, "Induction is already pending."},
        {1466, "Have already joined the platoon."},
        {1504, "Recruitment information found."},
        {1505, "You have reached the number of people already looking."},
        {1510, "Please apply again only after some time."},
        {1506, "Can not find the invitation."},
        {1480, "Applicant has failed to enlist."},
    };
    const int iResult = static_cast<SGroupMessageInductionMotionResult*>(pMsg)->m_iResult;
    const Notice& n = kNotices[iResult >= 0 && iResult < 7 ? iResult : 7];
    _Notice(n.iID, n.pDefault);
    // Starts the time during which a repeated application to the same entry is refused.
    if (iResult == 0)
        SetState(GROUP_RS_INDUCTION_PENDING, 1);
    SetState(GROUP_RS_INDUCTION_MOTION, 0);
}

void CGroupSystemCT::OnInductionMotionNotice(GUtMsg* pMsg, GUtMsgSource)
{
    const auto* pNotice = static_cast<SGroupMessageInductionMotionNotice*>(pMsg);
    const unsigned int uOID = (unsigned int)pNotice->m_iApplicantID;
    // A repeated notice for the applicant on display is ignored, but only while the answer is
    // open; afterwards the same player may apply again.
    if (uOID == m_uApplicantOnDisplay && GetState(GROUP_RS_INDUCTION_OPINION))
        return;
    for (const SGroupApplicant& a : m_ApplicantQueue)
        if (a.m_uOID == uOID)
            return;
    SGroupApplicant applicant;
    applicant.m_uOID = uOID;
    applicant.m_sName = pNotice->m_sApplicantName;
    // Only queued here; ShowNextApplicant opens the dialog on a later frame.
    m_ApplicantQueue.push_back(applicant);
}

void CGroupSystemCT::OnInductionMotionCancel(GUtMsg* pMsg, GUtMsgSource)
{
    const unsigned int uOID =
        (unsigned int)static_cast<SGroupMessageInductionMotionCancel*>(pMsg)->m_iApplicantID;
    // The applicant on display needs the dialog closed and a notice. An id of 0 means nobody is on
    // display and must not match.
    if (uOID != 0 && uOID == m_uApplicantOnDisplay && GetState(GROUP_RS_INDUCTION_OPINION))
    {
        _CloseApplicantDialog();
        m_uApplicantOnDisplay = 0;
        SetState(GROUP_RS_INDUCTION_OPINION, 0);
        _Notice(1479, "Enlistment request has been canceled.");
        return;
    }
    // The applicant was not on display yet, so the entry leaves the queue silently. The others
    // keep their order, and an unknown id removes nothing.
    m_ApplicantQueue.erase(std::remove_if(m_ApplicantQueue.begin(), m_ApplicantQueue.end(),
                                          [uOID](const SGroupApplicant& a) { return a.m_uOID == uOID; }),
                           m_ApplicantQueue.end());
}

void CGroupSystemCT::OnInductionOpinionResult(GUtMsg* pMsg, GUtMsgSource)
{
    // Row 0 is never shown, as an accepted application skips the notice; it only keeps the row
    // numbers equal to the result codes.
    static const Notice kNotices[] = {
        {0, nullptr},
        {1511, "Pending recruitment has ended."},
        {1507, "The application was refused enlistment."},
        {1466, "Have already joined the platoon."},
        {1504, "Recruitment information found."},
        {1505, "You have reached the number of people already looking."},
        {1506, "Can not find the invitation."},
        {1508, "I could not join the military."},
    };
    const int iResult = static_cast<SGroupMessageInductionOpinionResult*>(pMsg)->m_iResult;
    // Accepted: the party system reports the new party.
    if (iResult != 0)
    {
        const Notice& n = kNotices[iResult > 0 && iResult < 7 ? iResult : 7];
        _Notice(n.iID, n.pDefault);
    }
    // Whatever the answer was, the application is over and the player may apply anywhere again,
    // including to the same entry.
    m_iAppliedRecruit = 0;
    SetState(GROUP_RS_INDUCTION_PENDING, 0);
}

void CGroupSystemCT::OnRecruitFinish(GUtMsg*, GUtMsgSource)
{
    _Notice(1509, "Number of persons recruited into military service reached.");
    if (!_GetMe() || !_HasStub())
        return;
    // The applicant on display is dropped together with the waiting ones; none of them gets an
    // answer from here.
    if (GetState(GROUP_RS_INDUCTION_OPINION))
    {
        _CloseApplicantDialog();
        m_uApplicantOnDisplay = 0;
        SetState(GROUP_RS_INDUCTION_OPINION, 0);
    }
    m_ApplicantQueue.clear();
}

} // namespace Qm
