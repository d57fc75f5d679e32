#include "VLib/Pathfind/SPathSolver.h"

#include "KLib/Math/GMhIntersect.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace
{
const float kSliceSeconds = 0.033333335f;
// Nodes scoring this or more are never expanded.
const float kScoreLimit = 100000000.0f;

// Clock reads are spread out: this many expansions take microseconds, a slice is 33 ms.
const unsigned kExpansionsPerClockRead = 64;

// Node blocks of ended searches, kept for the thread's next ones: fresh memory each time would cost more
// in page faults than the search itself.
// The list is reached through plain thread-local values, so a search that ends while the thread's
// thread-local objects are being destroyed finds none and frees its blocks.
typedef std::vector<std::unique_ptr<SPathNode[]>> NodeBlocks;
thread_local NodeBlocks* t_pSpareBlocks = nullptr;
thread_local bool t_bSpareBlocksGone = false;
struct SpareBlocksOwner
{
    ~SpareBlocksOwner()
    {
        delete t_pSpareBlocks;
        t_pSpareBlocks = nullptr;
        t_bSpareBlocksGone = true;
    }
    void Use() {}
};
thread_local SpareBlocksOwner t_SpareBlocksOwner;

NodeBlocks* SpareNodeBlocks()
{
    if (t_bSpareBlocksGone)
        return nullptr;
    if (!t_pSpareBlocks)
    {
        t_SpareBlocksOwner.Use();
        t_pSpareBlocks = new NodeBlocks;
    }
    return t_pSpareBlocks;
}
const size_t kMaxSpareNodeBlocks = 64;

// The open keys form a heap with the lowest on top.
const std::greater<uint64_t> LaterInOpen;

// Scores are never negative, so their bits order as the scores do; the order below breaks ties.
uint32_t ScoreBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
}

// The same values as GMh2DDistance.
float Distance(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1];
    return std::sqrt(dx * dx + dy * dy);
}

void Centre(const SPathSector* s, float* p)
{
    p[0] = (s->m_Box[0] + s->m_Box[1]) / 2;
    p[1] = (s->m_Box[2] + s->m_Box[3]) / 2;
}
} // namespace

SPathSolver::SPathSolver(const float* pStart, const float* pEnd, std::vector<SPathSector*>* pSectors)
{
    _Init(pStart, pEnd, pSectors);
    m_StartSector = _FindSector(m_Start);
    if (!m_StartSector)
    {
        debug_out.DisplayMsg(0, "SPathSolver", "(%f, %f, %f) Start Sector Error\n", m_Start[0], m_Start[1],
                             m_Start[2]);
        m_StartSector = _FindNearestSector(m_Start, nullptr);
    }
    if (!m_StartSector)
    {
        m_iStatus = kSearchFailed;
        return;
    }
    _StartSearch();
    _FindEndSector();
}

SPathSolver::SPathSolver(const float* pStart, const float* pEnd, SPathSector* pStartSector,
                         std::vector<SPathSector*>* pSectors)
{
    _Init(pStart, pEnd, pSectors);
    GUT_ASSERT(pStartSector != nullptr);
    m_StartSector = pStartSector;
    _StartSearch();
    _FindEndSector();
}

SPathSolver::SPathSolver(const float* pStart, const float* pEnd, SPathSector* pStartSector,
                         SPathSector* pEndSector, std::vector<SPathSector*>* pSectors)
{
    _Init(pStart, pEnd, pSectors);
    m_StartSector = pStartSector;
    m_EndSector = pEndSector;
    if (m_pSectors->empty() || !m_StartSector || !m_EndSector)
    {
        m_iStatus = kSearchFailed;
        return;
    }
    _StartSearch();
    m_iStatus = 0;
}

void SPathSolver::_Init(const float* pStart, const float* pEnd, std::vector<SPathSector*>* pSectors)
{
    m_pSectors = pSectors;
    std::memcpy(m_Start, pStart, sizeof(m_Start));
    std::memcpy(m_End, pEnd, sizeof(m_End));
    std::memcpy(m_RealEnd, pEnd, sizeof(m_RealEnd));
    m_SectorFlags.assign(pSectors->size(), SectorState{0.0f, 0});
    m_pTimer = nullptr;
    m_iStatus = 0;
    m_StartSector = nullptr;
    m_EndSector = nullptr;
}

void SPathSolver::_StartSearch()
{
    SPathNode* pNode = _NewNode();
    pNode->m_pSector = m_StartSector;
    // The start sector gets no open flag; it is closed by the first expansion.
    m_SectorFlags[_FlagsIndex(m_StartSector)].uFlagsAndNode = pNode->m_uOrder << 8;
    _Queue(pNode);
    m_pTimer = new GUtTimer(kSliceSeconds);
}

void SPathSolver::_FindEndSector()
{
    m_EndSector = _FindSector(m_End);
    if (!m_EndSector)
    {
        debug_out.DisplayMsg(0, "SPathSolver", "(%f, %f, %f) End Sector Error\n", m_End[0], m_End[1], m_End[2]);
        float nearest[2];
        m_EndSector = _FindNearestSector(m_End, nearest);
        if (m_EndSector)
            m_RealEnd[0] = nearest[0], m_RealEnd[1] = nearest[1];
    }
    m_iStatus = m_EndSector ? 0 : kSearchFailed;
}

SPathSolver::~SPathSolver()
{
    delete m_pTimer;
    if (NodeBlocks* pSpare = SpareNodeBlocks())
        for (std::unique_ptr<SPathNode[]>& p : m_NodeBlocks)
            if (pSpare->size() < kMaxSpareNodeBlocks)
                pSpare->push_back(std::move(p));
}

SPathSector* SPathSolver::_FindSector(const float* p) const
{
    for (SPathSector* s : *m_pSectors)
        if (s->m_Box[0] <= p[0] && p[0] <= s->m_Box[1] && s->m_Box[2] <= p[1] && p[1] <= s->m_Box[3])
            return s;
    return nullptr;
}

SPathSector* SPathSolver::_FindNearestSector(const float* p, float* pNearest) const
{
    SPathSector* pBest = nullptr;
    float fBest = 0.0f;
    for (SPathSector* s : *m_pSectors)
    {
        float near[2];
        float d = SPathFindBaseData::SectorDistance(s, p[0], p[1], near);
        if (!pBest || d < fBest)
        {
            pBest = s, fBest = d;
            if (pNearest)
                pNearest[0] = near[0], pNearest[1] = near[1];
        }
    }
    return pBest;
}

inline size_t SPathSolver::_FlagsIndex(const SPathSector* pSector) const
{
    // Sector ids are positions in the list the flags were sized from.
    GUT_ASSERT(pSector->id < m_SectorFlags.size());
    return pSector->id;
}

inline SPathNode* SPathSolver::_NodeAt(uint32_t uOrder) const
{
    return &m_NodeBlocks[uOrder / kNodesPerBlock][uOrder % kNodesPerBlock];
}

void SPathSolver::_AddNodeBlock()
{
    NodeBlocks* pSpare = SpareNodeBlocks();
    if (!pSpare || pSpare->empty())
        m_NodeBlocks.emplace_back(new SPathNode[kNodesPerBlock]);
    else
    {
        m_NodeBlocks.push_back(std::move(pSpare->back()));
        pSpare->pop_back();
    }
}

// Inlined by force, as _Queue is: called once per found neighbour, the call itself cost as much as the work.
[[gnu::always_inline]] inline SPathNode* SPathSolver::_NewNode()
{
    // Blocks, not one allocation per node nor one for the whole area: a search that ends soon stays cheap.
    if (m_uNodes % kNodesPerBlock == 0)
        _AddNodeBlock();
    SPathNode* pNode = &m_NodeBlocks.back()[m_uNodes % kNodesPerBlock];
    *pNode = SPathNode();
    pNode->m_uOrder = m_uNodes++;
    return pNode;
}

[[gnu::always_inline]] inline void SPathSolver::_Queue(SPathNode* pNode)
{
    if (!(pNode->m_fF < kScoreLimit))
        return;
    m_Open.push_back((uint64_t)ScoreBits(pNode->m_fF) << 32 | pNode->m_uOrder);
    std::push_heap(m_Open.begin(), m_Open.end(), LaterInOpen);
}

inline SPathNode* SPathSolver::_Best()
{
    while (!m_Open.empty())
    {
        const uint64_t uKey = m_Open.front();
        SPathNode* pNode = _NodeAt((uint32_t)uKey);
        // A node's older keys score more than it does now (expanded nodes keep their score, and a node is
        // queued again only when its score changed).
        if ((uint32_t)(uKey >> 32) == ScoreBits(pNode->m_fF))
            return pNode;
        std::pop_heap(m_Open.begin(), m_Open.end(), LaterInOpen);
        m_Open.pop_back();
    }
    return nullptr;
}

int SPathSolver::Search()
{
    if (m_iStatus == kSearchFailed)
        return kSearchFailed;
    m_pTimer->Reset();
    SectorState* const pStates = m_SectorFlags.data();
    const size_t uSectors = m_SectorFlags.size();
    for (unsigned uExpansions = 0;; ++uExpansions)
    {
        if (uExpansions % kExpansionsPerClockRead == 0 && m_pTimer->IsTimeUp())
            break;
        SPathNode* pCurrent = _Best();
        if (!pCurrent)
            return kNoRoute;
        if (pCurrent->m_pSector == m_EndSector)
        {
            for (SPathNode* p = pCurrent; p; p = p->m_pParent)
            {
                m_PathNodes.push_back(p);
                if (p->m_pPortal)
                {
                    m_PortalBoxes.push_back(p->m_pPortal->m_Box);
                    m_Portals.insert(m_Portals.begin(), p->m_pPortal);
                }
            }
            return kFound;
        }
        std::pop_heap(m_Open.begin(), m_Open.end(), LaterInOpen);
        m_Open.pop_back();
        // The portals of the node likely next are far apart in memory: their loads start now and
        // overlap this expansion instead of following it.
        if (!m_Open.empty())
        {
            const uint32_t uNext = (uint32_t)m_Open.front();
            for (const SPathPortal* p : _NodeAt(uNext)->m_pSector->m_Portals)
                __builtin_prefetch(p);
        }
        SPathSector* pSector = pCurrent->m_pSector;
        GUT_ASSERT(pSector->id < uSectors);
        // The point the moves are costed from: the start point when leaving the start sector, else the
        // centre.
        float from[2];
        if (pSector == m_StartSector)
            from[0] = m_Start[0], from[1] = m_Start[1];
        else
            Centre(pSector, from);
        const float fG = pCurrent->m_fG;
        // Nothing below changes the list: its bounds stay in registers.
        SPathPortal* const* const pPortals = pSector->m_Portals.data();
        const size_t uPortals = pSector->m_Portals.size();
        for (size_t i = 0; i < uPortals; ++i)
        {
            SPathPortal* const pPortal = pPortals[i];
            SPathSector* pNext = nullptr;
            if (pPortal->m_pSector1 && pPortal->m_pSector1 != pSector)
                pNext = pPortal->m_pSector1;
            else if (pPortal->m_pSector2 && pPortal->m_pSector2 != pSector)
                pNext = pPortal->m_pSector2;
            if (!pNext)
                continue;
            // Sector ids are positions in the list the states were sized from.
            GUT_ASSERT(pNext->id < uSectors);
            SectorState& state = pStates[pNext->id];
            if (state.uFlagsAndNode & kClosed)
                continue;
            // Entering the end sector goes to the end point, any other to the centre; the estimate is
            // always from the centre.
            float centre[2];
            Centre(pNext, centre);
            const float* to = pNext == m_EndSector ? m_RealEnd : centre;
            const float fCost = fG + Distance(from, to);
            SPathNode* pNode;
            if (state.uFlagsAndNode & kOpen)
            {
                if (state.fG <= fCost)
                    continue;
                pNode = _NodeAt(state.uFlagsAndNode >> 8);
                const float fOldF = pNode->m_fF;
                pNode->m_pParent = pCurrent;
                pNode->m_pPortal = pPortal;
                pNode->m_fG = fCost;
                pNode->m_fF = fCost + pNode->m_fH;
                state.fG = fCost;
                // A lower cost may round to the same score: the key queued already stands for it, and a
                // second one would expand the node twice.
                if (ScoreBits(pNode->m_fF) == ScoreBits(fOldF))
                    continue;
            }
            else
            {
                pNode = _NewNode();
                pNode->m_pSector = pNext;
                // Its portal list is read when the node comes up; the list's address is at hand now.
                __builtin_prefetch(pNext->m_Portals.data());
                pNode->m_pParent = pCurrent;
                pNode->m_pPortal = pPortal;
                pNode->m_fG = fCost;
                // A sector's estimate never changes, so a lowered cost keeps it.
                pNode->m_fH = Distance(centre, m_RealEnd);
                pNode->m_fF = fCost + pNode->m_fH;
                state.fG = fCost;
                state.uFlagsAndNode = pNode->m_uOrder << 8 | kOpen;
            }
            _Queue(pNode);
        }
        SectorState& state = pStates[pSector->id];
        state.uFlagsAndNode = (state.uFlagsAndNode & ~(uint32_t)kOpen) | kClosed;
        m_Closed.push_back(pCurrent);
    }
    return kSearching;
}

// ---------------------------------------------------------------------------------------------------------

SPathFinder::SPathFinder(SPathFindBaseData* pBaseData, const float* pStart, const float* pEnd)
    : m_pSolver(new SPathSolver(pStart, pEnd, &pBaseData->m_Sectors)), m_pBaseData(pBaseData), m_bDone(FALSE)
{
    std::memcpy(m_Start, pStart, sizeof(m_Start));
    std::memcpy(m_End, m_pSolver->m_RealEnd, sizeof(m_End));
}

SPathFinder::SPathFinder(SPathFindBaseData* pBaseData, const float* pStart, const float* pEnd,
                         SPathSector* pStartSector, SPathSector* pEndSector)
    : m_pSolver(new SPathSolver(pStart, pEnd, pStartSector, pEndSector, &pBaseData->m_Sectors)),
      m_pBaseData(pBaseData), m_bDone(FALSE)
{
    std::memcpy(m_Start, pStart, sizeof(m_Start));
    std::memcpy(m_End, m_pSolver->m_RealEnd, sizeof(m_End));
}

SPathFinder::~SPathFinder()
{
    delete m_pSolver;
}

int SPathFinder::Update()
{
    if (m_bDone)
        return 3;
    int iResult = m_pSolver->Search();
    if (iResult == SPathSolver::kSearching)
        return 0;
    m_bDone = TRUE;
    if (iResult != SPathSolver::kFound)
        return 2;
    _BuildPortalPoints();
    _BuildSmoothPath();
    return 1;
}

void SPathFinder::_BuildPortalPoints()
{
    const std::vector<SPathPortal*>& portals = m_pSolver->m_Portals;
    SPathPoint2D q{m_Start[0], m_Start[1]};
    m_PortalPoints.push_back(q);
    for (size_t i = 0; i < portals.size(); ++i)
    {
        const SPathPortal* p = portals[i];
        SPathPoint2D a;
        if (i + 1 == portals.size())
            a = {m_End[0], m_End[1]};
        else
        {
            const float* b = portals[i + 1]->m_Box;
            a = {(b[0] + b[1]) / 2, (b[2] + b[3]) / 2};
        }
        const float fq[2] = {q.x, q.y}, fa[2] = {a.x, a.y};
        float e0[2], e1[2];
        p->GetLine(e0, e1);
        SPathPoint2D next;
        if (p->IsCrossedBy(fq, fa))
        {
            // A segment that crosses the line is never parallel to it, except a point lying on it.
            if (p->m_cDir == 1)
            {
                const float xm = e0[0];
                next = {xm, a.x != q.x ? q.y + (xm - q.x) * (a.y - q.y) / (a.x - q.x) : q.y};
            }
            else
            {
                const float ym = e0[1];
                next = {a.y != q.y ? q.x + (ym - q.y) * (a.x - q.x) / (a.y - q.y) : q.x, ym};
            }
        }
        else
        {
            // The far end first ((xm, y1) or (x1, ym)), which wins a tie.
            auto Cost = [&](const float* e)
            {
                float dq[2] = {e[0] - q.x, e[1] - q.y}, da[2] = {e[0] - a.x, e[1] - a.y};
                return dq[0] * dq[0] + dq[1] * dq[1] + da[0] * da[0] + da[1] * da[1];
            };
            const float* pPick = Cost(e1) <= Cost(e0) ? e1 : e0;
            next = {pPick[0], pPick[1]};
        }
        m_PortalPoints.push_back(next);
        q = next;
    }
    m_PortalPoints.push_back({m_End[0], m_End[1]});
}

namespace
{
// Four lanes of the crossing test at once (GCC's vector types: SSE on x86-64, whatever the target has
// elsewhere). Each lane does the float operations GMh2DOrientation does, in its order, so every answer
// is the one the scalar test gives.
typedef float Floats4 __attribute__((vector_size(16)));
typedef int32_t Ints4 __attribute__((vector_size(16)));

template <typename V, typename T> V Load4(const T* p)
{
    V v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// The orientation's sign per lane: -1 where it is positive, 1 where negative, 0 where zero (or NaN);
// only compared for equality, like the scalar -1, 0, 1.
inline Ints4 Signs(Floats4 f)
{
    return (f > 0) - (f < 0);
}

// The portal lines of a route and, for the current way point A, what every test from A shares.
class LineCrossings
{
  public:
    explicit LineCrossings(const std::vector<SPathPortal*>& portals)
    {
        // Four lanes past the last line are read and masked off: they hold zeros.
        const size_t n = portals.size() + 4;
        for (std::vector<float>* v : {&m_C0, &m_C1, &m_D0, &m_D1, &m_W0, &m_W1, &m_AC0, &m_AC1, &m_AD0, &m_AD1})
            v->assign(n, 0.0f);
        m_SA.assign(n, 0);
        for (size_t j = 0; j < portals.size(); ++j)
        {
            float c[2], d[2];
            portals[j]->GetLine(c, d);
            m_C0[j] = c[0], m_C1[j] = c[1], m_D0[j] = d[0], m_D1[j] = d[1];
            m_W0[j] = d[0] - c[0], m_W1[j] = d[1] - c[1];
        }
    }
    // Line j's parts that depend on A alone (A to its ends, the side A lies on).
    void Prepare(size_t j, const float* a)
    {
        m_AC0[j] = m_C0[j] - a[0], m_AC1[j] = m_C1[j] - a[1];
        m_AD0[j] = m_D0[j] - a[0], m_AD1[j] = m_D1[j] - a[1];
        const float f = m_W0[j] * (a[1] - m_C1[j]) - (a[0] - m_C0[j]) * m_W1[j];
        m_SA[j] = f > 0 ? -1 : (f < 0 ? 1 : 0);
    }
    // Whether the segment A-B crosses every line from first to last (GMh2DIsLineIntersectLine for each),
    // all prepared for A.
    bool AllCrossed(const float* a, const float* b, size_t first, size_t last) const
    {
        const float ux = b[0] - a[0], uy = b[1] - a[1];
        const Floats4 UX = {ux, ux, ux, ux}, UY = {uy, uy, uy, uy};
        const Floats4 B0 = {b[0], b[0], b[0], b[0]}, B1 = {b[1], b[1], b[1], b[1]};
        const Ints4 kLanes = {0, 1, 2, 3};
        for (size_t j = first; j <= last; j += 4)
        {
            // (b - a) x (c - a) and (b - a) x (d - a): the line's ends on different sides of A-B ...
            const Ints4 sc = Signs(UX * Load4<Floats4>(&m_AC1[j]) - Load4<Floats4>(&m_AC0[j]) * UY);
            const Ints4 sd = Signs(UX * Load4<Floats4>(&m_AD1[j]) - Load4<Floats4>(&m_AD0[j]) * UY);
            // ... and (d - c) x (b - c) on the other side of the line than A.
            const Floats4 C0 = Load4<Floats4>(&m_C0[j]), C1 = Load4<Floats4>(&m_C1[j]);
            const Ints4 sb = Signs(Load4<Floats4>(&m_W0[j]) * (B1 - C1) - (B0 - C0) * Load4<Floats4>(&m_W1[j]));
            const Ints4 crossed = (sc != sd) & (Load4<Ints4>(&m_SA[j]) != sb);
            const Ints4 counted = kLanes <= (int32_t)(last - j);
            const Ints4 missed = counted & ~crossed;
            if (missed[0] | missed[1] | missed[2] | missed[3])
                return false;
        }
        return true;
    }

  private:
    std::vector<float> m_C0, m_C1, m_D0, m_D1, m_W0, m_W1;
    std::vector<float> m_AC0, m_AC1, m_AD0, m_AD1;
    // The sign of (d - c) x (a - c), as Signs gives it.
    std::vector<int32_t> m_SA;
};
} // namespace

void SPathFinder::_BuildSmoothPath()
{
    const std::vector<SPathPoint2D>& P = m_PortalPoints;
    const int m = (int)P.size();
    LineCrossings lines(m_pSolver->m_Portals);
    m_SmoothPath.push_back(P[0]);
    int q = 0;
    int iLast = 0;
    while (q < m - 2)
    {
        int iVisible = -1;
        const float a[2] = {P[q].x, P[q].y};
        for (int k = 1; q + k + 1 <= m - 1; ++k)
        {
            const int c = q + k + 1;
            const float b[2] = {P[c].x, P[c].y};
            // Portals q .. q + k - 1 lie between; the last of them is new to this point.
            lines.Prepare(q + k - 1, a);
            if (!lines.AllCrossed(a, b, q, q + k - 1))
                break;
            iVisible = c;
        }
        if (iVisible >= 0)
            q = iVisible;
        else
            ++q;
        m_SmoothPath.push_back(P[q]);
        iLast = q;
    }
    if (iLast != m - 1)
        m_SmoothPath.push_back(P[m - 1]);
}
