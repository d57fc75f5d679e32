#pragma once
// The quest dialog (screen 81): an NPC talks the player through one quest, page by page, and on the last
// page shows targets, rewards and requirements; one button accepts, abandons or finishes the quest. The
// content record is written by the quest side; the dialog lays it out.
#include "Brookfen/Quest/CCtQuestHandler.h"
#include "Brookfen/Quest/TCtQuestScreenContent.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <memory>
#include <vector>

class GUi3DView;
class GUiMessageBoardEx;
class MSnCamera;
class MSnUniverse;
class TCtNPC;

struct TCtQuestDialogPage
{
    GUtString m_sText;
    GUtString m_sImage; // empty: no picture
};

class TCtUiQuestDialog : public TCtUiBase, public Quest::CCtQuestHandler
{
  public:
    TCtUiQuestDialog(GUiView* pParent, Quest::TCtQuestSystem* pQuestSystem);
    ~TCtUiQuestDialog() override;

    TCtQuestDialogContent& GetContent() { return m_Content; }
    // An empty record reads as an offered quest without id; the reward choice goes too.
    void ClearContent();
    void SetContentDirty() { m_bContentDirty = true; }
    bool IsContentDirty() const { return m_bContentDirty; }
    int GetSelectedReward() const { return m_iSelectedReward; }
    // The world NPC the player clicked; not owned.
    void SetTalkingNPC(TCtNPC* pNPC);
    TCtNPC* GetTalkingNPC() const { return m_pTalkNPC; }
    // The NPC system's word that this NPC goes: the dialog no longer names or dresses it.
    void ForgetNPC(const TCtNPC* pNPC);
    // The per-second rewrite of the timed check lines, in place.
    void RefreshTimedLines(int iQuestID);

    void OnUiOpen() override;
    void OnUiClose() override;
    int OnLClick(GUiObject* pClicked) override;
    int OnKeyDown(BYTE uKey) override;
    int OnMouseOut(const GUiObject* pChild) override;
    void ResetUI() override;
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;
    void Visible(BOOL bShow, BOOL bRecursive) override;
    using TCtUiBase::Visible;
    void MoveTo(const GUiPoint& p) override;
    using TCtUiBase::MoveTo;

    void OnAcceptQuestResponse(Quest::CQsMsgAcceptQuestResponse* pMsg) override;
    void OnAbandonQuestResponse(Quest::CQsMsgAbandonQuestResponse* pMsg) override;
    void OnFinishQuestResponse(Quest::CQsMsgFinishQuestResponse* pMsg) override;

    // Page markup into pages; a description without a complete page is one page of the whole text.
    static std::vector<TCtQuestDialogPage> SplitPages(const GUtString& sText);
    // A picture name from data: a plain name inside the image folder.
    static bool IsPlainImageName(const GUtString& sName);
    // The requirement line of the definition, parts joined by the separator; empty without any.
    GUtString RequirementLine(const char* pSeparator);

    static int GetPage() { return s_iPage; }
    const std::vector<TCtQuestDialogPage>& GetPages() const { return m_vPages; }
    GUiMessageBoardEx* GetContentBoard() const { return m_pContentBoard; }
    GUiTouch* GetActionButton() const { return m_pActionButton; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiTouch* GetCloseBox() const { return m_pCloseBox; }
    GUiText* GetPageLabel() const { return m_pPageLabel; }
    GUiView* GetPicture() const { return m_pPicture; }
    GUiMessageBoardEx* GetNameBoard() const { return m_pNameBoard; }
    GUi3DView* GetViewer() const { return m_pViewer; }
    TCtNPC* GetAvatar() const { return m_pNPC; }
    MSnCamera* GetCamera() const { return m_pCamera; }
    // What the picture view shows; empty when none.
    const GUtString& GetPictureName() const { return m_sPicture; }

  protected:
    GUtString _Text(int iID, const char* pDefault) const;
    void _BuildBoard();
    void _UpdateCaptionAndLabel();
    GUtString _FinalCaption() const;
    void _ShowTalkPicture(TCtQuestDialogPage& page);
    void _SetPicture(const GUtString& sName);
    void _ChooseReward();
    void _TakeBackRewardMark();
    void _ShowRewardTip();
    void _CloseItemTip();
    void _SetWorldLocked(BOOL bLocked);
    void _Build3D();
    void _DressAvatar();
    void _GreetingPose();
    void _ShowAvatar(BOOL bShow);
    bool _IsLastPage() const { return (int)m_vPages.size() <= s_iPage + 1; }

    std::vector<std::unique_ptr<GUiObject>> m_vOwned;
    GUiView* m_pFrame = nullptr;
    GUiView* m_pBack = nullptr;
    GUi3DView* m_pViewer = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiMessageBoardEx* m_pNameBoard = nullptr;
    GUiTouch* m_pActionButton = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiTouch* m_pCloseBox = nullptr;
    GUiMessageBoardEx* m_pContentBoard = nullptr;
    GUiText* m_pPageLabel = nullptr;
    GUiView* m_pPicture = nullptr;
    TCtNPC* m_pNPC = nullptr;
    TCtNPC* m_pTalkNPC = nullptr;
    MSnUniverse* m_pUniverse = nullptr;
    MSnCamera* m_pCamera = nullptr;
    int m_iSelectedReward = -1;
    bool m_bNPCChanged = false;
    bool m_bContentDirty = false;
    TCtQuestDialogContent m_Content;
    std::vector<TCtQuestDialogPage> m_vPages;
    GUtString m_sPicture;
    static int s_iPage;
};
