#pragma once
// Processor load and free memory queries of the base library. This system has no figures for them: each
// query writes a notice to the debug output and returns a fixed value.

class GUtSysInfo
{
  public:
    static float GetCPUUsage(); // 1.0
    static int GetFreeMem();    // 40000
    static int GetFreeSwap();   // 40000
};

// Queries the processor load and drops the result.
void GUtSysInfoUpdate();
