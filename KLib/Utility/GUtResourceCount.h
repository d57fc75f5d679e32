/*
 * Measures resource use between a BeginSection and its EndSection on a manager, which reads its
 * two measures through the virtual GetValue and GetValue2. GUtResourceCountManagerT answers those
 * calls from a T held by value, so another kind of resource mainly needs a class with these two
 * methods. Results leave either through one manager's WriteCsv or through the registry's summary,
 * which covers sections of several managers.
 */
#pragma once
// Resource accounting: named sections, opened and closed in nested pairs, that sum the change of two
// measured values while they are open; a manager per kind of resource owns them as a tree, and a
// registry indexes them by name across managers and writes a CSV summary. Sections and managers live in
// memory-system blocks and direct-heap containers, so that accounting never records itself.
#include "KLib/Memory/CMemoryRecord.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

// A forward declaration is enough, since GUtString appears here only by reference.
class GUtString;

namespace KLib::Memory
{
// The measures of memory sections: both are 0, so only openings count.
class CMemoryCountInfo
{
public:
    // GUtResourceCountManagerT forwards both arguments to T, so the parameters must stay although
    // the result ignores them; the casts only silence unused-parameter warnings.
    int64_t GetValue(int iKey, BYTE bFlag) const
    {
        (void)iKey;
        (void)bFlag;
        return 0;
    }
    int32_t GetValue2(int iKey, BYTE bFlag) const
    {
        (void)iKey;
        (void)bFlag;
        return 0;
    }

    int m_iValue = 0;
};
} // namespace KLib::Memory

// Use this instead of a plain std::vector for whatever the accounting stores, so that growth goes
// through CDirectAllocatorT and not the default allocator.
template <class T>
using GUtDirectVector = std::vector<T, KLib::Memory::CDirectAllocatorT<T>>;

class GUtResourceCountSection
{
public:
    GUtResourceCountSection();
    // A copy takes the link pointers and the child list as they are: it points into the original's
    // tree, while no node there points back at it. Treat it as a snapshot of the numbers, not as a
    // member of the tree.
    GUtResourceCountSection(const GUtResourceCountSection&) = default;
    GUtResourceCountSection& operator=(const GUtResourceCountSection&) = default;
    // Frees no children and unlinks nothing, as the links are bare pointers; a section must be out
    // of the tree before it is destroyed, or its neighbours keep pointing at it.
    virtual ~GUtResourceCountSection() = default;
    virtual void Update() {}

    void AddChild(GUtResourceCountSection* pChild);
    void RemoveChild(GUtResourceCountSection* pChild);
    GUtResourceCountSection* GetChild(int i) const;
    int GetChildCount() const { return static_cast<int>(m_vChildren.size()); }
    GUtResourceCountSection* GetParent() const { return m_pParent; }
    GUtResourceCountSection* GetNext() const { return m_pNext; }
    GUtResourceCountSection* SetNext(GUtResourceCountSection* pNext);
    void Reset();

    KLib::Memory::CDirectString m_sName;
    int64_t m_llStartValue;
    int64_t m_llEndValue;
    int64_t m_llTotal;      // "size with new"
    int64_t m_llTotalBytes; // "size bytes"; nothing adds to it
    // The second measure keeps a start value but no end value, and is 32 bits wide to match
    // GetValue2.
    int32_t m_iStartValue2;
    int32_t m_iTotal2;
    int m_iOpenings;
    int m_iDepth;
    BYTE m_bOpen;
    BYTE m_bFlag;
    GUtDirectVector<KLib::Memory::CAllocatedInfo> m_vDetails;
    GUtResourceCountSection* m_pParent;
    GUtResourceCountSection* m_pNext;
    GUtResourceCountSection* m_pPrev;
    GUtDirectVector<GUtResourceCountSection*> m_vChildren;
};

class GUtResouceCountManagerBase
{
public:
    GUtResouceCountManagerBase(int iKey, bool bOwnsSections);
    GUtResouceCountManagerBase(const GUtResouceCountManagerBase& other);
    // Memberwise assignment would overwrite the tree and the open sections a live manager already
    // holds, without closing or freeing them.
    GUtResouceCountManagerBase& operator=(const GUtResouceCountManagerBase&) = delete;
    virtual ~GUtResouceCountManagerBase();

    // The pure virtuals cannot be reached from the base constructor or destructor, because the
    // derived overrides are not in effect there; the static NewSection and DeleteSection can.
    virtual GUtResourceCountSection* CreateSection() = 0;
    virtual int64_t GetValue(int iKey, BYTE bFlag) = 0;
    virtual int32_t GetValue2(int iKey, BYTE bFlag) = 0;
    virtual void OnSectionCreated(const char* pcName, int iId) = 0;
    virtual void OnSectionHook(int iFirst, int iSecond, int iThird) = 0;

    int GetSectionID(const char* pcName) const;
    GUtResourceCountSection* GetSection(int iId) const;
    int GetSectionCount() const { return static_cast<int>(m_vItems.size()); }
    bool AddSection(const char* pcName, int& iId, GUtResourceCountSection* pSection);
    int FindOrCreateSection(const char* pcName);
    // The caller keeps the variable for iId and passes its value to EndSection. Pairs must nest:
    // the section opened last is closed first.
    int BeginSection(int& iId, const char* pcName, BYTE bFlag);
    void EndSection(int iId);
    bool RemoveSection(const char* pcName);
    GUtResourceCountSection* GetFirstSection() const;
    // The position of a walk lies with the caller, in the section pointer and iDepth, so carry
    // both unchanged from one call to the next.
    GUtResourceCountSection* GetNextSection(GUtResourceCountSection* pSection, int& iDepth) const;
    void WriteCsv(GUtString& sText, bool bDetails) const;
    void AddDetail(const KLib::Memory::CAllocatedInfo& record);
    void RemoveDetail(void* pBlock);
    bool IsOpen(const GUtResourceCountSection* pSection) const;
    void UpdateAll();
    bool ValidateTree(GUtResourceCountSection* pSection) const;

    // Only stores the flag; sections open at that moment are neither closed nor reset.
    void SetEnabled(bool bOn) { m_bEnabled = bOn ? 1 : 0; }
    bool IsEnabled() const { return m_bEnabled != 0; }
    void SetDetailSwitches(bool bFirst, bool bSecond)
    {
        m_bDetail1 = bFirst ? 1 : 0;
        m_bDetail2 = bSecond ? 1 : 0;
    }
    int GetKey() const { return m_iKey; }
    GUtResourceCountSection* GetRoot() const { return m_pRoot; }
    GUtResourceCountSection* GetCurrentSection() const { return m_pCurrent; }

    // Sections in memory-system blocks.
    static GUtResourceCountSection* NewSection();
    // Counterpart of NewSection: a section made there lies in a memory-system block, so release it
    // here and not with a plain delete.
    static void DeleteSection(GUtResourceCountSection* pSection);

protected:
    // std::map requires the allocator's value type to equal its own, hence the const key inside
    // the pair.
    typedef std::map<KLib::Memory::CDirectString, int, std::less<KLib::Memory::CDirectString>,
                     KLib::Memory::CDirectAllocatorT<std::pair<const KLib::Memory::CDirectString, int>>>
        KeyIDMap;

    BYTE m_bEnabled;
    BYTE m_bOwnsSections;
    // Holds bare pointers, so clearing or destroying the vector frees no section.
    GUtDirectVector<GUtResourceCountSection*> m_vItems;
    GUtResourceCountSection* m_pRoot;
    KeyIDMap m_KeyIDMap;
    int m_iKey;
    GUtDirectVector<GUtResourceCountSection*> m_vOpen;
    GUtResourceCountSection* m_pCurrent;
    BYTE m_bDetail1;
    BYTE m_bDetail2;
};

// T needs a default constructor, and one T serves all sections of the manager.
template <class T>
class GUtResourceCountManagerT : public GUtResouceCountManagerBase
{
public:
    GUtResourceCountManagerT(int iKey, bool bOwnsSections) : GUtResouceCountManagerBase(iKey, bOwnsSections) {}

    GUtResourceCountSection* CreateSection() override { return NewSection(); }
    int64_t GetValue(int iKey, BYTE bFlag) override { return m_Info.GetValue(iKey, bFlag); }
    int32_t GetValue2(int iKey, BYTE bFlag) override { return m_Info.GetValue2(iKey, bFlag); }
    // Being virtual, this needs a definition for each T whose manager is constructed, either
    // generic or specialized as for CMemoryCountInfo below.
    void OnSectionCreated(const char* pcName, int iId) override;
    void OnSectionHook(int, int, int) override {}
    // Returns the held T itself, not a copy. GetValue and GetValue2 read m_Info directly, so
    // overriding this does not change what is measured.
    virtual T& GetInfo() { return m_Info; }

    // The program's manager of this kind, made on first use and registered under key 0.
    static GUtResourceCountManagerT* Instance();

private:
    T m_Info;
};

class GUtResourceCountRegistry
{
public:
    static void RegisterManager(int iKey, GUtResouceCountManagerBase* pManager);
    static GUtResouceCountManagerBase* FindManager(int iKey);
    // An id has meaning only within one manager, so the manager's key goes with it.
    static void RegisterSection(const char* pcName, int iKey, int iId);
    static int CountSections();
    static void BuildSummary(GUtDirectVector<GUtResourceCountSection>& sections);
    static void WriteSummaryCsv(GUtString& sText, bool bDetails);

private:
    // Only declared here, so its fields can change without recompiling the users of this header.
    struct Registry;
    static Registry* _Get(bool bCreate);
};

// Both specializations must be declared before any use; otherwise a source file could instantiate
// the generic form, leaving the program with two conflicting definitions.
template <>
void GUtResourceCountManagerT<KLib::Memory::CMemoryCountInfo>::OnSectionCreated(const char* pcName, int iId);
template <>
GUtResourceCountManagerT<KLib::Memory::CMemoryCountInfo>* GUtResourceCountManagerT<KLib::Memory::CMemoryCountInfo>::Instance();

// The CSV text of the given sections with their depths.
void GUtWriteSectionCsv(GUtString& sText, const GUtResourceCountSection* const* ppSections, const int* piDepths,
                        int iCount, bool bDetails);
