#pragma once
// A small profiler: numbered sections whose runs are timed and summed; Report writes the sums to the
// program log. Used on the main thread only.
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTimer.h"
#include "KLib/Utility/GUtTypes.h"

class GUtTimeCount
{
  public:
    enum
    {
        ENTRY_COUNT = 1000
    };

    GUtTimeCount();
    GUtTimeCount(const GUtTimeCount&) = delete;
    GUtTimeCount& operator=(const GUtTimeCount&) = delete;

    // The program's profiler, made on first use and destroyed at exit.
    static GUtTimeCount* Instance();

    // Names an entry once; a second name is ignored, as is an index outside 0..999.
    void SetName(int iIndex, const char* pName);
    // bStart TRUE starts a run of the entry (nothing while one runs); FALSE ends the running one.
    void Count(int iIndex, BOOL bStart);
    // One line per named entry, in index order: its name as title, "time used %.5f seconds".
    void Report();

    // What an entry holds (empty name and zeros outside 0..999).
    const char* GetName(int iIndex) const;
    float GetTotalTime(int iIndex) const;
    float GetLongestTime(int iIndex) const;
    int GetRunCount(int iIndex) const;
    BOOL IsRunning(int iIndex) const;

  private:
    struct Entry
    {
        Entry() : m_Timer(-1.0f), m_fTotal(0.0f), m_bRunning(0), m_fLongest(0.0f), m_iRuns(0) {}
        GUtTimer m_Timer;
        GUtString m_sName;
        float m_fTotal;
        int m_bRunning;
        float m_fLongest;
        int m_iRuns;
    };
    static bool IsIndex(int iIndex) { return iIndex >= 0 && iIndex < ENTRY_COUNT; }

    GUtLog m_Log; // never given a file
    GUtTimer m_Timer;
    Entry m_aEntries[ENTRY_COUNT];
    int m_iEntryCount;
};
