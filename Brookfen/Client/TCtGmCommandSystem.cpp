/*
 * Checks a typed GM command against one rule table and turns the server's replies into chat board
 * lines. OnParseCommand demands an own player with a GM level of at least 1, finds the command
 * word in the table and judges the arguments by the rule's kind; its result says whether the line
 * ends here or goes on. Replies take the other way: the constructor registers their message
 * classes, the message map picks the handler, and the handler formats text from the message fields
 * and the host's strings. Both ways write to the board through _AddLine. The MEMORYLEAK chain is
 * file-wide, so all instances share it.
 */
#include "Brookfen/Client/TCtGmCommandSystem.h"

#include "Brookfen/Client/TGcGmCommandMsg.h"

#include <climits>
#include <cstring>

namespace
{

// Selects the case in OnParseCommand that judges the arguments. Only kCount, kRSummon and
// kFlagLast read iMin and iMax; the other kinds have their test written into their case, so
// changing the range in such a row changes nothing. A new kind needs its own case, because without
// one the command ends as refused with its usage text.
enum TCommandKind
{
    kCount,      // iMin..iMax arguments
    kTwoOrFour,  // BROADCAST
    kAny,        // CLEARBG: always sent
    kTellOid,    // answered here
    kRSummon,    // refused inside a house or store, then the count rule
    kFlagLast,   // the count rule, and the last argument must be "0" or "1"
    kMemoryLeak, // leaks one block, then sent
};

// One row per command word. The counts cover the arguments after the word: for TELLOID the OID is
// argument 0 and the message argument 1, which makes 2.
struct TCommandRule
{
    // Written in upper case in every row; OnParseCommand does no case conversion of its own before
    // it compares.
    const char* pWord;
    TCommandKind eKind;
    int iMin;
    int iMax;
    // Shown after the "Command:" prefix when the arguments are refused. It is empty for CLEARBG
    // and MEMORYLEAK, whose cases return before the usage line can be reached.
    const char* pUsage;
};

// Stands for "no upper limit": no int exceeds it, so the ordinary range test serves open-ended
// commands such as TELEPORT without a special case.
const int kMany = INT_MAX;

// Compared in this order; the first equal word decides.
const TCommandRule s_aRules[] = {
    {"TELLOID", kTellOid, 2, 2, " TellOid [OID] [Message]\n"},
    {"GOTOOBJ", kCount, 1, 1, "GotoObj [OID]\n"},
    {"GMVISIBLE", kCount, 1, 1, "GmVisible [1/0]\n"},
    {"PHIDE", kCount, 1, 1, "PlayerHide [0123456]\n"},
    {"DEATHMASK", kCount, 1, 1, "DEATHMASK [0-1]\n"},
    {"CHANGERGN", kCount, 2, 2, "ChangeRgn [RegionId] [PortalId]\n"},
    {"TELEPORT", kCount, 2, kMany, "Teleport fX fY [fZ]\n"},
    {"ALLFACTORY", kCount, 0, 1, "Allfactory or Allfactory [Name]\n"},
    {"GETATTR", kCount, 1, 3, "GetAttr [OID] ([AttrType]) ([Index])\n"},
    {"SETATTR", kCount, 1, 3, "SetAttr [OID] ([AttrType]) ([Index])\n"},
    {"ONLINEPLAYER", kCount, 0, 1, "OnlinePlayer or OnlinePlayer [GuildId]"},
    {"STOPTALK", kCount, 3, 3, "StopTalk [OID] [Time] [Reason]"},
    {"BANPLAYER", kCount, 3, 3, "BanPlayer [OID] [Time] [Reason]"},
    {"SUMMON", kCount, 1, 1, "Summon [OID]"},
    {"RSUMMON", kRSummon, 1, 1, "RSummon [OID]"},
    {"WHO", kCount, 0, 1, "Who ([PlayerName])"},
    {"WHOALL", kCount, 0, 1, "Whoall ([PlayerName])"},
    {"RESTORE", kCount, 0, 1, "Restore ([OID])"},
    {"SPAWNNPC", kCount, 1, 1, "SpawnNPC [ID]"},
    {"SPAWNMONSTER", kCount, 1, 1, "SpawnMonster [ID]"},
    {"ENABLENPC", kCount, 1, 1, "EnableNPC [Id]"},
    {"ENABLEMONSTER", kCount, 1, 1, "EnableMonster [Id]"},
    {"DISABLENPC", kCount, 1, 1, "DisableNPC [Id]"},
    {"DISABLEMONSTER", kCount, 1, 1, "DisableMonster [Id]"},
    {"SLAYTARGET", kCount, 1, 1, "SlayTarget [Oid]"},
    {"ADDITEM", kCount, 1, kMany, "Additem [ItemNo] [Amount<=100, Default:0] [Decrease Enduring, Default:0]"},
    {"ADDITEMR", kCount, 1, kMany,
     "AdditemR [ItemNo] Color, Tag, PrefixRand, Postfix, PostfixRand, [Amount<=100, Default:0] [Decrease "
     "Enduring, Default:0]"},
    {"CLEARBG", kAny, 0, kMany, ""},
    {"GETBANK", kCount, 1, 1, "GetBank [Oid]"},
    {"CLEARINFLUENCE", kCount, 1, 1, "ClearInfluence [Oid]"},
    {"FASTSPAWN", kCount, 1, 1, "FastSpawn [Rate]"},
    {"RESETFACTORY", kCount, 1, 1, "ResetFactory [RgnId]"},
    {"ENABLEALLNPC", kCount, 1, 1, "EnableAllNPC [RgnId]"},
    {"ENABLEALLMONSTER", kCount, 1, 1, "EnableAllMonster [RgnId]"},
    {"DISABLEALLNPC", kCount, 1, 1, "DisableAllNPC [RgnId]"},
    {"DISABLEALLMONSTER", kCount, 1, 1, "DisableAllMonster [RgnId]"},
    {"SLAYALL", kCount, 0, 1, "SlayAll ([RgnId])"},
    {"SETCONCURRENTMAX", kCount, 1, 1, "SetConcurrentMax [LimitNumber]"},
    {"PKUI", kCount, 1, 1, "PKUI [idx]"},
    {"DAMAGEPERCENT", kCount, 2, 2, "DamagePercent [CommonATK] [SkillATK]"},
    {"WHOQUAN", kCount, 0, 0, "Whoquan "},
    {"SUMMONTEAM", kCount, 2, 2, "summonteam [team leader's OID] [portal]"},
    {"PKMODE", kCount, 1, 1, " PKMODE [mode]"},
    {"SETREGIONPKMODE", kCount, 5, 5, "setregionPKmode [regionid] [quadrant0] [q1] [q2] [q3]"},
    {"QUERYRGPKMODE", kCount, 1, 1, "queryRgPKmode [regionid]"},
    {"SELFRGPKMODE", kCount, 0, 0, "SelfRgPKMode"},
    {"LEARNSKILL", kCount, 2, 2, "LearnSkill [SkillID] [SkillLevel]"},
    {"FORGETSKILL", kCount, 1, 1, "ForgetSkill [SkillID]"},
    {"FORGETALLSKILL", kCount, 0, 0, "ForgetAllSkill"},
    {"BROADCAST", kTwoOrFour, 2, 4,
     "BROADCAST [RgnID] [PlayTimes] [Interval] [Message]   or  BROADCAST [RgnID] [Message]\n"},
    {"MEMORYLEAK", kMemoryLeak, 0, kMany, ""},
    {"CHATLOGLIST", kCount, 0, 1, "ChatLogList [PlayerName]"},
    {"ENABLECHATLOG", kFlagLast, 2, 2, "EnableChatLog [PlayerName] [0/1]"},
    {"SETDROPNORESERVE", kFlagLast, 1, 1, "SetDropNoReserve [0/1]"},
};

// Each MEMORYLEAK block keeps the previous one's address in its first bytes, so the chain stays
// reachable for leak checkers while never being freed.
void* s_pLastLeak = nullptr;
// Grows by one with each MEMORYLEAK that gets past the player and level checks, and is never set
// back.
int s_iLeakCount = 0;

// Compares the text and not a number, so "01", "2" and an empty argument are all refused.
BOOL IsFlagText(const GUtString& text)
{
    return text == "0" || text == "1";
}

} // namespace

// The host pointer is kept but never deleted by this class, so the host must outlive every command
// and reply handled here.
TCtGmCommandSystem::TCtGmCommandSystem(GDsApp* pApp, TCtGmHost* pHost)
    : TGcGmCommandSystem(pApp), m_pHost(pHost)
{
    // A reply class appears in two places: here, with a factory entry for its type, and in the
    // message map below, with its handler. A new reply needs both.
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgOnlinePlayerResult>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgSendWhoDataToGM>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgSetConcurrentMaxResult>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgGetConcurrentMaxResult>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgSendTextMsgToClient>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgConcurrent>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgRsummonResult>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgRegionPlayer>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgSendIntMsgToClient>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgSendWhoquanDataToGM>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgSendWhoTeamToGM>);
    RegisterMsg(new GUtSerialFactEntryT<TGcMsgSendWhoTeamDToGM>);
}

TCtGmCommandSystem::~TCtGmCommandSystem() = default;

// Enabling waits for this call; the constructor only registers the message classes.
void TCtGmCommandSystem::OnInitialize()
{
    Enable();
}

int TCtGmCommandSystem::GetLeakedBlockCount()
{
    return s_iLeakCount;
}

// The single way to the board for usage texts, refusals and replies, always with display value 0.
// Two outputs bypass it: the missing-player error, which goes into the output parameter, and the
// TELLOID message.
void TCtGmCommandSystem::_AddLine(const GUtString& text)
{
    m_pHost->AddMessage(text, 0);
}

// Tests in a fixed order: own player, GM level, command word, arguments. GETATTR with 2 arguments
// lies within 1 to 3 and gives 0; with 4 it shows the usage line and gives 1. pArgs must hold
// iArgCount entries, since the cases index it on the strength of that count.
int TCtGmCommandSystem::OnParseCommand(int, const GUtString& command, int iArgCount, const GUtString* pArgs,
                                       GUtString& output)
{
    TCtGmHost::Player me;
    if (!m_pHost->GetMe(me))
    {
        // The one case that answers through output instead of adding a line to the board.
        output = m_pHost->GameString(8, "Player System Error, please close game, and restart game.");
        return 1;
    }
    // Comes before the table lookup, so a player without GM level gets the same answer for a known
    // and an unknown word.
    if (me.iGMLevel < 1)
    {
        _AddLine("You are not GM.");
        return 1;
    }
    GUtString prefix = m_pHost->GameString(176, "Command:");

    const TCommandRule* pRule = nullptr;
    for (const TCommandRule& rule : s_aRules)
        if (command == rule.pWord)
        {
            pRule = &rule;
            break;
        }
    // An unknown word is not an error here: it gets the same 0 as an accepted command and no usage
    // text.
    if (!pRule)
        return 0;

    // Only the cases that leave the switch by break use this; the others return their result
    // directly.
    BOOL bAccepted = FALSE;
    switch (pRule->eKind)
    {
    // The own player's OID and name go along as the sender. Sent or refused, the result is 1, so
    // this command never goes on toward the server.
    case kTellOid:
        if (iArgCount == 2)
            m_pHost->SendInstantMessage(pArgs[0].ToInteger(), pArgs[1], 1, me.iOID, me.sName);
        else
            _AddLine(prefix + GUtString(pRule->pUsage));
        return 1;
    case kAny:
        return 0;
    case kMemoryLeak:
    {
        // The block is viewed as an array of pointers so that its first bytes can hold the link.
        // The first block ever made stores null there, which ends the chain.
        void** ppBlock = reinterpret_cast<void**>(new int[1024]);
        *ppBlock = s_pLastLeak;
        // The old head must already be stored in the new block at this point; moving the head
        // first would lose the link to the earlier blocks.
        s_pLastLeak = ppBlock;
        ++s_iLeakCount;
        return 0;
    }
    case kRSummon:
        // Looks at the GM's own whereabouts, and before the count: inside a house even a wrongly
        // typed RSUMMON gets this message and not its usage text.
        if (me.iInteriorSpace >= 1)
        {
            _AddLine("You can't execute rsummon when you in house or store");
            return 1;
        }
        bAccepted = iArgCount >= pRule->iMin && iArgCount <= pRule->iMax;
        break;
    case kTwoOrFour:
        // Exactly the two forms in the usage text. Three arguments lie between 2 and 4 but fit
        // neither form, which a plain range test could not express.
        bAccepted = iArgCount == 2 || iArgCount == 4;
        break;
    case kFlagLast:
        // The count is tested first because && stops there: with no arguments the index would be
        // -1. This holds as long as every kFlagLast row has an iMin of at least 1. ENABLECHATLOG
        // with a name and "1" passes; with a name and "2" it shows the usage.
        bAccepted = iArgCount >= pRule->iMin && iArgCount <= pRule->iMax && IsFlagText(pArgs[iArgCount - 1]);
        break;
    case kCount:
        bAccepted = iArgCount >= pRule->iMin && iArgCount <= pRule->iMax;
        break;
    }
    if (bAccepted)
        return 0;
    // Reached only by a known command whose arguments failed its rule.
    _AddLine(prefix + GUtString(pRule->pUsage));
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Replies

GUT_BEGIN_MSG_MAP(TCtGmCommandSystem)
GUT_MSG_MAP_ENTRY(TGcMsgOnlinePlayerResult, &TCtGmCommandSystem::OnOnlinePlayerResult)
GUT_MSG_MAP_ENTRY(TGcMsgSendWhoDataToGM, &TCtGmCommandSystem::OnSendWhoDataToGM)
GUT_MSG_MAP_ENTRY(TGcMsgSetConcurrentMaxResult, &TCtGmCommandSystem::OnSetConcurrentMaxResult)
GUT_MSG_MAP_ENTRY(TGcMsgGetConcurrentMaxResult, &TCtGmCommandSystem::OnGetConcurrentMaxResult)
GUT_MSG_MAP_ENTRY(TGcMsgSendTextMsgToClient, &TCtGmCommandSystem::OnSendTextMsgToClient)
GUT_MSG_MAP_ENTRY(TGcMsgConcurrent, &TCtGmCommandSystem::OnConcurrent)
GUT_MSG_MAP_ENTRY(TGcMsgRsummonResult, &TCtGmCommandSystem::OnRsummonResult)
GUT_MSG_MAP_ENTRY(TGcMsgRegionPlayer, &TCtGmCommandSystem::OnRegionPlayer)
GUT_MSG_MAP_ENTRY(TGcMsgSendIntMsgToClient, &TCtGmCommandSystem::OnSendIntMsgToClient)
GUT_MSG_MAP_ENTRY(TGcMsgSendWhoquanDataToGM, &TCtGmCommandSystem::OnSendWhoquanDataToGM)
GUT_MSG_MAP_ENTRY(TGcMsgSendWhoTeamToGM, &TCtGmCommandSystem::OnSendWhoTeamToGM)
GUT_MSG_MAP_ENTRY(TGcMsgSendWhoTeamDToGM, &TCtGmCommandSystem::OnSendWhoTeamDToGM)
GUT_END_MSG_MAP()

void TCtGmCommandSystem::OnOnlinePlayerResult(GUtMsg* pMsg, GUtMsgSource)
{
    // The cast is unchecked here and in the other handlers; it relies on the message map pairing
    // each handler with its own message class.
    TGcMsgOnlinePlayerResult* p = static_cast<TGcMsgOnlinePlayerResult*>(pMsg);
    _AddLine(m_pHost->GameString(72, "Online Player : ") + GUtString(p->m_iPlayerCount) +
             m_pHost->GameString(73, "players"));
}

void TCtGmCommandSystem::OnSendWhoDataToGM(GUtMsg* pMsg, GUtMsgSource)
{
    TGcMsgSendWhoDataToGM* p = static_cast<TGcMsgSendWhoDataToGM*>(pMsg);
    GUtString guild;
    // An empty guild name marks a player without a guild, and the position is then not looked at.
    if (p->m_sGuildName.IsEmpty())
        guild = m_pHost->GameString(78, "No join Guild");
    else
        guild = GUtString("GuildName: ") + p->m_sGuildName + GUtString(", ") +
                m_pHost->GameString(77, "position: ") + m_pHost->GameString(56 + p->m_iGuildPosition, "");
    // With name Ann, OID 7 and level 30 the line starts "Player Data[ Name: Ann, OID: 7, LV: 30,
    // Job: " and goes on with the job name, the three coordinates and the guild part built above.
    _AddLine(GUtString("Player Data[ Name: ") + p->m_sName + GUtString(", OID: ") +
             GUtString(p->m_iPlayerOID) + GUtString(", LV: ") + GUtString(p->m_iLevel) +
             GUtString(", Job: ") + m_pHost->GetJobName(p->m_iJob) + GUtString(", ( ") + GUtString(p->m_iX) +
             GUtString(", ") + GUtString(p->m_iY) + GUtString(", ") + GUtString(p->m_iZ) + GUtString(" ), ") +
             guild + GUtString(" ]"));
}

// The message's arrival is itself the success; its content is not read.
void TCtGmCommandSystem::OnSetConcurrentMaxResult(GUtMsg*, GUtMsgSource)
{
    _AddLine(m_pHost->GameString(84, "Set Concurrent Max success"));
}

void TCtGmCommandSystem::OnGetConcurrentMaxResult(GUtMsg* pMsg, GUtMsgSource)
{
    TGcMsgGetConcurrentMaxResult* p = static_cast<TGcMsgGetConcurrentMaxResult*>(pMsg);
    _AddLine(m_pHost->GameString(85, "Concurrent max is: ") + GUtString(p->m_iLimit));
}

// The text is shown as it arrives, with no lookup in the game strings.
void TCtGmCommandSystem::OnSendTextMsgToClient(GUtMsg* pMsg, GUtMsgSource)
{
    _AddLine(static_cast<TGcMsgSendTextMsgToClient*>(pMsg)->m_sText);
}

void TCtGmCommandSystem::OnSendIntMsgToClient(GUtMsg* pMsg, GUtMsgSource)
{
    TGcMsgSendIntMsgToClient* p = static_cast<TGcMsgSendIntMsgToClient*>(pMsg);
    // Kind 0 confirms that a talk ban was set, kind 1 tells the banned player. With the default
    // texts, 10 minutes and the reason "spam" give "You had be stop talk 10 minites because spam".
    // Any other kind still adds a line, an empty one.
    if (p->m_iKind == 0)
        _AddLine(m_pHost->GameString(521, "Set Stop talk OK."));
    else if (p->m_iKind == 1)
        _AddLine(m_pHost->GameString(522, "You had be stop talk ") + GUtString(p->m_iMinutes) +
                 m_pHost->GameString(523, " minites because ") + p->m_sReason);
    else
        _AddLine(GUtString());
}

void TCtGmCommandSystem::OnConcurrent(GUtMsg* pMsg, GUtMsgSource)
{
    // Shows the bare number, without a label.
    _AddLine(GUtString(static_cast<TGcMsgConcurrent*>(pMsg)->m_iCount));
}

// Concerns the summoned player's whereabouts, which the client cannot test; the check in
// OnParseCommand covers only the GM's own.
void TCtGmCommandSystem::OnRsummonResult(GUtMsg*, GUtMsgSource)
{
    _AddLine(m_pHost->GameString(391, "You can't rsummon player, because that player is in house or store."));
}

void TCtGmCommandSystem::OnRegionPlayer(GUtMsg* pMsg, GUtMsgSource)
{
    _AddLine(m_pHost->GameString(395, "This Region players: ") +
             GUtString(static_cast<TGcMsgRegionPlayer*>(pMsg)->m_iPlayerCount));
}

void TCtGmCommandSystem::OnSendWhoTeamToGM(GUtMsg* pMsg, GUtMsgSource)
{
    TGcMsgSendWhoTeamToGM* p = static_cast<TGcMsgSendWhoTeamToGM*>(pMsg);
    // The count line comes even for an empty list, which then shows just "0 groups".
    _AddLine(GUtString((int)p->m_Groups.size()) + GUtString(" groups"));
    // One line per group; 3 living members out of 5 read "Alive/All: 3/5".
    for (const TGcGroupInfo& g : p->m_Groups)
        _AddLine(GUtString("GName: ") + g.m_sGroupName + GUtString(" LName: ") + g.m_sLeaderName +
                 GUtString(" LOID: ") + GUtString(g.m_iLeaderOID) + GUtString(" Alive/All: ") +
                 GUtString(g.m_iAliveCount) + GUtString("/") + GUtString(g.m_iAllCount));
}

// The detailed form of the group list: a line for each group's name, followed by one for each of
// its members. A group without members shows its name alone.
void TCtGmCommandSystem::OnSendWhoTeamDToGM(GUtMsg* pMsg, GUtMsgSource)
{
    TGcMsgSendWhoTeamDToGM* p = static_cast<TGcMsgSendWhoTeamDToGM*>(pMsg);
    _AddLine(GUtString((int)p->m_Groups.size()) + GUtString(" groups"));
    for (const TGcGroupDetail& g : p->m_Groups)
    {
        _AddLine(GUtString("GName: ") + g.m_sGroupName);
        for (const TGcGroupMemberInfo& m : g.m_Members)
            _AddLine(GUtString("MName: ") + m.m_sName + GUtString(" MOID: ") + GUtString(m.m_iOID) +
                     GUtString(m.m_iDead ? " Dead" : " Alive") + GUtString(" Job: ") +
                     m_pHost->GetJobName(m.m_iJob));
    }
}

void TCtGmCommandSystem::OnSendWhoquanDataToGM(GUtMsg* pMsg, GUtMsgSource)
{
    TGcMsgSendWhoquanDataToGM* p = static_cast<TGcMsgSendWhoquanDataToGM*>(pMsg);
    _AddLine(GUtString((int)p->m_Players.size()) + GUtString(" players in this Region(") +
             GUtString(p->m_iRegionNo) + GUtString(")"));
    // One line per player after the region's heading; an empty region leaves only the heading with
    // 0 players.
    for (const TGcRegionPlayerInfo& r : p->m_Players)
    {
        // Both forms carry their own closing comma, as the life state is appended directly after
        // them.
        GUtString group = r.m_sGroupName.IsEmpty()
                              ? GUtString("No join Group ,")
                              : GUtString(" GroupName: ") + r.m_sGroupName + GUtString(", ");
        _AddLine(GUtString("Player Data[ Name: ") + r.m_sName + GUtString(" OID: ") + GUtString(r.m_iOID) +
                 group + GUtString(r.m_iDead ? "dead" : "alive") + GUtString(" ]"));
    }
}
