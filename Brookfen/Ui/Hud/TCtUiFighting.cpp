/*
 * Draws the combat display over the world: bars for the own character and the target, timing bars,
 * fading texts, the aim icon, ground item labels and the column of status icons. Most calls set
 * state and views; OnControl then moves and fades them. World points become screen points through
 * Project, or through ProjectCached, which keeps one result. Camera flags registered with the 3D
 * control tell when places must be computed again and are cleared after use. Targets, named
 * players and ground items are looked up by id when needed, not kept as pointers.
 */
#include "Brookfen/Ui/Hud/TCtUiFighting.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Social/TGdGuildIcon.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Item/TCtItem.h"
#include "WLib/MSnNodeEx.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiBuffTip.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/TCtUiNumbers.h"
#include "KLib/UI/GUiBar.h"
#include "engine/world/LFnGameWorld.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtLog.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>

// Camera flags whose addresses RegisterCameraFlags gives to the 3D control. They are static, so
// the addresses outlive any one screen object. The label flag also serves the skill names and the
// timing bars.
int TCtUiFighting::ms_iLabelFlag = 0;
int TCtUiFighting::ms_iTargetFlag = 0;
int TCtUiFighting::ms_iBarFlag = 0;
// The one cached projection: the world point, the own position at that time and the screen point
// they gave. All callers of ProjectCached share it.
float TCtUiFighting::ms_afCacheWorld[3] = {};
float TCtUiFighting::ms_afCacheOwn[3] = {};
int TCtUiFighting::ms_aiCacheScreen[2] = {};

// Kinds 0 to 5 hold items from the limitation table and kind 6 holds skill effects. A kind out of
// range has 0 slots, so loops over it do nothing and StatusIcon and StatusID refuse any slot of
// it.
int TCtStatusSlotCount(int iKind)
{
    static const int kSlots[TCtUiFighting::kStatusKinds] = {8, 4, 9, 9, 4, 9, 25};
    return iKind >= 0 && iKind < TCtUiFighting::kStatusKinds ? kSlots[iKind] : 0;
}

namespace
{
const GUiColor kPurple(255, 0, 255);

TCtGameStage* Stage()
{
    return TCtGameStage::GameStage();
}

TCtPlayer* Me()
{
    TCtGameStage* pStage = Stage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

GUiBar* MakeBar(GUiView* pParent, int x, int y, const char* pBackground, const char* pBar, int iMax, int iValue)
{
    auto* p = new GUiBar(x, y, TCtUiFighting::BAR_WIDTH, 6, pParent);
    if (pBackground)
    {
        p->SetImage(pBackground);
        p->SetImageColorKey(kPurple, TRUE);
    }
    p->SetFgImage(pBar, 0);
    p->SetFgImageColorKey(kPurple, TRUE);
    p->MinValue(0);
    p->MaxValue(iMax);
    p->CurValue(iValue);
    p->Create();
    return p;
}

GUiText* MakeLine(GUiView* pParent, int iWidth, const GUiFont& font)
{
    auto* p = new GUiText(0, 0, iWidth, 13, pParent, GUtString(""), GUiText::ALIGN_LEFT);
    p->Font(font);
    p->BackgroundColor(kPurple);
    p->SetImageColorKey(kPurple, TRUE);
    p->Create();
    p->Visible(FALSE, TRUE);
    return p;
}

void Hide(GUiView* p)
{
    if (p && p->IsVisible())
        p->Visible(FALSE, TRUE);
}

// Tenths of a second, truncated toward zero.
int Tenths(float fSeconds)
{
    return TCtUiNumbers::TruncClamped(fSeconds * 10.0f);
}

// A bar's time whose tenths (and the timed bar's minimum) fit an int; NaN and infinities do not.
bool BarTime(float fSeconds)
{
    // The bars count ten units per second, and the minimum in ShowTimedBar takes 0.625 per second:
    // 30 s give 300 and -18.75. Testing both here lets callers refuse a time before they change a
    // bar or a timer.
    int i = 0;
    return TCtUiNumbers::TruncToInt(fSeconds * 10.0f, INT_MIN, INT_MAX, i) &&
           TCtUiNumbers::TruncToInt(-(fSeconds * 30.0f) / 48.0f, INT_MIN, INT_MAX, i);
}

float Remaining(const GUtTimer& timer)
{
    // Negative once the timer has run past its interval; UpdateTimerBars tests IsTimeUp before it
    // draws the value.
    return timer.GetInterval() - timer.GetElapsedTime();
}
} // namespace

TCtUiFighting::TCtUiFighting(int iX, int iY, int iW, int iH, const GUtString& sImage,
                             const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bVisible, pParent)
{
    m_pOwnHPBar = MakeBar(this, 375, 345, "mainbar05", "mainbar03", 31, 15);
    m_pOwnMPBar = MakeBar(this, 375, 345, "mainbar05", "mainbar04", 31, 15);
    m_pTargetHPBar = MakeBar(this, 375, 345, "mainbar05", "mainbar03", 31, 31);
    m_pTargetHPBar->Visible(FALSE, TRUE);
    m_pTargetMPBar = MakeBar(this, 375, 345, "mainbar05", "mainbar04", 31, 31);
    m_pTargetMPBar->Visible(FALSE, TRUE);
    m_pCastBar = MakeBar(this, 0, 0, nullptr, "mainbar04", 1, 0);
    m_pCastBar->Visible(FALSE, TRUE);
    m_pTimedBar0 = MakeBar(this, 0, 0, nullptr, "mainbar03", 1, 0);
    m_pTimedBar0->Visible(FALSE, TRUE);
    m_pTimedBar1 = MakeBar(this, 0, 0, nullptr, "mainbar03", 1, 0);
    m_pTimedBar1->SetLayer(GetLayer() + 1);
    m_pTimedBar1->SetFgOpaque(0.6f);
    m_pTimedBar1->Visible(FALSE, TRUE);

    // One font object serves the target name and the player lines; UpdateTargetFrame recolours it
    // and hands it to them again.
    m_pFont = new GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
    m_pTargetName = MakeLine(this, 250, *m_pFont);
    for (GUiText*& p : m_apPlayerLine)
        p = MakeLine(this, 200, *m_pFont);

    m_pAimIcon = new GUiView(0, 0, 28, 28);
    m_pAimIcon->SetImageColorKey(kPurple, TRUE);
    m_pAimIcon->SetLayer(0xFFFF);
    m_pAimIcon->Create();
    m_pAimIcon->Visible(FALSE, TRUE);
    m_pAimArrow = new GUiView(0, 0, 28, 28, nullptr, GUtString("arrow"), 0, kPurple);
    m_pAimArrow->SetImageColorKey(kPurple, TRUE);
    m_pAimArrow->SetLayer(0xFFFF);
    m_pAimArrow->Create();
    m_pAimArrow->Visible(FALSE, TRUE);

    const GUiFont centreFont(g_sStandardFont2, 20, 20, 1, 0, GUiColor_Black, GUiColor_Black, TRUE, FALSE);
    m_pCenterMessage = new GUiText(g_iResolutionX / 2 - 92, g_iResolutionY / 2 - 200, 180, 20, this,
                                   GUtString(""), GUiText::ALIGN_CENTER, centreFont, TRUE);
    m_pCenterMessage->Create();
    m_pCenterMessage->Visible(FALSE, TRUE);

    m_pTargetIcon = new GUiView(0, 0, 24, 24, this);
    m_pTargetIcon->BackgroundColor(kPurple);
    m_pTargetIcon->SetImageColorKey(kPurple, TRUE);
    m_pTargetIcon->Create();
    m_pTargetIcon->Visible(FALSE, TRUE);
}

// The font goes last, after the texts that were given it. m_pItemLabel is often null, and deleting
// null does nothing.
TCtUiFighting::~TCtUiFighting()
{
    _DeleteSkillNames();
    _DeleteStatusIcons();
    for (GUiView* p : std::initializer_list<GUiView*>{m_pOwnHPBar, m_pOwnMPBar, m_pTargetHPBar, m_pTargetMPBar,
                                                      m_pCastBar, m_pTimedBar0, m_pTimedBar1, m_pTargetName,
                                                      m_pItemLabel, m_apPlayerLine[0], m_apPlayerLine[1],
                                                      m_apPlayerLine[2], m_pAimIcon, m_pAimArrow,
                                                      m_pCenterMessage, m_pTargetIcon})
        delete p;
    delete m_pFont;
}

void TCtUiFighting::_DeleteSkillNames()
{
    for (SkillName& e : m_SkillNames)
        delete e.pText;
    m_SkillNames.clear();
}

void TCtUiFighting::_DeleteStatusIcons()
{
    for (auto& kind : m_apStatusIcon)
        for (GUiView*& p : kind)
        {
            delete p;
            p = nullptr;
        }
}

void TCtUiFighting::ResetUI()
{
    _DeleteSkillNames();
    SetTarget(0, 0);
    delete m_pItemLabel;
    m_pItemLabel = nullptr;
}

void TCtUiFighting::Initialize()
{
    RegisterCameraFlags();
    ShowOwnBars(1);
}

// Does nothing without a 3D control, so it must run once the stage has one; otherwise camera
// movement does not reach the flags.
void TCtUiFighting::RegisterCameraFlags()
{
    TCtGameStage* pStage = Stage();
    TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr;
    if (!pControl)
        return;
    pControl->AddObserver(&ms_iLabelFlag);
    pControl->AddObserver(&ms_iTargetFlag);
    pControl->AddObserver(&ms_iBarFlag);
}

// Places and fills the bars before they become visible, so that they do not flash at an old place
// or value. Without an own character only the visibility changes.
void TCtUiFighting::ShowOwnBars(BOOL bShow)
{
    if (bShow)
        if (TCtPlayer* pMe = Me())
        {
            PlaceOwnBars();
            m_pOwnHPBar->CurValue(pMe->GetAppearanceAttrObj()->m_iHPPercent.GetValue());
            m_pOwnMPBar->CurValue(pMe->GetAppearanceAttrObj()->m_iMPPercent.GetValue());
        }
    m_pOwnHPBar->Visible(bShow, TRUE);
    m_pOwnMPBar->Visible(bShow, TRUE);
}

// The setting is kept apart from the current visibility, because SetTarget hides the own bars
// while the own character is the target and must know whether to bring them back.
void TCtUiFighting::SetOwnBarsOn(BOOL bOn)
{
    m_bOwnBarsOn = bOn;
    ShowOwnBars(bOn);
}

void TCtUiFighting::SetFirstGauge(int iValue)
{
    if (m_pOwnHPBar)
        m_pOwnHPBar->CurValue(iValue);
}

void TCtUiFighting::SetSecondGauge(int iValue)
{
    if (m_pOwnMPBar)
        m_pOwnMPBar->CurValue(iValue);
}

// Copies three floats. On FALSE pfOut is left untouched, so a caller must preset it or test the
// result.
BOOL TCtUiFighting::_OwnPosition(float* pfOut)
{
    TCtPlayer* pMe = Me();
    if (!pMe)
        return FALSE;
    std::memcpy(pfOut, pMe->Position(), sizeof(float) * 3);
    return TRUE;
}

void TCtUiFighting::Project(int* piOut, const float* pfWorld)
{
    TCtGameStage* pStage = Stage();
    TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr;
    if (pControl)
        pControl->WorldToScreen(piOut[0], piOut[1], pfWorld);
}

// Mode 0 obeys the label flag, mode 1 the target flag, any other mode no flag. The last result is
// reused only if the world point and the own position are the same bit for bit and that flag is
// clear. With a single entry, two objects asked for in turn replace each other's result and are
// projected each time. The flags are only read here; OnControl and UpdateTargetFrame clear them
// when their pass is done.
void TCtUiFighting::ProjectCached(int* piOut, const float* pfWorld, int iMode)
{
    TCtGameStage* pStage = Stage();
    TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr;
    if (!pControl)
        return;
    float afOwn[3] = {};
    _OwnPosition(afOwn);
    const int* piFlag = iMode == 0 ? &ms_iLabelFlag : iMode == 1 ? &ms_iTargetFlag : nullptr;
    const bool bSame = std::memcmp(pfWorld, ms_afCacheWorld, sizeof ms_afCacheWorld) == 0 &&
                       std::memcmp(afOwn, ms_afCacheOwn, sizeof ms_afCacheOwn) == 0;
    if (bSame && !(piFlag && *piFlag))
    {
        piOut[0] = ms_aiCacheScreen[0];
        piOut[1] = ms_aiCacheScreen[1];
        return;
    }
    pControl->WorldToScreen(piOut[0], piOut[1], pfWorld);
    std::memcpy(ms_afCacheWorld, pfWorld, sizeof ms_afCacheWorld);
    std::memcpy(ms_afCacheOwn, afOwn, sizeof ms_afCacheOwn);
    ms_aiCacheScreen[0] = piOut[0];
    ms_aiCacheScreen[1] = piOut[1];
}

// For a screen point of 400, 300 the bars land at 376, 308 and 376, 315. The flag is cleared even
// when there is no own character.
void TCtUiFighting::PlaceOwnBars()
{
    float afOwn[3];
    if (_OwnPosition(afOwn))
    {
        int ai[2] = {0, 0};
        Project(ai, afOwn);
        m_pOwnHPBar->MoveTo(ai[0] - 24, ai[1] + 8);
        m_pOwnMPBar->MoveTo(ai[0] - 24, ai[1] + 15);
    }
    ms_iBarFlag = 0;
}

void TCtUiFighting::OnControl(int iSteps)
{
    TCtGameStage* pStage = Stage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    TCtFightingSystem* pFs = pStage ? pStage->GetFightingSystem() : nullptr;
    // While aiming with cursor type 1 the system cursor is hidden and the icon view stands in for
    // it; once a cursor is shown again the icon goes. This part does not wait for the count below.
    if (pUI && pUI->GetCursorType() == 1 && pFs && pFs->IsAiming())
    {
        GUiSystem::ShowCursor(0);
        m_pAimIcon->Visible(TRUE, TRUE);
    }
    else if (GUiSystem::IsShowCursor() && m_pAimIcon->IsVisible())
        m_pAimIcon->Visible(FALSE, TRUE);

    // A start delay: with one step per call the first 16 calls stop here, and the seventeenth,
    // with the count at 16, goes on. A call with 0 steps still counts as one.
    if (m_iUpdateCount > 15)
    {
        if (m_pAimIcon->IsVisible())
        {
            const GUiPoint& p = GUiSystem::LastMousePosition();
            m_pAimIcon->MoveTo(p);
            m_pAimArrow->MoveTo(p);
        }
        // The timing bars and skill names read ms_iLabelFlag through ProjectCached, so they run
        // before it is cleared below. Clearing it first could let them reuse a point from before
        // the camera moved.
        UpdateTimerBars();
        if (!m_SkillNames.empty())
            UpdateSkillNames();
        if (m_iTargetOID != 0)
            UpdateTargetFrame();
        if (ms_iLabelFlag)
        {
            if (m_iHoverItem)
                RefreshGroundItemLabel();
            ms_iLabelFlag = 0;
        }
        if (ms_iBarFlag && m_pOwnHPBar->IsVisible())
            PlaceOwnBars();
        if (m_pCenterMessage->IsVisible())
        {
            // Loses 0.025 per call, so a message at full strength is gone after about 40 calls.
            const float f = m_pCenterMessage->GetOpaque() - 0.025f;
            if (f > 0.0f)
                m_pCenterMessage->SetOpaque(f);
            else
            {
                m_pCenterMessage->Text(GUtString(""));
                m_pCenterMessage->Visible(FALSE, TRUE);
            }
        }
    }
    m_iUpdateCount += iSteps ? iSteps : 1;
}

// ---- cast and timed bars, skill names, centre message ----

void TCtUiFighting::ShowCastBar(int iShow, float fSeconds, int iKind)
{
    if (!iShow)
    {
        m_pCastBar->Visible(FALSE, TRUE);
        return;
    }
    // A cast time that is not finite or past the bar's range is refused; the bar stays as it was.
    if (!BarTime(fSeconds))
    {
        debug_out.DisplayMsg(1, 1, "TCtUiFighting::ShowCastBar()", "refused cast time %g\n", fSeconds);
        return;
    }
    // The cast continues the timed bar of the same kind. If that bar is still running, its
    // remaining time is taken off: a cast of 5 s with 2 s left on the bar has 3 s of its own. The
    // timer is not restarted here in that case; UpdateTimerBars resets it when the timed bar runs
    // out.
    if (iKind == 0 || iKind == 1)
    {
        GUiBar* pTimed = iKind == 0 ? m_pTimedBar0 : m_pTimedBar1;
        const GUtTimer& timed = iKind == 0 ? m_TimedTimer0 : m_TimedTimer1;
        if (pTimed->IsVisible())
            m_CastTimer.SetInterval(fSeconds - Remaining(timed));
        else
        {
            m_CastTimer.SetInterval(fSeconds);
            m_CastTimer.Reset();
        }
        // A cast that ends before the timed bar it continues waits no time of its own.
        if (m_CastTimer.GetInterval() < 0.0f)
            m_CastTimer.SetInterval(0.0f);
    }
    m_iCastKind = iKind;
    m_pCastBar->MinValue(0);
    m_pCastBar->MaxValue(Tenths(m_CastTimer.GetInterval()));
    m_pCastBar->CurValue(m_pCastBar->MaxValue());
    m_pCastBar->Visible(TRUE, TRUE);
    UpdateTimerBars();
}

// Kind 0 counts down from fSeconds and uses fTotal only for the range check; kind 1 shows fSeconds
// as a part of fTotal. Other kinds are ignored before anything changes.
void TCtUiFighting::ShowTimedBar(int iShow, float fSeconds, float fTotal, int iKind)
{
    if (iKind != 0 && iKind != 1)
        return;
    GUiBar* pBar = iKind == 0 ? m_pTimedBar0 : m_pTimedBar1;
    if (!iShow)
    {
        pBar->Visible(FALSE, TRUE);
        return;
    }
    // Times that are not finite or past the bar's range are refused; the bars stay as they were.
    if (!BarTime(fSeconds) || !BarTime(fTotal))
    {
        debug_out.DisplayMsg(1, 1, "TCtUiFighting::ShowTimedBar()", "refused times %g of %g\n", fSeconds, fTotal);
        return;
    }
    // A new timed bar hides a running cast bar, so a cast that is to follow it needs its own call
    // of ShowCastBar afterwards.
    Hide(m_pCastBar);
    GUtTimer& timer = iKind == 0 ? m_TimedTimer0 : m_TimedTimer1;
    timer.SetInterval(fSeconds);
    timer.Reset();
    if (iKind == 0)
    {
        pBar->MinValue(0);
        pBar->MaxValue(Tenths(fSeconds));
        pBar->CurValue(Tenths(fSeconds));
    }
    else
    {
        // With an fTotal of 16 the range is -10 to 160, so a bar at time 0 still stands above its
        // minimum. An fSeconds of 8 starts it at 80.
        pBar->MinValue(TCtUiNumbers::TruncClamped(-(fTotal * 30.0f) / 48.0f));
        pBar->MaxValue(Tenths(fTotal));
        pBar->CurValue(Tenths(fSeconds));
    }
    pBar->Visible(TRUE, TRUE);
    if (iKind == 1)
        pBar->MoveTo(g_iResolutionX - 100, 168);
    UpdateTimerBars();
}

BOOL TCtUiFighting::IsCastBarVisible() const
{
    return m_pCastBar->IsVisible();
}

BOOL TCtUiFighting::IsTimedBarVisible() const
{
    return m_pTimedBar0->IsVisible();
}

void TCtUiFighting::UpdateTimerBars()
{
    // The three states are read once at the start, so a timed bar that ends in this call still
    // counts as running for the cast bar. A cast waiting for it stays full in this pass and begins
    // to count down in the next.
    const BOOL bCast = m_pCastBar->IsVisible();
    const BOOL bTimed0 = m_pTimedBar0->IsVisible();
    const BOOL bTimed1 = m_pTimedBar1->IsVisible();
    if (!bCast && !bTimed0 && !bTimed1)
        return;
    int ai[2] = {0, 0};
    if (TCtPlayer* pMe = Me())
    {
        const float* pPos = pMe->Position();
        // The point lies twice the third bound value above the position: a height of 10 with a
        // bound of 20 gives 50.
        const float afHead[3] = {pPos[0], pPos[1], pPos[2] + 2.0f * pMe->GetRealBound()[2]};
        ProjectCached(ai, afHead, 0);
    }
    if (bCast)
    {
        m_pCastBar->MoveTo(ai[0] - 24, ai[1] - 6);
        const BOOL bContinued = m_iCastKind == 0 ? bTimed0 : m_iCastKind == 1 ? bTimed1 : FALSE;
        if (!bContinued)
        {
            if (m_CastTimer.IsTimeUp())
                m_pCastBar->Visible(FALSE, TRUE);
            else
                m_pCastBar->CurValue(Tenths(Remaining(m_CastTimer)));
        }
    }
    if (bTimed0)
    {
        if (m_TimedTimer0.IsTimeUp())
        {
            m_pTimedBar0->Visible(FALSE, TRUE);
            // A cast that waited for this bar starts its own time now, because its interval holds
            // only the part beyond the timed bar.
            if (bCast)
                m_CastTimer.Reset();
        }
        else
        {
            m_pTimedBar0->CurValue(Tenths(Remaining(m_TimedTimer0)));
            m_pTimedBar0->MoveTo(ai[0] - 24, ai[1]);
        }
    }
    if (bTimed1)
    {
        if (m_TimedTimer1.IsTimeUp())
        {
            m_pTimedBar1->Visible(FALSE, TRUE);
            if (bCast)
                m_CastTimer.Reset();
        }
        else
            m_pTimedBar1->CurValue(Tenths(Remaining(m_TimedTimer1)));
    }
}

// Keeps at most one text per player: a new name deletes the old one and starts at full strength.
// An unknown player or an empty text changes nothing.
void TCtUiFighting::AddSkillName(int iOID, const GUtString& sText)
{
    TCtGameStage* pStage = Stage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtPlayer* pPlayer = pPlayers ? pPlayers->GetPlayer(iOID) : nullptr;
    if (!pPlayer || sText.IsEmpty())
        return;
    for (auto it = m_SkillNames.begin(); it != m_SkillNames.end(); ++it)
        if (it->iOID == iOID)
        {
            delete it->pText;
            m_SkillNames.erase(it);
            break;
        }
    const GUiFont font(g_sStandardFont2, 20, 20, 1, 0, GUiColor_Black, GUiColor_Black, TRUE, FALSE);
    int ai[2] = {0, 0};
    ProjectCached(ai, pPlayer->Position(), 0);
    // The name is a text only, never a format.
    auto* pText = new GUiText(0, 0, 180, 20, this, sText, GUiText::ALIGN_CENTER, font, TRUE);
    pText->SetOpaque(1.0f);
    pText->MoveTo(ai[0] - 92, ai[1] + 20);
    pText->Create();
    m_SkillNames.push_back(SkillName{iOID, 1.0f, pText});
}

// Each call takes 0.035 from the life, which is also the opacity: from 1.0 a text lasts 28 calls
// and goes at the 29th. A player who is no longer found loses the text at once.
void TCtUiFighting::UpdateSkillNames()
{
    TCtGameStage* pStage = Stage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    for (auto it = m_SkillNames.begin(); it != m_SkillNames.end();)
    {
        TCtPlayer* pPlayer = pPlayers ? pPlayers->GetPlayer(it->iOID) : nullptr;
        if (pPlayer)
        {
            it->fLife -= 0.035f;
            if (it->fLife > 0.0f)
            {
                int ai[2] = {0, 0};
                ProjectCached(ai, pPlayer->Position(), 0);
                it->pText->MoveTo(ai[0] - 92, ai[1] + 20);
                it->pText->SetOpaque(it->fLife);
                ++it;
                continue;
            }
        }
        delete it->pText;
        it = m_SkillNames.erase(it);
    }
}

// Starts again at full strength, so a message that comes while another fades simply takes its
// place; OnControl does the fading.
void TCtUiFighting::ShowCenterMessage(const GUtString& sText)
{
    m_pCenterMessage->Text(sText);
    m_pCenterMessage->SetOpaque(1.0f);
    m_pCenterMessage->Visible(TRUE, TRUE);
}

// ---- aim icon and ground-item label ----

void TCtUiFighting::SetAimIcon(int iOn, const GUtString& sImage)
{
    m_pAimIcon->SetImage(sImage);
    // Switching off hides only the arrow here; OnControl hides the icon once the system cursor is
    // shown again.
    if (!iOn)
    {
        m_pAimArrow->Visible(FALSE, TRUE);
        return;
    }
    m_pAimIcon->ImageClip(0, 0, 1);
    const GUiPoint& p = GUiSystem::LastMousePosition();
    m_pAimIcon->MoveTo(p);
    m_pAimArrow->MoveTo(p);
    // Offered to the engine as the hardware cursor; where it cannot take it the icon view follows the mouse.
    LFnGameWorld& world = GUiSystem::GetGameWorld();
    if (world.SetCursorProperty(0, 0, m_pAimIcon->ResID()))
    {
        world.ShowCursor(1);
        m_pAimIcon->Visible(FALSE, TRUE);
        return;
    }
    world.ShowCursor(0);
    m_pAimIcon->Visible(TRUE, TRUE);
}

// The arrow depends on the icon view. While the hardware cursor is in use that view is hidden, and
// the arrow stays hidden too.
void TCtUiFighting::ShowAimArrow(BOOL bShow)
{
    m_pAimArrow->Visible(bShow && m_pAimIcon->IsVisible() ? TRUE : FALSE, TRUE);
}

void TCtUiFighting::SetHoverGroundItem(int iItemID)
{
    m_iHoverItem = iItemID;
    if (iItemID)
        RefreshGroundItemLabel();
    else
    {
        delete m_pItemLabel;
        m_pItemLabel = nullptr;
    }
}

// Builds the label from the data of the ground entry. Each early return leaves the present label
// as it is; it is deleted only when item, entry and model have been found.
void TCtUiFighting::RefreshGroundItemLabel()
{
    TCtGameStage* pStage = Stage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    if (!pItems)
        return;
    // Looked up by id each time: an item taken away while hovered is simply not found.
    TCtItem* pItem = pItems->GetGroundItem(m_iHoverItem);
    if (!pItem)
        return;
    for (const TCtGroundItem& entry : pItems->GetGroundEntries())
    {
        if (entry.m_pItem != pItem)
            continue;
        TIsItemRecord record;
        record.m_iItemNo = entry.m_iItemNo;
        record.m_RandValue = entry.m_RandValue;
        record.m_OptionList = entry.m_OptionList;
        record.m_sName = entry.m_sName;
        record.m_iRefine = static_cast<uint8_t>(entry.m_iRefine);
        MSnNodeEx* pModel = pItem->GetModel();
        if (!pModel)
            return;
        delete m_pItemLabel;
        m_pItemLabel = CreateItemLabel(record, pModel->Position(), nullptr, FALSE);
        return;
    }
}

// Without pLabel a new text is made, which the caller must delete. With pLabel that text is
// restyled, moved and returned, but keeps its width. Null comes back when there is no 3D control.
GUiText* TCtUiFighting::CreateItemLabel(const TIsItemRecord& record, const float* pfWorld, GUiText* pLabel,
                                        BOOL bEnable)
{
    TCtGameStage* pStage = Stage();
    if (!pStage || !pStage->Get3DControl())
        return nullptr;
    TIsItemRecordEx ex(record);
    GUtString sName;
    ex.GetDisplayName(sName);
    int r = 255, g = 255, b = 255;
    // Without the item extension table the name has no rank (the rank check would stop the program).
    if (g_pCommonData)
        g_pCommonData->GetItemNameColor(GetItemExtInfo() ? ex.GetNameRank() : 0, r, g, b, 1);
    const GUiColor colour(r, g, b);
    const GUiFont font(g_sStandardFont1, 12, 12, 1, 0, colour, colour, FALSE, TRUE);
    // Seven pixels per byte: 20 bytes make 140. Centred on 30 the label would start at -40 and is
    // moved to 0; on a screen 1024 wide it starts at 884 at most. The right edge is tested last,
    // so it decides for a name wider than the screen.
    const int iWidth = static_cast<int>(sName.Length()) * 7;
    int ai[2] = {0, 0};
    Project(ai, pfWorld);
    int x = ai[0] - iWidth / 2;
    if (x < 0)
        x = 0;
    if (x > g_iResolutionX - iWidth)
        x = g_iResolutionX - iWidth;
    if (pLabel)
    {
        pLabel->BackgroundColor(GUiColor(255, 255, 231));
        pLabel->SetImageColorKey(kPurple, TRUE);
        pLabel->SetOpaque(0.75f);
        pLabel->Font(font);
        pLabel->MoveTo(x, ai[1]);
        pLabel->Text(sName);
        return pLabel;
    }
    auto* p = new GUiText(x, ai[1], iWidth, 14, this, sName, GUiText::ALIGN_CENTER);
    p->BackgroundColor(GUiColor_Black);
    p->SetImageColorKey(kPurple, TRUE);
    p->SetOpaque(0.75f);
    p->Font(font);
    p->SetLayer(GetLayer() + 2);
    p->Enable(bEnable, FALSE);
    p->Create();
    return p;
}

// ---- target frame ----

void TCtUiFighting::SetTarget(int iShow, int iOID)
{
    const int iOwn = g_pCommonData ? g_pCommonData->m_iOID : 0;
    TCtGameStage* pStage = Stage();
    if (iShow)
    {
        // The unit serves only to confirm the id and is freed at the end of the block. An id
        // without a unit leaves the former target id in place.
        std::unique_ptr<TFsUnit> pUnit(pStage ? pStage->CreateObject(iOID) : nullptr);
        if (pUnit)
        {
            m_iTargetOID = pUnit->GetOID();
            m_pTargetName->Visible(TRUE, TRUE);
            UpdateTargetFrame();
            // The target bars use the same offsets from the character as the own bars, so the own
            // ones make way.
            if (iOID == iOwn)
                ShowOwnBars(0);
        }
    }
    else
    {
        if (iOID == iOwn && m_bOwnBarsOn)
            ShowOwnBars(1);
        Hide(m_pTargetHPBar);
        Hide(m_pTargetMPBar);
        Hide(m_pTargetName);
        for (GUiText* p : m_apPlayerLine)
            Hide(p);
        // Forgotten, so that the next target's guild icon is requested again even when the guild
        // is the same.
        m_iLastGuildID = 0;
        Hide(m_pTargetIcon);
        m_iTargetOID = 0;
    }
    m_bTargetShown = iShow;
}

void TCtUiFighting::UpdateTargetFrame()
{
    if (m_iTargetOID == 0)
    {
        ms_iTargetFlag = 0;
        return;
    }
    TCtGameStage* pStage = Stage();
    std::unique_ptr<TFsUnit> pUnit(pStage ? pStage->CreateObject(m_iTargetOID) : nullptr);
    const TSnSceneFNTableEntry* pScene =
        g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
    TCtPlayer* pMe = Me();
    // The fight world's avatar lookup also finds the own character.
    TCtCreature* pCreature = pUnit ? pUnit->GetCreature() : nullptr;
    // Any missing piece hides the bars and ends the refresh. The target id stays, so the bars come
    // back by themselves when the unit is found again.
    if (!pUnit || !pMe || !pScene || !pCreature)
    {
        Hide(m_pTargetHPBar);
        Hide(m_pTargetMPBar);
        return;
    }
    const float* pPos = pCreature->Position();
    const int iQuadrant = TCtGetQuadrant(pPos[0], pPos[1]);
    int ai[2] = {0, 0};
    ProjectCached(ai, pPos, 1);
    const int sx = ai[0], sy = ai[1];

    BOOL bShowBars = TRUE;
    BOOL bHideMP = FALSE;
    TPrPlayer* pTarget = pUnit->GetPlayer();
    // In an area with a fight rule the MP bar of other players is restricted. Without a group it
    // is shown only for the own character; in group 3 it is shown for a target in group 3 and
    // hidden for one in group 5. A target player without a player record gets no bars at all.
    if (pUnit->IsPlayer() && pScene->GetAreaFightRule(iQuadrant) != 0)
    {
        if (!pTarget)
            bShowBars = FALSE;
        else if (pMe->GetGroup() == 0)
            bHideMP = m_iTargetOID != pMe->GetOID();
        else if (pMe->GetGroup() > 0 && pTarget->GetGroup() != pMe->GetGroup())
            bHideMP = TRUE;
    }
    if (bShowBars)
    {
        m_pTargetHPBar->Visible(pUnit->IsMonster() || pUnit->IsPlayer() ? TRUE : FALSE, TRUE);
        m_pTargetMPBar->Visible(pUnit->IsPlayer() ? TRUE : FALSE, TRUE);
        m_pTargetHPBar->CurValue(pUnit->GetHPValue());
        m_pTargetHPBar->MoveTo(sx - 24, sy + 8);
        if (!bHideMP)
        {
            m_pTargetMPBar->CurValue(pUnit->GetMPValue());
            m_pTargetMPBar->MoveTo(sx - 24, sy + 15);
        }
        else
            m_pTargetMPBar->Visible(FALSE, TRUE);
    }
    else
    {
        m_pTargetHPBar->Visible(FALSE, TRUE);
        m_pTargetMPBar->Visible(FALSE, TRUE);
    }

    // Names from the network go into the text only, never into a format.
    GUtString sLine = pUnit->GetName();
    if (pUnit->IsMonster())
    {
        const int iLevel = pUnit->GetLevel();
        sLine += " Lv";
        sLine += iLevel == 255 ? GUtString("???") : GUtString(std::to_string(iLevel).c_str());
        const TRgGlobalMonsterTableEntry* pRow =
            g_pCommonData ? g_pCommonData->m_GlobalMonsterTable.Find(pUnit->GetTypeId()) : nullptr;
        if (pRow)
        {
            m_pTargetIcon->SetImage(GUtString(("elm" + std::to_string(pRow->m_iDefenceElement)).c_str()));
            m_pTargetIcon->MoveTo(sx - 52, sy + 8);
            m_pTargetIcon->Visible(TRUE, TRUE);
            m_pFont->Color(pRow->m_iKind == 1 || pRow->m_iKind == 3 ? GUiColor(255, 0, 0) : GUiColor(100, 255, 0));
        }
    }
    else if (pUnit->IsNPC())
        m_pFont->Color(GUiColor(255, 255, 255));
    else
        m_pFont->Color(GUiColor(255, 255, 0));
    if (g_iShowStatistics)
    {
        // With the statistics switch on, the name ends like 1234[56][78]: target id, debug id and
        // type id, the last two only when above 0.
        sLine += (" " + std::to_string(m_iTargetOID)).c_str();
        if (pUnit->GetDebugId() > 0)
            sLine += ("[" + std::to_string(pUnit->GetDebugId()) + "]").c_str();
        if (pUnit->GetTypeId() > 0)
            sLine += ("[" + std::to_string(pUnit->GetTypeId()) + "]").c_str();
    }
    m_pTargetName->Font(*m_pFont);
    m_pTargetName->Text(sLine);
    m_pTargetName->MoveTo(sx - 24, sy + 22);

    if (pUnit->IsPlayer())
    {
        // pStage is not null here: without it there would be no unit, and the method would have
        // returned above.
        TCtPlayerSystem* pPlayers = pStage->GetPlayerSystem();
        if (!pPlayers || !pPlayers->GetPlayer(m_iTargetOID) || !pTarget)
            return;
        auto line = [&](int i, const GUtString& sText, int iDy)
        {
            m_apPlayerLine[i]->Font(*m_pFont);
            m_apPlayerLine[i]->Text(sText);
            m_apPlayerLine[i]->MoveTo(sx - 24, sy + iDy);
            if (!m_apPlayerLine[i]->IsVisible())
                m_apPlayerLine[i]->Visible(TRUE, TRUE);
        };
        m_pFont->Color(GUiColor(255, 255, 255));
        line(0, pTarget->GetSecondName(), 34);
        line(1, GameString(650 + pTarget->GetFame(), ""), 46);
        m_pFont->Color(GUiColor(153, 255, 153));
        line(2, pTarget->GetThirdName(), 58);

        m_pTargetIcon->MoveTo(sx - 52, sy + 8);
        // Hidden first, so that the icon of an earlier target or guild does not remain when no
        // valid one is found.
        m_pTargetIcon->Visible(FALSE, TRUE);
        const int iGuild = pTarget->GetAttr(TCtGuildSystem::kGuildIDAttr);
        TCtGuildSystem* pGuilds = pStage->GetGuildSystem();
        if (iGuild != 0 && pGuilds)
        {
            // Asked for only when the guild changes, since this method runs on each update with a
            // target. The lookup below is repeated, so an icon that arrives later is still picked
            // up.
            if (iGuild != m_iLastGuildID)
                pGuilds->RequestGuildIcon(iGuild, 0);
            const TGdGuildIconRecord* pIcon = pGuilds->GetGuildIcon(iGuild);
            if (pIcon && pIcon->m_bValid)
            {
                // sizeof relies on m_aPixels being an array; with a pointer it would give the size
                // of the pointer.
                m_pTargetIcon->SetImage(pIcon->m_aPixels, sizeof pIcon->m_aPixels);
                m_pTargetIcon->Visible(TRUE, TRUE);
            }
        }
        m_iLastGuildID = iGuild;
    }
    else
        for (GUiText* p : m_apPlayerLine)
            Hide(p);
    ms_iTargetFlag = 0;
}

// ---- status icons ----

GUiView* TCtUiFighting::StatusIcon(int iKind, int iSlot) const
{
    // A bad kind has 0 slots, so it is refused here before the array is indexed.
    if (iSlot < 0 || iSlot >= TCtStatusSlotCount(iKind))
        return nullptr;
    return m_apStatusIcon[iKind][iSlot];
}

int TCtUiFighting::StatusID(int iKind, int iSlot) const
{
    if (iSlot < 0 || iSlot >= TCtStatusSlotCount(iKind))
        return 0;
    return m_aiStatusID[iKind][iSlot];
}

void TCtUiFighting::RefreshStatusIcons()
{
    TCtPlayer* pMe = Me();
    if (!pMe)
        return;
    // -1 means that no state has been seen yet and forces the first rebuild. Later a changed robot
    // state does the same, since the form decides which effects take a place in the column.
    BOOL bChanged = m_iLastRobotState == -1 || m_iLastRobotState != pMe->IsRobot();
    m_iLastRobotState = pMe->IsRobot();
    TCtClient* pClient = GetClient();
    const int64_t llNow = pClient ? pClient->GetServerTime() : 0;
    for (int iKind = 0; iKind < 6; ++iKind)
        for (int i = 0; i < TCtStatusSlotCount(iKind); ++i)
        {
            int iItemNo = 0;
            int iExpire = 0;
            TCtBuffEquipSource(*pMe, iKind, i, iItemNo, iExpire);
            int iNew = 0;
            const auto* pRow =
                GetItemTable() ? static_cast<const TIsItemTableEntry*>(GetItemTable()->FindEntry(iItemNo)) : nullptr;
            // A slot counts only if its item has a limitation id, that id is in the limitation
            // table and the expiry lies after the server time; otherwise its id is 0. An expiry of
            // 1000 counts at time 999 but not at 1000. The comparison is made in 64 bits, like the
            // server time.
            if (pRow && pRow->m_iLimitationID > 0 && GetLimitationItemTable() &&
                GetLimitationItemTable()->FindEntry(pRow->m_iLimitationID) && static_cast<int64_t>(iExpire) > llNow)
                iNew = pRow->m_iLimitationID;
            if (iNew != m_aiStatusID[iKind][i])
                bChanged = TRUE;
            m_aiStatusID[iKind][i] = iNew;
        }
    for (int i = 0; i < kEffectSlots; ++i)
    {
        int iSkill = 0, iTime = 0, iValue = 0;
        pMe->GetEffectSlot(i, iSkill, iTime, iValue);
        if (iSkill != m_aiStatusID[6][i])
            bChanged = TRUE;
        m_aiStatusID[6][i] = iSkill;
    }
    if (bChanged)
        RebuildStatusIcons();
    TCtGameStage* pStage = Stage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    auto* pTip = pUI ? dynamic_cast<TCtUiBuffTip*>(pUI->Get(TCTGAMEUISYSTEM_BUFF_TIP)) : nullptr;
    if (pTip && pTip->IsVisible())
    {
        // Looked up by kind and slot, because a rebuild may just have replaced the views. The tip
        // is refreshed while the mouse is on the icon and closed when the icon is gone or the
        // mouse has left it.
        GUiView* pIcon = StatusIcon(pTip->GetKind(), pTip->GetSlot());
        if (pIcon && pIcon->IsContain(GUiSystem::LastMousePosition()))
            pTip->ShowBuffTip(pTip->GetKind(), pTip->GetSlot(), pIcon);
        else
            pTip->CloseUi();
    }
}

// n is the place in the column and runs on through all kinds, so empty slots leave no gaps between
// the icons.
void TCtUiFighting::RebuildStatusIcons()
{
    _DeleteStatusIcons();
    int n = 0;
    for (int iKind = 0; iKind < 6; ++iKind)
        for (int i = 0; i < TCtStatusSlotCount(iKind); ++i)
        {
            const int iID = m_aiStatusID[iKind][i];
            const auto* pRow = iID > 0 && GetLimitationItemTable()
                                   ? static_cast<const TIsLimitationItemTableEntry*>(
                                         GetLimitationItemTable()->FindEntry(iID))
                                   : nullptr;
            // The row's first text is used as the image name; an empty one gives no icon and takes
            // no place.
            if (pRow && !pRow->m_sText1.IsEmpty())
                CreateStatusIcon(m_apStatusIcon[iKind][i], n++, pRow->m_sText1);
        }
    TCtPlayer* pMe = Me();
    const int iForm = pMe && pMe->IsRobot() ? 1 : 0;
    for (int i = 0; i < kEffectSlots; ++i)
    {
        const int iID = m_aiStatusID[6][i];
        const TFsSkillTable1Entry* pRow = iID > 0 && GetSkillTable1() ? GetSkillTable1()->Find(iID) : nullptr;
        if (!pRow)
            continue;
        CreateStatusIcon(m_apStatusIcon[6][i], n, pRow->m_sIconImage);
        // Only an effect that fits the current form takes a place in the column.
        if (pRow->m_iUseType == 2 || pRow->m_iUseType == iForm)
            ++n;
    }
}

// Fills columns of 8 from the right edge: on a screen 1024 wide, n 0 goes to 992, 162 and n 10 to
// 960, 218. rpSlot is overwritten without a delete, so _DeleteStatusIcons must have emptied it
// before.
void TCtUiFighting::CreateStatusIcon(GUiView*& rpSlot, int n, const GUtString& sImage)
{
    const int x = g_iResolutionX - (n / 8 + 1) * 32;
    const int y = (n % 8) * 28 + 162;
    auto* p = new GUiView(x, y, 28, 28, this);
    p->SetImage(sImage);
    p->SetImageColorKey(kPurple, TRUE);
    p->SetLayer(GetLayer() + 1);
    p->Visible(TRUE, TRUE);
    p->Create();
    p->SetOpaque(0.8f);
    p->ImageClip(0, 0, 1);
    rpSlot = p;
}

// Finds the slot by comparing addresses and opens the tip for it. The answer 1 means that the view
// was a status icon.
int TCtUiFighting::OnMouseIn(const GUiObject* pView)
{
    TCtGameStage* pStage = Stage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    auto* pTip = pUI ? dynamic_cast<TCtUiBuffTip*>(pUI->Get(TCTGAMEUISYSTEM_BUFF_TIP)) : nullptr;
    if (!IsVisible() || !pTip)
        return 0;
    for (int iKind = 0; iKind < kStatusKinds; ++iKind)
        for (int i = 0; i < TCtStatusSlotCount(iKind); ++i)
            if (m_apStatusIcon[iKind][i] && m_apStatusIcon[iKind][i] == pView)
            {
                pTip->ShowBuffTip(iKind, i, m_apStatusIcon[iKind][i]);
                return 1;
            }
    return 0;
}

int TCtUiFighting::OnMouseOut(const GUiObject* pView)
{
    TCtGameStage* pStage = Stage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    auto* pTip = pUI ? dynamic_cast<TCtUiBuffTip*>(pUI->Get(TCTGAMEUISYSTEM_BUFF_TIP)) : nullptr;
    if (!IsVisible() || !pTip || !pTip->IsVisible())
        return 0;
    // Closes the tip only when the mouse leaves the icon it belongs to, so a call for another icon
    // does not close a tip that has already moved on.
    GUiView* pIcon = StatusIcon(pTip->GetKind(), pTip->GetSlot());
    if (pIcon && pIcon == pView)
        pTip->CloseUi();
    return 0;
}
