// The UI root's window-message hook for the pointer.
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Platform/PfWindow.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TCtUiSystemCursor, TheSetCursorMessageTakesTheSystemPointerAwayAndOthersLeaveIt)
{
    Pf::SetWindowSystem(nullptr);
    Pf::WindowSystem& system = Pf::GetWindowSystem();
    Pf::CursorImage image;
    image.iWidth = image.iHeight = 2;
    // One entry for each of the 2 x 2 pixels.
    image.aPixels.assign(4, 0xFFFFFFFFu);
    // A local whose address the window system keeps, so it has to outlive its use there.
    Pf::RecordingWindowSystem::Cursor arrow(image);
    system.SetCursor(&arrow);
    // Any other message: the pointer stays.
    EXPECT_EQ(0, TCtUiSystem::OnSetCursor(nullptr, 0x0200, 0, 0));
    EXPECT_EQ(&arrow, system.GetCursor());
    // Both calls return 0, so only the pointer shows the difference: this message sets it to null.
    EXPECT_EQ(0, TCtUiSystem::OnSetCursor(nullptr, 32, 0, 0));
    EXPECT_EQ(nullptr, system.GetCursor());
    Pf::SetWindowSystem(nullptr);
}
