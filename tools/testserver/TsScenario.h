#pragma once
// The test server's scenario: accounts, the server list with its characters, the points of a server
// choice and how long the server runs. The text format is described in docs/test-server.md.
#include "TsGuildScenario.h"
#include "TsIMScenario.h"
#include "TsQuestScenario.h"
#include "TsEventScenario.h"
#include "TsHouseScenario.h"
#include "TsGroupScenario.h"
#include "TsItemScenario.h"
#include "TsLifeSkillScenario.h"
#include "TsTipsScenario.h"
#include "TsTradeScenario.h"
#include "TsFightScenario.h"
#include "TsRawScenario.h"
#include "TsMonsterTypes.h"
#include "TsNpcPetScenario.h"
#include "TsOtherPlayerScenario.h"

#include <string>
#include <vector>

struct TsAccount
{
    std::string sName;
    std::string sPassword;
    int iAccountNo = 0;
    int iLoginCode = 0;
    // The login's answer whatever the password, -1 for the usual check.
    int iResult = -1;
    // A good login is asked for a new password (7008) first.
    bool bChangePassword = false;
    // A good login finds the account in use (result 2) until a force request closes the link.
    bool bInUse = false;
};

// A site login: the install type and texts a login request must carry, and the text its result gives.
struct TsSiteLogin
{
    int iInstallType = 0;
    std::string sToken;
    std::vector<std::string> vTexts;
};

// An account-point record of the billing message sent after a good login.
struct TsBilling
{
    std::string sKind;
    int iNewPoints = 0;
    int iLeftPoints = 0;
    int iStoreDate = 0;
    int iExpireDate = 0;
};

struct TsServer
{
    int iID = 0;
    int iSecondValue = 0;
    int iOrder = 0;
    int iNewFlag = 0;
    std::string sName;
    std::vector<std::string> vCharacters;
    // The answer to a choice of this server, 3 (accepted) by default.
    int iChoiceResult = 3;
    // Its character names are sent this many milliseconds after the list, -1 with the list.
    int iHoldNamesMs = -1;
};

// A character of the gateway's list, the same for every account.
struct TsPlayer
{
    int iSlot = 0;
    int iID = 0;
    int iBasicAttr0 = 0;
    std::string sName;
};

// The region's source-side synchronised object: a full-range integer, one of 0 to 255 and one of 0 or 1.
struct TsSyncObject
{
    bool bOn = false;
    unsigned int iID = 0;
    int aValues[3] = {};
};

// A value the region sets on its synchronised object some time after the object's first full update.
struct TsSyncChange
{
    int iAfterMs = 0;
    int iField = 0;
    int iValue = 0;
};

// A player whose appearance and personal objects the region sources (object id XOR 0x1000000 and XOR
// 0x2000000), both with their first values except the appearance's object id, which is the player's.
struct TsSyncPlayer
{
    bool bOn = false;
    int iOID = 0;
};

// A value the region gives an integer element (or a text the region gives a text element) of a player object
// some time after that object's first full update. A value outside the element's range but within its
// width is sent as it is.
struct TsPlayerChange
{
    enum
    {
        kAppearance = 0,
        kPersonal = 1,
    };
    int iAfterMs = 0;
    int iObject = kAppearance;
    int iPosition = 0;
    int iValue = 0;
    // A text element takes sText in place of the value.
    bool bText = false;
    std::string sText;
};

// A chat message the region sends some time after the client-ready notice.
struct TsChatLine
{
    enum
    {
        kChat = 0,     // ChatMsg: kind, sender, text
        kMonster,      // MonsterMsg: speaker, bubble, text
        kNPC,          // NPCMsg
        kEmotePlayer,  // EmotionMsg: actor, motion, emotion, phrase
        kEmoteNPC,     // NPCEMMsg
        kEmoteMonster, // MonsterEMMsg
    };
    int iType = kChat;
    int iAfterMs = 0;
    int iKind = 0;
    int iID = 0; // sender, speaker or actor
    int iBubble = 0;
    int iMotion = 0;
    int iEmotion = 0;
    std::string sText; // UTF-8
};

// A bad word the region hands out when the client asks for the list.
struct TsBadWord
{
    int iID = 0;
    std::string sWord; // UTF-8
};

// A life-skill message the region sends some time after the client-ready notice.
struct TsSkillLine
{
    enum
    {
        kLearnResult = 0, // TSsMsgLearnResult: skill, level up, success
        kGMLoad,          // TSsMsgGMLoadTable: full-path flag, file name
        kLimitOver,       // TSsMsgOpenLimitOverUI
        kBought,          // TSsMsgBoughtResult: count, item name
        kSold,            // TSsMsgSoldResult: count, item name
    };
    int iType = kLearnResult;
    int iAfterMs = 0;
    int iSkillID = 0;
    int iLevelUp = 0;
    int iSuccess = 0;
    int iFullPath = 0;
    int iCount = 0;
    std::string sText; // file or item name, UTF-8
};

struct TsScenario
{
    enum
    {
        kDefaultSeconds = 30,
        kMaxSeconds = 600,
        kMaxServers = 255,
        kMaxCharacters = 15,
        kMaxName = 63,
        kMaxSyncChanges = 16,
        kMaxSyncChangeMs = 10000,
        kSlots = 6,
        kMaxPlayerID = (1 << 25) - 1,
        kMaxChatLines = 64,
        kMaxSkillLines = 64,
        kMaxSiteTexts = 7,
        kMaxBilling = 255,
        kMaxBadWords = 8192,
        kMaxLoginCodeResults = 16,
        kMaxRegionPlayers = 64,
        // Bytes of a chat text, as a string field holds them.
        kMaxChatText = 1023,
        // The room id a create result carries for "full".
        kRoomFull = 0xFFFF,
        // The monster block (TsMonsters).
        kMaxMonsters = 64,
        kMaxMonsterChanges = 64,
    };

    std::vector<TsAccount> vAccounts;
    std::vector<TsServer> vServers;
    int iPoints = 0;
    std::vector<TsSiteLogin> vSiteLogins;
    std::vector<TsBilling> vBilling;
    // The login port takes connections and requests and never answers.
    bool bSilent = false;
    std::vector<TsPlayer> vPlayers;
    int iRegionID = 0;
    // Check-ins are answered with these results in turn; once they are used up, as the account says.
    std::vector<int> vCheckResults;
    // A choice of a slot answered with an error (1-7) instead of the hand-over; 0 for none.
    int aiSelectError[kSlots] = {};
    // Answers to creation, deletion and the creation question.
    int iCreateResult = 0;
    int iCreateID = 0;
    bool bCreateID = false;
    int iDeleteResult = 0;
    int iAskCreateGranted = 1;
    // Gateway requests of these type ids are recorded and never answered.
    std::vector<int> vGatewaySilent;
    // The login code the gateway hands over for the region; without one, the account's own.
    bool bRegionLoginCode = false;
    int iRegionLoginCode = 0;
    int iSeconds = kDefaultSeconds;
    TsSyncObject syncObject;
    std::vector<TsSyncChange> vSyncChanges;
    TsSyncPlayer syncPlayer;
    std::vector<TsPlayerChange> vPlayerChanges;
    std::vector<TsChatLine> vChatLines;
    std::vector<TsBadWord> vBadWords;
    std::vector<TsSkillLine> vSkillLines;
    // The region's answers to the login code (11401), in order; once they are used up, 0 (accepted).
    std::vector<int> vLoginCodeResults;
    // Other players the region announces (11389) after it accepted the login code, in order.
    std::vector<int> vRegionPlayers;
    // The answer to a region change (11402): with a regionchange line, accepted towards this region port
    // with that login code (0-65535) and region id (0-255); without one, refused.
    bool bRegionChange = false;
    int iChangeLoginCode = 0;
    int iChangeRegionID = 0;
    // The answer to a room creation: a room id, or kRoomFull; without a room line creations get none.
    bool bRoom = false;
    int iRoomID = 0;
    // The region's guild lines.
    TsGuildScenario guild;
    // The friends lines (TsIMScenario.h).
    TsIMScenario im;
    // The region's quest lines (TsQuestScenario.h).
    TsQuestScenario quest;
    TsEventScenario event; // the NPC-talk and event lines (TsEventScenario.h)
    // The party and recruitment lines.
    TsGroupScenario group;
    TsItemScenario items;
    TsHouseScenario house; // the house lines (TsHouseScenario.h)
    TsLifeSkillScenario lifeSkill; // life-skill replies and PK arenas (TsLifeSkill)
    TsTipScenario tips;            // new-player tip lines (TsTips)
    TsTradeScenario trade;         // shop, trade, market, pay-bank and fortune replies (TsTrade)
    TsFightScenario fight;         // fight results (TsFightResults)
    TsRawScenario raw;             // hand-packed send and reply lines (TsRaw)
    // Monsters the sync region hosts, and their timed changes (TsMonsters).
    std::vector<TsMonster> vMonsters;
    std::vector<TsMonsterChange> vMonsterChanges;
    TsNpcPetScenario npcPets; // NPCs and pets the sync region hosts, and their timed lines (TsNpcPets)
    TsOtherPlayerScenario others; // other players the sync region hosts, and their lines (TsOtherPlayers)

    const TsAccount* FindAccount(const std::string& sName) const;
    const TsServer* FindServer(int iID) const;
    const TsAccount* FindAccountByNumber(int iAccountNo) const;
    const TsPlayer* FindPlayer(int iSlot) const;
};

// False with the line number and reason in sError when a line is not understood.
bool TsParseScenario(const std::string& sText, TsScenario& out, std::string& sError);
bool TsLoadScenario(const std::string& sPath, TsScenario& out, std::string& sError);
