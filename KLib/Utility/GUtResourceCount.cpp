/*
 * Measures how a counted value changes while named sections are open, and writes the totals as
 * CSV. BeginSection finds or creates a section, pushes it on m_vOpen and notes the start value;
 * EndSection adds the difference and pops it, so nested sections must end in reverse order. A
 * section's id is its index in m_vItems, m_KeyIDMap leads from name to id, and m_vChildren forms
 * the tree that the walks and reports follow. The registry links names to managers and ids, so
 * that sections of one name can be summed across managers.
 */
#include "KLib/Utility/GUtResourceCount.h"

#include "KLib/Memory/CSystem.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtString.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

using KLib::Memory::CAllocatedInfo;
using KLib::Memory::CDirectAllocatorT;
using KLib::Memory::CDirectString;
using KLib::Memory::CMemoryCountInfo;
using KLib::Memory::CSystem;

GUtResourceCountSection::GUtResourceCountSection()
    : m_llStartValue(0), m_llEndValue(0), m_llTotal(0), m_llTotalBytes(0), m_iStartValue2(0), m_iTotal2(0),
      m_iOpenings(0), m_iDepth(0), m_bOpen(0), m_bFlag(0), m_pParent(nullptr), m_pNext(nullptr), m_pPrev(nullptr)
{
}

void GUtResourceCountSection::AddChild(GUtResourceCountSection* pChild)
{
    if (!pChild || pChild == this)
        return;
    if (pChild->m_pPrev)
        pChild->m_pPrev->m_pNext = nullptr;
    // Noted before the lists change: adding the last child again would otherwise link it to
    // itself.
    bool bAmong = std::find(m_vChildren.begin(), m_vChildren.end(), pChild) != m_vChildren.end();
    if (!m_vChildren.empty() && !bAmong)
    {
        m_vChildren.back()->m_pNext = pChild;
        pChild->m_pPrev = m_vChildren.back();
    }
    // Also done when this section is already the parent, so adding a child again moves it to the
    // end instead of listing it twice.
    if (pChild->m_pParent)
        pChild->m_pParent->RemoveChild(pChild);
    m_vChildren.push_back(pChild);
    pChild->m_pParent = this;
    // A former next sibling that becomes a child must not stay linked as a sibling as well.
    if (m_pNext == pChild)
        m_pNext = nullptr;
}

void GUtResourceCountSection::RemoveChild(GUtResourceCountSection* pChild)
{
    auto it = std::find(m_vChildren.begin(), m_vChildren.end(), pChild);
    if (it != m_vChildren.end())
        m_vChildren.erase(it);
    // The parent is cleared even when pChild was not in this list, so call this only on the
    // child's own parent.
    if (pChild)
        pChild->m_pParent = nullptr;
}

GUtResourceCountSection* GUtResourceCountSection::GetChild(int i) const
{
    return i >= 0 && i < GetChildCount() ? m_vChildren[static_cast<size_t>(i)] : nullptr;
}

GUtResourceCountSection* GUtResourceCountSection::SetNext(GUtResourceCountSection* pNext)
{
    GUtResourceCountSection* pOld = m_pNext;
    m_pNext = pNext;
    return pOld;
}

// Clears the measured values and the open state. The name, the tree links, the details and
// m_iOpenings stay.
void GUtResourceCountSection::Reset()
{
    m_llStartValue = m_llEndValue = m_llTotal = m_llTotalBytes = 0;
    m_iTotal2 = 0;
    m_iDepth = 0;
    m_bOpen = m_bFlag = 0;
}

GUtResourceCountSection* GUtResouceCountManagerBase::NewSection()
{
    // Built in memory from CSystem, so it has to go back through DeleteSection; a plain delete
    // would hand it to a different allocator.
    return new (CSystem::SysAllocate(sizeof(GUtResourceCountSection))) GUtResourceCountSection();
}

void GUtResouceCountManagerBase::DeleteSection(GUtResourceCountSection* pSection)
{
    if (!pSection)
        return;
    pSection->~GUtResourceCountSection();
    CSystem::SysDeallocate(pSection, sizeof(GUtResourceCountSection));
}

// Starts disabled, so nothing is measured until it is enabled. The root is only the top of the
// tree: it is not in m_vItems and has no id.
GUtResouceCountManagerBase::GUtResouceCountManagerBase(int iKey, bool bOwnsSections)
    : m_bEnabled(0), m_bOwnsSections(bOwnsSections ? 1 : 0), m_pRoot(NewSection()), m_iKey(iKey),
      m_pCurrent(nullptr), m_bDetail1(0), m_bDetail2(0)
{
}

GUtResouceCountManagerBase::GUtResouceCountManagerBase(const GUtResouceCountManagerBase& other)
    // A copy shares the original's sections, so only the original frees them.
    : m_bEnabled(0), m_bOwnsSections(0), m_vItems(other.m_vItems), m_pRoot(NewSection()),
      m_iKey(other.m_iKey), m_pCurrent(nullptr), m_bDetail1(other.m_bDetail1), m_bDetail2(other.m_bDetail2)
{
}

// Slots emptied by RemoveSection are null, which DeleteSection ignores. The root is each manager's
// own, even in a copy, so it is freed in either case.
GUtResouceCountManagerBase::~GUtResouceCountManagerBase()
{
    // Owned sections die with their manager, as a removed one does.
    if (m_bOwnsSections)
        for (GUtResourceCountSection* p : m_vItems)
            DeleteSection(p);
    DeleteSection(m_pRoot);
}

int GUtResouceCountManagerBase::GetSectionID(const char* pcName) const
{
    // A null name is the same as an empty one, here and in AddSection.
    auto it = m_KeyIDMap.find(CDirectString(pcName ? pcName : ""));
    return it == m_KeyIDMap.end() ? -1 : it->second;
}

GUtResourceCountSection* GUtResouceCountManagerBase::GetSection(int iId) const
{
    // Null for an id out of range and also for one whose section was removed.
    return iId >= 0 && iId < GetSectionCount() ? m_vItems[static_cast<size_t>(iId)] : nullptr;
}

// Gives ids to the section and everything below it. A null section or a name already known returns
// false before anything changes, iId included; a descendant whose name is known is passed over.
bool GUtResouceCountManagerBase::AddSection(const char* pcName, int& iId, GUtResourceCountSection* pSection)
{
    CDirectString sName(pcName ? pcName : "");
    if (!pSection || m_KeyIDMap.count(sName))
        return false;
    // Descendants in tree order, below the section.
    GUtDirectVector<GUtResourceCountSection*> vStack(pSection->m_vChildren.rbegin(), pSection->m_vChildren.rend());
    // Children are pushed last to first, so the first is handled first. In an empty manager, a
    // section with children A and B, where A has child A1, gives A 0, A1 1, B 2 and the section
    // itself 3.
    while (!vStack.empty())
    {
        GUtResourceCountSection* p = vStack.back();
        vStack.pop_back();
        if (!m_KeyIDMap.count(p->m_sName))
        {
            m_KeyIDMap[p->m_sName] = GetSectionCount();
            m_vItems.push_back(p);
        }
        for (auto it = p->m_vChildren.rbegin(); it != p->m_vChildren.rend(); ++it)
            vStack.push_back(*it);
    }
    m_pRoot->AddChild(pSection);
    // Read before the push, when the count equals the index the section is about to get.
    iId = GetSectionCount();
    m_KeyIDMap[sName] = iId;
    m_vItems.push_back(pSection);
    return true;
}

int GUtResouceCountManagerBase::FindOrCreateSection(const char* pcName)
{
    if (!m_bEnabled)
        return -1;
    int iId = GetSectionID(pcName);
    if (iId >= 0 && GetSection(iId))
        return iId;
    GUtResourceCountSection* pSection = CreateSection();
    pSection->m_sName = pcName ? pcName : "";
    if (!AddSection(pcName, iId, pSection))
    {
        DeleteSection(pSection);
        return -1;
    }
    // AddSection put the new section under the root; this moves it below the section now open. Its
    // place is settled at creation, and later openings elsewhere do not move it.
    if (m_pCurrent)
        m_pCurrent->AddChild(pSection);
    // Called last, when the id is final: the memory manager's version enters it in the registry.
    OnSectionCreated(pcName, iId);
    return iId;
}

// iId is the caller's stored id, -1 before the first call. It is filled in here, so later calls
// skip the lookup by name.
int GUtResouceCountManagerBase::BeginSection(int& iId, const char* pcName, BYTE bFlag)
{
    if (!m_bEnabled)
        return -1;
    if (iId == -1)
        iId = FindOrCreateSection(pcName);
    GUtResourceCountSection* pItem = GetSection(iId);
    // The stored id may belong to a section removed since; the name then finds or creates a new
    // one.
    if (!pItem)
    {
        iId = FindOrCreateSection(pcName);
        pItem = GetSection(iId);
        GUT_ASSERT(pItem);
    }
    ++pItem->m_iDepth;
    pItem->m_bOpen = 1;
    // Already being measured: only the depth grows. Begun at 100, begun again at 140, ended at 180
    // and ended at 250, the section gains 150 once.
    if (IsOpen(pItem))
        return iId;
    m_vOpen.push_back(pItem);
    m_pCurrent = pItem;
    ++pItem->m_iOpenings;
    // Read after the bookkeeping above, so that nothing done there falls inside the measured span.
    pItem->m_llStartValue = GetValue(m_iKey, bFlag);
    pItem->m_iStartValue2 = GetValue2(m_iKey, bFlag);
    // Kept so that EndSection reads its values with the same flag.
    pItem->m_bFlag = bFlag;
    return iId;
}

void GUtResouceCountManagerBase::EndSection(int iId)
{
    GUtResourceCountSection* pItem = GetSection(iId);
    if (!pItem || !pItem->m_bOpen)
        return;
    if (--pItem->m_iDepth > 0)
        return;
    // The innermost section has to end first: pop_back below drops the last one opened, whichever
    // pItem is.
    if (pItem != m_pCurrent)
        GUT_ASSERT(0);
    pItem->m_llEndValue = GetValue(m_iKey, pItem->m_bFlag);
    // Adds up over openings and may go down: 100 to 160 and later 200 to 230 make 90, while a fall
    // from 80 to 50 takes 30 off.
    pItem->m_llTotal += pItem->m_llEndValue - pItem->m_llStartValue;
    pItem->m_iTotal2 += GetValue2(m_iKey, pItem->m_bFlag) - pItem->m_iStartValue2;
    pItem->m_bOpen = 0;
    m_vOpen.pop_back();
    // The enclosing section is current again and receives new child sections and details.
    m_pCurrent = m_vOpen.empty() ? nullptr : m_vOpen.back();
}

bool GUtResouceCountManagerBase::RemoveSection(const char* pcName)
{
    int iId = GetSectionID(pcName);
    GUtResourceCountSection* pSection = GetSection(iId);
    if (!pSection)
        return false;
    if (pSection->m_pParent)
        pSection->m_pParent->RemoveChild(pSection);
    // The whole subtree is gathered before anything is deleted, because the walk reads each
    // section's child list.
    GUtDirectVector<GUtResourceCountSection*> vBelow;
    GUtDirectVector<GUtResourceCountSection*> vStack(pSection->m_vChildren.rbegin(), pSection->m_vChildren.rend());
    while (!vStack.empty())
    {
        GUtResourceCountSection* p = vStack.back();
        vStack.pop_back();
        vBelow.push_back(p);
        for (auto it = p->m_vChildren.rbegin(); it != p->m_vChildren.rend(); ++it)
            vStack.push_back(*it);
    }
    vBelow.push_back(pSection);
    for (GUtResourceCountSection* p : vBelow)
    {
        auto it = m_KeyIDMap.find(p->m_sName);
        GUT_ASSERT(it != m_KeyIDMap.end());
        // The slot is emptied, not erased: erasing would shift the later sections and break the
        // ids that callers have stored.
        m_vItems[static_cast<size_t>(it->second)] = nullptr;
        m_KeyIDMap.erase(it);
        if (m_bOwnsSections)
            DeleteSection(p);
    }
    return true;
}

GUtResourceCountSection* GUtResouceCountManagerBase::GetFirstSection() const
{
    return m_pRoot->GetChild(0);
}

// Walks the tree parent first. iDepth belongs to the caller, who starts it at 0 with
// GetFirstSection and passes it back unchanged on each call.
GUtResourceCountSection* GUtResouceCountManagerBase::GetNextSection(GUtResourceCountSection* pSection,
                                                                    int& iDepth) const
{
    if (!pSection)
        return nullptr;
    if (pSection->GetChildCount() > 0)
    {
        ++iDepth;
        return pSection->GetChild(0);
    }
    // Climbs until an ancestor has a next sibling, one depth less per level. From A1 at depth 1
    // below A, the walk rises to A at depth 0 and returns A's sibling B.
    for (GUtResourceCountSection* p = pSection; p && p != m_pRoot; p = p->m_pParent)
    {
        GUtResourceCountSection* pParent = p->m_pParent;
        // A section that does not hang below the root ends the walk here.
        if (!pParent)
            return nullptr;
        auto it = std::find(pParent->m_vChildren.begin(), pParent->m_vChildren.end(), p);
        if (it != pParent->m_vChildren.end() && it + 1 != pParent->m_vChildren.end())
            return *(it + 1);
        --iDepth;
    }
    return nullptr;
}

void GUtWriteSectionCsv(GUtString& sText, const GUtResourceCountSection* const* ppSections, const int* piDepths,
                        int iCount, bool bDetails)
{
    std::string s = ",deep,s,name,size with new,size bytes\n";
    s += "filename,deep,f,name,allocate bytes\n";
    for (int i = 0; i < iCount; ++i)
    {
        const GUtResourceCountSection& section = *ppSections[i];
        char szLine[128];
        // A section at depth 1 named Load with a total of 4096 and no bytes gives
        // ",1,s,Load,4096,0". The name is appended outside szLine, so a long one is not cut at 128
        // characters.
        std::snprintf(szLine, sizeof(szLine), ",%d,s,", piDepths[i]);
        s += szLine;
        s += section.m_sName.c_str();
        std::snprintf(szLine, sizeof(szLine), ",%lld,%lld\n", static_cast<long long>(section.m_llTotal),
                      static_cast<long long>(section.m_llTotalBytes));
        s += szLine;
        if (!bDetails)
            continue;
        for (const CAllocatedInfo& detail : section.m_vDetails)
        {
            // Only the first file and line of the record are written; the row repeats the depth
            // and name of its section.
            s += detail.m_apcFiles[0] ? detail.m_apcFiles[0] : "";
            std::snprintf(szLine, sizeof(szLine), "(%d),%d,f,", detail.m_aiLines[0], piDepths[i]);
            s += szLine;
            s += section.m_sName.c_str();
            std::snprintf(szLine, sizeof(szLine), ",%d\n", detail.m_iBlockSize);
            s += szLine;
        }
    }
    sText = s.c_str();
}

void GUtResouceCountManagerBase::WriteCsv(GUtString& sText, bool bDetails) const
{
    GUtDirectVector<const GUtResourceCountSection*> vSections;
    GUtDirectVector<int> vDepths;
    int iDepth = 0;
    for (GUtResourceCountSection* p = GetFirstSection(); p; p = GetNextSection(p, iDepth))
    {
        vSections.push_back(p);
        vDepths.push_back(iDepth);
    }
    // Flat arrays let one writer serve both this tree and the registry's summary, which has no
    // tree.
    GUtWriteSectionCsv(sText, vSections.data(), vDepths.data(), static_cast<int>(vSections.size()), bDetails);
}

void GUtResouceCountManagerBase::AddDetail(const CAllocatedInfo& record)
{
    // Details go to the innermost open section, and without one they are dropped.
    if (!m_pCurrent || !m_bDetail1)
        return;
    // Off while copying: the copy may allocate, and that allocation must not come back here.
    m_bDetail1 = 0;
    m_pCurrent->m_vDetails.push_back(record);
    m_bDetail1 = 1;
}

void GUtResouceCountManagerBase::RemoveDetail(void* pBlock)
{
    if (!m_pCurrent || !m_bDetail1 || !m_bDetail2)
        return;
    // Only the innermost open section is searched, so a block recorded by an enclosing section
    // keeps its entry there.
    auto& v = m_pCurrent->m_vDetails;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->m_pBlock == pBlock)
        {
            v.erase(it);
            return;
        }
}

bool GUtResouceCountManagerBase::IsOpen(const GUtResourceCountSection* pSection) const
{
    // Asks the stack and not m_bOpen, which BeginSection has already set by the time it calls
    // this.
    return std::find(m_vOpen.begin(), m_vOpen.end(), pSection) != m_vOpen.end();
}

void GUtResouceCountManagerBase::UpdateAll()
{
    for (GUtResourceCountSection* p : m_vItems)
        if (p)
            p->Update();
}

bool GUtResouceCountManagerBase::ValidateTree(GUtResourceCountSection* pSection) const
{
    if (!pSection)
        return true;
    GUtResourceCountSection* pTop = pSection;
    // Climbs to the top first, so any section of a tree leads to a check of the whole tree. A
    // section reached twice trips the assert; the result is true either way.
    while (pTop->m_pParent)
        pTop = pTop->m_pParent;
    GUtDirectVector<const GUtResourceCountSection*> vSeen;
    GUtDirectVector<GUtResourceCountSection*> vStack{pTop};
    while (!vStack.empty())
    {
        GUtResourceCountSection* p = vStack.back();
        vStack.pop_back();
        if (std::find(vSeen.begin(), vSeen.end(), p) != vSeen.end())
            GUT_ASSERT(0 && "duplicate item");
        vSeen.push_back(p);
        for (auto it = p->m_vChildren.rbegin(); it != p->m_vChildren.rend(); ++it)
            vStack.push_back(*it);
    }
    return true;
}

struct GUtResourceCountRegistry::Registry
{
    typedef std::pair<int, int> KeyId;
    // A set, so entering the same key and id again does not count the section twice.
    typedef std::set<KeyId, std::less<KeyId>, CDirectAllocatorT<KeyId>> KeyIdSet;
    std::map<CDirectString, KeyIdSet, std::less<CDirectString>, CDirectAllocatorT<std::pair<const CDirectString, KeyIdSet>>>
        names;
    std::map<int, GUtResouceCountManagerBase*, std::less<int>,
             CDirectAllocatorT<std::pair<const int, GUtResouceCountManagerBase*>>>
        managers;
};

GUtResourceCountRegistry::Registry* GUtResourceCountRegistry::_Get(bool bCreate)
{
    static Registry* s_pRegistry = nullptr;
    // Made only by the registering calls. Readers pass false and treat a missing registry as
    // empty.
    if (!s_pRegistry && bCreate)
        s_pRegistry = new (CSystem::SysAllocate(sizeof(Registry))) Registry();
    return s_pRegistry;
}

void GUtResourceCountRegistry::RegisterManager(int iKey, GUtResouceCountManagerBase* pManager)
{
    // A later manager under the same key replaces the earlier one; the registry deletes neither.
    _Get(true)->managers[iKey] = pManager;
}

GUtResouceCountManagerBase* GUtResourceCountRegistry::FindManager(int iKey)
{
    Registry* p = _Get(false);
    if (!p)
        return nullptr;
    auto it = p->managers.find(iKey);
    return it == p->managers.end() ? nullptr : it->second;
}

void GUtResourceCountRegistry::RegisterSection(const char* pcName, int iKey, int iId)
{
    _Get(true)->names[CDirectString(pcName ? pcName : "")].insert(Registry::KeyId(iKey, iId));
}

int GUtResourceCountRegistry::CountSections()
{
    Registry* p = _Get(false);
    if (!p)
        return 0;
    // Counts entries whose manager is known without looking the section up, so removed sections
    // are still included, while BuildSummary skips them.
    int iCount = 0;
    for (const auto& name : p->names)
        for (const auto& keyId : name.second)
            if (FindManager(keyId.first))
                ++iCount;
    return iCount;
}

void GUtResourceCountRegistry::BuildSummary(GUtDirectVector<GUtResourceCountSection>& sections)
{
    Registry* p = _Get(false);
    if (!p)
        return;
    for (const auto& name : p->names)
    {
        // One row per name: totals of 300 in one manager and 200 in another give 500. A name whose
        // sections are all gone still gets a row of zeros.
        GUtResourceCountSection summary;
        summary.m_sName = name.first;
        for (const auto& keyId : name.second)
        {
            GUtResouceCountManagerBase* pManager = FindManager(keyId.first);
            GUtResourceCountSection* pSection = pManager ? pManager->GetSection(keyId.second) : nullptr;
            if (!pSection)
                continue;
            summary.m_llTotal += pSection->m_llTotal;
            summary.m_llTotalBytes += pSection->m_llTotalBytes;
            summary.m_iTotal2 += pSection->m_iTotal2;
            summary.m_iOpenings += pSection->m_iOpenings;
        }
        sections.push_back(summary);
    }
}

void GUtResourceCountRegistry::WriteSummaryCsv(GUtString& sText, bool bDetails)
{
    GUtDirectVector<GUtResourceCountSection> sections;
    BuildSummary(sections);
    GUtDirectVector<const GUtResourceCountSection*> vPointers;
    GUtDirectVector<int> vDepths;
    // Pointers are taken only once the vector is complete, as further growth could move its
    // elements.
    for (const GUtResourceCountSection& s : sections)
    {
        vPointers.push_back(&s);
        vDepths.push_back(0);
    }
    GUtWriteSectionCsv(sText, vPointers.data(), vDepths.data(), static_cast<int>(vPointers.size()), bDetails);
}

// Key 0 is the one Instance registers the manager under, so FindManager leads from the name back
// to it.
template <>
void GUtResourceCountManagerT<CMemoryCountInfo>::OnSectionCreated(const char* pcName, int iId)
{
    GUtResourceCountRegistry::RegisterSection(pcName, 0, iId);
}

// The registry holds the single instance, created at the first call and left disabled until
// someone enables it. The cast at the end relies on key 0 being used for this manager type alone.
template <>
GUtResourceCountManagerT<CMemoryCountInfo>* GUtResourceCountManagerT<CMemoryCountInfo>::Instance()
{
    GUtResouceCountManagerBase* pFound = GUtResourceCountRegistry::FindManager(0);
    if (!pFound)
    {
        auto* pManager = new (CSystem::SysAllocate(sizeof(GUtResourceCountManagerT<CMemoryCountInfo>)))
            GUtResourceCountManagerT<CMemoryCountInfo>(0, true);
        pManager->SetEnabled(false);
        GUtResourceCountRegistry::RegisterManager(0, pManager);
        pFound = pManager;
    }
    return static_cast<GUtResourceCountManagerT<CMemoryCountInfo>*>(pFound);
}
