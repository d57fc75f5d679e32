/*
 * Puts a small number entry window together and passes the typed number to the screen that opened
 * it. The constructor builds the field and buttons and leaves the window hidden; Open names the
 * receiver and clears the field, and a click on OK calls that receiver's OnOK. The window neither
 * hides itself nor forgets the receiver afterwards, so the receiver has to close it.
 */
#include "Brookfen/Ui/Hud/TCtUiNumEdit.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);
}

TCtUiNumEdit::TCtUiNumEdit(GUiView* pParent)
    : TCtUiBase(0, 0, UI_NUMEDIT_WIDTH, UI_NUMEDIT_HEIGHT, GUtString(), kColorKey, TRUE, TRUE, pParent)
{
    m_pBack = new GUiTouch(0, 0, UI_NUMEDIT_WIDTH, UI_NUMEDIT_HEIGHT, this, GUtString(), 2);
    m_pBack->SetImage(GUtString());
    m_pBack->SetLayerOffset(GetLayerOffset() + 1);
    m_pBack->Create();

    m_pEdit = new GUiEdit(2, 2, UI_NUMEDIT_EDIT_WIDTH, UI_NUMEDIT_EDIT_HEIGHT, this, GUtString(""),
                          GUiText::ALIGN_RIGHT);
    m_pEdit->BackgroundColor(GUiColor_Black);
    m_pEdit->BGFocusColor(kColorKey);
    m_pEdit->SetImageColorKey(kColorKey, TRUE);
    m_pEdit->Font(GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Red, GUiColor_Red, TRUE, FALSE));
    m_pEdit->IndicatorColor(GUiColor_Black);
    m_pEdit->ClearTextWhenFirstChar(TRUE);
    m_pEdit->MaxStringByte(kMaxDigits);
    m_pEdit->Create();

    m_pOK = new GUiTouch(UI_NUMEDIT_EDIT_WIDTH + 5, 2, 44, 23, this, GUtString(), 2);
    m_pOK->SetImage("UINEOK00");
    m_pOK->SetImageColorKey(kColorKey, TRUE);
    m_pOK->SetLayerOffset(GetLayerOffset() + 1);
    m_pOK->Create();

    Visible(FALSE, TRUE);
}

TCtUiNumEdit::~TCtUiNumEdit()
{
    delete m_pOK;
    delete m_pEdit;
    delete m_pBack;
}

void TCtUiNumEdit::Open(TCtUiBase* pOwner)
{
    // The pointer is borrowed: the destructor leaves it alone, and it must stay valid for as long
    // as OK can be clicked.
    m_pOwner = pOwner;
    m_pEdit->Text(GUtString());
}

int TCtUiNumEdit::OnLClick(GUiObject* pView)
{
    if (pView != m_pOK || !m_pOwner)
        return 0;
    // With 5 bytes at most the largest entry is 99999; 0 and negative numbers are dropped without
    // a message.
    const int iValue = m_pEdit->Text().ToInteger();
    if (iValue > 0)
        m_pOwner->OnOK(iValue);
    return 0;
}
