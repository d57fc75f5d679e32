#include "TsServer.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // The step trace names the client's file; the server shares the framework and often the environment.
    unsetenv("QM_STEP_TRACE");
    return TsServerMain(argc, argv);
}
