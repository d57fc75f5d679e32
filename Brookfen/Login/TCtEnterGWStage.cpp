/*
 * Runs the character selection between the login and the game: it links to the gateway, checks in,
 * receives the character list and lets the player choose, create or delete a character. m_iState
 * is the lock on this: list, choice, deletion and creation replies count only in the state that
 * waits for them. Sending a choice, deletion or creation also starts m_iRequestTimeout, which
 * releases the lock when no answer comes. The stage ends through two countdowns that Update runs
 * down, one towards the game and one back to the login. Closing the link on purpose sets
 * m_bLinkClosed, so that the disconnect is not reported as a loss.
 */
#include "Brookfen/Login/TCtEnterGWStage.h"
#include "Brookfen/Client/TCtMain.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Login/TCtUiEnterGWStage.h"
#include "KLib/3D/G3DSFXSystem.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTasker.h"
#include "KLib/Utility/GUtUtil.h"
#include "Platform/PfFile.h"
#include "Platform/PfStepTrace.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnGameWorld.h"

#include <algorithm>

// The handlers at the end of the file cast the GUtMsg pointer with static_cast, which checks
// nothing at run time. The type in an entry must therefore be the very type its handler casts to.
GUT_BEGIN_MSG_MAP(TCtEnterGWStage)
GUT_MSG_MAP_ENTRY(TEgMsgCheckResult, &TCtEnterGWStage::_OnMsgCheckResult)
GUT_MSG_MAP_ENTRY(TEgMsgPlayerData, &TCtEnterGWStage::_OnMsgPlayerData)
GUT_MSG_MAP_ENTRY(TEgMsgChangeRgn, &TCtEnterGWStage::_OnMsgChangeRgn)
GUT_MSG_MAP_ENTRY(TEgMsgSelectedCharError, &TCtEnterGWStage::_OnMsgSelectedCharError)
GUT_MSG_MAP_ENTRY(TEgMsgCreatePlayerRslt, &TCtEnterGWStage::_OnMsgCreatePlayerRslt)
GUT_MSG_MAP_ENTRY(TEgMsgDeletePlayerRslt, &TCtEnterGWStage::_OnMsgDeletePlayerRslt)
GUT_MSG_MAP_ENTRY(TEgMsgAskCreatePlayerRslt, &TCtEnterGWStage::_OnMsgAskCreatePlayerRslt)
GUT_END_MSG_MAP()

TCtEnterGWStage::TCtEnterGWStage(TCtClient* pClient, int iWidth, int iHeight)
    : TNwSubSystem(pClient, kFirstMsgID, kLastMsgID)
{
    m_pTasker = GUtCheckNewPtr(new GUtTasker(kTasks), "GUtTasker( 8 )", __FILE__, __LINE__);
    if (pClient)
        pClient->_AttachSystem(this);
    // All types are registered before the Merge below, which passes this stage's factory to the
    // gateway connector's.
    RegisterMsg(new GUtSerialFactEntryT<TEgMsgCheck>);
    RegisterMsg(new GUtSerialFactEntryT<TEgMsgCheckResult>);
    RegisterMsg(new GUtSerialFactEntryT<TEgMsgPlayerData>);
    RegisterMsg(new GUtSerialFactEntryT<TEgMsgSelectedChar>);
    RegisterMsg(new GUtSerialFactEntryT<TEgMsgChangeRgn>);
    RegisterMsg(new GUtSerialFactEntryT<TEgMsgSelectedCharError>);
    RegisterMsg(new GUtSerialFactEntryT<TEgMsgCreatePlayerRslt>);
    RegisterMsg(new GUtSerialFactEntryT<TEgMsgDeletePlayerRslt>);
    RegisterMsg(new GUtSerialFactEntryT<TEgMsgAskCreatePlayerRslt>);
    // Gateway replies are taken from the gateway's link only.
    if (pClient && pClient->GetGWConnector())
        pClient->GetGWConnector()->GetMsgFactory()->Merge(GetMsgFactory(), FALSE);
    _CreateScene(iWidth, iHeight);
    m_pSelectCharUiSystem =
        GUtCheckNewPtr(new TCtSelectCharUiSystem(this, iWidth, iHeight),
                       "TCtSelectCharUiSystem( this, width, height )", __FILE__, __LINE__);
    _ResetCreateAttributes();
    // Comes last because a failed connection shows a message at once, and _ShowMessage drops its
    // text while m_pSelectCharUiSystem is null.
    OnInitialize();
}

TCtEnterGWStage::~TCtEnterGWStage()
{
    delete m_pTasker;
    m_pTasker = nullptr;
    TCtClient* pClient = static_cast<TCtClient*>(GetApp());
    if (pClient)
    {
        // The connector's factory was merged with this stage's in the constructor, so the stage's
        // entries are withdrawn before the stage and its own factory are gone.
        if (pClient->GetGWConnector())
            pClient->GetGWConnector()->GetMsgFactory()->Unmerge(GetMsgFactory());
        pClient->_DetachSystem(this);
    }
    // The previews, the player being created, the UI and the camera are deleted first and the
    // universe last. Keep this order when adding scene objects.
    for (int i = 0; i < kSlots; ++i)
        _DeletePreview(i);
    delete m_pCreatePlayer;
    m_pCreatePlayer = nullptr;
    m_iCreatePlayerIndex = -1;
    delete m_pSelectCharUiSystem;
    m_pSelectCharUiSystem = nullptr;
    delete m_pCamera;
    m_pCamera = nullptr;
    delete m_pLoginUniverse;
    m_pLoginUniverse = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Tickets

TCtNextStageTicket* TCtEnterGWStage::GetNextStageTicket()
{
    // The ticket takes no arguments: OnChangeRgn leaves the region's address, port and login code
    // in g_pCommonData. Each call makes a new ticket and this stage keeps no pointer to it.
    return GUtCheckNewPtr<TCtNextStageTicket>(new TCtGameStageTicket(), "TCtGameStageTicket()", __FILE__,
                                              __LINE__);
}

TCtNextStageTicket* TCtEnterGWStage::GetBackStageTicket()
{
    return GUtCheckNewPtr<TCtNextStageTicket>(new TCtLoginStageTicket(), "TCtLoginStageTicket()", __FILE__,
                                              __LINE__);
}

// ---------------------------------------------------------------------------------------------------------
// Helpers

GUtString TCtEnterGWStage::GameString(int iID, const char* pDefault) const
{
    // With hooks the text is looked up by id and the default goes along; without a client or hooks
    // the default passes through SystemText. Callers therefore give both an id and a readable
    // default.
    TCtClient* pClient = static_cast<TCtClient*>(GetApp());
    TCtClientStageHooks* pHooks = pClient ? pClient->GetStageHooks() : nullptr;
    return pHooks ? pHooks->GetGameString(iID, pDefault) : SystemText(pDefault);
}

// Null when any link of the chain is missing: client, connector manager, current connector or its
// stub. The stub is looked up on each call, so callers work with the connector that is current at
// that moment.
GDsStub* TCtEnterGWStage::_CurrentStub() const
{
    TCtClient* pClient = static_cast<TCtClient*>(GetApp());
    GDsMultConnectorManager* pMult = pClient ? pClient->GetMultConnectorManager() : nullptr;
    GDsConnectorStubManager* pConnector = pMult ? pMult->GetCurrentConnector() : nullptr;
    return pConnector ? pConnector->GetStub() : nullptr;
}

// FALSE means there was no stub and nothing was sent. SelectPlayer, DeletePlayer and CreatePlayer
// do not look at the result: their request countdown ends the wait even when the message never
// left.
BOOL TCtEnterGWStage::_Send(GUtMsg* pMsg)
{
    GDsStub* pStub = _CurrentStub();
    if (!pStub)
        return FALSE;
    pStub->SendMsg(pMsg, TRUE);
    return TRUE;
}

void TCtEnterGWStage::_ShowMessage(const GUtString& sText)
{
    if (m_pSelectCharUiSystem)
        m_pSelectCharUiSystem->ShowMessage(sText);
}

void TCtEnterGWStage::_Refresh(int iSelect)
{
    if (m_pSelectCharUiSystem)
        m_pSelectCharUiSystem->Refresh(m_iPage, iSelect);
}

void TCtEnterGWStage::_CloseLink()
{
    if (GDsStub* pStub = _CurrentStub())
        pStub->Disconnect();
    // Marks the closing as wanted, so a disconnect notice that follows returns early in
    // OnStubDisconnected instead of showing the lost-link message and starting the way back. Set
    // even when there was no stub to disconnect.
    m_bLinkClosed = TRUE;
}

void TCtEnterGWStage::_GoBack(int iTicks, BOOL bCloseLink)
{
    // _CountDown takes 0 or less as not running, so a delay that small would never end the stage;
    // the lower bound prevents this. A second call replaces a countdown that is already running.
    // The cast gives std::max two arguments of one type.
    m_iBackCountdown = std::max(iTicks, (int)kLeastCountdown);
    if (bCloseLink)
        _CloseLink();
}

void TCtEnterGWStage::_GoNext(int iTicks, BOOL bCloseLink)
{
    m_iDoneCountdown = std::max(iTicks, (int)kLeastCountdown);
    if (bCloseLink)
        _CloseLink();
}

// Sent when the gateway link comes up and again when the force login countdown runs out. Both
// times the body is built the same way; the gateway is given no separate force flag. Account id
// and login code are 0 without g_pCommonData.
void TCtEnterGWStage::_SendCheck()
{
    TEgMsgCheck check;
    check.m_iFirst = 2;
    check.m_iSecond = 4;
    check.m_iThird = 0;
    check.m_iAccountID = g_pCommonData ? g_pCommonData->m_iAccountID : 0;
    check.m_iLoginCode = g_pCommonData ? g_pCommonData->m_iSessionKey : 0;
    _Send(&check);
}

// TRUE in exactly one call per countdown, the one in which a running counter reaches or passes 0.
// A counter of 5 with 3 steps a call goes to 2 and gives FALSE, then to -1, which is stored as 0
// and gives TRUE; after that it counts as stopped and gives FALSE.
BOOL TCtEnterGWStage::_CountDown(int& iCountdown, int iSteps)
{
    if (iCountdown <= 0)
        return FALSE;
    iCountdown -= iSteps;
    if (iCountdown > 0)
        return FALSE;
    iCountdown = 0;
    return TRUE;
}

GUtString TCtEnterGWStage::UserConfigPath(const GUtString& sServerName, int iOID)
{
    // The server name comes from the login server: it becomes one file-name component.
    GUtString sName = sServerName;
    // The file name is the server name, an underscore and kUserConfigBase minus the character's
    // id, so characters on one server get different files.
    sName += "_";
    sName += GUtString(kUserConfigBase - iOID);
    std::string sPath;
    // The name is cleaned first and then joined, and a path that cannot be built becomes an empty
    // string. _LoadUserConfig tests for that and loads nothing.
    if (!Pf::JoinInsideFolder(".\\config", TCtSafeFileName(sName).c_str(), sPath))
        return GUtString();
    return GUtString(sPath.c_str());
}

void TCtEnterGWStage::_LoadUserConfig()
{
    if (!g_pCommonData)
        return;
    // Built from m_iOID, so OnChangeRgn must have stored the chosen character's id before it calls
    // this method.
    const GUtString sPath = UserConfigPath(g_pCommonData->m_sGatewayName, g_pCommonData->m_iOID);
    if (sPath.Length() == 0)
    {
        debug_out.DisplayMsg(1, 1, "ERROR", "TCtEnterGWStage::_LoadUserConfig() no file name for server %s",
                             g_pCommonData->m_sGatewayName.c_str());
        return;
    }
    g_pCommonData->LoadUserConfig(sPath);
}

// ---------------------------------------------------------------------------------------------------------
// Connection and check-in

void TCtEnterGWStage::OnInitialize()
{
    TCtClient* pClient = static_cast<TCtClient*>(GetApp());
    if (!pClient)
        return;
    if (!pClient->ConnectToGateway(pClient->GetGWAddress(), pClient->GetGWPort()))
    {
        // No link will come: the player goes back as if it had been lost.
        _ShowMessage(GameString(175, "You have been disconnected!"));
        _GoBack(kLostLinkTicks, FALSE);
    }
}

void TCtEnterGWStage::OnStubConnected(GDsStub* pStub)
{
    // A null stub or a link of another type does not start the check-in.
    if (!pStub || pStub->StubType() != TSvGWStub::kStubType)
        return;
    Enable();
    _SendCheck();
}

void TCtEnterGWStage::OnStubDisconnected(GDsStub* pStub)
{
    if (m_bLinkClosed)
        return;
    // Unlike in OnStubConnected, a null stub is not ignored here: it is treated as the loss of the
    // gateway link.
    if (pStub && pStub->StubType() != TSvGWStub::kStubType)
        return;
    _ShowMessage(GameString(175, "You have been disconnected!"));
    _GoBack(kLostLinkTicks, FALSE);
}

// Code 0 needs no action, since the character list moves the stage on. Code 6 starts or continues
// the force login and stays. The remaining codes, unknown ones included, close the link and go
// back to the login, the unknown ones without a message.
void TCtEnterGWStage::OnCheckResult(int iResult)
{
    switch (iResult)
    {
    case 0:
        return;
    case 1:
        _ShowMessage(GameString(629, "Version error, please update your client version..."));
        break;
    case 2:
        _ShowMessage("Can't find the Login Code...");
        break;
    case 3:
        _ShowMessage("Login Code error...");
        break;
    case 4:
        _ShowMessage(GameString(630, "The character already in GW..."));
        break;
    case 5:
        _ShowMessage(GameString(631, "Server full..."));
        break;
    case 6:
        // The first code 6 starts the long announcement and the first countdown, at whose end
        // Update sends the check again. If the answer is 6 once more, a second countdown leads to
        // one more check. From state 2 on a further 6 changes nothing.
        if (m_iForceLoginState == 0)
        {
            _ShowMessage(GameString(632, "The Account is in used, force login after 10 seconds..."));
            m_iForceLoginState = 1;
            m_iForceLoginCountdown = kFirstForceTicks;
        }
        else if (m_iForceLoginState == 1)
        {
            _ShowMessage(GameString(607, "Trying Force login..."));
            m_iForceLoginState = 2;
            m_iForceLoginCountdown = kSecondForceTicks;
        }
        return;
    case 7:
        _ShowMessage(GameString(633, "DB access fail !"));
        break;
    default:
        break;
    }
    _GoBack(kCheckFailTicks, TRUE);
}

// ---------------------------------------------------------------------------------------------------------
// The character list and the choice

void TCtEnterGWStage::_CountPages()
{
    // Slots are fixed (slot = page x 3 + column): the second page is there when three characters are, or
    // when any of its slots holds one.
    int iCount = 0;
    BOOL bSecondPage = FALSE;
    for (int i = 0; i < kSlots; ++i)
        if (m_PlayerData.HasCharacter(i))
        {
            ++iCount;
            if (i >= kSlotsPerPage)
                bSecondPage = TRUE;
        }
    // The last page is counted from 0. Characters in slots 0 and 4 make a count of 2, but slot 4
    // lies on the second page, so the result is 1. Slots 0, 1 and 2 also give 1, which makes the
    // empty second page reachable.
    m_iLastPage = iCount >= kSlotsPerPage || bSecondPage ? 1 : 0;
}

void TCtEnterGWStage::OnPlayerData(const TEgMsgPlayerData& list)
{
    // A list is taken once, while the stage waits for it. A later one would replace the slots
    // under a running choice or deletion.
    if (m_iState != kStateWaitList)
        return;
    m_PlayerData = list;
    for (int i = 0; i < kSlots; ++i)
        if (m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldID][i] < 0)
        {
            // An id above 0 marks a character; anything else is an empty slot.
            debug_out << "TCtEnterGWStage::OnPlayerData(), slot " << i << " has a negative id, emptied\n";
            m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldID][i] = 0;
        }
    for (int i = 0; i < kSlots; ++i)
        if (m_PlayerData.HasCharacter(i))
            _BuildPreview(i);
    int iFocus = g_pCommonData ? g_pCommonData->GetSelectCharIndex() : -1;
    // The remembered slot is taken when it still holds a character.
    if (!m_PlayerData.HasCharacter(iFocus))
        iFocus = 0;
    m_iFocusIndex = iFocus;
    SetFocus(m_iFocusIndex);
    _CountPages();
    PrevPage(TRUE);
    // Set after PrevPage so that the page of the focused slot is the one that stays: slot 4 gives
    // 4 / 3 = 1, slot 2 gives 0.
    m_iPage = m_iFocusIndex / kSlotsPerPage;
    // From here on SelectPlayer and DeletePlayer accept calls.
    m_iState = kStateIdle;
    Pf::TraceStep("character list received");
}

void TCtEnterGWStage::SelectPlayer(int iSlot)
{
    if (m_iState != kStateIdle || iSlot < 0 || iSlot >= kSlots)
        return;
    // m_iOnlineRetry belongs to one slot: choosing another slot starts the "currently online"
    // messages of OnSelectedCharError from the first again.
    if (iSlot != m_iSelectIndex)
    {
        m_iOnlineRetry = 0;
        m_iSelectIndex = iSlot;
    }
    if (g_pCommonData)
    {
        // Saved before the gateway has answered; OnPlayerData reads the index back to put the
        // focus on the same slot.
        g_pCommonData->m_iSelectCharIndex = iSlot;
        g_pCommonData->SaveSelectCharIndex();
    }
    TEgMsgSelectedChar select;
    select.m_iSlot = iSlot;
    _Send(&select);
    Pf::TraceStep("sent character choice %d", iSlot);
    if (g_pCommonData)
    {
        g_pCommonData->m_sName = m_PlayerData.m_asName[iSlot];
        g_pCommonData->SetLoadingImageLevel(m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldBasicAttr0][iSlot]);
        // Cleared first, because the loop below fills only as many entries as there are other
        // characters. Names from an earlier choice would otherwise remain behind them.
        for (int i = 0; i < TCtCommonData::OTHER_CHAR_COUNT; ++i)
        {
            g_pCommonData->m_iaOtherCharOID[i] = 0;
            g_pCommonData->m_saOtherCharName[i] = GUtString();
        }
        // Packs the other characters without gaps. With characters in slots 0, 2 and 5 and slot 2
        // chosen, slot 0 goes to entry 0 and slot 5 to entry 1, as far as OTHER_CHAR_COUNT allows.
        int iOther = 0;
        for (int i = 0; i < kSlots && iOther < TCtCommonData::OTHER_CHAR_COUNT; ++i)
        {
            if (i == iSlot || !m_PlayerData.HasCharacter(i))
                continue;
            g_pCommonData->m_iaOtherCharOID[iOther] = m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldID][i];
            g_pCommonData->m_saOtherCharName[iOther] = m_PlayerData.m_asName[i];
            ++iOther;
        }
    }
    // Locks further choices and deletions until OnSelectedCharError, a refused region address or
    // the time-out returns the stage to idle.
    m_iState = kStateSelecting;
    m_iRequestTimeout = kRequestTicks;
    _ShowMessage(GameString(907, "Checking, Please wait..."));
}

void TCtEnterGWStage::OnSelectedCharError(int iCode)
{
    if (m_iState != kStateSelecting)
        return;
    switch (iCode)
    {
    case 1:
        _ShowMessage(GameString(33, "Character index error, please re-choose you character !"));
        break;
    case 2:
        _ShowMessage(GameString(34, "No character data, please create a new character !"));
        break;
    case 3:
        // The text follows how often this slot was refused as online: first the request to press
        // again, then the notice that the earlier login is gone, then the final refusal. The
        // counter stops at 2, so later refusals repeat the last text.
        if (m_iOnlineRetry == 0)
            _ShowMessage(GameString(59, "Character is currently online, press again to logout !"));
        else if (m_iOnlineRetry == 1)
            _ShowMessage(GameString(102, "Prior character had logout, press again to login !"));
        else
            _ShowMessage(GameString(635, "Can't force login this character..."));
        if (m_iOnlineRetry < 2)
            ++m_iOnlineRetry;
        break;
    case 4:
        _ShowMessage(GameString(35, "Character data error, please contact our customer service !"));
        break;
    case 5:
        _ShowMessage(GameString(36, "Region not exist, please try again later !"));
        break;
    case 6:
        _ShowMessage(GameString(37, "Create character fail, please contact our customer service !"));
        break;
    case 7:
        _ShowMessage("Illegal IP section for this character !!");
        break;
    default:
        _ShowMessage(GameString(38, "Unknown error !"));
        break;
    }
    _Refresh(m_iFocusIndex);
    m_iState = kStateIdle;
    // A countdown left running would later show the connection error and reset the state in the
    // middle of another action.
    m_iRequestTimeout = 0;
}

void TCtEnterGWStage::OnChangeRgn(const TEgMsgChangeRgn& msg)
{
    if (m_iState != kStateSelecting)
        return;
    // The gateway names the next server: a host or port that cannot be one is refused.
    if (!TCtClient::IsUsableAddress(msg.m_sRgnIP, msg.m_iRgnPort))
    {
        debug_out << "TCtEnterGWStage::OnChangeRgn(), unusable region address, port " << msg.m_iRgnPort
                  << ", refused\n";
        _ShowMessage(GameString(36, "Region not exist, please try again later !"));
        _Refresh(m_iFocusIndex);
        m_iState = kStateIdle;
        m_iRequestTimeout = 0;
        return;
    }
    debug_out << "TCtEnterGWStage::OnChangeRgn(), region " << msg.m_iRegionID << " at "
              << msg.m_sRgnIP.c_str() << " port " << msg.m_iRgnPort << "\n";
    // These fields must be filled before _LoadUserConfig below, which takes the character id from
    // them. The login code replaces the session key that _SendCheck sent to the gateway.
    if (g_pCommonData)
    {
        g_pCommonData->m_iOID = msg.m_iOID;
        g_pCommonData->m_iSessionKey = msg.m_iLoginCode;
        g_pCommonData->m_iRegionPort = msg.m_iRgnPort;
        g_pCommonData->m_sRegionAddress = msg.m_sRgnIP;
        g_pCommonData->m_iRegionID = msg.m_iRegionID;
        g_pCommonData->m_bHouseLimitShown = 0;
    }
    _LoadUserConfig();
    _ShowMessage(GameString(634, "Changing region, please wait..."));
    m_iRequestTimeout = 0;
    // The state stays kStateSelecting, so no choice, deletion or return to the login gets through
    // while the countdown runs. The link is closed on purpose here and therefore not reported as
    // lost.
    _GoNext(1, TRUE);
}

// ---------------------------------------------------------------------------------------------------------
// Deletion

void TCtEnterGWStage::DeletePlayer(int iSlot)
{
    if (m_iState != kStateIdle || iSlot < 0 || iSlot >= kSlots)
        return;
    TEgMsgDeletePlayer msg;
    msg.m_iSlot = iSlot;
    _Send(&msg);
    // The answer brings only a result code, so the slot has to be remembered here.
    m_iDeleteIndex = iSlot;
    m_iState = kStateDeleting;
    m_iRequestTimeout = kDeleteTicks;
}

void TCtEnterGWStage::OnDeletePlayerRslt(int iCode)
{
    if (m_iState != kStateDeleting)
        return;
    if (iCode == 0)
    {
        if (m_iDeleteIndex >= 0 && m_iDeleteIndex < kSlots)
        {
            // An id of 0 makes the slot count as empty, so _CountPages must run after this to see
            // the change. The other slots keep their places; nothing moves up.
            m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldID][m_iDeleteIndex] = 0;
            m_PlayerData.m_asName[m_iDeleteIndex] = GUtString();
            _DeletePreview(m_iDeleteIndex);
        }
        m_iDeleteIndex = -1;
        _ShowMessage(GameString(641, "Character deleted !"));
        _CountPages();
        _Refresh(m_iFocusIndex);
    }
    else
    {
        m_iDeleteIndex = -1;
        switch (iCode)
        {
        case 1:
            _ShowMessage(GameString(642, "Character delete fail !"));
            break;
        case 2:
            _ShowMessage(GameString(643, "Character is online, delete character fail !"));
            break;
        case 3:
            _ShowMessage(GameString(644, "DB access fail, delete character fail !"));
            break;
        default:
            _ShowMessage("delete character fail !! (Unknown reason)");
            break;
        }
        _Refresh(-1);
    }
    m_iState = kStateIdle;
    m_iRequestTimeout = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Creation

void TCtEnterGWStage::AskCreatePlayer(int iSlot)
{
    // Only asks. The creation screen opens when the answer grants it, and since the answer names
    // the slot again, nothing is stored here.
    TEgMsgAskCreatePlayer msg;
    msg.m_iSlot = iSlot;
    _Send(&msg);
}

void TCtEnterGWStage::OnAskCreatePlayerRslt(int iSlot, int iGranted)
{
    // Only the value 1 opens the creation; any other is shown as a full account.
    if (iGranted == 1)
        _BeginCreatePlayer(iSlot);
    else
        _ShowMessage(
            GameString(628, "This account already has 6 characters, can't create characters again..."));
}

void TCtEnterGWStage::CreatePlayer()
{
    if (m_iState != kStateCreating)
        return;
    TCtCreatePlayerUi* pUi = m_pSelectCharUiSystem ? m_pSelectCharUiSystem->GetCreatePlayerUi() : nullptr;
    // The name is read from the input field at each attempt, and an empty one or unspent points
    // end the attempt with a message. Since the state is still kStateCreating, the player can
    // correct the entry and try again.
    m_sCreateName = pUi ? pUi->GetInputName() : GUtString();
    if (m_sCreateName.Length() == 0)
    {
        _ShowMessage(GameString(388, "Please key in your name!!!"));
        return;
    }
    if (m_iFreePoints >= 1)
    {
        _ShowMessage(GameString(389, "Please use Left point "));
        return;
    }
    if (!m_pCreatePlayer)
        return;
    m_pCreatePlayer->GetAppearanceAttrObj()->m_sCharName = m_sCreateName;
    TEgMsgCreatePlayer msg;
    msg.m_sName = m_sCreateName;
    msg.m_iSlot = m_iCreatePlayerIndex;
    msg.m_iSex = m_pCreatePlayer->GetSex();
    msg.m_iHair = m_pCreatePlayer->GetHair();
    msg.m_iFace = m_pCreatePlayer->GetFace();
    // The attributes are not set in index order, but each message field carries the index of the
    // attribute it takes, so the pairs must match while the order of these lines does not matter.
    msg.m_iBasicAttr3 = m_pCreatePlayer->GetBasicAttr(3);
    msg.m_iBasicAttr4 = m_pCreatePlayer->GetBasicAttr(4);
    msg.m_iBasicAttr6 = m_pCreatePlayer->GetBasicAttr(6);
    msg.m_iBasicAttr1 = m_pCreatePlayer->GetBasicAttr(1);
    msg.m_iBasicAttr2 = m_pCreatePlayer->GetBasicAttr(2);
    msg.m_iBasicAttr5 = m_pCreatePlayer->GetBasicAttr(5);
    _Send(&msg);
    m_iState = kStateCreateSent;
    m_iRequestTimeout = kRequestTicks;
}

void TCtEnterGWStage::OnCreatePlayerRslt(int iCode, int iPlayerID)
{
    if (m_iState != kStateCreateSent)
        return;
    switch (iCode)
    {
    case 0:
        // Set before _OnPlayerCreated, so that it runs with the stage idle and a state it might
        // set is not overwritten.
        m_iState = kStateIdle;
        _OnPlayerCreated(iPlayerID);
        m_iRequestTimeout = 0;
        return;
    case 1:
        _ShowMessage(GameString(636, "Attribute setting error !"));
        break;
    case 2:
        _ShowMessage(GameString(637, "the Name has already in used, please try another name !"));
        break;
    case 3:
        _ShowMessage(GameString(638, "Illegal name, please try another name !"));
        break;
    case 4:
        _ShowMessage(GameString(639, "the length of the player name is too short !"));
        break;
    case 5:
        _ShowMessage(GameString(640, "DB access fail !"));
        break;
    default:
        // The field carries 6 and 7 too: a plain failure, the creation screen stays.
        _ShowMessage(GameString(38, "Unknown error !"));
        break;
    }
    // Every failure returns to the creation screen rather than to idle, so the player can change
    // the name and send again.
    m_iState = kStateCreating;
    m_iRequestTimeout = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Leaving, time-outs and the frame

void TCtEnterGWStage::BackToLogin()
{
    // Not allowed while a request is open or a character is being created. kStateLeaving, set at
    // the end, also makes a second call do nothing.
    if (m_iState != kStateWaitList && m_iState != kStateIdle)
        return;
    _GoBack(kLeaveTicks, TRUE);
    if (MSnCamera* pActive = MSnCamera::ActiveCamera(0, 0))
        pActive->FadeOut(0, 28, TRUE);
    if (g_pCommonData)
        g_pCommonData->m_bReturningToSelect = 1;
    _ShowSelectUi(FALSE);
    m_iState = kStateLeaving;
}

void TCtEnterGWStage::_OnRequestTimeout()
{
    // Each wait returns to where it began: a sent creation to the creation screen, a deletion or a
    // choice to idle. An answer that still arrives afterwards finds another state and is ignored
    // by its handler.
    switch (m_iState)
    {
    case kStateCreateSent:
        m_iState = kStateCreating;
        break;
    case kStateDeleting:
        // A lost delete answer would leave every other action locked.
        m_iDeleteIndex = -1;
        m_iState = kStateIdle;
        _Refresh(m_iFocusIndex);
        break;
    default:
        m_iState = kStateIdle;
        break;
    }
    _ShowMessage(GameString(103, "Connection state error, please re-login !"));
}

void TCtEnterGWStage::Update(int iSteps)
{
    if (MSnDominator::IsInitialized())
        MSnDominator::ControlProcess(iSteps);
    if (m_pTasker)
    {
        m_pTasker->Update(iSteps);
        // The iterator starts at -1 and is carried through the whole walk. EndRunning gets the
        // same one after the last task, so do not leave the loop early without calling it.
        int iIterator = -1;
        for (int i = m_pTasker->GetFirstRunning(iIterator); i != -1; i = m_pTasker->GetNextRunning(iIterator))
            _RunTask(i, iSteps);
        m_pTasker->EndRunning(iIterator);
    }
    // Only the focused character's idle countdown runs. Once it is at 0 or less it stays still
    // until it is set again.
    if (m_iFocusIndex >= 0 && m_iFocusIndex < kSlots && m_pPlayers[m_iFocusIndex] &&
        m_iIdleCountdown[m_iFocusIndex] > 0)
    {
        m_iIdleCountdown[m_iFocusIndex] -= iSteps;
        if (m_iIdleCountdown[m_iFocusIndex] <= 0)
            _PlayIdle(m_iFocusIndex);
    }
    // Runs before the countdowns, so one that is started by an input in this frame already loses
    // iSteps in the same frame.
    if (m_pSelectCharUiSystem)
        m_pSelectCharUiSystem->OnControl(iSteps);
    if (_CountDown(m_iDoneCountdown, iSteps))
        SetDone();
    if (_CountDown(m_iBackCountdown, iSteps))
        SetBack();
    if (_CountDown(m_iRequestTimeout, iSteps))
        _OnRequestTimeout();
    if (m_iForceLoginCountdown > 0)
    {
        m_iForceLoginCountdown -= iSteps;
        // The text counts 30 ticks as a second and appears when the remainder is 0 to 2: at 272
        // ticks 272 % 30 is 2 and 9 seconds are shown. The window of three values is wide enough
        // for steps of up to 3. A count below 0 passes too, but the message below replaces its
        // text at once.
        if (m_iForceLoginCountdown % 30 < 3)
        {
            GUtString sText = GameString(645, "Countdown ");
            sText += GUtString(m_iForceLoginCountdown / 30);
            sText += " seconds for force login...";
            _ShowMessage(sText);
        }
        if (m_iForceLoginCountdown <= 0)
        {
            _ShowMessage(GameString(607, "Trying Force login..."));
            // m_iForceLoginState is kept, so another code 6 in reply continues with the next stage
            // of the force login.
            _SendCheck();
            m_iForceLoginCountdown = 0;
        }
    }
}

void TCtEnterGWStage::LateUpdate(int iSteps)
{
    // The previews are animated even without an initialised MSnDominator; the rest of the method
    // needs it.
    for (TCtPlayer* p : m_pPlayers)
        if (p)
            p->OnAnimate(iSteps);
    if (!MSnDominator::IsInitialized())
        return;
    MSnDominator::AnimationProcess(iSteps);
    MSnCamera* pActive = MSnCamera::ActiveCamera(0, 0);
    // Comes after AnimationProcess, so the effects get the camera node as this frame's animation
    // left it.
    if (pActive && pActive->CameraNode())
        G3DSFXSystem::UpdateFrame(pActive->CameraNode());
}

void TCtEnterGWStage::Render(int iSteps)
{
    if (!GUiSystem::IsInit())
        return;
    // Without a scene the UI pass clears the frame itself.
    BOOL bDrew3D = FALSE;
    if (m_pLoginUniverse && m_pCamera && MSnDominator::IsInitialized())
    {
        // The camera position is copied and then given to BSPSwitch as both of its points.
        float faPoint[3];
        const float* pfPosition = m_pCamera->Position();
        for (int i = 0; i < 3; ++i)
            faPoint[i] = pfPosition[i];
        m_pLoginUniverse->BSPSwitch(faPoint, faPoint, m_pCamera->Face());
        MSnDominator::RenderPreProcess(iSteps);
        bDrew3D = m_pLoginUniverse->Render3DGameWorld(0, TRUE, TRUE);
    }
    // TRUE whenever no 3D picture was drawn, which covers a missing scene as well as a
    // Render3DGameWorld that returned FALSE.
    GUiSystem::Render2DGameWorld(bDrew3D ? FALSE : TRUE);
    // Drawn after the UI so that it lies on top, and before SwapBuffers so that it still belongs
    // to this frame.
    m_StatusLine.Draw();
    GUiSystem::GetGameWorld().SwapBuffers();
}

// ---------------------------------------------------------------------------------------------------------
// Message handlers

void TCtEnterGWStage::_OnMsgCheckResult(GUtMsg* pMsg, GUtMsgSource)
{
    OnCheckResult(static_cast<TEgMsgCheckResult*>(pMsg)->m_iResult);
}

void TCtEnterGWStage::_OnMsgPlayerData(GUtMsg* pMsg, GUtMsgSource)
{
    // Passed by reference; OnPlayerData copies the list into m_PlayerData, so the message is not
    // needed after the call.
    OnPlayerData(*static_cast<TEgMsgPlayerData*>(pMsg));
}

void TCtEnterGWStage::_OnMsgChangeRgn(GUtMsg* pMsg, GUtMsgSource)
{
    OnChangeRgn(*static_cast<TEgMsgChangeRgn*>(pMsg));
}

void TCtEnterGWStage::_OnMsgSelectedCharError(GUtMsg* pMsg, GUtMsgSource)
{
    OnSelectedCharError(static_cast<TEgMsgSelectedCharError*>(pMsg)->m_iErrorCode);
}

void TCtEnterGWStage::_OnMsgCreatePlayerRslt(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TEgMsgCreatePlayerRslt*>(pMsg);
    OnCreatePlayerRslt(p->m_iResult, p->m_iPlayerID);
}

void TCtEnterGWStage::_OnMsgDeletePlayerRslt(GUtMsg* pMsg, GUtMsgSource)
{
    OnDeletePlayerRslt(static_cast<TEgMsgDeletePlayerRslt*>(pMsg)->m_iResult);
}

void TCtEnterGWStage::_OnMsgAskCreatePlayerRslt(GUtMsg* pMsg, GUtMsgSource)
{
    // The slot comes from the message and is passed on as received; the grant decides whether it
    // is used.
    auto* p = static_cast<TEgMsgAskCreatePlayerRslt*>(pMsg);
    OnAskCreatePlayerRslt(p->m_iSlot, p->m_iGranted);
}
