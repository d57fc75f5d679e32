#pragma once
// The allocation record: one entry per live block while recording is on (who took it, how large, when),
// the category tallies by source file, and the leak report written at exit. Everything here lives on the
// direct heap, so that recording never goes through new and never records itself.
#include "KLib/Memory/CCommon.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GUtString;

namespace KLib::Memory
{
typedef std::basic_string<char, std::char_traits<char>, CDirectAllocatorT<char>> CDirectString;

class CAllocatedInfo
{
public:
    enum
    {
        MAX_CALLSTACKS = 8
    };

    CAllocatedInfo();
    CAllocatedInfo(const CAllocatedInfo&) = default;
    CAllocatedInfo& operator=(const CAllocatedInfo&) = default;
    virtual ~CAllocatedInfo() = default;

    static void* operator new(size_t size) { return DirectAlloc(size); }
    static void operator delete(void* p) { DirectFree(p, 0); }

    const char* m_apcFiles[MAX_CALLSTACKS]; // pooled texts, "" by default
    int m_aiLines[MAX_CALLSTACKS];
    uint64_t m_auCallStacks[MAX_CALLSTACKS];
    int m_iNumLayers;
    void* m_pBlock;
    int m_iBlockSize; // header included
    int m_iAllocSeq;
    BYTE m_bAfterInitialized;
    int64_t m_llTime; // calendar time in seconds
};

class CSubCategoryInfo
{
public:
    enum
    {
        MAX_NUM_SUBSTRING = 8
    };

    CSubCategoryInfo() = default;
    explicit CSubCategoryInfo(const char* pcCaption);
    CSubCategoryInfo(const CSubCategoryInfo&) = default;
    CSubCategoryInfo& operator=(const CSubCategoryInfo&) = default;
    virtual ~CSubCategoryInfo() = default;

    void AddSubString(const char* pcSubString);
    bool Match(const char* pcText) const;
    void Add(int iBytes);
    void Remove(int iBytes);
    void Clear();

    const char* GetCaption() const { return m_sCaption.c_str(); }
    int GetCurrentBytes() const { return m_iCurrentBytes; }
    int GetPeakBytes() const { return m_iPeakBytes; }
    int GetLargestBlock() const { return m_iLargestBlock; }
    int GetNumLiveBlocks() const { return m_iNumLiveBlocks; }
    int GetNumAllocations() const { return m_iNumAllocations; }

private:
    CDirectString m_sCaption;
    CDirectString m_asSubStrings[MAX_NUM_SUBSTRING]; // upper-cased
    int m_iNumSubStrings = 0;
    int32_t m_iCurrentBytes = 0;
    int32_t m_iPeakBytes = 0;
    int32_t m_iLargestBlock = 0;
    int32_t m_iNumLiveBlocks = 0;
    int32_t m_iNumAllocations = 0;
    int32_t m_iNumAllocations2 = 0;
};

class CCategoryInfo
{
public:
    enum
    {
        MAX_NUM_SUBCATEGORIES = 32
    };

    CCategoryInfo() = default;
    explicit CCategoryInfo(const char* pcCaption);
    CCategoryInfo(const CCategoryInfo&) = default;
    CCategoryInfo& operator=(const CCategoryInfo&) = default;
    virtual ~CCategoryInfo() = default;

    void AddSubCategory(const CSubCategoryInfo& sub);
    void OnAllocate(const char* const* ppcFiles, int iCount, int iBytes);
    void OnDeallocate(const char* const* ppcFiles, int iCount, int iBytes);
    void Clear();

    const char* GetCaption() const { return m_sCaption.c_str(); }
    int GetNumSubCategories() const { return m_iNumSubCategories; }
    const CSubCategoryInfo& GetSubCategory(int i) const { return m_aSubCategories[i]; }

private:
    CSubCategoryInfo* _Find(const char* const* ppcFiles, int iCount);

    CDirectString m_sCaption;
    CSubCategoryInfo m_aSubCategories[MAX_NUM_SUBCATEGORIES];
    int m_iNumSubCategories = 0;
};

class CMemoryRecord
{
public:
    enum
    {
        MAX_NUM_CATEGORIES = 8,
        MAX_REPORT_RECORDS = 10000,
        MAX_REPORT_LINE = 2047,
        SHOWN_REPORT_CHUNKS = 11
    };

    CMemoryRecord();
    CMemoryRecord(const CMemoryRecord&) = delete;
    CMemoryRecord& operator=(const CMemoryRecord&) = delete;
    virtual ~CMemoryRecord();

    void RecordFileLine(void* pBlock, int iNumCallStacks, const char* const* ppcFiles, const int* piLines,
                        int iBlockSize, BYTE bAfterInitialized);
    void RecordStack(void* pBlock, int iNumCallStacks, const uint64_t* puAddresses, int iBlockSize,
                     BYTE bAfterInitialized);
    void OnDeallocate(void* pBlock);

    void SetEnabled(bool bOn) { m_bEnabled = bOn ? 1 : 0; }
    bool IsEnabled() const { return m_bEnabled != 0; }

    void AddCategory(const CCategoryInfo& category);
    void SetCategoryView(bool bOn);
    void PrevCategory();
    void NextCategory();
    CCategoryInfo* GetCurrentCategory();

    void BuildReport(GUtString& sText);

    int GetNumRecords() const { return static_cast<int>(m_Records.size()); }
    // Bytes of the blocks recorded and not released: the blocks a leak report lists.
    int64_t GetHeldBytes() const;
    const CAllocatedInfo* FindRecord(void* pBlock) const;
    const CMemoryUsageCounter& GetRecordedBytes() const { return m_Counter; }
    int GetAllocSeq() const { return m_iAllocSeq; }
    // Reference count of a pooled file name (0 when it is not pooled).
    int GetPooledCount(const char* pcText) const;

    // Writes the leak report into the log file pcFileName and copies it into a stamped "memory_leak"
    // folder beside it; nothing when no block is held. Recording must be off.
    static void WriteLeakReport(const GUtString& sReport, const char* pcFileName, int64_t llCreationTime);

    // The pieces in which the report reaches the log: each at most 2047 characters and ending just
    // before a line end or at the end of the text.
    static void SplitReport(const std::string& sReport, std::vector<std::string>& vChunks);

    // The resolver of captured addresses; tests give their own.
    typedef bool (*SourceLineResolver)(uint64_t uAddress, char* pcFile, int& iLine);
    static void SetSourceLineResolver(SourceLineResolver pResolver);

private:
    typedef std::map<void*, CAllocatedInfo*, std::less<void*>, CDirectAllocatorT<std::pair<void* const, CAllocatedInfo*>>>
        RecordMap;
    typedef std::map<CDirectString, int, std::less<CDirectString>, CDirectAllocatorT<std::pair<const CDirectString, int>>>
        PoolMap;
    typedef std::map<const char*, PoolMap::iterator, std::less<const char*>,
                     CDirectAllocatorT<std::pair<const char* const, PoolMap::iterator>>>
        PoolIndex;

    CAllocatedInfo* _NewRecord(void* pBlock, int iNumCallStacks);
    void _AddRecord(CAllocatedInfo* pInfo, int iBlockSize, BYTE bAfterInitialized);
    const char* _PoolName(const char* pcText);
    void _ReleaseName(const char* pcText);

    RecordMap m_Records;
    CMemoryUsageCounter m_Counter;
    CCategoryInfo m_aCategories[MAX_NUM_CATEGORIES];
    int m_iNumCategories;
    int m_iCurrentCategory;
    int m_iAllocSeq;
    BYTE m_bEnabled;
    BYTE m_bCategoryView;
    PoolMap m_Pool;
    PoolIndex m_PoolIndex;
};
} // namespace KLib::Memory
