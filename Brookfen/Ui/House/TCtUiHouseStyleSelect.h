#pragma once
// The house style window (screen 41): pages through the styles of one house size with a 3D preview of
// each, shows what the style asks of the player, and confirms. Mode 0 picks the style of a plot being
// bought (cancel gives the buy lock back); mode 1 restyles an own house and pages its colour types too.
// The world takes no clicks while it is shown.
#include "Brookfen/Ui/TCtUiBase.h"

#include <cstdint>
#include <map>

class GUi3DView;
class GUiText;
class GUiTouch;
class TCtHouseSystem;
class TCtHouseUIModel;
class TPrPlayer;
struct THsHouseUpdateInfo;

class TCtUiHouseStyleSelect : public TCtUiBase
{
  public:
    enum
    {
        kX = 400,
        kY = 300,
        kWidth = 262,
        kHeight = 308,
        kViewX = 18,
        kViewY = 25,
        kViewWidth = 225,
        kViewHeight = 160,
        kValueX = 96,
    };
    TCtUiHouseStyleSelect(GUiView* pParent, int iScreenID);
    ~TCtUiHouseStyleSelect() override;

    virtual void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    // Nothing while open already. Without the region's offer row, or without any style that has a row, the
    // window stays closed and the closing step runs at once (mode 0 gives the buy lock back).
    void Open(int iSizeType, int iMode, int iID, int iGrowthLevel);
    int GetMode() const { return m_iMode; }
    BOOL IsOpened() const { return m_bOpen; }
    int GetStyleIndex() const { return m_iStyleIndex; }
    int GetColorType() const { return m_uColorType; }
    // Direction 1 forwards, 0 back; styles without a row are stepped over.
    void ChangeStyle(int iDirection);
    // Direction 1 forwards, 0 back; past the last colour type it is 0 again.
    void ChangeColor(int iDirection);

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    void ResetUI() override;
    void OnUiClose() override;
    // Holds the world's lock reason exactly while shown.
    void Visible(BOOL bShow, BOOL bAll) override;
    using TCtUiBase::Visible;
    // The preview's viewport goes with the window.
    void MoveTo(const GUiPoint& p) override;
    using TCtUiBase::MoveTo;

    GUi3DView* GetHouseImage() const { return m_pHouseImage; }
    TCtHouseUIModel* GetCurrentModel() const { return m_pCurrent; }
    // The model loaded for the style in this opening, null when none.
    TCtHouseUIModel* GetModel(int iStyle) const;
    int GetModelCount() const { return static_cast<int>(m_mapModels.size()); }
    GUiText* GetLevelValue() const { return m_pLevelValue; }
    GUiText* GetCostValue() const { return m_pCostValue; }
    GUiText* GetItemLabel() const { return m_pItemLabel; }
    GUiText* GetItemValue() const { return m_pItemValue; }
    GUiText* GetGrowthLabel() const { return m_pGrowthLabel; }
    GUiText* GetGrowthValue() const { return m_pGrowthValue; }
    GUiText* GetColorTitle() const { return m_pColorTitle; }
    GUiTouch* GetPrevStyleButton() const { return m_pPrevStyle; }
    GUiTouch* GetNextStyleButton() const { return m_pNextStyle; }
    GUiTouch* GetPrevColorButton() const { return m_pPrevColor; }
    GUiTouch* GetNextColorButton() const { return m_pNextColor; }
    GUiTouch* GetOKButton() const { return m_pOK; }
    GUiTouch* GetCancelButton() const { return m_pCancel; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    // Whether a value text is drawn in the warning font.
    static bool IsWarning(const GUiText* pText);

  protected:
    virtual TPrPlayer* _Me();

  private:
    void _CreateControls();
    void _DestroyControls();
    void _CreateLight();
    // The style stepped to, or -1 when no style of the size has a row.
    int _SelectStyle(int iDirection);
    // The current style's model again when its colour type is not the window's; then shown.
    void _ShowCurrentModel();
    TCtHouseUIModel* _LoadModel(int iSizeType, int iStyleType);
    void _UpdateCamera();
    void _RefreshInfo(int iStyleType);
    void _Close();
    void _DeleteModels();
    bool _HasStyleRow(int iStyleType) const;

    int m_iScreenID;
    int m_iSizeType = 0;
    int m_iStyleIndex = -1;
    int m_iStyleCount = 0;
    std::map<int, TCtHouseUIModel*> m_mapModels;
    TCtHouseUIModel* m_pCurrent = nullptr;
    BOOL m_bLight = FALSE;
    GUiView* m_pFace = nullptr;
    GUi3DView* m_pHouseImage = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pLevelLabel = nullptr;
    GUiText* m_pLevelValue = nullptr;
    GUiText* m_pCostLabel = nullptr;
    GUiText* m_pCostValue = nullptr;
    GUiText* m_pItemLabel = nullptr;
    GUiText* m_pItemValue = nullptr;
    GUiTouch* m_pPrevStyle = nullptr;
    GUiTouch* m_pNextStyle = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiText* m_pColorTitle = nullptr;
    GUiTouch* m_pPrevColor = nullptr;
    GUiTouch* m_pNextColor = nullptr;
    GUiText* m_pGrowthLabel = nullptr;
    GUiText* m_pGrowthValue = nullptr;
    const THsHouseUpdateInfo* m_pUpdateInfo = nullptr;
    BOOL m_bOpen = FALSE;
    // Each opening's own, stored before anything can fail.
    int m_iMode = 0;
    int m_iID = 0;
    uint8_t m_uGrowthLevel = 0;
    uint8_t m_uColorType = 0;
    int m_iResult = -1;
    TCtHouseSystem* m_pSystem = nullptr;
};
