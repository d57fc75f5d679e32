/*
 * Carries a leader's answer about an applicant from the screen to the recruitment system.
 * ShowApplicant writes the question, turns both buttons on and shows the window; clicks and keys
 * then end in Accept or Refuse, which send their answer through RequestInductionOpinion. The
 * system, not the dialog, holds the state of the question, so OnUiClose asks it whether an answer
 * is still due. Close and ResetUI only hide the window and send nothing.
 */
#include "Brookfen/Ui/Social/TCtUiRecruitDialog.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Social/TCtUiRecruit.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
enum
{
    kEditor = 94,
};

// Null while no stage exists, so callers test the result before each use.
Qm::CGroupSystemCT* Recruits()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetRecruitGroupSystem() : nullptr;
}

// The offset and layer are added to the dialog's own, which keeps a button in front of or behind
// its window by a fixed amount. A negative iSecondRowState gives no state a second use of picture
// 1; the close cross is made that way. The caller owns the button.
GUiTouch* Button(TCtUiRecruitDialog* pDialog, int x, int y, int w, int h, const char* pImage, int iOffset,
                 int iLayer, int iThirdState, int iSecondRowState)
{
    auto* p = new GUiTouch(x, y, w, h, pDialog);
    p->SetImage(pImage);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    if (iSecondRowState >= 0)
        p->SetImageSequence(iSecondRowState, 0, 1, 0.0f);
    p->SetImageSequence(iThirdState, 0, 2, 0.0f);
    p->SetLayerOffset(pDialog->GetLayerOffset() + iOffset);
    p->SetLayer(pDialog->GetLayer() + iLayer);
    p->Create();
    return p;
}
} // namespace

// On a 1024 x 768 screen the corner is at (1024 - 262) / 2 = 381 and (768 - 106) / 2 - 100 = 231.
TCtUiRecruitDialog::TCtUiRecruitDialog(int iScreenWidth, int iScreenHeight, const GUtString&,
                                       const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                                       GUiView* pParent)
    : TCtUiBase((iScreenWidth - kWidth) / 2, (iScreenHeight - kHeight) / 2 - 100, kWidth, kHeight, GUtString(""),
                colorKey, bUseColorKey, bVisible, pParent, TRUE)
{
    AdjustViewPosition();
    CanBeCloseByESC(true);
    m_pFont = new GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    SetImage("uicmbg03");
    SetImageOpaque(0.8f);

    m_pBG = new GUiView(0, 0, kWidth, kHeight, this);
    m_pBG->SetImage("uicmbgm3");
    m_pBG->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pBG->SetLayerOffset(GetLayerOffset() + 1);
    m_pBG->SetLayer(GetLayer() - 1);
    m_pBG->Create();
    GUtString sOK("uicmbu0");
    sOK += GUtString(2);
    sOK += "b";
    GUtString sCancel("uicmbu0");
    sCancel += GUtString(3);
    sCancel += "b";
    m_pOK = Button(this, 160, 90, 44, 14, sOK.c_str(), 2, 3, GUiObject_ST_L_MOUSE_DOWN, GUiObject_ST_IDLE_CHECK);
    m_pCancel =
        Button(this, 204, 90, 44, 14, sCancel.c_str(), 2, 3, GUiObject_ST_L_MOUSE_DOWN, GUiObject_ST_IDLE_CHECK);
    m_pClose = Button(this, 227, 2, 16, 16, "uicmcl00", 1, 2, GUiObject_ST_R_MOUSE_DOWN, -1);
    AddTip(m_pOK, GameString(239, "OK Cancel"));
    AddTip(m_pCancel, GameString(240, "OK Cancel"));
    WindowMovable(TRUE);
    // Whatever bVisible asked for, the dialog starts hidden and waits for ShowApplicant.
    Visible(FALSE, TRUE);
    LayerSort();
}

TCtUiRecruitDialog::~TCtUiRecruitDialog()
{
    // The tips were registered under the button pointers, so they go while the buttons still
    // exist.
    RemoveTip(m_pOK);
    RemoveTip(m_pCancel);
    _DeleteLines();
    delete m_pClose;
    delete m_pCancel;
    delete m_pOK;
    delete m_pBG;
    delete m_pFont;
}

// Nulling each slot lets SetMessage run again without a double delete, and makes GetLine return
// null for rows the new text does not fill.
void TCtUiRecruitDialog::_DeleteLines()
{
    for (GUiText*& p : m_pLine)
    {
        delete p;
        p = nullptr;
    }
}

void TCtUiRecruitDialog::SetMessage(const GUtString& sText)
{
    _DeleteLines();
    if (GUiSystem::IsInit())
        GUiSystem::Font(*m_pFont, 1);
    // Each line ends on a whole character, so a double-byte name is never split between lines.
    const std::vector<GUtString> lines = TCtUiCommonDialog::WrapLines(sText, TUI_DLG_MSG_LENGTH, kLines);
    for (int iLine = 0; iLine < (int)lines.size(); ++iLine)
    {
        // Rows stand 17 pixels apart at 22, 39, 56 and 73; the fourth ends at 85, just above the
        // buttons at 90.
        auto* p = new GUiText(14, 22 + 17 * iLine, TUI_DLG_MSG_LENGTH, 12, this, lines[(size_t)iLine],
                              GUiText::ALIGN_LEFT, *m_pFont, TRUE);
        p->SetLayerOffset(GetLayerOffset() + 2);
        p->Create();
        m_pLine[iLine] = p;
    }
    m_pLine[lines.size() - 1]->Visible(TRUE, TRUE);
}

void TCtUiRecruitDialog::ShowApplicant(const GUtString& sName)
{
    GUtString sText = sName;
    sText += GameString(1463, " が入隊を申請してきました。入隊を許可しますか？");
    SetMessage(sText);
    m_pOK->Visible(TRUE, TRUE);
    m_pOK->Enable(TRUE, TRUE);
    m_pCancel->Visible(TRUE, TRUE);
    m_pCancel->Enable(TRUE, TRUE);
    Visible(TRUE, TRUE);
}

void TCtUiRecruitDialog::Close()
{
    Visible(FALSE, TRUE);
}

void TCtUiRecruitDialog::Accept()
{
    Qm::CGroupSystemCT* pRecruits = Recruits();
    // If there is no system or it turns the request down, the dialog stays open and the wanted
    // count stays as it was.
    if (!pRecruits || !pRecruits->RequestInductionOpinion(TRUE))
        return;
    TCtUiSystem* pUi = GetUISystem();
    // The cast gives null both for an absent editor and for another type of screen under that
    // number; the count is then left alone.
    if (auto* pEditor = dynamic_cast<TCtUiRecruit*>(pUi ? pUi->Get(kEditor) : nullptr))
        pEditor->DecreaseRecruitCount();
    // This relies on the accepted request having ended the GROUP_RS_INDUCTION_OPINION state,
    // because OnUiClose sends a refusal while that state is still set.
    OnUiClose();
}

void TCtUiRecruitDialog::Refuse()
{
    Qm::CGroupSystemCT* pRecruits = Recruits();
    // Hides only once the refusal has been taken, so a failed request leaves the question on
    // screen to be answered again.
    if (pRecruits && pRecruits->RequestInductionOpinion(FALSE))
        Visible(FALSE, TRUE);
}

int TCtUiRecruitDialog::OnLClick(GUiObject* pView)
{
    // The null test matters: a null view would otherwise match a button pointer that is null.
    if (pView && pView == m_pOK)
        Accept();
    else if (pView && (pView == m_pCancel || pView == m_pClose))
        Refuse();
    else
        return 0;
    return 1;
}

int TCtUiRecruitDialog::OnKeyDown(BYTE uKey)
{
    switch (uKey & 0xFF)
    {
    case 13:
        Accept();
        return 1;
    case 27:
        Refuse();
        return 1;
    default:
        return 0;
    }
}

// Unlike OnUiClose this gives no answer, so a question still open in the recruitment system stays
// open.
void TCtUiRecruitDialog::ResetUI()
{
    Visible(FALSE, TRUE);
}

void TCtUiRecruitDialog::OnUiClose()
{
    // An open question left unanswered would hold back every later applicant.
    Qm::CGroupSystemCT* pRecruits = Recruits();
    // The state test keeps a window that closes after its question was answered from sending a
    // second answer.
    if (pRecruits && pRecruits->GetState(GROUP_RS_INDUCTION_OPINION))
        pRecruits->RequestInductionOpinion(FALSE);
    Visible(FALSE, TRUE);
}
