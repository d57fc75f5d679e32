/*
 * Keeps one record per live block, with its size, time, sequence number and call layers, and turns
 * what is left into a leak report. A record enters through RecordFileLine or RecordStack, both
 * ending in _AddRecord, and leaves through OnDeallocate; each change is passed on to the counter,
 * the current category while its view is on, and the resource count manager. File names are shared
 * through a reference-counted pool, so records hold plain pointers into it. For the report,
 * BuildReport makes the text and WriteLeakReport logs it in the chunks of SplitReport, then copies
 * the log.
 */
#include "KLib/Memory/CMemoryRecord.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtResourceCount.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTimer.h"
#include "KLib/Utility/GUtTrap.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace KLib::Memory
{
namespace
{
// Unused name slots of a record point here instead of at null, so they can be read as text without
// a check. It is not a pooled name and holds no reference.
const char kEmpty[] = "";

bool DefaultResolver(uint64_t uAddress, char* pcFile, int& iLine)
{
    return GUtTrap::GetSourceLine(uAddress, pcFile, iLine, nullptr);
}

// One resolver for all records, as it is not a member; BuildReport calls it for layers that hold
// an address.
CMemoryRecord::SourceLineResolver s_pResolver = DefaultResolver;

// Changes only a to z and turns null into an empty text. Substrings and searched file names both
// pass through it, which is what makes the matching ignore case.
CDirectString Upper(const char* pcText)
{
    CDirectString s(pcText ? pcText : "");
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

GUtResourceCountManagerT<CMemoryCountInfo>* MemoryManager()
{
    return GUtResourceCountManagerT<CMemoryCountInfo>::Instance();
}
} // namespace

CAllocatedInfo::CAllocatedInfo()
    : m_iNumLayers(0), m_pBlock(nullptr), m_iBlockSize(0), m_iAllocSeq(0), m_bAfterInitialized(0), m_llTime(0)
{
    for (int i = 0; i < MAX_CALLSTACKS; ++i)
    {
        m_apcFiles[i] = kEmpty;
        m_aiLines[i] = 0;
        m_auCallStacks[i] = 0;
    }
}

CSubCategoryInfo::CSubCategoryInfo(const char* pcCaption)
{
    GUT_ASSERT(pcCaption);
    m_sCaption = pcCaption;
}

// Stored in upper case already, so Match has to convert only the text it searches.
void CSubCategoryInfo::AddSubString(const char* pcSubString)
{
    GUT_ASSERT(pcSubString);
    // At most eight are held: the ninth is refused by this assertion.
    if (m_iNumSubStrings >= MAX_NUM_SUBSTRING)
        GUtAssertFailed("m_iNumSubStrings <= MAX_NUM_SUBSTRING", __FILE__, __LINE__);
    m_asSubStrings[m_iNumSubStrings++] = Upper(pcSubString);
}

// One substring found anywhere in the text is enough. Without substrings nothing matches, while an
// empty substring matches every text, null included.
bool CSubCategoryInfo::Match(const char* pcText) const
{
    CDirectString sText = Upper(pcText);
    for (int i = 0; i < m_iNumSubStrings; ++i)
        if (sText.find(m_asSubStrings[i]) != CDirectString::npos)
            return true;
    return false;
}

void CSubCategoryInfo::Add(int iBytes)
{
    m_iCurrentBytes += iBytes;
    if (iBytes > m_iLargestBlock)
        m_iLargestBlock = iBytes;
    if (m_iCurrentBytes > m_iPeakBytes)
        m_iPeakBytes = m_iCurrentBytes;
    ++m_iNumLiveBlocks;
    ++m_iNumAllocations;
    ++m_iNumAllocations2;
}

// Peak, largest block and the allocation counts are left alone; they keep their values until
// Clear.
void CSubCategoryInfo::Remove(int iBytes)
{
    m_iCurrentBytes -= iBytes;
    --m_iNumLiveBlocks;
}

void CSubCategoryInfo::Clear()
{
    m_iCurrentBytes = m_iPeakBytes = m_iLargestBlock = m_iNumLiveBlocks = m_iNumAllocations = m_iNumAllocations2 = 0;
}

CCategoryInfo::CCategoryInfo(const char* pcCaption)
{
    GUT_ASSERT(pcCaption);
    m_sCaption = pcCaption;
}

// Stores a copy, so later changes to the caller's object have no effect here. The order of adding
// matters: _Find returns the first subcategory that matches.
void CCategoryInfo::AddSubCategory(const CSubCategoryInfo& sub)
{
    GUT_ASSERT(m_iNumSubCategories < MAX_NUM_SUBCATEGORIES);
    m_aSubCategories[m_iNumSubCategories++] = sub;
}

// Subcategories are the outer loop, so their order outranks the order of the call layers. With
// MATH added before MEMORY, the layers memory.cpp, math.cpp give MATH, although the first layer
// fits MEMORY.
CSubCategoryInfo* CCategoryInfo::_Find(const char* const* ppcFiles, int iCount)
{
    for (int i = 0; i < m_iNumSubCategories; ++i)
        for (int f = 0; f < iCount; ++f)
            if (m_aSubCategories[i].Match(ppcFiles[f]))
                return &m_aSubCategories[i];
    return nullptr;
}

void CCategoryInfo::OnAllocate(const char* const* ppcFiles, int iCount, int iBytes)
{
    if (CSubCategoryInfo* pSub = _Find(ppcFiles, iCount))
        pSub->Add(iBytes);
}

// Searches again instead of remembering the choice made in OnAllocate, so the names must still be
// readable and the subcategories unchanged for the bytes to come off the right one. A block that
// matches none is ignored in both directions.
void CCategoryInfo::OnDeallocate(const char* const* ppcFiles, int iCount, int iBytes)
{
    if (CSubCategoryInfo* pSub = _Find(ppcFiles, iCount))
        pSub->Remove(iBytes);
}

void CCategoryInfo::Clear()
{
    for (int i = 0; i < m_iNumSubCategories; ++i)
        m_aSubCategories[i].Clear();
}

CMemoryRecord::CMemoryRecord()
    : m_iNumCategories(0), m_iCurrentCategory(-1), m_iAllocSeq(0), m_bEnabled(0), m_bCategoryView(0)
{
}

CMemoryRecord::~CMemoryRecord()
{
    for (auto& entry : m_Records)
        delete entry.second;
    // The names need no release one by one, since the whole pool goes. The index is cleared before
    // the pool because it holds iterators into it.
    m_Records.clear();
    m_PoolIndex.clear();
    m_Pool.clear();
}

void CMemoryRecord::SetSourceLineResolver(SourceLineResolver pResolver)
{
    s_pResolver = pResolver ? pResolver : DefaultResolver;
}

// Returns the pool's own copy of the text, which lives until its count falls to zero. Two calls
// with a.cpp give the same pointer and a count of 2, so it takes two calls of _ReleaseName to drop
// it.
const char* CMemoryRecord::_PoolName(const char* pcText)
{
    auto it = m_Pool.find(CDirectString(pcText));
    if (it != m_Pool.end())
    {
        ++it->second;
        return it->first.c_str();
    }
    it = m_Pool.emplace(CDirectString(pcText), 1).first;
    m_PoolIndex.emplace(it->first.c_str(), it);
    return it->first.c_str();
}

// Needs the pointer _PoolName returned, not the caller's own text. Callers pass all name slots of
// a record, used or not, so a pointer without an index entry must be ignored.
void CMemoryRecord::_ReleaseName(const char* pcText)
{
    auto itIndex = m_PoolIndex.find(pcText);
    if (itIndex == m_PoolIndex.end())
        return;
    // Copied out first, because erasing the index entry destroys the iterator stored in it, which
    // is still needed to erase the name.
    PoolMap::iterator it = itIndex->second;
    if (--it->second <= 0)
    {
        m_PoolIndex.erase(itIndex);
        m_Pool.erase(it);
    }
}

int CMemoryRecord::GetPooledCount(const char* pcText) const
{
    auto it = m_Pool.find(CDirectString(pcText ? pcText : ""));
    return it == m_Pool.end() ? 0 : it->second;
}

CAllocatedInfo* CMemoryRecord::_NewRecord(void* pBlock, int iNumCallStacks)
{
    // The callers fill the record's fixed arrays up to this count, so it has to be checked before
    // they start.
    GUT_ASSERT(iNumCallStacks <= CAllocatedInfo::MAX_CALLSTACKS);
    CAllocatedInfo* pInfo = new CAllocatedInfo;
    pInfo->m_pBlock = pBlock;
    pInfo->m_llTime = static_cast<int64_t>(std::time(nullptr));
    return pInfo;
}

// Takes ownership of pInfo, whose block and layers must be filled in by now: the map key, the
// category match and the resource manager all read them.
void CMemoryRecord::_AddRecord(CAllocatedInfo* pInfo, int iBlockSize, BYTE bAfterInitialized)
{
    pInfo->m_iBlockSize = iBlockSize;
    pInfo->m_iAllocSeq = ++m_iAllocSeq;
    pInfo->m_bAfterInitialized = bAfterInitialized;
    // An existing entry is not overwritten by emplace; result.first then points at the old record,
    // which is taken out of the counter and freed before the new one replaces it.
    auto result = m_Records.emplace(pInfo->m_pBlock, pInfo);
    if (!result.second)
    {
        // A block recorded twice keeps only its newest record.
        m_Counter.Remove(result.first->second->m_iBlockSize > 0 ? result.first->second->m_iBlockSize : 1);
        for (const char* pcFile : result.first->second->m_apcFiles)
            _ReleaseName(pcFile);
        delete result.first->second;
        result.first->second = pInfo;
    }
    m_Counter.Add(iBlockSize);
    // Nothing is gathered for the category while the view is off; SetCategoryView(true) makes up
    // for that by counting the records again.
    if (m_bCategoryView)
        if (CCategoryInfo* pCategory = GetCurrentCategory())
            pCategory->OnAllocate(pInfo->m_apcFiles, pInfo->m_iNumLayers, iBlockSize);
    MemoryManager()->AddDetail(*pInfo);
}

void CMemoryRecord::RecordFileLine(void* pBlock, int iNumCallStacks, const char* const* ppcFiles, const int* piLines,
                                   int iBlockSize, BYTE bAfterInitialized)
{
    if (!pBlock || !m_bEnabled)
        return;
    CAllocatedInfo* pInfo = _NewRecord(pBlock, iNumCallStacks);
    for (int i = 0; i < iNumCallStacks; ++i)
    {
        const char* pcFile = ppcFiles && ppcFiles[i] ? ppcFiles[i] : "";
        pInfo->m_apcFiles[i] = _PoolName(pcFile);
        pInfo->m_aiLines[i] = piLines ? piLines[i] : 0;
    }
    pInfo->m_iNumLayers = iNumCallStacks;
    _AddRecord(pInfo, iBlockSize, bAfterInitialized);
}

// Stores only the addresses and leaves the names empty. Turning an address into a file and line is
// left to BuildReport, which keeps recording cheap.
void CMemoryRecord::RecordStack(void* pBlock, int iNumCallStacks, const uint64_t* puAddresses, int iBlockSize,
                                BYTE bAfterInitialized)
{
    if (!pBlock || !m_bEnabled)
        return;
    CAllocatedInfo* pInfo = _NewRecord(pBlock, iNumCallStacks);
    for (int i = 0; i < iNumCallStacks; ++i)
        pInfo->m_auCallStacks[i] = puAddresses ? puAddresses[i] : 0;
    pInfo->m_iNumLayers = iNumCallStacks;
    _AddRecord(pInfo, iBlockSize, bAfterInitialized);
}

void CMemoryRecord::OnDeallocate(void* pBlock)
{
    if (!pBlock || !m_bEnabled)
        return;
    auto it = m_Records.find(pBlock);
    if (it != m_Records.end())
    {
        CAllocatedInfo* pInfo = it->second;
        if (pInfo->m_iBlockSize > 0)
            m_Counter.Remove(pInfo->m_iBlockSize);
        // Has to come before the names are released: the category finds its subcategory by these
        // texts, and releasing the last reference destroys them.
        if (m_bCategoryView)
            if (CCategoryInfo* pCategory = GetCurrentCategory())
                pCategory->OnDeallocate(pInfo->m_apcFiles, pInfo->m_iNumLayers, pInfo->m_iBlockSize);
        for (const char* pcFile : pInfo->m_apcFiles)
            _ReleaseName(pcFile);
        delete pInfo;
        m_Records.erase(it);
    }
    MemoryManager()->RemoveDetail(pBlock);
}

// The record still belongs to this object, and the pointer is good only until the block is
// released or recorded again.
const CAllocatedInfo* CMemoryRecord::FindRecord(void* pBlock) const
{
    auto it = m_Records.find(pBlock);
    return it == m_Records.end() ? nullptr : it->second;
}

void CMemoryRecord::AddCategory(const CCategoryInfo& category)
{
    GUT_ASSERT(m_iNumCategories < MAX_NUM_CATEGORIES);
    m_aCategories[m_iNumCategories++] = category;
    // The first category added becomes the current one; until then the index is -1 and
    // GetCurrentCategory returns null.
    if (m_iCurrentCategory < 0)
        m_iCurrentCategory = 0;
}

CCategoryInfo* CMemoryRecord::GetCurrentCategory()
{
    return m_iCurrentCategory >= 0 && m_iCurrentCategory < m_iNumCategories ? &m_aCategories[m_iCurrentCategory]
                                                                            : nullptr;
}

void CMemoryRecord::SetCategoryView(bool bOn)
{
    m_bCategoryView = bOn ? 1 : 0;
    CCategoryInfo* pCategory = GetCurrentCategory();
    if (!bOn || !pCategory)
        return;
    // Starts from zero and adds the records held now, so earlier peaks and allocation counts are
    // lost. With three blocks held, the allocation counts of the matching subcategories add up to
    // 3, however many blocks came and went before.
    pCategory->Clear();
    for (const auto& entry : m_Records)
        pCategory->OnAllocate(entry.second->m_apcFiles, entry.second->m_iNumLayers, entry.second->m_iBlockSize);
}

void CMemoryRecord::PrevCategory()
{
    if (m_iCurrentCategory <= 0)
        return;
    // Switching on at the end recounts the newly chosen category, whose figures stood still while
    // another was current. The view is therefore on afterwards, even if it was off before.
    SetCategoryView(false);
    --m_iCurrentCategory;
    SetCategoryView(true);
}

void CMemoryRecord::NextCategory()
{
    // Without categories this compares -1 with -1 and returns, so the index never moves off an
    // empty list.
    if (m_iCurrentCategory >= m_iNumCategories - 1)
        return;
    SetCategoryView(false);
    ++m_iCurrentCategory;
    SetCategoryView(true);
}

int64_t CMemoryRecord::GetHeldBytes() const
{
    int64_t iBytes = 0;
    for (const auto& entry : m_Records)
        iBytes += entry.second->m_iBlockSize;
    return iBytes;
}

// Leaves the text empty when no record is held, which WriteLeakReport takes as nothing to report.
// Otherwise each record gives its time and one line per layer, in the order of the map and not of
// allocation, up to MAX_REPORT_RECORDS; the sequence number shows the real order.
void CMemoryRecord::BuildReport(GUtString& sText)
{
    sText.Empty();
    if (m_Records.empty())
        return;
    std::string sOut;
    size_t uCount = std::min<size_t>(m_Records.size(), MAX_REPORT_RECORDS);
    sOut.reserve(uCount * 100);
    size_t uDone = 0;
    for (const auto& entry : m_Records)
    {
        if (uDone++ >= MAX_REPORT_RECORDS)
            break;
        const CAllocatedInfo& info = *entry.second;
        GUtString sTime;
        GUtTimeToText(sTime, info.m_llTime);
        sOut += sTime.c_str();
        sOut += "\n";
        for (int i = 0; i < info.m_iNumLayers; ++i)
        {
            char szFile[GUtTrap::FILE_TEXT_SIZE] = "???";
            int iLine = -1;
            if (info.m_auCallStacks[i] != 0)
            {
                if (!s_pResolver(info.m_auCallStacks[i], szFile, iLine))
                {
                    // Puts both outputs back, whatever the failed resolver left in them.
                    std::strcpy(szFile, "???");
                    iLine = -1;
                }
            }
            else if (info.m_apcFiles[i] && info.m_apcFiles[i][0])
            {
                std::snprintf(szFile, sizeof(szFile), "%s", info.m_apcFiles[i]);
                iLine = info.m_aiLines[i];
            }
            char szLine[GUtTrap::FILE_TEXT_SIZE + 128];
            // Only the first layer carries size, sequence number and phase. Deeper ones are
            // indented by three spaces per layer, so layer 2 starts after six.
            if (i == 0)
                std::snprintf(szLine, sizeof(szLine), "%s(%d):  >>  %d bytes, alloc seq:%d, %s", szFile, iLine,
                              info.m_iBlockSize, info.m_iAllocSeq,
                              info.m_bAfterInitialized ? "after initialized\n" : "before initialized\n");
            else
            {
                std::string sIndent;
                for (int k = 0; k < i; ++k)
                    sIndent += "   ";
                std::snprintf(szLine, sizeof(szLine), "%s%s(%d):\n", sIndent.c_str(), szFile, iLine);
            }
            sOut += szLine;
        }
    }
    GUtString sNow;
    GUtGetDateTime(sNow);
    sOut += "\n\nReport Time: ";
    sOut += sNow.c_str();
    sOut += "\n";
    sOut += "\nLast Alloc sequence counter:";
    sOut += std::to_string(m_iAllocSeq);
    sOut += "\nReport end.";
    sText = sOut.c_str();
}

// Cuts before a line break, which then opens the next chunk, so the chunks joined together give
// the text back. With a window of 10, abcdef, break, ghijkl, break (14 characters) is cut at 6:
// first abcdef, then the remaining 8 characters.
void CMemoryRecord::SplitReport(const std::string& s, std::vector<std::string>& vChunks)
{
    vChunks.clear();
    size_t uPos = 0;
    while (uPos < s.size())
    {
        size_t uLength = std::min<size_t>(s.size() - uPos, MAX_REPORT_LINE);
        size_t uCut = uLength;
        while (uCut > 0 && uPos + uCut < s.size() && s[uPos + uCut] != '\n')
            --uCut;
        // A line longer than the window goes out cut rather than never.
        if (uCut == 0)
            uCut = uLength;
        vChunks.push_back(s.substr(uPos, uCut));
        uPos += uCut;
    }
}

void CMemoryRecord::WriteLeakReport(const GUtString& sReport, const char* pcFileName, int64_t llCreationTime)
{
    if (sReport.IsEmpty())
        return;
    GUtString sFile = pcFileName ? pcFileName : "";
    {
        GUtLog log("memory_leak");
        log.SetLogFile(sFile, TRUE);
        log.DisplayMsg(1, "memory leak report:",
                       "There are memory leaks, the content below has been save to file - memory_leak.log \n");
        GUtString sCreation;
        GUtTimeToText(sCreation, llCreationTime);
        log.DisplayMsg(1, "System Init Time:", "%s\n", sCreation.c_str());
        std::vector<std::string> vChunks;
        SplitReport(sReport.c_str(), vChunks);
        // The text goes in as an argument of %s, so a percent sign in a file name is not read as a
        // format. Chunks from SHOWN_REPORT_CHUNKS on pass 0 instead of 1 as the first argument.
        for (size_t i = 0; i < vChunks.size(); ++i)
            log.DisplayMsg(i < SHOWN_REPORT_CHUNKS ? 1 : 0, 2, "", "%s", vChunks[i].c_str());
        // The log is closed here, so that the copy below holds the whole report.
    }
    GUtFilePath path(sFile);
    // A report without a folder keeps its copy below the working folder, never at the root.
    GUtString sFolder = path.GetDir().IsEmpty() ? GUtString(".") : path.GetDir();
    // A separator at the end is dropped because the next step adds its own.
    if (sFolder.Length() > 1 && (sFolder[sFolder.Length() - 1] == '\\' || sFolder[sFolder.Length() - 1] == '/'))
        sFolder = sFolder.SubString(0, sFolder.Length() - 1);
    sFolder += "\\memory_leak\\";
    GUtString sStamp;
    // The time stamp names the folder, so copies made at different times lie side by side while
    // the log itself keeps its one name.
    GUtGetDateTimeStamp(sStamp);
    sFolder += sStamp;
    GUtCreateFile(sFolder.c_str(), TRUE);
    GUtString sCopy = sFolder;
    sCopy += "\\";
    sCopy += path.GetFileName();
    GUtCopyFile(sFile.c_str(), sCopy.c_str(), TRUE);
}
} // namespace KLib::Memory
