#include "KLib/UI/UCommonDialog.h"

#include "KLib/UI/GUiSystem.h"
#include "Platform/PfSettings.h"

GUtString UCommonDialog::EnglishFaceName()
{
    return GUtString(Pf::GetSetting("COMMON_DIALOG_FACE", "times new roman").c_str());
}

UCommonDialog::UCommonDialog(int iX, int iY, int iWidth, int iHeight, GUiView* pParent,
                             const GUtString& sCaption, const GUtString& sEdit, const GUiFont* pFont)
    : GUiView(iX, iY, iWidth, iHeight, pParent)
{
    // Assignment keeps the view's own text area.
    if (pFont)
        m_Font = *pFont;
    else
        m_Font = GUiFont("", 24, 24, 0, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
    m_Font.NameEnglish(EnglishFaceName());
    m_pCaption = new GUiText(0, 0, iWidth, 24, this, sCaption, GUiText::ALIGN_LEFT, m_Font, TRUE);
    m_pEdit = new GUiEdit(0, iHeight - 24, iWidth, 24, this, sEdit, GUiText::ALIGN_LEFT, m_Font, FALSE);
    GUiObject::EventHandler(static_cast<GUiViewEventHandler*>(this));
}

UCommonDialog::~UCommonDialog()
{
    delete m_pCaption;
    m_pCaption = nullptr;
    delete m_pEdit;
    m_pEdit = nullptr;
}

const GUtString& UCommonDialog::Text() const
{
    return m_pEdit->Text();
}

int UCommonDialog::OnEvent(GUiObject* /*pView*/, const GUiEvent& e)
{
    if (e.EventID() == GUIEVENT_EDIT_CONFIRMED)
    {
        GUiEvent c = e;
        c.Sender(this);
        c.Receiver(Parent());
        GUiSystem::PostEvent(c);
    }
    return 1;
}
