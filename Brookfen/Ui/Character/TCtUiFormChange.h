#pragma once
// The form change screen (screen 102): the robot forms by category tab, the own level, experience and
// attributes in the chosen form, what it requires and the skills it brings, a turning 3D preview of the
// own character in it, and the change request through the player system. The server opens it with the
// player's form records.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiBaseTypes.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class GUi3DView;
class GUiBar;
class GUiMessageBoardEx;
class GUiText;
class GUiTouch;
class MSnCamera;
class MSnUniverse;
class TCtPlayer;

class TCtUiFormChange : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 102,
        FORM_CHANGE_UI_WIDTH = 450,
        FORM_CHANGE_UI_HEIGHT = 480,
        START_POSX = 0,
        START_POSY = 0,
        kSkillSlots = 5,
        kAttrs = 6,
        kCommonDialogScreen = 4,
    };
    struct FormRecord
    {
        int m_iFormID = 0;
        int m_iLevel = 0;
        float m_fExp = 0.0f;
    };

    // The colour argument is not used: the window always keys out (255, 0, 255).
    TCtUiFormChange(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiFormChange() override;

    // The records by form id (level, experience), at most as many as the robot-form table has rows;
    // without records every form of the table at level 1.
    void SetFormData(const std::map<int, std::pair<int, float>>* pRecords);
    bool CanChangeForm();

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    // Also the confirmation's Cancel.
    void OnCancel() override { CloseUi(); }
    void OnUiOpen() override;
    void OnUiClose() override;
    void Visible(BOOL bShow, BOOL bSecond) override;
    using TCtUiBase::Visible;
    void MoveTo(const GUiPoint& p) override;
    using TCtUiBase::MoveTo;
    // The confirmation's OK.
    void OnOK() override;
    using TCtUiBase::OnOK;

    // What tests read.
    int GetCategoryCount() const { return m_iCategoryCount; }
    int GetCurrentCategory() const { return m_iCurrentCategory; }
    int GetSelectedForm() const { return m_iSelectedForm; }
    int GetSkillPage() const { return m_iSkillPage; }
    int GetSkillPages() const { return m_iSkillPages; }
    int GetSkillID(int i) const { return m_aiSkillID[i]; }
    float GetTurnAngle() const { return m_fTurnAngle; }
    float GetTurnStep() const { return m_fTurnStep; }
    const std::map<int, FormRecord>& GetFormRecords() const { return m_FormRecords; }
    GUiTouch* GetTab(int i) const { return i >= 0 && i < static_cast<int>(m_vTabs.size()) ? m_vTabs[i] : nullptr; }
    GUiTouch* GetCloseCross() const { return m_pCloseCross; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiTouch* GetChangeButton() const { return m_pChangeButton; }
    GUiTouch* GetNextPage() const { return m_pNextPage; }
    GUiTouch* GetPrevPage() const { return m_pPrevPage; }
    GUiText* GetPageLabel() const { return m_pPageLabel; }
    GUiView* GetSkillIcon(int i) const { return m_pSkillIcon[i]; }
    GUiText* GetSkillNameText(int i) const { return m_pSkillName[i]; }
    GUiText* GetAttrValue(int i) const { return m_pAttrValue[i]; }
    GUiMessageBoardEx* GetInfoBoard() const { return m_pInfoBoard; }
    GUiMessageBoardEx* GetFormList() const { return m_pFormList; }
    GUiMessageBoardEx* GetRequirementBoard() const { return m_pRequirementBoard; }
    GUiMessageBoardEx* GetPopUpBoard() const { return m_pPopUpBoard; }
    GUiView* GetPopUp() const { return m_pPopUpBoad; }
    GUiBar* GetExpBar() const { return m_pExpBar; }
    GUi3DView* GetPreviewView() const { return m_pPreviewModel; }
    TCtPlayer* GetModel() const { return m_pModel; }

  private:
    void Refresh();
    void RefreshPreview();
    void RefreshFormList();
    void RefreshDetails();
    void RefreshSkillPage();
    void ClearSkillSlot(int i);
    void ConfirmChange();
    void ShowSkillTip(int i, bool bShow);
    void Build3D();
    int TableSize() const;
    template <class T> T* Own(T* p);

    std::vector<std::unique_ptr<GUiObject>> m_vOwned;
    GUiView* m_pBackground = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiTouch* m_pCloseCross = nullptr;
    GUi3DView* m_pPreviewModel = nullptr;
    MSnUniverse* m_pUniverse = nullptr;
    MSnCamera* m_pCamera = nullptr;
    TCtPlayer* m_pModel = nullptr;
    GUiMessageBoardEx* m_pInfoBoard = nullptr;
    GUiView* m_pExpBase = nullptr;
    GUiBar* m_pExpBar = nullptr;
    std::vector<GUiTouch*> m_vTabs;
    GUiMessageBoardEx* m_pFormList = nullptr;
    GUiMessageBoardEx* m_pRequirementBoard = nullptr;
    GUiText* m_pSkillCaption = nullptr;
    GUiView* m_pSkillIcon[kSkillSlots] = {};
    GUiText* m_pSkillName[kSkillSlots] = {};
    int m_aiSkillID[kSkillSlots] = {};
    GUiTouch* m_pNextPage = nullptr;
    GUiTouch* m_pPrevPage = nullptr;
    GUiText* m_pPageLabel = nullptr;
    GUiTouch* m_pChangeButton = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiView* m_pPopUpBoad = nullptr;
    GUiView* m_pPopUpFrame = nullptr;
    GUiText* m_pPopUpTitle = nullptr;
    GUiMessageBoardEx* m_pPopUpBoard = nullptr;
    int m_iCategoryCount = 0;
    int m_iCurrentCategory = 0;
    int m_iSelectedForm = 0;
    int m_iSkillPage = 1;
    int m_iSkillPages = 1;
    std::map<int, FormRecord> m_FormRecords;
    int m_iTurnCountdown = 10;
    float m_fTurnAngle = 0.0f;
    float m_fTurnStep = 3.0f;
    GUiText* m_pAttrLabel[kAttrs] = {};
    GUiText* m_pAttrValue[kAttrs] = {};
};
