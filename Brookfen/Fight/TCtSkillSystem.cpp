/*
 * Sets up the client's life-skill system, checks and starts skill use, and answers questions about
 * held skills and skill limits. The constructor registers the incoming message types, and the
 * message map at the end leads each of them to its handler. Requests go out through the host, and
 * their results come back later as messages. The host may be null and the player is null until one
 * is known, so the methods test for both. OnInitialize picks up the player and enables the system.
 * UseSkill turns a skill row into an attack, an aim or a screen.
 */
#include "Brookfen/Fight/TCtSkillSystem.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/Craft/TCtUiOpenRepairShop.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Player/TPrPlayer.h"

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"

#include <algorithm>
#include <cstring>

// Registers the message types that the map at the end of the file handles; the two lists name the
// same types and have to be kept in step. Messages that are only sent, such as TSsMsgLearn, are
// not in it.
TCtSkillSystem::TCtSkillSystem(GDsApp* pApp, TCtSkillHost* pHost) : TSsSkillSystem(pApp), m_pHost(pHost)
{
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgMakeItem>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgRepairItem>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgRefineItem>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgOpenRefineItemUI>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgGetShopItemsResult>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgBuyResult>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgSellResult>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgCloseShop>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgLearnResult>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgAskOpenRepairShopRes>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgRepairInShopRes>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgRepairShopInfo>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgGMLoadTable>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgOpenRepairItemUI>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgNpcRepairItem>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgOpenLimitOverUI>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgBoughtResult>);
    RegisterMsg(new GUtSerialFactEntryT<TSsMsgSoldResult>);
}

TCtSkillSystem::~TCtSkillSystem() = default;

void TCtSkillSystem::OnInitialize()
{
    // Without an own player m_pPlayer keeps the value it had, so an earlier player is not replaced
    // by null.
    if (TPrPlayer* pOwn = m_pHost ? m_pHost->GetOwnPlayer() : nullptr)
        m_pPlayer = pOwn;
    if (m_pHost)
        m_pHost->LoadShortcuts();
    Enable();
}

// An amount stored in m_TradeMoney for this key wins over the listed price. Without one the price
// of the last listing is used, which is -1 when the item is not on offer.
int TCtSkillSystem::GetTradeMoney(int iKey)
{
    auto it = m_TradeMoney.find(iKey);
    return it == m_TradeMoney.end() ? GetTradePrice(iKey) : it->second;
}

void TCtSkillSystem::_AddMessage(const GUtString& text, int iColour)
{
    if (m_pHost)
        m_pHost->AddMessage(text, iColour);
}

// Sends only for a skill that is in the learnable list of this kind, and returns at the first
// match, so one call sends at most one request. The answer arrives in OnLearnResult.
void TCtSkillSystem::AskLearn(int iSkillID, int iKind)
{
    if (!m_pHost)
        return;
    for (const TSsSkillInfo& info : GetLearnableSkillList(m_pPlayer, iKind))
        if (info.iSkillID == iSkillID)
        {
            TSsMsgLearn msg;
            msg.m_iSkillID = iSkillID;
            m_pHost->SendToServer(&msg, TRUE);
            return;
        }
}

// The check ignores the level and the number of open robot slots, so a skill in a closed slot can
// still be forgotten.
void TCtSkillSystem::AskForget(int iSkillID)
{
    if (!m_pHost || !IsSkillHeld(m_pPlayer, iSkillID))
        return;
    TSsMsgForget msg;
    msg.m_iSkillID = iSkillID;
    m_pHost->SendToServer(&msg, TRUE);
}

// Looks through the normal slots, then the open robot slots, then the extra skill. The extra skill
// has no level to compare and matches at any iLevel.
BOOL TCtSkillSystem::HasSkillAtLevel(TPrPlayer* pPlayer, int iSkillID, int iLevel)
{
    if (!pPlayer || iSkillID == 0)
        return FALSE;
    // Held level 3 passes for 2 and 3 but not for 4. The test above 0 keeps an entry of level 0
    // from passing when iLevel is 0 or less.
    auto atLevel = [iLevel](int iHeld) { return iHeld > 0 && iHeld >= iLevel; };
    for (int i = 0; i < PR_SKILL_NUM; ++i)
        if (pPlayer->GetSkill(i) == iSkillID && atLevel(pPlayer->GetSkillLv(i)))
            return TRUE;
    // Clamped to the size of the robot slots, so a value out of range from the player's data
    // cannot lead the loop past them.
    const int iSlots = std::clamp(pPlayer->GetAttr29Plus5(), 0, (int)PR_ROBOT_FORM_SKILL_NUM);
    for (int i = 0; i < iSlots; ++i)
        if (pPlayer->GetRobotFormSkillID(i) == iSkillID && atLevel(pPlayer->GetRobotFormSkillLv(i)))
            return TRUE;
    return pPlayer->GetExtraSkill() == iSkillID ? TRUE : FALSE;
}

// Unlike HasSkillAtLevel, this looks at all robot slots and at no level.
BOOL TCtSkillSystem::IsSkillHeld(TPrPlayer* pPlayer, int iSkillID)
{
    if (!pPlayer || iSkillID == 0)
        return FALSE;
    for (int i = 0; i < PR_SKILL_NUM; ++i)
        if (pPlayer->GetSkill(i) == iSkillID)
            return TRUE;
    for (int i = 0; i < PR_ROBOT_FORM_SKILL_NUM; ++i)
        if (pPlayer->GetRobotFormSkillID(i) == iSkillID)
            return TRUE;
    return pPlayer->GetExtraSkill() == iSkillID ? TRUE : FALSE;
}

// Checks in order that the player is alive, holds the skill at this level, that the skill has a
// row and that the level lies inside it. Only then is the level's parameter read and, by the kind
// in m_iSkillFun, handed on. A dead player gets a notice; the other failed checks show none.
void TCtSkillSystem::UseSkill(int iSkillID, int iLevel)
{
    if (!m_pHost)
        return;
    if (m_pPlayer && m_pPlayer->IsDead())
    {
        _AddMessage(m_pHost->GameString(469, "u can't use skill in dead state"), 3);
        return;
    }
    if (!HasSkillAtLevel(m_pPlayer, iSkillID, iLevel))
        return;
    const TSsSkillTableEntry* pRow = ms_pSkillTable ? ms_pSkillTable->Find(iSkillID) : nullptr;
    if (!pRow)
        return;
    // The level comes from screens and saved shortcuts; the parameter is read only inside the row.
    if (iLevel < 1 || iLevel > std::min((int)kMaxLevel, pRow->m_iSkillCap))
    {
        debug_out << "TCtSkillSystem::UseSkill(), skill " << iSkillID << " level " << iLevel << " out of range\n";
        return;
    }
    const int iParam = pRow->m_iParam[iLevel - 1];
    switch (pRow->m_iSkillFun)
    {
    case 0:
    {
        const TFsSkillTable1* pFight = GetSkillTable1();
        const TFsSkillTable1Entry* pFightRow = pFight ? pFight->Find(iParam) : nullptr;
        if (!pFightRow)
            return;
        const int t = pFightRow->m_iTargetType;
        // These four target types attack at once; the others make the player aim first.
        if (t == 1 || t == 12 || t == 13 || t == 14)
            m_pHost->AskAttack(iParam);
        else
            m_pHost->AimSkill(iParam);
        return;
    }
    case 3:
        m_pHost->OpenMakeScreen(iParam, iSkillID, iLevel);
        return;
    case 5:
        m_pHost->OpenRepairScreen(iParam, iSkillID, iLevel);
        return;
    case 8:
    case 9:
        // A personal message blocks opening a shop, here and for the repair shop in case 11.
        if (m_pPlayer && !m_pPlayer->GetPlayerMessage().IsEmpty())
        {
            _AddMessage(m_pHost->GameString(1329, "Please clear personal message first !"), 0);
            return;
        }
        if (m_pHost->IsShopScreenVisible())
            return;
        // Kind 8 opens the screen in mode 0 and kind 9 in mode 1.
        m_pHost->OpenShopScreen(iSkillID, iLevel, pRow->m_iSkillFun == 8 ? 0 : 1, iParam);
        return;
    case 11:
    {
        if (m_pPlayer && !m_pPlayer->GetPlayerMessage().IsEmpty())
        {
            _AddMessage(m_pHost->GameString(1329, "Please clear personal message first !"), 0);
            return;
        }
        // The screen gets every repair recipe the player can use, not just those of the skill that
        // opened it.
        TCtRepairSkillList recipes;
        GetAllRepairSkillList(recipes);
        if (TCtUiOpenRepairShop* pScreen = m_pHost->GetOpenRepairShopScreen())
            pScreen->Open(iSkillID, iLevel, (unsigned)iParam, recipes);
        return;
    }
    default:
        return;
    }
}

// The robot count is the player attribute alone. The normal count is the table's number for
// attribute 1 plus attribute 30: 10 from the table and 2 from the attribute give 12, where
// GetBaseMaxSkillCount gives 10.
int TCtSkillSystem::GetMaxSkillCount(BOOL bRobot) const
{
    if (!m_pPlayer)
        return 0;
    if (bRobot)
        return m_pPlayer->GetAttr29Plus5();
    const int iJob = ms_pSkillTableMaxSkill ? ms_pSkillTableMaxSkill->GetMaxSkillCount(m_pPlayer->GetAttr(1)) : 0;
    return iJob + m_pPlayer->GetAttr(30);
}

int TCtSkillSystem::GetBaseMaxSkillCount(BOOL bRobot) const
{
    if (!m_pPlayer)
        return 0;
    if (bRobot)
        return 5;
    return ms_pSkillTableMaxSkill ? ms_pSkillTableMaxSkill->GetMaxSkillCount(m_pPlayer->GetAttr(1)) : 0;
}

namespace
{
// A bare file name: no folder part, drive, parent step or control character.
bool IsPlainName(const GUtString& sName)
{
    const char* p = sName.c_str();
    const size_t uLength = std::strlen(p);
    // The two lengths differ when the name holds a zero byte: the part behind it would escape the
    // checks, which stop at the first zero. Two dots are refused anywhere, so "a..b" fails as well
    // as "..".
    if (uLength == 0 || (int)uLength != sName.Length() || std::strcmp(p, ".") == 0 || std::strstr(p, ".."))
        return false;
    for (size_t i = 0; i < uLength; ++i)
    {
        // Read as unsigned, because bytes from 0x80 up could otherwise be negative, fall below
        // 0x20 and make names in multi-byte text fail.
        const unsigned char c = (unsigned char)p[i];
        if (c == '/' || c == '\\' || c == ':' || c < 0x20)
            return false;
    }
    return true;
}
} // namespace

// The name comes from a message in OnGMLoadTable, so only a file directly in the table folder can
// be named. "skill.txt" is joined to the folder, while "sub/skill.txt" is logged and refused.
BOOL TCtSkillSystem::ReloadSkillTable(const GUtString& sFileName, BOOL bFullPath)
{
    if (bFullPath)
    {
        debug_out << "TCtSkillSystem::ReloadSkillTable(), a full path is refused: " << sFileName.c_str() << "\n";
        return FALSE;
    }
    if (!IsPlainName(sFileName))
    {
        debug_out << "TCtSkillSystem::ReloadSkillTable(), not a plain table name: " << sFileName.c_str() << "\n";
        return FALSE;
    }
    return LoadSkillTable(g_sTableFolder + sFileName, TRUE);
}

void TCtSkillSystem::OnLearnResult(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgLearnResult* pResult = static_cast<TSsMsgLearnResult*>(pMsg);
    const TSsSkillTableEntry* pRow = ms_pSkillTable ? ms_pSkillTable->Find(pResult->m_iSkillID) : nullptr;
    if (pRow && m_pHost)
    {
        GUtString text = pRow->m_sSkillName;
        // The level-up flag counts only together with success; a failed level-up shows the same
        // text as a failed learning.
        if (pResult->m_bSuccess && pResult->m_bLevelUp)
            text = text + m_pHost->GameString(458, " level up succeed!");
        else if (pResult->m_bSuccess)
            text = text + m_pHost->GameString(459, " learn succeed!");
        else
            text = text + m_pHost->GameString(460, " learn fail!");
        _AddMessage(text, 3);
    }
    // Outside the block above, so the screen is refreshed even when the skill has no row or the
    // learning failed.
    if (m_pHost)
        m_pHost->RefreshSkillScreen();
}

void TCtSkillSystem::OnGMLoadTable(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgGMLoadTable* pLoad = static_cast<TSsMsgGMLoadTable*>(pMsg);
    if (ReloadSkillTable(pLoad->m_sFileName, pLoad->m_bFullPath))
        _AddMessage("Client load ss table OK!", 0);
    else
        _AddMessage("Client failed to load ss table!", 0);
}

void TCtSkillSystem::OnOpenLimitOverUI(GUtMsg*, GUtMsgSource)
{
    if (m_pHost)
        m_pHost->ShowLimitOver();
}

// Many of these handlers are defined in TCtSkillServices.cpp and TCtSkillShops.cpp; this is the
// one map for the whole class.
GUT_BEGIN_MSG_MAP(TCtSkillSystem)
GUT_MSG_MAP_ENTRY(TSsMsgLearnResult, &TCtSkillSystem::OnLearnResult)
GUT_MSG_MAP_ENTRY(TSsMsgGMLoadTable, &TCtSkillSystem::OnGMLoadTable)
GUT_MSG_MAP_ENTRY(TSsMsgOpenLimitOverUI, &TCtSkillSystem::OnOpenLimitOverUI)
GUT_MSG_MAP_ENTRY(TSsMsgMakeItem, &TCtSkillSystem::OnMakeItem)
GUT_MSG_MAP_ENTRY(TSsMsgRefineItem, &TCtSkillSystem::OnRefineItem)
GUT_MSG_MAP_ENTRY(TSsMsgOpenRefineItemUI, &TCtSkillSystem::OnOpenRefineItemUI)
GUT_MSG_MAP_ENTRY(TSsMsgRepairItem, &TCtSkillSystem::OnRepairItem)
GUT_MSG_MAP_ENTRY(TSsMsgNpcRepairItem, &TCtSkillSystem::OnNpcRepairItem)
GUT_MSG_MAP_ENTRY(TSsMsgOpenRepairItemUI, &TCtSkillSystem::OnOpenRepairItemUI)
GUT_MSG_MAP_ENTRY(TSsMsgAskOpenRepairShopRes, &TCtSkillSystem::OnAskOpenRepairShopRes)
GUT_MSG_MAP_ENTRY(TSsMsgRepairShopInfo, &TCtSkillSystem::OnRepairShopInfo)
GUT_MSG_MAP_ENTRY(TSsMsgRepairInShopRes, &TCtSkillSystem::OnRepairInShopRes)
GUT_MSG_MAP_ENTRY(TSsMsgGetShopItemsResult, &TCtSkillSystem::OnGetShopItemsResult)
GUT_MSG_MAP_ENTRY(TSsMsgBuyResult, &TCtSkillSystem::OnBuyResult)
GUT_MSG_MAP_ENTRY(TSsMsgSellResult, &TCtSkillSystem::OnSellResult)
GUT_MSG_MAP_ENTRY(TSsMsgBoughtResult, &TCtSkillSystem::OnBoughtResult)
GUT_MSG_MAP_ENTRY(TSsMsgSoldResult, &TCtSkillSystem::OnSoldResult)
GUT_MSG_MAP_ENTRY(TSsMsgCloseShop, &TCtSkillSystem::OnCloseShop)
GUT_END_MSG_MAP()
