/*
 * Reads the text that scripts a test server run and fills one TsScenario from it. Each line is
 * stripped of its comment, split into words and handled by its first word: the simple keywords
 * here, the others by the parsers of their families, which are tried in turn. Order matters,
 * because a line that refers to an account, server or sync object needs that item to be named
 * earlier. The first bad line stops the parse with its line number and the expected form.
 * TsLoadScenario does the same for a file.
 */
#include "TsScenario.h"
#include "TsParse.h"

#include "TsItem.h"
#include "TsMonsters.h"

#include "Brookfen/Player/TPrAttrObj.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
bool IsName(const std::string& s)
{
    // The limit counts bytes, not characters, so a name in a multi-byte encoding reaches it
    // sooner.
    return !s.empty() && s.size() <= TsScenario::kMaxName;
}

// The element's wire field holds the value: an integer element whose width covers value minus minimum.
bool FitsIntegerElement(int iObject, int iPosition, int iValue)
{
    // These objects serve only as a description of the element layout, so they are built once and
    // their values are never set here.
    static TPrAppearanceAttrObj s_Appearance;
    static TPrPersonalAttrObj s_Personal;
    GScSyncObj& obj = iObject == TsPlayerChange::kAppearance ? (GScSyncObj&)s_Appearance : (GScSyncObj&)s_Personal;
    GScElement* e = obj.GetElement(iPosition);
    if (!e || e->ElementType() != GScElement::kTypeInteger)
        return false;
    // An element of 32 bits or more takes any int, so the minimum is not looked at.
    if (e->BitLen() >= 32)
        return true;
    // The wire holds the distance from the minimum. With a minimum of -10 and 8 bits, 245 gives
    // 255 and fits, while 246 gives 256 and does not. The sum is done in 64 bits because it can
    // leave the range of int.
    const int64_t llOffset = (int64_t)iValue - static_cast<GScInteger*>(e)->MinValue();
    return llOffset >= 0 && llOffset < ((int64_t)1 << e->BitLen());
}
// The longest text the text element there holds; -1 when there is no text element.
int TextElementLength(int iObject, int iPosition)
{
    static TPrAppearanceAttrObj s_Appearance;
    static TPrPersonalAttrObj s_Personal;
    GScSyncObj& obj = iObject == TsPlayerChange::kAppearance ? (GScSyncObj&)s_Appearance : (GScSyncObj&)s_Personal;
    GScElement* e = obj.GetElement(iPosition);
    if (!e || e->ElementType() != GScElement::kTypeString)
        return -1;
    // A limit of 0 still means that a text element is there, which is why the absence of one is
    // reported as -1.
    return static_cast<GScString*>(e)->GetMaxLength();
}
// The words from i on, joined by one space.
bool AddChatLine(TsScenario& out, const TsChatLine& c, std::string& sWhy)
{
    // The chat, say and emote lines all pass through here, so the limit of 64 covers the three
    // kinds together.
    if (c.sText.size() > (size_t)TsScenario::kMaxChatText)
        sWhy = "chat text longer than 1023 bytes";
    else if (out.vChatLines.size() >= TsScenario::kMaxChatLines)
        sWhy = "more than 64 chat lines";
    else
    {
        out.vChatLines.push_back(c);
        return true;
    }
    return false;
}
} // namespace

// Points into the vector, so the result is good only until another account is added. The parser
// uses it within the same line of the scenario.
const TsAccount* TsScenario::FindAccount(const std::string& sName) const
{
    for (const TsAccount& a : vAccounts)
        if (a.sName == sName)
            return &a;
    return nullptr;
}

const TsServer* TsScenario::FindServer(int iID) const
{
    for (const TsServer& s : vServers)
        if (s.iID == iID)
            return &s;
    return nullptr;
}

// Account numbers are not checked for duplicates while parsing; when two accounts share one, the
// first in the scenario is found.
const TsAccount* TsScenario::FindAccountByNumber(int iAccountNo) const
{
    for (const TsAccount& a : vAccounts)
        if (a.iAccountNo == iAccountNo)
            return &a;
    return nullptr;
}

// At most one player can match, because the parser refuses a slot named twice.
const TsPlayer* TsScenario::FindPlayer(int iSlot) const
{
    for (const TsPlayer& p : vPlayers)
        if (p.iSlot == iSlot)
            return &p;
    return nullptr;
}

bool TsParseScenario(const std::string& sText, TsScenario& out, std::string& sError)
{
    // Starts from the defaults, so nothing of an earlier scenario survives. After a failure, out
    // still holds what the lines before the bad one set.
    out = TsScenario();
    std::istringstream in(sText);
    std::string sLine;
    int iLineNo = 0;
    while (std::getline(in, sLine))
    {
        ++iLineNo;
        // The mark starts a comment wherever it stands, even inside a word, so no name, password
        // or chat text can contain it.
        size_t uHash = sLine.find('#');
        if (uHash != std::string::npos)
            sLine.erase(uHash);
        std::istringstream words(sLine);
        std::vector<std::string> v;
        // Splitting at white space also drops the carriage return of a file with Windows line
        // ends, and loses the exact spacing inside a text.
        for (std::string w; words >> w;)
            v.push_back(w);
        if (v.empty())
            continue;
        auto Fail = [&](const char* pWhy)
        {
            // The reason may point into sError itself. That works because the whole new text is
            // put together before it is assigned.
            sError = "line " + std::to_string(iLineNo) + ": " + pWhy;
            return false;
        };
        const std::string& k = v[0];
        if (k == "account")
        {
            TsAccount a;
            // The word count is tested first, and the rest is skipped when it is wrong, so no
            // missing word is read. The other keywords keep the same order.
            if (v.size() != 5 || !IsName(v[1]) || !IsName(v[2]) || !TsToInt(v[3], 0, INT_MAX, a.iAccountNo) ||
                !TsToInt(v[4], INT_MIN, INT_MAX, a.iLoginCode))
                return Fail("account <name> <password> <account number> <login code>");
            // Names must be unique because result, changepassword and inuse find their account by
            // name.
            if (out.FindAccount(v[1]))
                return Fail("account named twice");
            a.sName = v[1];
            a.sPassword = v[2];
            out.vAccounts.push_back(a);
        }
        else if (k == "server")
        {
            TsServer s;
            if (v.size() != 6 || !TsToInt(v[1], 0, 255, s.iID) || !TsToInt(v[2], 0, 255, s.iSecondValue) ||
                !TsToInt(v[3], INT_MIN, INT_MAX, s.iOrder) || !TsToInt(v[4], 0, 1, s.iNewFlag) || !IsName(v[5]))
                return Fail("server <id 0-255> <second value 0-255> <order> <new 0|1> <name>");
            if (out.FindServer(s.iID))
                return Fail("server id named twice");
            // Ids run from 0 to 255, which allows 256 different servers, so this limit can be
            // reached even without a duplicate id.
            if (out.vServers.size() >= TsScenario::kMaxServers)
                return Fail("more than 255 servers");
            s.sName = v[5];
            out.vServers.push_back(s);
        }
        else if (k == "character")
        {
            int iID = 0;
            if (v.size() != 3 || !TsToInt(v[1], 0, 255, iID) || !IsName(v[2]))
                return Fail("character <server id> <name>");
            // The lookup gives a const pointer, but out itself is not const, so writing through
            // the pointer is allowed.
            TsServer* pServer = const_cast<TsServer*>(out.FindServer(iID));
            if (!pServer)
                return Fail("character of a server not named before");
            if (pServer->vCharacters.size() >= TsScenario::kMaxCharacters)
                return Fail("more than 15 characters on a server");
            pServer->vCharacters.push_back(v[2]);
        }
        else if (k == "result" || k == "changepassword" || k == "inuse")
        {
            // Stays null when the name is missing or unknown, and the checks below turn that into
            // an error for the keyword in question.
            TsAccount* pAccount = v.size() >= 2 ? const_cast<TsAccount*>(out.FindAccount(v[1])) : nullptr;
            if (k == "result")
            {
                if (v.size() != 3 || !pAccount || !TsToInt(v[2], 0, 31, pAccount->iResult))
                    return Fail("result <account named before> <0-31>");
            }
            else if (v.size() != 2 || !pAccount)
                return Fail("changepassword|inuse <account named before>");
            else if (k == "changepassword")
                pAccount->bChangePassword = true;
            else
                pAccount->bInUse = true;
        }
        else if (k == "site")
        {
            TsSiteLogin site;
            // The texts start at the fourth word, so a line with 1 to 7 of them has 4 to 10 words.
            if (v.size() < 4 || v.size() > 3 + TsScenario::kMaxSiteTexts || !TsToInt(v[1], INT_MIN, INT_MAX, site.iInstallType) ||
                !IsName(v[2]))
                return Fail("site <install type> <token> <text> ... (1 to 7 texts)");
            site.sToken = v[2];
            for (size_t i = 3; i < v.size(); ++i)
            {
                if (!IsName(v[i]))
                    return Fail("site texts are 1 to 63 bytes");
                site.vTexts.push_back(v[i]);
            }
            out.vSiteLogins.push_back(site);
        }
        else if (k == "silent")
        {
            if (v.size() != 1)
                return Fail("silent");
            out.bSilent = true;
        }
        else if (k == "gwresult" || k == "holdnames")
        {
            int iID = 0;
            // Null for a wrong word count, a bad id or a server not named yet. Only the check of
            // the line's own keyword below then reports it.
            TsServer* pServer =
                v.size() == 3 && TsToInt(v[1], 0, 255, iID) ? const_cast<TsServer*>(out.FindServer(iID)) : nullptr;
            if (k == "gwresult" && (!pServer || !TsToInt(v[2], 0, 15, pServer->iChoiceResult)))
                return Fail("gwresult <server named before> <0-15>");
            if (k == "holdnames" && (!pServer || !TsToInt(v[2], 0, 10000, pServer->iHoldNamesMs)))
                return Fail("holdnames <server named before> <0-10000 ms>");
        }
        else if (k == "billing")
        {
            TsBilling b;
            if (v.size() != 6 || v[1].empty() || v[1].size() > 8 || !TsToInt(v[2], 0, 0xFFFF, b.iNewPoints) ||
                !TsToInt(v[3], 0, 0xFFFF, b.iLeftPoints) || !TsToInt(v[4], INT_MIN, INT_MAX, b.iStoreDate) ||
                !TsToInt(v[5], INT_MIN, INT_MAX, b.iExpireDate))
                return Fail("billing <kind> <new 0-65535> <left 0-65535> <store date> <expire date>");
            if (out.vBilling.size() >= TsScenario::kMaxBilling)
                return Fail("more than 255 billing records");
            b.sKind = v[1];
            out.vBilling.push_back(b);
        }
        else if (k == "points")
        {
            // Writes straight into the scenario, so a repeated line replaces the earlier value.
            if (v.size() != 2 || !TsToInt(v[1], 0, 0xFFFFFF, out.iPoints))
                return Fail("points <0-16777215>");
        }
        else if (k == "player")
        {
            TsPlayer p;
            if (v.size() != 5 || !TsToInt(v[1], 0, TsScenario::kSlots - 1, p.iSlot) ||
                !TsToInt(v[2], 1, TsScenario::kMaxPlayerID, p.iID) || !TsToInt(v[3], 0, 255, p.iBasicAttr0) ||
                !IsName(v[4]))
                return Fail("player <slot 0-5> <id 1-33554431> <basic attribute 0, 0-255> <name>");
            // Slots must be unique because FindPlayer looks players up by slot.
            if (out.FindPlayer(p.iSlot))
                return Fail("player slot named twice");
            p.sName = v[4];
            out.vPlayers.push_back(p);
        }
        else if (k == "checkresult")
        {
            // The keyword plus 1 to 8 results makes 2 to 9 words. Results of further lines are
            // added behind these, so the limit is per line and not for the scenario.
            if (v.size() < 2 || v.size() > 9)
                return Fail("checkresult <0-7> ... (1 to 8 results)");
            for (size_t i = 1; i < v.size(); ++i)
            {
                int n = 0;
                if (!TsToInt(v[i], 0, 7, n))
                    return Fail("checkresult <0-7> ... (1 to 8 results)");
                out.vCheckResults.push_back(n);
            }
        }
        else if (k == "selecterror")
        {
            int iSlot = 0;
            int n = 0;
            if (v.size() != 3 || !TsToInt(v[1], 0, TsScenario::kSlots - 1, iSlot) || !TsToInt(v[2], 1, 7, n))
                return Fail("selecterror <slot 0-5> <1-7>");
            // The slot was checked against the array size above, and a second line for the same
            // slot replaces its error.
            out.aiSelectError[iSlot] = n;
        }
        else if (k == "createresult")
        {
            if (v.size() < 2 || v.size() > 3 || !TsToInt(v[1], 0, 7, out.iCreateResult) ||
                (v.size() == 3 && !TsToInt(v[2], 1, TsScenario::kMaxPlayerID, out.iCreateID)))
                return Fail("createresult <0-7> [<id 1-33554431>]");
            // The flag tells a given id from an absent one. A later line without an id clears it
            // again, even though the old number stays in iCreateID.
            out.bCreateID = v.size() == 3;
        }
        else if (k == "deleteresult")
        {
            if (v.size() != 2 || !TsToInt(v[1], 0, 7, out.iDeleteResult))
                return Fail("deleteresult <0-7>");
        }
        else if (k == "askcreate")
        {
            if (v.size() != 2 || !TsToInt(v[1], 0, 1, out.iAskCreateGranted))
                return Fail("askcreate <0|1>");
        }
        else if (k == "gwsilent")
        {
            int iID = 0;
            // The range only bounds the number; the five comparisons pick the ids accepted within
            // it, so 11647 is refused.
            if (v.size() != 2 || !TsToInt(v[1], 11646, 11657, iID) ||
                (iID != 11646 && iID != 11649 && iID != 11653 && iID != 11655 && iID != 11657))
                return Fail("gwsilent 11646|11649|11653|11655|11657");
            out.vGatewaySilent.push_back(iID);
        }
        else if (k == "region")
        {
            if (v.size() < 2 || v.size() > 3 || !TsToInt(v[1], 0, INT_MAX, out.iRegionID) ||
                (v.size() == 3 && !TsToInt(v[2], INT_MIN, INT_MAX, out.iRegionLoginCode)))
                return Fail("region <id> [<login code>]");
            // The login code may be any int, so no value could stand for an absent one; the flag
            // does that instead.
            out.bRegionLoginCode = v.size() == 3;
        }
        else if (k == "logincode")
        {
            int iResult = 0;
            if (v.size() != 2 || !TsToInt(v[1], 0, 3, iResult))
                return Fail("logincode <result 0-3>");
            if (out.vLoginCodeResults.size() >= TsScenario::kMaxLoginCodeResults)
                return Fail("more than 16 logincode lines");
            // The order of the lines is kept, since the region's player side gives these results
            // out one after another.
            out.vLoginCodeResults.push_back(iResult);
        }
        else if (k == "regionplayer")
        {
            int iID = 0;
            if (v.size() != 2 || !TsToInt(v[1], 1, TsScenario::kMaxPlayerID, iID))
                return Fail("regionplayer <id 1-33554431>");
            if (out.vRegionPlayers.size() >= TsScenario::kMaxRegionPlayers)
                return Fail("more than 64 regionplayer lines");
            out.vRegionPlayers.push_back(iID);
        }
        else if (k == "regionchange")
        {
            if (v.size() != 3 || !TsToInt(v[1], 0, 65535, out.iChangeLoginCode) ||
                !TsToInt(v[2], 0, 255, out.iChangeRegionID))
                return Fail("regionchange <login code 0-65535> <region id 0-255>");
            out.bRegionChange = true;
        }
        else if (k == "duration")
        {
            if (v.size() != 2 || !TsToInt(v[1], 1, TsScenario::kMaxSeconds, out.iSeconds))
                return Fail("duration <1-600 seconds>");
        }
        else if (k == "syncobject")
        {
            TsSyncObject o;
            int iID = 0;
            if (v.size() != 5 || !TsToInt(v[1], 1, INT_MAX, iID) || !TsToInt(v[2], INT_MIN, INT_MAX, o.aValues[0]) ||
                !TsToInt(v[3], 0, 255, o.aValues[1]) || !TsToInt(v[4], 0, 1, o.aValues[2]))
                return Fail("syncobject <id 1 or more> <integer> <0-255> <0|1>");
            if (out.syncObject.bOn)
                return Fail("syncobject named twice");
            // The object is put together in a local and copied only after all checks, so a refused
            // line leaves the stored one alone. From here on, syncchange lines are accepted.
            o.bOn = true;
            o.iID = (unsigned int)iID;
            out.syncObject = o;
        }
        else if (k == "syncchange")
        {
            TsSyncChange c;
            // The allowed value depends on the field: any int for field 0, 0 to 255 for field 1,
            // and 0 or 1 for field 2. So syncchange 500 1 200 is good and syncchange 500 2 200 is
            // not. The field number must be checked before it indexes these arrays, which the
            // order of the conditions below ensures.
            static const long kMin[3] = {INT_MIN, 0, 0};
            static const long kMax[3] = {INT_MAX, 255, 1};
            if (v.size() != 4 || !TsToInt(v[1], 0, TsScenario::kMaxSyncChangeMs, c.iAfterMs) ||
                !TsToInt(v[2], 0, 2, c.iField) || !TsToInt(v[3], kMin[c.iField], kMax[c.iField], c.iValue))
                return Fail("syncchange <0-10000 ms after the first update> <field 0-2> <value in its range>");
            if (!out.syncObject.bOn)
                return Fail("syncchange before syncobject");
            if (out.vSyncChanges.size() >= TsScenario::kMaxSyncChanges)
                return Fail("more than 16 sync changes");
            out.vSyncChanges.push_back(c);
        }
        else if (k == "syncplayer")
        {
            if (v.size() != 2 || !TsToInt(v[1], 1, TsScenario::kMaxPlayerID, out.syncPlayer.iOID))
                return Fail("syncplayer <object id 1-33554431>");
            if (out.syncPlayer.bOn)
                return Fail("syncplayer named twice");
            // Set only after the duplicate check. The playerchange, playertext and otherplayer
            // lines test this flag, so they have to come later in the scenario.
            out.syncPlayer.bOn = true;
        }
        else if (k == "playerchange")
        {
            TsPlayerChange c;
            if (v.size() != 5 || !TsToInt(v[1], 0, TsScenario::kMaxSyncChangeMs, c.iAfterMs) ||
                (v[2] != "appearance" && v[2] != "personal") || !TsToInt(v[3], 0, INT_MAX, c.iPosition) ||
                !TsToInt(v[4], INT_MIN, INT_MAX, c.iValue))
                return Fail("playerchange <0-10000 ms> <appearance|personal> <position> <value>");
            c.iObject = v[2] == "appearance" ? TsPlayerChange::kAppearance : TsPlayerChange::kPersonal;
            if (!out.syncPlayer.bOn)
                return Fail("playerchange before syncplayer");
            // Checked here so that a position without an integer element, or a value too wide for
            // it, is reported with its line number.
            if (!FitsIntegerElement(c.iObject, c.iPosition, c.iValue))
                return Fail("playerchange: no integer element there, or the value does not fit its width");
            if (out.vPlayerChanges.size() >= TsScenario::kMaxSyncChanges)
                return Fail("more than 16 player changes");
            out.vPlayerChanges.push_back(c);
        }
        else if (k == "playertext")
        {
            TsPlayerChange c;
            // Both kinds of change share one list, and this flag says that sText and not iValue
            // holds the new content. The limit of 16 further down therefore counts numbers and
            // texts together.
            c.bText = true;
            if (v.size() != 5 || !TsToInt(v[1], 0, TsScenario::kMaxSyncChangeMs, c.iAfterMs) ||
                (v[2] != "appearance" && v[2] != "personal") || !TsToInt(v[3], 0, INT_MAX, c.iPosition))
                return Fail("playertext <0-10000 ms> <appearance|personal> <position> <text>");
            c.iObject = v[2] == "appearance" ? TsPlayerChange::kAppearance : TsPlayerChange::kPersonal;
            // The line has exactly five words, so the text is a single word and cannot contain a
            // space.
            c.sText = v[4];
            if (!out.syncPlayer.bOn)
                return Fail("playertext before syncplayer");
            const int iMax = TextElementLength(c.iObject, c.iPosition);
            // A negative maximum means that no text element is there. Otherwise the length is
            // compared in bytes, and a text that exactly fills the element passes.
            if (iMax < 0 || (int)c.sText.size() > iMax)
                return Fail("playertext: no text element there, or the text is longer than it holds");
            if (out.vPlayerChanges.size() >= TsScenario::kMaxSyncChanges)
                return Fail("more than 16 player changes");
            out.vPlayerChanges.push_back(c);
        }
        else if (k == "chat")
        {
            TsChatLine c;
            // At least five words are needed, so a chat line cannot have an empty text.
            if (v.size() < 5 || !TsToInt(v[1], 0, TsScenario::kMaxSyncChangeMs, c.iAfterMs) ||
                !TsToInt(v[2], 0, 0xFFFF, c.iKind) || !TsToInt(v[3], INT_MIN, INT_MAX, c.iID))
                return Fail("chat <0-10000 ms after ready> <kind 0-65535> <sender> <text>");
            c.iType = TsChatLine::kChat;
            c.sText = TsRest(v, 4);
            std::string sWhy;
            if (!AddChatLine(out, c, sWhy))
                return Fail(sWhy.c_str());
        }
        else if (k == "say")
        {
            TsChatLine c;
            if (v.size() < 6 || (v[1] != "monster" && v[1] != "npc") ||
                !TsToInt(v[2], 0, TsScenario::kMaxSyncChangeMs, c.iAfterMs) || !TsToInt(v[3], INT_MIN, INT_MAX, c.iID) ||
                !TsToInt(v[4], 0, 1, c.iBubble))
                return Fail("say monster|npc <0-10000 ms after ready> <speaker> <bubble 0|1> <text>");
            c.iType = v[1] == "monster" ? TsChatLine::kMonster : TsChatLine::kNPC;
            c.sText = TsRest(v, 5);
            std::string sWhy;
            if (!AddChatLine(out, c, sWhy))
                return Fail(sWhy.c_str());
        }
        else if (k == "emote")
        {
            TsChatLine c;
            // Six words are enough because the phrase is optional; whatever follows the emotion
            // becomes the phrase.
            if (v.size() < 6 || (v[1] != "player" && v[1] != "npc" && v[1] != "monster") ||
                !TsToInt(v[2], 0, TsScenario::kMaxSyncChangeMs, c.iAfterMs) || !TsToInt(v[3], INT_MIN, INT_MAX, c.iID) ||
                !TsToInt(v[4], 0, 255, c.iMotion) || !TsToInt(v[5], 0, 255, c.iEmotion))
                return Fail("emote player|npc|monster <0-10000 ms after ready> <actor> <motion 0-255> "
                            "<emotion 0-255> [<phrase>]");
            c.iType = v[1] == "player" ? TsChatLine::kEmotePlayer
                      : v[1] == "npc"  ? TsChatLine::kEmoteNPC
                                       : TsChatLine::kEmoteMonster;
            c.sText = TsRest(v, 6);
            std::string sWhy;
            if (!AddChatLine(out, c, sWhy))
                return Fail(sWhy.c_str());
        }
        else if (k == "badword")
        {
            TsBadWord w;
            if (v.size() != 3 || !TsToInt(v[1], INT_MIN, INT_MAX, w.iID) ||
                v[2].size() > (size_t)TsScenario::kMaxChatText)
                return Fail("badword <id> <word of at most 1023 bytes>");
            // Compares ids only: the same word may appear again under another id.
            for (const TsBadWord& o : out.vBadWords)
                if (o.iID == w.iID)
                    return Fail("badword id named twice");
            if (out.vBadWords.size() >= TsScenario::kMaxBadWords)
                return Fail("more than 8192 bad words");
            w.sWord = v[2];
            out.vBadWords.push_back(w);
        }
        else if (k == "learnresult" || k == "gmload" || k == "limitover" || k == "bought" || k == "sold")
        {
            TsSkillLine c;
            // The delay is common to the five keywords and checked first. Each branch adds its own
            // conditions to bGood, and one message reports a failure of any of them.
            bool bGood = v.size() >= 2 && TsToInt(v[1], 0, TsScenario::kMaxSyncChangeMs, c.iAfterMs);
            if (k == "learnresult")
            {
                c.iType = TsSkillLine::kLearnResult;
                bGood = bGood && v.size() == 5 && TsToInt(v[2], 0, 32767, c.iSkillID) && TsToInt(v[3], 0, 1, c.iLevelUp) &&
                        TsToInt(v[4], 0, 1, c.iSuccess);
            }
            else if (k == "gmload")
            {
                c.iType = TsSkillLine::kGMLoad;
                bGood = bGood && v.size() >= 4 && TsToInt(v[2], 0, 1, c.iFullPath);
                // The name is taken only from a good line, where at least four words are known to
                // exist.
                if (bGood)
                    c.sText = TsRest(v, 3);
            }
            else if (k == "limitover")
            {
                c.iType = TsSkillLine::kLimitOver;
                bGood = bGood && v.size() == 2;
            }
            else
            {
                // The bought notice carries its count in 32 bits, the sold one in 11.
                c.iType = k == "bought" ? TsSkillLine::kBought : TsSkillLine::kSold;
                bGood = bGood && v.size() >= 4 && TsToInt(v[2], 0, k == "bought" ? INT_MAX : 2047, c.iCount);
                if (bGood)
                    c.sText = TsRest(v, 3);
            }
            if (!bGood)
                return Fail("learnresult <ms> <skill 0-32767> <level up 0|1> <success 0|1> | gmload <ms> <full path "
                            "0|1> <name> | limitover <ms> | bought <ms> <count> <item> | sold <ms> <count 0-2047> "
                            "<item> (ms 0-10000 after ready)");
            if (c.sText.size() > (size_t)TsScenario::kMaxChatText)
                return Fail("name longer than 1023 bytes");
            // One list holds all five kinds, so the limit is for their sum.
            if (out.vSkillLines.size() >= TsScenario::kMaxSkillLines)
                return Fail("more than 64 life-skill lines");
            out.vSkillLines.push_back(c);
        }
        else if (bool bEvent = false; !TsParseEventLine(v, out.event, bEvent, sError) || bEvent)
        {
            if (!sError.empty())
                return Fail(sError.c_str());
        }
        else if (bool bQuest = false; !TsParseQuestLine(v, out.quest, bQuest, sError) || bQuest)
        {
            // Reached for a quest line, good or bad; for any other keyword the flag stays false
            // and the next parser is tried. Text in sError marks the bad line.
            if (!sError.empty())
                return Fail(sError.c_str());
        }
        else if (k == "room")
        {
            if (v.size() != 2 || (v[1] != "full" && !TsToInt(v[1], 0, TsScenario::kRoomFull - 1, out.iRoomID)))
                return Fail("room <id 0-65534>|full");
            if (out.bRoom)
                return Fail("room named twice");
            // The word full skips the number check, so the id is set here. It is one above the
            // highest id a line can give, 65534, and cannot be mistaken for a real room.
            if (v[1] == "full")
                out.iRoomID = TsScenario::kRoomFull;
            out.bRoom = true;
        }
        else if (TsIsIMKeyword(k))
        {
            std::string sWhy;
            if (!TsParseIMLine(v, out.im, sWhy))
                return Fail(sWhy.c_str());
        }
        else if (std::string sWhy; TsParseHouseLine(v, out.house, sWhy)) { if (!sWhy.empty()) return Fail(sWhy.c_str()); }
        else if (std::string sWhy; TsParseItemLine(v, out.items, sWhy) && !sWhy.empty())
            return Fail(sWhy.c_str());
        else if (v[0] == "item" || v[0] == "grounddrop") {}
        // The tip and trade words are send and reply lines with their family's checks.
        else if (std::string sWhy; TsParseTipLine(v, out.tips, sWhy))
        {
            if (!sWhy.empty())
                return Fail(sWhy.c_str());
            // The region plays only the raw list, so the line just accepted is copied there; the
            // tip list keeps its own copy.
            out.raw.vLines.push_back(out.tips.vLines.back());
        }
        else if (std::string sWhy; TsParseTradeLine(v, out.trade, sWhy))
        {
            if (!sWhy.empty())
                return Fail(sWhy.c_str());
            // Copied for the same reason as a tip line. Tip, trade and send lines thus share one
            // list in the order of the scenario.
            out.raw.vLines.push_back(out.trade.vLines.back());
        }
        else if (std::string sWhy; TsParseRawLine(v, out.raw, sWhy)) { if (!sWhy.empty()) return Fail(sWhy.c_str()); }
        else if (std::string sWhy; TsParseLifeSkillLine(v, out.lifeSkill, sWhy)) { if (!sWhy.empty()) return Fail(sWhy.c_str()); }
        else if (std::string sWhy; TsParseNpcPetLine(v, out.npcPets, sWhy)) { if (!sWhy.empty()) return Fail(sWhy.c_str()); }
        else if (std::string sWhy; TsParseOtherPlayerLine(v, out.others, sWhy))
        {
            if (!sWhy.empty())
                return Fail(sWhy.c_str());
            // Their objects ride the sync region that the session's own player makes.
            if (!out.syncPlayer.bOn)
                return Fail("otherplayer before syncplayer");
        }
        else if (std::string sWhy; TsParseFightLine(v, out.fight, sWhy))
        {
            if (!sWhy.empty())
                return Fail(sWhy.c_str());
            // fightraw is a send line limited to the fighting ids.
            if (v[0] == "fightraw" && !out.fight.vLines.empty() &&
                out.fight.vLines.back().iType == TsFightLine::kRaw)
            {
                // The line moves to the raw list instead of being copied: it is removed from the
                // fight list below, so only the raw list holds it. The request id keeps its
                // default of 0, which makes it a timed send after iAfterMs.
                TsRawLine line;
                line.iAfterMs = out.fight.vLines.back().iAfterMs;
                line.payload = out.fight.vLines.back().vBytes;
                out.raw.vLines.push_back(line);
                out.fight.vLines.pop_back();
            }
        }
        else if (std::string sWhy; TsParseGroupLine(v, out.group, sWhy))
        {
            if (!sWhy.empty())
                return Fail(sWhy.c_str());
        }
        else if (TsIsMonsterKeyword(k))
        {
            std::string sWhy;
            // Gets the whole scenario and not just a part of its own, unlike most of the family
            // parsers above.
            if (!TsParseMonsterLine(v, out, sWhy))
                return Fail(sWhy.c_str());
        }
        else
        {
            std::string sGuildWhy;
            // The last parser in the chain, so its answer also settles whether the keyword exists:
            // negative means unknown, 0 means a bad guild line, and anything else means accepted.
            const int iGuild = TsParseGuildLine(v, out.guild, sGuildWhy);
            if (iGuild < 0)
                return Fail("unknown keyword");
            if (iGuild == 0)
                return Fail(sGuildWhy.c_str());
        }
        // Tested after each line because tip, trade and fightraw lines join the raw list without
        // the limit check that send and reply lines get. A total of 1024 passes; the line that
        // makes it 1025 fails.
        if (out.raw.vLines.size() > (size_t)TsRawScenario::kMaxLines)
            return Fail("more than 1024 send and reply lines");
    }
    return true;
}

bool TsLoadScenario(const std::string& sPath, TsScenario& out, std::string& sError)
{
    // Binary mode leaves the line ends as they are; the splitting into words copes with either
    // kind.
    std::ifstream f(sPath, std::ios::binary);
    if (!f)
    {
        sError = "cannot open " + sPath;
        return false;
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    // An empty file is not an error: it gives the default scenario. Messages from the parser carry
    // a line number but not the path.
    return TsParseScenario(ss.str(), out, sError);
}
