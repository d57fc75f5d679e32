#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSystem.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A board whose player may or may not speak in a group or a guild.
class MembershipBoard : public TCtUiMsgBoard
{
  public:
    explicit MembershipBoard(GUiView* pParent) : TCtUiMsgBoard(pParent) {}
    BOOL m_bInGroup = FALSE;
    BOOL m_bHasGuild = FALSE;

  protected:
    BOOL IsInGroup() override { return m_bInGroup; }
    BOOL HasGuild() override { return m_bHasGuild; }
};

class TCtUiMsgBoardTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pSavedData = g_pCommonData;
        g_pCommonData = &m_Data;
    }
    void TearDown() override
    {
        g_pCommonData = m_pSavedData;
        UiFixture::TearDown();
    }
    static std::vector<std::string> Texts(GUiMessageBoardEx& list)
    {
        std::vector<std::string> v;
        for (GUtString* p = list.GetFirstMessageString(); p; p = list.GetNextMessageString())
            v.push_back(p->c_str());
        return v;
    }
    static std::vector<int> Groups(GUiMessageBoardEx& list)
    {
        std::vector<int> v;
        for (GUiMessageListDataEx* p = list.GetFirstMessageListData(); p; p = list.GetNextMessageListData())
            v.push_back(p->m_iGroupID);
        return v;
    }

    TCtCommonData m_Data;
    TCtCommonData* m_pSavedData = nullptr;
};

TEST_F(TCtUiMsgBoardTest, ScreenFiveIsTheBoardAndTheUiSystemReachesIt)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    EXPECT_EQ(nullptr, ui.GetMessageBoard());
    EXPECT_EQ(0, ui.AddMessage("lost", 0)) << "no board before the second pass";
    EXPECT_FALSE(ui.IsEditHaveWord());
    ui.ClearMessages();
    ui.CreateAllUI(0);
    ui.CreateAllUI(1);
    auto* pBoard = dynamic_cast<TCtUiMsgBoard*>(ui.Get(TCTGAMEUISYSTEM_TALKBOARD));
    ASSERT_NE(nullptr, pBoard);
    EXPECT_EQ(pBoard, ui.GetMessageBoard());
    EXPECT_EQ(&ui, pBoard->GetUISystem());
    EXPECT_FALSE(pBoard->IsVisible());
    ASSERT_NE(nullptr, pBoard->GetMessageList());
    ASSERT_NE(nullptr, pBoard->GetInputLine());

    EXPECT_EQ(1, ui.AddMessage("hello", 2));
    EXPECT_EQ(1, ui.AddMessage("%s%n%x", 7));
    EXPECT_EQ((std::vector<std::string>{"hello", "%s%n%x"}), Texts(*pBoard->GetMessageList()));
    ui.ClearMessages();
    EXPECT_EQ(0, pBoard->GetMessageList()->CurMessageSize());

    EXPECT_FALSE(ui.IsEditHaveWord());
    pBoard->GetInputLine()->Text("a");
    EXPECT_TRUE(ui.IsEditHaveWord());
    EXPECT_TRUE(pBoard->IsInputView(pBoard->GetInputLine()));
    EXPECT_FALSE(pBoard->IsInputView(pBoard));
    EXPECT_FALSE(pBoard->IsInputView(nullptr));
    pBoard->FocusInput();
    EXPECT_EQ(static_cast<GUiView*>(pBoard->GetInputLine()), GUiSystem::Focus());

    pBoard->UIOnOffSwitch();
    EXPECT_TRUE(pBoard->IsVisible());
    pBoard->UIOnOffSwitch();
    EXPECT_FALSE(pBoard->IsVisible());
}

TEST_F(TCtUiMsgBoardTest, TheBoardTakesItsListAndInputLineWithIt)
{
    const size_t uBefore = GUiObject::LiveObjects().size();
    {
        TCtUiMsgBoard board(nullptr);
        EXPECT_GT(GUiObject::LiveObjects().size(), uBefore + 5);
    }
    EXPECT_EQ(uBefore, GUiObject::LiveObjects().size());
}

TEST_F(TCtUiMsgBoardTest, AGroupMessageIsReplacedWhileItIsTheLastOneShown)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    TCtUiMsgBoard board(&ui);
    GUiMessageBoardEx& list = *board.GetMessageList();
    EXPECT_EQ(-1, board.GetLastGroupID());
    board.AddMessage("plain", 0);
    board.ShowGroupMessage("one", 100);
    board.ShowGroupMessage("two", 100);
    EXPECT_EQ((std::vector<std::string>{"plain", "two"}), Texts(list));
    EXPECT_EQ((std::vector<int>{-1, 100}), Groups(list));
    board.ShowGroupMessage("other", 5);
    board.ShowGroupMessage("three", 100);
    EXPECT_EQ((std::vector<std::string>{"plain", "two", "other", "three"}), Texts(list))
        << "another group came between, so the text is added anew";
    EXPECT_EQ(100, board.GetLastGroupID());
}

TEST_F(TCtUiMsgBoardTest, PagesStopAtTheEndsOfTheList)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    TCtUiMsgBoard board(&ui);
    GUiMessageBoardEx& list = *board.GetMessageList();
    board.AddMessage("only", 0);
    const int iTop = list.TopLine();
    board.PageUp();
    board.PageDown();
    EXPECT_EQ(iTop, list.TopLine()) << "one page holds every line";
    const int n = 3 * list.VisibleLines() + 2;
    for (int i = 1; i < n; ++i)
        board.AddMessage(GUtString(("line " + std::to_string(i)).c_str()), 0);
    for (int i = 0; i < 10; ++i)
        board.PageDown();
    EXPECT_EQ(n - list.VisibleLines(), list.TopLine());
    board.PageUp();
    EXPECT_EQ(n - 2 * list.VisibleLines(), list.TopLine());
    for (int i = 0; i < 10; ++i)
        board.PageUp();
    EXPECT_EQ(0, list.TopLine());
}

TEST_F(TCtUiMsgBoardTest, ChannelsWrapAndTheInputChannelFollowsMembership)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    MembershipBoard board(&ui);
    for (int i : {1, 4, 0})
    {
        board.SetChannel(i);
        EXPECT_EQ(i, board.GetChannel());
    }
    board.SetChannel(5);
    board.SetChannel(-1);
    EXPECT_EQ(0, board.GetChannel()) << "outside 0..4 is refused";

    struct Case
    {
        int iInput;
        BOOL bInGroup;
        BOOL bHasGuild;
        int iExpected;
    };
    const Case cases[] = {
        {TCtUiMsgBoard::kInputGroup, FALSE, TRUE, TCtUiMsgBoard::kInputGeneral},
        {TCtUiMsgBoard::kInputGroup, TRUE, FALSE, TCtUiMsgBoard::kInputGroup},
        {TCtUiMsgBoard::kInputGuild, TRUE, FALSE, TCtUiMsgBoard::kInputGroup},
        {TCtUiMsgBoard::kInputGuild, FALSE, TRUE, TCtUiMsgBoard::kInputGuild},
        {TCtUiMsgBoard::kInputGeneral, FALSE, FALSE, TCtUiMsgBoard::kInputGeneral},
        {7, TRUE, TRUE, TCtUiMsgBoard::kInputGeneral},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iInput);
        board.GetInputLine()->Text("typed");
        board.m_bInGroup = c.bInGroup;
        board.m_bHasGuild = c.bHasGuild;
        board.SwitchInputChannel(c.iInput);
        EXPECT_EQ(c.iExpected, board.GetInputChannel());
        EXPECT_FALSE(board.IsEditHaveWord()) << "the input line is cleared either way";
    }
}

TEST_F(TCtUiMsgBoardTest, WithoutAStageNeitherGroupNorGuildIsOpen)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    ui.CreateAllUI(0);
    ui.CreateAllUI(1);
    TCtUiMsgBoard* pBoard = ui.GetMessageBoard();
    ASSERT_NE(nullptr, pBoard);
    pBoard->SwitchInputChannel(TCtUiMsgBoard::kInputGroup);
    pBoard->SwitchInputChannel(TCtUiMsgBoard::kInputGuild);
    EXPECT_EQ(TCtUiMsgBoard::kInputGeneral, pBoard->GetInputChannel());
}

TEST_F(TCtUiMsgBoardTest, ABareBoardAnswersNeutrally)
{
    TCtUiMsgBoard board;
    EXPECT_EQ(nullptr, board.GetMessageList());
    EXPECT_EQ(nullptr, board.GetInputLine());
    board.AddMessage("x", 0);
    board.ShowGroupMessage("y", 3);
    board.ClearMessages();
    board.PageUp();
    board.PageDown();
    board.FocusInput();
    board.SwitchInputChannel(TCtUiMsgBoard::kInputGuild);
    EXPECT_FALSE(board.IsEditHaveWord());
    EXPECT_FALSE(board.IsVisible());
    EXPECT_EQ(-1, board.GetLastGroupID()) << "no list, nothing shown";
}
} // namespace
