#pragma once
// The page index: which pool and page own an address, so that a release can be checked against the
// block's header.
#include "KLib/Memory/CCommon.h"

#include <cstdint>
#include <map>
#include <utility>

namespace KLib::Memory
{
class CPage;

class IPagingRecord
{
public:
    virtual ~IPagingRecord() = default;
    virtual bool FindPage(const void* pAddress, int& iPoolIdx, int& iPageIdx) const = 0;
    virtual void AddPage(const CPage& page, int iPoolIdx, int iPageIdx) = 0;
    virtual void SetPageIdx(const CPage& page, int iPageIdx) = 0;
    virtual void RemovePage(const CPage& page) = 0;
};

class CPagingRecord : public IPagingRecord
{
public:
    // Address range {first, last} of a page; ranges that do not overlap order by address, so the key
    // {a, a} finds the range holding a.
    struct SRange
    {
        uintptr_t uFirst;
        uintptr_t uLast;
    };
    struct SRangeLess
    {
        bool operator()(const SRange& a, const SRange& b) const { return a.uLast < b.uFirst; }
    };
    struct SPageInfo
    {
        int iPoolIdx;
        int iPageIdx;
    };

    bool FindPage(const void* pAddress, int& iPoolIdx, int& iPageIdx) const override;
    void AddPage(const CPage& page, int iPoolIdx, int iPageIdx) override;
    void SetPageIdx(const CPage& page, int iPageIdx) override;
    void RemovePage(const CPage& page) override;
    size_t GetNumPages() const { return m_mapPageInfos.size(); }

private:
    static SRange _RangeOf(const CPage& page);

    std::map<SRange, SPageInfo, SRangeLess, CDirectAllocatorT<std::pair<const SRange, SPageInfo>>>
        m_mapPageInfos;
};
} // namespace KLib::Memory
