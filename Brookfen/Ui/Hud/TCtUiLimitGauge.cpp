/*
 * Runs the window of a gauge that fills from the own player's form experience and, once its skill
 * has been used, shows the time that skill has left. UpdateGauge is the central refresh: it
 * fetches the player again, branches on IsLimitOver and sets the icon, bar, ready flag and
 * expanded skill list. OnControl takes over the bar while IsLimitOver is 1. The click handlers
 * work on the player pointer, ready flag and selected slot left by the last refresh, so changes to
 * these are followed by another UpdateGauge. Slots are CSkillIcon objects, which judge for
 * themselves whether the player meets a skill's level and cost.
 */
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiObject.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtNumber.h"

#include <string>

namespace
{
const GUiColor kPurple(255, 0, 255);
const int kCommonDialogScreen = 4;
const int kEffectSlots = 25;

// Gives null for ids of 0 or less and while the table is not there, so callers need to test just
// the returned row.
const TSsSkillTableEntry* JobSkillRow(int iSkillID)
{
    TSsSkillTable* pTable = GetSkillTable();
    return pTable && iSkillID > 0 ? pTable->Find(iSkillID) : nullptr;
}

// The cost of learning the skill: the AP from level 0 to 1.
int RowCost(const TSsSkillTableEntry& row)
{
    return row.m_iCostAP[0];
}

GUtString Decimal(int i)
{
    return GUtString(std::to_string(i).c_str());
}

// Null as long as the stage, its player system or the own player does not exist.
TPrPlayer* Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

// Takes one colour for both the background and the transparent key, so the two cannot drift apart.
void Keyed(GUiView* p)
{
    p->BackgroundColor(kPurple);
    p->SetImageColorKey(kPurple, TRUE);
}

// Frames by touch state: idle, checked idle, mouse in, checked mouse in.
void StateFrames(GUiView* p, int iIdle, int iIdleCheck, int iMouseIn, int iMouseInCheck)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, iIdle, 0.0f);
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, iIdleCheck, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, iMouseIn, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, iMouseInCheck, 0.0f);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

CSkillIcon::CSkillIcon(int iX, int iY, int iLayer, GUiView* pParent, GUiFont* pFont)
{
    // Layer offsets are counted from pParent's own. The two texts use this same base although they
    // are children of the icon.
    const int iBase = pParent ? pParent->GetLayerOffset() : 0;
    m_pSkillIcon = new GUiView(iX, iY, 28, 28, pParent);
    m_pSkillIcon->SetImage(GUtString(""));
    Keyed(m_pSkillIcon);
    m_pSkillIcon->SetLayerOffset(iBase + iLayer);
    m_pSkillIcon->Create();
    m_pSkillIcon->Visible(FALSE, TRUE);

    // Both texts hang under the icon, so the offsets 35 and 95 fit every slot; 35 leaves the 28
    // pixel wide icon free.
    m_pSkillName = new GUiText(35, 8, 98, 12, m_pSkillIcon, GUtString(""), GUiText::ALIGN_LEFT);
    m_pSkillCost = new GUiText(95, 8, 98, 12, m_pSkillIcon, GUtString(""), GUiText::ALIGN_RIGHT);
    m_pSkillCost->SetImage(GUtString(""));
    for (GUiText* p : {m_pSkillName, m_pSkillCost})
    {
        Keyed(p);
        if (pFont)
            p->Font(*pFont);
        p->SetLayerOffset(iBase + iLayer);
        p->Create();
        p->Visible(FALSE, TRUE);
    }
}

CSkillIcon::~CSkillIcon()
{
    delete m_pSkillIcon;
    delete m_pSkillName;
    delete m_pSkillCost;
}

// An id of 0 or less, or a missing player, empties the slot. FillSkillSlots relies on this to
// clear the slots it has no skill for.
void CSkillIcon::SetSkill(int iSkillID, TPrPlayer* pPlayer)
{
    if (iSkillID <= 0 || !pPlayer)
    {
        m_iSkillID = 0;
        m_bUsable = FALSE;
        _Clear();
        return;
    }
    m_iSkillID = iSkillID;
    const TSsSkillTableEntry* pRow = JobSkillRow(iSkillID);
    if (!pRow)
        return;
    m_pSkillIcon->SetImage(pRow->m_sFileName);
    m_pSkillName->Text(pRow->m_sSkillName);
    m_pSkillCost->Text(Decimal(RowCost(*pRow)));
    // Attribute 11 is held against the start level and attribute 4, the AP shown in the expanded
    // view, against the cost. With start level 30 and cost 5, values of 30 and 5 are just enough,
    // while 30 and 4 are not.
    const BOOL bUsable = pPlayer->GetAttr(11) >= pRow->m_iStartLevel && pPlayer->GetAttr(4) >= RowCost(*pRow);
    SetUsable(bUsable);
}

void CSkillIcon::SetUsable(BOOL bUsable)
{
    m_bUsable = bUsable;
    // The skill image holds two frames: 0 for a skill that cannot be taken, 1 for a usable one.
    m_pSkillIcon->ImageClip(0, 0, bUsable ? 1 : 0);
}

// Selection shows in the text colour alone, red or white. The icon's frame belongs to SetUsable,
// so a slot can be selected and unusable at once.
void CSkillIcon::SetHighlight(BOOL bOn)
{
    const GUiFont font(g_sStandardFont1, 12, 12, 1, 0, bOn ? GUiColor(255, 0, 0) : GUiColor(255, 255, 255),
                       GUiColor(15, 15, 15), FALSE, TRUE);
    m_pSkillName->Font(font);
    m_pSkillCost->Font(font);
}

void CSkillIcon::Show(BOOL bShow)
{
    m_pSkillIcon->Visible(bShow, TRUE);
    m_pSkillName->Visible(bShow, TRUE);
    m_pSkillCost->Visible(bShow, TRUE);
}

// A result of 0 also stands for an empty slot or an id without a row.
int CSkillIcon::GetRequirement() const
{
    const TSsSkillTableEntry* pRow = JobSkillRow(m_iSkillID);
    return pRow ? pRow->m_iStartLevel : 0;
}

// Redraws from the stored id and usable flag and needs no player. It does not judge the skill
// again, so after a change of level or AP it takes SetSkill to get the right frame.
void CSkillIcon::Refresh()
{
    const TSsSkillTableEntry* pRow = JobSkillRow(m_iSkillID);
    if (m_iSkillID < 1)
    {
        _Clear();
        return;
    }
    if (!pRow)
        return;
    m_pSkillIcon->SetImage(pRow->m_sFileName);
    m_pSkillIcon->ImageClip(0, 0, m_bUsable ? 1 : 0);
    m_pSkillName->Text(pRow->m_sSkillName);
    m_pSkillCost->Text(Decimal(RowCost(*pRow)));
}

// Empties the views only; the id and the usable flag are the caller's to reset.
void CSkillIcon::_Clear()
{
    m_pSkillIcon->SetImage(GUtString(""));
    m_pSkillName->Text(GUtString(""));
    m_pSkillCost->Text(GUtString(""));
}

// ---------------------------------------------------------------------------------------------------------

TCtUiLimitGauge::TCtUiLimitGauge(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
                                 BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bVisible, pParent),
      m_FontWhite(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Black, FALSE, TRUE)
{
    WindowMovable(1);
    // Layers count up from the window's own: the bar at 0, overlays, headers and percent at 1, the
    // AP text at 2, form icon, set button and slots at 3, the tip frame at 4.
    const int iLayer = GetLayerOffset();
    const int W = Width();

    m_pGaugeBar = new GUiBar(36, 13, 196, 16, this);
    m_pGaugeBar->SetFgImage(GUtString("gauge00"), 0);
    m_pGaugeBar->SetFgImageColorKey(kPurple, TRUE);
    m_pGaugeBar->SetLayerOffset(iLayer);
    m_pGaugeBar->MinValue(0);
    // The maximum is set here alone. UpdateGauge and ShowLimitTime read it back from the bar, so
    // they follow a change of kGaugeMax.
    m_pGaugeBar->MaxValue(kGaugeMax);
    m_pGaugeBar->CurValue(0);
    m_pGaugeBar->Create();

    m_pGauge1 = new GUiView(0, 0, iW, iH, this);
    m_pGauge1->SetImage(GUtString("gauge01"));
    m_pGauge1->SetImageOpaque(0.8f);
    Keyed(m_pGauge1);
    m_pGauge1->SetLayerOffset(iLayer + 1);
    m_pGauge1->Create();

    m_pGauge2 = new GUiView(0, 0, iW, iH, this);
    m_pGauge2->SetImage(GUtString("gauge02"));
    Keyed(m_pGauge2);
    m_pGauge2->SetLayerOffset(iLayer + 1);
    m_pGauge2->Create();
    m_pGauge2->Enable(FALSE, TRUE);

    m_pFormIcon = new GUiTouch(3, 2, TCtShortcut::SHORTCUT_WIDTH, TCtShortcut::SHORTCUT_HEIGHT, this);
    m_pFormIcon->SetImageColorKey(kPurple, TRUE);
    m_pFormIcon->SetLayerOffset(iLayer + 3);
    // Paired with RemoveCursor in the destructor.
    AddCursor(m_pFormIcon, 1);
    m_pFormIcon->Create();

    m_pPercent = new GUiText(90, 15, 70, 12, this, GUtString(""), GUiText::ALIGN_CENTER);
    m_pPercent->Font(m_FontWhite);
    Keyed(m_pPercent);
    m_pPercent->SetLayerOffset(iLayer + 1);
    m_pPercent->Create();

    m_pSetButton = new GUiTouch(W - 50, 232, 44, 14, this);
    m_pSetButton->SetImage(GUtString("uicmbu02b"));
    m_pSetButton->SetImageColorKey(kPurple, TRUE);
    // Checked idle and mouse in share frame 1 here, while the close and expand buttons below use
    // frame 2 for both checked states.
    StateFrames(m_pSetButton, 0, 1, 1, 2);
    m_pSetButton->SetLayerOffset(iLayer + 3);
    m_pSetButton->Create();
    // Stays hidden until UpdateGauge, in the expanded view, finds the selected slot usable.
    m_pSetButton->Visible(FALSE, TRUE);

    m_pAPText = new GUiText(20, 232, 120, 14, this, GUtString(""), GUiText::ALIGN_LEFT);
    m_pAPText->Font(m_FontWhite);
    Keyed(m_pAPText);
    m_pAPText->SetLayerOffset(iLayer + 2);
    m_pAPText->Create();
    m_pAPText->Visible(FALSE, TRUE);

    m_pCloseButton = new GUiTouch(Width() - 18, 2, 16, 16, this);
    m_pCloseButton->SetImage(GUtString("uicmcl00"));
    m_pExpandButton = new GUiTouch(Width() - 38, 2, 16, 16, this);
    m_pExpandButton->SetImage(GUtString("uicmsm00"));
    for (GUiTouch* p : {m_pCloseButton, m_pExpandButton})
    {
        p->SetImageColorKey(kPurple, TRUE);
        StateFrames(p, 0, 2, 1, 2);
        p->SetLayerOffset(iLayer);
        p->Create();
        p->Visible(FALSE, TRUE);
    }

    const GUtString sHeaders[2] = {GameString(1812, "LearnableList"), GameString(1813, "Cost AP")};
    for (int i = 0; i < 2; ++i)
    {
        m_pHeader[i] = new GUiText(60 + i * 110, 40, 80, 14, this, sHeaders[i], GUiText::ALIGN_LEFT);
        m_pHeader[i]->Font(m_FontWhite);
        Keyed(m_pHeader[i]);
        m_pHeader[i]->SetLayerOffset(iLayer + 1);
        m_pHeader[i]->Create();
        m_pHeader[i]->Visible(FALSE, TRUE);
    }
    // Slots stand 40 pixels apart from y 60 on, so slot 2 begins at y 140.
    for (int i = 0; i < kSlots; ++i)
        m_pSlot[i] = new CSkillIcon(10, 60 + i * 40, 3, this, &m_FontWhite);

    // This position is just a start value, as _TipAt moves the frame before it opens a tip. The
    // height kPopupHeight is also the upper limit ShowSkillTip keeps to.
    m_pPopUpFrame = new GUiView(W - 16, 25, 150, kPopupHeight, this);
    m_pPopUpFrame->SetImage(GUtString("bufftip"));
    Keyed(m_pPopUpFrame);
    m_pPopUpFrame->SetImageOpaque(0.8f);
    m_pPopUpFrame->SetLayerOffset(iLayer + 4);
    m_pPopUpFrame->Create();
    m_pPopUpFrame->Visible(FALSE, TRUE);

    const int iPopupW = m_pPopUpFrame->Width();
    const int iPopupH = m_pPopUpFrame->Height();
    m_pPopUpBoard = new GUiMessageBoardEx(15, 15, iPopupW - 27, iPopupH + 14, 14,
                                          GUiMessageBoardEx::MSG_BEGIN_AT_TOP, m_pPopUpFrame, nullptr, FALSE);
    m_pPopUpBoard->Font(m_FontWhite);
    m_pPopUpBoard->LockBoardAtEnd(0);
    Keyed(m_pPopUpBoard);
    m_pPopUpBoard->SetLayerOffset(iLayer + 1);
    m_pPopUpBoard->Create();
    m_pPopUpBoard->Visible(FALSE, TRUE);
}

// The window owns all these views. The cursor entry goes first, while the icon still exists, and
// the tip board goes before the frame it is a child of.
TCtUiLimitGauge::~TCtUiLimitGauge()
{
    RemoveCursor(m_pFormIcon);
    for (CSkillIcon*& p : m_pSlot)
    {
        delete p;
        p = nullptr;
    }
    delete m_pPopUpBoard;
    delete m_pPopUpFrame;
    for (GUiText*& p : m_pHeader)
        delete p;
    delete m_pAPText;
    delete m_pSetButton;
    delete m_pCloseButton;
    delete m_pExpandButton;
    delete m_pPercent;
    delete m_pFormIcon;
    delete m_pGauge2;
    delete m_pGauge1;
    delete m_pGaugeBar;
}

// The bar itself stores the value. While IsLimitOver is 1 it holds the time left scaled to the
// bar's maximum, not the form experience.
int TCtUiLimitGauge::GetGaugeValue() const
{
    return m_pGaugeBar->CurValue();
}

void TCtUiLimitGauge::_SetFormIcon(const GUtString& sImage, int iFrame)
{
    m_pFormIcon->SetImage(sImage);
    m_pFormIcon->ImageClip(0, 0, iFrame);
}

void TCtUiLimitGauge::_SetPercent(const GUtString& sText)
{
    m_pPercent->Text(sText + "%");
}

// Window and overlays must keep the same size, so they are resized together. As this runs on each
// refresh outside the limit state, an image is set only when its name differs.
void TCtUiLimitGauge::_SetOverlays(int iHeight, const char* pImage1, const char* pImage2)
{
    SetSize(kWidth, iHeight);
    m_pGauge1->SetSize(kWidth, iHeight);
    m_pGauge2->SetSize(kWidth, iHeight);
    if (m_pGauge1->GetImageName() != GUtString(pImage1))
        m_pGauge1->SetImage(GUtString(pImage1));
    if (m_pGauge2->GetImageName() != GUtString(pImage2))
        m_pGauge2->SetImage(GUtString(pImage2));
}

// The window keeps a bare pointer between refreshes, which OnControl and the click handlers use.
// It has to be dropped before the player object goes; a call for another player changes nothing.
void TCtUiLimitGauge::ForgetPlayer(const TPrPlayer* pPlayer)
{
    if (pPlayer && pPlayer == m_pPlayer)
        m_pPlayer = nullptr;
}

// Without a player OnControl and the skill click do nothing until the next UpdateGauge fetches him
// again.
void TCtUiLimitGauge::ResetUI()
{
    TCtUiBase::ResetUI();
    m_pPlayer = nullptr;
}

// With no player, or with IsLimitOver at -1, it returns early and m_bShown, bar and icon stay as
// they were. A value of 1 is the running limit state; otherwise the gauge is charging.
void TCtUiLimitGauge::UpdateGauge()
{
    m_pPlayer = Me();
    if (!m_pPlayer || m_pPlayer->IsLimitOver() == -1)
        return;
    m_pExpandButton->Visible(IsVisible(), TRUE);
    // Only the icon is refreshed here, from the row of the running skill. Writing the form
    // experience to the bar would overwrite the time left.
    if (m_pPlayer->IsLimitOver() == 1)
    {
        // The gauge itself follows the time left (OnControl).
        m_bShown = TRUE;
        TFsSkillTable1* pTable = GetSkillTable1();
        if (const TFsSkillTable1Entry* pRow = pTable ? pTable->Find(m_pPlayer->GetLimitOverSkill()) : nullptr)
            _SetFormIcon(pRow->m_sIconImage, m_bReady ? 1 : 0);
        return;
    }
    const TSnSceneFNTableEntry* pScene =
        g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
    // Outside the limit state the region's own track returns, which ends the music started in
    // _UseLimitSkill.
    if (pScene && g_pAudioCenter && pScene->m_iValue1 != g_pAudioCenter->GetSelectedMP3())
        SetMusic(pScene->m_iValue1);
    m_bShown = TRUE;

    // Without an extra skill the gauge stands at 0, whatever form experience the player has.
    const BOOL bExtra = m_pPlayer->GetExtraSkill() > 0;
    const int iValue = bExtra ? m_pPlayer->GetFormExp() : 0;
    m_pGaugeBar->CurValue(iValue);
    GUtString sPercent;
    // Two decimals are shown while charging: a quarter of the maximum reads 25.00%. The division
    // is done in float, since in integers it would give 0 for any value below the maximum.
    GUtFloat(static_cast<float>(iValue) / static_cast<float>(m_pGaugeBar->MaxValue()) * 100.0f)
        .ToString(sPercent, "%0.2f");
    _SetPercent(sPercent);
    // Ready takes three things: a value equal to the bar's maximum, a player who is not a robot,
    // and an extra skill. The flag also picks the icon frame and lets the click on it through.
    m_bReady = iValue == m_pGaugeBar->MaxValue() && !m_pPlayer->IsRobot() && bExtra;
    if (const TSsSkillTableEntry* pRow = bExtra ? JobSkillRow(m_pPlayer->GetExtraSkill()) : nullptr)
        _SetFormIcon(pRow->m_sFileName, m_bReady ? 1 : 0);

    // The compact view ends here; slots and AP text are left alone, as ToggleExpanded refreshes
    // them on opening.
    if (m_bCompact)
    {
        _SetOverlays(kCompactHeight, "gauge01", "gauge02");
        m_pSetButton->Visible(FALSE, TRUE);
        return;
    }
    _SetOverlays(kExpandedHeight, "gauge03", "gauge04");
    TSsSkillInfoList list;
    TCtSkillSystem::GetSkillsOfKind(list, m_pPlayer, 2);
    // Has to come before the set button is updated, because filling the slots decides what
    // IsUsable returns.
    FillSkillSlots(list);
    if (m_iSelected >= 0 && m_iSelected < kSlots)
        m_pSetButton->Visible(m_pSlot[m_iSelected]->IsUsable(), TRUE);
    m_pAPText->Text(GameString(1016, "Current AP") + Decimal(m_pPlayer->GetAttr(4)));
}

// Slots are filled in list order and the rest emptied, so no skill of an earlier list stays
// behind. A list longer than kSlots is not cut down: it leaves all slots empty.
void TCtUiLimitGauge::FillSkillSlots(const TSsSkillInfoList& list)
{
    int iFilled = 0;
    if (!list.empty() && list.size() <= static_cast<size_t>(kSlots))
        for (const TSsSkillInfo& info : list)
        {
            m_pSlot[iFilled]->SetSkill(info.iSkillID, m_pPlayer);
            m_pSlot[iFilled]->SetHighlight(iFilled == m_iSelected);
            ++iFilled;
        }
    for (int i = iFilled; i < kSlots; ++i)
        m_pSlot[i]->SetSkill(0, nullptr);
}

// Sets the gauge to zero directly, without reading the form experience. If no player is stored,
// the own player is looked up for the icon but not kept.
void TCtUiLimitGauge::ResetGauge()
{
    m_bShown = TRUE;
    m_pGaugeBar->CurValue(0);
    m_pPercent->Text(Decimal(m_pGaugeBar->CurValue()) + "%");
    m_bReady = FALSE;
    TPrPlayer* pMe = m_pPlayer ? m_pPlayer : Me();
    TFsSkillTable1* pTable = GetSkillTable1();
    if (pMe && pMe->GetExtraSkill() > 0 && pTable)
        if (const TFsSkillTable1Entry* pRow = pTable->Find(pMe->GetLimitOverSkill()))
            _SetFormIcon(pRow->m_sIconImage, 0);
    Visible(TRUE, TRUE);
}

// The refresh comes first because it can set m_bShown, which then decides whether the window
// appears.
void TCtUiLimitGauge::OnUiOpen()
{
    UpdateGauge();
    Visible(m_bShown, TRUE);
}

// The next opening starts compact. The flag must be set before Visible, which shows the expanded
// parts by m_bCompact and not by bShow.
void TCtUiLimitGauge::OnUiClose()
{
    m_bCompact = TRUE;
    m_pExpandButton->Visible(FALSE, TRUE);
    Visible(FALSE, TRUE);
}

void TCtUiLimitGauge::Visible(BOOL bShow, BOOL bSecond)
{
    (void)bSecond;
    for (GUiView* p : {static_cast<GUiView*>(m_pGauge1), static_cast<GUiView*>(m_pGauge2),
                       static_cast<GUiView*>(m_pGaugeBar), static_cast<GUiView*>(m_pPercent),
                       static_cast<GUiView*>(m_pFormIcon), static_cast<GUiView*>(m_pExpandButton),
                       static_cast<GUiView*>(m_pCloseButton)})
        if (p)
            p->Visible(bShow, TRUE);
    ShowExpandedParts(!m_bCompact);
    GUiWindow::Visible(bShow, FALSE);
}

// The set button is hidden in both directions. Only UpdateGauge knows whether the selected slot is
// usable, so it has to run afterwards to bring the button back.
void TCtUiLimitGauge::ShowExpandedParts(BOOL bShow)
{
    for (CSkillIcon* p : m_pSlot)
        if (p)
            p->Show(bShow);
    for (GUiText* p : {m_pHeader[0], m_pHeader[1], m_pAPText})
        if (p)
            p->Visible(bShow, TRUE);
    if (m_pSetButton)
        m_pSetButton->Visible(FALSE, TRUE);
}

// UpdateGauge comes last: it picks the size and overlays from the new flag and shows the set
// button that ShowExpandedParts has just hidden.
void TCtUiLimitGauge::ToggleExpanded()
{
    m_bCompact = !m_bCompact;
    ShowExpandedParts(!m_bCompact);
    UpdateGauge();
}

// The last track is remembered, so the repeated calls from refreshes do not start the same music
// again.
void TCtUiLimitGauge::SetMusic(int iMusicID)
{
    if (iMusicID == m_iCurrentMusic)
        return;
    m_iCurrentMusic = iMusicID;
    if (!g_pAudioCenter)
        return;
    g_pAudioCenter->SetMP3(iMusicID);
    g_pAudioCenter->SwitchMP3(TRUE);
}

// Looks for the running skill among the player's effect slots and shows the time of the first
// match. If no slot holds it, the gauge keeps its last value.
void TCtUiLimitGauge::OnControl(int)
{
    if (!m_pPlayer || m_pPlayer->IsLimitOver() != 1)
        return;
    const int iSkill = m_pPlayer->GetLimitOverSkill();
    for (int i = 0; i < kEffectSlots; ++i)
    {
        int iID = 0, iTime = 0, iValue = 0;
        m_pPlayer->GetEffectSlot(i, iID, iTime, iValue);
        if (iID != iSkill)
            continue;
        TFsSkillTable4* pTable = GetSkillTable4();
        // The slot's time is divided by 30 to match the unit of m_iExtra1. With a time of 900 and
        // a total of 60, 30 are left, so the bar stands at half its maximum and the text reads
        // 50%.
        if (const TFsSkillTable4Entry* pRow = pTable ? pTable->Find(iSkill) : nullptr)
            ShowLimitTime(pRow->m_iExtra1, iTime / 30);
        return;
    }
}

// A total of 0 would divide by zero, so the gauge is left as it is. Bar and percent are cut down
// to whole numbers: 59 of 90 shows 65%.
void TCtUiLimitGauge::ShowLimitTime(int iTotal, int iRemaining)
{
    if (iTotal == 0)
        return;
    const float fRatio = static_cast<float>(iRemaining) / static_cast<float>(iTotal);
    m_pGaugeBar->CurValue(static_cast<int>(static_cast<float>(m_pGaugeBar->MaxValue()) * fRatio));
    m_pPercent->Text(Decimal(static_cast<int>(fRatio * 100.0f)) + "%");
}

void TCtUiLimitGauge::_UseLimitSkill()
{
    if (!m_pPlayer || !m_bReady)
        return;
    if (m_pPlayer->GetExtraSkill() > 0)
    {
        TCtGameStage* pStage = TCtGameStage::GameStage();
        if (TCtSkillSystem* pSkills = pStage ? pStage->GetSkillSystem() : nullptr)
            pSkills->UseSkill(m_pPlayer->GetExtraSkill(), 1);
    }
    // Cleared at once, without waiting for the player's state to change.
    m_bReady = FALSE;
    m_pFormIcon->ImageClip(0, 0, 0);
    if (!m_bCompact)
        ToggleExpanded();
    // Both this and the music must follow ToggleExpanded. Its UpdateGauge shows the button again
    // and, while the limit state has not begun, can switch back to the region's track.
    m_pExpandButton->Visible(FALSE, TRUE);
    SetMusic(kLimitMusic);
}

// Only sends the request for the selected slot; the gauge and the player's extra skill are not
// touched here. No selection or an unusable skill sends nothing.
void TCtUiLimitGauge::_AskSetSkill()
{
    const CSkillIcon* pSlot = m_iSelected >= 0 && m_iSelected < kSlots ? m_pSlot[m_iSelected] : nullptr;
    if (!pSlot || !pSlot->IsUsable())
        return;
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr)
        pPlayers->AskSetLimitOverSkill(pSlot->GetSkillId());
}

// The dialog opened by the set button is given this window to answer to. The slot is read now, so
// a selection changed while the dialog was open is the one that counts.
void TCtUiLimitGauge::OnOK()
{
    _AskSetSkill();
}

int TCtUiLimitGauge::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pFormIcon)
    {
        _UseLimitSkill();
        return 1;
    }
    if (pChild == m_pExpandButton)
    {
        // The list can be opened or closed only while IsLimitOver is 0; in the limit state the
        // click is swallowed.
        if (m_pPlayer && m_pPlayer->IsLimitOver() == 0)
            ToggleExpanded();
        return 1;
    }
    if (pChild == m_pCloseButton)
    {
        CloseUi();
        return 1;
    }
    if (!m_bCompact)
    {
        if (pChild == m_pSetButton)
        {
            // A player who already has an extra skill is asked first and the request follows in
            // OnOK. Otherwise it goes out straight away.
            if (m_pPlayer && m_pPlayer->GetExtraSkill() > 0)
            {
                auto* pDialog = m_pUISystem
                                    ? dynamic_cast<TCtUiCommonDialog*>(m_pUISystem->Get(kCommonDialogScreen))
                                    : nullptr;
                if (pDialog)
                    pDialog->ShowDialog(GameString(1814, ""), this, TRUE, FALSE, GUiColor(255, 255, 255));
            }
            else
                _AskSetSkill();
            return 1;
        }
        // Icon, name and cost all select their slot. There is no return here, so the click still
        // reaches GUiWindow::OnLClick.
        for (int i = 0; i < kSlots; ++i)
        {
            const CSkillIcon* p = m_pSlot[i];
            if (pChild != p->GetIcon() && pChild != p->GetNameText() && pChild != p->GetCostText())
                continue;
            if (p->GetSkillId() > 0)
            {
                m_iSelected = i;
                // Moves the highlight to the new slot and decides anew whether the set button
                // shows.
                UpdateGauge();
            }
        }
    }
    return GUiWindow::OnLClick(pChild);
}

// Moves the frame beside the anchor before opening it: an anchor at (10, 100) puts the tip at (50,
// 105).
void TCtUiLimitGauge::_TipAt(const GUiView* pAnchor, int iSkillID)
{
    int iX = 0, iY = 0;
    const_cast<GUiView*>(pAnchor)->GetPosition(&iX, &iY);
    m_pPopUpFrame->MoveTo(iX + 40, iY + 5);
    ShowSkillTip(iSkillID, TRUE);
}

// Tips open over the icons only, not over a slot's name or cost. For the form icon, a missing
// player or extra skill gives id 0, which closes the tip.
int TCtUiLimitGauge::OnMouseIn(const GUiObject* pChild)
{
    if (pChild == m_pFormIcon)
    {
        _TipAt(m_pFormIcon, m_pPlayer ? m_pPlayer->GetExtraSkill() : 0);
        return 1;
    }
    for (const CSkillIcon* p : m_pSlot)
        if (pChild == p->GetIcon() && p->GetSkillId() > 0)
        {
            _TipAt(p->GetIcon(), p->GetSkillId());
            return 1;
        }
    return TCtUiBase::OnMouseIn(pChild);
}

int TCtUiLimitGauge::OnMouseOut(const GUiObject* pChild)
{
    if (pChild == m_pFormIcon)
        ShowSkillTip(0, FALSE);
    for (const CSkillIcon* p : m_pSlot)
        if (pChild == p->GetIcon())
        {
            ShowSkillTip(0, FALSE);
            return 0;
        }
    return TCtUiBase::OnMouseOut(pChild);
}

// One method opens and closes the tip: a missing player, bShow FALSE or id 0 hides both frame and
// board.
void TCtUiLimitGauge::ShowSkillTip(int iSkillID, BOOL bShow)
{
    if (!m_pPlayer || !bShow || iSkillID == 0)
    {
        m_pPopUpFrame->Visible(FALSE, TRUE);
        m_pPopUpBoard->Visible(FALSE, TRUE);
        return;
    }
    // Lines are appended by AddMessage, so those of the previous tip must go first.
    m_pPopUpBoard->Reset();
    const TSsSkillTableEntry* pRow = JobSkillRow(iSkillID);
    if (!pRow)
        return;
    m_pPopUpFrame->Visible(TRUE, TRUE);
    m_pPopUpBoard->Visible(TRUE, TRUE);
    const GUtString sDoc = GetSkillLevelDoc(iSkillID, 0);
    m_pPopUpBoard->AddMessage(pRow->m_sSkillName);
    m_pPopUpBoard->AddMessage(GUtString(""));
    m_pPopUpBoard->AddMessage(GameString(1584, "Limitation"));
    m_pPopUpBoard->AddMessage(GameString(542, "lv") + GameString(1739, "Robot") + Decimal(pRow->m_iStartLevel) +
                              GameString(1586, "more"));
    m_pPopUpBoard->AddMessage(GameString(1582, ""));
    m_pPopUpBoard->AddMessage(sDoc);
    // Estimates the height at 12 characters a line and 14 pixels per line. The 7 covers the five
    // lines above the description and leaves two spare for its last part line and the margin. A
    // description of 30 characters gives 30 / 12 = 2, plus 7 is 9 lines or 126 pixels, capped at
    // kPopupHeight.
    const int iHeight = (static_cast<int>(sDoc.Length()) / 12 + 7) * 14;
    m_pPopUpFrame->SetSize(m_pPopUpFrame->Width(), iHeight < kPopupHeight ? iHeight : kPopupHeight);
}
