/*
 * Loads pieces of data through a shared pool of read-only files. Load takes each round in turn:
 * LockFilePtr finds the pool entry by id, opens or reuses its file and seeks, LoadRound reads,
 * UnlockFilePtr marks the entry idle, and OnLoadResult gets the results together. A second path
 * hands over finished jobs: PushFinishedJob queues them and NonBlockingLoadProcess delivers them
 * by the stream's registration id. All shared state sits in one RawDataUnit, with one mutex for
 * files and jobs and another for the stream registry.
 */
#include "KLib/Utility/GUtRawDataStream.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtThread.h"
#include "Platform/PfClock.h"
#include "Platform/PfFile.h"

namespace
{
// The unit's shared state, made on first use so that streams built before it still find it.
struct RawDataUnit
{
    // Files currently open in the pool; first, so that the pool's entries can still lower it at exit.
    int m_iOpenedFiles = 0;
    // Both maps list the same entries, one by id and one by path. GetFileID inserts into both and
    // ReleaseFile erases from both, so they must be changed together.
    GUtSafePtrMap<int, _GUtFileFPPointer> m_FileByID{TRUE};
    GUtSafePtrMap<GUtString, _GUtFileFPPointer> m_FileByPath{FALSE};
    // Guards the two file maps, the open count and the finished jobs. No code here takes
    // m_StreamMutex while holding this one; keep that order, as a derived OnLoadResult runs under
    // m_StreamMutex and may ask for a file.
    _MutexObject m_FileMutex;
    _MutexObject m_StreamMutex;
    GUtLList m_PendingJobs{FALSE, TRUE};
    GUtLList m_FinishedJobs{FALSE, TRUE};
    GUtSafePtrMap<int, GUtRawDataStream> m_Streams{FALSE};
    GUtSafeMapIDAllocator<int, GUtRawDataStream> m_StreamIDs{&m_Streams, 1, 0x7FFFFFFE, 0};
};

RawDataUnit& Unit()
{
    static RawDataUnit s_Unit;
    return s_Unit;
}

// Unlocks at the end of the scope, so early returns such as those in LockFilePtr cannot leave a
// mutex locked.
class ScopedLock
{
  public:
    explicit ScopedLock(_MutexObject& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
    ~ScopedLock() { m_Mutex.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

  private:
    _MutexObject& m_Mutex;
};

// Runs fn on the pool entry of a file id under the pool's lock; nothing for no file or an unknown id.
template <typename Fn> void WithPoolEntry(int iFileID, Fn fn)
{
    if (iFileID < 1)
        return;
    RawDataUnit& unit = Unit();
    ScopedLock lock(unit.m_FileMutex);
    // The reference is good only during the call: fn runs under the lock and, for ReleaseFile,
    // takes the entry out of the pool.
    if (_GUtFileFPPointer* pEntry = unit.m_FileByID.Find(iFileID))
        fn(unit, *pEntry);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

_MutexObject::_MutexObject() : _m_pManagerMutex(GUtCreateMutex())
{
    GUT_ASSERT(_m_pManagerMutex);
}

_MutexObject::~_MutexObject()
{
    delete _m_pManagerMutex;
}

void _MutexObject::Lock()
{
    _m_pManagerMutex->Lock();
}

void _MutexObject::Unlock()
{
    _m_pManagerMutex->Unlock();
}

// ---------------------------------------------------------------------------------------------------------

int _GUtFileFPPointer::_m_iFileIDCounter = 1;

// Takes the counter's value as its id and then advances it, so the counter holds the next id to
// give: the first entry gets 1 and leaves 2. Id 9998 leaves 9999, which still passes the assert.
_GUtFileFPPointer::_GUtFileFPPointer(const GUtString& sPath)
    : m_iFileID(_m_iFileIDCounter++), m_llLastUse(0), m_pFile(nullptr), m_sPath(sPath), m_bBusy(FALSE)
{
    GUT_ASSERT(_m_iFileIDCounter < 10000);
}

_GUtFileFPPointer::~_GUtFileFPPointer()
{
    // A released entry's file no longer counts as open.
    if (m_pFile)
    {
        std::fclose(m_pFile);
        m_pFile = nullptr;
        // Lowered without locking: ReleaseFile already holds the file mutex, and at exit that
        // mutex, declared after the maps, is destroyed before them.
        --Unit().m_iOpenedFiles;
    }
}

FILE* _GUtFileFPPointer::LockFP()
{
    // One reader at a time: the file position is shared, so a second reader would move it under
    // the first.
    if (m_bBusy)
        return nullptr;
    m_bBusy = TRUE;
    if (!m_pFile)
    {
        // The answer is not used. When every open file is busy the open still goes ahead, and the
        // count can pass MAX_OPENED_FILE.
        GUtRawDataStreamManager::CheckConcurrentOpenedFile();
        m_pFile = Pf::OpenStream(m_sPath.c_str(), "rb");
        if (m_pFile)
        {
            // LockFilePtr already holds this mutex when it calls here, so the lock depends on
            // being re-entrant.
            ScopedLock lock(Unit().m_FileMutex);
            ++Unit().m_iOpenedFiles;
        }
        else
        {
            debug_out.DisplayMsg(1, 1, "_GUtFileFPPointer::LockFP() error!", "Can't open file - %s!",
                                 m_sPath.c_str());
            // Not left busy, so a file that appears later can still be opened.
            m_bBusy = FALSE;
        }
    }
    // CheckConcurrentOpenedFile measures idleness from this stamp, which is set when the file is
    // locked and not when it is unlocked.
    m_llLastUse = Pf::GetClock().GetCalendarTime();
    return m_pFile;
}

void _GUtFileFPPointer::UnlockFP()
{
    m_bBusy = FALSE;
}

// Closes the file but keeps the entry and its id, so the next LockFP opens the same path again.
void _GUtFileFPPointer::CloseFP()
{
    m_bBusy = FALSE;
    if (m_pFile)
    {
        std::fclose(m_pFile);
        m_pFile = nullptr;
        ScopedLock lock(Unit().m_FileMutex);
        --Unit().m_iOpenedFiles;
    }
}

// ---------------------------------------------------------------------------------------------------------

_GUt_LoadListData::_GUt_LoadListData(int iRDStreamRegID) : m_iRDStreamRegID(iRDStreamRegID), m_apResult{}
{
    GUT_ASSERT(iRDStreamRegID);
}

// ---------------------------------------------------------------------------------------------------------

GUtRawDataStream::GUtRawDataStream()
    : _m_aiFileID{0, 0}, _m_aiFileOffset{0, 0}, _m_iLoadRound(1), _m_bLoading(FALSE), _m_iRDStreamRegID(0)
{
    _Register();
}

// The copy reads from the same files and offsets but registers under an id of its own, and it is
// not loading even if the source is.
GUtRawDataStream::GUtRawDataStream(const GUtRawDataStream& source)
    : _m_aiFileID{source._m_aiFileID[0], source._m_aiFileID[1]}, _m_aiFileOffset{source._m_aiFileOffset[0],
                                                                                 source._m_aiFileOffset[1]},
      _m_iLoadRound(source._m_iLoadRound), _m_bLoading(FALSE), _m_iRDStreamRegID(0)
{
    _Register();
}

void GUtRawDataStream::_Register()
{
    GUtRawDataStream* RDStream = this;
    GUT_ASSERT(RDStream);
    RawDataUnit& unit = Unit();
    ScopedLock lock(unit.m_StreamMutex);
    int iID = unit.m_StreamIDs.AllocID();
    // With no id left the stream keeps 0. Load still works, since it never uses the id, but a
    // finished job could not find the stream.
    if (iID != unit.m_StreamIDs.GetInvalidID())
    {
        unit.m_Streams.Insert(iID, RDStream);
        _m_iRDStreamRegID = iID;
    }
}

GUtRawDataStream::~GUtRawDataStream()
{
    RawDataUnit& unit = Unit();
    // NonBlockingLoadProcess holds the same mutex through lookup and delivery, so the registry
    // cannot change in the middle of one.
    ScopedLock lock(unit.m_StreamMutex);
    if (_m_iRDStreamRegID)
        unit.m_Streams.Erase(_m_iRDStreamRegID);
    _m_iRDStreamRegID = 0;
}

void GUtRawDataStream::OnLoadResult(void**)
{
    _m_bLoading = FALSE;
}

void GUtRawDataStream::Load(int iMode)
{
    if (iMode == 1)
        GUT_ASSERT(0 && "Not ready yet!!");
    else if (iMode != 0)
        GUT_ASSERT(0);
    GUT_ASSERT(_m_iLoadRound <= MAX_LOAD_ROUND);

    _m_bLoading = TRUE;
    void* apResult[MAX_LOAD_ROUND] = {nullptr, nullptr};
    for (int iRound = 0; iRound < _m_iLoadRound; ++iRound)
    {
        // A round whose file cannot be had leaves its result null, and the remaining rounds are
        // still read.
        FILE* pFile = LockFilePtr(iRound);
        if (pFile)
        {
            // Runs without the file mutex; the entry's busy flag is what keeps
            // CheckConcurrentOpenedFile from closing the file during the read.
            apResult[iRound] = LoadRound(iRound, pFile);
            UnlockFilePtr(iRound);
        }
    }
    // Called even when no round had a file, because the base version is what clears _m_bLoading.
    OnLoadResult(apResult);
}

FILE* GUtRawDataStream::LockFilePtr(int iRound)
{
    GUT_ASSERT(iRound < _m_iLoadRound);
    GUT_ASSERT(iRound >= 0);
    // The round count is the derived stream's to set; the arrays hold MAX_LOAD_ROUND rounds whatever it says.
    GUT_ASSERT(iRound < MAX_LOAD_ROUND);
    // Ids start at 1; GetFileID gives 0 for an empty path, which means no file here.
    if (_m_aiFileID[iRound] < 1)
        return nullptr;
    RawDataUnit& unit = Unit();
    FILE* pFile = nullptr;
    GUtString sPath;
    {
        // Lookup, busy mark and seek share one lock, so the entry can neither be erased nor taken
        // by another reader in between. The path is copied for the message written after the lock
        // is gone.
        ScopedLock lock(unit.m_FileMutex);
        _GUtFileFPPointer* pEntry = unit.m_FileByID.Find(_m_aiFileID[iRound]);
        if (!pEntry)
            return nullptr;
        sPath = pEntry->m_sPath;
        pFile = pEntry->LockFP();
        if (pFile && std::fseek(pFile, _m_aiFileOffset[iRound], SEEK_SET) != 0)
        {
            // An offset from a data file that cannot be reached fails this round only.
            pEntry->UnlockFP();
            debug_out.DisplayMsg(1, 1, "_MSnRowDataLoc::LockFilePtr() error!",
                                 "can't seek to %d in file - %s!", _m_aiFileOffset[iRound], sPath.c_str());
            return nullptr;
        }
    }
    // A busy entry ends here too, since LockFP answers null for both cases.
    if (!pFile)
        debug_out.DisplayMsg(1, 1, "_MSnRowDataLoc::LockFilePtr() error!",
                             "LockFP() error, can't open file - %s!", sPath.c_str());
    return pFile;
}

void GUtRawDataStream::UnlockFilePtr(int iRound)
{
    GUT_ASSERT(iRound < _m_iLoadRound);
    GUT_ASSERT(iRound >= 0);
    // The round count is the derived stream's to set; the arrays hold MAX_LOAD_ROUND rounds whatever it says.
    GUT_ASSERT(iRound < MAX_LOAD_ROUND);
    // Goes back through the id instead of a kept pointer, so an entry released in the meantime is
    // simply not found.
    WithPoolEntry(_m_aiFileID[iRound], [](RawDataUnit&, _GUtFileFPPointer& entry) { entry.UnlockFP(); });
}

void GUtRawDataStream::CloseFilePtr(int iRound)
{
    GUT_ASSERT(iRound < _m_iLoadRound);
    GUT_ASSERT(iRound >= 0);
    // The round count is the derived stream's to set; the arrays hold MAX_LOAD_ROUND rounds whatever it says.
    GUT_ASSERT(iRound < MAX_LOAD_ROUND);
    WithPoolEntry(_m_aiFileID[iRound], [](RawDataUnit&, _GUtFileFPPointer& entry) { entry.CloseFP(); });
}

void GUtRawDataStream::ReleaseFile(int iRound)
{
    GUT_ASSERT(iRound < _m_iLoadRound);
    GUT_ASSERT(iRound >= 0);
    // The round count is the derived stream's to set; the arrays hold MAX_LOAD_ROUND rounds whatever it says.
    GUT_ASSERT(iRound < MAX_LOAD_ROUND);
    int iFileID = _m_aiFileID[iRound];
    WithPoolEntry(iFileID,
                  [iFileID](RawDataUnit& unit, _GUtFileFPPointer& entry)
                  {
                      // The path map goes first: its key is read from the entry, which must not be
                      // touched once it has left the id map.
                      unit.m_FileByPath.Erase(entry.m_sPath);
                      unit.m_FileByID.Erase(iFileID);
                  });
}

// ---------------------------------------------------------------------------------------------------------

int GUtRawDataStreamManager::GetFileID(const GUtString& sPath)
{
    if (sPath.IsEmpty())
        return 0;
    RawDataUnit& unit = Unit();
    ScopedLock lock(unit.m_FileMutex);
    if (_GUtFileFPPointer* pEntry = unit.m_FileByPath.Find(sPath))
        return pEntry->m_iFileID;
    // Running out of ids fails this file instead of ending the program.
    if (_GUtFileFPPointer::_m_iFileIDCounter > MAX_FILE_ID)
    {
        debug_out.DisplayMsg(1, 1, "GUtRawDataStreamManager::GetFileID() error !", "no file id left for %s",
                             sPath.c_str());
        return 0;
    }
    // Nothing is opened yet, so a path that does not exist still gets an id and fails only at its
    // first LockFP.
    _GUtFileFPPointer* pEntry = new _GUtFileFPPointer(sPath);
    unit.m_FileByID.Insert(pEntry->m_iFileID, pEntry);
    unit.m_FileByPath.Insert(sPath, pEntry);
    return pEntry->m_iFileID;
}

BOOL GUtRawDataStreamManager::CheckConcurrentOpenedFile()
{
    RawDataUnit& unit = Unit();
    if (unit.m_iOpenedFiles < MAX_OPENED_FILE)
        return TRUE;
    ScopedLock lock(unit.m_FileMutex);
    int64_t llNow = Pf::GetClock().GetCalendarTime();
    _GUtFileFPPointer* pChoice = nullptr;
    int64_t llChoiceAge = 0;
    {
        GUtSafeMapIter<int, _GUtFileFPPointer> it(&unit.m_FileByID, FALSE);
        for (_GUtFileFPPointer* p = it.First(); p; p = it.Next())
        {
            // Closed entries have nothing to give back, and busy ones are being read.
            if (!p->m_pFile || p->m_bBusy)
                continue;
            int64_t llAge = llNow - p->m_llLastUse;
            // Idle times of 5, 40 and 12 seconds pick the second entry. The test for no choice yet
            // lets a file used this very second be taken when it is the only idle one.
            if (!pChoice || llAge > llChoiceAge)
            {
                pChoice = p;
                llChoiceAge = llAge;
            }
        }
    }
    if (pChoice)
    {
        pChoice->CloseFP();
        debug_out.DisplayMsg(0, "GUtRawDataStreamManager::CheckConcurrentOpenedFile()",
                             "close an opened file!");
        return TRUE;
    }
    debug_out.DisplayMsg(1, 2, "GUtRawDataStreamManager::CheckConcurrentOpenedFile() warning!",
                         "Open too much files ! (%d)", unit.m_iOpenedFiles);
    return FALSE;
}

void GUtRawDataStreamManager::NonBlockingLoadProcess()
{
    RawDataUnit& unit = Unit();
    _GUt_LoadListData* pJob = nullptr;
    {
        ScopedLock lock(unit.m_FileMutex);
        pJob = static_cast<_GUt_LoadListData*>(unit.m_FinishedJobs.GetAt(0));
    }
    int iDelivered = 0;
    // At most two per call spreads the work over frames: five queued jobs go out as 2, 2 and 1.
    while (pJob && iDelivered < 2)
    {
        {
            ScopedLock lock(unit.m_StreamMutex);
            // A stream destroyed since the job was queued is not found. Its job still counts
            // towards the two and leaves the queue.
            if (GUtRawDataStream* pStream = unit.m_Streams.Find(pJob->m_iRDStreamRegID))
                pStream->OnLoadResult(pJob->m_apResult);
        }
        ++iDelivered;
        ScopedLock lock(unit.m_FileMutex);
        BOOL bOK = unit.m_FinishedJobs.Delete(pJob);
        GUT_ASSERT(bOK);
        pJob = static_cast<_GUt_LoadListData*>(unit.m_FinishedJobs.GetAt(0));
    }
    if (iDelivered > 0)
        debug_out.DisplayMsg(0, "GUtRawDataStreamManager::NonBlockingLoadProcess()", "process %d load jobs",
                             iDelivered);
}

int GUtRawDataStreamManager::GetOpenedFileCount()
{
    RawDataUnit& unit = Unit();
    ScopedLock lock(unit.m_FileMutex);
    return unit.m_iOpenedFiles;
}

BOOL GUtRawDataStreamManager::IsFileOpened(int iFileID)
{
    RawDataUnit& unit = Unit();
    ScopedLock lock(unit.m_FileMutex);
    _GUtFileFPPointer* pEntry = unit.m_FileByID.Find(iFileID);
    return pEntry && pEntry->m_pFile;
}

void GUtRawDataStreamManager::PushFinishedJob(_GUt_LoadListData* pJob)
{
    GUtListData* pLoadListData = pJob;
    GUT_ASSERT(pLoadListData);
    RawDataUnit& unit = Unit();
    ScopedLock lock(unit.m_FileMutex);
    unit.m_FinishedJobs.Add(pJob);
}
