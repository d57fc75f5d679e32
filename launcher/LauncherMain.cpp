// Entry of the launcher, which copies the patcher and starts the copy.
#include <cstdio>

int main(int argc, char** argv)
{
    (void)argv;
    std::fprintf(stderr, "launcher: started with %d argument(s)\n", argc - 1);
    return 0;
}
