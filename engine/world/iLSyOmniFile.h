#pragma once
// The game world's packed data files: the synchronous reader (one entry at a time) and the asynchronous
// one. This holds what the engine's resource search asks of them; the archive directory and the entry
// reads come with the game world. The lookups are virtual so that a search can be run against an
// archive kept in memory.

class iLSyOmniFile
{
  public:
    iLSyOmniFile() = default;
    virtual ~iLSyOmniFile();
    iLSyOmniFile(const iLSyOmniFile&) = delete;
    iLSyOmniFile& operator=(const iLSyOmniFile&) = delete;

    // Closes the current entry, then makes the entry of pPath current at its start: 1, or 0 (no entry
    // open afterwards) when the archive does not hold it.
    virtual int OpenFile(const char* pPath);
    // Closes the current entry; harmless when none is open. Always 1.
    virtual int CloseFile();
    // Size of the current entry (0 when none is open) and a read from its current position: the bytes
    // read, fewer at the entry's end.
    virtual int GetFileSize();
    virtual int ReadFile(void* pBuffer, int iSize);
};

class iLSyBatchOmniFile
{
  public:
    iLSyBatchOmniFile() = default;
    virtual ~iLSyBatchOmniFile();
    iLSyBatchOmniFile(const iLSyBatchOmniFile&) = delete;
    iLSyBatchOmniFile& operator=(const iLSyBatchOmniFile&) = delete;

    // 1 when the archive's directory holds pPath; nothing is opened.
    virtual int HasFile(const char* pPath);
};
