#pragma once
// The synthesis kiln (114): an avatar item of the own inventory is raised one refine level, using up a
// material and money. The screen lists what can be raised and what may serve as material, checks the
// choice, asks in the common dialog and has the player system send the request. It is modal while open:
// it holds the exclusive input and the game UI's lock mode.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

class GUiText;
class GUiTouch;

class TCtUiSynthesis : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 114,
        UI_SYNTHESIS_WIDTH = 314,
        UI_SYNTHESIS_HEIGHT = 272,
        kProductRows = 6,
        kMaterialRows = 3,
        kCommonDialogScreen = 4,
        kItemDocScreen = 13,
        // The owner the item tip is opened for.
        kTipOwner = 61,
    };

    TCtUiSynthesis(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                   GUiView* pParent);
    ~TCtUiSynthesis() override;

    // The server's open message: no choice, first pages, shown and listed.
    void Open();
    // Both lists and every text again from the inventory; ends a pending request.
    virtual void RefreshList();
    void OnSynthesisResult(int bSuccess);
    // Refused choices post their line and give the input back; silent refusals change nothing.
    bool _CanSynthesize();

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override { return GUtString("UiSynthesis"); }
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    // The window's and the dialog's cancel alike: the choices go and the input comes back.
    void OnCancel() override;
    // The dialog's OK sends the request.
    void OnOK() override;
    using TCtUiBase::OnOK;
    void OnUiOpen() override;
    void OnUiClose() override;
    void Visible(BOOL bShow, BOOL bSecond) override;
    using TCtUiBase::Visible;

    int IsBusy() const { return m_bBusy; }
    int GetProductPage() const { return m_iProductPage; }
    int GetMaterialPage() const { return m_iMaterialPage; }
    int GetSelectedProductId() const { return m_iSelectedProductId; }
    int GetSelectedMaterialId() const { return m_iSelectedMaterialId; }
    const TIsItemList& GetProducts() const { return m_vProducts; }
    const TIsItemList& GetMaterials() const { return m_vMaterials; }
    GUiText* GetProductEntry(int i) const { return m_pProduct[i]; }
    GUiText* GetMaterialEntry(int i) const { return m_pMaterial[i]; }
    GUiText* GetResultName() const { return m_pResultName; }
    GUiText* GetCostText() const { return m_pCost; }
    GUiText* GetMoneyText() const { return m_pMoney; }
    GUiText* GetProductCounter() const { return m_pProductCounter; }
    GUiText* GetMaterialCounter() const { return m_pMaterialCounter; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    GUiTouch* GetOKTouch() const { return m_pOK; }
    GUiTouch* GetCancelTouch() const { return m_pCancel; }
    GUiTouch* GetProductBack() const { return m_pProductBack; }
    GUiTouch* GetProductForward() const { return m_pProductForward; }
    GUiTouch* GetMaterialBack() const { return m_pMaterialBack; }
    GUiTouch* GetMaterialForward() const { return m_pMaterialForward; }
    const GUiFont& GetSelectFont() const { return m_SelectFont; }

  private:
    void _ConfirmSynthesis();
    void _SelectProduct(int i);
    void _SelectMaterial(int i);
    void _UpdatePager();
    void _ShowItemTip(const TIsItemRecord& record, const GUiObject* pView);
    void _Exclusive(int iScreen);
    void _FillEntries(GUiText* const* ppEntries, int iRows, const TIsItemList& list, int& riPage, int iChosen,
                      bool bSetFonts);

    int m_bBusy = 0;
    int m_iProductPage = 0;
    int m_iMaterialPage = 0;
    int m_iSelectedProductId = 0;
    int m_iSelectedMaterialId = 0;
    TIsItemList m_vProducts;
    TIsItemList m_vMaterials;
    GUiFont m_NormalFont;
    GUiFont m_SelectFont;

    GUiView* m_pBackground = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pListHeader = nullptr;
    GUiText* m_pResultHeader = nullptr;
    GUiText* m_pMaterialHeader = nullptr;
    GUiText* m_pCost = nullptr;
    GUiText* m_pMoney = nullptr;
    GUiText* m_pResultName = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiText* m_pProduct[kProductRows] = {};
    GUiText* m_pMaterial[kMaterialRows] = {};
    GUiTouch* m_pProductBack = nullptr;
    GUiText* m_pProductCounter = nullptr;
    GUiTouch* m_pProductForward = nullptr;
    GUiTouch* m_pMaterialBack = nullptr;
    GUiText* m_pMaterialCounter = nullptr;
    GUiTouch* m_pMaterialForward = nullptr;
};
