#include "Brookfen/Creature/TCtPlayerHost.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtEfficacyShader.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "WLib/MSnUniverse.h"
#include "Brookfen/Ui/Craft/TCtUiRobot.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/Character/TCtUiMap.h"
#include "Brookfen/Ui/Character/TCtUiEquipment.h"
#include "Brookfen/Ui/Character/TCtUiRevive.h"
#include "Brookfen/Ui/Character/TCtUiStatus.h"
#include "Brookfen/Ui/Character/TCtUiSkill.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Hud/TCtUiGPSCaption.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Data/TSnSceneFNTable.h"

#include "KLib/Utility/GUtLog.h"

#include <cstring>
#include <set>
#include <string>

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

TCtPlayerHost* TCtPlayerHost::Installed()
{
    return s_pHost;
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

void TCtPlayerHost::ShowTradeMoney(int iMoney)
{
    if (auto* p = dynamic_cast<TCtUiTradeNPC*>(_Screen(TCTGAMEUISYSTEM_TRADE_NPC)))
        p->ShowMoney(iMoney);
}

void TCtPlayerHost::InitGPSMap()
{
    if (auto* pMap = dynamic_cast<TCtUiGPSMap*>(_Screen(TCTGAMEUISYSTEM_GPSMAP)))
        pMap->Init();
}

void TCtPlayerHost::UpdateGPSRegionName(TCtPlayer* pPlayer)
{
    if (auto* pCaption = dynamic_cast<TCtUiGPSCaption*>(_Screen(TCTGAMEUISYSTEM_GPSCAPTION)))
        pCaption->UpdateRegionName(pPlayer);
}

void TCtPlayerHost::ChangeGPSMarkPosition(int iIndex, TCtPlayer* pPlayer)
{
    if (auto* pMap = dynamic_cast<TCtUiGPSMap*>(_Screen(TCTGAMEUISYSTEM_GPSMAP)))
        pMap->ChangeGPSMarkPosition_(iIndex, pPlayer);
}

void TCtPlayerHost::HideGPSGroupMark(int iIndex)
{
    if (auto* pMap = dynamic_cast<TCtUiGPSMap*>(_Screen(TCTGAMEUISYSTEM_GPSMAP)))
        pMap->HideGroupMark(iIndex);
}

void TCtPlayerHost::HideGPSGroupMarks()
{
    for (int i = 0; i < TGpGroupInfo::kMaxMembers; ++i)
        HideGPSGroupMark(i);
}

TCtUiShortcut* TCtPlayerHost::ShortcutBar()
{
    return dynamic_cast<TCtUiShortcut*>(_Screen(TCTGAMEUISYSTEM_SHORTCUT));
}

void TCtPlayerHost::UpdateLimitGauge()
{
    if (auto* pGauge = dynamic_cast<TCtUiLimitGauge*>(_Screen(TCtUiLimitGauge::kScreenID)))
        pGauge->UpdateGauge();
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

void TCtPlayerHost::RefreshBackpack()
{
    if (auto* p = dynamic_cast<TCtUiItem*>(_Screen(TCTGAMEUISYSTEM_ITEM)))
        p->RefreshBackpack();
}

void TCtPlayerHost::UpdateEMEditorPreview()
{
    auto* p = dynamic_cast<TCtUiEMEditor*>(_Screen(TCTGAMEUISYSTEM_EMEDITOR));
    if (p && p->IsVisible())
        p->UpdatePreview();
}

void TCtPlayerHost::RefreshRobotRoom()
{
    if (auto* p = dynamic_cast<TCtUiRobotRoom*>(_Screen(TCTGAMEUISYSTEM_ROBOTROOM)))
        p->IsVisible() ? p->RefreshAll() : p->SetNeedRefresh();
}

void TCtPlayerHost::UpdateRobotRoomGauge(int iGauge)
{
    if (auto* p = dynamic_cast<TCtUiRobotRoom*>(_Screen(TCTGAMEUISYSTEM_ROBOTROOM)))
        iGauge == 0 ? p->UpdateHP() : p->UpdateEP();
}

void TCtPlayerHost::RefreshTreasureBox()
{
    if (auto* p = dynamic_cast<TCtUiTreasureBox*>(_Screen(TCTGAMEUISYSTEM_TREASUREBOX)))
        p->IsVisible() ? p->OnPlayerAppearanceChanged() : p->SetPreviewDirty(1);
}

void TCtPlayerHost::SetItemCoolDown(float fGroup, float fElapsed, float fTotal)
{
    if (auto* p = dynamic_cast<TCtUiItem*>(_Screen(TCTGAMEUISYSTEM_ITEM)))
        p->SetCoolDown(fGroup, fElapsed, fTotal);
}

namespace
{
// The desk view's signs over players and its camera observers; true when the name is one of them.
bool DeskViewOp(TCtUiDeskView& desk, const char* pOp, const std::vector<float>& args, const GUtString& sText)
{
    if (std::strcmp(pOp, "ShowShopBoard") == 0 && args.size() == 2)
        desk.SetShopSign(static_cast<int>(args[0]), sText, static_cast<int>(args[1]));
    else if (std::strcmp(pOp, "ShowMessageBoard") == 0 && args.size() == 5)
        desk.ShowPlayerMessage(static_cast<int>(args[0]), sText, &args[1], args[4] != 0.0f);
    else if (std::strcmp(pOp, "RemoveMessageBoard") == 0 && args.size() == 1)
        desk.RemovePlayerMessage(static_cast<int>(args[0]));
    else if (std::strcmp(pOp, "AttachToControl") == 0)
        desk.AttachToControl();
    else
        return false;
    return true;
}
} // namespace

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

namespace
{
// The status window's operations the player code names; false for any other name.
bool StatusOp(TCtUiStatus& status, const char* pOp, const std::vector<float>& args, TPrPlayer* pOwn)
{
    auto Arg = [&](size_t i) { return i < args.size() ? static_cast<int>(args[i]) : 0; };
    struct Pair
    {
        const char* pName;
        void (TCtUiStatus::*pSet)(int, int);
    };
    static const Pair kPairs[] = {{"SetPair1", &TCtUiStatus::SetPlayerHP},
                                  {"SetPair2", &TCtUiStatus::SetPlayerMP},
                                  {"SetPair3", &TCtUiStatus::SetRobotHP},
                                  {"SetPair4", &TCtUiStatus::SetRobotEP}};
    for (const Pair& pair : kPairs)
        if (std::strcmp(pOp, pair.pName) == 0)
        {
            (status.*pair.pSet)(Arg(0), Arg(1));
            return true;
        }
    if (std::strcmp(pOp, "ShowMoney") == 0)
        status.SetMoney(Arg(0));
    else if (std::strcmp(pOp, "ShowPercent1") == 0)
        status.SetPlayerExp(static_cast<float>(Arg(0) / 100.0));
    else if (std::strcmp(pOp, "ShowPercent2") == 0)
        status.SetRobotExp(static_cast<float>(Arg(0) / 100.0));
    else if (std::strcmp(pOp, "ShowBValue") == 0)
        status.SetBValue(Arg(0));
    else if (std::strcmp(pOp, "SetPlayerLevel") == 0)
        status.SetPlayerLevel(Arg(0));
    else if (std::strcmp(pOp, "SetRobotLevel") == 0)
        status.SetRobotLevel(Arg(0));
    else if (std::strcmp(pOp, "MarkRefresh") == 0)
        status.SetNeedRefresh(TRUE);
    else if (std::strcmp(pOp, "Refresh") == 0)
        status.Refresh();
    else if (std::strcmp(pOp, "UpdateGuildInfo") == 0)
        status.UpdateGuildInfo(pOwn);
    else
        return false;
    return true;
}

// The equipment screen's operations the player code names; FALSE for any other name.
BOOL FashionOp(TCtUiFashion& screen, const char* pOp)
{
    if (std::strcmp(pOp, "Refresh") == 0)
        screen.RefreshAll();
    else if (std::strcmp(pOp, "MarkRefresh") == 0)
        screen.SetRefreshPending(1);
    else if (std::strcmp(pOp, "RefreshRobotPage") == 0)
        screen.RefreshRobotSlots();
    else if (std::strcmp(pOp, "SetMarkedSlot") == 0)
        screen.SetMarkedSlot();
    else
        return FALSE;
    return TRUE;
}
} // namespace

void TCtPlayerHost::ScreenOp(int iScreen, const char* pOp, const std::vector<float>& args, const GUtString& sText)
{
    if (!pOp)
        return;
    static const char* const kForwarded[] = {"ShowUi",           "CloseUi",        "Hide",
                                             "EnableSlotsByKind", "LoadShortcuts",
                                             "ShowCastBar",      "ShowShopBoard",  "ShowMessageBoard",
                                             "RemoveMessageBoard", "AttachToControl", "ShowHP",
                                             "ShowMP",           "RefreshTarget",  "Refresh",
                                             "SetPair1",         "SetPair2",       "SetPair3",
                                             "SetPair4",         "ShowMoney",      "ShowPercent1",
                                             "ShowPercent2",     "ShowBValue",     "MarkRefresh",
                                             "UpdateGuildInfo",  "SetPlayerLevel", "SetRobotLevel",
                                             "RefreshRobotPage", "SetMarkedSlot",    "RefreshSkillPage",
                                             "ShowPoints"};
    bool bForwarded = false;
    for (const char* pName : kForwarded)
        bForwarded = bForwarded || std::strcmp(pOp, pName) == 0;
    if (!bForwarded)
    {
        // Until its screen takes it as a typed call; one line per name.
        static std::set<std::string> s_Dropped;
        if (s_Dropped.insert(pOp).second)
            debug_out << "TCtPlayerHost::ScreenOp(), \"" << pOp << "\" for screen " << iScreen
                      << " is not forwarded yet, dropped\n";
        return;
    }
    TCtUiBase* p = _Screen(iScreen);
    if (!p)
        return;
    auto Arg = [&](size_t i) { return i < args.size() ? args[i] : 0.0f; };
    if (auto* pDesk = dynamic_cast<TCtUiDeskView*>(p); pDesk && DeskViewOp(*pDesk, pOp, args, sText))
        return;
    if (auto* pHud = dynamic_cast<TCtUiFighting*>(p); pHud && FightingOp(*pHud, pOp, args))
        return;
    if (auto* pStatus = dynamic_cast<TCtUiStatus*>(p); pStatus && StatusOp(*pStatus, pOp, args, OwnPlayer()))
        return;
    if (auto* pMap = dynamic_cast<TCtUiMap*>(p); pMap && std::strcmp(pOp, "Refresh") == 0)
    {
        pMap->RefreshMarks();
        return;
    }
    if (auto* pFashion = dynamic_cast<TCtUiFashion*>(p); pFashion && FashionOp(*pFashion, pOp))
        return;
    if (auto* pSkill = dynamic_cast<TCtUiSkill*>(p))
    {
        if (std::strcmp(pOp, "RefreshSkillPage") == 0)
            return pSkill->RefreshSkillPage(Arg(0) != 0.0f ? TRUE : FALSE);
        if (std::strcmp(pOp, "ShowPoints") == 0)
            return pSkill->SetAP(static_cast<int>(Arg(0)));
    }
    if (std::strcmp(pOp, "ShowUi") == 0)
        p->ShowUi();
    else if (std::strcmp(pOp, "CloseUi") == 0 || std::strcmp(pOp, "Hide") == 0)
        p->CloseUi();
    else if (std::strcmp(pOp, "EnableSlotsByKind") == 0 && args.size() == 2)
    {
        if (auto* pBar = dynamic_cast<TCtUiShortcut*>(p))
            pBar->EnableSlotsByKind(static_cast<int>(args[0]), static_cast<int>(args[1]));
    }
    else if (std::strcmp(pOp, "LoadShortcuts") == 0)
    {
        if (auto* pBar = dynamic_cast<TCtUiShortcut*>(p))
            pBar->LoadShortcuts(static_cast<int>(Arg(0)));
    }
    else if (std::strcmp(pOp, "ShowCastBar") == 0)
    {
        if (auto* pHud = dynamic_cast<TCtUiFighting*>(p))
            pHud->ShowCastBar(static_cast<int>(Arg(0)), Arg(1), static_cast<int>(Arg(2)));
    }
}
