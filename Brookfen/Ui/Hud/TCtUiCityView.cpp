/*
 * Lays a city name, a caption for each building kind and a close button over the 3D view, and
 * passes input on to the city viewer or the stage. SetCityViewer stores the viewer and moves the
 * captions to the projected kind centres; Visible then shows those the viewer calls valid. Visible
 * does not move captions, so the viewer is to be set before the screen is shown. The viewer is
 * borrowed and not deleted here, while the buttons and captions are owned.
 */
#include "Brookfen/Ui/Hud/TCtUiCityView.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtCityViewer.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);
const GUiColor kInk(15, 15, 15);
const GUiColor kGrey(128, 128, 128);
} // namespace

TCtUiCityView::TCtUiCityView(TCtGameStage* pStage, int iX, int iY, int iW, int iH, const GUiColor& colorKey,
                             BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, iW, iH, GUtString(), colorKey, bUseColorKey, bVisible, pParent, FALSE), m_pStage(pStage)
{
    const int iLayer = GetLayerOffset() + 1;
    // Positions count from the right and bottom edges: this button ends 40 pixels from the right,
    // the close button 20 from the right and 16 from the bottom.
    m_pNameButton = new GUiTouch(iW - 160, 38, 120, 30, this, GUtString(), GUiText::ALIGN_CENTER);
    m_pNameButton->Font(GUiFont(g_sStandardFont1, 24, 24, 1, 0, kInk, kInk, TRUE, FALSE));
    m_pNameButton->BackgroundColor(kGrey);
    m_pNameButton->SetImageOpaque(0.5f);
    m_pNameButton->SetLayerOffset(iLayer);

    m_pCloseButton = new GUiTouch(iW - 100, iH - 60, 80, 44, this);
    m_pCloseButton->SetImage("UIFRAB01");
    m_pCloseButton->SetImageColorKey(kColorKey, TRUE);
    m_pCloseButton->SetLayerOffset(iLayer);

    const GUiFont captionFont(g_sStandardFont1, 18, 18, 1, 0, kInk, kInk, FALSE, FALSE);
    for (int i = 0; i < kKinds; ++i)
    {
        // String ids run in step with the kinds, from 145 for kind 0 to 156 for kind 11. All start
        // at 0, 0 until SetCityViewer places them.
        auto* p = new GUiText(0, 0, 80, 20, this, GameString(kFirstCaptionString + i, "No String!!!"),
                              GUiText::ALIGN_CENTER);
        p->Font(captionFont);
        p->Enable(TRUE, FALSE);
        p->BackgroundColor(kGrey);
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetLayerOffset(iLayer);
        p->SetImageOpaque(0.6f);
        m_apCaption[i] = p;
    }
    Tick(FALSE);
    Create();
    // No viewer is set yet, so this call ends after the base class part.
    Visible(FALSE, TRUE);
}

TCtUiCityView::~TCtUiCityView()
{
    delete m_pNameButton;
    delete m_pCloseButton;
    for (GUiText*& p : m_apCaption)
    {
        delete p;
        p = nullptr;
    }
}

TCtGameStage* TCtUiCityView::_Stage() const
{
    // The UI system is kept from one region's stage to the next: its current stage is the one to reach,
    // never the one the screen was made with, which may be gone.
    if (auto* pUI = dynamic_cast<TCtGameUiSystem*>(m_pUISystem))
        return pUI->GetGameStage();
    // Reached when m_pUISystem is null or of another type. A null stage from the UI system is
    // returned as it is, so callers must check.
    return m_pStage;
}

// With null the captions are left as they are, and Visible no longer reaches them, so hide the
// screen before dropping the viewer.
void TCtUiCityView::SetCityViewer(TCtCityViewer* pViewer)
{
    m_pViewer = pViewer;
    if (!pViewer)
        return;
    // The centres are refreshed before the loop reads them.
    pViewer->UpdateKindCentres();
    TCtGameStage* pStage = _Stage();
    TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr;
    for (int i = 0; i < kKinds; ++i)
    {
        float fX = 0.0f;
        float fY = 0.0f;
        int bValid = 0;
        // A kind the viewer cannot answer for keeps its caption untouched, unlike one with an
        // invalid centre, which is hidden.
        if (!pViewer->GetKindCentre(i, fX, fY, bValid))
            continue;
        if (!bValid)
        {
            m_apCaption[i]->Visible(FALSE, TRUE);
            continue;
        }
        const float afPos[3] = {fX, fY, 0.0f};
        // Without a 3D control these values stay and put the caption off the screen.
        int iSX = -999;
        int iSY = -999;
        if (pControl)
            pControl->WorldToScreen(iSX, iSY, afPos);
        m_apCaption[i]->MoveTo(iSX, iSY);
        m_apCaption[i]->Visible(TRUE, TRUE);
    }
}

void TCtUiCityView::Visible(BOOL bShow, BOOL bSecond)
{
    // The base runs first and regardless of the viewer, so the window itself can be hidden when
    // none is set.
    TCtUiBase::Visible(bShow, bSecond);
    if (!m_pViewer)
        return;
    m_pCloseButton->Visible(bShow, TRUE);
    if (bShow)
    {
        for (int i = 0; i < kKinds; ++i)
            m_apCaption[i]->Visible(m_pViewer->IsKindValid(i) ? TRUE : FALSE, TRUE);
        m_pNameButton->Caption(m_pViewer->GetCityName());
        m_pNameButton->Visible(TRUE, TRUE);
    }
    else
    {
        for (GUiText* p : m_apCaption)
            p->Visible(FALSE, TRUE);
        m_pNameButton->Visible(FALSE, TRUE);
    }
}

int TCtUiCityView::OnLClick(GUiObject* pChild)
{
    if (!m_pViewer)
        return 0;
    if (pChild == m_pCloseButton)
    {
        TCtGameStage* pStage = _Stage();
        // The stage ends the city view mode, and its result becomes the answer to the click.
        return pStage ? pStage->HideCityView() : 0;
    }
    for (int i = 0; i < kKinds; ++i)
        if (pChild == m_apCaption[i])
        {
            // The loop index is the kind, as m_apCaption is filled in kind order.
            m_pViewer->SelectKind(i);
            return 0;
        }
    return 1;
}

int TCtUiCityView::OnEvent(GUiObject* /*pSource*/, const GUiEvent& e)
{
    if (!m_pViewer)
        return 0;
    TCtGameStage* pStage = _Stage();
    switch (e.EventID())
    {
    case GUIEVENT_MOUSE_MOVE:
        return 1;
    case GUIEVENT_L_MOUSE_UP:
        return m_pViewer->OnLMouseDown(e.Argu0(), e.Argu1());
    case GUIEVENT_L_MOUSE_DOWN:
        return m_pViewer->OnLMouseUp(e.Argu0(), e.Argu1());
    case GUIEVENT_KEY_UP:
        // Keys go to the stage the screen serves now; without one the answer is 0.
        return pStage ? pStage->OnKeyUp(e.Argu2()) : 0;
    case GUIEVENT_KEY_DOWN:
        return pStage ? pStage->OnKeyDown(e.Argu2()) : 0;
    default:
        return 0;
    }
}
