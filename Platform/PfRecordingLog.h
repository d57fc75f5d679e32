#pragma once
// The bound both recording backends keep their call logs within, so that a long run (a client drawing and
// playing on them, a fuzz run) stays in bounded memory while a test's log is whole.
#include <cstddef>
#include <iterator>
#include <vector>

namespace Pf
{
// Entries a log keeps by default.
constexpr size_t kDefaultRecordingLogLimit = 1u << 18;

// A log at its limit (0: no limit) loses its older half, keeping the latest entries; answers how many went.
template <class T> size_t BoundRecordingLog(std::vector<T>& v, size_t uLimit)
{
    if (uLimit == 0 || v.size() < uLimit)
        return 0;
    const size_t uDrop = v.size() - uLimit / 2;
    v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(uDrop));
    return uDrop;
}
} // namespace Pf
