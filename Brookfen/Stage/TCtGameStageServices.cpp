/*
 * Gives the skill and arena code its way to the stage's screens, systems and server link. The
 * hosts keep no such pointers themselves: a call looks its target up afresh through m_Stage or the
 * global common data, so a system that comes or goes between two calls is noticed. A missing link
 * gives null, 0 or FALSE, or the call does nothing. Skill screens are fetched through _Screen,
 * which asks the UI system by id and checks the type. The arena host repeats that lookup for its
 * two screens and borrows the own object id from the skill host.
 */
#include "Brookfen/Stage/TCtGameStage.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Character/TCtUiEnterPKScene.h"
#include "Brookfen/Ui/Craft/TCtUiGoRepairShop.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/Craft/TCtUiMake.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"
#include "Brookfen/Ui/Craft/TCtUiOpenRepairShop.h"
#include "Brookfen/Ui/Character/TCtUiPKRanking.h"
#include "Brookfen/Ui/Craft/TCtUiRefine.h"
#include "Brookfen/Ui/Craft/TCtUiRepair.h"
#include "Brookfen/Ui/Trade/TCtUiShop.h"
#include "Brookfen/Ui/Character/TCtUiSkill.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "KLib/GDS/GDsStub.h"

#include <memory>

// ---------------------------------------------------------------------------------------------------------
// Life skills.

template <class T> T* TCtGameStage::SkillHost::_Screen(int iID)
{
    // The dynamic_cast gives null both for an id without a screen and for a screen of another
    // type, so one null test is enough for the caller.
    return m_Stage.m_pUISystem ? dynamic_cast<T*>(m_Stage.m_pUISystem->Get(iID)) : nullptr;
}

GUtString TCtGameStage::SkillHost::GameString(int iID, const char* pDefault)
{
    // m_Hooks is reached with a dot, not through a pointer, so this needs no null test, unlike the
    // systems of the stage.
    return m_Stage.m_Hooks.GetGameString(iID, pDefault);
}

BOOL TCtGameStage::SkillHost::SendToServer(GUtMsg* pMsg, BOOL bGuaranteed)
{
    TCtClient* pClient = m_Stage.GetClient();
    GDsStub* pStub = pClient ? pClient->GetCurrentStub() : nullptr;
    // Without a client, a current stub or a message nothing is sent, and pMsg is not touched here.
    return pStub && pMsg ? pStub->SendMsg(pMsg, bGuaranteed) : FALSE;
}

void TCtGameStage::SkillHost::RefreshSkillScreen()
{
    if (TCtUiSkill* p = _Screen<TCtUiSkill>(TCtUiSkill::kScreenID))
    {
        p->SetBusy(FALSE);
        p->RefreshSkillPage(FALSE);
    }
}

void TCtGameStage::SkillHost::AskAttack(int iFightSkillID)
{
    // Only a missing fighting system stops the request; the object id is passed on as
    // GetOwnObjectID gives it, which is 0 without an own player.
    if (m_Stage.m_pFightingSystem)
        m_Stage.m_pFightingSystem->AskAttack(GetOwnObjectID(), iFightSkillID, 0);
}

void TCtGameStage::SkillHost::AimSkill(int iFightSkillID)
{
    TCtFightingSystem* pFight = m_Stage.m_pFightingSystem;
    TCtMe* pMe = m_Stage.m_pPlayerSystem ? m_Stage.m_pPlayerSystem->GetMe() : nullptr;
    if (!pFight || !pMe)
        return;
    // The check takes a TFsUnit, so the own player is wrapped in one on the stack, by way of its
    // TPrPlayer base; the wrapper ends with this call.
    TFsUnit unit(static_cast<TPrPlayer*>(pMe));
    // Aiming starts only once the check has passed. GetRefuseMsg takes no argument, so it must be
    // read right after the failed check, with no other check in between.
    if (pFight->CheckSkillUse(&unit, iFightSkillID))
        pFight->SetAimSkill(pMe, iFightSkillID);
    else if (TCtUiMsgBoard* pBoard = m_Stage.m_pUISystem ? m_Stage.m_pUISystem->GetMessageBoard() : nullptr)
        pBoard->AddMessage(pFight->GetRefuseMsg(), 0);
}

void TCtGameStage::SkillHost::OpenMakeScreen(int iParam, int iSkillID, int iLevel)
{
    if (TCtUiMake* p = GetMakeScreen())
    {
        // The screen is made visible first and filled afterwards, in the same order as the repair
        // screen.
        p->Visible(TRUE, TRUE);
        p->OpenBySkill(iParam, iSkillID, iLevel);
    }
}

void TCtGameStage::SkillHost::OpenRepairScreen(int iParam, int iSkillID, int iLevel)
{
    if (TCtUiRepair* p = _Screen<TCtUiRepair>(TCtUiRepair::kScreenID))
    {
        p->Visible(TRUE, TRUE);
        p->Open(iParam, iSkillID, iLevel);
    }
}

BOOL TCtGameStage::SkillHost::IsShopScreenVisible()
{
    TCtUiShop* p = GetShopScreen();
    return p && p->IsVisible();
}

void TCtGameStage::SkillHost::OpenShopScreen(int iSkillID, int iLevel, int iMode, int iParam)
{
    // Unlike the make and repair screens, the shop gets no Visible call here; OpenShop is all it
    // is sent.
    if (TCtUiShop* p = GetShopScreen())
        p->OpenShop(iSkillID, iLevel, iMode, iParam);
}

void TCtGameStage::SkillHost::ShowLimitOver()
{
    if (auto* p = _Screen<TCtUiLimitGauge>(TCtUiLimitGauge::kScreenID))
        p->ResetGauge();
}

TIsItemList* TCtGameStage::SkillHost::GetInventory()
{
    // Hands out the address of the list the item system returns by reference, so the caller does
    // not own it and must not delete it.
    return m_Stage.m_pItemSystem ? &m_Stage.m_pItemSystem->GetInventory() : nullptr;
}

const TIsItemTableEntry* TCtGameStage::SkillHost::GetItemRow(int iItemNo)
{
    return g_pCommonData ? g_pCommonData->GetItemTable().Find(iItemNo) : nullptr;
}

void TCtGameStage::SkillHost::PlayOwnEffect(const char* pFile)
{
    if (TCtMe* pMe = m_Stage.m_pPlayerSystem ? m_Stage.m_pPlayerSystem->GetMe() : nullptr)
        pMe->SetSFX(pFile, FALSE, TRUE);
}

int TCtGameStage::SkillHost::GetOwnObjectID()
{
    TCtMe* pMe = m_Stage.m_pPlayerSystem ? m_Stage.m_pPlayerSystem->GetMe() : nullptr;
    // 0 stands for "no own player", whether the player system or the player itself is missing.
    return pMe ? pMe->GetOID() : 0;
}

TPrPlayer* TCtGameStage::SkillHost::GetOwnPlayer()
{
    return m_Stage.m_pPlayerSystem ? m_Stage.m_pPlayerSystem->GetMe() : nullptr;
}

void TCtGameStage::SkillHost::LoadShortcuts()
{
    if (TCtUiShortcut* p = _Screen<TCtUiShortcut>(TCTGAMEUISYSTEM_SHORTCUT))
        p->LoadShortcuts(0);
}

TPrPlayer* TCtGameStage::SkillHost::FindScenePlayer(int iOID)
{
    return m_Stage.m_pPlayerSystem ? m_Stage.m_pPlayerSystem->GetPlayer(iOID) : nullptr;
}

void TCtGameStage::SkillHost::RefreshBackpack()
{
    if (auto* p = _Screen<TCtUiItem>(TCTGAMEUISYSTEM_ITEM))
    {
        p->NotifyBackpackChanged(0);
        p->RefreshBackpack();
    }
}

TCtUiMake* TCtGameStage::SkillHost::GetMakeScreen()
{
    return _Screen<TCtUiMake>(TCtUiMake::kScreenID);
}

TCtUiRefine* TCtGameStage::SkillHost::GetRefineScreen()
{
    return _Screen<TCtUiRefine>(TCtUiRefine::kScreenID);
}

TCtUiNpcRepair* TCtGameStage::SkillHost::GetNpcRepairScreen()
{
    return _Screen<TCtUiNpcRepair>(TCtUiNpcRepair::kScreenID);
}

TCtUiOpenRepairShop* TCtGameStage::SkillHost::GetOpenRepairShopScreen()
{
    return _Screen<TCtUiOpenRepairShop>(TCtUiOpenRepairShop::kScreenID);
}

TCtUiGoRepairShop* TCtGameStage::SkillHost::GetGoRepairShopScreen()
{
    return _Screen<TCtUiGoRepairShop>(TCtUiGoRepairShop::kScreenID);
}

TCtUiShop* TCtGameStage::SkillHost::GetShopScreen()
{
    return _Screen<TCtUiShop>(TCtUiShop::kScreenID);
}

TCtUiTradeNPC* TCtGameStage::SkillHost::GetTradeScreen()
{
    // The trade, item and shortcut screens are found by TCTGAMEUISYSTEM ids, the other skill
    // screens by the kScreenID of their own class.
    return _Screen<TCtUiTradeNPC>(TCTGAMEUISYSTEM_TRADE_NPC);
}

// ---------------------------------------------------------------------------------------------------------
// PK arenas.

TCtUiEnterPKScene* TCtGameStage::PKHost::GetEnterScreen()
{
    // Same lookup as _Screen, written out because that template is a member of SkillHost.
    return m_Stage.m_pUISystem
               ? dynamic_cast<TCtUiEnterPKScene*>(m_Stage.m_pUISystem->Get(TCtUiEnterPKScene::kScreenID))
               : nullptr;
}

TCtUiPKRanking* TCtGameStage::PKHost::GetRankingScreen()
{
    return m_Stage.m_pUISystem
               ? dynamic_cast<TCtUiPKRanking*>(m_Stage.m_pUISystem->Get(TCtUiPKRanking::kScreenID))
               : nullptr;
}

BOOL TCtGameStage::PKHost::HasSceneRow(int iRegionID)
{
    // The && is evaluated before the ?:, so a missing common data object and a missing row both
    // end as FALSE.
    return g_pCommonData && g_pCommonData->GetSceneFNEntry(iRegionID) ? TRUE : FALSE;
}

int TCtGameStage::PKHost::GetOwnObjectID()
{
    // Asks the skill host so that both hosts share one rule for the id, including 0 for no player.
    return m_Stage.m_SkillHost.GetOwnObjectID();
}
