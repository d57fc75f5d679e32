#pragma once
// The test server: login server, gateway and region server on 127.0.0.1, each on an ephemeral port, over
// the project's own TCP connections. It records every event through the record function and stops by
// itself when the scenario's time is up, or when the program is sent SIGUSR1 (the same end, sooner).
#include "TsFlow.h"
#include "TsScenario.h"

// 0 after a run to its end (its time up or an end asked for); 1 when a port could not be opened.
int TsRunServer(const TsScenario& scenario, const TsRecordFn& record);
// The program's main: "qm_testserver <scenario file>"; record lines go to standard output.
int TsServerMain(int argc, char** argv);
