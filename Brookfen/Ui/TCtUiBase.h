#pragma once
// The base of every game screen: a window with a screen id in its UI system, hover tips and cursors per
// child view, the show / close / toggle protocol and named update objects run once per game update.
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtString.h"

#include <map>

class GUi3DView;
class GUiBar;
class GUiText;
class GUiTouch;
class TCtUiSystem;

class UpdateObj
{
  public:
    virtual ~UpdateObj() = default;
    virtual void Update(int iSteps) = 0;
};

class TCtUiBase : public GUiWindow
{
  public:
    TCtUiBase(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
              BOOL bUseColorKey, BOOL bVisible, GUiView* pParent = nullptr, BOOL bCreateNow = TRUE);
    // A nine-grid screen from nine images, in the order the nine-grid window takes them (centre, corners
    // TL, TR, BL, BR, borders T, R, B, L). The single image and its colour key are accepted and not used.
    TCtUiBase(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
              BOOL bUseColorKey, BOOL bVisible, int iTLX, int iTLY, int iBRX, int iBRY, const GUtString& sCenter,
              const GUtString& sCornerTL, const GUtString& sCornerTR, const GUtString& sCornerBL,
              const GUtString& sCornerBR, const GUtString& sBorderT, const GUtString& sBorderR,
              const GUtString& sBorderB, const GUtString& sBorderL, GUiView* pParent = nullptr,
              BOOL bCreateNow = TRUE);
    // A nine-grid screen whose part images derive from one base name; the single image is not used.
    TCtUiBase(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
              BOOL bUseColorKey, BOOL bVisible, int iTLX, int iTLY, int iBRX, int iBRY,
              const GUtString& sBaseName, GUiView* pParent = nullptr, BOOL bCreateNow = TRUE);
    ~TCtUiBase() override;

    virtual void OnControl(int iSteps);
    virtual GUtString UiName() { return GUtString(); }
    virtual int OnKeyUp(BYTE /*uKey*/) { return 0; }
    virtual int OnKeyDown(BYTE /*uKey*/) { return 0; }
    virtual int OnMouseIn(const GUiObject* /*pChild*/) { return 0; }
    virtual int OnMouseOut(const GUiObject* /*pChild*/) { return 0; }
    virtual int OnLDBClick(const GUiObject* pChild) { return OnLClick(const_cast<GUiObject*>(pChild)); }
    virtual int OnRDBClick(const GUiObject* pChild) { return OnRClick(const_cast<GUiObject*>(pChild)); }
    // The hooks a screen overrides for its own answers, resets, openings and closings; the base does nothing.
    virtual void OnOK(int) {}
    virtual void OnCancel() {}
    virtual void ResetUI() {}
    virtual int UIOnOffSwitch();
    virtual void OnUiOpen() {}
    virtual void OnUiClose() {}

    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;
    // Hover tips and cursors of the children, then the window's own routing.
    int WidgetChanged(GUiWidget* pWidget) override;
    using GUiWindow::WidgetChanged;

    void SetUISystem(TCtUiSystem* pSystem);
    TCtUiSystem* GetUISystem() const { return m_pUISystem; }
    void OnShow(BOOL bShow, BOOL bSecond = TRUE) { Visible(bShow, bSecond); }
    void ShowUi() { OnUiOpen(); }
    void CloseUi();
    void CanBeCloseByESC(bool b) { m_bCanBeCloseByESC = b; }
    bool CanBeCloseByESC() const { return m_bCanBeCloseByESC; }
    void ResetTouchState();
    void CloseAttachedTips();

    int AddTip(GUiView* pView, const GUtString& sText);
    const GUtString* GetTip(GUiView* pView) const;
    int RemoveTip(GUiView* pView);
    int AddCursor(GUiView* pView, int iCursor);
    int RemoveCursor(GUiView* pView);
    int* GetCursor(GUiView* pView);

    // Widgets for scripts: the screen is neither their parent nor their owner; they join the children of
    // the parent given, or stand alone. Null when the allocation fails.
    GUiView* CreateGUiView(int iX, int iY, int iW, int iH, GUiView* pParent = nullptr);
    GUi3DView* CreateGUi3DView(int iX, int iY, int iW, int iH, GUiView* pParent = nullptr);
    GUiText* CreateGUiText(int iX, int iY, int iW, int iH, GUiView* pParent, const GUtString& sText, int iAlign);
    GUiBar* CreateGUiBar(int iX, int iY, int iW, int iH, GUiView* pParent);
    // The name goes to the control's caption argument.
    GUiTouch* CreateGUiTouch(int iX, int iY, int iW, int iH, GUiView* pParent = nullptr,
                             const GUtString& sImage = GUtString(), int iAlign = 2);
    // The screen's children one by one, for scripts; the walk ends when the child it stands on goes.
    GUiObject* _FirstChild() { return FirstChild(); }
    GUiObject* _NextChild() { return NextChild(); }

    int AddUpdateObj(const GUtString& sName, UpdateObj* pObject);
    int RemoveUpdateObj(const GUtString& sName);
    void ClearAllUpdateObj();

  protected:
    void _Init(BOOL bVisible, BOOL bCreateNow);
    bool _IsDraggedView(const GUiView* pView) const;
    void _ShowTipOf(GUiView* pView, const GUtString& sText);

    TCtUiSystem* m_pUISystem = nullptr;
    std::map<GUiView*, GUtString> m_mapTip;
    std::map<GUiView*, int> m_mapCursor;
    bool m_bCanBeCloseByESC = false;
    std::map<std::string, UpdateObj*> m_mapUpdateObj;
};
