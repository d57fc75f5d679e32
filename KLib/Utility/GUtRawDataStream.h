#pragma once
// Loadable pieces of raw data inside large scene and model files. A stream says where its piece lies (a
// file and an offset for each of up to two load rounds) and reads itself from the open file; the unit
// keeps a pool of open files shared by all streams (at most 24 open at once, the one idle longest closed
// first), registers every live stream under an id, and loads synchronously on the calling thread.
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <cstdio>

class GUtMutexBase;

class GUtRawDataStream
{
  public:
    enum
    {
        MAX_LOAD_ROUND = 2
    };

    GUtRawDataStream();
    GUtRawDataStream(const GUtRawDataStream& source);
    virtual ~GUtRawDataStream();
    GUtRawDataStream& operator=(const GUtRawDataStream&) = delete;

    // Reads round iRound from pFile, positioned at the round's offset; returns what it made of it.
    virtual void* LoadRound(int iRound, FILE* pFile) = 0;
    // Receives every round's result at once (null for a round without a file); derived streams take
    // their results and then call this base, which ends the load.
    virtual void OnLoadResult(void** ppResults);

    // Mode 0 loads now on the calling thread; background loading (mode 1) is not available.
    void Load(int iMode);
    // The round's file, positioned at the round's offset, or null.
    FILE* LockFilePtr(int iRound);
    // The file stays open for the next reader.
    void UnlockFilePtr(int iRound);
    void CloseFilePtr(int iRound);
    // Drops the round's file from the pool.
    void ReleaseFile(int iRound);

    int GetRegID() const { return _m_iRDStreamRegID; }
    BOOL IsLoading() const { return _m_bLoading; }

  protected:
    int _m_aiFileID[MAX_LOAD_ROUND];
    int _m_aiFileOffset[MAX_LOAD_ROUND];
    int _m_iLoadRound;
    BOOL _m_bLoading;
    int _m_iRDStreamRegID;

  private:
    void _Register();
};

// One entry of the file pool.
class _GUtFileFPPointer
{
  public:
    explicit _GUtFileFPPointer(const GUtString& sPath);
    // Closes the file; called with the file mutex held or at exit.
    virtual ~_GUtFileFPPointer();
    _GUtFileFPPointer(const _GUtFileFPPointer&) = delete;
    _GUtFileFPPointer& operator=(const _GUtFileFPPointer&) = delete;

    // The open file, or null when it is busy or cannot be opened.
    FILE* LockFP();
    void UnlockFP();
    void CloseFP();

    int m_iFileID;
    int64_t m_llLastUse; // calendar seconds of the last LockFP
    FILE* m_pFile;
    GUtString m_sPath;
    BOOL m_bBusy;

    // Last id handed out; ids start at 1 and are never reused.
    static int _m_iFileIDCounter;
};

// One load job: the stream's registration id and its two round results.
class _GUt_LoadListData : public GUtListData
{
  public:
    explicit _GUt_LoadListData(int iRDStreamRegID);

    int m_iRDStreamRegID;
    void* m_apResult[GUtRawDataStream::MAX_LOAD_ROUND];
};

// Owns one program mutex; the thread that holds it may lock it again (the open-file check closes a
// file while holding the file mutex, and closing takes it again).
class _MutexObject
{
  public:
    _MutexObject();
    ~_MutexObject();
    _MutexObject(const _MutexObject&) = delete;
    _MutexObject& operator=(const _MutexObject&) = delete;

    void Lock();
    void Unlock();

  private:
    GUtMutexBase* _m_pManagerMutex;
};

class GUtRawDataStreamManager
{
  public:
    enum
    {
        MAX_OPENED_FILE = 24,
        // Ids 1 to 9998 are available over the program's life.
        MAX_FILE_ID = 9998,
    };

    // Id of the pool entry for sPath (a new closed entry when there is none); 0 for an empty path or
    // when no id is left.
    static int GetFileID(const GUtString& sPath);
    // TRUE when another file may be opened: fewer than 24 are open, or the idle one used longest ago
    // has just been closed.
    static BOOL CheckConcurrentOpenedFile();
    // Delivers up to two finished jobs; called once per frame.
    static void NonBlockingLoadProcess();

    static int GetOpenedFileCount();
    static BOOL IsFileOpened(int iFileID);
    // Queues a job whose rounds have been read, for NonBlockingLoadProcess to deliver.
    static void PushFinishedJob(_GUt_LoadListData* pJob);
};
