#pragma once
// The status line the login and gateway stages draw in the top-left corner while the debug-information
// switch (DEBUGINFO, g_iShowStatistics) is on: build date, frame rate and free video memory.
#include "KLib/Utility/GUtTimer.h"
#include "KLib/Utility/GUtTypes.h"

// The build date the status lines show, as the compiler writes it.
const char* TCtBuildDate();

class TCtStageStatusLine
{
  public:
    TCtStageStatusLine();
    // One frame: counts it and draws the line on the game world of universe slot 0. FALSE, and nothing
    // counted, while the switch is off or there is no such world.
    BOOL Draw();
    const char* Text() const { return m_szText; }
    int FrameCount() const { return m_iFrameCount; }
    int VideoMemory() const { return m_iVideoMemory; }

  private:
    static const int kPeriod = 200;
    int m_iFrameCount = 0;
    int m_iVideoMemory = 0;
    char m_szText[256] = {};
    GUtTimer m_FrameTimer;
};
