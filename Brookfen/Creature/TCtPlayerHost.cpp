/*
 * Connects a player avatar to the running client: the game stage and its systems, the shared data
 * tables and options, and the UI screens. A call first goes through Get, which picks the installed
 * host or the built-in one. The built-in methods hold no state; they look up their target anew on
 * each call, starting from the current stage, g_pCommonData or another global. When a link in that
 * chain is missing, queries answer with a neutral value and commands do nothing, so callers need
 * no stage checks of their own. Screen commands share one lookup, _Screen, and then cast to the
 * concrete screen class.
 */
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Client/TCtMain.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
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

#include <cstring>

namespace
{
// Fallback host with static storage, so Get has an object to return even when Set was never
// called.
TCtPlayerHost s_DefaultHost;
TCtPlayerHost* s_pHost = nullptr;

// The index is not checked here; Option passes 0 to 6, matching its name list.
int DisplaySwitch(int i)
{
    return g_pCommonData ? g_pCommonData->m_iaDisplaySwitch[i] : 0;
}
} // namespace

TCtPlayerHost::~TCtPlayerHost() = default;

// Returns a reference that is never null. Callers that keep it across a call to Set go on using
// the earlier host, so it is better fetched anew for each use.
TCtPlayerHost& TCtPlayerHost::Get()
{
    return s_pHost ? *s_pHost : s_DefaultHost;
}

// The pointer is stored as is, so the installed object must outlive its installation: put back
// null or another host before destroying it.
void TCtPlayerHost::Set(TCtPlayerHost* pHost)
{
    s_pHost = pHost;
}

// Gives the raw pointer rather than the default host, so a caller can save it, install another and
// later hand the saved value, null included, back to Set.
TCtPlayerHost* TCtPlayerHost::Installed()
{
    return s_pHost;
}

BOOL TCtPlayerHost::HasGameStage()
{
    return TCtGameStage::GameStage() != nullptr;
}

// The fallback is -1 rather than 0.
int TCtPlayerHost::OwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : -1;
}

// Walks from stage to player system to own player; null at any link ends the walk with null. Being
// virtual, an override also redirects OwnPartyID and UpdateStatusGuildInfo, which call it.
TCtPlayer* TCtPlayerHost::OwnPlayer()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

// Names are matched exactly, case included. An unknown name and a missing data object both give 0,
// the same as an option whose stored value is 0.
int TCtPlayerHost::Option(const char* pName)
{
    if (!g_pCommonData || !pName)
        return 0;
    // A name's place here is its index in m_iaDisplaySwitch, so the order must follow that array:
    // "MSG_BUBBLE" is at place 4 and reads element 4. A new name also needs the loop bound of 7
    // raised.
    static const char* const kDisplay[] = {"SE_SWITCH",  "BGM_SWITCH", "ENVI_SWITCH", "EM_BUBBLE",
                                           "MSG_BUBBLE", "DAMAGE",     "OBJ_OPAQUE"};
    for (int i = 0; i < 7; ++i)
        if (std::strcmp(pName, kDisplay[i]) == 0)
            return DisplaySwitch(i);
    // Same scheme for m_iaEffectSwitch: "EFFECT_FOG" is at place 5 and reads element 5.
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

// Falls back to 1.0, not 0, so a missing data object does not turn into a volume of zero.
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
    // Zero and negative numbers mean no item and end here, before either table is asked.
    if (iItemNo <= 0)
        return nullptr;
    // Tables registered with TPrPlayer take precedence over the common data. Their answer is
    // final: when they have no such row, the common data is not tried.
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

// The table index is bounded before it is used on m_RefineTable; the row is found by key and may
// be absent. The level goes to GetLevelValue as given.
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

// bRobotArea is written only on TRUE. After FALSE it still holds what the caller put there, so the
// return value must be checked first.
BOOL TCtPlayerHost::RegionRobotArea(int iRegion, int iQuadrant, BOOL& bRobotArea)
{
    TSnSceneFNTableEntry* pRow = g_pCommonData ? g_pCommonData->GetSceneFNEntry(iRegion) : nullptr;
    if (!pRow)
        return FALSE;
    bRobotArea = pRow->IsRobotArea(iQuadrant) ? TRUE : FALSE;
    return TRUE;
}

// iRow picks one of the sound tables, not a row within a table, hence the check against the table
// count. piOut must have room for SOUND_NUM ints and stays untouched on FALSE.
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

// The id is ignored here; the text is obtained from pDefault through SystemText, so callers must
// supply a usable default.
GUtString TCtPlayerHost::GameString(int, const char* pDefault)
{
    return SystemText(pDefault);
}

// Without a stage the message is dropped, not kept for later.
void TCtPlayerHost::AddMessage(const GUtString& sText, int iType)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iType);
}

// The arguments pass through unchanged. Without a stage or 3D control the request is lost, so it
// must be repeated once they exist if it still matters.
void TCtPlayerHost::LockControl(int bUnlock, const GUtString& sKey, int bStop)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->LockControl(bUnlock, sKey, bStop);
}

// PartyMarkerOf, PartyMemberIndex and ClearPartyID fetch the group system through this virtual
// call, so overriding it redirects them too.
TCtGroupSystem* TCtPlayerHost::GroupSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetGroupSystem() : nullptr;
}

BOOL TCtPlayerHost::PartyMarkerOf(int iOID, int iGroupID, int& riKind)
{
    // Set before any early return, so the caller reads 0 rather than an old value when the result
    // is FALSE.
    riKind = 0;
    TCtGroupSystem* pGroups = GroupSystem();
    int bLeader = 0;
    if (!pGroups || !pGroups->IsMyGroupMember(iOID, iGroupID, bLeader))
        return FALSE;
    riKind = bLeader ? 1 : 0;
    return TRUE;
}

// Needs a group system, a positive own party id and a record for that party; failing any of them
// gives -1. The search then runs on the local copy filled by GetGroupInfo.
int TCtPlayerHost::PartyMemberIndex(int iOID)
{
    TCtGroupSystem* pGroups = GroupSystem();
    const int iParty = OwnPartyID();
    TGpGroupInfo info;
    if (!pGroups || iParty <= 0 || !pGroups->GetGroupInfo(iParty, info))
        return -1;
    // Members are looked up by unsigned id, so the signed object id is converted; the bits stay
    // the same.
    return info.FindMember(static_cast<unsigned int>(iOID));
}

// The id is read from the own player, so having no own player looks the same as having no party.
// PartyMemberIndex relies on that 0 to stop early.
int TCtPlayerHost::OwnPartyID()
{
    TCtPlayer* pOwn = OwnPlayer();
    return pOwn ? pOwn->GetGroup() : 0;
}

// Changes no party id, which OwnPartyID reads from the own player; it just resets the notice flag
// in the group system.
void TCtPlayerHost::ClearPartyID()
{
    if (TCtGroupSystem* pGroups = GroupSystem())
        pGroups->SetLevelGapNoticeShown(0);
}

// A null position or a missing audio centre makes this a silent no-op.
void TCtPlayerHost::PlaySoundAt(int iSound, const float* pfPos)
{
    if (g_pAudioCenter && pfPos)
        g_pAudioCenter->Play3DSound(iSound, pfPos);
}

BOOL TCtPlayerHost::ApplyEfficacy(unsigned int uNode, const char* pTexture)
{
    TCtEfficacyShader* pShader = GetEfficacyManager();
    return pShader && pShader->Apply(uNode, pTexture, 0, FALSE);
}

// FALSE covers two cases: no shader manager yet, or one that has not finished loading.
BOOL TCtPlayerHost::EfficacyReady()
{
    TCtEfficacyShader* pShader = GetEfficacyManager();
    return pShader && pShader->IsLoaded();
}

// Shared lookup for the screen methods. It may return null, which the callers' dynamic_cast turns
// into null again, so their single test covers a missing stage, a missing UI system, a missing
// screen and a screen of another class.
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

// A screen that does not exist counts as not visible; ScreenExists tells the two apart.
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

// Goes through the virtual HideGPSGroupMark for each index from 0 to kMaxMembers - 1, so an
// override of that method sees every one of these calls.
void TCtPlayerHost::HideGPSGroupMarks()
{
    for (int i = 0; i < TGpGroupInfo::kMaxMembers; ++i)
        HideGPSGroupMark(i);
}

TCtUiShortcut* TCtPlayerHost::ShortcutBar()
{
    return dynamic_cast<TCtUiShortcut*>(_Screen(TCTGAMEUISYSTEM_SHORTCUT));
}

// The screen id comes from the gauge class itself, unlike the TCTGAMEUISYSTEM ids used by the
// other methods.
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

// The two screens are looked up separately, so a missing dialog does not keep the angel screen
// from closing.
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

// A hidden editor is skipped without being marked, so nothing here remembers the change for its
// next opening.
void TCtPlayerHost::UpdateEMEditorPreview()
{
    auto* p = dynamic_cast<TCtUiEMEditor*>(_Screen(TCTGAMEUISYSTEM_EMEDITOR));
    if (p && p->IsVisible())
        p->UpdatePreview();
}

// Rebuilds right away only when visible; otherwise it sets a flag, which spares the work for a
// window nobody sees.
void TCtPlayerHost::RefreshRobotRoom()
{
    if (auto* p = dynamic_cast<TCtUiRobotRoom*>(_Screen(TCTGAMEUISYSTEM_ROBOTROOM)))
        p->IsVisible() ? p->RefreshAll() : p->SetNeedRefresh();
}

// 0 selects HP; any other value, not just 1, updates EP.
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

// Calls ShowUi or CloseUi without looking at the current visibility, so asking twice calls it
// twice.
void TCtPlayerHost::ShowScreen(int iScreen, BOOL bShow)
{
    if (TCtUiBase* p = _Screen(iScreen))
        bShow ? p->ShowUi() : p->CloseUi();
}

void TCtPlayerHost::RefreshStatusWindow()
{
    if (auto* p = dynamic_cast<TCtUiStatus*>(_Screen(TCTGAMEUISYSTEM_STATUSWINDOW)))
        p->IsVisible() ? p->Refresh() : p->SetNeedRefresh(TRUE);
}

void TCtPlayerHost::MarkStatusWindow()
{
    if (auto* p = dynamic_cast<TCtUiStatus*>(_Screen(TCTGAMEUISYSTEM_STATUSWINDOW)))
        p->SetNeedRefresh(TRUE);
}

// While hidden, the window gets the general refresh mark instead of a guild-only one, the same
// mark MarkStatusWindow sets.
void TCtPlayerHost::UpdateStatusGuildInfo()
{
    if (auto* p = dynamic_cast<TCtUiStatus*>(_Screen(TCTGAMEUISYSTEM_STATUSWINDOW)))
        p->IsVisible() ? p->UpdateGuildInfo(OwnPlayer()) : p->SetNeedRefresh(TRUE);
}

void TCtPlayerHost::ShowStatusPair(int iPair, int iValue, int iMax)
{
    // Indexed by iPair, so the order is part of the contract: pair 2 calls SetRobotHP. The bound
    // of 4 in the check below must match the number of setters; pairs outside it are ignored.
    static void (TCtUiStatus::*const kSetters[])(int, int) = {&TCtUiStatus::SetPlayerHP, &TCtUiStatus::SetPlayerMP,
                                                             &TCtUiStatus::SetRobotHP, &TCtUiStatus::SetRobotEP};
    auto* p = dynamic_cast<TCtUiStatus*>(_Screen(TCTGAMEUISYSTEM_STATUSWINDOW));
    if (p && iPair >= 0 && iPair < 4)
        (p->*kSetters[iPair])(iValue, iMax);
}

void TCtPlayerHost::ShowStatusExp(BOOL bRobot, int iHundredths)
{
    if (auto* p = dynamic_cast<TCtUiStatus*>(_Screen(TCTGAMEUISYSTEM_STATUSWINDOW)))
    {
        // Dividing by 100.0 keeps the fraction: 1234 becomes 12.34, where an integer division
        // would give 12.
        const float fPercent = static_cast<float>(iHundredths / 100.0);
        bRobot ? p->SetRobotExp(fPercent) : p->SetPlayerExp(fPercent);
    }
}

void TCtPlayerHost::ShowStatusLevel(BOOL bRobot, int iLevel)
{
    if (auto* p = dynamic_cast<TCtUiStatus*>(_Screen(TCTGAMEUISYSTEM_STATUSWINDOW)))
        bRobot ? p->SetRobotLevel(iLevel) : p->SetPlayerLevel(iLevel);
}

void TCtPlayerHost::ShowStatusMoney(int iMoney)
{
    if (auto* p = dynamic_cast<TCtUiStatus*>(_Screen(TCTGAMEUISYSTEM_STATUSWINDOW)))
        p->SetMoney(iMoney);
}

void TCtPlayerHost::ShowStatusBValue(int iValue)
{
    if (auto* p = dynamic_cast<TCtUiStatus*>(_Screen(TCTGAMEUISYSTEM_STATUSWINDOW)))
        p->SetBValue(iValue);
}

void TCtPlayerHost::RefreshFashion()
{
    if (auto* p = dynamic_cast<TCtUiFashion*>(_Screen(TCTGAMEUISYSTEM_FASHION)))
        p->IsVisible() ? p->RefreshAll() : p->SetRefreshPending(1);
}

// Unlike RefreshFashion this does not test visibility, so the robot slots are refreshed even while
// the screen is hidden.
void TCtPlayerHost::RefreshFashionRobotPage()
{
    if (auto* p = dynamic_cast<TCtUiFashion*>(_Screen(TCTGAMEUISYSTEM_FASHION)))
        p->RefreshRobotSlots();
}

void TCtPlayerHost::UpdateFashionMarkedSlot()
{
    if (auto* p = dynamic_cast<TCtUiFashion*>(_Screen(TCTGAMEUISYSTEM_FASHION)))
        p->SetMarkedSlot();
}

void TCtPlayerHost::RefreshMapMarks()
{
    if (auto* p = dynamic_cast<TCtUiMap*>(_Screen(TCTGAMEUISYSTEM_MAP)))
        p->RefreshMarks();
}

void TCtPlayerHost::RefreshSkillPage(BOOL bResetSelection)
{
    if (auto* p = dynamic_cast<TCtUiSkill*>(_Screen(TCTGAMEUISYSTEM_SKILL)))
        p->RefreshSkillPage(bResetSelection);
}

void TCtPlayerHost::ShowSkillPoints(int iPoints)
{
    if (auto* p = dynamic_cast<TCtUiSkill*>(_Screen(TCTGAMEUISYSTEM_SKILL)))
        p->SetAP(iPoints);
}

// The own HP uses the HUD's first gauge and the own MP its second. Both take a percentage, not a
// raw amount, and it is not clamped here.
void TCtPlayerHost::ShowOwnHP(int iPercent)
{
    if (auto* p = dynamic_cast<TCtUiFighting*>(_Screen(TCTGAMEUISYSTEM_FIGHTING)))
        p->SetFirstGauge(iPercent);
}

void TCtPlayerHost::ShowOwnMP(int iPercent)
{
    if (auto* p = dynamic_cast<TCtUiFighting*>(_Screen(TCTGAMEUISYSTEM_FIGHTING)))
        p->SetSecondGauge(iPercent);
}

// Hiding is done by calling ShowCastBar with zero for every argument.
void TCtPlayerHost::HideCastBar()
{
    if (auto* p = dynamic_cast<TCtUiFighting*>(_Screen(TCTGAMEUISYSTEM_FIGHTING)))
        p->ShowCastBar(0, 0.0f, 0);
}

// Checks IsTargetShown first, so a refresh does not call SetTarget while no target is on display.
void TCtPlayerHost::RefreshTarget(int iOID)
{
    auto* p = dynamic_cast<TCtUiFighting*>(_Screen(TCTGAMEUISYSTEM_FIGHTING));
    if (p && p->IsTargetShown())
        p->SetTarget(1, iOID);
}

void TCtPlayerHost::RefreshStatusIcons()
{
    if (auto* p = dynamic_cast<TCtUiFighting*>(_Screen(TCTGAMEUISYSTEM_FIGHTING)))
        p->RefreshStatusIcons();
}

// The name and kind change places on the way to SetShopSign; keep that in mind when altering
// either signature.
void TCtPlayerHost::ShowShopSign(int iOID, int iKind, const GUtString& sName)
{
    if (auto* p = dynamic_cast<TCtUiDeskView*>(_Screen(TCTGAMEUISYSTEM_DESKVIEW)))
        p->SetShopSign(iOID, sName, iKind);
}

// The message is filed under the player's object id, the same key RemovePlayerMessage uses to take
// it away.
void TCtPlayerHost::ShowPlayerMessage(int iOID, const GUtString& sText, const float* pfPos, BOOL bRobot)
{
    if (auto* p = dynamic_cast<TCtUiDeskView*>(_Screen(TCTGAMEUISYSTEM_DESKVIEW)))
        p->ShowPlayerMessage(iOID, sText, pfPos, bRobot);
}

void TCtPlayerHost::RemovePlayerMessage(int iOID)
{
    if (auto* p = dynamic_cast<TCtUiDeskView*>(_Screen(TCTGAMEUISYSTEM_DESKVIEW)))
        p->RemovePlayerMessage(iOID);
}

void TCtPlayerHost::AttachDeskView()
{
    if (auto* p = dynamic_cast<TCtUiDeskView*>(_Screen(TCTGAMEUISYSTEM_DESKVIEW)))
        p->AttachToControl();
}
