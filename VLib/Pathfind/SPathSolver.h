#pragma once
// A* over the sector graph of one base data, in time slices of 1/30 second per Search call, and the
// finder that turns the found chain of portals into straightened 2D way points.
#include "VLib/Pathfind/SPathFindBaseData.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUtTimer;

struct SPathNode
{
    SPathNode* m_pParent = nullptr;
    SPathPortal* m_pPortal = nullptr;
    float m_fG = 0.0f;
    float m_fH = 0.0f;
    float m_fF = 0.0f;
    SPathSector* m_pSector = nullptr;
    // Creation order: of equal scores the node made first is expanded first.
    uint32_t m_uOrder = 0;
};

struct SPathPoint2D
{
    float x;
    float y;
    bool operator==(const SPathPoint2D& o) const { return x == o.x && y == o.y; }
};

class SPathSolver
{
  public:
    enum
    {
        kOpen = 4,
        kClosed = 8,
    };
    // -1: failed at construction; 0: the slice is used up, call again; 1: route found; 2: no route.
    enum
    {
        kSearchFailed = -1,
        kSearching = 0,
        kFound = 1,
        kNoRoute = 2,
    };

    SPathSolver(const float* pStart, const float* pEnd, std::vector<SPathSector*>* pSectors);
    // pStartSector must not be null.
    SPathSolver(const float* pStart, const float* pEnd, SPathSector* pStartSector,
                std::vector<SPathSector*>* pSectors);
    SPathSolver(const float* pStart, const float* pEnd, SPathSector* pStartSector, SPathSector* pEndSector,
                std::vector<SPathSector*>* pSectors);
    ~SPathSolver();
    SPathSolver(const SPathSolver&) = delete;
    SPathSolver& operator=(const SPathSolver&) = delete;

    int Search();

    // Expanded nodes, in the order they were expanded.
    std::vector<SPathNode*> m_Closed;
    std::vector<SPathSector*>* m_pSectors;
    float m_Start[3];
    float m_End[3];
    float m_RealEnd[3];
    // Per sector id: the flag set (kOpen, kClosed) in the low byte, the sector's node's creation order
    // above it, and that node's cost, side by side so that an expansion reads one entry per neighbour.
    struct SectorState
    {
        float fG;
        uint32_t uFlagsAndNode;
    };
    std::vector<SectorState> m_SectorFlags;
    GUtTimer* m_pTimer;
    int m_iStatus;
    std::vector<const float*> m_PortalBoxes;
    std::vector<SPathNode*> m_PathNodes;
    SPathSector* m_StartSector;
    SPathSector* m_EndSector;
    std::vector<SPathPortal*> m_Portals;

  private:
    void _Init(const float* pStart, const float* pEnd, std::vector<SPathSector*>* pSectors);
    SPathSector* _FindSector(const float* p) const;
    SPathSector* _FindNearestSector(const float* p, float* pNearest) const;
    void _StartSearch();
    void _FindEndSector();
    SPathNode* _NewNode();
    void _AddNodeBlock();
    void _Queue(SPathNode* pNode);
    // The open node with the lowest score (the first added of equals), still queued; null when none.
    SPathNode* _Best();
    SPathNode* _NodeAt(uint32_t uOrder) const;
    size_t _FlagsIndex(const SPathSector* pSector) const;

    // Every node made, in blocks of kNodesPerBlock in the order made; a block never moves.
    enum
    {
        kNodesPerBlock = 1024
    };
    std::vector<std::unique_ptr<SPathNode[]>> m_NodeBlocks;
    uint32_t m_uNodes = 0;
    // Open nodes as score and order in one key, lowest first; a node whose score fell since it was queued
    // is queued again, and its older keys are dropped when they come up.
    std::vector<uint64_t> m_Open;
};

class SPathFinder
{
  public:
    SPathFinder(SPathFindBaseData* pBaseData, const float* pStart, const float* pEnd);
    SPathFinder(SPathFindBaseData* pBaseData, const float* pStart, const float* pEnd, SPathSector* pStartSector,
                SPathSector* pEndSector);
    ~SPathFinder();
    SPathFinder(const SPathFinder&) = delete;
    SPathFinder& operator=(const SPathFinder&) = delete;

    // 3 when the search had already ended; else one Search: 0 still searching, 1 found (both point lists
    // are built now), 2 no route or a solver that failed at construction.
    int Update();
    SPathSector* GetStartSector() const { return m_pSolver->m_StartSector; }
    SPathSector* GetEndSector() const { return m_pSolver->m_EndSector; }

    SPathSolver* m_pSolver;
    SPathFindBaseData* m_pBaseData;
    float m_Start[3];
    float m_End[3];
    BOOL m_bDone;
    std::vector<SPathPoint2D> m_PortalPoints;
    std::vector<SPathPoint2D> m_SmoothPath;

  private:
    void _BuildPortalPoints();
    void _BuildSmoothPath();
};
