/*
 * Fills and places a small window with the name, note and remaining time of a status icon, and
 * keeps the time current. ShowBuffTip picks the source by kind: 0 to 5 read a worn item and its
 * expiry, 6 reads an effect slot of the player. The texts go through SetBuffText, the seconds
 * through FormatRemainTime, and only then is the window resized, placed and opened.
 * FormatRemainTime also returns how many steps may pass before OnControl has to read the source
 * again, at 30 steps to the second. Closing resets the slot and the step counters.
 */
#include "Brookfen/Ui/Hud/TCtUiBuffTip.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace
{
const GUiColor kPurple(255, 0, 255);
const GUiColor kRed(255, 32, 32);
const size_t kMaxLine = 255;

// Null when the stage, the player system or the player is absent, so callers test the result each
// time.
TPrPlayer* Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

GUtString Piece(int iID, const char* pDefault, int iValue)
{
    const GUtString sTable = GameString(iID, pDefault);
    return GUtCheckedFormat(sTable.c_str(), pDefault, kMaxLine, iValue);
}

void Prepare(GUiView* p, int iLayer)
{
    // Background and colour key are the same colour, so the empty part of the view is keyed out
    // and the window shows through.
    p->BackgroundColor(kPurple);
    p->SetImageColorKey(kPurple, TRUE);
    p->SetLayer(iLayer);
    p->Create();
}
} // namespace

BOOL TCtBuffEquipSource(const TPrPlayer& player, int iKind, int iSlot, int& riItemNo, int& riExpire)
{
    // Both outputs are cleared before the range check, so a refused call leaves no old values
    // behind.
    riItemNo = 0;
    riExpire = 0;
    if (iKind < 0 || iKind >= 6 || iSlot < 0 || iSlot >= TCtStatusSlotCount(iKind))
        return FALSE;
    switch (iKind)
    {
    case 0:
        riItemNo = player.GetHumanEquipItemNo(iSlot);
        riExpire = player.GetEquipExpire(iSlot);
        break;
    case 1:
        riItemNo = player.GetExtraEquipItemNo(iSlot);
        riExpire = player.GetExtraEquipExpire(iSlot);
        break;
    case 2:
        riItemNo = player.GetFashionItemNo(iSlot);
        riExpire = player.GetFashionExpire(iSlot);
        break;
    case 3:
        riItemNo = player.GetRobotEquipItemNo(iSlot);
        riExpire = player.GetRobotEquipExpire(iSlot);
        break;
    case 4:
        riItemNo = player.GetRobotExtraEquipItemNo(iSlot);
        riExpire = player.GetRobotExtraEquipExpire(iSlot);
        break;
    // Kind 5 is the one left for this branch, as the check above lets through 0 to 5.
    default:
        riItemNo = player.GetRobotFashionItemNo(iSlot);
        riExpire = player.GetRobotFashionExpire(iSlot);
        break;
    }
    return TRUE;
}

TCtUiBuffTip::TCtUiBuffTip(BOOL bVisible, GUiView* pParent, BOOL bCreateNow)
    : TCtUiBase(200, 200, 170, 120, GUtString("bufftip"), kPurple, TRUE, bVisible, 8, 8, 162, 112,
                GUtString("bufftip"), pParent, bCreateNow),
      m_RedFont(g_sStandardFont1, 12, 12, 1, 0, kRed, kRed, FALSE, FALSE),
      m_WhiteFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE)
{
    CanBeCloseByESC(false);
    SetTopWindowLayer(1);
    WindowMovable(0);
    SetImageOpaque(0.6f);

    m_pNameText = new GUiText(12, 10, 150, 16, this, GUtString(""), GUiText::ALIGN_LEFT);
    m_pNameText->Font(GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE));
    // Name, note board and time line get rising layers above the window, so each is created on a
    // layer of its own.
    Prepare(m_pNameText, GetLayer() + 2);

    m_pNoteBoard =
        new GUiMessageBoardEx(12, 26, 150, 70, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, this, nullptr, FALSE);
    const GUiColor note(250, 240, 130);
    const GUiFont noteFont(g_sStandardFont1, 12, 12, 1, 0, note, note, FALSE, FALSE);
    m_pNoteBoard->Font(noteFont);
    m_pNoteBoard->AddFont(noteFont);
    m_pNoteBoard->MaxMessageSize(128);
    m_pNoteBoard->LockBoardAtEnd(0);
    Prepare(m_pNoteBoard, GetLayer() + 3);

    // The y given here is a starting value; ResizeTip moves the line directly below the note on
    // each ShowBuffTip.
    m_pTimeText = new GUiText(12, 164, 150, 16, this, GUtString(""), GUiText::ALIGN_LEFT);
    m_pTimeText->Font(m_WhiteFont);
    Prepare(m_pTimeText, GetLayer() + 4);

    Enable(FALSE, FALSE);
    // The qualified call runs the GUiWindow version directly, without virtual dispatch.
    GUiWindow::Visible(FALSE, TRUE);
}

TCtUiBuffTip::~TCtUiBuffTip()
{
    delete m_pNameText;
    delete m_pTimeText;
    delete m_pNoteBoard;
}

void TCtUiBuffTip::OnUiOpen()
{
    Visible(TRUE, TRUE);
}

void TCtUiBuffTip::OnUiClose()
{
    Visible(FALSE, TRUE);
    // m_iKind keeps its value; the slot of -1 marks that no icon is being followed.
    m_iSlot = -1;
    m_iRefreshSteps = 30;
    m_iStepCount = 0;
}

void TCtUiBuffTip::ShowBuffTip(int iKind, int iSlot, const GUiView* pAnchor)
{
    // Closing has to come before the new slot is stored, because OnUiClose sets m_iSlot to -1 and
    // would wipe it. A kind out of range therefore still closes an open tip and shows nothing new.
    if (IsVisible())
        CloseUi();
    if (iKind < 0 || iKind >= kKinds)
        return;
    m_iKind = iKind;
    m_iSlot = iSlot;
    GUtString sName, sNote;
    int iSeconds = 0;
    if (iKind < 6)
    {
        int iItemNo = 0;
        GetEquipTimeLimit(iKind, iSlot, iItemNo, iSeconds);
        GetItemBuffText(iItemNo, sName, sNote);
    }
    else if (iSlot >= 0 && iSlot < TCtUiFighting::kEffectSlots)
    {
        if (TPrPlayer* pMe = Me())
        {
            int iSkill = 0, iTime = 0, iValue = 0;
            pMe->GetEffectSlot(iSlot, iSkill, iTime, iValue);
            iSeconds = iTime / 30;
            GetSkillBuffText(iSkill, sName, sNote);
        }
    }
    SetBuffText(sName, sNote);
    // The source was just read, so the first refresh is due one full interval from now.
    m_iRefreshSteps = FormatRemainTime(iSeconds);
    // The size depends on the number of note lines, so it is worked out after SetBuffText has
    // filled the board.
    ResizeTip();
    PlaceTip(pAnchor);
    ShowUi();
}

void TCtUiBuffTip::GetEquipTimeLimit(int iKind, int iSlot, int& riItemNo, int& riSeconds)
{
    riItemNo = 0;
    riSeconds = 0;
    TPrPlayer* pMe = Me();
    int iExpire = 0;
    // An expiry of 0 means no time limit is counted: the item number is still returned, with 0
    // seconds.
    if (!pMe || !TCtBuffEquipSource(*pMe, iKind, iSlot, riItemNo, iExpire) || iExpire == 0)
        return;
    TCtClient* pClient = GetClient();
    const int64_t llNow = pClient ? pClient->GetServerTime() : 0;
    // The comparison is done in 64 bits because the server time is that wide. An expiry of 5000 at
    // time 4400 gives 600 seconds; one already passed leaves 0.
    if (static_cast<int64_t>(iExpire) > llNow)
        riSeconds = static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(iExpire) - llNow));
}

BOOL TCtUiBuffTip::GetItemBuffText(int iItemNo, GUtString& sName, GUtString& sNote)
{
    const auto* pItem =
        GetItemTable() ? static_cast<const TIsItemTableEntry*>(GetItemTable()->FindEntry(iItemNo)) : nullptr;
    // The text hangs on the item's limitation row, found through m_iLimitationID. If the item,
    // either table or that row is absent, the bare item number becomes the name and the result is
    // FALSE.
    const auto* pLimit = pItem && GetLimitationItemTable()
                             ? static_cast<const TIsLimitationItemTableEntry*>(
                                   GetLimitationItemTable()->FindEntry(pItem->m_iLimitationID))
                             : nullptr;
    if (!pLimit)
    {
        sName = GUtCheckedFormat("%d", "%d", kMaxLine, iItemNo);
        sNote = "Error";
        return FALSE;
    }
    sName = pLimit->m_sText2;
    sNote = pLimit->m_sText3;
    // "<Item>" in a limitation text is a placeholder: the name is then taken from the item itself
    // and the note from the item note table, blank when that has no row.
    if (sName == "<Item>")
        sName = pItem->m_sName;
    if (sNote == "<Item>")
    {
        const auto* pNote = g_pCommonData ? static_cast<const TCtItemNoteTableEntry*>(
                                                g_pCommonData->m_ItemNoteTable.FindEntry(iItemNo))
                                          : nullptr;
        sNote = pNote ? pNote->m_sNote : GUtString("");
    }
    return TRUE;
}

BOOL TCtUiBuffTip::GetSkillBuffText(int iSkillID, GUtString& sName, GUtString& sNote)
{
    // A skill without a row is shown by its number, in the same way as an unknown item.
    const TFsSkillTable1Entry* pRow = GetSkillTable1() ? GetSkillTable1()->Find(iSkillID) : nullptr;
    if (!pRow)
    {
        sName = GUtCheckedFormat("%d", "%d", kMaxLine, iSkillID);
        sNote = "Error";
        return FALSE;
    }
    sName = pRow->m_sName;
    sNote = pRow->m_sDescription;
    return TRUE;
}

void TCtUiBuffTip::SetBuffText(const GUtString& sName, const GUtString& sNote)
{
    m_pNameText->Text(sName);
    // The board collects messages, so the old note is dropped before the new one is added.
    m_pNoteBoard->Reset();
    m_pNoteBoard->AddMessage(sNote);
}

// Shows the two largest units and leaves out the second when it is 0. 90061 seconds give 1 day and
// 1 hour, 3600 just 1 hour, and 125 seconds 2 minutes and 5 seconds.
int TCtUiBuffTip::FormatRemainTime(int s)
{
    GUtString sJoined;
    int iInterval = 30;
    if (s >= 86400)
    {
        sJoined = Piece(1230, "%dDay", s / 86400);
        if ((s % 86400) / 3600 > 0)
            sJoined += Piece(1231, "%dHour", (s % 86400) / 3600);
        // Hours are the smallest unit shown here, so one hour of steps may pass: 3600 * 30 =
        // 108000. The branch below shows minutes and waits 60 * 30 = 1800.
        iInterval = 108000;
    }
    else if (s >= 3600)
    {
        sJoined = Piece(1231, "%dHour", s / 3600);
        if ((s % 3600) / 60 > 0)
            sJoined += Piece(1232, "%dMinute", (s % 3600) / 60);
        iInterval = 1800;
    }
    else if (s >= 60)
    {
        sJoined = Piece(1232, "%dMinute", s / 60);
        if (s % 60 > 0)
            sJoined += Piece(1233, "%dSecond", s % 60);
    }
    else
        sJoined = Piece(1233, "%dSecond", s);
    // "剩餘時間：%s" in code page 932.
    static const char kLine[] = "\x99\x94\xE9\x50\x8E\x9E\x8A\xD4\x81\x46%s";
    const GUtString sTable = GameString(1234, kLine);
    // The last minute is written in red; 60 seconds are still white.
    m_pTimeText->Font(s < 60 ? m_RedFont : m_WhiteFont);
    m_pTimeText->Text(GUtCheckedFormat(sTable.c_str(), kLine, kMaxLine, sJoined.c_str()));
    return iInterval;
}

int TCtUiBuffTip::_EffectSeconds(int iSlot)
{
    TPrPlayer* pMe = Me();
    if (!pMe || iSlot < 0 || iSlot >= TCtUiFighting::kEffectSlots)
        return 0;
    int iSkill = 0, iTime = 0, iValue = 0;
    pMe->GetEffectSlot(iSlot, iSkill, iTime, iValue);
    // Effect times are held in steps, so 95 gives 3 whole seconds.
    return iTime / 30;
}

void TCtUiBuffTip::OnControl(int iSteps)
{
    if (!IsVisible())
        return;
    m_iStepCount += iSteps;
    if (m_iStepCount < m_iRefreshSteps)
        return;
    // Subtracting instead of clearing keeps the surplus: 29 steps plus 2 against an interval of 30
    // leave 1.
    m_iStepCount -= m_iRefreshSteps;
    if (!Me())
        return;
    int iSeconds = 0;
    if (m_iKind >= 0 && m_iKind < 6)
    {
        int iItemNo = 0;
        GetEquipTimeLimit(m_iKind, m_iSlot, iItemNo, iSeconds);
    }
    else if (m_iKind == 6)
        iSeconds = _EffectSeconds(m_iSlot);
    // The interval shrinks as the time runs down, so it is taken anew with each refresh.
    m_iRefreshSteps = FormatRemainTime(iSeconds);
}

void TCtUiBuffTip::ResizeTip()
{
    if (!m_pNoteBoard || !m_pTimeText)
        return;
    const int x = m_pNoteBoard->LX();
    const int y = m_pNoteBoard->LY();
    // Each note line takes 14 pixels, so a board at y 26 with three lines puts the time at 26 + 42
    // = 68.
    m_pTimeText->MoveTo(x, y + 14 * m_pNoteBoard->CurMessageSize());
    const int iBottom = m_pTimeText->LY() + m_pTimeText->Height();
    // ResizeY is given a factor, the wanted height over the current one, with 8 pixels added below
    // the time line. The test keeps a height of 0 out of the division.
    if (Height() > 0)
        ResizeY(static_cast<float>(iBottom + 8) / static_cast<float>(Height()));
}

void TCtUiBuffTip::PlaceTip(const GUiView* pAnchor)
{
    // The window is built 170 wide, so 173 leaves a gap of 3 pixels to the left of the icon.
    // Without an anchor it stays where it is.
    if (pAnchor)
        MoveTo(pAnchor->LX() - 173, pAnchor->LY());
}
