// Entry of the game client. Start-up grows here as its subsystems arrive.
#include <cstdio>

int main(int argc, char** argv)
{
    (void)argv;
    std::fprintf(stderr, "game_qm: started with %d argument(s)\n", argc - 1);
    return 0;
}
