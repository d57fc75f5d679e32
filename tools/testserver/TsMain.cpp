#include "TsServer.h"

#include "Platform/PfStepTrace.h"

int main(int argc, char** argv)
{
    // The step trace names the client's file; the server shares the framework and often the environment.
    Pf::TurnOffStepTrace();
    return TsServerMain(argc, argv);
}
