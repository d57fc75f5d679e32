#include "Brookfen/Creature/TCtPlayerHost.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtEfficacyShader.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "WLib/MSnUniverse.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/Character/TCtUiRevive.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Data/TSnSceneFNTable.h"

#include <cstring>

namespace
{
TCtPlayerHost s_DefaultHost;
TCtPlayerHost* s_pHost = nullptr;

int DisplaySwitch(int i)
{
    return g_pCommonData ? g_pCommonData->m_iaDisplaySwitch[i] : 0;
}
} // namespace

TCtPlayerHost::~TCtPlayerHost() = default;

TCtPlayerHost& TCtPlayerHost::Get()
{
    return s_pHost ? *s_pHost : s_DefaultHost;
}

void TCtPlayerHost::Set(TCtPlayerHost* pHost)
{
    s_pHost = pHost;
}

BOOL TCtPlayerHost::HasGameStage()
{
    return TCtGameStage::GameStage() != nullptr;
}

int TCtPlayerHost::OwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : -1;
}

TCtPlayer* TCtPlayerHost::OwnPlayer()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

int TCtPlayerHost::Option(const char* pName)
{
    if (!g_pCommonData || !pName)
        return 0;
    static const char* const kDisplay[] = {"SE_SWITCH",  "BGM_SWITCH", "ENVI_SWITCH", "EM_BUBBLE",
                                           "MSG_BUBBLE", "DAMAGE",     "OBJ_OPAQUE"};
    for (int i = 0; i < 7; ++i)
        if (std::strcmp(pName, kDisplay[i]) == 0)
            return DisplaySwitch(i);
    static const char* const kEffect[] = {"EFFECT_SHINE",      "EFFECT_FIGHT", "EFFECT_ITEM",
                                          "EFFECT_PLAYER",     "EFFECT_LOD",   "EFFECT_FOG",
                                          "EFFECT_VIDEOMEMORY"};
    for (int i = 0; i < 7; ++i)
        if (std::strcmp(pName, kEffect[i]) == 0)
            return g_pCommonData->m_iaEffectSwitch[i];
    if (std::strcmp(pName, "REFLECTION") == 0)
        return g_pCommonData->m_iReflection;
    if (std::strcmp(pName, "SHADOW") == 0)
        return g_pCommonData->m_iShadow;
    return 0;
}

float TCtPlayerHost::SEVolume()
{
    return g_pCommonData ? g_pCommonData->m_fSEVolume : 1.0f;
}

MSnSpace* TCtPlayerHost::Universe()
{
    return TCtGameStage::Universe();
}

const TIsItemTableEntry* TCtPlayerHost::ItemRow(int iItemNo)
{
    if (iItemNo <= 0)
        return nullptr;
    if (TPrPlayerTables* pTables = TPrPlayer::GetTables())
        return pTables->GetItemRow(iItemNo);
    return g_pCommonData
               ? static_cast<const TIsItemTableEntry*>(g_pCommonData->GetItemTable().FindEntry(iItemNo))
               : nullptr;
}

const TRobotFormEntry* TCtPlayerHost::RobotFormRow(int iForm)
{
    return g_pCommonData ? g_pCommonData->GetRobotFormEntry(iForm) : nullptr;
}

int TCtPlayerHost::RefineValue(int iTable, int iRow, int iLevel)
{
    if (!g_pCommonData || iTable < 0 || iTable >= TCtCommonData::REFINE_TABLE_COUNT)
        return 0;
    auto* pRow = static_cast<TRfRefineTableEntry*>(g_pCommonData->m_RefineTable[iTable].FindEntry(iRow));
    return pRow ? pRow->GetLevelValue(iLevel) : 0;
}

int TCtPlayerHost::RegionID()
{
    return g_pCommonData ? g_pCommonData->m_iRegionID : 0;
}

BOOL TCtPlayerHost::RegionRobotArea(int iRegion, int iQuadrant, BOOL& bRobotArea)
{
    TSnSceneFNTableEntry* pRow = g_pCommonData ? g_pCommonData->GetSceneFNEntry(iRegion) : nullptr;
    if (!pRow)
        return FALSE;
    bRobotArea = pRow->IsRobotArea(iQuadrant) ? TRUE : FALSE;
    return TRUE;
}

BOOL TCtPlayerHost::CreatureSounds(int iRow, int* piOut)
{
    if (!g_pCommonData || iRow < 0 || iRow >= TCtCommonData::CREATURE_SOUND_TABLE_COUNT)
        return FALSE;
    // Row r of the avatars' sounds is the r-th sound table's first row.
    auto* pRow =
        static_cast<TCtCreatureSoundTableEntry*>(g_pCommonData->m_CreatureSoundTable[iRow].FindEntry(0));
    if (!pRow)
        return FALSE;
    for (int i = 0; i < TCtCreatureSoundTableEntry::SOUND_NUM; ++i)
        piOut[i] = pRow->GetSound(i);
    return TRUE;
}

GUtString TCtPlayerHost::GameString(int, const char* pDefault)
{
    return GUtString(pDefault);
}

void TCtPlayerHost::AddMessage(const GUtString& sText, int iType)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iType);
}

void TCtPlayerHost::LockControl(int bUnlock, const GUtString& sKey, int bStop)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->LockControl(bUnlock, sKey, bStop);
}

TCtGroupSystem* TCtPlayerHost::GroupSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetGroupSystem() : nullptr;
}

BOOL TCtPlayerHost::PartyMarkerOf(int iOID, int iGroupID, int& riKind)
{
    riKind = 0;
    TCtGroupSystem* pGroups = GroupSystem();
    int bLeader = 0;
    if (!pGroups || !pGroups->IsMyGroupMember(iOID, iGroupID, bLeader))
        return FALSE;
    riKind = bLeader ? 1 : 0;
    return TRUE;
}

int TCtPlayerHost::PartyMemberIndex(int iOID)
{
    TCtGroupSystem* pGroups = GroupSystem();
    const int iParty = OwnPartyID();
    TGpGroupInfo info;
    if (!pGroups || iParty <= 0 || !pGroups->GetGroupInfo(iParty, info))
        return -1;
    return info.FindMember(static_cast<unsigned int>(iOID));
}

int TCtPlayerHost::OwnPartyID()
{
    TCtPlayer* pOwn = OwnPlayer();
    return pOwn ? pOwn->GetGroup() : 0;
}

void TCtPlayerHost::ClearPartyID()
{
    if (TCtGroupSystem* pGroups = GroupSystem())
        pGroups->SetLevelGapNoticeShown(0);
}

void TCtPlayerHost::PlaySoundAt(int, const float*) {}

BOOL TCtPlayerHost::ApplyEfficacy(unsigned int uNode, const char* pTexture)
{
    TCtEfficacyShader* pShader = GetEfficacyManager();
    return pShader && pShader->Apply(uNode, pTexture, 0, FALSE);
}

BOOL TCtPlayerHost::EfficacyReady()
{
    TCtEfficacyShader* pShader = GetEfficacyManager();
    return pShader && pShader->IsLoaded();
}

TCtUiBase* TCtPlayerHost::_Screen(int iScreen)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iScreen) : nullptr;
}

BOOL TCtPlayerHost::ScreenExists(int iScreen)
{
    return _Screen(iScreen) != nullptr;
}

BOOL TCtPlayerHost::ScreenVisible(int iScreen)
{
    TCtUiBase* p = _Screen(iScreen);
    return p && p->IsVisible();
}

void TCtPlayerHost::ShowReviveDialog()
{
    if (auto* pDialog = dynamic_cast<TCtUiRevive*>(_Screen(TCTGAMEUISYSTEM_REVIVE)))
        pDialog->ShowUi();
}

void TCtPlayerHost::CloseReviveScreens()
{
    if (auto* pDialog = dynamic_cast<TCtUiRevive*>(_Screen(TCTGAMEUISYSTEM_REVIVE)))
        pDialog->HideDialog();
    if (auto* pAngel = dynamic_cast<TCtUiReviveAngel*>(_Screen(TCTGAMEUISYSTEM_REVIVEANGEL)))
        pAngel->CloseUi();
}

namespace
{
// The combat HUD's operations the player code names; FALSE for any other name.
BOOL FightingOp(TCtUiFighting& hud, const char* pOp, const std::vector<float>& args)
{
    const int iArg = args.empty() ? 0 : static_cast<int>(args[0]);
    if (std::strcmp(pOp, "ShowCastBar") == 0)
        hud.ShowCastBar(0, 0.0f, 0);
    else if (std::strcmp(pOp, "ShowHP") == 0 && !args.empty())
        hud.SetFirstGauge(iArg);
    else if (std::strcmp(pOp, "ShowMP") == 0 && !args.empty())
        hud.SetSecondGauge(iArg);
    else if (std::strcmp(pOp, "RefreshTarget") == 0 && !args.empty())
    {
        if (hud.IsTargetShown())
            hud.SetTarget(1, iArg);
    }
    else if (std::strcmp(pOp, "Refresh") == 0)
        hud.RefreshStatusIcons();
    else
        return FALSE;
    return TRUE;
}
} // namespace

void TCtPlayerHost::ScreenOp(int iScreen, const char* pOp, const std::vector<float>& args, const GUtString&)
{
    TCtUiBase* p = _Screen(iScreen);
    if (!p || !pOp)
        return;
    if (auto* pHud = dynamic_cast<TCtUiFighting*>(p))
        if (FightingOp(*pHud, pOp, args))
            return;
    if (std::strcmp(pOp, "ShowUi") == 0)
        p->ShowUi();
    else if (std::strcmp(pOp, "CloseUi") == 0 || std::strcmp(pOp, "Hide") == 0)
        p->CloseUi();
    else if (std::strcmp(pOp, "UpdateGauge") == 0)
    {
        if (auto* pGauge = dynamic_cast<TCtUiLimitGauge*>(p))
            pGauge->UpdateGauge();
    }
    else if (std::strcmp(pOp, "EnableSlotsByKind") == 0 && args.size() == 2)
    {
        if (auto* pBar = dynamic_cast<TCtUiShortcut*>(p))
            pBar->EnableSlotsByKind(static_cast<int>(args[0]), static_cast<int>(args[1]));
    }
    else if (std::strcmp(pOp, "ClearMemberMarks") == 0)
    {
        if (auto* pMap = dynamic_cast<TCtUiGPSMap*>(p))
            for (int i = 0; i < TGpGroupInfo::kMaxMembers; ++i)
                pMap->ClearMemberMark(i);
    }
    else if (std::strcmp(pOp, "ClearMemberMark") == 0 && !args.empty())
    {
        if (auto* pMap = dynamic_cast<TCtUiGPSMap*>(p))
            pMap->ClearMemberMark(static_cast<int>(args[0]));
    }
}
