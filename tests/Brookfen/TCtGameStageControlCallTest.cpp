// The stage's calls into the 3D control: made when the control has the operation, never on a null
// control, and the fallback result otherwise.
#include "Brookfen/TCtGameStageControlCall.h"

#include <gtest/gtest.h>

namespace
{
struct WithKeys
{
    int OnKeyDown(int iKey)
    {
        m_iLast = iKey;
        return iKey + 1;
    }
    int m_iLast = -1;
};

struct WithoutKeys
{
};
} // namespace

TEST(GameStageControlCall, CallsOnlyAControlThatHasTheOperation)
{
    WithKeys with;
    WithoutKeys without;
    const int iKey = 0x57;
    QM_CONTROL_CALL(&with, OnKeyDown(iKey));
    EXPECT_EQ(0x57, with.m_iLast);
    QM_CONTROL_CALL(&without, OnKeyDown(iKey));
    EXPECT_EQ(0x58, QM_CONTROL_RESULT(&with, OnKeyDown(iKey), -1));
    EXPECT_EQ(-1, QM_CONTROL_RESULT(&without, OnKeyDown(iKey), -1));

    WithKeys* pNone = nullptr;
    QM_CONTROL_CALL(pNone, OnKeyDown(iKey));
    EXPECT_EQ(7, QM_CONTROL_RESULT(pNone, OnKeyDown(iKey), 7));
}
