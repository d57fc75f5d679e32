#pragma once
// A small input dialog for scripts: a caption line at the top and a one-line edit at the bottom, both in
// the dialog's font. Confirming the edit (Enter, or a text filled to its limit) reaches the dialog's
// parent as the edit's confirm event with the dialog as its sender; every other event over the dialog
// is taken there and goes no further.
#include "KLib/UI/GUiEdit.h"

class UCommonDialog : public GUiView, public GUiViewEventHandler
{
  public:
    // The dialog's font is a copy of the given one (the given font is not changed), or a white 24 x 24
    // font with shadow; either way its Latin face is the COMMON_DIALOG_FACE setting.
    UCommonDialog(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sCaption,
                  const GUtString& sEdit, const GUiFont* pFont = nullptr);
    UCommonDialog(const UCommonDialog&) = delete;
    UCommonDialog& operator=(const UCommonDialog&) = delete;
    ~UCommonDialog() override;

    // The edit's text itself.
    const GUtString& Text() const;
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;

    GUiText* CaptionView() const { return m_pCaption; }
    GUiEdit* Edit() const { return m_pEdit; }
    // The setting's value, default "times new roman".
    static GUtString EnglishFaceName();

  protected:
    GUiText* m_pCaption = nullptr;
    GUiEdit* m_pEdit = nullptr;
};
