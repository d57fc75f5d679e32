#pragma once
// The clock of a role's timed scenario lines: it starts at the first client-ready notice and hands the lines
// out by their delay (iAfterMs), in scenario order among equal delays.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

class TsTimedLines
{
  public:
    // Takes the lines for which bTimed holds; only the first call counts. True when this call started it.
    template <class Line, class Pred> bool Start(const std::vector<Line>& lines, int iNowMs, Pred bTimed)
    {
        if (m_iReadyMs >= 0)
            return false;
        m_iReadyMs = iNowMs;
        for (size_t i = 0; i < lines.size(); ++i)
            if (bTimed(lines[i]))
                m_Order.emplace_back(lines[i].iAfterMs, i);
        std::stable_sort(m_Order.begin(), m_Order.end(),
                         [](const Entry& a, const Entry& b) { return a.first < b.first; });
        return true;
    }
    template <class Line> bool Start(const std::vector<Line>& lines, int iNowMs)
    {
        return Start(lines, iNowMs, [](const Line&) { return true; });
    }

    // The index of the next line due at iNowMs; false while none is due or before the start.
    bool Next(int iNowMs, size_t& uLine)
    {
        if (m_iReadyMs < 0 || m_uNext >= m_Order.size() || iNowMs - m_iReadyMs < m_Order[m_uNext].first)
            return false;
        uLine = m_Order[m_uNext++].second;
        return true;
    }

  private:
    typedef std::pair<int, size_t> Entry; // the delay and the line's index

    int m_iReadyMs = -1;
    size_t m_uNext = 0;
    std::vector<Entry> m_Order;
};
