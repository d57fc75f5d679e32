/*
 * Takes a telephone number and a message, passes them to the messaging system and reports the
 * outcome in a status line. The confirm button leads to _Send; the outcome comes in separately
 * through ShowResult, which sets the status text and starts m_iResultTimer. OnControl counts that
 * timer down and brings the standing text back. Controls are tested for null before use, because
 * the constructor carries on when one could not be made.
 */
#include "Brookfen/Ui/Social/TCtUiSMS.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Ui/Social/TCtUiFriendParts.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiUltraEdit.h"

using FriendUi::kColorKey;

namespace
{
// Shared by the constructor and OnControl, so the text restored after a result is the one the
// window started with.
GUtString NeedPointsText()
{
    return GameString(711, "Need game points");
}
} // namespace

TCtUiSMS::TCtUiSMS(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString("uismbg90"), kColorKey, TRUE, bVisible, pParent, FALSE)
{
    const int L = GetLayerOffset();
    m_pFont = FRIENDUI_NEW(GUiFont(FriendUi::Font(GUiColor_White, GUiColor_Green)));
    m_pEditFont = FRIENDUI_NEW(GUiFont(FriendUi::Font(GUiColor_Yellow, GUiColor_Green)));
    // Stands in for either font that could not be created. It is a local, so the two references
    // below hold only during the constructor.
    const GUiFont plain = FriendUi::Font(GUiColor_White, GUiColor_Green);
    const GUiFont& font = m_pFont ? *m_pFont : plain;
    const GUiFont& editFont = m_pEditFont ? *m_pEditFont : plain;

    m_pBg = FRIENDUI_NEW(GUiView(0, 0, kWidth, kHeight, this));
    if (m_pBg)
    {
        m_pBg->SetImage(GUtString("uismbg00"));
        m_pBg->SetImageColorKey(kColorKey, TRUE);
        m_pBg->SetImageOpaque(0.8f);
        m_pBg->SetLayerOffset(L);
    }
    m_pTitle = FriendUi::Label(this, 16, 4, 50, 16, GameString(713, "SMS"), GUiText::ALIGN_CENTER,
                               FriendUi::Font(GUiColor_Black, GUiColor_Black), L + 4);
    m_pNumberLabel = FriendUi::Label(this, 17, 21, 32, 16, GameString(712, "Tel"), GUiText::ALIGN_CENTER, font,
                                     L + 4);
    m_pNumber = FRIENDUI_NEW(GUiEdit(50, 21, 140, 16, this, GUtString(), GUiText::ALIGN_LEFT));
    if (m_pNumber)
    {
        m_pNumber->Font(editFont);
        m_pNumber->BackgroundColor(kColorKey);
        m_pNumber->BGFocusColor(kColorKey);
        m_pNumber->SetImageColorKey(kColorKey, TRUE);
        m_pNumber->IndicatorColor(GUiColor_White);
        m_pNumber->TypeNumberOnly(TRUE);
        // Digits only, and at most 22 bytes of them.
        m_pNumber->MaxStringByte(22);
        m_pNumber->ClearTextWhenFirstChar(TRUE);
        m_pNumber->SetLayerOffset(L + 4);
    }
    m_pMessage = FRIENDUI_NEW(GUiUltraEdit(17, 40, 266, 60, 15, GUiUltraEdit::MSG_SCROLL_UP, kMessageLines, this,
                                           &editFont));
    if (m_pMessage)
    {
        m_pMessage->BackgroundColor(kColorKey);
        m_pMessage->BGFocusColor(kColorKey);
        m_pMessage->SetImageColorKey(kColorKey, TRUE);
        m_pMessage->IndicatorColor(GUiColor_White);
        m_pMessage->SetLayerOffset(L + 4);
        m_pMessage->CreateScrollBar(283, 33, 10, 62, TRUE, this);
    }
    m_pStatus = FriendUi::Label(this, 17, 104, 266, 16, NeedPointsText(), GUiText::ALIGN_LEFT, font, L + 2);
    m_pConfirm = FriendUi::Button(this, 212, 120, 44, 14, "uicmbu02", L + 2);
    if (m_pConfirm)
        AddTip(m_pConfirm, GameString(239, "Confirm"));
    m_pCancel = FriendUi::Button(this, 248, 120, 44, 14, "uicmbu03", L + 2);
    if (m_pCancel)
        AddTip(m_pCancel, GameString(240, "Cancel"));

    Create();
    WindowMovable(TRUE);
    // The 20 pixel strip ends where the title does, at 4 + 16, and leaves out the edit fields
    // below it.
    SetDragArea(GUiRect(0, 0, kWidth, 20));
    // Comes after the message field exists, so that the override can reach its scroll bar and hide
    // it.
    Visible(bVisible, TRUE);
}

// Deletes in the reverse order of creation, with the fonts last, after the controls that were
// given them.
TCtUiSMS::~TCtUiSMS()
{
    delete m_pCancel;
    delete m_pConfirm;
    delete m_pStatus;
    delete m_pMessage;
    delete m_pNumber;
    delete m_pNumberLabel;
    delete m_pTitle;
    delete m_pBg;
    delete m_pEditFont;
    delete m_pFont;
}

void TCtUiSMS::Visible(BOOL bShow, BOOL bRecursive)
{
    TCtUiBase::Visible(bShow, bRecursive);
    // The bar is hidden even when the window is being shown, and after the base call, which may
    // have shown it along with the other children.
    if (GUiScrollBar* pBar = m_pMessage ? m_pMessage->ScrollBar() : nullptr)
        pBar->Visible(FALSE, TRUE);
}

// Does nothing, and reports nothing, without a number, a message or a messaging system. After
// sending, the fields keep their text and the window stays open.
void TCtUiSMS::_Send()
{
    if (!m_pNumber || m_pNumber->Text().IsEmpty())
        return;
    GUtString sMessage;
    // The lines are joined with nothing between them: "abc" and "def" go out as "abcdef". A
    // missing message field gives an empty message, which is not sent.
    for (int i = 0; m_pMessage && i < kMessageLines; ++i)
        sMessage += m_pMessage->GetLineText(i);
    if (!sMessage.IsEmpty() && m_pIMSystem)
        m_pIMSystem->SendSMS(m_pNumber->Text(), sMessage);
}

int TCtUiSMS::OnLClick(GUiObject* pChild)
{
    if (pChild && pChild == m_pConfirm)
        _Send();
    else if (pChild && pChild == m_pCancel)
        Visible(FALSE, TRUE);
    // Every click counts as handled, also one that hits neither button.
    return 1;
}

void TCtUiSMS::ShowResult(int iResult)
{
    // The result code is the index, so the order of the rows matters: 0 takes text 714 and 3 takes
    // 717. Any other code leaves the status and the timer untouched.
    static const struct
    {
        int iID;
        const char* pDefault;
    } kTexts[] = {{714, "Success"}, {715, "Fail"}, {716, "Need points"}, {717, "not actived"}};
    if (iResult < 0 || iResult >= (int)(sizeof(kTexts) / sizeof(kTexts[0])))
        return;
    if (m_pStatus)
        m_pStatus->Text(GameString(kTexts[iResult].iID, kTexts[iResult].pDefault));
    // A new result during the countdown starts it afresh.
    m_iResultTimer = kResultSteps;
}

void TCtUiSMS::OnControl(int iSteps)
{
    TCtUiBase::OnControl(iSteps);
    // The countdown stands still while the window is hidden, so a result that arrives then can
    // still be read after opening.
    if (!IsVisible())
        return;
    // Drops by one per call, whatever iSteps is, and 0 means idle. From 3, the first call leaves
    // 2; the second reaches 1, restores the text at once and sets 0.
    if (m_iResultTimer > 1)
        --m_iResultTimer;
    if (m_iResultTimer == 1)
    {
        m_iResultTimer = 0;
        if (m_pStatus)
            m_pStatus->Text(NeedPointsText());
    }
}
