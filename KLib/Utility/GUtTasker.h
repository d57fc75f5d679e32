#pragma once
// A fixed array of counted tasks: each has a window of step counts in which it runs, a counter its owner
// advances with Update, and a one-shot or repeating end.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

// Whatever a task may own; deleted when the task is reset.
class GUtTaskObject
{
public:
    virtual ~GUtTaskObject() {}
};

class GUtTask
{
public:
    enum
    {
        MODE_REPEAT = 3
    };

    GUtTask();
    virtual ~GUtTask();
    GUtTask(const GUtTask&) = delete;
    GUtTask& operator=(const GUtTask&) = delete;

    BOOL IsFree() const { return m_iIndex == -1; }

    // The task's own slot while armed; -1 while free.
    int m_iIndex;
    // MODE_REPEAT repeats; any other value ends once.
    int m_iMode;
    int m_bEnabled;
    int m_bRunning;
    int m_bSet;
    int m_bFinished;
    int m_iStart;
    int m_iEnd;
    int m_iCounter;
    // Steps held back from the first update: 0 after a reset, -1 once applied.
    int m_iCarry;
    int m_iCycles;
    GUtTaskObject* m_pObject;
    int m_bOwnObject;
};

class GUtTasker
{
public:
    enum
    {
        MAX_ITERATIONS = 4
    };

    explicit GUtTasker(int iCount);
    virtual ~GUtTasker();
    GUtTasker(const GUtTasker&) = delete;
    GUtTasker& operator=(const GUtTasker&) = delete;

    BOOL SetTask(int iIndex, int iStart, int iEnd, BOOL bEnabled, int iMode);
    void StopTask(int iIndex, BOOL bReset);
    void ResetTask(int iIndex);
    void StopAllTasks(BOOL bReset);
    int FindFreeTask() const;
    void Update(int iSteps);

    int GetFirstRunning(int& iIterator);
    int GetNextRunning(int iIterator);
    void EndRunning(int iIterator);

    int GetTaskCount() const { return m_iCount; }
    int GetRunningCount() const { return m_iRunningCount; }
    // Null outside 0 .. count - 1.
    GUtTask* GetTask(int iIndex) { return iIndex >= 0 && iIndex < m_iCount ? &m_pTasks[iIndex] : nullptr; }
    const GUtTask* GetTask(int iIndex) const
    {
        return iIndex >= 0 && iIndex < m_iCount ? &m_pTasks[iIndex] : nullptr;
    }

private:
    int _ScanRunning(int iFrom) const;

    int m_iCount;
    GUtTask* m_pTasks;
    int m_iRunningCount;
    // Last index handed out by each walk; -1 = free, count = walked to the end.
    int m_iaIteration[MAX_ITERATIONS];
};

// Splits a path (its first 110 characters) at the last '\\' or '/' and the last dot after it: the
// folder keeps its closing separator, the extension loses its dot. Each output may be null.
void GUtSplitPath(const char* pPath, GUtString* pFolder, GUtString* pName, GUtString* pExtension);
