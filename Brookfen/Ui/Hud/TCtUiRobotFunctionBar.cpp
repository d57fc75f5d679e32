/*
 * Runs a folding bar of seven keys that open other screens or ask for the form switch. m_Slide
 * holds the keys and tabs and does the folding, while this class supplies the images, the tips and
 * the actions. OnControl refreshes the looks of two keys on each call, then either blinks the
 * "new" mark or, during a slide, moves the bar. The mark is a separate view over key 0, so it has
 * to follow the folding through the two callbacks set in the constructor.
 */
#include "Brookfen/Ui/Hud/TCtUiRobotFunctionBar.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiTouch.h"

#include <algorithm>

namespace
{
const TCtFunctionBarSlide::Stage kRobotFold[] = {{-56, 16}, {-152, 8}, {-184, 4}, {-196, 2}};
// The index ties this image to the tip in kRobotTips and to the case in OnLClick, and
// _UpdateKeyLooks addresses keys 1 and 6 directly, so a change of order must be made in all these
// places.
const char* const kRobotKeys[TCtUiRobotFunctionBar::kKeys] = {
    "uim_present", "uimlimitover", "uim05_ptsearch", "uiquestmenu", "uiactivemenu", "uimapmenu", "uim06bn01_24x96"};
const int kRobotTips[TCtUiRobotFunctionBar::kKeys] = {2095, 1815, 1462, 1265, 1266, 1267, 1121};

// Passing the same frame three times, as with 3, 3, 3, gives a key that shows no reaction to the
// mouse.
void Frames(GUiTouch* p, int iIdle, int iOver, int iPressed)
{
    p->SetImageSequence(0, 0, iIdle, 0.0f);
    p->SetImageSequence(2, 0, iOver, 0.0f);
    p->SetImageSequence(3, 0, iPressed, 0.0f);
    p->SetState(0);
}

TCtPlayerSystem* Players()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetPlayerSystem() : nullptr;
}
} // namespace

TCtUiRobotFunctionBar::TCtUiRobotFunctionBar(int iX, int iY, int iW, int iH, const GUtString&,
                                             const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                                             GUiView* pParent, BOOL bCreateNow)
    : TCtUiBase(iX, iY, iW, iH, GUtString(), colorKey, bUseColorKey, bVisible, pParent, bCreateNow)
{
    m_Slide.Build(*this, "UIM05002_2", kRobotKeys, kKeys, iW - 23, 154);
    for (int i = 0; i < kKeys; ++i)
        AddTip(m_Slide.m_pFunctionKey[i], GameString(kRobotTips[i], "No Tip"));
    m_pNewMark = new GUiView(18 + TUI_SYS_FUNCTION_KEY_LOGINBONUS * 33, 19, 24, 24, this);
    m_pNewMark->SetImage("uim_new");
    m_pNewMark->SetImageColorKey(GUiColor(255, 0, 255), TRUE);
    m_pNewMark->SetLayerOffset(GetLayerOffset() + 2);
    m_pNewMark->Create();
    m_pNewMark->Visible(FALSE, FALSE);
    AddTip(m_pNewMark, GameString(2095, "No Tip"));
    // The callbacks are plain functions without captures, so they get the bar back through
    // m_pOwner; it must be set before a slide calls them.
    m_Slide.m_pOwner = this;
    m_Slide.m_pOnFolded = [](void* p) { static_cast<TCtUiRobotFunctionBar*>(p)->m_pNewMark->Visible(FALSE, FALSE); };
    m_Slide.m_pOnUnfolding = [](void* p) {
        auto* pBar = static_cast<TCtUiRobotFunctionBar*>(p);
        pBar->m_pNewMark->Visible(pBar->m_bNewMark ? TRUE : FALSE, FALSE);
    };
}

TCtUiRobotFunctionBar::~TCtUiRobotFunctionBar()
{
    RemoveTip(m_pNewMark);
    delete m_pNewMark;
    m_Slide.Delete(*this);
}

void TCtUiRobotFunctionBar::Visible(BOOL bShow, BOOL bSecond)
{
    GUiWindow::Visible(bShow, bSecond);
    m_Slide.AfterVisible(bShow);
}

void TCtUiRobotFunctionBar::SetLoginBonusNewMark(int iFlag)
{
    // The wish is remembered even during a slide, when the mark stays hidden; the unfolding
    // callback reads it later.
    m_bNewMark = iFlag ? TRUE : FALSE;
    m_pNewMark->Visible((iFlag && !m_Slide.m_bSliding) ? TRUE : FALSE, FALSE);
}

TPrPlayer* TCtUiRobotFunctionBar::_Me()
{
    TCtPlayerSystem* pPlayers = Players();
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

int TCtUiRobotFunctionBar::_CanRobotSwitch()
{
    TCtPlayerSystem* pPlayers = Players();
    return pPlayers ? pPlayers->CanRobotSwitch() : 0;
}

void TCtUiRobotFunctionBar::_AskRobotSwitch()
{
    if (TCtPlayerSystem* pPlayers = Players())
        pPlayers->AskRobotSwitch();
}

int TCtUiRobotFunctionBar::OnLClick(GUiObject* pChild)
{
    if (m_Slide.ClickTab(pChild))
        return 1;
    int iKey = m_Slide.KeyOf(pChild);
    // The mark lies over the login bonus key and receives the click in its place, so it is treated
    // as that key.
    if (pChild && pChild == m_pNewMark)
        iKey = TUI_SYS_FUNCTION_KEY_LOGINBONUS;
    auto toggle = [this](int iScreen) {
        if (TCtUiBase* p = m_pUISystem ? m_pUISystem->Get(iScreen) : nullptr)
            p->UIOnOffSwitch();
    };
    switch (iKey)
    {
    case 0:
        toggle(kLoginBonusScreen);
        break;
    case 1:
        // A limit-over state of -1, or no own player, leaves the gauge screen closed, in line with
        // the greyed look chosen in _UpdateKeyLooks.
        if (TPrPlayer* pMe = _Me(); pMe && pMe->IsLimitOver() != -1)
            toggle(kLimitGaugeScreen);
        break;
    case 2:
        toggle(kRecruitScreen);
        break;
    case 3:
        toggle(kQuestLogScreen);
        break;
    case 4:
        toggle(kEventScreen);
        break;
    case 5:
        toggle(kMapScreen);
        break;
    case 6:
        _AskRobotSwitch();
        break;
    default:
        break;
    }
    return 1;
}

void TCtUiRobotFunctionBar::_UpdateKeyLooks()
{
    TPrPlayer* pMe = _Me();
    if (!pMe)
        return;
    GUiTouch* pSwitch = m_Slide.m_pFunctionKey[6];
    // Robot form is tested first, so a robot gets the highlighted frames even when no switch is
    // possible at the moment.
    if (pMe->IsRobot())
        Frames(pSwitch, 1, 1, 2);
    else if (_CanRobotSwitch())
        Frames(pSwitch, 0, 1, 2);
    else
        Frames(pSwitch, 3, 3, 3);
    GUiTouch* pLimit = m_Slide.m_pFunctionKey[1];
    if (pMe->IsLimitOver() == -1 || pMe->IsRobot())
        Frames(pLimit, 3, 3, 3);
    else
        Frames(pLimit, 0, 1, 2);
}

void TCtUiRobotFunctionBar::OnControl(int iSteps)
{
    _UpdateKeyLooks();
    if (!m_Slide.m_bSliding)
    {
        // The mark fades by 0.04 per call, whatever iSteps is: from 1.0 to 0.96 and on to 0 in
        // about 25 calls, then the sign turns and it brightens again. The clamp makes the ends
        // exact, so the turn is not missed.
        m_fNewMarkAlpha = std::clamp(m_fNewMarkAlpha + m_fNewMarkAlphaStep, 0.0f, 1.0f);
        if (m_fNewMarkAlpha <= 0.0f || m_fNewMarkAlpha >= 1.0f)
            m_fNewMarkAlphaStep = -m_fNewMarkAlphaStep;
        m_pNewMark->SetOpaque(m_fNewMarkAlpha);
        return;
    }
    m_Slide.Step(*this, iSteps, kRobotFold, -196, -140);
}
