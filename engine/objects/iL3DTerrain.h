#pragma once
// Ground that other nodes walk on (node kind 4). Each triangle mesh keeps a half-edge table (in its
// payload, shared with clones): entry 3t + k of triangle t runs from its corner k to corner k + 1 and
// holds that end vertex and the entry across the edge (its twin, -1 on a border). Walking nodes step
// from triangle to triangle through the twins; off the terrain they try its neighbours.
#include "engine/objects/iL3DNode.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct iL3DMesh;

class iL3DTerrain : public iL3DNode
{
  public:
    explicit iL3DTerrain(iL3DScene* pScene);
    ~iL3DTerrain() override;

    // A new terrain of the scene (in this terrain's render group) sharing this one's meshes and tables,
    // with its own copy of the neighbour list. Its id.
    uint32_t Clone() override;

    // Stores the search depth and builds every mesh's table by vertex indices.
    void BuildAdjacency(int iDepth);
    // Refreshes the elements, merges the untransformed meshes into one, rebuilds its table by vertex
    // indices and stitches border edges that meet at separate but coincident vertices.
    void UpdateAdjacency();

    // 0 for an id that names no node; 1 when added or already there.
    int SetNeighbor(uint32_t uNode);
    // 0 for an unknown id or a node that is not a neighbour; else the last neighbour takes its place.
    int RemoveNeighbor(uint32_t uNode);
    int GetNeighborCount() const { return static_cast<int>(m_Neighbors.size()); }
    // The neighbour's node, null once it is gone.
    iL3DNode* GetNeighbor(int i) const;
    int GetSearchDepth() const { return m_iSearchDepth; }
    void SetHeightLimit(float f) { m_fHeightLimit = f; }
    float GetHeightLimit() const { return m_fHeightLimit; }

    // The nearest front-facing triangle of this terrain along the ray; 0 for a null origin or direction.
    int RayCheck(const float* pOrigin, const float* pDirection, float* pHit);

    // The tables of every triangle mesh in element order, 8 bytes an entry (end vertex, twin; 32-bit
    // little-endian), no header. Loading refuses a file that cannot be opened, whose size is not the
    // meshes' entries exactly, or whose vertices or twins lie outside their mesh; the tables then stay.
    int LoadHalfEdge(const char* pFileName);
    // Refuses names that leave the current folder and files that cannot be created.
    int DumpHalfEdge(const char* pFileName);
    // The checks and the install of LoadHalfEdge on bytes in memory; 1 installed, 0 refused.
    int ReadHalfEdges(const uint8_t* pData, std::size_t uSize);

  private:
    // Kept by id, so a neighbour deleted later is simply not found.
    std::vector<uint32_t> m_Neighbors;
    int32_t m_iSearchDepth = 4;
    float m_fHeightLimit = 50.0f;
};

// Index matching on one mesh: every table entry's end vertex, twins -1, then each unpaired entry paired
// with every entry running the other way along the same vertices (the last match wins).
void KxMatchHalfEdges(iL3DMesh& mesh);
// Pairs border entries (twin -1) whose edge midpoints are closer than sqrt(0.2).
void KxStitchHalfEdges(iL3DMesh& mesh);
// Up to iCapacity triangles of the rings around a triangle, breadth first over the twins, never the
// triangle itself; 0 for an element that is not a triangle mesh with a whole table.
int KxGetAdjacentTriangles(const iL3DElement* pElement, int iTriangle, int* pOut, int iCapacity, int iRings);
