/*
 * Builds the loading screen's views when it opens and deletes them when it closes, so a closed
 * screen is just a hidden window. OnUiOpen sizes the window to the current resolution, fits the
 * picture with FitFor and starts the tip timer. OnControl then renews the tip and steps the
 * indicator until OnUiClose. m_bOpen guards these three methods, since it tells whether the views
 * exist.
 */
#include "Brookfen/Ui/Character/TCtUiLoading.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Character/TCtUiCharacterWidgets.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/Math/GMhScalar.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
using CharacterUi::kColorKey;

void HideQuietly(GUiView* p)
{
    p->Enable(FALSE, FALSE);
    p->Visible(FALSE, TRUE);
}
} // namespace

TCtUiLoading::TCtUiLoading(GUiView* pParent, int /*iID*/)
    : TCtUiBase(0, 0, 800, 600, GUtString(), kColorKey, TRUE, TRUE, pParent, FALSE)
{
    CanBeCloseByESC(false);
    Layer(0xfffe);
    WindowMovable(FALSE);
    SetTopWindowLayer(4);
    Create();
    Visible(FALSE, TRUE);
}

TCtUiLoading::~TCtUiLoading()
{
    _DeleteViews();
}

// The smaller of the two ratios is taken, so the whole picture fits and the rest is split evenly
// on both sides. For 1600 x 1200 the ratios are 1.25 and 1.67: the scale is 1.25, the picture 1600
// x 900, and the offsets 0 and 150.
TCtUiLoading::Fit TCtUiLoading::FitFor(int iWidth, int iHeight)
{
    const float fX = static_cast<float>(iWidth) / DESIGN_WIDTH;
    const float fY = static_cast<float>(iHeight) / DESIGN_HEIGHT;
    Fit fit;
    fit.fScale = fX > fY ? fY : fX;
    const double dScale = fit.fScale;
    fit.iX0 = static_cast<int>(iWidth / 2.0 - dScale * DESIGN_WIDTH / 2);
    fit.iY0 = static_cast<int>(iHeight / 2.0 - dScale * DESIGN_HEIGHT / 2);
    return fit;
}

// Setting the pointers to null lets the destructor run this again after a close without deleting a
// view twice.
void TCtUiLoading::_DeleteViews()
{
    delete m_pPicture;
    m_pPicture = nullptr;
    delete m_pTipLabel;
    m_pTipLabel = nullptr;
    delete m_pTipBoard;
    m_pTipBoard = nullptr;
    delete m_pIndicator;
    m_pIndicator = nullptr;
    delete m_pBackground;
    m_pBackground = nullptr;
}

GUtString TCtUiLoading::GetRandomTip()
{
    if (!g_pCommonData)
        return GUtString();
    TCtLoadingTipTable& table = g_pCommonData->m_LoadingTipTable;
    const int iID = GMhRand(0, table.Size() - 1, -1, 60, 5);
    const auto* pTipEntry = static_cast<const TCtLoadingTipTableEntry*>(table.FindEntry(iID));
    // A table whose ids do not run from 0 gives no tip instead of reading a missing row.
    if (!pTipEntry)
    {
        debug_out.DisplayMsg(1, "TCtUiLoading", "GetRandomTip: no loading tip %d among %d rows", iID,
                             table.Size());
        return GUtString();
    }
    return pTipEntry->m_sText;
}

// Needs an existing tip board: OnUiOpen has just made it and OnControl tests for it.
void TCtUiLoading::_ShowTip()
{
    const GUtString sTip = GetRandomTip();
    if (!sTip.IsEmpty())
        m_pTipBoard->AddMessage(sTip);
}

void TCtUiLoading::OnUiOpen()
{
    // A second open without a close would overwrite the view pointers and lose the views they
    // hold.
    if (m_bOpen)
        return;
    const int W = g_iResolutionX;
    const int H = g_iResolutionY;
    const int L = Layer();
    SetSize(W, H);

    m_pBackground = CharacterUi::KeyedView(0, 0, 20, 20, this, "uiloadpic00", L + 1);
    // The extra 2 makes the 20 x 20 image overlap the window by 40 pixels: for a width of 800 the
    // factor is 42, which gives 840.
    m_pBackground->Scale(static_cast<float>(W / 20.0 + 2), static_cast<float>(H / 20.0 + 2));

    const GUtString sPicture = g_pCommonData ? g_pCommonData->GetRandomLoadingImage() : GUtString();
    const Fit fit = FitFor(W, H);
    if (!sPicture.IsEmpty())
    {
        m_pPicture = CharacterUi::KeyedView(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT, this, sPicture.c_str(), L + 2);
        m_pPicture->Scale(fit.fScale, fit.fScale);
        m_pPicture->MoveTo(fit.iX0, fit.iY0);
    }

    const GUiFont font(g_sStandardFont1, 12, 12, 1, 0, GUiColor(15, 15, 15), GUiColor(255, 0, 0), FALSE,
                       FALSE);
    const double dScale = fit.fScale;
    int iTipX = static_cast<int>(dScale * 100);
    const int iTipY = static_cast<int>(dScale * 543 + fit.iY0);
    m_pTipLabel = new GUiText(iTipX, iTipY, 52, 15, this, GameString(1259, "L_Tip"), GUiText::ALIGN_LEFT);
    m_pTipLabel->BackgroundColor(kColorKey);
    m_pTipLabel->SetImageColorKey(kColorKey, TRUE);
    m_pTipLabel->Font(font);
    m_pTipLabel->SetLayerOffset(L + 3);
    m_pTipLabel->Create();

    iTipX += 52;
    m_pTipBoard = new GUiMessageBoardEx(iTipX, iTipY, 400, 32, 15, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, this,
                                        nullptr, FALSE);
    m_pTipBoard->Font(font);
    m_pTipBoard->LockBoardAtEnd(FALSE);
    m_pTipBoard->SetLayerOffset(L + 3);
    m_pTipBoard->BackgroundColor(GUiColor(255, 0, 0));
    m_pTipBoard->SetImageColorKey(kColorKey, TRUE);
    m_pTipBoard->Visible(TRUE, TRUE);
    _ShowTip();
    m_pTipBoard->Create();
    m_pTipBoard->OnTick(1);

    m_pIndicator = CharacterUi::KeyedView(static_cast<int>(dScale * 865), static_cast<int>(dScale * 540 + fit.iY0),
                                          214, 26, this, "uiloadindmov", L + 3);
    m_iFrame = 0;

    // The tip and indicator views are hidden after the window is shown, so hidden is the last
    // state set on them.
    Visible(TRUE, TRUE);
    HideQuietly(m_pTipLabel);
    HideQuietly(m_pTipBoard);
    HideQuietly(m_pIndicator);
    LayerSort();
    m_bOpen = true;
    m_TipTimer.SetInterval(3.0f);
    m_TipTimer.Enable(TRUE);
    m_TipTimer.Reset(FALSE);
}

void TCtUiLoading::OnControl(int iSteps)
{
    if (!m_bOpen)
        return;
    if (m_TipTimer.IsTimeUp() && m_pTipBoard)
    {
        m_pTipBoard->Reset();
        _ShowTip();
        m_pTipBoard->OnTick(1);
        m_TipTimer.Reset(FALSE);
    }
    m_iTickSum += iSteps;
    // At most one frame is stepped per call and the remainder is kept: 70 ticks from a sum of 0
    // step once and leave 40, so the next call steps again.
    if (m_iTickSum >= TICKS_PER_FRAME)
    {
        m_iTickSum -= TICKS_PER_FRAME;
        // The frame is shown before it is advanced, so m_iFrame holds the next frame to show, not
        // the visible one.
        if (m_pIndicator)
            m_pIndicator->ImageClip(0, m_iFrame, 0);
        m_iFrame = (m_iFrame + 1) % INDICATOR_FRAMES;
    }
}

void TCtUiLoading::OnUiClose()
{
    if (!m_bOpen)
        return;
    _DeleteViews();
    Visible(FALSE, TRUE);
    m_TipTimer.Enable(FALSE);
    m_bOpen = false;
}
