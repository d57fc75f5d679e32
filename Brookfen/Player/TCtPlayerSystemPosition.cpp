// Where the own player and pet stand: the reports to the server, the server's placements, the scene
// triggers, the region change and the rebirth and house-region teleports.
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPet.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TCtPlayerSystemText.h"
#include "Brookfen/Ui/Character/TCtUiMap.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnTrigger.h"

#include <cctype>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
// OnTrigger acts only on triggers of this type and leaves the rest alone.
const int kRegionTrigger = -3;
const int kCountdownAfterChange = 5;

// A region server named by the server itself: a host name or dotted address and a real port.
bool IsPlausibleAddress(const GUtString& sAddress, int iPort)
{
    // The length check also guarantees that the first character tested at the end exists.
    if (iPort < 1 || iPort > 65535 || sAddress.Length() < 1 || sAddress.Length() > 255)
        return false;
    for (const char* p = sAddress.c_str(); *p; ++p)
    {
        // Character functions such as isalnum are undefined for negative values, and a plain char
        // above 127 may be negative; the cast prevents that. Blanks, slashes and colons are
        // refused, so the name cannot carry a path or a port of its own.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!std::isalnum(c) && c != '.' && c != '-')
            return false;
    }
    return sAddress.c_str()[0] != '.' && sAddress.c_str()[0] != '-';
}

// The fields of a region trigger: its action code and its first and fourth parameters.
int TriggerAction(const MSnTrigger* p)
{
    return p->m_iParam1;
}
// The numbering is shifted by one: m_iParam1 holds the action, so the first parameter is m_iParam2
// and the fourth is m_iParam5.
int TriggerFirst(const MSnTrigger* p)
{
    return p->m_iParam2;
}
int TriggerFourth(const MSnTrigger* p)
{
    return p->m_iParam5;
}

// The city-view columns of a scene-file-name row.
int HasCityView(const TSnSceneFNTableEntry* p)
{
    return p->m_iValue4;
}
const GUtString& CityViewFile(const TSnSceneFNTableEntry* p)
{
    return p->m_sText2;
}
int CityHouseID(const TSnSceneFNTableEntry* p)
{
    return p->m_iValue5;
}
int CityNonHouseID(const TSnSceneFNTableEntry* p)
{
    return p->m_iValue6;
}
// Zero bars the rebirth teleport from the region; AskGotoReborn tests for exactly that value.
int CanReborn(const TSnSceneFNTableEntry* p)
{
    return p->m_iValue7;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Directions.

int TCrDirFromFace(const float* pfFace)
{
    // The angle is measured from the x axis towards the y axis. atan2 returns -180 to 180 degrees,
    // so negative angles are shifted into 0 to 360. The z component plays no part.
    double fAngle = std::atan2(static_cast<double>(pfFace[1]), static_cast<double>(pfFace[0])) * 180.0 / kPi;
    if (fAngle < 0)
        fAngle += 360.0;
    // Compared in single precision, as the facing itself is: a sector border stays the border.
    const float fDeg = static_cast<float>(fAngle);
    // Sector 0 lies on both sides of zero degrees, so it needs a test of its own. Both of its
    // borders belong to it.
    if (fDeg <= 11.25f || fDeg >= 348.75f)
        return 0;
    // The other sectors are 22.5 degrees wide and start at 11.25. For 90 degrees, 78.75 / 22.5 + 1
    // is 4.5, which is cut to direction 4.
    const int iDir = static_cast<int>((fDeg - 11.25f) / 22.5f + 1.0f);
    return iDir < 0 || iDir > 15 ? 0 : iDir;
}

// The reverse of TCrDirFromFace: it yields the unit vector through the middle of the sector, so
// direction 4 gives 90 degrees, about (0, 1, 0). The caller must keep iDir within 0 to 15, because
// it indexes the table directly.
void TCrFaceFromDir(int iDir, float* pfFace)
{
    GUT_ASSERT(iDir >= 0 && iDir < 16);
    static float s_afTable[16][2];
    static bool s_bBuilt = false;
    // The sines and cosines are computed on the first call only; later calls just read the table.
    if (!s_bBuilt)
    {
        for (int i = 0; i < 16; ++i)
        {
            s_afTable[i][0] = static_cast<float>(std::cos(i * 22.5 * kPi / 180.0));
            s_afTable[i][1] = static_cast<float>(std::sin(i * 22.5 * kPi / 180.0));
        }
        s_bBuilt = true;
    }
    pfFace[0] = s_afTable[iDir][0];
    pfFace[1] = s_afTable[iDir][1];
    pfFace[2] = 0.0f;
}

// ---------------------------------------------------------------------------------------------------------
// Seams to the stage and to what the avatars do not offer yet.

TCt3DControl* TCtPlayerSystem::_3DControl()
{
    // Null whenever there is no game stage, so callers have to test the result before locking or
    // releasing the control.
    TCtGameStage* pStage = _GameStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}

// A null position selects the flat 2D sound, any other the 3D sound at that place. Without an
// audio centre the request is dropped.
void TCtPlayerSystem::_PlaySound(int iSound, const float* pfPos)
{
    TCtAudioCenter* pAudio = GetAudioCenter();
    if (!pAudio)
        return;
    if (pfPos)
        pAudio->Play3DSound(iSound, pfPos);
    else
        pAudio->Play2DSound(iSound, 1);
}

int TCtPlayerSystem::_ShowCityView(const GUtString& sCity, const GUtString& sFile, int iHouseID,
                                   int iNonHouseID)
{
    TCtGameStage* pStage = _GameStage();
    // Without a stage the result is 0 and no view is opened.
    return pStage ? pStage->ShowCityView(sCity, sFile, iHouseID, iNonHouseID) : 0;
}

int TCtPlayerSystem::_IsDebugInfoOn()
{
    return g_iShowStatistics;
}

TCtPet* TCtPlayerSystem::_ReportingPet()
{
    // The own pet's follow and ready states come with the pet avatar.
    return nullptr;
}

int TCtPlayerSystem::_RobotSwitchCoolDown()
{
    return m_pMe ? m_pMe->m_iRobotSwitchCoolDown : 0;
}

// The parameter has no name and is not used, so the TRUE and FALSE given by the callers make no
// difference.
void TCtPlayerSystem::_MoveOwnMapMarks(BOOL)
{
    if (!m_pMe)
        return;
    m_pMe->ChangeGPSMarkPosition_(-1, 1);
    auto* pMap = dynamic_cast<TCtUiGPSMap*>(_GetScreen(kGPSMapScreen));
    // Group marks are refreshed only while the map is visible and the player belongs to a group,
    // which a group number above 0 indicates.
    if (pMap && pMap->IsVisible() && m_pMe->GetGroup() > 0)
        pMap->UpdateGroupMarks(m_pMe, FALSE);
    auto* pBigMap = dynamic_cast<TCtUiMap*>(_GetScreen(kBigMapScreen));
    // Leaving here skips only the big map's marks; the small map has been handled by now.
    if (!pBigMap || !pBigMap->IsVisible())
        return;
    pBigMap->UpdateOwnMark();
    if (m_pMe->GetGroup() > 0)
        pBigMap->UpdateGroupMarks();
}

void TCtPlayerSystem::_SetSimMoveFace(TCtPlayer* pPlayer, int iDir)
{
    if (auto* pSim = pPlayer ? pPlayer->GetSimMoveObj() : nullptr)
        pSim->SetDirection(iDir);
}

const TSnSceneFNTableEntry* TCtPlayerSystem::_SceneRow(int iRegionID)
{
    // Null means either no common data or no row for this region. Callers must allow for both.
    return g_pCommonData ? g_pCommonData->GetSceneFNEntry(iRegionID) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Reports.

namespace
{
// Bit 1 or 4 for a moved node, bit 2 or 8 for a turned one.
int TakeChanges(MSnNode* pNode, TCtPosReport& r, int iMoveBit, int iTurnBit)
{
    // Compares the node with the last report, stores the new values in it and returns the bits for
    // what changed. The call uses up the change: a second call with the node unmoved returns 0.
    int iBits = 0;
    const float* pPos = pNode->Position();
    // The comparison is exact, without a tolerance, so the smallest movement counts as a change.
    if (pPos[0] != r.fLastPosition[0] || pPos[1] != r.fLastPosition[1] || pPos[2] != r.fLastPosition[2])
    {
        for (int i = 0; i < 3; ++i)
            r.fLastPosition[i] = pPos[i];
        iBits |= iMoveBit;
    }
    const float* pFace = pNode->Face();
    // Only x and y are compared, as the reported direction depends on nothing else. LastIFace is
    // renewed only on a turn, so a report of a pure move repeats the direction of the last turn.
    if (pFace[0] != r.LastFace[0] || pFace[1] != r.LastFace[1])
    {
        r.LastFace[0] = pFace[0];
        r.LastFace[1] = pFace[1];
        r.LastIFace = TCrDirFromFace(pFace);
        iBits |= iTurnBit;
    }
    return iBits;
}
} // namespace

void TCtPlayerSystem::SendPosFace()
{
    if (!m_pMe)
        return;
    // A new avatar must not be compared with the positions of the previous one, so the reports and
    // the flags start afresh. OnPlayerPosFace has a matching block, and whichever runs first for
    // an avatar does the reset.
    if (m_pReportedMe != m_pMe)
    {
        m_pReportedMe = m_pMe;
        m_MeReport = TCtPosReport();
        m_PetReport = TCtPosReport();
        m_bRobotAreaHinted = 0;
        m_bPosFaceFlag = 0;
    }
    TPrMsgPlayerPosFace msg;
    msg.m_iOID = m_pMe->GetOID();
    MSnSpace* pSpace = m_pMe->QueryAncestorSpace();
    // The position sent below is local, and this id names the space it is relative to.
    // OnPlayerPosFace uses the same pair in reverse when it places a player.
    msg.m_iSpaceID = pSpace ? pSpace->GetSpaceID() : 0;
    msg.m_bStateFlag = FALSE;

    // Bit 1 stands for a move of the player and bit 2 for a turn; bits 4 and 8 mean the same for
    // the pet. Only a move needs the map marks shifted.
    int iBits = TakeChanges(m_pMe, m_MeReport, 1, 2);
    if (iBits & 1)
        _MoveOwnMapMarks(FALSE);
    TCtPet* pPet = _ReportingPet();
    if (pPet)
        iBits |= TakeChanges(pPet, m_PetReport, 4, 8);
    // Nothing moved or turned, so no message is sent.
    if (!iBits)
        return;

    // Mask 3 covers the player's two bits and mask 12 the pet's. A turn alone gives 2, which still
    // sends position and direction together; a value of 4 sends the pet's half only.
    msg.m_bHasPos = (iBits & 3) ? TRUE : FALSE;
    if (msg.m_bHasPos)
    {
        for (int i = 0; i < 3; ++i)
            msg.m_vPos[i] = m_pMe->LPosition()[i];
        msg.m_iDir = m_MeReport.LastIFace;
    }
    msg.m_bHasPetPos = (iBits & 12) ? TRUE : FALSE;
    if (msg.m_bHasPetPos)
    {
        // pPet cannot be null here, because bits 4 and 8 are set only after it was found.
        for (int i = 0; i < 3; ++i)
            msg.m_vPetPos[i] = pPet->LPosition()[i];
        msg.m_iPetDir = m_PetReport.LastIFace;
    }
    _Send(&msg);
}

void TCtPlayerSystem::OnPlayerPosFace(GUtMsg* pMsg, GUtMsgSource)
{
    // The server's placement of a player: the position is converted from its space, running
    // movement is ended, and then the own avatar or another player's is put in place.
    auto* p = static_cast<TPrMsgPlayerPosFace*>(pMsg);
    debug_out << "TCtPlayerSystem::OnPlayerPosFace() called start.\n";
    TCtPlayer* pPlayer = GetPlayer(p->m_iOID);
    if (!pPlayer)
    {
        debug_out.DisplayMsg(0, 1, "ERROR", "TCtPlayerSystem::OnPlayerPos() Can't find Player. Oid = %d\n",
                             p->m_iOID);
        return;
    }
    MSnSpace* pUniverse = _Universe();
    MSnSpace* pSpace = pUniverse ? pUniverse->GetSpaceByID(p->m_iSpaceID) : nullptr;
    // An unknown space id falls back to the universe. If there is no universe either, the position
    // is used as it came, which is why afPos is filled before the conversion.
    if (!pSpace)
        pSpace = pUniverse;
    float afPos[3] = {p->m_vPos[0], p->m_vPos[1], p->m_vPos[2]};
    if (pSpace)
        GMtV3MultiplyM12(afPos, p->m_vPos, pSpace->GM());

    pPlayer->RestartSimMove();
    pPlayer->StopMove(1);
    pPlayer->Status(0);
    // A direction outside the 16 sectors becomes 0, since TCrFaceFromDir accepts only 0 to 15.
    const int iDir = p->m_iDir >= 0 && p->m_iDir < 16 ? p->m_iDir : 0;

    if (pPlayer == m_pMe)
    {
        // If a placement arrives before the first report of a new avatar, the reset has to happen
        // here. Otherwise the next SendPosFace would see a new avatar and wipe the hint and state
        // flags set below.
        if (m_pReportedMe != m_pMe)
        {
            m_pReportedMe = m_pMe;
            m_MeReport = TCtPosReport();
            m_PetReport = TCtPosReport();
            m_bRobotAreaHinted = 0;
        }
        const TSnSceneFNTableEntry* pRow = _SceneRow(g_pCommonData ? g_pCommonData->m_iRegionID : 0);
        if (pRow && pRow->IsRobotArea(TCtPlayerText::Area(afPos[0], afPos[1])))
        {
            // The hint appears once per stay: the flag is raised inside a robot area, so further
            // placements there are silent, and it drops on a placement outside one.
            if (!m_bRobotAreaHinted)
                _AddMessage(GameString(349, "Here is Robot area, strong recommend you switch to Robot"), 0);
            m_bRobotAreaHinted = 1;
        }
        else
            m_bRobotAreaHinted = 0;
        m_bPosFaceFlag = p->m_bStateFlag ? 1 : 0;
        m_pMe->m_bPosFaceFlag = m_bPosFaceFlag;
        m_pMe->m_bRobotAreaHinted = static_cast<unsigned char>(m_bRobotAreaHinted);
        // A failed move is only logged; facing, map marks and the release of the control still
        // follow.
        if (!m_pMe->GMoveTo(afPos, FALSE, TRUE))
            debug_out.DisplayMsg(1, 2, "ERROR",
                                 "TCtPlayerSystem::OnPlayerPos() Can't GMoveTo Dest Position. Oid = %d\n",
                                 p->m_iOID);
        float afFace[3];
        const float afUp[3] = {0, 0, 1};
        TCrFaceFromDir(iDir, afFace);
        m_pMe->GFaceTo(afFace, afUp);
        m_pMe->SetGPSMapName();
        // The placement ends the wait that AskGotoReborn began. Together with the LockControl call
        // below, which reverses the one made there under the same "PLAYER" name, it gives the
        // player control again.
        m_pMe->m_bWaitReborn = 0;
        _MoveOwnMapMarks(TRUE);
        if (TCt3DControl* pControl = _3DControl())
            pControl->LockControl(1, GUtString("PLAYER"), 1);
    }
    else
    {
        if (!pPlayer->GMoveTo(afPos, FALSE, TRUE))
            debug_out.DisplayMsg(1, 2, "ERROR",
                                 "TCtPlayerSystem::OnPlayerPos() Can't GMoveTo Dest Position. Oid = %d\n",
                                 p->m_iOID);
        // Other players are turned through their simulated-movement object, not by setting the
        // node's face as for the own avatar.
        _SetSimMoveFace(pPlayer, iDir);
    }
    debug_out << "TCtPlayerSystem::OnPlayerPosFace() called end.\n";
}

void TCtPlayerSystem::ChangePoseState(int iOID, int iPoseState)
{
    // Only sends the request; the avatar's pose is not touched here.
    TPrMsgChangePoseState msg;
    msg.m_iOID = iOID;
    msg.m_iPoseState = iPoseState;
    _Send(&msg);
}

// ---------------------------------------------------------------------------------------------------------
// Triggers.

void TCtPlayerSystem::OnTrigger(MSnTrigger* pTrigger, MSnNodeEx*)
{
    // Handles the local side of a trigger: messages, sounds and stopping the player. It sends no
    // region change itself.
    if (!pTrigger || pTrigger->m_iTriggerType != kRegionTrigger)
        return;
    GUtString s;
    switch (TriggerAction(pTrigger))
    {
    case 1:
    {
        int iRegion = TriggerFirst(pTrigger);
        // -1 stands for the current region, as with a portal that leads elsewhere in the same
        // region.
        if (iRegion == -1)
            iRegion = g_pCommonData ? g_pCommonData->m_iRegionID : 0;
        const int iPortal = TriggerFourth(pTrigger);
        if (_IsDebugInfoOn())
        {
            s.Printf(" The Trigger will teleport you To RegionId = %d ; PortalId = %d", iRegion, iPortal);
            _AddMessage(s, 0);
        }
        // The row is needed for the city view. Without it the handler ends here, so neither a
        // running skill nor the item names are touched.
        const TSnSceneFNTableEntry* pRow = _SceneRow(iRegion);
        if (!pRow)
        {
            debug_out.DisplayMsg(1, "TCtPlayerSystem::OnTrigger() error !",
                                 "can't find Region's FileName from SceneFNTable. RegionId = %d\n", iRegion);
            return;
        }
        if (HasCityView(pRow))
        {
            GUtString sCity;
            pRow->GetSceneName(sCity, 0);
            _ShowCityView(sCity, CityViewFile(pRow), CityHouseID(pRow), CityNonHouseID(pRow));
        }
        if (m_pMe && m_pMe->IsUsingSkill())
            m_pMe->CancelAttack();
        if (auto* pDesk = dynamic_cast<TCtUiDeskView*>(_GetScreen(kDeskViewScreen)))
            pDesk->HideItemNames();
        break;
    }
    case 2:
        if (_IsDebugInfoOn())
        {
            s.Printf(" The Trigger will teleport you To BuildAreaId = %d", TriggerFirst(pTrigger));
            _AddMessage(s, 0);
        }
        // Action 2 differs from action 3 only by the debug line above; both stop the player and
        // cancel a running skill.
        [[fallthrough]];
    case 3:
        if (m_pMe)
        {
            m_pMe->StopMove(1);
            if (m_pMe->IsUsingSkill())
                m_pMe->CancelAttack();
        }
        break;
    case 6:
    {
        _AddMessage(GUtString("Enter Sound Trigger"), 0);
        const int iMode = TriggerFirst(pTrigger);
        // For this action the fourth parameter is the sound number, whereas action 1 reads it as
        // the portal. Mode 2 plays the sound flat and mode 3 at the trigger's own position; other
        // modes play nothing.
        if (iMode == 2)
            _PlaySound(TriggerFourth(pTrigger), nullptr);
        else if (iMode == 3)
            _PlaySound(TriggerFourth(pTrigger), pTrigger->Position());
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Region change.

void TCtPlayerSystem::ChangeRgn(int iOID, int iRegionID, int iPortalID)
{
    TPrMsgChangeRgn msg;
    msg.m_iOID = iOID;
    msg.m_iRegionID = iRegionID;
    msg.m_iPortalID = iPortalID;
    _Send(&msg);
}

void TCtPlayerSystem::OnChangeRgnRsltStep1(GUtMsg* pMsg, GUtMsgSource)
{
    // A non-zero result means failure. This step only informs the player; the state for the new
    // region is set in step 2.
    if (static_cast<TPrMsgChangeRgnRsltStep1*>(pMsg)->m_iResult)
        _AddMessage(GameString(269, "Change region fail"), 0);
    else
        _AddMessage(GameString(268, "Please wait, changing Region"), 0);
}

void TCtPlayerSystem::OnChangeRgnRsltStep2(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgChangeRgnRsltStep2*>(pMsg);
    // Both refusals, the server's and that of the address check, return before any state is
    // written, so a failed change leaves the current region's data as it was.
    if (p->m_iResult)
    {
        _AddMessage(GameString(269, "Change region fail"), 0);
        return;
    }
    // The server sends us elsewhere: only to something that can be an address, and always on record.
    if (!IsPlausibleAddress(p->m_sAddress, p->m_iPort))
    {
        debug_out.DisplayMsg(1, 1, "TCtPlayerSystem::OnChangeRgnRsltStep2()",
                             "refused region server address \"%s\" port %d\n", p->m_sAddress.c_str(),
                             p->m_iPort);
        _AddMessage(GameString(269, "Change region fail"), 0);
        return;
    }
    debug_out.DisplayMsg(2, 1, "TCtPlayerSystem::OnChangeRgnRsltStep2()",
                         "region change to region %d at %s port %d\n", p->m_iRegionID, p->m_sAddress.c_str(),
                         p->m_iPort);
    if (TCtUiBase* pList = _GetScreen(kHouseRgnListScreen))
        pList->Visible(FALSE, TRUE);
    // The own id stays while this stage's avatar lives: the new one counts from the next stage.
    m_iNextOID = p->m_iOID;
    if (g_pCommonData)
    {
        // These four values belong together and are replaced as a set. From here on m_iRegionID
        // names the new region, so lookups by it, such as the -1 case in OnTrigger, already refer
        // to that one. The login code is kept out of the log line above.
        g_pCommonData->m_iSessionKey = p->m_iLoginCode;
        g_pCommonData->m_iRegionPort = p->m_iPort;
        g_pCommonData->m_sRegionAddress = p->m_sAddress;
        g_pCommonData->m_iRegionID = p->m_iRegionID;
    }
    if (m_pMe)
        m_pMe->m_bChangingRegion = 1;
    ArmDoneCountdown(kCountdownAfterChange);
}

// ---------------------------------------------------------------------------------------------------------
// Teleports.

void TCtPlayerSystem::AskGotoReborn()
{
    // The refusals are tested in order: dead, region without rebirth, request already pending.
    // Each shows its own line and returns before the control is locked or anything is sent.
    if (m_pMe)
    {
        if (m_pMe->IsDead())
        {
            _AddMessage(GameString(499, "Sorry, Can't use GotoReborn"), 0);
            return;
        }
        // The region comes from the player's own attributes, not from the common data. A region
        // without a row does not block the request.
        const TSnSceneFNTableEntry* pRow = _SceneRow(m_pMe->GetPersonalAttrObj()->m_iPerRegionID.GetValue());
        if (pRow && CanReborn(pRow) == 0)
        {
            _AddMessage(GameString(1183, "Sorry, This Region can't use GotoReborn"), 0);
            return;
        }
        if (m_pMe->m_bWaitReborn)
        {
            _AddMessage(GameString(370, "You can't use this function again, please wait..."), 0);
            return;
        }
        // The control is locked and the player stopped before the request goes out, so the avatar
        // stays put while waiting. OnPlayerPosFace releases it again.
        if (TCt3DControl* pControl = _3DControl())
            pControl->LockControl(0, GUtString("PLAYER"), 1);
        m_pMe->StopMove(1);
        m_pMe->m_bWaitReborn = 1;
    }
    TPrMsgAskGotoReborn msg;
    _Send(&msg);
    _AddMessage(GameString(320, "teleporting, please wait for 30 seconds..."), 0);
}

void TCtPlayerSystem::AskGotoHouseRgn(int iRegionID)
{
    // The effect starts on the own player at once, without waiting for the server's answer.
    if (m_pMe)
        _SetSFX(m_pMe, GUtString("qm_ef120"), 0, 1);
    TPrMsgAskGotoHouseRgn msg;
    msg.m_iHouseRgnID = iRegionID;
    _Send(&msg);
}
