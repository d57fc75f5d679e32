/*
 * Checks the player's learn and forget requests on the client before they go to the server, and
 * shows the server's answers. Requests leave through m_pHost and replies come back through the
 * message map at the end, which leads to the chat line and the screen refresh. The skill limits
 * are computed from the player's attributes and the shared skill tables. Host, player and tables
 * may each be null, and the methods then do nothing or count that part as 0.
 */
#include "Brookfen/TCtSkillSystem.h"

#include "Brookfen/TCtCommonData.h"
#include "Brookfen/TPrPlayer.h"

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"

#include <cstring>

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
    Enable();
}

int TCtSkillSystem::GetTradeMoney(int iKey)
{
    // Uses find, not operator[], so that asking for an unknown key does not add an entry; -1 keeps
    // a stored 0 distinguishable.
    auto it = m_TradeMoney.find(iKey);
    return it == m_TradeMoney.end() ? -1 : it->second;
}

void TCtSkillSystem::_AddMessage(const GUtString& text, int iColour)
{
    if (m_pHost)
        m_pHost->AddMessage(text, iColour);
}

void TCtSkillSystem::AskLearn(int iSkillID, int iKind)
{
    if (!m_pHost)
        return;
    for (const TSsSkillInfo& info : GetLearnableSkillList(m_pPlayer, iKind))
        if (info.iSkillID == iSkillID)
        {
            TSsMsgLearn msg;
            msg.m_iSkillID = iSkillID;
            // The message is a local, so the host must be done with the pointer when SendToServer
            // returns. The return after it keeps a skill listed twice from being asked for twice.
            m_pHost->SendToServer(&msg, TRUE);
            return;
        }
}

void TCtSkillSystem::AskForget(int iSkillID)
{
    if (!m_pHost || !m_pPlayer)
        return;
    bool bHeld = false;
    // The test against 0 keeps skill id 0 from matching a slot that holds 0.
    for (int i = 0; i < PR_SKILL_NUM && !bHeld; ++i)
        bHeld = m_pPlayer->GetSkill(i) == iSkillID && iSkillID != 0;
    if (!bHeld)
        return;
    TSsMsgForget msg;
    msg.m_iSkillID = iSkillID;
    m_pHost->SendToServer(&msg, TRUE);
}

// In robot form the limit is attribute 29 plus 5. Otherwise it is the table's count for attribute
// 1 plus attribute 30: a table count of 10 and a bonus of 2 give 12. Without the table only the
// bonus counts.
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
    // The length comparison catches a name with an embedded zero byte, where strlen stops early.
    // Two dots are refused anywhere, so "a..b" fails as well.
    if (uLength == 0 || (int)uLength != sName.Length() || std::strcmp(p, ".") == 0 || std::strstr(p, ".."))
        return false;
    for (size_t i = 0; i < uLength; ++i)
    {
        // Unsigned, so that bytes from 0x80 up do not turn negative and fail the control-character
        // test.
        const unsigned char c = (unsigned char)p[i];
        if (c == '/' || c == '\\' || c == ':' || c < 0x20)
            return false;
    }
    return true;
}
} // namespace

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
    // The name is simply appended to the table folder, so it must have passed IsPlainName first;
    // "../x" would otherwise leave the folder.
    return LoadSkillTable(g_sTableFolder + sFileName, TRUE);
}

void TCtSkillSystem::OnLearnResult(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgLearnResult* pResult = static_cast<TSsMsgLearnResult*>(pMsg);
    const TSsSkillTableEntry* pRow = ms_pSkillTable ? ms_pSkillTable->Find(pResult->m_iSkillID) : nullptr;
    if (pRow && m_pHost)
    {
        GUtString text = pRow->m_sSkillName;
        // The level-up flag counts only together with success; a failure reads as a failed learn
        // whatever the flag says.
        if (pResult->m_bSuccess && pResult->m_bLevelUp)
            text = text + m_pHost->GameString(458, " level up succeed!");
        else if (pResult->m_bSuccess)
            text = text + m_pHost->GameString(459, " learn succeed!");
        else
            text = text + m_pHost->GameString(460, " learn fail!");
        _AddMessage(text, 3);
    }
    // Refreshed even when the skill is not in the table, so that the screen does not go on waiting
    // for an answer that has come.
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

GUT_BEGIN_MSG_MAP(TCtSkillSystem)
GUT_MSG_MAP_ENTRY(TSsMsgLearnResult, &TCtSkillSystem::OnLearnResult)
GUT_MSG_MAP_ENTRY(TSsMsgGMLoadTable, &TCtSkillSystem::OnGMLoadTable)
GUT_END_MSG_MAP()
