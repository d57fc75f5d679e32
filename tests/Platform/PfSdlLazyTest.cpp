// The test programs bind SDL on its first call (tests/lazy): that first call, through the binding stub,
// reaches SDL with every argument as given, those in registers (the vector ones and a variadic call's
// count too) and those on the stack.
#include <gtest/gtest.h>

#if __has_include(<SDL.h>)
#include <SDL.h>

#include <string>

TEST(PfSdlLazyTest, FirstCallsKeepTheirArguments)
{
    char szText[128] = {};
    const int iLength = SDL_snprintf(szText, sizeof szText, "%s %d %d %d %d %.2f %.3f %c", "one", 2, 3, 4, 5, 6.25,
                                     7.125, 'x');
    EXPECT_STREQ("one 2 3 4 5 6.25 7.125 x", szText);
    EXPECT_EQ(24, iLength);
    EXPECT_EQ(-1, SDL_SetError("%s: %d of %.1f", "lost", 3, 4.5));
    EXPECT_EQ(std::string("lost: 3 of 4.5"), SDL_GetError());
    EXPECT_EQ(0.5, SDL_sqrt(0.25));
}
#endif
