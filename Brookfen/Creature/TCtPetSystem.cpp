/*
 * Keeps the pets in view in step with the server. Announced and leaving ids wait in two lists, and
 * the frame update serves at most one entry of each, with the control step of the connected pets
 * in between. Server messages look the pet up by id and then place it, show an emotion or replace
 * the info records. Requests go out through one send function, whether they come from the pet
 * window, a chat word or the pet itself. The own pet sits in the same map as the others and also
 * has a separate pointer, which must be cleared whenever that pet leaves the map.
 */
#include "Brookfen/Creature/TCtPetSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "Brookfen/Ui/Character/TCtUiPet.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"

#include <sstream>
#include <string>
#include <vector>

// Each handler casts the plain message pointer statically to its own type, so a number here must
// stay paired with the handler for that message type.
GUT_BEGIN_MSG_MAP(TCtPetSystem)
GUT_MSG_MAP_ENTRY_ID(13970, &TCtPetSystem::_OnPetPosFace)
GUT_MSG_MAP_ENTRY_ID(13972, &TCtPetSystem::_OnPlayEmotion)
GUT_MSG_MAP_ENTRY_ID(13974, &TCtPetSystem::_OnLearnPoseSucceed)
GUT_MSG_MAP_ENTRY_ID(13976, &TCtPetSystem::_OnUpdatePetInfoList)
GUT_END_MSG_MAP()

TCtPetSystem::ScriptHooks& TCtPetSystem::Scripts()
{
    // One set of hooks serves every pet system. Both functions are empty until a host fills them,
    // so callers test them first; calling an empty std::function throws.
    static ScriptHooks s_Hooks;
    return s_Hooks;
}

TCtPetSystem::TCtPetSystem(GDsApp* pApp) : TMbPetSystem(pApp) {}

TCtPetSystem::~TCtPetSystem() = default;

void TCtPetSystem::OnInitialize()
{
    Enable();
}

int TCtPetSystem::_OwnOID()
{
    // Without common data the id is -1, so a pet with a normal owner id is not taken for the own
    // one.
    return g_pCommonData ? g_pCommonData->m_iOID : -1;
}

BOOL TCtPetSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->SendToCurrentStub(pMsg) : FALSE;
}

TCtUiPet* TCtPetSystem::_PetWindow()
{
    return TCtUiPet::StageWindow();
}

TCtPetSystem* TCtPetSystem::StagePetSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetPetSystem() : nullptr;
}

void TCtPetSystem::AddToDeleteList(int iOID)
{
    // Three cases: an id only waiting for creation is just dropped from that list; an id already
    // built is queued for deletion; an id found in neither is queued too, and KillPet then has no
    // pet to work on.
    if (m_CreateList.erase(iOID) && !m_Pets.Find(iOID))
        return;
    m_DeleteList.insert(iOID);
}

void TCtPetSystem::OnBatchCreate(TCtPetSystem* pSystem, const std::map<int, int>& mapPets)
{
    if (pSystem)
        for (const auto& pet : mapPets)
            pSystem->AddToCreateList(pet.first, pet.second);
}

void TCtPetSystem::OnBatchDelete(TCtPetSystem* pSystem, const std::set<int>& setPets)
{
    if (pSystem)
        for (int iOID : setPets)
            pSystem->AddToDeleteList(iOID);
}

void TCtPetSystem::OnFrameUpdate(int iSteps)
{
    if (!m_DeleteList.empty())
    {
        const int iOID = *m_DeleteList.begin();
        // The id leaves the list before the work starts, so an entry is served once whatever
        // KillPet does. Sets and maps are sorted, so the lowest id goes first, not the oldest.
        m_DeleteList.erase(m_DeleteList.begin());
        KillPet(iOID);
    }
    int iSlot = 0;
    for (TCtPet* p = m_Pets.First(iSlot); p; p = m_Pets.Next(iSlot))
        if (p->IsConnectionOn())
            p->OnControl(iSteps);
    m_Pets.End(iSlot);
    // Creation comes last, so a new pet gets its first control step in the next update. With 3
    // pets waiting, the last one is built in the third update.
    if (!m_CreateList.empty())
    {
        const auto it = m_CreateList.begin();
        const int iOID = it->first, iOwner = it->second;
        m_CreateList.erase(it);
        CreatePet(iOID, iOwner);
    }
}

void TCtPetSystem::OnAnimate(int iSteps)
{
    int iSlot = 0;
    // Hidden pets are skipped here but still get their control step in OnFrameUpdate. The
    // qualified call runs the creature's version directly, without virtual dispatch.
    for (TCtPet* p = m_Pets.First(iSlot); p; p = m_Pets.Next(iSlot))
        if (p->IsConnectionOn() && p->IsShow())
            p->TCtCreature::OnAnimate(iSteps);
    m_Pets.End(iSlot);
}

void TCtPetSystem::CreatePet(int iOID, int iOwnerOID)
{
    if (m_Pets.Find(iOID))
        return;
    const BOOL bMine = iOwnerOID == _OwnOID();
    TCtPet* p = _NewPet(bMine);
    if (!p)
    {
        debug_out << "GUtCheckNewPtr(), " << (bMine ? "TCtMyPet" : "TCtPet") << " failed\n";
        return;
    }
    p->MbOID(iOID);
    // Without the updater there is nothing to synchronise with (tools, tests).
    if (GScSyncObjUpdater::SyncUpdater())
    {
        TMbPetAppAttrObj* pApp = p->GetAppAttr();
        // The synchronisation id is the pet's id with one marker bit flipped, so the two data
        // objects of a pet can be told apart. Id and flags are set before BeginSync. Personal data
        // is requested for the own pet only.
        pApp->SetID((unsigned int)(iOID ^ MB_PET_APPEARANCE_SYNC_BIT));
        pApp->SetSyncFlags(GSC_SYNC_DEST);
        pApp->BeginSync(FALSE);
        if (bMine)
        {
            TMbPetPerAttrObj* pPer = p->GetPerAttr();
            pPer->SetID((unsigned int)(iOID ^ MB_PET_PERSONAL_SYNC_BIT));
            pPer->SetSyncFlags(GSC_SYNC_DEST);
            pPer->BeginSync(FALSE);
        }
    }
    m_Pets.Add(iOID, p);
    if (bMine)
        m_pMyPet = p;
}

void TCtPetSystem::KillPet(int iOID)
{
    TCtPet* p = m_Pets.Find(iOID);
    const BOOL bMine = p && p == m_pMyPet;
    // Both flags are read before the pet leaves the map, because the pointer is not followed after
    // Remove.
    const BOOL bReady = p && p->IsReady();
    if (bMine && bReady)
    {
        // The live values are copied back into the record, so the list still shows the pet's last
        // state once it is gone. Only a ready pet has complete data to copy, and a pet without a
        // record gets none.
        auto it = m_Infos.find((unsigned int)p->GetDBID());
        if (it != m_Infos.end())
            it->second.SyncFromMbPet(*p);
    }
    m_Pets.Remove(iOID);
    if (!bMine)
        return;
    if (bReady)
    {
        TCtUiPet* pWindow = _PetWindow();
        if (pWindow && pWindow->IsOpened())
            pWindow->NotifyCurrentPetEnable(0);
    }
    m_pMyPet = nullptr;
}

BOOL TCtPetSystem::AddPet(TCtPet* pPet, BOOL bMine)
{
    // The key is the pet's own id, so it must be set before this call. When adding fails, the
    // own-pet pointer stays as it was.
    if (!pPet || !m_Pets.Add(pPet->MbOID(), pPet))
        return FALSE;
    if (bMine)
        m_pMyPet = pPet;
    return TRUE;
}

BOOL TCtPetSystem::RemovePet(int iOID)
{
    // The id is read from the pet itself, so this test has to run before the removal. Unlike
    // KillPet, this path neither updates the info record nor tells the window.
    if (m_pMyPet && m_pMyPet->MbOID() == iOID)
        m_pMyPet = nullptr;
    return m_Pets.Remove(iOID);
}

void TCtPetSystem::OnEnterIdle()
{
    TPtMsgEnterIdle msg;
    _Send(&msg);
}

void TCtPetSystem::OnEnterFollow()
{
    TPtMsgEnterFollow msg;
    _Send(&msg);
}

void TCtPetSystem::AskPlayLearnPose(int iIndex)
{
    TPtMsgPetAskPlayPose msg;
    msg.m_iLearnPoseIndex = iIndex;
    _Send(&msg);
}

void TCtPetSystem::AskPraisePet()
{
    TPtMsgPetPraise msg;
    _Send(&msg);
}

void TCtPetSystem::AskUpdatePetInfoData()
{
    TPtMsgAskPetInfoList msg;
    _Send(&msg);
}

void TCtPetSystem::AskPetGoHome()
{
    TPtMsgAskPetGoHome msg;
    _Send(&msg);
}

void TCtPetSystem::AskSummonPet(int iPet)
{
    TPtMsgAskSummonPet msg;
    msg.m_iDBID = iPet;
    _Send(&msg);
}

TMbPetInfo* TCtPetSystem::GetPetInfoData(unsigned int uDBID)
{
    auto it = m_Infos.find(uDBID);
    // The pointer leads into the map and is good only until the next info list arrives, which
    // clears all records.
    return it == m_Infos.end() ? nullptr : &it->second;
}

TMbPetInfo* TCtPetSystem::GetPetInfoDataByOrder(int n)
{
    if (n < 0 || n >= (int)m_Infos.size())
        return nullptr;
    // The order is that of ascending ids: with records 7, 12 and 30, n = 1 gives 12.
    auto it = m_Infos.begin();
    std::advance(it, n);
    return &it->second;
}

BOOL TCtPetSystem::_PlacePet(TCtPet* pPet, const TPtMsgPetPosFace& msg)
{
    MSnUniverse* pUniverse = TCtGameScene::Universe();
    MSnSpace* pSpace = pUniverse ? pUniverse->GetSpaceByID(msg.m_iSpaceID) : nullptr;
    // The message position is relative to its space. An unknown space falls back to the universe's
    // matrix, and without a universe the position is used as it came.
    MSnNode* pFrame = pSpace ? static_cast<MSnNode*>(pSpace) : static_cast<MSnNode*>(pUniverse);
    GMhVector v(msg.m_afPos[0], msg.m_afPos[1], msg.m_afPos[2]);
    if (pFrame)
        v = v.V4Multiply(pFrame->GM());
    // Pending movement is dropped before the jump, so that an old move does not carry the pet away
    // from its new place.
    pPet->ClearSimMove();
    pPet->StopMove(1);
    pPet->Status(0);
    const float afPos[3] = {v[0], v[1], v[2]};
    return pPet->GMoveTo(afPos, FALSE, TRUE) ? TRUE : FALSE;
}

void TCtPetSystem::_OnPetPosFace(GUtMsg* pMsg, GUtMsgSource)
{
    debug_out << "TCtPetSystem::_OnPetPosFace called.\n";
    auto* p = static_cast<TPtMsgPetPosFace*>(pMsg);
    TCtPet* pPet = GetPet(p->m_iOID);
    if (!pPet)
        return;
    if (!_PlacePet(pPet, *p))
    {
        debug_out.DisplayMsg(1, "ERROR", "TCtPetSystem::_OnPetPosFace Can't GMoveTo Dest Position. Oid = %d\n",
                             p->m_iOID);
        return;
    }
    // The own pet goes back to following its owner, which also resets its idle count. Other pets
    // take the facing from the message instead.
    if (pPet->GetMbOwner() == _OwnOID())
        pPet->EnableFollow(TRUE);
    else if (pPet->GetSimMoveObj())
        pPet->GetSimMoveObj()->RequestDirection(p->m_iFace);
}

void TCtPetSystem::_OnPlayEmotion(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPtMsgPlayEmotion*>(pMsg);
    if (TCtPet* pPet = GetPet(p->m_iOID))
        pPet->ShowEMBubble(p->m_iEmotion);
}

void TCtPetSystem::_OnLearnPoseSucceed(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPtMsgLearnPoseSucceed*>(pMsg);
    TCtPet* pPet = GetPet(p->m_iOID);
    if (pPet && Scripts().onLearnPoseSucceed)
        Scripts().onLearnPoseSucceed(pPet);
}

void TCtPetSystem::_OnUpdatePetInfoList(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPtMsgUpdatePetInfoList*>(pMsg);
    m_Infos.clear();
    for (const TMbPetInfo& info : p->m_vList)
    {
        const unsigned int uKey = (unsigned int)info.GetDBID();
        // On a repeated id the later record wins; the check only adds a warning.
        if (m_Infos.count(uKey))
            debug_out.DisplayMsg(0, "Warning", "TCtPetSystem::_OnUpdatePetInfoList(), pet %u twice, replaced\n",
                                 uKey);
        m_Infos[uKey] = info;
    }
    m_bInfoValid = 1;
    TCtUiPet* pWindow = _PetWindow();
    if (pWindow && pWindow->IsOpened())
        pWindow->Refresh();
}

void TCtPetSystem::OnHandleChatMessage(const GUtString& sText)
{
    std::istringstream in(sText.c_str());
    std::vector<std::string> vWords;
    std::string s;
    while (in >> s)
        vWords.push_back(s);
    // A single word is always tried; with two, the first must be the own pet's name. For a pet
    // called Rex, "sit" and "Rex sit" both test "sit", while longer lines are ignored.
    if (vWords.size() == 1)
        _CheckChatWord(GUtString(vWords[0].c_str()));
    else if (vWords.size() == 2 && m_pMyPet && m_pMyPet->GetName() == GUtString(vWords[0].c_str()))
        _CheckChatWord(GUtString(vWords[1].c_str()));
}

void TCtPetSystem::_CheckChatWord(const GUtString& sWord)
{
    if (!m_pMyPet)
        return;
    if (TPtPetTableEntry* pRow = const_cast<TPtPetTableEntry*>(m_pMyPet->GetPetTableEntry()))
        for (int i = 0; i < pRow->GetPoseDataSize(); ++i)
            if (pRow->GetPoseData(i)->m_sName == sWord)
            {
                // Pose 0 needs no learning, so the experience slots start at pose 1: pose 3 checks
                // slot 2. The index sent is the table row, not the slot.
                if (i == 0 || m_pMyPet->GetLearnPoseExp(i - 1) > 0)
                    AskPlayLearnPose(i);
                // A pose name ends the search even when the pose is not learned yet, so it never
                // reaches the praise check.
                return;
            }
    BOOL bPraise = FALSE;
    // The return value tells whether the script call worked and bPraise holds its answer; both
    // must be true.
    if (Scripts().isPraise && Scripts().isPraise(sWord, bPraise) && bPraise)
        AskPraisePet();
}

int TCtPetSystem::OnParseCommand(int, const GUtString& sCommand, int iArgc, const GUtString* pArgs, GUtString& sOut)
{
    if (sCommand == GUtString("PETPLAYPOSE"))
    {
        if (iArgc < 1 || !pArgs)
        {
            // The effect name is the fourth word.
            sOut = "/petplaypose iPoseID [iKind=0] [iParameter=0] [sSfxName]";
            return 1;
        }
        if (!m_pMyPet)
            return 1;
        const int iKind = iArgc > 1 ? pArgs[1].ToInteger() : 0;
        const int iParameter = iArgc > 2 ? pArgs[2].ToInteger() : 0;
        GUtString sEffect = iArgc > 3 ? pArgs[3] : GUtString();
        // The effect comes from the console: only a plain name inside the effect folder is taken.
        if (!sEffect.IsEmpty() && !Pf::IsNameInsideFolder(sEffect.c_str()))
        {
            debug_out.DisplayMsg(1, "Error", "TCtPetSystem::OnParseCommand(), effect name %s refused\n",
                                 sEffect.c_str());
            // Only the effect is dropped; the pose is still played.
            sEffect = GUtString();
        }
        // ShowEmotion is given the state but not the pose, so the pose arguments have to be stored
        // on the pet first.
        m_pMyPet->SetChangePoseArgu(pArgs[0].ToInteger(), iKind, iParameter, sEffect.c_str());
        m_pMyPet->ShowEmotion(TCtPet::kLearnedPoseState, 0, GUtString());
        return 1;
    }
    if (sCommand == GUtString("PETEMO"))
    {
        if (iArgc < 1 || !pArgs)
        {
            sOut = "/petemo iID";
            return 1;
        }
        if (m_pMyPet)
            m_pMyPet->ShowEMBubble(pArgs[0].ToInteger());
        return 1;
    }
    // Zero means the command is not one of these. The branches above return 1 even when arguments
    // or the own pet are lacking.
    return 0;
}
