#include "KLib/Utility/GUtTasker.h"

#include "KLib/Utility/GUtAssert.h"

#include <string>

GUtTask::GUtTask()
    : m_iIndex(-1), m_iMode(1), m_bEnabled(0), m_bRunning(0), m_bSet(1), m_bFinished(0), m_iStart(0), m_iEnd(0),
      m_iCounter(0), m_iCarry(0), m_iCycles(0), m_pObject(nullptr), m_bOwnObject(0)
{
}

GUtTask::~GUtTask()
{
    if (m_bOwnObject)
        delete m_pObject;
}

GUtTasker::GUtTasker(int iCount) : m_iCount(iCount < 2 ? 2 : iCount), m_pTasks(nullptr), m_iRunningCount(0)
{
    m_pTasks = new GUtTask[m_iCount];
    for (int i = 0; i < m_iCount; ++i)
        ResetTask(i);
    for (int& iPos : m_iaIteration)
        iPos = -1;
}

GUtTasker::~GUtTasker()
{
    delete[] m_pTasks;
}

BOOL GUtTasker::SetTask(int iIndex, int iStart, int iEnd, BOOL bEnabled, int iMode)
{
    if (iStart > iEnd || iIndex < 0 || iIndex >= m_iCount)
        return FALSE;
    GUtTask& task = m_pTasks[iIndex];
    if (task.m_iIndex != -1)
        return FALSE;
    task.m_iIndex = iIndex;
    task.m_iMode = iMode;
    task.m_bEnabled = bEnabled;
    task.m_bSet = 1;
    task.m_iStart = iStart;
    task.m_iEnd = iEnd;
    task.m_iCounter = 0;
    task.m_bFinished = 0;
    if (bEnabled && iStart <= 0 && 0 < iEnd)
        task.m_bRunning = 1;
    return TRUE;
}

void GUtTasker::StopTask(int iIndex, BOOL bReset)
{
    if (iIndex < 0 || iIndex >= m_iCount || m_pTasks[iIndex].m_iIndex != iIndex)
        return;
    m_pTasks[iIndex].m_bFinished = 1;
    if (bReset)
        ResetTask(iIndex);
}

void GUtTasker::ResetTask(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_iCount)
        return;
    GUtTask& task = m_pTasks[iIndex];
    task.m_iIndex = -1;
    task.m_iMode = 1;
    task.m_bEnabled = 0;
    task.m_bRunning = 0;
    task.m_bSet = 1;
    task.m_bFinished = 0;
    task.m_iStart = 0;
    task.m_iEnd = 0;
    task.m_iCounter = 0;
    task.m_iCarry = 0;
    task.m_iCycles = 0;
    if (task.m_bOwnObject)
        delete task.m_pObject;
    task.m_pObject = nullptr;
    task.m_bOwnObject = 0;
}

void GUtTasker::StopAllTasks(BOOL bReset)
{
    for (int i = 0; i < m_iCount; ++i)
    {
        if (m_pTasks[i].m_iIndex != -1)
            m_pTasks[i].m_bFinished = 1;
        if (bReset)
            ResetTask(i);
    }
}

int GUtTasker::FindFreeTask() const
{
    for (int i = 0; i < m_iCount; ++i)
        if (m_pTasks[i].m_iIndex == -1)
            return i;
    return -1;
}

void GUtTasker::Update(int iSteps)
{
    int iRunning = 0;
    for (int i = 0; i < m_iCount; ++i)
    {
        GUtTask& task = m_pTasks[i];
        if (!task.m_bEnabled)
            continue;
        // The first update after arming only sets the carry; the step it brings is swallowed.
        if (task.m_iCarry == 0)
            task.m_iCarry = iSteps == 1 ? -1 : iSteps - 1;
        else if (task.m_iCarry > 0)
        {
            task.m_iCounter += iSteps + task.m_iCarry;
            task.m_iCarry = -1;
        }
        else
            task.m_iCounter += iSteps;

        if (task.m_iCounter < task.m_iStart)
        {
            task.m_bRunning = 0;
            continue;
        }
        if (task.m_iCounter < task.m_iEnd)
        {
            task.m_bRunning = 1;
            ++iRunning;
            continue;
        }
        if (task.m_iMode == GUtTask::MODE_REPEAT)
        {
            if (task.m_iCounter > task.m_iEnd)
            {
                task.m_iCycles += task.m_iEnd > 0 ? task.m_iCounter / task.m_iEnd : task.m_iCounter;
                // A window ending below 0 cannot wrap; the counter rests at its end.
                if (task.m_iEnd + 1 > 0)
                    task.m_iCounter %= task.m_iEnd + 1;
                else
                    task.m_iCounter = task.m_iEnd;
            }
            if (task.m_iCounter < task.m_iStart)
                task.m_bRunning = 0;
            else if (task.m_iCounter <= task.m_iEnd)
            {
                task.m_bRunning = 1;
                ++iRunning;
            }
            else
                GUtAssertFailed("0", "GUtTasker", 304);
            continue;
        }
        task.m_bFinished = 1;
        if (task.m_iCounter > task.m_iEnd)
            task.m_iCounter = task.m_iEnd;
        task.m_bRunning = 1;
        ++iRunning;
    }
    m_iRunningCount = iRunning;
}

int GUtTasker::_ScanRunning(int iFrom) const
{
    for (int i = iFrom < 0 ? 0 : iFrom; i < m_iCount; ++i)
        if (m_pTasks[i].m_bRunning)
            return i;
    return -1;
}

int GUtTasker::GetFirstRunning(int& iIterator)
{
    int i = 0;
    while (i < MAX_ITERATIONS && m_iaIteration[i] != -1)
        ++i;
    if (!(i < MAX_ITERATIONS))
        GUtAssertFailed("i < 4", "GUtTasker", 205);
    iIterator = i;
    int iFound = _ScanRunning(0);
    m_iaIteration[i] = iFound == -1 ? m_iCount : iFound;
    return iFound;
}

int GUtTasker::GetNextRunning(int iIterator)
{
    if (iIterator < 0 || iIterator >= MAX_ITERATIONS || m_iaIteration[iIterator] == -1)
        return -1;
    if (m_iaIteration[iIterator] >= m_iCount)
        return -1;
    int iFound = _ScanRunning(m_iaIteration[iIterator] + 1);
    m_iaIteration[iIterator] = iFound == -1 ? m_iCount : iFound;
    return iFound;
}

void GUtTasker::EndRunning(int iIterator)
{
    if (iIterator >= 0 && iIterator < MAX_ITERATIONS)
        m_iaIteration[iIterator] = -1;
}

void GUtSplitPath(const char* pPath, GUtString* pFolder, GUtString* pName, GUtString* pExtension)
{
    std::string sPath(pPath ? pPath : "");
    if (sPath.size() > 110)
        sPath.resize(110);
    size_t uSlash = sPath.find_last_of("\\/");
    size_t uNameStart = uSlash == std::string::npos ? 0 : uSlash + 1;
    size_t uDot = sPath.rfind('.');
    if (uDot != std::string::npos && uDot < uNameStart)
        uDot = std::string::npos;
    size_t uNameEnd = uDot == std::string::npos ? sPath.size() : uDot;
    if (pFolder)
        *pFolder = GUtString(sPath.substr(0, uNameStart).c_str());
    if (pName)
        *pName = GUtString(sPath.substr(uNameStart, uNameEnd - uNameStart).c_str());
    if (pExtension)
        *pExtension = GUtString(uDot == std::string::npos ? "" : sPath.substr(uDot + 1).c_str());
}
