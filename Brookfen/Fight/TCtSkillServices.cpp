// Making, refining and repairs of the client's life-skill system.
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Client/TCtMain.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Ui/Craft/TCtUiGoRepairShop.h"
#include "Brookfen/Ui/Craft/TCtUiMake.h"
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"
#include "Brookfen/Ui/Craft/TCtUiOpenRepairShop.h"
#include "Brookfen/Ui/Craft/TCtUiRefine.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Fight/TSsSkillTable.h"

#include "KLib/Utility/GUtLog.h"

#include <algorithm>

namespace
{
// OnMakeItem and OnRefineItem both play these two effects, so a changed name shows in both places.
const char* const kSucceededEffect = "qmexp_ef068.ef";
const char* const kFailedEffect = "qmexp_ef069.ef";

GUtString Decimal(long long llValue)
{
    return GUtString(std::to_string(llValue).c_str());
}
} // namespace

// Asks the host for the text with this id and passes pDefault along. Without a host the default
// still goes through SystemText, so the caller gets a text in both cases.
GUtString TCtSkillSystem::_GameString(int iID, const char* pDefault)
{
    return m_pHost ? m_pHost->GameString(iID, pDefault) : SystemText(pDefault);
}

// Without a host the message is dropped and the caller is not told. A method that has to return
// the outcome of the sending, such as AskMakeItem, calls SendToServer itself.
void TCtSkillSystem::_Send(GUtMsg* pMsg)
{
    if (m_pHost)
        m_pHost->SendToServer(pMsg, TRUE);
}

// Counts how often the recipe can be made, as the smallest whole quotient of held by needed over
// materials, AP and money. FALSE means there was nothing to count with: an empty list, recipe 0,
// no table or no row. TRUE can still come with a count of 0. Example: a recipe needs 2 and 5 of
// two materials, 60 AP and 100 money; with 7, 10, 150 and 900 held the quotients are 3, 2, 2 and
// 9, so the count is 2.
BOOL TCtSkillSystem::_CountMakeBound(const TIsItemList& items, unsigned uAP, unsigned uMoney, int iRecipeID,
                                     unsigned& uCount, const TSsSkillTable6Entry** ppRecipe)
{
    // Set before the first return, because GetMaxMakeCount ignores the result and reads the count
    // in any case.
    uCount = 0;
    if (items.empty() || iRecipeID == 0 || !ms_pSkillTable6)
        return FALSE;
    const TSsSkillTable6Entry* pRecipe = ms_pSkillTable6->Find(iRecipeID);
    if (!pRecipe)
        return FALSE;
    if (ppRecipe)
        *ppRecipe = pRecipe;
    unsigned uK = 0;
    bool bMaterials = false;
    for (int i = 0; i < TSsSkillTable6Entry::INPUTS; ++i)
    {
        if (pRecipe->m_iInputItemNo[i] == 0)
            continue;
        // Set before the amounts are compared, so a material that is missing still counts as one.
        // Otherwise the AP or money quotient below would replace the 0 that the shortage leaves.
        bMaterials = true;
        const unsigned uHeld = (unsigned)TCtItemSystem::GetItemCount(items, pRecipe->m_iInputItemNo[i]);
        const unsigned uNeed = (unsigned)pRecipe->m_iInputItemAmount[i];
        // A material of amount 0 must still be there once.
        if ((uNeed > 0 && uHeld < uNeed) || (uNeed == 0 && uHeld == 0))
        {
            // One short material rules the recipe out, whatever bound the earlier ones gave. The 0
            // survives the steps below, since no unsigned quotient is smaller.
            uK = 0;
            break;
        }
        if (uNeed > 0)
        {
            const unsigned uQ = uHeld / uNeed;
            // The shortage check has passed, so uQ is at least 1 here. That is why 0 can stand for
            // "no bound yet".
            if (uK == 0 || uQ < uK)
                uK = uQ;
        }
    }
    const unsigned uInputAP = (unsigned)pRecipe->m_iInputAP;
    // A cost of 0 sets no bound, and skipping it also keeps the division away from zero.
    if (uInputAP > 0)
    {
        const unsigned uQ = uAP / uInputAP;
        // Without materials uK is still 0 and no quotient could be below it, so the AP quotient is
        // taken as it is. With a material bound of 3 and 150 AP at 60 each, the 2 replaces the 3.
        if (!bMaterials || uQ < uK)
            uK = uQ;
    }
    // When AP is needed and uK is 0, money cannot raise the count, so the step is skipped. A
    // recipe without an AP cost goes on even at 0, because money may then be its first bound.
    if (uInputAP == 0 || uK > 0)
    {
        const unsigned uInputMoney = (unsigned)pRecipe->m_iInputMoney;
        if (uInputMoney > 0)
        {
            const unsigned uQ = uMoney / uInputMoney;
            // Without materials the money bound joins the AP bound instead of replacing it.
            if (uQ < uK || (!bMaterials && uInputAP == 0))
                uK = uQ;
        }
    }
    uCount = uK;
    return TRUE;
}

// Returns 0 both when the recipe cannot be looked up and when the player holds too little; the
// caller cannot tell the two apart.
unsigned TCtSkillSystem::GetMaxMakeCount(const TIsItemList& items, unsigned uAP, unsigned uMoney,
                                         int iRecipeID)
{
    unsigned uCount = 0;
    _CountMakeBound(items, uAP, uMoney, iRecipeID, uCount, nullptr);
    return uCount;
}

// Takes the bound from _CountMakeBound and lowers it to the number of items iItemNo that are
// usable at the recipe's item level. A bound of 5 with 3 usable items gives 3.
unsigned TCtSkillSystem::GetMaxMakeCountOfItem(const TIsItemList& items, unsigned uAP, unsigned uMoney,
                                               int iRecipeID, int iItemNo)
{
    unsigned uCount = 0;
    const TSsSkillTable6Entry* pRecipe = nullptr;
    // Without an item system the host has no inventory and no item levels to count against.
    if (!m_pHost || !m_pHost->GetInventory())
        return 0;
    // TRUE also means that pRecipe has been set, so it is read below without a null check.
    if (!_CountMakeBound(items, uAP, uMoney, iRecipeID, uCount, &pRecipe))
        return 0;
    const int iUsable =
        TCtItemSystem::CountUsableItems(items, iItemNo, pRecipe->m_iItemLevel,
                            [this](int iNo) { return m_pHost ? m_pHost->GetItemRow(iNo) : nullptr; });
    // Compared as signed numbers, so a negative iUsable falls below the bound and becomes 0
    // instead of a huge unsigned count.
    return iUsable < (int)uCount ? (unsigned)std::max(iUsable, 0) : uCount;
}

// The result speaks only of the sending. Whether the item was made arrives later as the same
// message type, in OnMakeItem.
BOOL TCtSkillSystem::AskMakeItem(int iSkillID, int iLevel, int iItemNo, int iCount, int iItemID)
{
    TSsMsgMakeItem msg;
    msg.m_iSkillID = iSkillID;
    msg.m_iLevel = iLevel;
    msg.m_iItemNo = iItemNo;
    msg.m_iCount = iCount;
    msg.m_iItemID = iItemID;
    return m_pHost ? m_pHost->SendToServer(&msg, TRUE) : FALSE;
}

void TCtSkillSystem::AskRefineItem(int iItemID, int iRefineValue, int iSupport1, int iSupport2, int iSupport3)
{
    TSsMsgRefineItem msg;
    msg.m_iItemID = iItemID;
    msg.m_iRefineValue = iRefineValue;
    msg.m_iSupport1 = iSupport1;
    msg.m_iSupport2 = iSupport2;
    msg.m_iSupport3 = iSupport3;
    _Send(&msg);
}

// Frees the make screen first, then needs the item's row for its name. A reply without room ends
// with its own notice, before the effect and the recipe are looked at.
void TCtSkillSystem::OnMakeItem(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgMakeItem* pReply = static_cast<TSsMsgMakeItem*>(pMsg);
    if (!m_pHost)
        return;
    // Every reply answers the screen's request, so it stops waiting even when the item is unknown here.
    if (TCtUiMake* pMake = m_pHost->GetMakeScreen())
    {
        pMake->OnMakeResult();
        pMake->SetWaitReply(false);
    }
    const TIsItemTableEntry* pItem = m_pHost->GetItemRow(pReply->m_iItemNo);
    if (!pItem)
        return;
    if (pReply->m_iRoom == 0)
    {
        _AddMessage(_GameString(1041, "No enough space in backpack !"), 0);
        return;
    }
    // The skill row holds one recipe id for each level, counted from 0 in the array: level 3 reads
    // m_iParam[2].
    const TSsSkillTableEntry* pSkill = ms_pSkillTable ? ms_pSkillTable->Find(pReply->m_iSkillID) : nullptr;
    const TSsSkillTable6Entry* pRecipe = nullptr;
    // The level comes from the server; outside the row's levels there is no recipe and the notice stays
    // empty.
    if (pSkill && pReply->m_iLevel >= 1 && pReply->m_iLevel <= (int)kMaxLevel && ms_pSkillTable6)
        pRecipe = ms_pSkillTable6->Find(pSkill->m_iParam[pReply->m_iLevel - 1]);
    GUtString text;
    if (pRecipe)
    {
        const int iType = pRecipe->m_iMakeType;
        // Types 1 and 2 also play an effect on the player; type 0 shows only the notice.
        if (iType == 1 || iType == 2)
            m_pHost->PlayOwnEffect(pReply->m_iCount >= 1 ? kSucceededEffect : kFailedEffect);
        // A count of 1 or more is a success, anything lower a failure. Type 1 with a count of 3
        // gives the 1037 text, the item name and " X 3".
        if (pReply->m_iCount >= 1)
        {
            if (iType == 0)
                text = _GameString(986, "成功製造 ");
            else if (iType == 1)
                text = _GameString(1037, "成功加工 ");
            else if (iType == 2)
                text = _GameString(1038, "成功煉製 ");
            text = text + pItem->m_sName + " X " + Decimal(pReply->m_iCount);
        }
        else if (iType == 0)
            text = pItem->m_sName + _GameString(987, " 製造失敗");
        else if (iType == 1)
            text = pItem->m_sName + _GameString(1053, " 加工失敗");
        else if (iType == 2)
            text = pItem->m_sName + _GameString(1054, " 煉製失敗");
    }
    _AddMessage(text, 0);
}

void TCtSkillSystem::OnRefineItem(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgRefineItem* pReply = static_cast<TSsMsgRefineItem*>(pMsg);
    if (!m_pHost)
        return;
    // The reply reuses the request's message type; an item id of 0 in it means the refining
    // failed.
    const bool bRefined = pReply->m_iItemID != 0;
    m_pHost->PlayOwnEffect(bRefined ? kSucceededEffect : kFailedEffect);
    _AddMessage(bRefined ? _GameString(974, "精練成功") : _GameString(975, "精練失敗"), 0);
}

void TCtSkillSystem::OnOpenRefineItemUI(GUtMsg* pMsg, GUtMsgSource)
{
    TCtUiRefine* pScreen = m_pHost ? m_pHost->GetRefineScreen() : nullptr;
    // A screen that is already open keeps its mode. Otherwise the mode is set before the screen is
    // shown.
    if (!pScreen || pScreen->IsVisible())
        return;
    pScreen->m_iRefineMode = static_cast<TSsMsgOpenRefineItemUI*>(pMsg)->m_iValue;
    pScreen->Visible(TRUE, TRUE);
}

// Appends one entry for each usable level of each repair skill, with the slot, the level and the
// recipe row. The list is not cleared first, so the caller passes an empty one if it wants only
// these.
void TCtSkillSystem::GetAllRepairSkillList(TCtRepairSkillList& list)
{
    if (!m_pPlayer)
        return;
    for (int i = 0; i < PR_SKILL_NUM; ++i)
    {
        const int iSkillID = m_pPlayer->GetSkill(i);
        if (iSkillID == 0)
            continue;
        const TSsSkillTableEntry* pEntry = ms_pSkillTable ? ms_pSkillTable->Find(iSkillID) : nullptr;
        // Skill ids come with the player's data; one without a row is left out.
        if (!pEntry)
        {
            debug_out.DisplayMsg(1, 1, "TCtSkillSystem::GetAllRepairSkillList",
                                 "can't find skill %d in slot %d", iSkillID, i);
            continue;
        }
        if (pEntry->m_iSkillFun != 5)
            continue;
        // The held level is cut to the size of the parameter array and to the skill's cap, so the
        // index below stays inside the row. Held level 4 with a cap of 3 gives levels 1 to 3.
        const int iLevels = std::min({m_pPlayer->GetSkillLv(i), (int)kMaxLevel, pEntry->m_iSkillCap});
        for (int j = 1; j <= iLevels; ++j)
        {
            const int iRecipeID = pEntry->m_iParam[j - 1];
            const TSsSkillTable6Entry* pRecipe = ms_pSkillTable6 ? ms_pSkillTable6->Find(iRecipeID) : nullptr;
            // A missing recipe row costs only its own level; the other levels are still listed.
            if (pRecipe)
                list.push_back({i, j, pRecipe});
            else
                debug_out.DisplayMsg(1, 1, "TCtSkillSystem::GetAllRepairSkillList",
                                     "can't find subskill %d in skill %d", iRecipeID, iSkillID);
        }
    }
}

void TCtSkillSystem::AskRepairItem(int iSkillID, int iLevel, int iItemID)
{
    TSsMsgRepairItem msg;
    msg.m_iSkillID = iSkillID;
    msg.m_iLevel = iLevel;
    msg.m_iItemID = iItemID;
    _Send(&msg);
}

void TCtSkillSystem::AskNpcRepairItem(int iRepairClass, int iItemID)
{
    TSsMsgNpcRepairItem msg;
    msg.m_iRepairClass = iRepairClass;
    msg.m_iItemID = iItemID;
    _Send(&msg);
}

// FALSE means that the sign or the entries did not fit and nothing was sent. TRUE does not mean
// the shop is open: the server's answer comes to OnAskOpenRepairShopRes.
BOOL TCtSkillSystem::AskOpenRepairShop(int iSkillID, int iLevel, const GUtString& sSign,
                                       const std::vector<TSsRepairShopEntry>& entries)
{
    TSsMsgAskOpenRepairShop msg;
    msg.m_iSkillID = iSkillID;
    msg.m_iLevel = iLevel;
    msg.m_sSign = sSign;
    msg.m_Entries = entries;
    if (!TSsFitsItsClass(msg))
    {
        debug_out << "TCtSkillSystem::AskOpenRepairShop(), the sign or the entries do not fit the message\n";
        return FALSE;
    }
    _Send(&msg);
    return TRUE;
}

BOOL TCtSkillSystem::AskRepairInShop(int iOwnerOID, int iItemID)
{
    // The owner must be in the scene and have shop value 3; otherwise nothing is sent and the
    // caller gets FALSE.
    TPrPlayer* pOwner = m_pHost ? m_pHost->FindScenePlayer(iOwnerOID) : nullptr;
    if (!pOwner || pOwner->GetAppearanceAttrObj()->m_iShop.GetValue() != 3)
        return FALSE;
    TSsMsgRepairInShop msg;
    msg.m_iOwnerOID = iOwnerOID;
    msg.m_iItemID = iItemID;
    _Send(&msg);
    return TRUE;
}

// An item id of 0 is passed over without a notice. With an item, the skill id tells the outcome: 0
// is a failure, any other value a success.
void TCtSkillSystem::OnRepairItem(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgRepairItem* pReply = static_cast<TSsMsgRepairItem*>(pMsg);
    if (pReply->m_iItemID == 0)
        return;
    _AddMessage(pReply->m_iSkillID != 0 ? _GameString(1018, "修復成功") : _GameString(973, "修復失敗"), 0);
}

void TCtSkillSystem::OnNpcRepairItem(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgNpcRepairItem* pReply = static_cast<TSsMsgNpcRepairItem*>(pMsg);
    if (pReply->m_iItemID == 0 || !m_pHost)
        return;
    // Here the repair class carries the outcome: 0 means failed, any other value is the key of the
    // cost row.
    if (pReply->m_iRepairClass == 0)
    {
        _AddMessage(_GameString(973, "修復失敗"), 0);
        return;
    }
    TIsItemList* pInventory = m_pHost->GetInventory();
    TIsItemRecord record;
    // FindItem returns 0 when it has found the item. The reply holds only the item's own id, so
    // the record is needed to get the item number and, through it, the name.
    if (!pInventory || pInventory->FindItem(pReply->m_iItemID, record) != 0)
        return;
    const TIsItemTableEntry* pItem = m_pHost->GetItemRow(record.m_iItemNo);
    const TSsRepairTableEntry* pCost =
        ms_pRepairTable ? ms_pRepairTable->Find(pReply->m_iRepairClass) : nullptr;
    // The notice names both the item and its cost, so it is left out when either row is missing.
    if (!pItem || !pCost)
        return;
    const GUtString text = _GameString(1437, "修理") + " " + pItem->m_sName + " " +
                           Decimal(pCost->GetCost()) + _GameString(1047, "Gen");
    _AddMessage(text, 3);
}

void TCtSkillSystem::OnOpenRepairItemUI(GUtMsg*, GUtMsgSource)
{
    TCtUiNpcRepair* pScreen = m_pHost ? m_pHost->GetNpcRepairScreen() : nullptr;
    if (!pScreen || pScreen->IsVisible())
        return;
    pScreen->Visible(TRUE, TRUE);
}

void TCtSkillSystem::OnAskOpenRepairShopRes(GUtMsg* pMsg, GUtMsgSource)
{
    // Result 0 is the success code, so it is turned round into TRUE for the screen.
    if (TCtUiOpenRepairShop* pScreen = m_pHost ? m_pHost->GetOpenRepairShopScreen() : nullptr)
        pScreen->OnOpenShopResult(static_cast<TSsMsgAskOpenRepairShopRes*>(pMsg)->m_iResult == 0 ? TRUE : FALSE);
}

void TCtSkillSystem::OnRepairShopInfo(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgRepairShopInfo* pInfo = static_cast<TSsMsgRepairShopInfo*>(pMsg);
    if (TCtUiGoRepairShop* pScreen = m_pHost ? m_pHost->GetGoRepairShopScreen() : nullptr)
        pScreen->OnRepairShopInfo(pInfo->m_iOwnerOID, pInfo->m_Prices);
}

void TCtSkillSystem::OnRepairInShopRes(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgRepairInShopRes* pReply = static_cast<TSsMsgRepairInShopRes*>(pMsg);
    TCtUiGoRepairShop* pScreen = m_pHost ? m_pHost->GetGoRepairShopScreen() : nullptr;
    // An answer that arrives after the screen was closed is dropped.
    if (pScreen && pScreen->IsOpen())
        pScreen->OnRepairInShopResult(pReply->m_iItemID, pReply->m_iResult);
}
