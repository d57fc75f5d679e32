// Server notices turned into talk-board lines and state: system errors, revival, the own state flags,
// effects, the media player, gains and losses, bans and the cool-down lists.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TCtPlayerSystemText.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Character/TCtUiMediaPlayer.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfCodePage.h"

#include <string>

namespace
{
// Longest notice line the talk board is given.
const size_t kMaxLine = 255;

// One row of the system error table: the server's code, the index of its line in the game's text
// table, and the built-in text handed to GameString along with that index.
struct ErrorText
{
    int iCode;
    int iString;
    const char* pDefault;
};

// OnSystemErrorMsg searches these rows from the top and stops at the first match, so a code should
// appear once. Codes 2 and 15 have no row because they return before the search. Code 25 has a row
// and a side effect as well.
const ErrorText kErrorTexts[] = {
    {1, 25, "Unknow Error!"},
    {4, 8, "Can't find Player!"},
    {5, 10, "Can't GMove To Portal!"},
    {6, 11, "Can't find Portal."},
    {8, 3, "The Region can't switch Robot!"},
    {9, 4, "You don't have Robot's Head or Body part, can't switch Robot!"},
    {10, 5, "You don't have enought EP, can't switch Robot!"},
    {13, 404, "Data error, please relogin"},
    {14, 419, "Backpack space is not enought"},
    {16, 420, "Item card SN is not exist."},
    {17, 421, "Item card SN was used"},
    {18, 422, "The item of the card is not exist"},
    {19, 423, "The SN expired."},
    {20, 648, "The item code is illegal or in illegal IP section."},
    {21, 1336, "Not use this Account"},
    {22, 1374, "Not use this World"},
    {23, 1934, "Not use multi use."},
    {24, 445, "Please takeoff your robot."},
    {25, 499, "Sorry, This Region can't use GotoReborn"},
    {28, 673, "Account expired or out of Qm points, system will logout in 3 minutes !"},
    {29, 1027, "NOT_ENOUGHT_MONEY!!!"},
    {30, 1028, "CHANGE_HOUSE_MONEY"},
};

// A table text used as a format, checked against its built-in default.
GUtString TableFormat(int iString, const char* pDefault, int iValue)
{
    const GUtString sTable = GameString(iString, pDefault);
    return GUtCheckedFormat(sTable.c_str(), pDefault, kMaxLine, iValue);
}

GUtString ItemName(int iItemNo)
{
    // Without loaded tables, or for an item number that has no row, the caller still gets a
    // printable name, so a gain or loss line is not dropped for an unknown item.
    const TIsItemTableEntry* pRow = TPrPlayer::GetTables() ? TPrPlayer::GetTables()->GetItemRow(iItemNo) : nullptr;
    return pRow ? pRow->m_sName : GUtString("Find no");
}

// The currency sign, written here in UTF-8 and shown in the system code page.
GUtString YuanSign()
{
    std::string s;
    // A failed conversion leaves no half-converted bytes behind: the money line then ends after
    // the amount.
    if (!Pf::ConvertCodePage(s, "\xE5\x85\x83", Pf::CODEPAGE_SYSTEM, Pf::CODEPAGE_UTF8))
        s.clear();
    return GUtString(s.c_str());
}
} // namespace

// Codes 2 and 15 are answered in full by their own branches; the others go through kErrorTexts. A
// code that matches no row adds no line to the talk board.
void TCtPlayerSystem::OnSystemErrorMsg(GUtMsg* pMsg, GUtMsgSource)
{
    const int iCode = static_cast<TPrMsgSystemErrorMsg*>(pMsg)->m_iErrorCode;
    // This code does more than show a text: it also arms the back countdown, and it returns before
    // the table is searched.
    if (iCode == 2)
    {
        debug_out.DisplayMsg(1, "Error", "%s",
                             GameString(25, "Unknown Error, please login again, or call GM").c_str());
        ArmBackCountdown(kCountdownSteps);
        return;
    }
    if (iCode == 15)
    {
        _AddMessage(GUtString(""), 0);
        return;
    }
    // AskGotoReborn sets m_bWaitReborn and refuses further requests while it is set. A refusal
    // from the server must clear it here, or the player could not ask again. There is no return,
    // since the table still supplies the line for code 25.
    if (iCode == 25 && m_pMe)
        m_pMe->m_bWaitReborn = 0;
    for (const ErrorText& e : kErrorTexts)
        if (e.iCode == iCode)
        {
            _AddMessage(GameString(e.iString, e.pDefault), 0);
            return;
        }
}

// The result may name any player, own or other, so the avatar is looked up by its id. An unknown
// id is logged and changes nothing.
void TCtPlayerSystem::OnReviveResult(GUtMsg* pMsg, GUtMsgSource)
{
    debug_out << "TCtPlayerSystem::OnReviveResult() called.\n";
    const int iOID = static_cast<TPrMsgReviveResult*>(pMsg)->m_iOID;
    TCtPlayer* p = GetPlayer(iOID);
    if (!p)
    {
        debug_out << "TCtPlayerSystem::OnReviveResult(), no player " << iOID << ", no pose switched\n";
        return;
    }
    p->ChangePoseState(0, 2, FALSE, TRUE);
}

void TCtPlayerSystem::OnRecvAddEffect(GUtMsg* pMsg, GUtMsgSource)
{
    debug_out << "TCtPlayerSystem::OnRecvAddEffect() called.\n";
    if (!m_pMe)
        return;
    // Adding sets the mask's bits; clearing them would hide the world (bit 4) for any other effect.
    GScInteger& flags = m_pMe->GetPersonalAttrObj()->m_iStateFlags;
    // With flags 5 and mask 2 the result is 7. A bit that is already set stays set, so the same
    // effect added twice counts once.
    flags = flags.GetValue() | static_cast<TPrMsgAddEffect*>(pMsg)->m_iEffectMask;
}

void TCtPlayerSystem::OnRecvDelEffect(GUtMsg* pMsg, GUtMsgSource)
{
    debug_out << "TCtPlayerSystem::OnRecvDelEffect() called.\n";
    if (!m_pMe)
        return;
    GScInteger& flags = m_pMe->GetPersonalAttrObj()->m_iStateFlags;
    // The inverted mask clears just the named bits: flags 7 with mask 2 leave 5. Bits that were
    // already clear are unaffected.
    flags = flags.GetValue() & ~static_cast<TPrMsgDelEffect*>(pMsg)->m_iEffectMask;
}

void TCtPlayerSystem::OnRecvFightingParams(GUtMsg* pMsg, GUtMsgSource)
{
    debug_out << "TCtPlayerSystem::OnRecvFightingParams() called.\n";
    auto* p = static_cast<TPrMsgSetFightingParams*>(pMsg);
    // The rules are written straight into the table row of the current region, so later readers of
    // that row see the server's values. This condition governs only the copy loop; the timed bar
    // below is handled even when no row is found.
    if (TSnSceneFNTableEntry* pRow =
            g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr)
        for (int k = 0; k < TSnSceneFNTableEntry::AREA_COUNT; ++k)
        {
            pRow->m_iaFightRule[k] = p->m_aiPKMode[k];
            for (int j = 0; j < TSnSceneFNTableEntry::AREA_LIST_SIZE; ++j)
                pRow->m_iaAreaList[k][j] = p->m_aaiFightParam[k][j];
        }
    // The cast gives null when the screen is absent or of another type, and the bar is then
    // skipped. Note that m_fBarValue2 is passed ahead of m_fBarValue1.
    if (p->m_iBarFlag != 0)
        if (auto* pHud = dynamic_cast<TCtUiFighting*>(_GetScreen(kFightingScreen)))
            pHud->ShowTimedBar(1, p->m_fBarValue2, p->m_fBarValue1, 1);
}

void TCtPlayerSystem::OnShowEffect(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgShowEffect*>(pMsg);
    const GUtString sName = p->m_sEffectName;
    // The server names an effect of the effect folder, never a path.
    if (!TCtPlayerText::IsPlainFileName(sName))
    {
        debug_out.DisplayMsg(1, 1, "TCtPlayerSystem::OnShowEffect()", "refused effect name \"%s\"\n", sName.c_str());
        return;
    }
    if (TCtPlayer* pPlayer = GetPlayer(p->m_iOID))
        pPlayer->SetComboSFX(sName, 0, 1);
}

void TCtPlayerSystem::OnCallClientMediaPlayer(GUtMsg* pMsg, GUtMsgSource)
{
    const GUtString sMedia = static_cast<TPrMsgCallClientMediaPlayer*>(pMsg)->m_sMediaName;
    // The same plain-name rule as for effects applies before the name reaches the player screen; a
    // refused name is logged and nothing is played.
    if (!TCtPlayerText::IsPlainFileName(sMedia))
    {
        debug_out.DisplayMsg(1, 1, "TCtPlayerSystem::OnCallClientMediaPlayer()", "refused media name \"%s\"\n",
                             sMedia.c_str());
        return;
    }
    if (auto* pPlayer = dynamic_cast<TCtUiMediaPlayer*>(_GetScreen(kMediaPlayerScreen)))
        pPlayer->PlayMedia(sMedia);
}

// Lines come out in a fixed order: losses, experience, then gains. Each non-zero amount gives one
// line and each map entry gives one, so an empty record prints nothing.
void TCtPlayerSystem::OnNotifyItemRecord(GUtMsg* pMsg, GUtMsgSource)
{
    const TPrGainLossRecord& r = static_cast<TPrMsgNotifyItemRecord*>(pMsg)->m_Record;
    GUtString s;
    if (r.m_iLostMoney)
    {
        // No blanks are added between the parts. With the default texts, a loss of 50 reads "u
        // lost50dollars", so any spacing has to come from the text table.
        s.Printf("%s%d%s", GameString(273, "u lost").c_str(), r.m_iLostMoney, GameString(1047, "dollars").c_str());
        _AddMessage(s, 3);
    }
    for (const auto& item : r.m_mapLostItems)
    {
        // The strings returned by GameString and ItemName are temporaries. They live until the end
        // of this statement, so their c_str() pointers are valid only inside this call.
        s.Printf("%s [%s] X %d", GameString(273, "u lost").c_str(), ItemName(item.first).c_str(), item.second);
        _AddMessage(s, 3);
    }
    if (r.m_iExp)
        _AddMessage(TableFormat(1184, "u get exp %d", r.m_iExp), 3);
    if (r.m_iRobotExp)
        _AddMessage(TableFormat(1185, "u get robot exp %d", r.m_iRobotExp), 3);
    if (r.m_iGotMoney)
    {
        s.Printf("%s%d%s", GameString(274, "u got").c_str(), r.m_iGotMoney, YuanSign().c_str());
        _AddMessage(s, 3);
    }
    for (const auto& item : r.m_mapGotItems)
    {
        s.Printf("%s [%s] X %d", GameString(274, "u got").c_str(), ItemName(item.first).c_str(), item.second);
        _AddMessage(s, 3);
    }
}

void TCtPlayerSystem::OnBanPlayerInfo(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgBanPlayerInfo*>(pMsg);
    GUtString s;
    // With the default texts, reason "spam" and 10 minutes give "Because spam, GM ban you
    // 10minutes." The reason is an argument and not part of the format, so a percent sign in it is
    // printed as it stands.
    s.Printf("%s%s, GM %s%d%s", GameString(331, "Because ").c_str(), p->m_sReason.c_str(),
             GameString(332, "ban you ").c_str(), p->m_iMinutes, GameString(333, "minutes.").c_str());
    _AddMessage(s, 0);
}

void TCtPlayerSystem::OnChatFilterData(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgChatFilterData*>(pMsg);
    if (g_pCommonData)
        g_pCommonData->m_BadWordFilter.AddWordUTF8(p->m_iKey, p->m_sText);
}

void TCtPlayerSystem::OnSubLoadSkillRecastTime(GUtMsg* pMsg, GUtMsgSource)
{
    // A null message stays null through the cast, which is why the check can follow it.
    auto* p = static_cast<TPrMsgSubLoadSkillRecastTime*>(pMsg);
    if (!p)
        return;
    if (auto* pBar = dynamic_cast<TCtUiShortcut*>(_GetScreen(kShortcutScreen)))
        pBar->EnableSlotsByKind(0, 12);
    if (m_pMe)
    {
        // Each entry maps a key to a pair of values, both handed on unchanged. The update runs
        // once after the whole batch, not once per entry.
        for (const auto& e : p->m_mapRecast)
            m_pMe->SetSkillCoolDown(e.first, e.second.first, e.second.second);
        m_pMe->UpdateSkillCoolDown();
    }
    // The list is emptied inside the message itself, so code that reads the same message after
    // this handler finds no entries.
    p->m_mapRecast.clear();
}

// The counterpart of OnSubLoadSkillRecastTime for items: the entries are keyed by cool-down group
// instead of skill, and slot kind 2 is enabled instead of 12.
void TCtPlayerSystem::OnSubLoadItemRecastTime(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgSubLoadItemRecastTime*>(pMsg);
    if (!p)
        return;
    if (auto* pBar = dynamic_cast<TCtUiShortcut*>(_GetScreen(kShortcutScreen)))
        pBar->EnableSlotsByKind(0, 2);
    if (m_pMe)
    {
        for (const auto& e : p->m_mapRecast)
            m_pMe->SetGroupCoolDown(e.first, e.second.first, e.second.second);
        m_pMe->UpdateGroupCoolDown();
    }
    p->m_mapRecast.clear();
}
