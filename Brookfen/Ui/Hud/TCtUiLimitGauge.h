#pragma once
// The limit gauge (screen 99): the own player's limit-over gauge, which fills with the form experience
// and, when full in human form, makes the extra skill ready; during the limit-over state it shows the
// time left. Its expanded form lists up to four limit-over skills and asks the server to set one.
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/Utility/GUtString.h"

class GUiBar;
class GUiFont;
class GUiMessageBoardEx;
class GUiText;
class GUiTouch;
class GUiView;
class TPrPlayer;

// One skill of the gauge's list: a 28 x 28 icon with the skill's name and its cost after it. The icon
// is the parent of both texts; frame 0 is the greyed look, frame 1 the normal one.
class CSkillIcon
{
  public:
    CSkillIcon(int iX, int iY, int iLayer, GUiView* pParent, GUiFont* pFont);
    ~CSkillIcon();
    CSkillIcon(const CSkillIcon&) = delete;
    CSkillIcon& operator=(const CSkillIcon&) = delete;

    // A skill id above 0 with a player shows the job-skill row (an id the table lacks keeps the old look
    // and stores the id); otherwise the slot is cleared.
    void SetSkill(int iSkillID, TPrPlayer* pPlayer);
    void SetUsable(BOOL bUsable);
    // Red texts when on, else white.
    void SetHighlight(BOOL bOn);
    void Show(BOOL bShow);
    // The row's required robot level, 0 without a skill or row.
    int GetRequirement() const;
    void Refresh();

    GUiView* GetIcon() const { return m_pSkillIcon; }
    GUiText* GetNameText() const { return m_pSkillName; }
    GUiText* GetCostText() const { return m_pSkillCost; }
    int GetSkillId() const { return m_iSkillID; }
    BOOL IsUsable() const { return m_bUsable; }

  private:
    void _Clear();

    GUiView* m_pSkillIcon = nullptr;
    GUiText* m_pSkillName = nullptr;
    GUiText* m_pSkillCost = nullptr;
    int m_iSkillID = 0;
    BOOL m_bUsable = FALSE;
};

class TCtUiLimitGauge : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 99,
        kGaugeMax = 10000,
        kSlots = 4,
        kWidth = 235,
        kCompactHeight = 32,
        kExpandedHeight = 252,
        kLimitMusic = 23,
        kPopupHeight = 256,
    };
    TCtUiLimitGauge(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
                    BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiLimitGauge() override;

    // Takes the own player anew and redraws the gauge from it; nothing without one or while its
    // limit-over state is -1. Outside the limit-over state it also brings the region's music back.
    virtual void UpdateGauge();
    // An empty gauge, shown, with the limit-over skill's icon greyed.
    virtual void ResetGauge();
    virtual void ToggleExpanded();
    // 1 in the compact form.
    virtual int IsFolded() const { return m_bCompact; }
    void ShowExpandedParts(BOOL bShow);
    // Selects the music when it is not the one this screen selected last.
    void SetMusic(int iMusicID);
    // The gauge as the part of the limit-over time left; nothing for a total of 0.
    void ShowLimitTime(int iTotal, int iRemaining);
    // Describes the skill in the popup; hides it without an own player, show 0 or id 0.
    void ShowSkillTip(int iSkillID, BOOL bShow);
    // Fills the slots from a skill list of the expanded form: 1 to 4 entries fill slots in order, any
    // other count none; the slots left over are cleared.
    void FillSkillSlots(const TSsSkillInfoList& list);

    void Visible(BOOL bShow, BOOL bSecond) override;
    using GUiWindow::Visible;
    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;
    // The screen's and the confirmation's cancel alike do nothing.
    void OnCancel() override {}
    // The confirmation: the request for the selected slot when it is usable.
    void OnOK() override;
    using TCtUiBase::OnOK;

    TPrPlayer* GetPlayer() const { return m_pPlayer; }
    // The player system's word that this avatar is no longer the own one (it may be deleted next).
    void ForgetPlayer(const TPrPlayer* pPlayer);
    // The stage's end: its avatar goes, the gauge stays.
    void ResetUI() override;
    GUiBar* GetBar() const { return m_pGaugeBar; }
    GUiView* GetOverlay(int i) const { return i == 0 ? m_pGauge1 : m_pGauge2; }
    GUiTouch* GetFormIcon() const { return m_pFormIcon; }
    GUiText* GetPercentText() const { return m_pPercent; }
    GUiTouch* GetSetButton() const { return m_pSetButton; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiTouch* GetExpandButton() const { return m_pExpandButton; }
    GUiText* GetHeader(int i) const { return i >= 0 && i < 2 ? m_pHeader[i] : nullptr; }
    GUiText* GetAPText() const { return m_pAPText; }
    CSkillIcon* GetSlot(int i) const { return i >= 0 && i < kSlots ? m_pSlot[i] : nullptr; }
    GUiView* GetPopup() const { return m_pPopUpFrame; }
    GUiMessageBoardEx* GetPopupBoard() const { return m_pPopUpBoard; }
    int GetGaugeValue() const;
    BOOL IsReady() const { return m_bReady; }
    BOOL IsShown() const { return m_bShown; }
    int GetSelectedSlot() const { return m_iSelected; }
    int GetCurrentMusic() const { return m_iCurrentMusic; }

  private:
    void _UseLimitSkill();
    void _AskSetSkill();
    void _SetFormIcon(const GUtString& sImage, int iFrame);
    void _SetPercent(const GUtString& sText);
    void _SetOverlays(int iHeight, const char* pImage1, const char* pImage2);
    void _TipAt(const GUiView* pAnchor, int iSkillID);

    TPrPlayer* m_pPlayer = nullptr;
    GUiView* m_pGauge1 = nullptr;
    GUiView* m_pGauge2 = nullptr;
    GUiBar* m_pGaugeBar = nullptr;
    GUiTouch* m_pFormIcon = nullptr;
    BOOL m_bReady = FALSE;
    BOOL m_bShown = FALSE;
    GUiText* m_pPercent = nullptr;
    GUiView* m_pPopUpFrame = nullptr;
    GUiMessageBoardEx* m_pPopUpBoard = nullptr;
    int m_iSelected = 0;
    BOOL m_bCompact = TRUE;
    CSkillIcon* m_pSlot[kSlots] = {};
    GUiText* m_pHeader[2] = {};
    GUiText* m_pAPText = nullptr;
    GUiTouch* m_pSetButton = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiTouch* m_pExpandButton = nullptr;
    int m_iCurrentMusic = -1;
    GUiFont m_FontWhite;
};
