/*
 * Slides a function-key bar out to the left and back, and opens screens from its keys.
 * TCtFunctionBarSlide holds the views and the fold state; a click on a tab only sets m_bSliding,
 * and the movement happens later in Step, one stage step per update. m_bFolded picks the direction
 * and flips only once the slide has finished. TCtUiSysFunctionBar builds the slide in its
 * constructor, passes clicks, updates and visibility on to it, and calls Delete while the bar
 * itself still exists.
 */
#include "Brookfen/Ui/Hud/TCtUiSysFunctionBar.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);

// Frame 0 idle, 1 under the mouse, 2 pressed.
void StateFrames(GUiTouch* p, int iIdle, int iOver, int iPressed)
{
    p->SetImageSequence(0, 0, iIdle, 0.0f);
    p->SetImageSequence(2, 0, iOver, 0.0f);
    p->SetImageSequence(3, 0, iPressed, 0.0f);
}

template <class V> V* Child(TCtUiBase& bar, int iX, int iY, int iW, int iH, const char* pImage, int iLayer)
{
    V* p = new V(iX, iY, iW, iH, &bar);
    p->SetImage(pImage);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(bar.GetLayerOffset() + iLayer);
    p->Create();
    return p;
}

// Each stage runs until x is no longer above its bound. From x = 0, 12 moves of 16 reach -192, 12
// of 8 reach -288, 8 of 4 reach -320 and 6 of 2 reach -332: 38 updates in all, slowing towards the
// end.
const TCtFunctionBarSlide::Stage kSysFold[] = {{-192, 16}, {-288, 8}, {-320, 4}, {-332, 2}};
// Image, screen and tip of a key share one index, so a new order must be made in all three: key 1
// has uim05b00, screen 49 and game string 781.
const char* const kSysKeys[TCtUiSysFunctionBar::kKeys] = {"uim05a00", "uim05b00", "uim05c00", "uim05d00",
                                                           "uim05e00", "uim05f00", "uim05g00", "uim05h00",
                                                           "uim05i00", "uim05j00"};
// Screens of the system bar's keys.
const int kSysScreens[TCtUiSysFunctionBar::kKeys] = {2, 49, 11, 58, 52, 65, 15, 57, 106, 29};
} // namespace

void TCtFunctionBarSlide::Build(TCtUiBase& bar, const char* pStrip, const char* const* ppKeyImages, int iKeys,
                                int iCloseTabX, int iOpenTabX)
{
    // m_pFunctionKey has ten places, so iKeys must not exceed 10.
    m_iKeys = iKeys;
    m_pBackground = Child<GUiView>(bar, 0, 0, bar.Width(), bar.Height(), pStrip, 0);
    for (int i = 0; i < iKeys; ++i)
    {
        GUiTouch* p = new GUiTouch(18 + i * 33, 19, 24, 24, &bar, GUtString(), 2);
        p->SetImage(ppKeyImages[i]);
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetLayerOffset(bar.GetLayerOffset() + 1);
        StateFrames(p, 0, 1, 2);
        bar.AddCursor(p, 1);
        p->Create();
        m_pFunctionKey[i] = p;
    }
    m_pCloseTab = Child<GUiTouch>(bar, iCloseTabX, 16, 14, 30, "uim05300", 1);
    StateFrames(m_pCloseTab, 0, 1, 2);
    // The open tab shares its place with the animation. With the system bar folded to -332, its x
    // of 346 comes out at 14, so it can still be clicked.
    m_pOpenTab = Child<GUiTouch>(bar, iOpenTabX, 5, 22, 43, "uim05100", 2);
    m_pOpenTab->Visible(FALSE, FALSE);
    m_pOpenAnim = Child<GUiView>(bar, iOpenTabX, 5, 22, 43, "uim05200", 2);
    m_pOpenAnim->Visible(FALSE, FALSE);
}

// Sets only the flag: a second click during a slide neither restarts nor reverses it, as m_bFolded
// decides the direction.
BOOL TCtFunctionBarSlide::ClickTab(const GUiObject* pChild)
{
    if (!pChild || (pChild != m_pCloseTab && pChild != m_pOpenTab))
        return FALSE;
    m_bSliding = TRUE;
    return TRUE;
}

int TCtFunctionBarSlide::KeyOf(const GUiObject* pChild) const
{
    for (int i = 0; i < m_iKeys; ++i)
        if (pChild && pChild == m_pFunctionKey[i])
            return i;
    return -1;
}

void TCtFunctionBarSlide::Delete(TCtUiBase& bar)
{
    for (GUiTouch*& p : m_pFunctionKey)
    {
        if (p)
        {
            bar.RemoveTip(p);
            bar.RemoveCursor(p);
        }
        delete p;
        p = nullptr;
    }
    delete m_pBackground;
    delete m_pCloseTab;
    delete m_pOpenTab;
    delete m_pOpenAnim;
    m_pBackground = m_pOpenAnim = nullptr;
    m_pCloseTab = m_pOpenTab = nullptr;
}

void TCtFunctionBarSlide::ShowKeys(BOOL bShow)
{
    for (int i = 0; i < m_iKeys; ++i)
        m_pFunctionKey[i]->Visible(bShow, FALSE);
}

// Sorts out the children after the window has been shown: folded leaves only the open tab,
// unfolded hides that tab and its animation. The null background covers a call before Build or
// after Delete.
void TCtFunctionBarSlide::AfterVisible(BOOL bShow)
{
    if (!bShow || !m_pBackground)
        return;
    if (m_bFolded)
    {
        ShowKeys(FALSE);
        m_pBackground->Visible(FALSE, FALSE);
        m_pCloseTab->Visible(FALSE, FALSE);
        m_pOpenAnim->Visible(FALSE, FALSE);
    }
    else
    {
        m_pOpenAnim->Visible(FALSE, FALSE);
        m_pOpenTab->Visible(FALSE, FALSE);
    }
}

void TCtFunctionBarSlide::Step(TCtUiBase& bar, int iSteps, const Stage* pFold, int iFoldEnd, int iFoldPlace)
{
    if (!m_bSliding)
        return;
    const int iX = bar.LX();
    const int iY = bar.LY();
    if (!m_bFolded)
    {
        for (int s = 0; s < 4; ++s)
            if (iX > pFold[s].iBound)
            {
                bar.MoveTo(iX - pFold[s].iStep, iY);
                return;
            }
        if (iFoldPlace != iFoldEnd)
            bar.MoveTo(iFoldPlace, iY);
        ShowKeys(FALSE);
        m_pBackground->Visible(FALSE, FALSE);
        m_pCloseTab->Visible(FALSE, FALSE);
        m_pOpenTab->Tick(1);
        m_pOpenTab->ImageClip(0, 0, 0);
        m_pOpenTab->ImageLoopType(1, 10.0f, 0);
        m_pOpenTab->SetLayerOffset(bar.GetLayerOffset() + 2);
        m_pOpenTab->Visible(TRUE, FALSE);
        bar.LayerSort();
        m_bFolded = TRUE;
        m_bSliding = FALSE;
        // Arms the animation for the next unfolding, which plays it before the bar moves.
        m_bOpenAnimating = TRUE;
        if (m_pOnFolded)
            m_pOnFolded(m_pOwner);
        return;
    }
    m_pBackground->Visible(FALSE, FALSE);
    m_pOpenTab->Visible(FALSE, FALSE);
    m_pOpenAnim->Visible(TRUE, FALSE);
    if (m_pOnUnfolding)
        m_pOnUnfolding(m_pOwner);
    if (m_bOpenAnimating)
    {
        m_iAnimStep += iSteps;
        // With iSteps 1 the count passes the limit of 3 on the fourth update, so the eight frames
        // take 32 updates. The bar does not move until the last of them has been set.
        if (m_iAnimStep > m_iAnimStepLimit)
        {
            m_pOpenAnim->ImageClip(0, m_iAnimFrame, 0);
            ++m_iAnimFrame;
            m_iAnimStep = 0;
            if (m_iAnimFrame >= 8)
            {
                m_iAnimFrame = 0;
                m_bOpenAnimating = FALSE;
            }
        }
        return;
    }
    m_pOpenAnim->Visible(FALSE, FALSE);
    m_pBackground->Visible(TRUE, FALSE);
    ShowKeys(TRUE);
    // The system bar's fold mirrored: from -332 the stages end at -140, -44, -12 and 0, again 38
    // updates.
    static const Stage kUnfold[] = {{-140, 16}, {-44, 8}, {-12, 4}, {0, 2}};
    for (const Stage& s : kUnfold)
        if (iX < s.iBound)
        {
            bar.MoveTo(iX + s.iStep, iY);
            return;
        }
    m_pCloseTab->Visible(TRUE, FALSE);
    bar.LayerSort();
    m_bFolded = FALSE;
    m_bSliding = FALSE;
}

TCtUiSysFunctionBar::TCtUiSysFunctionBar(int iX, int iY, int iW, int iH, const GUtString&,
                                         const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                                         GUiView* pParent, BOOL bCreateNow)
    : TCtUiBase(iX, iY, iW, iH, GUtString(), colorKey, bUseColorKey, bVisible, pParent, bCreateNow)
{
    m_Slide.Build(*this, "UIM05000", kSysKeys, kKeys, 353, 346);
    for (int i = 0; i < kKeys; ++i)
        AddTip(m_Slide.m_pFunctionKey[i], GameString(780 + i, ""));
}

TCtUiSysFunctionBar::~TCtUiSysFunctionBar()
{
    m_Slide.Delete(*this);
}

void TCtUiSysFunctionBar::Visible(BOOL bShow, BOOL bSecond)
{
    GUiWindow::Visible(bShow, bSecond);
    m_Slide.AfterVisible(bShow);
}

int TCtUiSysFunctionBar::OnLClick(GUiObject* pChild)
{
    if (m_Slide.ClickTab(pChild))
        return 1;
    const int iKey = m_Slide.KeyOf(pChild);
    TCtUiBase* pScreen = (iKey >= 0 && m_pUISystem) ? m_pUISystem->Get(kSysScreens[iKey]) : nullptr;
    if (!pScreen)
        return 1;
    // The item screen is an empty window that manages separate pages, so the backpack is opened
    // through its own switch.
    if (iKey == 1)
    {
        if (auto* pItem = dynamic_cast<TCtUiItem*>(pScreen))
            pItem->BackpackOnOffSwitch();
    }
    else if (iKey == 4)
        pScreen->Visible(pScreen->IsVisible() ? FALSE : TRUE, TRUE);
    else if (iKey == 7)
    {
        if (pScreen->IsVisible())
            pScreen->CloseUi();
        else
            pScreen->ShowUi();
    }
    else
        pScreen->UIOnOffSwitch();
    return 1;
}

void TCtUiSysFunctionBar::OnControl(int iSteps)
{
    // Both end values are -332, where the last stage stops, so Step makes no final jump.
    m_Slide.Step(*this, iSteps, kSysFold, -332, -332);
}
