#include "Brookfen/Client/TCtStage.h"

#include "KLib/Utility/GUtLog.h"

#include <gtest/gtest.h>

namespace
{
class PlainStage : public TCtStage
{
  public:
    TCtNextStageTicket* GetNextStageTicket() override { return nullptr; }
    TCtNextStageTicket* GetBackStageTicket() override { return nullptr; }
};
} // namespace

TEST(TCtStageTest, FirstOfDoneAndBackWins)
{
    PlainStage a;
    a.SetDone();
    a.SetBack();
    EXPECT_TRUE(a.IsDone());
    EXPECT_FALSE(a.IsBack());

    PlainStage b;
    b.SetBack();
    b.SetDone();
    EXPECT_FALSE(b.IsDone());
    EXPECT_TRUE(b.IsBack());
}

TEST(TCtStageTest, StartsClearWithTheBaseKind)
{
    PlainStage s;
    EXPECT_FALSE(s.IsDone());
    EXPECT_FALSE(s.IsBack());
    EXPECT_EQ(0, s.GetStageKind());
}

TEST(TCtStageTest, LoggedErrorsAreNotShownWhileAStageExists)
{
    debug_out.SetDefaultDisplayCallback();
    {
        PlainStage s;
        EXPECT_NE(&GUtLog::DefaultDisplayCallback, debug_out.GetDisplayCallback());
        EXPECT_NE(nullptr, debug_out.GetDisplayCallback());
    }
    EXPECT_EQ(&GUtLog::DefaultDisplayCallback, debug_out.GetDisplayCallback());
}
