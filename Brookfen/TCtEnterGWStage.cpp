/*
 * Runs the stage between login and the game: it connects to the gateway, checks the account in,
 * and lets the player pick, create or delete a character before the region takes over. Gateway
 * replies pass through the message map to small handlers, which unpack them for the matching On
 * method. Choosing, deleting and creating each set a waiting state and a timeout, and their reply
 * methods drop an answer that finds another state. Update runs the countdowns, which turn pages,
 * end requests, repeat the check-in and finally call SetDone or SetBack.
 */
#include "Brookfen/TCtEnterGWStage.h"

#include "Brookfen/TCtClient.h"
#include "Brookfen/TCtCommonData.h"
#include "Brookfen/TCtGameStage.h"
#include "Brookfen/TCtUiEnterGWStage.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnGameWorld.h"

#include <algorithm>

// Pairs each gateway message type with its handler. The static_casts in the handlers rest on these
// pairs, so a changed entry needs the same change there.
GUT_BEGIN_MSG_MAP(TCtEnterGWStage)
GUT_MSG_MAP_ENTRY(TEgMsgCheckResult, &TCtEnterGWStage::_OnMsgCheckResult)
GUT_MSG_MAP_ENTRY(TEgMsgPlayerData, &TCtEnterGWStage::_OnMsgPlayerData)
GUT_MSG_MAP_ENTRY(TEgMsgChangeRgn, &TCtEnterGWStage::_OnMsgChangeRgn)
GUT_MSG_MAP_ENTRY(TEgMsgSelectedCharError, &TCtEnterGWStage::_OnMsgSelectedCharError)
GUT_MSG_MAP_ENTRY(TEgMsgCreatePlayerRslt, &TCtEnterGWStage::_OnMsgCreatePlayerRslt)
GUT_MSG_MAP_ENTRY(TEgMsgDeletePlayerRslt, &TCtEnterGWStage::_OnMsgDeletePlayerRslt)
GUT_MSG_MAP_ENTRY(TEgMsgAskCreatePlayerRslt, &TCtEnterGWStage::_OnMsgAskCreatePlayerRslt)
GUT_END_MSG_MAP()

namespace
{
// The basic attributes in the order the creation request carries them.
const int kCreateAttrOrder[6] = {3, 4, 6, 1, 2, 5};
} // namespace

// Builds the stage in the order its parts need: message entries, the universe taken from the
// common data, the character screen, then the connection attempt.
TCtEnterGWStage::TCtEnterGWStage(TCtClient* pClient, int iWidth, int iHeight)
    : TNwSubSystem(pClient, kFirstMsgID, kLastMsgID)
{
    if (pClient)
        pClient->_AttachSystem(this);
    // The entries are registered before the merge below, so that the gateway connector's factory
    // is offered the full set.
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
    // The universe belongs to this stage from here on; the destructor deletes it.
    if (g_pCommonData)
        m_pLoginUniverse = g_pCommonData->TakeUniverse();
    m_pSelectCharUiSystem =
        GUtCheckNewPtr(new TCtSelectCharUiSystem(this, iWidth, iHeight),
                       "TCtSelectCharUiSystem( this, width, height )", __FILE__, __LINE__);
    _ResetCreateAttributes();
    // Comes last because a failed connection shows a message, and _ShowMessage does nothing until
    // the screen above exists. Called from a constructor, this runs this class's own OnInitialize,
    // even if the object is of a derived class.
    OnInitialize();
}

TCtEnterGWStage::~TCtEnterGWStage()
{
    TCtClient* pClient = static_cast<TCtClient*>(GetApp());
    if (pClient)
    {
        // Undoes the constructor's merge while this stage's message factory still exists.
        if (pClient->GetGWConnector())
            pClient->GetGWConnector()->GetMsgFactory()->Unmerge(GetMsgFactory());
        pClient->_DetachSystem(this);
    }
    delete m_pSelectCharUiSystem;
    m_pSelectCharUiSystem = nullptr;
    delete m_pLoginUniverse;
    m_pLoginUniverse = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Tickets

TCtNextStageTicket* TCtEnterGWStage::GetNextStageTicket()
{
    // The explicit template argument converts the new ticket to the base type that the method
    // returns.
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
    // The built-in English text is used when there is no client or it has no stage hooks, so a
    // message can be shown in either case.
    TCtClient* pClient = static_cast<TCtClient*>(GetApp());
    TCtClientStageHooks* pHooks = pClient ? pClient->GetStageHooks() : nullptr;
    return pHooks ? pHooks->GetGameString(iID, pDefault) : GUtString(pDefault);
}

// Follows the chain from client to current connector anew on each call and gives null as soon as
// one link is missing. Nothing is cached, so a change of connector is picked up by the next call.
GDsStub* TCtEnterGWStage::_CurrentStub() const
{
    TCtClient* pClient = static_cast<TCtClient*>(GetApp());
    GDsMultConnectorManager* pMult = pClient ? pClient->GetMultConnectorManager() : nullptr;
    GDsConnectorStubManager* pConnector = pMult ? pMult->GetCurrentConnector() : nullptr;
    return pConnector ? pConnector->GetStub() : nullptr;
}

// Returns FALSE when there is no current link. The callers here pass messages built on their own
// stack, so the pointer is good only for the length of the call.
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
    // Marks the close as deliberate: OnStubDisconnected then ignores a later report of it instead
    // of showing the lost-link message. The flag is set even when there was no stub to disconnect.
    m_bLinkClosed = TRUE;
}

void TCtEnterGWStage::_GoBack(int iTicks, BOOL bCloseLink)
{
    // A countdown of 0 counts as stopped in _CountDown and would never fire, so the delay is
    // raised to at least kLeastCountdown.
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

// Identifies the player by account id and login code, both 0 without common data. It is sent once
// when the gateway link comes up and again whenever the force-login countdown runs out.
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

// Steps a timer and returns TRUE once, on the step that brings it to 0 or below. With 5 left and
// steps of 3, the first call leaves 2 and returns FALSE, the second reaches -1, stores 0 and
// returns TRUE, and later calls return FALSE because 0 means stopped.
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

// Builds "<server>_<number>" under the config folder, the number being kUserConfigBase minus the
// character's id, so characters on one server get different files. An empty string means that no
// path inside the folder could be formed.
GUtString TCtEnterGWStage::UserConfigPath(const GUtString& sServerName, int iOID)
{
    // The server name comes from the login server: it becomes one file-name component.
    GUtString sName = sServerName;
    sName += "_";
    sName += GUtString(kUserConfigBase - iOID);
    std::string sPath;
    if (!Pf::JoinInsideFolder(".\\config", TCtSafeFileName(sName).c_str(), sPath))
        return GUtString();
    return GUtString(sPath.c_str());
}

void TCtEnterGWStage::_LoadUserConfig()
{
    if (!g_pCommonData)
        return;
    // The path depends on m_iOID, so OnChangeRgn must store the new id before it calls this
    // method.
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
    // Success here sends nothing yet; the check-in waits for OnStubConnected.
    if (!pClient->ConnectToGateway(pClient->GetGWAddress(), pClient->GetGWPort()))
    {
        // No link will come: the player goes back as if it had been lost.
        _ShowMessage(GameString(175, "You have been disconnected!"));
        _GoBack(kLostLinkTicks, FALSE);
    }
}

void TCtEnterGWStage::OnStubConnected(GDsStub* pStub)
{
    // Connections of other stub types are ignored, and so is a null stub. OnStubDisconnected
    // differs: it takes a null stub as the loss of the gateway link.
    if (!pStub || pStub->StubType() != TSvGWStub::kStubType)
        return;
    Enable();
    _SendCheck();
}

void TCtEnterGWStage::OnStubDisconnected(GDsStub* pStub)
{
    if (m_bLinkClosed)
        return;
    if (pStub && pStub->StubType() != TSvGWStub::kStubType)
        return;
    _ShowMessage(GameString(175, "You have been disconnected!"));
    _GoBack(kLostLinkTicks, FALSE);
}

// Handles the answer to _SendCheck. Result 0 leaves the stage waiting for the character list, 6
// starts a forced login, and any other value sends the player back with the link closed, an
// unknown one without a message.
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
        // The account is in use: m_iForceLoginState allows two rounds. The first 6 starts one
        // countdown, and Update repeats the check when it ends. A second 6 starts another
        // countdown with kSecondForceTicks. A third finds state 2 and changes nothing.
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
    // This is the index of the last page, not a count. Characters in slots 0 and 2 give 0; slots
    // 0, 1 and 2 give 1, so the empty slots of the second page can be reached; a single character
    // in slot 4 also gives 1.
    m_iLastPage = iCount >= kSlotsPerPage || bSecondPage ? 1 : 0;
}

void TCtEnterGWStage::OnPlayerData(const TEgMsgPlayerData& list)
{
    // The list is accepted once, while the stage waits for it; a later copy would overwrite
    // changes made by creation and deletion.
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
    int iFocus = g_pCommonData ? g_pCommonData->GetSelectCharIndex() : -1;
    // The remembered slot is taken when it still holds a character.
    if (!m_PlayerData.HasCharacter(iFocus))
        iFocus = 0;
    m_iFocusIndex = iFocus;
    SetFocus(m_iFocusIndex);
    _CountPages();
    // Forced so that the page-turn countdown starts even when the page number stays the same; its
    // end in Update refreshes the screen with the new list. PrevPage accepts the waiting state for
    // this call, so the state must not become idle through any earlier step being skipped.
    PrevPage(TRUE);
    // Overrides the page that PrevPage picked, so that the focused slot is in view: slot 4 gives 4
    // / 3 = page 1.
    m_iPage = m_iFocusIndex / kSlotsPerPage;
    // Replaces the turning state set by PrevPage. The player can act at once while the countdown
    // still runs.
    m_iState = kStateIdle;
}

void TCtEnterGWStage::SetFocus(int iSlot)
{
    // An index out of range leaves the old focus in place, so m_iFocusIndex can be used as an
    // array index.
    if (iSlot < 0 || iSlot >= kSlots)
        return;
    m_iFocusIndex = iSlot;
}

void TCtEnterGWStage::PrevPage(BOOL bForce)
{
    if (m_iState != kStateWaitList && m_iState != kStateIdle)
        return;
    m_iPrevPage = m_iPage;
    // Clamped to 0 and the last page: from page 0 the step gives -1, which becomes 0. The page is
    // then unchanged, and without bForce no turn starts.
    m_iPage = std::max(0, std::min(m_iPage - 1, m_iLastPage));
    if (bForce || m_iPage != m_iPrevPage)
    {
        m_iPageTurnCountdown = kPageTurnTicks;
        m_iState = kStateTurningPage;
    }
}

void TCtEnterGWStage::NextPage(BOOL bForce)
{
    if (m_iState != kStateWaitList && m_iState != kStateIdle)
        return;
    m_iPrevPage = m_iPage;
    // The clamp also covers a last page that has shrunk. If a deletion dropped it to 0 while page
    // 1 is shown, min(2, 0) gives 0 and the screen turns back to the first page.
    m_iPage = std::max(0, std::min(m_iPage + 1, m_iLastPage));
    if (bForce || m_iPage != m_iPrevPage)
    {
        m_iPageTurnCountdown = kPageTurnTicks;
        m_iState = kStateTurningPage;
    }
}

void TCtEnterGWStage::SelectPlayer(int iSlot)
{
    if (m_iState != kStateIdle || iSlot < 0 || iSlot >= kSlots)
        return;
    // The retry count belongs to one slot: choosing another starts the "currently online" messages
    // of OnSelectedCharError from the beginning, while choosing the same slot again carries on.
    if (iSlot != m_iSelectIndex)
    {
        m_iOnlineRetry = 0;
        m_iSelectIndex = iSlot;
    }
    if (g_pCommonData)
    {
        g_pCommonData->m_iSelectCharIndex = iSlot;
        g_pCommonData->SaveSelectCharIndex();
    }
    TEgMsgSelectedChar select;
    select.m_iSlot = iSlot;
    // The result is not checked. If nothing could be sent, the request timeout set below brings
    // the stage back to idle.
    _Send(&select);
    if (g_pCommonData)
    {
        g_pCommonData->m_sName = m_PlayerData.m_asName[iSlot];
        g_pCommonData->SetLoadingImageLevel(m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldBasicAttr0][iSlot]);
        // Cleared first, because the loop below fills just as many entries as there are other
        // characters and would leave names from an earlier choice behind.
        for (int i = 0; i < TCtCommonData::OTHER_CHAR_COUNT; ++i)
        {
            g_pCommonData->m_iaOtherCharOID[i] = 0;
            g_pCommonData->m_saOtherCharName[i] = GUtString();
        }
        int iOther = 0;
        // Packs the remaining characters without gaps. With characters in slots 0, 1 and 4 and
        // slot 1 chosen, slots 0 and 4 go to entries 0 and 1, as far as there is room.
        for (int i = 0; i < kSlots && iOther < TCtCommonData::OTHER_CHAR_COUNT; ++i)
        {
            if (i == iSlot || !m_PlayerData.HasCharacter(i))
                continue;
            g_pCommonData->m_iaOtherCharOID[iOther] = m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldID][i];
            g_pCommonData->m_saOtherCharName[iOther] = m_PlayerData.m_asName[i];
            ++iOther;
        }
    }
    m_iState = kStateSelecting;
    m_iRequestTimeout = kRequestTicks;
    _ShowMessage(GameString(907, "Checking, Please wait..."));
}

void TCtEnterGWStage::OnSelectedCharError(int iCode)
{
    // An answer that comes after the timeout finds the stage idle and is dropped.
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
        // The message depends on how often this slot has been refused as online: first a request
        // to press again, then the news that the other login has ended, then a final refusal. The
        // counter stops at 2, so the last text repeats.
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
    // Idle again, so that the player can press the same slot once more, as the code 3 messages
    // ask.
    m_iState = kStateIdle;
    m_iRequestTimeout = 0;
}

// Stores where the region server is and how to sign in there, then leaves for the game stage. The
// state stays at selecting on success, which keeps paging, choosing, creating and deleting locked
// until the stage ends.
void TCtEnterGWStage::OnChangeRgn(const TEgMsgChangeRgn& msg)
{
    if (m_iState != kStateSelecting)
        return;
    // The gateway names the next server: a host or port that cannot be one is refused.
    if (!TCtClient::IsUsableAddress(msg.m_sRgnIP, msg.m_iRgnPort))
    {
        // Nothing has been stored at this point, so a refused address leaves the common data as it
        // was and the player can choose again.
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
    if (g_pCommonData)
    {
        g_pCommonData->m_iOID = msg.m_iOID;
        // Takes the place of the code that _SendCheck used for the gateway.
        g_pCommonData->m_iSessionKey = msg.m_iLoginCode;
        g_pCommonData->m_iRegionPort = msg.m_iRgnPort;
        g_pCommonData->m_sRegionAddress = msg.m_sRgnIP;
        g_pCommonData->m_iRegionID = msg.m_iRegionID;
        g_pCommonData->m_bHouseLimitShown = 0;
    }
    _LoadUserConfig();
    _ShowMessage(GameString(634, "Changing region, please wait..."));
    // Stops the request timer, which could otherwise run out during the handover, set the state to
    // idle and show a connection error.
    m_iRequestTimeout = 0;
    // The gateway link closes now, while SetDone waits for the countdown in Update.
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
    // Remembered because OnDeletePlayerRslt is given just a result code and has to know which slot
    // to empty.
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
            // An id of 0 marks the slot as empty. The other characters keep their slots, as slot
            // numbers are what the requests send.
            m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldID][m_iDeleteIndex] = 0;
            m_PlayerData.m_asName[m_iDeleteIndex] = GUtString();
        }
        m_iDeleteIndex = -1;
        _ShowMessage(GameString(641, "Character deleted !"));
        // The deletion may have removed the need for a second page.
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
    TEgMsgAskCreatePlayer msg;
    msg.m_iSlot = iSlot;
    _Send(&msg);
}

void TCtEnterGWStage::OnAskCreatePlayerRslt(int iSlot, int iGranted)
{
    // Just the value 1 grants the slot; anything else shows the full-account message.
    if (iGranted == 1)
        _BeginCreatePlayer(iSlot);
    else
        _ShowMessage(
            GameString(628, "This account already has 6 characters, can't create characters again..."));
}

void TCtEnterGWStage::_BeginCreatePlayer(int iSlot)
{
    // The grant may arrive after the player has begun something else; it is then dropped without a
    // message.
    if (m_iState != kStateIdle || iSlot < 0 || iSlot >= kSlots)
        return;
    m_iCreatePlayerIndex = iSlot;
    m_sCreateName = GUtString();
    m_iCreateSex = 0;
    m_iCreateFace = 0;
    m_iHairIndex = 0;
    m_iHairSubIndex = 0;
    _ResetCreateAttributes();
    if (m_pSelectCharUiSystem && m_pSelectCharUiSystem->GetSelectCharUi())
        m_pSelectCharUiSystem->GetSelectCharUi()->RefreshUI(FALSE);
    _ShowCreateUi(TRUE);
    m_iState = kStateCreating;
}

void TCtEnterGWStage::_ShowCreateUi(BOOL bShow)
{
    if (m_pSelectCharUiSystem && m_pSelectCharUiSystem->GetCreatePlayerUi())
        m_pSelectCharUiSystem->GetCreatePlayerUi()->Visible(bShow, TRUE);
}

void TCtEnterGWStage::_ResetCreateAttributes()
{
    // The order list names attributes 1 to 6 once each, so all six restart at 1; entry 0 is not
    // touched.
    for (int a : kCreateAttrOrder)
        m_aiCreateAttr[a] = 1;
    m_iFreePoints = kFreePoints;
    TCtCreatePlayerUi* pUi = m_pSelectCharUiSystem ? m_pSelectCharUiSystem->GetCreatePlayerUi() : nullptr;
    // The values above are reset in any state, but the window is reset in these three alone. The
    // constructor also calls this method.
    if (pUi && (m_iState == kStateIdle || m_iState == kStateCreating || m_iState == kStateCreateSent))
        pUi->Reset();
}

void TCtEnterGWStage::SetCreateSex(int iSex)
{
    // An index of -1 means that no slot is being filled, as after a cancel or a finished creation.
    if (m_iCreatePlayerIndex < 0 || (iSex != 0 && iSex != 1))
        return;
    if (m_iState == kStateCreating || iSex != m_iCreateSex)
        m_iCreateSex = iSex;
}

void TCtEnterGWStage::NextCreateFace()
{
    // Wraps from the last face to 0.
    if (m_iCreatePlayerIndex >= 0 && m_iState == kStateCreating)
        m_iCreateFace = (m_iCreateFace + 1) % kFaces;
}

void TCtEnterGWStage::PrevCreateFace()
{
    // kFaces is added before the remainder is taken because -1 % kFaces would be -1 in C++. From
    // face 0 this gives kFaces - 1.
    if (m_iCreatePlayerIndex >= 0 && m_iState == kStateCreating)
        m_iCreateFace = (m_iCreateFace + kFaces - 1) % kFaces;
}

void TCtEnterGWStage::NextCreateHair()
{
    if (m_iCreatePlayerIndex >= 0 && m_iState == kStateCreating)
        m_iHairIndex = (m_iHairIndex + 1) % kHairs;
}

void TCtEnterGWStage::PrevCreateHair()
{
    // Steps back with the same wrap as PrevCreateFace.
    if (m_iCreatePlayerIndex >= 0 && m_iState == kStateCreating)
        m_iHairIndex = (m_iHairIndex + kHairs - 1) % kHairs;
}

void TCtEnterGWStage::NextCreateHairSub()
{
    if (m_iCreatePlayerIndex >= 0)
        m_iHairSubIndex = (m_iHairSubIndex + 1) % kHairSubs;
}

void TCtEnterGWStage::PrevCreateHairSub()
{
    if (m_iCreatePlayerIndex >= 0)
        m_iHairSubIndex = (m_iHairSubIndex + kHairSubs - 1) % kHairSubs;
}

// Moves points between the free pool and one attribute. The six attributes and the free points
// together keep the sum that _ResetCreateAttributes gave them, 6 + kFreePoints.
void TCtEnterGWStage::AddBasicAttr(int iAttr, int iDelta)
{
    if (m_iState != kStateCreating || iAttr < 1 || iAttr > 6)
        return;
    const int v = m_aiCreateAttr[iAttr];
    // An attribute cannot fall below 1, and raising one needs a free point. With value 2 and 3
    // points left, a delta of -1 gives 1 and 4 points; a second -1 would give 0 and is refused.
    if (v + iDelta < 1 || (m_iFreePoints < 1 && iDelta >= 1))
        return;
    m_aiCreateAttr[iAttr] = v + iDelta;
    m_iFreePoints -= iDelta;
    if (TCtCreatePlayerUi* pUi = m_pSelectCharUiSystem ? m_pSelectCharUiSystem->GetCreatePlayerUi() : nullptr)
    {
        pUi->SetBasicAttrText(iAttr, v + iDelta);
        pUi->SetFreePointText(m_iFreePoints);
    }
}

void TCtEnterGWStage::CreatePlayer()
{
    if (m_iState != kStateCreating)
        return;
    TCtCreatePlayerUi* pUi = m_pSelectCharUiSystem ? m_pSelectCharUiSystem->GetCreatePlayerUi() : nullptr;
    m_sCreateName = pUi ? pUi->GetInputName() : GUtString();
    // The two checks keep the state at creating, so the window stays open for the player to
    // complete the entry.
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
    TEgMsgCreatePlayer msg;
    msg.m_sName = m_sCreateName;
    msg.m_iSlot = m_iCreatePlayerIndex;
    msg.m_iSex = m_iCreateSex;
    // Hair and sub-style travel as one number: hair 2 with sub-style 1 gives 2 x kHairSubs + 1.
    // The sub-style stays below kHairSubs, so different pairs never share a number.
    msg.m_iHair = m_iHairSubIndex + m_iHairIndex * kHairSubs;
    msg.m_iFace = m_iCreateFace;
    msg.m_iBasicAttr3 = m_aiCreateAttr[3];
    msg.m_iBasicAttr4 = m_aiCreateAttr[4];
    msg.m_iBasicAttr6 = m_aiCreateAttr[6];
    msg.m_iBasicAttr1 = m_aiCreateAttr[1];
    msg.m_iBasicAttr2 = m_aiCreateAttr[2];
    msg.m_iBasicAttr5 = m_aiCreateAttr[5];
    _Send(&msg);
    // Leaving the creating state blocks a second request and further point changes until the
    // answer or the timeout.
    m_iState = kStateCreateSent;
    m_iRequestTimeout = kRequestTicks;
}

void TCtEnterGWStage::CancelCreatePlayer()
{
    // A request that has been sent cannot be cancelled here, since _OnPlayerCreated still needs
    // the slot index for the answer.
    if (m_iState != kStateCreating || m_iCreatePlayerIndex < 0)
        return;
    m_iCreatePlayerIndex = -1;
    _ShowCreateUi(FALSE);
    _ResetCreateAttributes();
    m_iState = kStateIdle;
    _Refresh(m_iFocusIndex);
}

// Enters the new character into the local list from the values typed in, so no new list has to be
// requested.
void TCtEnterGWStage::_OnPlayerCreated(int iPlayerID)
{
    const int iSlot = m_iCreatePlayerIndex;
    if (iSlot < 0 || iSlot >= kSlots)
        return;
    // List fields 0-10 and the name come from the new character; its hair, face and equipment fields
    // are left as they are.
    int(&list)[TEgMsgPlayerData::kListFields][TEgMsgPlayerData::kSlots] = m_PlayerData.m_aiList;
    list[TEgMsgPlayerData::kFieldID][iSlot] = iPlayerID;
    list[TEgMsgPlayerData::kFieldSex][iSlot] = m_iCreateSex;
    list[TEgMsgPlayerData::kFieldAttr5][iSlot] = 0;
    list[TEgMsgPlayerData::kFieldAttr1][iSlot] = 0;
    // Basic attributes 0, 1, 2, 3, 5, 4, 6 in fields 4 to 10; a new character starts at level 0.
    const int aiOrder[7] = {0, 1, 2, 3, 5, 4, 6};
    // The order table swaps two entries: at i = 4 field 8 takes attribute 5, and at i = 5 field 9
    // takes attribute 4. Attribute 0 is written as a plain 0, not read from the creation values.
    for (int i = 0; i < 7; ++i)
        list[TEgMsgPlayerData::kFieldBasicAttr0 + i][iSlot] =
            aiOrder[i] == 0 ? 0 : m_aiCreateAttr[aiOrder[i]];
    m_PlayerData.m_asName[iSlot] = m_sCreateName;
    m_iCreatePlayerIndex = -1;
    _ShowCreateUi(FALSE);
    // Must come after the loop above, which reads the attribute values that this call sets back to
    // 1.
    _ResetCreateAttributes();
    _CountPages();
    m_iState = kStateIdle;
    // Uses the saved slot, because m_iCreatePlayerIndex is already -1, and shows the new character
    // as selected.
    _Refresh(iSlot);
}

void TCtEnterGWStage::OnCreatePlayerRslt(int iCode, int iPlayerID)
{
    if (m_iState != kStateCreateSent)
        return;
    switch (iCode)
    {
    case 0:
        // Set before the call because _OnPlayerCreated returns without touching the state when the
        // slot is out of range.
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
    // A refusal returns to the creation screen with name, looks and points kept, so the player can
    // correct one thing and send again.
    m_iState = kStateCreating;
    m_iRequestTimeout = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Leaving, time-outs and the frame

void TCtEnterGWStage::BackToLogin()
{
    // Leaving is refused while a request is open, a page is turning or a character is being
    // created.
    if (m_iState != kStateWaitList && m_iState != kStateIdle)
        return;
    _GoBack(kLeaveTicks, TRUE);
    if (g_pCommonData)
        g_pCommonData->m_bReturningToSelect = 1;
    // None of the player's actions accepts this state, so nothing new can start while the
    // countdown to SetBack runs.
    m_iState = kStateLeaving;
}

// Unlocks the stage when an answer stays away, going back to the state from which the request was
// made.
void TCtEnterGWStage::_OnRequestTimeout()
{
    switch (m_iState)
    {
    case kStateCreateSent:
        // The slot index and the entered values are kept, so the creation can be sent again.
        m_iState = kStateCreating;
        break;
    case kStateDeleting:
        // A lost delete answer would leave every other action locked.
        m_iDeleteIndex = -1;
        m_iState = kStateIdle;
        _Refresh(m_iFocusIndex);
        break;
    default:
        // The timer is started for choosing, deleting and creating, so this branch serves a choice
        // without an answer.
        m_iState = kStateIdle;
        break;
    }
    _ShowMessage(GameString(103, "Connection state error, please re-login !"));
}

void TCtEnterGWStage::Update(int iSteps)
{
    if (MSnDominator::IsInitialized())
        MSnDominator::ControlProcess(iSteps);
    // _CountDown stands first so that the timer advances in every state. Idle is accepted as well
    // as turning, because OnPlayerData goes idle while its page turn still runs. If a choice or
    // deletion has begun meanwhile, its state is left alone.
    if (_CountDown(m_iPageTurnCountdown, iSteps) && (m_iState == kStateTurningPage || m_iState == kStateIdle))
    {
        // The new page is in place: the selection screen shows it.
        m_iState = kStateIdle;
        _Refresh(m_iFocusIndex);
    }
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
        // 30 steps count as one second. The text is renewed when the remainder is 0, 1 or 2, so
        // steps of up to 3 cannot jump over a second: 272 % 30 = 2 shows 9, while 297 % 30 = 27
        // shows nothing new.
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
            // The answer comes back to OnCheckResult, where another 6 opens the second round or is
            // ignored after it.
            _SendCheck();
            m_iForceLoginCountdown = 0;
        }
    }
}

// Advances the animations in a pass of its own, apart from the control step in Update.
void TCtEnterGWStage::LateUpdate(int iSteps)
{
    if (MSnDominator::IsInitialized())
        MSnDominator::AnimationProcess(iSteps);
}

// No showcase scene is drawn yet: the UI pass clears the frame itself.
void TCtEnterGWStage::Render(int)
{
    if (!GUiSystem::IsInit())
        return;
    GUiSystem::Render2DGameWorld(TRUE);
    // Drawn after the UI pass so that it lies on top, and before the buffers are swapped so that
    // it appears in the same frame.
    m_StatusLine.Draw();
    GUiSystem::GetGameWorld().SwapBuffers();
}

// ---------------------------------------------------------------------------------------------------------
// Message handlers

void TCtEnterGWStage::_OnMsgCheckResult(GUtMsg* pMsg, GUtMsgSource)
{
    // The cast is unchecked and relies on the message map entry for this handler.
    OnCheckResult(static_cast<TEgMsgCheckResult*>(pMsg)->m_iResult);
}

void TCtEnterGWStage::_OnMsgPlayerData(GUtMsg* pMsg, GUtMsgSource)
{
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
    // The new character's id is used for result 0 alone; the refusals ignore it.
    OnCreatePlayerRslt(p->m_iResult, p->m_iPlayerID);
}

void TCtEnterGWStage::_OnMsgDeletePlayerRslt(GUtMsg* pMsg, GUtMsgSource)
{
    OnDeletePlayerRslt(static_cast<TEgMsgDeletePlayerRslt*>(pMsg)->m_iResult);
}

void TCtEnterGWStage::_OnMsgAskCreatePlayerRslt(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TEgMsgAskCreatePlayerRslt*>(pMsg);
    OnAskCreatePlayerRslt(p->m_iSlot, p->m_iGranted);
}
