/*
 * Turns quest rewards into the text lines that the quest log and quest dialog list. Init first
 * checks and stores the raw parameters; Describe later builds the text from them, taking wording
 * from the game string table with an English default, and hands it to _AppendLine, which picks the
 * target list. Rewards that carry an amount share one formatting path and differ only in string ID
 * and default.
 */
#include "Brookfen/Quest/CCtReward.h"

#include "Brookfen/Quest/CQuestScreens.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Quest/TCtUiQuestLog.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace Quest
{
namespace
{
const size_t kMaxLine = 1023;

// The result starts as the default, so a null system still yields usable text.
GUtString Text(TCtQuestSystem* pSystem, int iID, const char* pDefault)
{
    GUtString s(pDefault);
    if (pSystem)
        pSystem->GetGameString(iID, pDefault, s);
    return s;
}

// The job ranges of the own player's job-range test: base jobs, the second and the third generation.
bool JobInRange(int iJob, int iFirst, int iLast)
{
    return iJob >= iFirst && iJob <= iLast;
}
} // namespace

// For the log, the entry is found by m_iQuestID, so SetQuestID has to come before Describe; the
// dialog's content is used without comparing quest IDs. Every false return happens before anything
// is appended.
bool CCtReward::_AppendLine(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable, const char* pText,
                            int iItemNo)
{
    std::vector<TCtQuestLogReward>* pList = nullptr;
    if (iScreenID == TCtQuestSystem::kQuestLogScreen)
    {
        TCtUiQuestLog* pLog = FindQuestLog(pSystem);
        TCtQuestLogEntry* pEntry = pLog ? pLog->FindQuestEntry(m_iQuestID) : nullptr;
        if (!pEntry)
            return false;
        pList = bSelectable ? &pEntry->m_vSelectableRewards : &pEntry->m_vRewards;
    }
    else if (iScreenID == TCtQuestSystem::kQuestDialogScreen)
    {
        TCtUiQuestDialog* pDialog = FindQuestDialog(pSystem);
        if (!pDialog)
            return false;
        TCtQuestDialogContent& content = pDialog->GetContent();
        pList = bSelectable ? &content.m_vSelectableRewards : &content.m_vRewards;
    }
    else
        return false;
    TCtQuestLogReward line;
    line.m_sText = GUtString(pText);
    line.m_iItemNo = iItemNo;
    pList->push_back(line);
    return true;
}

// Only a list shorter than two fails. Values below 1 are stored as 0 and still accepted: {5, -2}
// gives item 5 with count 0.
bool CCtItemReward::Init(const std::vector<int>& vParams)
{
    if (vParams.size() < 2)
        return false;
    m_iItemID = vParams[0] < 1 ? 0 : vParams[0];
    m_iItemCount = vParams[1] < 1 ? 0 : vParams[1];
    return true;
}

// A count of 3 puts "  x 3" after the name. The item ID goes along as the line's item number,
// where the other rewards pass 0.
bool CCtItemReward::Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable)
{
    GUtString sText("");
    if (pSystem)
        pSystem->GetItemName(m_iItemID, sText);
    sText += "  x ";
    sText += GUtString(m_iItemCount);
    return _AppendLine(pSystem, iScreenID, bSelectable, sText.c_str(), m_iItemID);
}

// Unlike the item reward, a value below 1 is refused rather than stored as 0. Parameters after the
// first are ignored.
bool CCtPlayerAttrReward::Init(const std::vector<int>& vParams)
{
    if (vParams.empty() || vParams[0] < 1)
        return false;
    m_iValue = vParams[0];
    return true;
}

// Testing the screen first avoids looking up and formatting text that _AppendLine would refuse.
// pDefault is both the fallback text and the pattern passed beside the table text, so it must take
// exactly one integer.
bool CCtPlayerAttrReward::_DescribeAmount(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable,
                                          int iTextID, const char* pDefault)
{
    if (iScreenID != TCtQuestSystem::kQuestLogScreen && iScreenID != TCtQuestSystem::kQuestDialogScreen)
        return false;
    const GUtString sTable = Text(pSystem, iTextID, pDefault);
    const GUtString sLine = GUtCheckedFormat(sTable.c_str(), pDefault, kMaxLine, m_iValue);
    return _AppendLine(pSystem, iScreenID, bSelectable, sLine.c_str(), 0);
}

bool CCtPlayerExpReward::Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable)
{
    return _DescribeAmount(pSystem, iScreenID, bSelectable, 1148, "Gain Exp : %d");
}

bool CCtRobotExpReward::Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable)
{
    return _DescribeAmount(pSystem, iScreenID, bSelectable, 1150, "Gain Robot's Exp : %d");
}

bool CCtMoneyReward::Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable)
{
    return _DescribeAmount(pSystem, iScreenID, bSelectable, 1149, "Gain Money : %d");
}

bool CCtApReward::Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable)
{
    return _DescribeAmount(pSystem, iScreenID, bSelectable, 1929, "Gain Ap : %d");
}

// An ID outside 1001 to 20000 becomes 0, yet Init succeeds: 20000 is kept, 20001 turns into 0.
bool CCtSkillReward::Init(const std::vector<int>& vParams)
{
    if (vParams.empty())
        return false;
    m_iSkillID = vParams[0] >= 1001 && vParams[0] <= 20000 ? vParams[0] : 0;
    return true;
}

// The names lie in three separate blocks of string IDs, so each range has its own base: job 24
// gives 704, job 25 gives 2045, job 36 gives 2056 and job 37 gives 2142. The last range has no
// upper bound; a negative job gives 0.
int CCtJobReward::JobNameString(TCtQuestSystem* pSystem, int iJob)
{
    if (!pSystem || !pSystem->GetOwnPlayer())
        return 0;
    if (JobInRange(iJob, 0, 24))
        return 680 + iJob;
    if (JobInRange(iJob, 25, 36))
        return 2045 + (iJob - 25);
    if (iJob >= 37)
        return 2142 + (iJob - 37);
    return 0;
}

// m_iValue is the job number here. The name is passed as an argument, so a percent sign in it is
// not read as a format.
bool CCtJobReward::Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable)
{
    if (iScreenID != TCtQuestSystem::kQuestLogScreen && iScreenID != TCtQuestSystem::kQuestDialogScreen)
        return false;
    const GUtString sName = Text(pSystem, JobNameString(pSystem, m_iValue), "???");
    const char* pDefault = "Change Job to : %s";
    const GUtString sTable = Text(pSystem, 1198, pDefault);
    const GUtString sLine = GUtCheckedFormat(sTable.c_str(), pDefault, kMaxLine, sName.c_str());
    return _AppendLine(pSystem, iScreenID, bSelectable, sLine.c_str(), 0);
}

// The value is not shown, but the inherited Init still requires one of at least 1. Other screens
// are refused by _AppendLine.
bool CCtLvLimitBreakReward::Describe(TCtQuestSystem* pSystem, int iScreenID, bool bSelectable)
{
    // Shown as it stands: a table text is never a format here.
    const GUtString sText = Text(pSystem, 2065, "Lv LimitBreak");
    return _AppendLine(pSystem, iScreenID, bSelectable, sText.c_str(), 0);
}

} // namespace Quest
