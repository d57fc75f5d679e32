/*
 * Prepares the recruitment screens for tests and feeds them by passing hand-made server messages
 * to the real systems. SetUp loads the scene table before it fetches the five screens. After that,
 * Page and FullPage deliver lists of keys, Deliver sends the full entry behind a key, and Party
 * sets up a group. TakeNotices gives back the messages that the UI collected on the way.
 */
#pragma once
// The recruitment screens over the social stage: the real recruitment and party systems with their sends
// kept, board pages and entries delivered as the server sends them, and a scene-file table whose region
// 21 has a row and region 22 none.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Social/Qm_GroupMsg.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"
#include "Brookfen/Ui/Social/TCtUiRecruit.h"
#include "Brookfen/Ui/Social/TCtUiRecruitDialog.h"
#include "Brookfen/Ui/Social/TCtUiRecruitPop.h"
#include "KLib/Utility/GUtTable.h"
#include "support/GroupFixtures.h"
#include "support/SocialScreenFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
class RecruitScreenTest : public SocialScreenTest
{
  protected:
    enum
    {
        kOwn = 5002,
        kRegion = 21,
        kNoRowRegion = 22,
    };

    void SetUp() override
    {
        SocialScreenTest::SetUp();
        // The table is a single row of 84 cells: the region number, its name, then "Area0" to
        // "Area3" in cells 2 to 5. The remaining cells stay "0".
        std::vector<std::string> vCells(84, "0");
        vCells[0] = std::to_string(kRegion);
        vCells[1] = "Fen";
        for (int k = 0; k < 4; ++k)
            vCells[2 + k] = "Area" + std::to_string(k);
        // The table stays owned here and is freed when SetUp ends.
        std::unique_ptr<GUtTableListData> pTable(MakeTable(0, {1, 84}, vCells));
        ASSERT_TRUE(m_pStage->Data().m_SceneFNTable.LoadTable(pTable.get()));
        // The numbers are the ids under which the screens are looked up. The checks below end
        // SetUp at the first one that is missing.
        m_pBoard = Screen<TCtUiGroupRecruit>(93);
        m_pEditor = Screen<TCtUiRecruit>(94);
        m_pPop = Screen<TCtUiRecruitPop>(95);
        m_pDialog = Screen<TCtUiRecruitDialog>(96);
        m_pCommon = Screen<TCtUiCommonDialog>(4);
        ASSERT_NE(nullptr, m_pBoard);
        ASSERT_NE(nullptr, m_pEditor);
        ASSERT_NE(nullptr, m_pPop);
        ASSERT_NE(nullptr, m_pDialog);
        ASSERT_NE(nullptr, m_pCommon);
    }
    Qm::CGroupSystemCT& Recruits() { return *m_Factory.m_pRecruits; }
    // A page of the board: total entries and the keys (ids, version 0) of page iPage.
    void Page(unsigned int uTotal, int iPage, const std::vector<int>& vIDs)
    {
        Qm::SGroupMessageGetRecruitPage msg;
        msg.m_uTotal = uTotal;
        msg.m_iPage = iPage;
        // A page carries at most five keys; further ids are dropped, and slots without an id keep
        // their default.
        for (size_t k = 0; k < vIDs.size() && k < 5; ++k)
            msg.m_aKeys[k].m_iRecruitID = vIDs[k];
        EXPECT_EQ(1, Recruits().HandleMsg(&msg, nullptr));
    }
    // The page holding ids first, first + 1, ... of an board of uTotal entries.
    void FullPage(unsigned int uTotal, int iPage)
    {
        std::vector<int> vIDs;
        // With uTotal 7, page 0 holds ids 100 to 104. Page 1 holds 105 and 106, because the next
        // index, 7, is no longer below the total.
        for (int k = 0; k < 5 && iPage * 5 + k < (int)uTotal; ++k)
            vIDs.push_back(100 + iPage * 5 + k);
        Page(uTotal, iPage, vIDs);
    }
    Qm::SGroupRecruit Entry(int iID, const char* pParty, const char* pLeader)
    {
        // The fixed values make a complete entry in the region that has a table row; a test can
        // change the copy it gets before passing it to Deliver.
        Qm::SGroupRecruit e;
        e.m_Key.m_iRecruitID = iID;
        e.m_sGroupName = pParty;
        e.m_sLeaderName = pLeader;
        e.m_iRank1 = 12;
        e.m_iRank2 = 3;
        e.m_iJob = 1;
        e.m_iRegion = kRegion;
        e.m_iSceneIndex = 2;
        e.m_iWantedCount = 2;
        return e;
    }
    void Deliver(const Qm::SGroupRecruit& e)
    {
        Qm::SGroupMessageGetRecruit msg;
        msg.m_Recruit = e;
        EXPECT_EQ(1, Recruits().HandleMsg(&msg, nullptr));
    }
    void Party(int iGroup, const std::vector<unsigned int>& vMembers)
    {
        // The own player's id 5002 is named "Hero", while another id such as 7 becomes "m7".
        std::vector<std::pair<unsigned int, std::string>> members;
        for (unsigned int u : vMembers)
            members.push_back({u, u == (unsigned int)kOwn ? "Hero" : "m" + std::to_string(u)});
        TGpMsgG2CUpdate msg = MakeGroupUpdate(iGroup, members);
        // All six member slots get the region, however many members the group has.
        for (int i = 0; i < 6; ++i)
            msg.m_Info.m_aiMemberValue[i] = kRegion;
        m_Factory.m_pGroups->HandleMsg(&msg, nullptr);
    }
    static std::string Notice(int iID, const char* pUtf8)
    {
        // The text is looked up by id, with the converted pUtf8 as the second argument, and "3 "
        // is put before it.
        return "3 " + std::string(GameString(iID, SystemText(pUtf8).c_str()).c_str());
    }
    std::vector<std::string> TakeNotices()
    {
        // Clearing after the copy means that each call returns only the messages added since the
        // one before.
        std::vector<std::string> out = m_pUi->m_Messages;
        m_pUi->m_Messages.clear();
        return out;
    }
    static std::string Str(const GUtString& s) { return s.c_str(); }

    TCtUiGroupRecruit* m_pBoard = nullptr;
    TCtUiRecruit* m_pEditor = nullptr;
    TCtUiRecruitPop* m_pPop = nullptr;
    TCtUiRecruitDialog* m_pDialog = nullptr;
    TCtUiCommonDialog* m_pCommon = nullptr;
};
} // namespace qmtest
