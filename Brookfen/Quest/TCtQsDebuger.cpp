/*
 * Writes a readable line for quest messages and game events while _Active allows it. Handlers that
 * concern one quest first turn its id into a title and stay silent if the quest is unknown; the
 * others write a fixed text. Everything ends in _Line, which hands the text to the quest system's
 * message display.
 */
#include "Brookfen/Quest/TCtQsDebuger.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "Platform/PfCodePage.h"

#include <string>

namespace Quest
{
namespace
{
// Length limit handed to GUtCheckedFormat for each formatted line.
constexpr size_t kMaxLine = 1023;

// Returns a string rather than the local buffer, so the text outlives this call. It keeps the
// newline that QuestTimeText puts at the end.
std::string TimeText(const SQuestTime& time)
{
    char acText[32];
    QuestTimeText(QuestMakeTime(time), acText);
    return acText;
}
} // namespace

// False means the quest is not known, and sTitle is then left as it was. The quest stores its
// title as a sentence id, so the text takes a second lookup.
bool TCtQsDebuger::_Title(int iQuestID, GUtString& sTitle)
{
    CCtQuestDefinition* pQuest = m_pQuestSystem->FindQuest(iQuestID);
    if (!pQuest)
        return false;
    m_pQuestSystem->GetSentenceText(pQuest->m_iTitle, sTitle);
    return true;
}

void TCtQsDebuger::_Line(const GUtString& sText)
{
    m_pQuestSystem->AddMessage(sText, TCtQuestSystem::kLineRefusal);
}

// The formats are our own texts, so a title of any length is only cut, never a format.
#define QS_DEBUG_LINE(fmt, ...)                                                                              \
    do                                                                                                       \
    {                                                                                                        \
        const GUtString sFormat = SystemText(fmt);                                                                  \
        _Line(GUtCheckedFormat(sFormat.c_str(), sFormat.c_str(), kMaxLine, __VA_ARGS__));                    \
    } while (0)

void TCtQsDebuger::OnQuestAchievementAdded(CQsBkMsgAddQuestAchievement* pMsg)
{
    GUtString sTitle;
    // _Active comes first so that no title is looked up while the output is off.
    if (_Active() && _Title(pMsg->m_iQuestID, sTitle))
        QS_DEBUG_LINE("新增[%s]成就%u次", sTitle.c_str(), pMsg->m_uCount);
}

void TCtQsDebuger::OnQuestAchievementRemoved(CQsBkMsgRemoveQuestAchievement* pMsg)
{
    GUtString sTitle;
    if (_Active() && _Title(pMsg->m_iQuestID, sTitle))
        QS_DEBUG_LINE("移除[%s]成就", sTitle.c_str());
}

void TCtQsDebuger::OnQuestAchievementUpdated(CQsBkMsgUpdateQuestAchievement* pMsg)
{
    GUtString sTitle;
    if (_Active() && _Title(pMsg->m_iQuestID, sTitle))
        QS_DEBUG_LINE("更新[%s]成就%u次", sTitle.c_str(), pMsg->m_uCount);
}

// List updates name no single quest, so there is nothing to format and the text goes straight to
// _Line. QS_DEBUG_LINE is for lines with at least one argument.
void TCtQsDebuger::OnQuestAchievementListUpdated(CQsBkMsgSetQuestAchievement*)
{
    if (_Active())
        _Line(SystemText("更新成就列表"));
}

void TCtQsDebuger::OnQuestAchievementsCleared(CQsBkMsgCleanUpQuestAchievement*)
{
    if (_Active())
        _Line(SystemText("清空成就列表"));
}

void TCtQsDebuger::OnQuestCloseListUpdated(CQsBkMsgUpdateQuestClose*)
{
    if (_Active())
        _Line(SystemText("更新任務關閉列表"));
}

void TCtQsDebuger::OnQuestClosed(CQsBkMsgAddQuestClose* pMsg)
{
    GUtString sTitle;
    if (_Active() && _Title(pMsg->m_iQuestID, sTitle))
        QS_DEBUG_LINE("任務關閉:%s", sTitle.c_str());
}

void TCtQsDebuger::OnQuestReopened(CQsBkMsgRemoveQuestClose* pMsg)
{
    GUtString sTitle;
    if (_Active() && _Title(pMsg->m_iQuestID, sTitle))
        QS_DEBUG_LINE("任務開?:%s", sTitle.c_str());
}

void TCtQsDebuger::OnClientTimerUpdated(CQsMsgUpdateClientTimer* pMsg)
{
    // The temporary string from TimeText lives until the whole format call is done, so its c_str
    // stays valid that long.
    if (_Active())
        QS_DEBUG_LINE("更新玩家時間:%s", TimeText(pMsg->m_Time).c_str());
}

// Does not test _Active itself; both callers do so before they get here. Each time ends in a
// newline, so the end time starts on a new line of the text.
void TCtQsDebuger::_PeriodLine(int iQuestID, const SQuestTime& start, const SQuestTime& end)
{
    GUtString sTitle;
    if (_Title(iQuestID, sTitle))
        QS_DEBUG_LINE("更新%s時間Start:%s, End:%s", sTitle.c_str(), TimeText(start).c_str(),
                      TimeText(end).c_str());
}

void TCtQsDebuger::OnEventDramaTimerUpdated(CQsMsgUpdateEventDramaTimer* pMsg)
{
    // This message holds its times in another form, so they are converted to SQuestTime first.
    if (_Active())
        _PeriodLine(pMsg->m_iQuestID, pMsg->m_StartTime.ToQuestTime(), pMsg->m_EndTime.ToQuestTime());
}

void TCtQsDebuger::OnNDramaPeriodUpdated(CQsMsgUpdateNDramaPeriod* pMsg)
{
    if (!_Active())
        return;
    // One line per period: three periods of which one names an unknown quest give two lines.
    for (const SQsDramaPeriod& p : pMsg->m_vPeriods)
        _PeriodLine(p.m_iQuestID, p.m_StartTime, p.m_EndTime);
}

void TCtQsDebuger::OnQuestCounterUpdated(CQsBkMsgUpdateQuestCounter* pMsg)
{
    GUtString sTitle;
    // The casts match the %u in the format, so a negative value would show as a large positive
    // number.
    if (_Active() && _Title(pMsg->m_iQuestID, sTitle))
        QS_DEBUG_LINE("更新[%s]第%u計數器%u次", sTitle.c_str(), (unsigned)pMsg->m_iCounterID,
                      (unsigned)pMsg->m_iValue);
}

void TCtQsDebuger::OnQuestCounterListUpdated(CQsBkMsgSetQuestCounter*)
{
    if (_Active())
        _Line(SystemText("更新任務計數器列表"));
}

// Removal covers all counters of the quest, so one line with the title stands for the lot.
void TCtQsDebuger::OnQuestCountersRemoved(CQsBkMsgRemoveQuestCounter* pMsg)
{
    GUtString sTitle;
    if (_Active() && _Title(pMsg->m_iQuestID, sTitle))
        QS_DEBUG_LINE("移除[%s]所有計數器", sTitle.c_str());
}

void TCtQsDebuger::OnQuestProgressUpdated(CQsBkMsgUpdateQuestRecord* pMsg)
{
    GUtString sTitle;
    // Check and action are printed signed, so a negative value shows as such.
    if (_Active() && _Title(pMsg->m_iQuestID, sTitle))
        QS_DEBUG_LINE("更新[%s]進度Check:%d, Action:%d", sTitle.c_str(), pMsg->m_iCheck, pMsg->m_iAction);
}

void TCtQsDebuger::OnQuestProgressListUpdated(CQsBkMsgSetQuestRecord*)
{
    if (_Active())
        _Line(SystemText("更新任務進度列表"));
}

void TCtQsDebuger::OnQuestProgressRemoved(CQsBkMsgRemoveQuestRecord* pMsg)
{
    GUtString sTitle;
    if (_Active() && _Title(pMsg->m_iQuestID, sTitle))
        QS_DEBUG_LINE("移除[%s]進度", sTitle.c_str());
}

void TCtQsDebuger::OnBackpackItemChanged(GUtEvent* pEvent)
{
    // The event is tested for null because its arguments are read here; the handlers below ignore
    // theirs and need no such test.
    if (_Active() && pEvent)
        QS_DEBUG_LINE("更新玩家:%u背包的物品:%u", (unsigned)pEvent->argu0, (unsigned)pEvent->argu1);
}

// Reports just that the job changed, not the new value; the HP and level handlers below do the
// same.
void TCtQsDebuger::OnPlayerJobChanged(GUtEvent*)
{
    if (_Active())
        _Line(SystemText("更新玩家職業"));
}

void TCtQsDebuger::OnPlayerHPChanged(GUtEvent*)
{
    if (_Active())
        _Line(SystemText("更新玩家血量"));
}

void TCtQsDebuger::OnPlayerLevelChanged(GUtEvent*)
{
    if (_Active())
        _Line(SystemText("更新玩家等級"));
}

void TCtQsDebuger::OnRobotLevelChanged(GUtEvent*)
{
    if (_Active())
        _Line(SystemText("更新機甲等級"));
}

void TCtQsDebuger::OnGuildLevelChanged(GUtEvent*)
{
    if (_Active())
        _Line(SystemText("更新公會等級"));
}

} // namespace Quest
