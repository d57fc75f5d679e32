#pragma once
// The recruitment board: parties post one entry each, players page through the board five entries at a
// time and apply; the leader answers the applicants one by one. Requests wait for their replies in
// timed states; entry details are fetched one at a time. The party system tells who leads which party,
// and the server takes every decision.
// Enabled by its first OnInitialize.
#include "Brookfen/Social/Qm_GroupSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

#include <deque>

class GDsStub;
class TCtGameStage;
class TCtGroupSystem;
class TCtMe;
class TCtUiBase;
struct TGpGroupInfo;

enum
{
    GROUP_RS_GET_PAGE = 0,
    GROUP_RS_GET_RECRUIT = 1,
    GROUP_RS_OWN_RECRUIT = 2,
    GROUP_RS_UPDATE_RECRUIT = 3,
    GROUP_RS_DELETE_RECRUIT = 4,
    GROUP_RS_INDUCTION_MOTION = 5,
    GROUP_RS_INDUCTION_PENDING = 6,
    GROUP_RS_INDUCTION_OPINION = 7,
    GROUP_RS_MAX = 8,
};

namespace Qm
{

class CGroupSystemCT : public CGroupSystem
{
    GUT_DECLARE_MSG_MAP(CGroupSystemCT)

  public:
    enum
    {
        kNoticeGroup = 3,
        kMaxCommentBytes = 64,
        kMaxMembers = 6,
        // A larger board total is a protocol error: it would size the board's list.
        kMaxBoardTotal = 65535,
        kBoardScreen = 93,
        kApplicantScreen = 96,
    };

    explicit CGroupSystemCT(GDsApp* pApp);
    ~CGroupSystemCT() override;

    void OnFrameUpdate(int iSteps) override;
    void OnInitialize() override;

    // The current stub of the client's connector manager, or null.
    virtual GDsStub* GetStub();

    void SetState(int iState, int bOn);
    int GetState(int iState) const;
    unsigned int GetStateTimer(int iState) const;

    // Requests: 1 when sent.
    int RequestRecruitPage(unsigned int uPage);
    int RequestUpdateRecruit(unsigned int uWanted, const GUtString& sComment);
    int RequestDeleteRecruit();
    int RequestInductionMotion(int iRecruitID);
    int RequestInductionOpinion(int bAccept);

    unsigned int GetRecruitTotal() const { return m_uTotal; }
    unsigned int GetRecruitPageCount() const { return (m_uTotal + 4) / kEntriesPerPage; }
    // The placeholder for a slot not loaded yet; null at or past the list's end.
    SGroupRecruit* GetRecruit(int iIndex) const;
    const SGroupRecruit* GetPlaceholder() const { return &m_Placeholder; }
    int GetAppliedRecruit() const { return m_iAppliedRecruit; }
    unsigned int GetApplicantOnDisplay() const { return m_uApplicantOnDisplay; }
    const std::deque<SGroupRecruitKey>& GetFetchQueue() const { return m_FetchQueue; }
    const std::deque<SGroupApplicant>& GetApplicantQueue() const { return m_ApplicantQueue; }

    void ShowNextApplicant();

    void OnTestToCT(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGetRecruitPage(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGetRecruit(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnUpdateRecruitResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnDeleteRecruitResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnInductionMotionResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnInductionMotionNotice(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnInductionMotionCancel(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnInductionOpinionResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRecruitFinish(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    // What the system reaches; each call is skipped when its target is absent.
    virtual TCtGameStage* _GameStage();
    virtual TCtUiBase* _GetScreen(int iID);
    virtual TCtMe* _GetMe();
    virtual TCtGroupSystem* _GetGroupSystem();
    virtual void _AddMessage(const GUtString& sText, int iGroup);
    virtual GUtString _GameString(int iID, const char* pDefault);
    virtual BOOL _HasStub() { return GetStub() != nullptr; }
    // Guaranteed, on the current stub; FALSE when there is none or the link refuses the message.
    virtual BOOL _Send(GUtMsg* pMsg);

  private:
    void _Notice(int iID, const char* pDefault);
    void _RefreshBoard(int bRequest);
    void _CloseApplicantDialog();
    // The own party when the own player leads it; else the refusal notice is shown (none without a
    // party system) and 0 returned.
    int _CheckOwnLeader(TCtMe* pMe, TGpGroupInfo& own);

    int m_bFirstRequest;
    unsigned int m_auStateTimer[GROUP_RS_MAX];
    unsigned int m_uTotal;
    int m_iAppliedRecruit;
    unsigned int m_uApplicantOnDisplay;
    SGroupRecruit m_Placeholder;
    std::deque<SGroupRecruitKey> m_FetchQueue;
    std::deque<SGroupApplicant> m_ApplicantQueue;
};

} // namespace Qm
