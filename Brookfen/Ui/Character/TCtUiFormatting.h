#pragma once
// The restyle screen (screen 111): the server opens it with a formatting type (1 hair style, 2 face,
// 3 hair colour); the arrows step through that type's values on a 3D copy of the character with the head
// uncovered, and OK asks in the common dialog before the change, paid for with an item, is requested.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

class GUi3DView;
class GUiMessageBoardEx;
class MSnCamera;
class MSnUniverse;
class TCtPlayer;
class TIsItemTableEntry;

// The restyle preview's universe; not one of the scripts' constants.
enum
{
    eUiUniverseIndex_Formatting = 9,
};

class TCtUiFormatting : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        UI_FORMATTING_WIDTH = 262,
        UI_FORMATTING_HEIGHT = 308,
        kScreenID = 111,
        kCommonDialogScreen = 4,
        kItemDocScreen = 13,
        kHairStyles = 16,
        kFaces = 20,
        kHairColors = 8,
    };

    TCtUiFormatting(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                    GUiView* pParent);
    ~TCtUiFormatting() override;

    // Opened by the server's message with the type; any type but 1 to 3 leaves the screen closed.
    void Open(int iType);
    void ResetFromPlayer();
    int GetHairValue() const { return m_iHairStyle * 8 + m_iHairColor; }
    // The value of the type being edited; -1 for a type outside 1 to 3.
    int GetCurrentValue() const;
    void Step(BOOL bForward);
    void RefreshPreview();
    void RefreshRequiredItem();
    void Confirm();

    // The confirmation dialog's answers.
    void OnOK() override;
    void OnCancel() override;
    using TCtUiBase::OnOK;

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiFormatting"); }
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;
    void Visible(BOOL bShow, BOOL bSecond) override;
    using TCtUiBase::Visible;
    void MoveTo(const GUiPoint& p) override;
    using TCtUiBase::MoveTo;

    int GetFormattingType() const { return m_iFormattingType; }
    int GetHairStyle() const { return m_iHairStyle; }
    int GetFace() const { return m_iFace; }
    int GetHairColor() const { return m_iHairColor; }
    int GetInitialValue() const { return m_iInitialValue; }
    int HasItem() const { return m_bHaveItem; }
    int GetSwingAngle() const { return m_iSwingAngle; }
    GUiTouch* GetNextTouch() const { return m_pNextTouch; }
    GUiTouch* GetPrevTouch() const { return m_pPrevTouch; }
    GUiTouch* GetOKTouch() const { return m_pOKTouch; }
    GUiTouch* GetCancelTouch() const { return m_pCancelTouch; }
    GUiTouch* GetCloseTouch() const { return m_pCloseTouch; }
    GUiText* GetTitle() const { return m_pTitle; }
    GUiText* GetItemLabel() const { return m_pItemLabel; }
    GUiMessageBoardEx* GetItemBoard() const { return m_pItemBoard; }
    GUiView* GetItemIcon() const { return m_pItemIcon; }
    GUiText* GetItemCount() const { return m_pItemCount; }
    GUi3DView* GetPreviewModel() const { return mPreviewModel; }
    TCtPlayer* GetPreviewPlayer() const { return m_pPreviewPlayer; }
    MSnCamera* GetCamera() const { return m_pCamera; }
    // The confirmation's text: the table's format when it takes (name, count), else the default's.
    static GUtString ConfirmText(int iType, const GUtString& sItemName, int iCount);

  private:
    void _BuildPreview();
    void _SetItemIcon(const TIsItemTableEntry& row);
    void _SetItemCount(int iCount);

    GUiView* m_pBackground = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiTouch* m_pCloseTouch = nullptr;
    GUiTouch* m_pNextTouch = nullptr;
    GUiTouch* m_pPrevTouch = nullptr;
    GUiTouch* m_pOKTouch = nullptr;
    GUiTouch* m_pCancelTouch = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pItemLabel = nullptr;
    GUiMessageBoardEx* m_pItemBoard = nullptr;
    GUiView* m_pItemIcon = nullptr;
    GUiText* m_pItemCount = nullptr;
    GUi3DView* mPreviewModel = nullptr;
    MSnUniverse* mUniverse = nullptr;
    MSnCamera* m_pCamera = nullptr;
    TCtPlayer* m_pPreviewPlayer = nullptr;
    int m_iFormattingType = 0;
    int m_iSwingCount = 0;
    int m_iSwingAngle = 0;
    int m_iSwingStep = 2;
    int m_iHairStyle = 0;
    int m_iFace = 0;
    int m_iHairColor = 0;
    int m_iInitialValue = 0;
    int m_bHaveItem = 0;
};
