#include "TsServer.h"

int main(int argc, char** argv)
{
    return TsServerMain(argc, argv);
}
