#pragma once
// Touch controls: a clickable view with state images, an optional caption and two sounds whose presses
// reach its parent as touch events. Buttons add a check state that each click toggles; a button group
// keeps one checked button among its children; a check box shows its caption beside the box; a touch
// group moves the mouse pointer between its members for keyboard navigation.
#include "KLib/UI/GUiAudio.h"
#include "KLib/UI/GUiText.h"

#include <cstdint>

class GUiButton;
class GUiButtonGroup;

class GUiButtonEventHandler : public GUiTouchEventHandler
{
  public:
    // The touch behaviour; an unconsumed left click then posts 0x40000 (now checked) or 0x80000 to the
    // button's parent.
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
    static GUiButtonEventHandler& Shared();
};

class GUiBtnGroupEventHandler : public GUiViewEventHandler
{
  public:
    // Arrow keys move the group's check; a click on the checked button keeps it checked.
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
    static GUiBtnGroupEventHandler& Shared();
};

class GUiTouch : public GUiControl, public GUiAudio
{
  public:
    GUiTouch(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr,
             const GUtString& sCaption = GUtString(), int iCaptionAlign = GUiText::ALIGN_CENTER);
    // The caption is cloned; both sounds are shared.
    GUiTouch(const GUiTouch& o);
    ~GUiTouch() override;

    void UpdateStateImage() override;
    uint32_t ClassID() const override { return 0x2000020; }
    GUiObject* Clone() const override { return new GUiTouch(*this); }
    BOOL Create() override;
    void Enable(BOOL bEnable, BOOL bRecursive) override;
    int OnMouseIn(const GUiEvent& e) override;
    int OnLMouseDown(const GUiEvent& e) override;
    int OnLMouseUp(const GUiEvent& e) override;
    int OnLMouseClick(const GUiEvent& e) override;
    void OnFocus(BOOL bFocus) override;
    void SetImage(const GUtString& sName, int iParameter = 0, BOOL bInVideo = FALSE) override;
    void SetImageColorKey(const GUiColor& color, BOOL bOn) override;
    void BackgroundColor(const GUiColor& c) override;
    using GUiView::BackgroundColor;
    void Font(const GUiFont& font) override;
    using GUiView::Font;
    void BorderWidth(int i) override;
    void BorderHeight(int i) override;
    using GUiView::BorderHeight;
    using GUiView::BorderWidth;
    // Outside 0..7 ignored; the state's sequence is shown when enabled.
    virtual void SetState(int iState);

    void Caption(const GUtString& sText);
    GUtString Caption() const;
    // An empty name changes nothing.
    void MouseInAudio(const GUtString& sName);
    void MouseDownAudio(const GUtString& sName);
    int MouseInAudioID() const { return m_sMouseInAudio; }
    int MouseDownAudioID() const { return m_sMouseDownAudio; }
    void CaptionHighLight(int iOn, BOOL bRedraw = TRUE);
    GUiText* TextPtr() const { return m_pCaption; }

  protected:
    // Gives the caption the control's colour key, background, font, borders and the layer above it.
    void _StyleCaption();
    void _ApplySequence(int iState, BOOL bKeepLoop);

    GUiText* m_pCaption = nullptr;
    int m_iCaptionAlign = GUiText::ALIGN_CENTER;
    int16_t m_sMouseInAudio = 0;
    int16_t m_sMouseDownAudio = 0;
};

class GUiButton : public GUiTouch
{
  public:
    GUiButton(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr,
              const GUtString& sCaption = GUtString(), int iCaptionAlign = GUiText::ALIGN_CENTER);
    GUiButton(const GUiButton& o) = default;

    void UpdateStateImage() override;
    uint32_t ClassID() const override { return 0x2000006; }
    // Buttons are copied with the copy constructor.
    GUiObject* Clone() const override { return nullptr; }
    int OnLMouseClick(const GUiEvent& e) override;

    void Check(BOOL bCheck);
    BOOL Check() const { return m_bCheck; }

  protected:
    BOOL m_bCheck = FALSE;
};

class GUiCheckBox : public GUiButton
{
  public:
    GUiCheckBox(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);
    uint32_t ClassID() const override { return 0x2000015; }
    // The caption stands to the right of the box, as wide as its text plus 10.
    void Caption(const GUtString& sText);
    using GUiTouch::Caption;
};

class GUiButtonGroup : public GUiView
{
  public:
    GUiButtonGroup(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);

    // Null means the last child.
    void SetCheck(GUiButton* pButton);
    // Positive steps move to the child before the checked one, negative to the one after.
    void ChangeCheck(int iStep);
    GUiButton* CheckedButton() const { return m_pChecked; }

  protected:
    GUiButton* m_pChecked = nullptr;
};

class UTouchGroup : public GUiView
{
  public:
    UTouchGroup(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);
    // Its handler is bound to this group.
    UTouchGroup(const UTouchGroup&) = delete;

    BOOL Create() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    int OnKeyDown(const GUiEvent& e) override;
    // Touch down and up from the members go on to the group's parent.
    int OnEvent(GUiObject* pView, const GUiEvent& e);

  protected:
    // The pointer goes to the member's bottom-right pixel.
    void _PointAt(GUiObject* pMember);

    class Handler : public GUiViewEventHandler
    {
      public:
        explicit Handler(UTouchGroup& group) : m_Group(group) {}
        int OnEvent(GUiObject* pView, const GUiEvent& e) override { return m_Group.OnEvent(pView, e); }
        int BaseEvent(GUiObject* pView, const GUiEvent& e) { return GUiViewEventHandler::OnEvent(pView, e); }

      private:
        UTouchGroup& m_Group;
    };
    Handler m_Handler{*this};
};
