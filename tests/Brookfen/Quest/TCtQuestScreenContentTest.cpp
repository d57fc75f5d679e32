/*
 * Checks the data behind the quest log, the NPC quest list and the quest dialog, without drawing
 * them. The screens are first looked up through the quest system, then filled and cleared
 * directly. What matters is which entries the list accepts, when the log becomes dirty, and which
 * values a clear resets or keeps.
 */
#include "Brookfen/Quest/TCtQuestScreenContent.h"

#include "Brookfen/Quest/CQuestScreens.h"
#include "support/LogCapture.h"
#include "support/QuestScreenFixtures.h"

#include <gtest/gtest.h>

namespace
{
class TCtQuestScreenContentTest : public QuestScreenFixture
{
};

TCtQuestListEntry ListEntry(int iQuestID, int iState, const char* pTitle = "")
{
    TCtQuestListEntry e;
    e.m_iQuestID = iQuestID;
    e.m_iState = iState;
    e.m_sTitle = GUtString(pTitle);
    return e;
}
} // namespace

TEST_F(TCtQuestScreenContentTest, TheQuestSideFindsTheThreeScreensByTheirIds)
{
    EXPECT_NE(nullptr, Log());
    EXPECT_NE(nullptr, List());
    EXPECT_NE(nullptr, Dialog());
    EXPECT_EQ(Log(), Quest::FindQuestLog(&m_System));
    EXPECT_EQ(List(), Quest::FindQuestDialogList(&m_System));
    EXPECT_EQ(Dialog(), Quest::FindQuestDialog(&m_System));
    TestQuestSystem without;
    // A system without the screens and a null system both yield null, so callers have to test the
    // result.
    EXPECT_EQ(nullptr, Quest::FindQuestLog(&without));
    EXPECT_EQ(nullptr, Quest::FindQuestDialog(nullptr));
}

TEST_F(TCtQuestScreenContentTest, TheListKeepsTheFirstEntryOfAQuestAndOnlyListStates)
{
    TCtUiQuestDialogList& list = *List();
    LogCapture log;
    EXPECT_TRUE(list.AddEntry(ListEntry(7, 0, "first")));
    EXPECT_FALSE(list.AddEntry(ListEntry(7, 2, "second")));
    EXPECT_TRUE(list.AddEntry(ListEntry(8, 3)));
    // A second entry for the same quest is refused silently, and state 3 is still valid. Only a
    // state outside 0 to 3 is logged, as the loop below shows.
    EXPECT_TRUE(log.Messages().empty());
    for (int iState : {-1, 4, 7})
    {
        EXPECT_FALSE(list.AddEntry(ListEntry(9, iState))) << iState;
        EXPECT_TRUE(log.Saw("quest 9: state " + std::to_string(iState))) << iState;
    }
    ASSERT_EQ(2u, list.GetEntries().size());
    EXPECT_STREQ("first", list.GetEntries()[0].m_sTitle.c_str());
    EXPECT_EQ(0, list.GetEntries()[0].m_iState);
    EXPECT_EQ(8, list.GetEntries()[1].m_iQuestID);

    list.SetNPC(300015);
    list.SetTalkTarget(44, true);
    list.SetTitle(GUtString("Elder"));
    EXPECT_EQ(300015, list.GetGlobalNPCID());
    EXPECT_EQ(44, list.GetTalkNPC());
    EXPECT_TRUE(list.CanTalk());
    EXPECT_STREQ("Elder", list.GetTitle().c_str());
    list.ClearEntries();
    EXPECT_TRUE(list.GetEntries().empty());
    // Quest 7 is accepted again, so clearing must also forget which quests were listed.
    EXPECT_TRUE(list.AddEntry(ListEntry(7, 1)));
}

TEST_F(TCtQuestScreenContentTest, ClearingALogEntryKeepsItsCompletionMark)
{
    TCtUiQuestLog& log = *Log();
    EXPECT_FALSE(log.IsDirty());
    TCtQuestLogEntry* p = log.AddQuestEntry(1002);
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(log.IsDirty());
    log.ClearDirty();
    // Adding a known quest returns the existing entry and leaves the log unchanged, so it must not
    // become dirty again.
    EXPECT_EQ(p, log.AddQuestEntry(1002));
    EXPECT_FALSE(log.IsDirty());
    log.AddQuestEntry(1001);
    // Entries are ordered by quest id, not by arrival: 1001 was added after 1002 but comes first.
    EXPECT_EQ(1001, log.GetEntries().begin()->first);
    EXPECT_EQ(nullptr, log.FindQuestEntry(5));

    // The pointer was taken before 1001 was added and is still used here, so adding an entry must
    // not move the others.
    p->m_sTitle = GUtString("t");
    p->m_sDescription = GUtString("d");
    p->m_sTarget = GUtString("g");
    p->m_sProvider = GUtString("p");
    p->m_sReceiver = GUtString("r");
    p->m_vRewards.push_back(TCtQuestLogReward{GUtString("x"), 3});
    p->m_vSelectableRewards.push_back(TCtQuestLogReward{GUtString("y"), 0});
    p->m_mapLines[2].m_sText = GUtString("line");
    p->m_iListGroup = 4;
    p->m_iRewardGroup = 5;
    p->m_iSelectRewardGroup = 6;
    p->m_bCompleteShown = true;
    // The second pass clears an entry that is already empty and must end in the same state.
    for (int i = 0; i < 2; ++i)
    {
        p->Clear();
        EXPECT_TRUE(p->m_sTitle.IsEmpty() && p->m_sDescription.IsEmpty() && p->m_sTarget.IsEmpty());
        EXPECT_TRUE(p->m_sProvider.IsEmpty() && p->m_sReceiver.IsEmpty());
        EXPECT_TRUE(p->m_vRewards.empty() && p->m_vSelectableRewards.empty() && p->m_mapLines.empty());
        // -1 means no group. 0 would not do, as it could be a group of its own.
        EXPECT_EQ(-1, p->m_iListGroup);
        EXPECT_EQ(-1, p->m_iRewardGroup);
        EXPECT_EQ(-1, p->m_iSelectRewardGroup);
        // The one field a clear leaves alone; it was set to true above and has to survive both
        // passes.
        EXPECT_TRUE(p->m_bCompleteShown);
    }
    EXPECT_TRUE(log.RemoveQuestEntry(1002));
    EXPECT_FALSE(log.RemoveQuestEntry(1002));
    EXPECT_EQ(nullptr, log.FindQuestEntry(1002));
}

TEST_F(TCtQuestScreenContentTest, AClearedDialogContentReadsAsAnOfferedQuestWithoutId)
{
    TCtUiQuestDialog& dialog = *Dialog();
    EXPECT_FALSE(dialog.IsContentDirty());
    EXPECT_EQ(-1, dialog.GetSelectedReward());
    // This reference is read again after the clear, so the dialog has to reset this same content
    // object in place.
    TCtQuestDialogContent& c = dialog.GetContent();
    c.m_sTitle = GUtString("t");
    c.m_sDescription = GUtString("d");
    c.m_sTarget = GUtString("g");
    c.m_vRewards.push_back(TCtQuestLogReward{GUtString("x"), 3});
    c.m_vSelectableRewards.push_back(TCtQuestLogReward{GUtString("y"), 0});
    c.m_mapLines[0].m_sText = GUtString("line");
    c.m_iQuestID = 1001;
    c.m_iRewardGroup = 2;
    c.m_iSelectRewardGroup = 3;
    c.m_iStage = 2;
    dialog.SetContentDirty();
    EXPECT_TRUE(dialog.IsContentDirty());
    dialog.ClearContent();
    EXPECT_TRUE(c.m_sTitle.IsEmpty() && c.m_sDescription.IsEmpty() && c.m_sTarget.IsEmpty());
    EXPECT_TRUE(c.m_vRewards.empty() && c.m_vSelectableRewards.empty() && c.m_mapLines.empty());
    // The quest id and the stage go back to 0, while the reward groups and the selected reward go
    // back to -1.
    EXPECT_EQ(0, c.m_iQuestID);
    EXPECT_EQ(0, c.m_iStage);
    EXPECT_EQ(-1, c.m_iRewardGroup);
    EXPECT_EQ(-1, c.m_iSelectRewardGroup);
    EXPECT_EQ(-1, dialog.GetSelectedReward());
}
