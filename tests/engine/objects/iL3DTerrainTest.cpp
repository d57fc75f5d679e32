/*
 * Checks how terrain nodes build, stitch, merge, save and reload half-edge tables, and how they
 * keep a list of neighbouring terrains. A table is a flat int array in the mesh with three entries
 * per triangle, so entry 3 * f + k is edge k of triangle f; an entry holds the edge's end vertex
 * and its twin entry, or -1 on a border. Tests feed small hand-made meshes to a new terrain, run
 * BuildAdjacency or UpdateAdjacency, then read the result through Table and Twins. Stitching and
 * the ring search work on a table that already exists, so the build comes first.
 */
#include "engine/objects/iL3DTerrain.h"

#include "engine/objects/iL3DElement.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/iL3DMaterial.h"
#include "support/LogCapture.h"
#include "support/NodeFixtures.h"
#include "support/TempFolder.h"
#include "support/TerrainFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Entries = std::vector<std::pair<int32_t, int32_t>>;

struct iL3DTerrainTest : qmtest::NodeScene
{
    // CreateTerrain yields an id, which Find turns into the node pointer. The default depth of -1
    // leaves the node at its own search depth of 4.
    iL3DTerrain* NewTerrain(int iDepth = -1)
    {
        return Find<iL3DTerrain>(scene.CreateTerrain(nullptr, iDepth));
    }
    // The cast is unchecked, so the element must hold a mesh; a BOARD element's m_pData points to
    // another type.
    static iL3DMesh& Mesh(const iL3DElement* e) { return *static_cast<iL3DMesh*>(e->m_pData); }
    static Entries Table(const iL3DElement* e)
    {
        Entries out;
        const std::vector<int32_t>& t = Mesh(e).m_HalfEdges;
        // Comparing i + 1 with the size, rather than i with size - 1, keeps an empty table from
        // wrapping the unsigned subtraction round to a huge bound.
        for (std::size_t i = 0; i + 1 < t.size(); i += 2)
            out.emplace_back(t[i], t[i + 1]);
        return out;
    }
    // Positions in the result are entry numbers, so twins[i] belongs to triangle i / 3 and its
    // value can be used as an index into the same vector.
    static std::vector<int32_t> Twins(const iL3DElement* e)
    {
        std::vector<int32_t> out;
        for (const auto& entry : Table(e))
            out.push_back(entry.second);
        return out;
    }
    static std::string ReadFile(const std::string& sPath)
    {
        // Binary mode keeps line-end translation from altering the bytes that the dump tests
        // compare. A file that can't be opened reads as an empty string.
        std::ifstream in(sPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static uint32_t Id(iL3DNode* n) { return KxGetNodeID(n); }
};

// A unit square split along the diagonal 1-2. The first triangle walks it 1 -> 2 and the second 2
// -> 1, the opposite directions that two faces with the same winding give a shared edge.
qmtest::MeshArrays TwoTriangles()
{
    qmtest::MeshArrays m;
    m.AddVertex(0, 0, 0);
    m.AddVertex(1, 0, 0);
    m.AddVertex(0, 1, 0);
    m.AddVertex(1, 1, 0);
    m.AddTriangle(0, 1, 2);
    m.AddTriangle(2, 1, 3);
    return m;
}

TEST_F(iL3DTerrainTest, IndexMatchingPairsTheSharedEdge)
{
    iL3DTerrain* t = NewTerrain();
    EXPECT_EQ(t->m_iKind, KX_NODE_TERRAIN);
    EXPECT_EQ(t->GetSearchDepth(), 4);
    EXPECT_FLOAT_EQ(t->GetHeightLimit(), 50.0f);
    iL3DElement* e = qmtest::AddMeshArrays(t, TwoTriangles());
    EXPECT_TRUE(Mesh(e).m_HalfEdges.empty()) << "no table before it is built";
    // The argument is also stored as the search depth, replacing the 4 checked above.
    t->BuildAdjacency(2);
    EXPECT_EQ(t->GetSearchDepth(), 2);
    // Triangle (0, 1, 2) gives edges 0 -> 1, 1 -> 2, 2 -> 0 as entries 0 to 2, and (2, 1, 3) gives
    // 2 -> 1, 1 -> 3, 3 -> 2 as entries 3 to 5. Only 1 -> 2 and 2 -> 1 share both vertices, so
    // entries 1 and 3 name each other and the other four stay at -1.
    const Entries expected = {{1, -1}, {2, 3}, {0, -1}, {1, 1}, {3, -1}, {2, -1}};
    EXPECT_EQ(Table(e), expected);
}

TEST_F(iL3DTerrainTest, OnANonManifoldEdgeTheLastMatchWins)
{
    qmtest::MeshArrays m = TwoTriangles();
    m.AddVertex(2, 2, 1);
    m.AddTriangle(2, 1, 4); // a third triangle on the edge 1-2, same direction as the second
    iL3DTerrain* t = NewTerrain();
    iL3DElement* e = qmtest::AddMeshArrays(t, m);
    t->BuildAdjacency(0);
    const std::vector<int32_t> twins = Twins(e);
    // Entry 1 (1 -> 2) fits both entry 3 and entry 6, which run 2 -> 1. It pairs with 3, then
    // again with 6, and the later pairing overwrites its twin. Code walking the table can't rely
    // on twin[twin[i]] == i on such an edge.
    EXPECT_EQ(twins[1], 6);
    EXPECT_EQ(twins[6], 1);
    EXPECT_EQ(twins[3], 1) << "paired first, left pointing at an entry that paired again";
}

TEST_F(iL3DTerrainTest, StitchingPairsBorderEdgesCloserThanTheRootOfPointTwo)
{
    // The gaps lie on both sides of the square root of 0.2, about 0.447: 0.4 squared is 0.16 and
    // passes, 0.5 squared is 0.25 and fails. The zero gap covers vertices that coincide but have
    // different indices.
    struct Case
    {
        float fGap;
        bool bStitched;
    } cases[] = {{0.0f, true}, {0.4f, true}, {0.5f, false}};
    for (const Case& c : cases)
    {
        // Two triangles whose facing edges run in opposite directions, fGap apart along x.
        qmtest::MeshArrays m;
        m.AddVertex(0, 0, 0);
        m.AddVertex(0, 1, 0);
        m.AddVertex(-1, 0, 0);
        m.AddVertex(c.fGap, 1, 0);
        m.AddVertex(c.fGap, 0, 0);
        m.AddVertex(1 + c.fGap, 0, 0);
        m.AddTriangle(2, 0, 1); // entry 1 runs 0 -> 1
        m.AddTriangle(3, 4, 5); // entry 3 runs 3 -> 4, the way back
        iL3DTerrain* t = NewTerrain();
        iL3DElement* e = qmtest::AddMeshArrays(t, m);
        // The triangles share no vertex index, so index matching finds no pair even at gap 0. What
        // the checks below see as paired comes from the stitching call alone.
        t->BuildAdjacency(4);
        KxStitchHalfEdges(Mesh(e));
        const std::vector<int32_t> twins = Twins(e);
        EXPECT_EQ(twins[1], c.bStitched ? 3 : -1) << c.fGap;
        EXPECT_EQ(twins[3], c.bStitched ? 1 : -1) << c.fGap;
        // These outer edges have no counterpart running back along them, so stitching has to leave
        // them as borders.
        for (int i : {0, 2, 4, 5})
            EXPECT_EQ(twins[static_cast<std::size_t>(i)], -1) << c.fGap << " entry " << i;
    }
}

TEST_F(iL3DTerrainTest, UpdateMergesPlainMeshesStitchesTheSeamAndKeepsTheRest)
{
    const int iMaterial = NewMaterial();
    // Two squares side by side as separate meshes: the seam x = 10 has separate coincident vertices.
    qmtest::MeshArrays left = qmtest::FlatGrid(1, 1, 10), right = qmtest::FlatGrid(1, 1, 10, 10, 0);
    // The triangles array holds five ints per triangle with the material index first, hence the
    // step of 5. Only the left square gets the material; its references must survive the merge.
    for (std::size_t i = 0; i < left.triangles.size(); i += 5)
        left.triangles[i] = iMaterial;
    iL3DTerrain* t = NewTerrain();
    qmtest::AddMeshArrays(t, left);
    // The board sits between the two meshes, so the merge has to reach past it. Afterwards the
    // list is the merged mesh followed by this same element.
    auto* pBoard = new iL3DElement;
    pBoard->m_iKind = BOARD;
    pBoard->m_pData = new iL3DBoard;
    t->AppendElement(pBoard);
    qmtest::AddMeshArrays(t, right);
    // Read after the meshes are attached and before the merge, so a reference lost or taken twice
    // by the merge would show as a difference.
    const int iReferences = KxFindMaterial(iMaterial)->m_iRefCount;

    t->UpdateAdjacency();
    std::vector<int> kinds;
    for (const iL3DElement* e = t->GetFirstElement(); e; e = e->m_pNext)
        kinds.push_back(e->m_iKind);
    EXPECT_EQ(kinds, (std::vector<int>{INDEXED_TRIANGLE, BOARD}));
    EXPECT_EQ(t->GetFirstElement()->m_pNext, pBoard) << "the board element itself is kept";
    const iL3DMesh& m = Mesh(t->GetFirstElement());
    // Vertices are appended, not welded: 4 + 4 stay 8 although two pairs coincide on the seam.
    // Face 2 is the right square's first triangle, and its index 0 becomes 0 + 4.
    EXPECT_EQ(m.m_iVertexCount, 8);
    EXPECT_EQ(m.m_iFaceCount, 4);
    EXPECT_EQ(m.m_Faces[2].m_aiVertex[0], 4) << "the second mesh's indices come after the first's vertices";
    EXPECT_EQ(KxFindMaterial(iMaterial)->m_iRefCount, iReferences) << "material references carried over";

    // Index matching pairs each square's diagonal; stitching pairs the seam between the squares.
    const std::vector<int32_t> twins = Twins(t->GetFirstElement());
    int iPaired = 0;
    for (std::size_t i = 0; i < twins.size(); ++i)
        if (twins[i] >= 0)
        {
            ++iPaired;
            // With no edge shared by three triangles here, twins must point back at each other.
            EXPECT_EQ(twins[static_cast<std::size_t>(twins[i])], static_cast<int32_t>(i));
        }
    // Two diagonals give four paired entries and the seam gives two more.
    EXPECT_EQ(iPaired, 6);
    // The left square's edge (1 -> 3) along x = 10 and the right square's edge (2 -> 0) at x = 10.
    EXPECT_EQ(twins[1] / 3, 2 + 1) << "left square's first triangle meets the right square's second";
}

TEST_F(iL3DTerrainTest, UpdateCarriesExtraTextureCoordinatesWithZerosWhereAMeshHadNone)
{
    iL3DTerrain* t = NewTerrain();
    qmtest::AddMeshArrays(t, TwoTriangles());
    iL3DElement* second = qmtest::AddMeshArrays(t, TwoTriangles());
    iL3DMesh& m2 = Mesh(second);
    // One extra set of two floats per vertex, so four vertices need eight values.
    m2.m_iExtraSetCount = 1;
    m2.m_aiExtraSetSize[0] = 2;
    m2.m_ExtraCoords = {1, 2, 3, 4, 5, 6, 7, 8};
    t->UpdateAdjacency();
    const iL3DMesh& merged = Mesh(t->GetFirstElement());
    EXPECT_EQ(merged.m_iExtraSetCount, 1);
    EXPECT_EQ(merged.m_aiExtraSetSize[0], 2);
    // The first mesh has no extra set, so its four vertices contribute 4 * 2 zeros. Without that
    // padding the second mesh's coordinates would be read for the wrong vertices.
    EXPECT_EQ(merged.m_ExtraCoords, (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(iL3DTerrainTest, AdjacentTrianglesRingByRing)
{
    iL3DTerrain* t = NewTerrain();
    iL3DElement* e = qmtest::AddMeshArrays(t, qmtest::FlatGrid(4, 4, 1));
    t->BuildAdjacency(4);
    int out[100];
    // Square (1, 1)'s first triangle (10): its neighbours across its three edges.
    EXPECT_EQ(KxGetAdjacentTriangles(e, 10, out, 100, 0), 0);
    ASSERT_EQ(KxGetAdjacentTriangles(e, 10, out, 100, 1), 3);
    // With four squares a row and two triangles each, square (1, 1) is number 5 and owns triangles
    // 10 and 11. Triangle 11 lies across the diagonal, 3 is the second triangle of square 1 below,
    // and 13 is the second of square 6 to the right.
    EXPECT_EQ(std::set<int>(out, out + 3), (std::set<int>{3, 11, 13}));
    const int n2 = KxGetAdjacentTriangles(e, 10, out, 100, 2);
    EXPECT_GT(n2, 3);
    EXPECT_EQ(std::set<int>(out, out + n2).count(10), 0u) << "never the start triangle";
    EXPECT_EQ(static_cast<int>(std::set<int>(out, out + n2).size()), n2) << "each triangle once";
    EXPECT_EQ(KxGetAdjacentTriangles(e, 10, out, 2, 2), 2) << "capacity caps the count";
    // The grid has 4 * 4 * 2 = 32 triangles, so 99 is out of range.
    EXPECT_EQ(KxGetAdjacentTriangles(e, 99, out, 100, 2), 0) << "a triangle outside the mesh";
    EXPECT_EQ(KxGetAdjacentTriangles(nullptr, 0, out, 100, 2), 0);
    EXPECT_EQ(KxGetAdjacentTriangles(t->GetFirstElement(), 0, nullptr, 100, 2), 0);
    iL3DTerrain* bare = NewTerrain();
    iL3DElement* noTable = qmtest::AddMeshArrays(bare, TwoTriangles());
    // Without a built table the search reports no neighbours; it doesn't build one on demand.
    EXPECT_EQ(KxGetAdjacentTriangles(noTable, 0, out, 100, 2), 0);
}

TEST_F(iL3DTerrainTest, NeighboursAreKeptOnceAndRemovedByMovingTheLast)
{
    iL3DTerrain* t = NewTerrain();
    iL3DTerrain* a = NewTerrain();
    iL3DTerrain* b = NewTerrain();
    iL3DTerrain* c = NewTerrain();
    // An id that resolves to no node is refused with 0, and the count below shows that it took no
    // place in the list.
    EXPECT_EQ(t->SetNeighbor(0x09ffffffu), 0);
    EXPECT_EQ(t->SetNeighbor(Id(a)), 1);
    // Adding a neighbour again reports success but leaves the count at one.
    EXPECT_EQ(t->SetNeighbor(Id(a)), 1);
    EXPECT_EQ(t->GetNeighborCount(), 1);
    t->SetNeighbor(Id(b));
    t->SetNeighbor(Id(c));
    EXPECT_EQ(t->RemoveNeighbor(Id(a)), 1);
    ASSERT_EQ(t->GetNeighborCount(), 2);
    // Removing a from [a, b, c] moves the last entry into the gap, giving [c, b]. Neighbour
    // indices therefore don't hold across a removal.
    EXPECT_EQ(t->GetNeighbor(0), c);
    EXPECT_EQ(t->GetNeighbor(1), b);
    EXPECT_EQ(t->RemoveNeighbor(Id(a)), 0);
    EXPECT_EQ(t->GetNeighbor(2), nullptr);
    scene.DeleteTerrain(Id(b));
    // Callers must check for null even at an index that held a neighbour before.
    EXPECT_EQ(t->GetNeighbor(1), nullptr) << "a deleted neighbour is not found";
}

TEST_F(iL3DTerrainTest, CloneSharesTheTablesAndCopiesTheNeighbours)
{
    iL3DTerrain* t = NewTerrain();
    iL3DTerrain* n = NewTerrain();
    qmtest::AddMeshArrays(t, TwoTriangles());
    t->BuildAdjacency(3);
    t->SetNeighbor(Id(n));
    t->Translate(1, 2, 3, REPLACE);
    auto* copy = Find<iL3DTerrain>(t->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_iKind, KX_NODE_TERRAIN);
    EXPECT_EQ(copy->GetSearchDepth(), 3);
    // The half-edge table lives in the shared mesh, so rebuilding it through one terrain changes
    // what the other sees.
    EXPECT_EQ(copy->GetFirstElement()->m_pData, t->GetFirstElement()->m_pData);
    EXPECT_EQ(copy->GetNeighbor(0), n);
    // Element 9 of the matrix is the x translation, set to 1 above.
    EXPECT_FLOAT_EQ(copy->GetLocalMatrix()[9], 1.0f);
    t->RemoveNeighbor(Id(n));
    EXPECT_EQ(copy->GetNeighborCount(), 1) << "its own list";
}

TEST_F(iL3DTerrainTest, HalfEdgeDumpAndLoadRoundTrip)
{
    // The relative names given to DumpHalfEdge and LoadHalfEdge resolve inside this folder, as the
    // read through folder / "edges.dat" shows.
    TempFolder folder(true);
    iL3DTerrain* t = NewTerrain();
    qmtest::AddMeshArrays(t, TwoTriangles());
    qmtest::MeshArrays three = qmtest::FlatGrid(1, 1, 1);
    three.AddVertex(2, 0, 0);
    three.AddTriangle(1, 4, 3);
    qmtest::AddMeshArrays(t, three);
    t->BuildAdjacency(4);
    ASSERT_EQ(t->DumpHalfEdge("edges.dat"), 1);
    const std::string bytes = ReadFile(folder / "edges.dat");
    // The meshes have 2 and 3 triangles, so 6 + 9 = 15 entries of two 4-byte ints: 15 * 8 = 120
    // bytes, with no room for a header. The elements follow each other in list order.
    EXPECT_EQ(bytes.size(), 120u);
    Entries expected = Table(t->GetFirstElement());
    const Entries second = Table(t->GetLastElement());
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(bytes, qmtest::HalfEdgeFile(expected)) << "little-endian end vertex, then twin";

    const std::vector<int32_t> before1 = Mesh(t->GetFirstElement()).m_HalfEdges;
    const std::vector<int32_t> before2 = Mesh(t->GetLastElement()).m_HalfEdges;
    // One table is emptied and the other zeroed at full length, so loading has to size a table as
    // well as overwrite one.
    Mesh(t->GetFirstElement()).m_HalfEdges.clear();
    Mesh(t->GetLastElement()).m_HalfEdges.assign(before2.size(), 0);
    ASSERT_EQ(t->LoadHalfEdge("edges.dat"), 1);
    EXPECT_EQ(Mesh(t->GetFirstElement()).m_HalfEdges, before1);
    EXPECT_EQ(Mesh(t->GetLastElement()).m_HalfEdges, before2);
    ASSERT_EQ(t->DumpHalfEdge("again.dat"), 1);
    EXPECT_EQ(ReadFile(folder / "again.dat"), bytes);
}

TEST_F(iL3DTerrainTest, ABadHalfEdgeFileIsRefusedAndTheTablesStay)
{
    TempFolder folder(true);
    iL3DTerrain* t = NewTerrain();
    qmtest::AddMeshArrays(t, TwoTriangles()); // 4 vertices, 6 entries
    t->BuildAdjacency(4);
    const Entries good = Table(t->GetFirstElement());
    Entries twinTooFar = good, twinBelow = good, vertexOutside = good, vertexNegative = good;
    // Six entries make 0 to 5 the valid twins, with -1 for a border. The edits use the nearest
    // values outside, 6 and -2, and likewise 4 and -1 for the end vertex of a mesh with vertices 0
    // to 3.
    twinTooFar[2].second = 6;
    twinBelow[2].second = -2;
    vertexOutside[4].first = 4;
    vertexNegative[0].first = -1;
    const std::string whole = qmtest::HalfEdgeFile(good);
    // The first four cases break the length, which must be exactly 6 * 8 = 48 bytes; the rest have
    // the right length and one bad value.
    struct Case
    {
        const char* pName;
        std::string sBytes;
    } cases[] = {
        {"short by one entry", whole.substr(0, whole.size() - 8)},
        {"short by one byte", whole.substr(0, whole.size() - 1)},
        {"one byte too long", whole + "x"},
        {"empty", ""},
        {"twin past the mesh", qmtest::HalfEdgeFile(twinTooFar)},
        {"twin below -1", qmtest::HalfEdgeFile(twinBelow)},
        {"end vertex past the vertices", qmtest::HalfEdgeFile(vertexOutside)},
        {"negative end vertex", qmtest::HalfEdgeFile(vertexNegative)},
    };
    for (const Case& c : cases)
    {
        // A marker that no load of this mesh could produce, set again for each case, so a partly
        // applied file would be noticed.
        Mesh(t->GetFirstElement()).m_HalfEdges = {7, 7};
        // A new capture per case makes each refusal log its own message.
        LogCapture log;
        folder.Write("bad.dat", c.sBytes);
        EXPECT_EQ(t->LoadHalfEdge("bad.dat"), 0) << c.pName;
        EXPECT_EQ(Mesh(t->GetFirstElement()).m_HalfEdges, (std::vector<int32_t>{7, 7})) << c.pName;
        EXPECT_TRUE(log.Saw("half-edge file refused")) << c.pName;
    }
    EXPECT_EQ(t->LoadHalfEdge("missing.dat"), 0);
    EXPECT_EQ(t->LoadHalfEdge(nullptr), 0);
    // The table still holds the two-int marker here, so the accepted length comes from the mesh
    // and not from the table being replaced.
    folder.Write("good.dat", whole);
    EXPECT_EQ(t->LoadHalfEdge("good.dat"), 1);
    EXPECT_EQ(Table(t->GetFirstElement()), good);
}

TEST_F(iL3DTerrainTest, DumpRefusesNamesOutsideTheFolder)
{
    TempFolder folder(true);
    iL3DTerrain* t = NewTerrain();
    qmtest::AddMeshArrays(t, TwoTriangles());
    t->BuildAdjacency(4);
    LogCapture log;
    // A step to the parent, an absolute path, a drive path and an empty name are each refused.
    for (const char* pName : {"../out.dat", "/tmp/out.dat", "C:\\out.dat", ""})
        EXPECT_EQ(t->DumpHalfEdge(pName), 0) << pName;
    EXPECT_EQ(t->DumpHalfEdge(nullptr), 0);
    // A missing subfolder makes the dump fail; it isn't created.
    EXPECT_EQ(t->DumpHalfEdge("no_such_folder/out.dat"), 0);
    // The same terrain dumps under a plain name, so the refusals above are due to the names.
    EXPECT_EQ(t->DumpHalfEdge("sub.dat"), 1);
}

TEST_F(iL3DTerrainTest, CreateTerrainBuildsTablesOnlyForADepthOfZeroOrMore)
{
    iL3DTerrain* t = NewTerrain(7);
    EXPECT_EQ(t->GetSearchDepth(), 7);
    EXPECT_EQ(t->m_pParent, nullptr);
    // A negative depth isn't stored; the node keeps 4.
    EXPECT_EQ(NewTerrain(-1)->GetSearchDepth(), 4);
    // The count is absolute, so it holds only while no other node of this kind is registered.
    EXPECT_EQ(KxCountNodesByKind(4), 2);
}
} // namespace
