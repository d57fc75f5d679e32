/*
 * Puts a quest check on screen. A CCtCheck owns its evaluator and forwards ids and parameters to
 * it; MakeTargetText leads to _MakeLine, which splits the pattern text at its bracketed keys, lets
 * the kind's _KeyValue replace them and stores the line in the quest log entry or the dialog under
 * the check's index. Init has to come first: without an evaluator ids and parameters read as 0 and
 * the check never passes. Init also settles the guide target, where a given id takes precedence
 * over the one a kind derives from its parameters.
 */
#include "Brookfen/Quest/CCtCheck.h"

#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQuestScreens.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Quest/TCtUiQuestLog.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace Quest
{
namespace
{
// Longest text passed on as the limit for a formatted count-down.
const size_t kMaxLine = 1023;

GUtString Decimal(int iValue)
{
    return GUtString(iValue);
}
} // namespace

// Cuts a pattern at its angle brackets; vKeys lists which pieces stood inside a pair. "Kill <MOB>:
// <COUNT>" gives "Kill ", "MOB", ": ", "COUNT" and the keys 1 and 3. The brackets themselves are
// dropped.
void SplitPattern(const GUtString& sPattern, std::vector<GUtString>& vPieces, std::vector<int>& vKeys)
{
    vPieces.clear();
    vKeys.clear();
    int iStart = 0;
    char cAwaited = '<';
    const int iLength = sPattern.Length();
    while (iStart < iLength)
    {
        const int iFound = sPattern.Find(cAwaited, iStart);
        if (iFound < 0)
            break;
        // Nothing between two brackets adds no piece, so "<>" vanishes and is no key.
        if (iFound > iStart)
        {
            if (cAwaited == '>')
                vKeys.push_back(static_cast<int>(vPieces.size()));
            vPieces.push_back(sPattern.SubString(iStart, iFound - iStart));
        }
        iStart = iFound + 1;
        cAwaited = cAwaited == '<' ? '>' : '<';
    }
    // The rest after the last bracket is plain text, also after an unclosed one: "A <B" gives "A "
    // and "B" without a key.
    if (iStart < iLength)
        vPieces.push_back(sPattern.SubString(iStart, iLength - iStart));
}

// Shows the time from its largest unit that is not zero. 93784 seconds are 1 day, 2 hours, 3
// minutes and 4 seconds and take the first format; 3600 take the second and keep their zeros, "1
// Hour 0 Min 0 Sec" by default. Zero or less, an expired count, gives "0".
GUtString CountDownText(TCtQuestSystem* pSystem, int64_t llRemaining)
{
    if (llRemaining <= 0)
        return GUtString("0");
    const int d = static_cast<int>(llRemaining / 86400);
    const int h = static_cast<int>((llRemaining % 86400) / 3600);
    const int m = static_cast<int>((llRemaining % 86400 % 3600) / 60);
    const int s = static_cast<int>(llRemaining % 60);
    struct Format
    {
        int iID;
        const char* pDefault;
    };
    static const Format kFormats[] = {{1292, "%d Day %d Hour %d Min %d Sec"},
                                      {1293, "%d Hour %d Min %d Sec"},
                                      {1294, "%d Min %d Sec"},
                                      {1295, "%d Sec"}};
    const int iWhich = d > 0 ? 0 : h > 0 ? 1 : m > 0 ? 2 : 3;
    // Starts with the built-in text, which remains in use when there is no quest system to ask.
    GUtString sTable(kFormats[iWhich].pDefault);
    if (pSystem)
        pSystem->GetGameString(kFormats[iWhich].iID, kFormats[iWhich].pDefault, sTable);
    const char* pDefault = kFormats[iWhich].pDefault;
    // Each case passes exactly the numbers its default format has places for, largest unit first,
    // so formats and cases must change together.
    switch (iWhich)
    {
    case 0:
        return GUtCheckedFormat(sTable.c_str(), pDefault, kMaxLine, d, h, m, s);
    case 1:
        return GUtCheckedFormat(sTable.c_str(), pDefault, kMaxLine, h, m, s);
    case 2:
        return GUtCheckedFormat(sTable.c_str(), pDefault, kMaxLine, m, s);
    default:
        return GUtCheckedFormat(sTable.c_str(), pDefault, kMaxLine, s);
    }
}

// ---------------------------------------------------------------------------------------------------------

CCtCheck::~CCtCheck()
{
    delete m_pImpl;
}

// Takes ownership of the evaluator and frees the one it replaces, unless it is the same object.
void CCtCheck::Init(CCheckImpl* pImpl, int iDisplayMode, int iPatternID, int iGuideID)
{
    if (pImpl != m_pImpl)
        delete m_pImpl;
    m_pImpl = pImpl;
    m_iDisplayMode = iDisplayMode;
    m_iPatternID = iPatternID;
    // An id of 0 or less sets no target, which leaves room for the derived Init methods to choose
    // their own.
    if (iGuideID > 0)
        m_GuideTarget = {kGuideGiven, iGuideID};
}

// Any answer but 0 passes, including the timer's 2.
bool CCtCheck::IsPassed(CBookkeeper& bookkeeper) const
{
    return m_pImpl && m_pImpl->Evaluate(bookkeeper) != 0;
}

int CCtCheck::GetKind() const
{
    return m_pImpl ? m_pImpl->GetKind() : 0;
}

int CCtCheck::GetQuestId() const
{
    return m_pImpl ? m_pImpl->GetQuestId() : 0;
}

int CCtCheck::GetCheckIndex() const
{
    return m_pImpl ? m_pImpl->GetCheckIndex() : 0;
}

int CCtCheck::GetParam(int iIndex) const
{
    return m_pImpl ? m_pImpl->GetParam(iIndex) : 0;
}

void CCtCheck::SetParam(int iIndex, int iValue)
{
    if (m_pImpl)
        m_pImpl->SetParam(iIndex, iValue);
}

bool CCtCheck::_KeyValue(TCtQuestSystem*, const GUtString&, GUtString&)
{
    return false;
}

// Builds the line for the quest log or the quest dialog. The answer tells whether the display mode
// and screen take a line, not whether one was stored: it is true even when the log has no entry
// for the quest.
bool CCtCheck::_MakeLine(TCtQuestSystem* pSystem, int iScreenID)
{
    if (m_iDisplayMode != 0 ||
        (iScreenID != TCtQuestSystem::kQuestLogScreen && iScreenID != TCtQuestSystem::kQuestDialogScreen))
        return false;
    GUtString sPattern("");
    if (pSystem)
        pSystem->GetPatternText(m_iPatternID, sPattern);
    std::vector<GUtString> vPieces;
    std::vector<int> vKeys;
    SplitPattern(sPattern, vPieces, vKeys);
    for (int iKey : vKeys)
    {
        // Keys are compared in upper case, so <mob> works like <MOB>. A key the kind does not know
        // stays as its bare name.
        GUtString sValue;
        if (_KeyValue(pSystem, vPieces[iKey].ToUpper(), sValue))
            vPieces[iKey] = sValue;
    }

    std::map<int, TCtQuestLogLine>* pLines = nullptr;
    if (iScreenID == TCtQuestSystem::kQuestLogScreen)
    {
        TCtUiQuestLog* pLog = FindQuestLog(pSystem);
        TCtQuestLogEntry* pEntry = pLog ? pLog->FindQuestEntry(GetQuestId()) : nullptr;
        if (pEntry)
            pLines = &pEntry->m_mapLines;
    }
    else if (TCtUiQuestDialog* pDialog = FindQuestDialog(pSystem))
        pLines = &pDialog->GetContent().m_mapLines;
    if (pLines)
    {
        CBookkeeper* pBookkeeper = pSystem ? pSystem->GetBookkeeper() : nullptr;
        // Creates the line on first use and reuses it afterwards, so each check has one line
        // however often this runs.
        TCtQuestLogLine& line = (*pLines)[GetCheckIndex()];
        // The pieces are appended below, so without this a second call would double the text.
        line.m_sText = GUtString("");
        line.m_bDone = pBookkeeper && IsPassed(*pBookkeeper);
        line.m_bTimed = _IsTimed();
        for (const GUtString& sPiece : vPieces)
            line.m_sText += sPiece;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// The kinds with a guide target of their own and those with a target line.

void CCtPlayerActiveTriggerCheck::Init(CCheckImpl* pImpl, int iDisplayMode, int iPatternID, int iGuideID)
{
    // The base must run first: GetParam reads through the evaluator it stores, and HasGuideTarget
    // depends on the id it was given.
    CCtCheck::Init(pImpl, iDisplayMode, iPatternID, iGuideID);
    if (!HasGuideTarget())
        m_GuideTarget = {kGuideTrigger, GetParam(0)};
}

void CCtMonsterKillCheck::Init(CCheckImpl* pImpl, int iDisplayMode, int iPatternID, int iGuideID)
{
    CCtCheck::Init(pImpl, iDisplayMode, iPatternID, iGuideID);
    // The same part of parameter 0 names the monster under the MOB key, so guide and text agree.
    if (!HasGuideTarget())
        m_GuideTarget = {kGuideMonster, GetNpcPart(GetParam(0))};
}

void CCtPlayerTalkToNPCCheck::Init(CCheckImpl* pImpl, int iDisplayMode, int iPatternID, int iGuideID)
{
    CCtCheck::Init(pImpl, iDisplayMode, iPatternID, iGuideID);
    if (!HasGuideTarget())
        m_GuideTarget = {kGuideNPC, GetNpcPart(GetParam(0))};
}

namespace
{
// Answers true even without a bookkeeper, so the key is then replaced by nothing instead of
// showing as "PLAYER".
bool PlayerName(TCtQuestSystem* pSystem, GUtString& sValue)
{
    CCtBookkeeper* pBookkeeper = pSystem ? pSystem->GetBookkeeper() : nullptr;
    sValue = pBookkeeper ? pBookkeeper->GetPlayerName() : GUtString("");
    return true;
}

// Reads the counter stored under this quest and check index, 0 when there is none.
GUtString Counter(TCtQuestSystem* pSystem, const CCtCheck& check)
{
    CCtBookkeeper* pBookkeeper = pSystem ? pSystem->GetBookkeeper() : nullptr;
    return Decimal(pBookkeeper ? pBookkeeper->GetQuestCounter(check.GetQuestId(), check.GetCheckIndex()) : 0);
}
} // namespace

bool CCtMonsterKillCheck::MakeTargetText(TCtQuestSystem* pSystem, int iScreenID, bool)
{
    return _MakeLine(pSystem, iScreenID);
}

// True means that sValue replaces the key. MOB is cleared before the lookup, so that it gives an
// empty name without a system.
bool CCtMonsterKillCheck::_KeyValue(TCtQuestSystem* pSystem, const GUtString& sKey, GUtString& sValue)
{
    if (sKey == "PLAYER")
        return PlayerName(pSystem, sValue);
    if (sKey == "MOB")
    {
        sValue = GUtString("");
        if (pSystem)
            pSystem->GetMonsterName(GetNpcPart(GetParam(0)), sValue);
        return true;
    }
    if (sKey == "COUNT")
    {
        sValue = Counter(pSystem, *this);
        return true;
    }
    if (sKey == "TOTAL")
    {
        // Parameter 1 is the number the evaluator requires: with 10 there and a counter at 7,
        // "<COUNT>/<TOTAL>" reads "7/10".
        sValue = Decimal(GetParam(1));
        return true;
    }
    return false;
}

bool CCtItemCountCheck::MakeTargetText(TCtQuestSystem* pSystem, int iScreenID, bool)
{
    return _MakeLine(pSystem, iScreenID);
}

bool CCtItemCountCheck::_KeyValue(TCtQuestSystem* pSystem, const GUtString& sKey, GUtString& sValue)
{
    if (sKey == "PLAYER")
        return PlayerName(pSystem, sValue);
    if (sKey == "ITEM")
    {
        // Unlike the monster and NPC kinds, parameter 0 is the item number as it stands.
        sValue = GUtString("");
        if (pSystem)
            pSystem->GetItemName(GetParam(0), sValue);
        return true;
    }
    if (sKey == "COUNT")
    {
        sValue = Counter(pSystem, *this);
        return true;
    }
    if (sKey == "TOTAL")
    {
        sValue = Decimal(GetParam(1));
        return true;
    }
    return false;
}

bool CCtPlayerTalkToNPCCheck::MakeTargetText(TCtQuestSystem* pSystem, int iScreenID, bool)
{
    return _MakeLine(pSystem, iScreenID);
}

// Knows just the player and the NPC; other keys keep their pattern text.
bool CCtPlayerTalkToNPCCheck::_KeyValue(TCtQuestSystem* pSystem, const GUtString& sKey, GUtString& sValue)
{
    if (sKey == "PLAYER")
        return PlayerName(pSystem, sValue);
    if (sKey == "NPC")
    {
        sValue = GUtString("");
        if (pSystem)
            pSystem->GetNpcName(GetNpcPart(GetParam(0)), sValue);
        return true;
    }
    return false;
}

bool CCtCountDownCheck::MakeTargetText(TCtQuestSystem* pSystem, int iScreenID, bool)
{
    return _MakeLine(pSystem, iScreenID);
}

// Remaining time is the limit minus the time since the quest's record. Parameters 0, 1, 30, 0 make
// 5400 seconds; 600 seconds in, 4800 remain, "1 Hour 20 Min 0 Sec" by default. Past the limit the
// difference is negative and shows as "0".
bool CCtCountDownCheck::_KeyValue(TCtQuestSystem* pSystem, const GUtString& sKey, GUtString& sValue)
{
    if (!(sKey == "COUNTDOWN"))
        return false;
    const int64_t llLimit = m_pImpl ? m_pImpl->GetCountDownSeconds() : 0;
    int64_t llElapsed = 0;
    CCtBookkeeper* pBookkeeper = pSystem ? pSystem->GetBookkeeper() : nullptr;
    SQuestTime start;
    // Without a record the count has not started: the whole limit remains.
    if (pBookkeeper && pBookkeeper->GetQuestRecordTime(GetQuestId(), start))
        llElapsed = QuestMakeTime(*pBookkeeper->GetCurrentTime()) - QuestMakeTime(start);
    sValue = CountDownText(pSystem, llLimit - llElapsed);
    return true;
}

} // namespace Quest
