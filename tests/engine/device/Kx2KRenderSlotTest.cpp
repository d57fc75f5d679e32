/*
 * Builds nodes by hand, turns their elements into render slots on a recording device, and checks
 * the bytes and calls that come out. The usual path is to fill an element, append it to a node,
 * call Build to get a set handle, and read the slots back through Slots, Indices, Floats and Word.
 * Later tests change the element, node or state cache and then refresh, draw or delete, so the
 * built set is the shared starting point. Where calls are counted or traced, the log is cleared
 * just before the step under test so that building does not count.
 */
#include "engine/device/Kx2KRenderSlot.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DEmitter.h"
#include "engine/objects/iL3DNode.h"
#include "support/DeviceFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct FaceSpec
{
    // Brace order matters in the tests: material, three vertex numbers, then the two-sided flag.
    // {4, 0, 2, 3, 1} is material 4 on vertices 0, 2, 3, drawn from both sides.
    int iMaterial, a, b, c, iTwoSided;
};

// Fixture with a created device and helpers that build elements and decode buffers. The helpers
// read through the recording buffers, so they show what was really uploaded and not the slot's own
// copies.
class RenderSlotTest : public DeviceFixture
{
  protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // device.
        ASSERT_NE(0u, CreateDevice());
    }

    // A mesh element of one frame; vertices of the kind's float count each.
    static iL3DElement* AddMesh(iL3DNode& node, uint32_t uKind, const std::vector<float>& vertices,
                                const std::vector<FaceSpec>& faces)
    {
        auto* m = new iL3DMesh;
        m->m_uVertexType = uKind;
        // The stride counts floats, not bytes: 9 for kind 2 and 8 for the others. Kind 0 is filled
        // as position, normal, texture pair; kind 1 has red, green, blue in place of the normal.
        m->m_iStride = uKind == 2 ? 9 : 8;
        m->m_iVertexCount = static_cast<int32_t>(vertices.size() / static_cast<size_t>(m->m_iStride));
        m->m_Frames = vertices;
        // Points into m_Frames' own storage, so a test can move a vertex by writing m_Frames, but
        // resizing that vector would leave this pointer dangling.
        m->m_pVertices = m->m_Frames.data();
        for (const FaceSpec& f : faces)
        {
            iL3DFace face;
            face.m_iMaterial = f.iMaterial;
            face.m_iTwoSided = f.iTwoSided;
            face.m_aiVertex[0] = f.a;
            face.m_aiVertex[1] = f.b;
            face.m_aiVertex[2] = f.c;
            m->m_Faces.push_back(face);
        }
        m->m_iFaceCount = static_cast<int32_t>(faces.size());
        return Add(node, INDEXED_TRIANGLE, m);
    }
    // Wraps the data in an element of the given kind and appends it to the node. pData must match
    // iKind, because the tests and the slot code reach it through the kind's own type.
    static iL3DElement* Add(iL3DNode& node, int iKind, iL3DElementData* pData)
    {
        auto* e = new iL3DElement;
        e->m_iKind = iKind;
        e->m_pData = pData;
        e->m_Bounds.assign(KX_BOUNDS_FLOATS, 0.0f);
        node.AppendElement(e);
        return e;
    }
    static std::vector<float> Square()
    {
        std::vector<float> v;
        const float p[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Eight floats per corner in kind 0 layout, with the texture pair equal to x and y. Corner
        // 2 becomes 1, 1, 0, 0, 0, 1, 1, 1.
        for (const auto& q : p)
            v.insert(v.end(), {q[0], q[1], 0, 0, 0, 1, q[0], q[1]});
        return v;
    }
    uint32_t Build(iL3DNode& node)
    {
        // The handle is kept in the node as well as returned, so that later calls given only the
        // node can find the set.
        node.m_uDeviceRecord = Kx2KCreateRenderSlots(Record(), &node);
        return node.m_uDeviceRecord;
    }
    // Lists the set's slots in creation order by walking the stored vector from its end, since the
    // newest slot stands first. Null entries are left out, and an unknown handle gives an empty
    // list, so check the size before indexing.
    static std::vector<Kx2KRenderSlot*> Slots(uint32_t uSet)
    {
        std::vector<Kx2KRenderSlot*> v;
        if (Kx2KRenderSlotSet* p = Kx2KFindRenderSlotSet(uSet))
            for (int i = static_cast<int>(p->slots.size()) - 1; i >= 0; --i) // in the order they were made
                if (p->slots[static_cast<size_t>(i)])
                    v.push_back(p->slots[static_cast<size_t>(i)]);
        return v;
    }
    static std::vector<uint16_t> Indices(const Kx2KRenderSlot* p)
    {
        const std::vector<uint8_t> b = Pf::RecordingBytesOf(p->pIndexBuffer);
        std::vector<uint16_t> v(b.size() / 2);
        // Indices are 16 bits wide, so the byte count is halved. Copying with memcpy avoids
        // reading the byte buffer through a pointer of another type.
        std::memcpy(v.data(), b.data(), v.size() * 2);
        return v;
    }
    static std::vector<float> Floats(const Kx2KRenderSlot* p)
    {
        const std::vector<uint8_t> b = Pf::RecordingBytesOf(p->pVertexBuffer);
        std::vector<float> v(b.size() / 4);
        std::memcpy(v.data(), b.data(), v.size() * 4);
        return v;
    }
    // Reads one 32-bit word of a vertex, for fields such as packed colours that are not floats.
    // iStride is in bytes and iWord counts from the vertex start: with a stride of 40, vertex 1
    // word 3 is at byte 40 + 12 = 52. There is no range check.
    static uint32_t Word(const Kx2KRenderSlot* p, int iVertex, int iWord)
    {
        const std::vector<uint8_t> b = Pf::RecordingBytesOf(p->pVertexBuffer);
        uint32_t u = 0;
        std::memcpy(&u, b.data() + iVertex * p->iStride + iWord * 4, 4);
        return u;
    }
};
} // namespace

TEST_F(RenderSlotTest, OneMaterialMeshKeepsItsVerticesAndWritesFacesBackwards)
{
    iL3DNode node(nullptr);
    AddMesh(node, 0, Square(), {{4, 0, 1, 2, 0}, {4, 0, 2, 3, 1}});
    const uint32_t uSet = Build(node);
    ASSERT_NE(0u, uSet);
    // The top byte of a set handle is the tag 0x04.
    EXPECT_EQ(0x04000000u, uSet & 0xFF000000u);
    std::vector<Kx2KRenderSlot*> slots = Slots(uSet);
    ASSERT_EQ(1u, slots.size());
    const Kx2KRenderSlot* p = slots[0];
    EXPECT_EQ(4, p->iMaterial);
    EXPECT_EQ(4, p->iVertexCount);
    // The one-sided face gives one triangle and the two-sided face gives two, hence 3.
    EXPECT_EQ(3, p->iPrimitiveCount);
    EXPECT_EQ(32, p->iStride);
    // 0x112 is position (0x002), normal (0x010) and one texture set (0x100); 12 + 12 + 8 bytes
    // make the stride of 32.
    EXPECT_EQ(0x112u, p->uFvf);
    EXPECT_EQ(1, p->bLighting);
    // Each face is written in reverse, 0, 1, 2 as 2, 1, 0. The two-sided face 0, 2, 3 is written
    // reversed as 3, 2, 0 and then once more in its own order for the back.
    EXPECT_EQ((std::vector<uint16_t>{2, 1, 0, 3, 2, 0, 0, 2, 3}), Indices(p));
    EXPECT_EQ(Square(), Floats(p));
    EXPECT_TRUE(p->vertexCopy.empty()); // freed after the upload; the map stays
    EXPECT_EQ(4u, p->vertexMap.size());
    EXPECT_EQ(1, Kx2KFindRenderSlotSet(uSet)->iRenderMode);
}

// Each material gets its own slot with its own vertices, so vertices 0 and 2, which both faces
// use, are stored twice. vertexMap leads from a slot's vertex back to the element's: in the second
// slot 0, 1, 2 stand for 2, 3, 0.
TEST_F(RenderSlotTest, TwoMaterialsDuplicateTheSharedVertex)
{
    iL3DNode node(nullptr);
    AddMesh(node, 0, Square(), {{1, 0, 1, 2, 0}, {2, 2, 3, 0, 0}});
    std::vector<Kx2KRenderSlot*> slots = Slots(Build(node));
    ASSERT_EQ(2u, slots.size());
    EXPECT_EQ(1, slots[0]->iMaterial);
    EXPECT_EQ(3, slots[0]->iVertexCount);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), std::vector<uint16_t>(slots[0]->vertexMap.begin(), slots[0]->vertexMap.begin() + 3));
    EXPECT_EQ((std::vector<uint16_t>{2, 1, 0}), Indices(slots[0]));
    EXPECT_EQ(3, slots[1]->iVertexCount);
    EXPECT_EQ((std::vector<uint16_t>{2, 3, 0}), std::vector<uint16_t>(slots[1]->vertexMap.begin(), slots[1]->vertexMap.begin() + 3));
    // The indices count within the slot, so both slots hold 2, 1, 0 although their faces name
    // different element vertices.
    EXPECT_EQ((std::vector<uint16_t>{2, 1, 0}), Indices(slots[1]));
    const std::vector<float> v = Floats(slots[1]);
    EXPECT_FLOAT_EQ(1.0f, v[0]); // element vertex 2 at (1, 1)
    EXPECT_FLOAT_EQ(1.0f, v[1]);
}

TEST_F(RenderSlotTest, ColouredVerticesAndExtraTextureSets)
{
    iL3DNode node(nullptr);
    node.m_fOpacity = 0.5f;
    std::vector<float> v;
    for (int i = 0; i < 3; ++i)
        v.insert(v.end(), {float(i), 0, 0, 1.0f, 0.5f, 0.0f, 0.25f, 0.75f});
    iL3DElement* e = AddMesh(node, 1, v, {{0, 0, 1, 2, 0}});
    auto* m = static_cast<iL3DMesh*>(e->m_pData);
    m->m_iExtraSetCount = 2;
    m->m_aiExtraSetSize[0] = 1;
    m->m_aiExtraSetSize[1] = 3;
    // The extra coordinates are interleaved per vertex, one float for the first set and then three
    // for the second, so each vertex takes four floats.
    for (int i = 0; i < 3; ++i)
        m->m_ExtraCoords.insert(m->m_ExtraCoords.end(), {10.0f + i, 20, 21, 22});
    std::vector<Kx2KRenderSlot*> slots = Slots(Build(node));
    ASSERT_EQ(1u, slots.size());
    const Kx2KRenderSlot* p = slots[0];
    // 0x42 is position and diffuse colour, and 0x300 means three texture sets. Each set has a
    // two-bit size code from bit 16 up: code 3 at bit 18 is one float, code 1 at bit 20 is three
    // floats.
    EXPECT_EQ(0x42u | 0x300u | 3u << 18 | 1u << 20, p->uFvf);
    EXPECT_EQ(0, p->bLighting);
    // Position 12, colour 4, main texture pair 8, extra sets 4 and 12 bytes: 40 in all. The first
    // extra set therefore starts at byte 24, which is word 6.
    EXPECT_EQ(40, p->iStride);
    // Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and then 127. The alpha
    // comes from the node's opacity, not from the vertex.
    EXPECT_EQ(0x7FFF7F00u, Word(p, 1, 3)); // alpha 127, red 255, green 127, blue 0
    float f = 0;
    const uint32_t u = Word(p, 2, 6);
    std::memcpy(&f, &u, 4);
    EXPECT_FLOAT_EQ(12.0f, f);
}

TEST_F(RenderSlotTest, SlotFormatsAndBlendPacking)
{
    const int32_t aSizes[2] = {1, 3};
    EXPECT_EQ(0x12u | 0x100u, Kx2KMakeSlotFVF(0x12, 0, aSizes));
    EXPECT_EQ(0x12u | 0x200u | 3u << 18, Kx2KMakeSlotFVF(0x12, 1, aSizes));
    EXPECT_EQ(0x12u | 0x300u | 3u << 18 | 1u << 20, Kx2KMakeSlotFVF(0x12, 2, aSizes));
    // An extra set count of 8 is not honoured: the format falls back to the main texture set
    // alone, and the two-entry size array is not consulted for eight sets.
    EXPECT_EQ(0x12u | 0x100u, Kx2KMakeSlotFVF(0x12, 8, aSizes));
    // Only the low byte of a bone number is packed, so 0x108 becomes 8. With two or more bones the
    // last one goes to the top byte and the others fill up from the lowest, which leaves a gap for
    // two or three bones.
    const int32_t aBones[4] = {5, 6, 7, 0x108};
    EXPECT_EQ(5u, Kx2KPackBlendIndices(aBones, 1));
    EXPECT_EQ(5u | 6u << 24, Kx2KPackBlendIndices(aBones, 2));
    EXPECT_EQ(5u | 6u << 8 | 7u << 24, Kx2KPackBlendIndices(aBones, 3));
    EXPECT_EQ(5u | 6u << 8 | 7u << 16 | 8u << 24, Kx2KPackBlendIndices(aBones, 4));
    const float aWeights[3] = {0.7f, 0.2f, 0.1f};
    float out[3];
    // The last bone's weight is not stored: for two bones 0.7 is written and the second place is
    // 0, not 0.2. A single bone gets the full weight 1, whatever its input weight was.
    Kx2KFillBlendWeights(out, aWeights, 2);
    EXPECT_FLOAT_EQ(0.7f, out[0]);
    EXPECT_FLOAT_EQ(0.0f, out[1]);
    Kx2KFillBlendWeights(out, aWeights, 1);
    EXPECT_FLOAT_EQ(1.0f, out[0]);
}

TEST_F(RenderSlotTest, EdgeBuildSharesEdges)
{
    struct Case
    {
        std::vector<FaceSpec> faces;
        // Two triangles have six edges, but 0-2 belongs to both and is drawn once, so five lines
        // remain. The second face being two-sided adds none.
        int iLines;
    } cases[] = {{{{0, 0, 1, 2, 0}}, 3}, {{{0, 0, 1, 2, 0}, {0, 0, 2, 3, 1}}, 5}};
    for (const Case& c : cases)
    {
        iL3DNode node(nullptr);
        iL3DElement* e = AddMesh(node, 0, Square(), c.faces);
        // The flag on the element and mode 3 on the node are both set before the build. The build
        // clears the element's flags, and the set remembers the mode it was built for.
        e->m_uFlags = KX_ELEMENT_WIREFRAME;
        node.m_iRenderMode = 3;
        const uint32_t uSet = Build(node);
        std::vector<Kx2KRenderSlot*> slots = Slots(uSet);
        ASSERT_EQ(1u, slots.size());
        EXPECT_EQ(c.iLines, slots[0]->iPrimitiveCount);
        EXPECT_EQ(static_cast<size_t>(2 * c.iLines), Indices(slots[0]).size());
        EXPECT_EQ(Pf::kPrimLineList, static_cast<uint32_t>(slots[0]->iPrimitiveType));
        EXPECT_EQ(3, Kx2KFindRenderSlotSet(uSet)->iRenderMode);
        EXPECT_EQ(0u, e->m_uFlags);
    }
}

TEST_F(RenderSlotTest, BillboardIsPlacedEachFrame)
{
    iL3DNode node(nullptr);
    auto* b = new iL3DBoard;
    b->m_fWidth = 2.0f;
    b->m_fHeight = 1.0f;
    b->m_afPosition[0] = 10.0f;
    b->m_afColour[1] = 0.0f;
    b->m_iMaterial = 3;
    Add(node, BOARD, b);
    std::vector<Kx2KRenderSlot*> slots = Slots(Build(node));
    ASSERT_EQ(1u, slots.size());
    Kx2KRenderSlot* p = slots[0];
    EXPECT_EQ((std::vector<uint16_t>{0, 2, 1, 0, 3, 2}), Indices(p));
    // Green is 0 while alpha, red and blue are full. A board vertex is six words: position,
    // colour, texture pair, so the colour is word 3.
    EXPECT_EQ(0xFFFF00FFu, Word(p, 0, 3));
    const float aIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // With an identity matrix the quad lies around the board's position: x is 10 plus or minus
    // half the width of 2, and y is 0 plus or minus half the height of 1.
    Kx2KPlaceBillboard(p, Record(), aIdentity);
    const std::vector<float> v = Floats(p);
    const float want[4][3] = {{9, -0.5f, 0}, {11, -0.5f, 0}, {11, 0.5f, 0}, {9, 0.5f, 0}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_FLOAT_EQ(want[i][j], v[static_cast<size_t>(i * 6 + j)]) << i;
    // Float 4 of corner 2 is its first texture coordinate, which ends at 0.99 instead of 1.
    EXPECT_FLOAT_EQ(0.99f, v[2 * 6 + 4]);
    b->m_afColour[1] = 1.0f;
    b->m_iColourChanged = 1;
    // This variant also rewrites the packed colour when the board is marked as changed, and then
    // clears the mark so that the work is not repeated.
    Kx2KPlaceBillboardAndColour(p, Record(), aIdentity);
    EXPECT_EQ(0xFFFFFFFFu, Word(p, 3, 3));
    EXPECT_EQ(0, b->m_iColourChanged);
}

TEST_F(RenderSlotTest, LineSets)
{
    struct Case
    {
        int iType, iPoints, iVertices, iLines;
        uint32_t uPrimitive;
    } cases[] = {{3, 4, 5, 4, Pf::kPrimLineStrip}, {2, 4, 4, 3, Pf::kPrimLineStrip}, {1, 5, 5, 2, Pf::kPrimLineList}};
    for (const Case& c : cases)
    {
        iL3DNode node(nullptr);
        auto* l = new iL3DLines;
        l->m_iLineType = c.iType;
        for (int i = 0; i < c.iPoints; ++i)
            l->m_Points.insert(l->m_Points.end(), {float(i), 1, 2});
        Add(node, LINES, l);
        std::vector<Kx2KRenderSlot*> slots = Slots(Build(node));
        ASSERT_EQ(1u, slots.size());
        EXPECT_EQ(c.iVertices, slots[0]->iVertexCount) << c.iType;
        EXPECT_EQ(c.iLines, slots[0]->iPrimitiveCount) << c.iType;
        EXPECT_EQ(c.uPrimitive, static_cast<uint32_t>(slots[0]->iPrimitiveType));
        const std::vector<float> v = Floats(slots[0]);
        ASSERT_EQ(static_cast<size_t>(3 * c.iVertices), v.size());
        EXPECT_FLOAT_EQ(c.iType == 3 ? 0.0f : float(c.iPoints - 1), v[v.size() - 3]); // a loop closes on the first
        EXPECT_FLOAT_EQ(2.0f, v.back());
    }
}

TEST_F(RenderSlotTest, DrawingSendsFormatBuffersAndLighting)
{
    iL3DNode node(nullptr);
    std::vector<float> v;
    for (int i = 0; i < 3; ++i)
        v.insert(v.end(), {float(i), 0, 0, 1, 1, 1, 0, 0});
    AddMesh(node, 1, v, {{-1, 0, 1, 2, 0}});
    std::vector<Kx2KRenderSlot*> slots = Slots(Build(node));
    ASSERT_EQ(1u, slots.size());
    // The cache is told that lighting is on, so drawing a slot with coloured vertices has to send
    // the change to the device.
    Record()->stateCache.iLighting = 1;
    System()->ClearLog();
    Device()->BeginScene();
    Kx2KDrawSlot(Record(), slots[0], 1, &node, 1);
    Device()->EndScene();
    EXPECT_EQ(0u, Device()->RenderStateValue(Pf::kRsLighting));
    EXPECT_EQ(0x142u, Device()->FvfValue());
    EXPECT_EQ(1u, System()->CountCalls("DrawIndexedPrimitive"));
    for (const std::string& sError : System()->Errors())
        ADD_FAILURE() << sError;
    // The hook is a plain function pointer, so the lambda cannot capture anything; a static string
    // can be used without capture. It outlives the test body, hence the clear before use.
    static std::string s_sSeen;
    s_sSeen.clear();
    Kx2KSetDiagnosticHook([](const char* p) { s_sSeen += p; });
    Kx2KDrawSlot(Record(), nullptr, 1, &node, 1);
    // The log was not cleared in between, so the count staying at 1 shows that the null slot drew
    // nothing.
    EXPECT_EQ(1u, System()->CountCalls("DrawIndexedPrimitive"));
    EXPECT_EQ("Kx2K [INFO]: Try to render a NULL slot\n", s_sSeen);
    // The hook is global to the process, so it is removed before other tests can report into it.
    Kx2KSetDiagnosticHook(nullptr);
}

TEST_F(RenderSlotTest, ShowDropAndDeleteWorkOnTheSet)
{
    const int iLive = Device()->LiveObjects(Pf::kPoolDefault);
    iL3DNode node(nullptr);
    iL3DElement* a = AddMesh(node, 0, Square(), {{1, 0, 1, 2, 0}, {2, 0, 2, 3, 0}});
    auto* l = new iL3DLines;
    l->m_Points = {0, 0, 0, 1, 1, 1};
    Add(node, LINES, l);
    const uint32_t uSet = Build(node);
    // The mesh gives two slots for its two materials and the line set gives one, in that order.
    ASSERT_EQ(3u, Slots(uSet).size());
    // A null element means every slot of the set; a given element touches only its own slots. That
    // is why slot 2, the lines, stays hidden after the next call.
    Kx2KShowElementSlots(uSet, nullptr, 0);
    for (Kx2KRenderSlot* p : Slots(uSet))
        EXPECT_EQ(0, p->iVisible);
    Kx2KShowElementSlots(uSet, a, 1);
    EXPECT_EQ(1, Slots(uSet)[0]->iVisible);
    EXPECT_EQ(0, Slots(uSet)[2]->iVisible);
    Kx2KDropElementSlots(uSet, a);
    EXPECT_EQ(1u, Slots(uSet).size());
    Kx2KDeleteRenderSlotSet(uSet);
    EXPECT_EQ(nullptr, Kx2KFindRenderSlotSet(uSet));
    // The node must not keep the handle of a set that has been deleted.
    node.m_uDeviceRecord = 0;
    EXPECT_EQ(iLive, Device()->LiveObjects(Pf::kPoolDefault)); // every buffer given back
}

TEST_F(RenderSlotTest, RefreshRewritesInPlaceOrRebuilds)
{
    iL3DNode node(nullptr);
    iL3DElement* e = AddMesh(node, 0, Square(), {{1, 0, 1, 2, 0}, {2, 2, 3, 0, 0}});
    const uint32_t uSet = Build(node);
    auto* m = static_cast<iL3DMesh*>(e->m_pData);
    m->m_Frames[0] = 5.0f; // vertex 0 moves; both slots hold it
    e->m_uFlags = KX_ELEMENT_REWRITE_POSITIONS | KX_ELEMENT_REWRITE_NORMALS;
    // Clearing here lets the next check prove that the refresh wrote into the existing buffers: no
    // vertex buffer is created.
    System()->ClearLog();
    // With only rewrite flags set, the handle stays valid and the flags are cleared once the data
    // is written. Both slots have to be updated, because the moved vertex was duplicated between
    // them.
    EXPECT_EQ(uSet, Kx2KRefreshRenderSlots(Record(), uSet, &node));
    EXPECT_EQ(0u, System()->CountCalls("CreateVertexBuffer"));
    EXPECT_EQ(0u, e->m_uFlags);
    std::vector<Kx2KRenderSlot*> slots = Slots(uSet);
    EXPECT_FLOAT_EQ(5.0f, Floats(slots[0])[0]);
    EXPECT_FLOAT_EQ(5.0f, Floats(slots[1])[2 * 8]); // vertex 0 is the third of the second slot

    // The stored mode no longer agrees with the node, which is enough to force a rebuild. Equal
    // handles do not mean that the slots survived: the old ones are gone, so slot pointers must be
    // fetched again.
    node.m_iRenderMode = 3; // into mode 3: rebuilt although no flag is set
    const uint32_t uNew = Kx2KRefreshRenderSlots(Record(), uSet, &node);
    EXPECT_NE(0u, uNew);
    EXPECT_EQ(uNew, uSet); // the freed position is taken again
    EXPECT_GT(System()->CountCalls("CreateVertexBuffer"), 0u);
    node.m_iRenderMode = 1;
    node.m_uDeviceRecord = Kx2KRefreshRenderSlots(Record(), uNew, &node);

    // The faces now use materials 1, 7 and 8 while the set has two slots. No element flag is set
    // here, so the refresh has to notice the mismatch itself and build three slots.
    m->m_Faces[1].m_iMaterial = 7; // a new material: the set no longer matches
    m->m_Faces.push_back(m->m_Faces[0]);
    m->m_Faces.back().m_iMaterial = 8;
    m->m_iFaceCount = 3;
    node.m_uDeviceRecord = Kx2KRefreshRenderSlots(Record(), node.m_uDeviceRecord, &node);
    EXPECT_EQ(3u, Slots(node.m_uDeviceRecord).size());
}

// Opacity lives in the alpha byte of the vertex colour, so only slots that store a colour are
// rewritten. Slots with normals have no such byte, and their buffer must stay identical.
TEST_F(RenderSlotTest, OpacityRewritesTheAlphaOfColouredSlotsOnly)
{
    iL3DNode coloured(nullptr), plain(nullptr);
    std::vector<float> v;
    for (int i = 0; i < 3; ++i)
        v.insert(v.end(), {float(i), 0, 0, 1, 1, 1, 0, 0});
    AddMesh(coloured, 1, v, {{0, 0, 1, 2, 0}});
    AddMesh(plain, 0, Square(), {{0, 0, 1, 2, 0}});
    Build(coloured);
    Build(plain);
    const std::vector<float> before = Floats(Slots(plain.m_uDeviceRecord)[0]);
    coloured.SetOpaque(0.5f);
    plain.SetOpaque(0.5f);
    // 0.5 becomes alpha 127 (0x7F) in all three vertices, and the colour bytes remain 0xFFFFFF.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(0x7FFFFFFFu, Word(Slots(coloured.m_uDeviceRecord)[0], k, 3));
    EXPECT_EQ(before, Floats(Slots(plain.m_uDeviceRecord)[0]));
}

TEST_F(RenderSlotTest, FailedLockKeepsTheChangeForTheNextRefresh)
{
    TempFolder here(true); // the device debug log lands here
    iL3DNode node(nullptr);
    iL3DElement* e = AddMesh(node, 0, Square(), {{1, 0, 1, 2, 0}});
    const uint32_t uSet = Build(node);
    static_cast<iL3DMesh*>(e->m_pData)->m_Frames[0] = 9.0f;
    e->m_uFlags = KX_ELEMENT_REWRITE_POSITIONS;
    // Makes the very next buffer lock fail, which is the one the refresh needs to write the moved
    // vertex.
    Device()->FailNthLock(1);
    EXPECT_EQ(uSet, Kx2KRefreshRenderSlots(Record(), uSet, &node));
    // The flag may be cleared only after a successful write. It survives the failure while the
    // buffer still holds the old 0, and so the second refresh writes the 9 without being asked
    // again.
    EXPECT_EQ(KX_ELEMENT_REWRITE_POSITIONS, e->m_uFlags);
    EXPECT_FLOAT_EQ(0.0f, Floats(Slots(uSet)[0])[0]);
    Kx2KRefreshRenderSlots(Record(), uSet, &node);
    EXPECT_EQ(0u, e->m_uFlags);
    EXPECT_FLOAT_EQ(9.0f, Floats(Slots(uSet)[0])[0]);
}

TEST_F(RenderSlotTest, BoundingBoxIsDrawnFromBuffersMadeForTheOccasion)
{
    iL3DNode node(nullptr);
    node.SetBoundingBox(-1, 2, -3, 4, -5, 6);
    // Counted before the draw and compared after it, so buffers that the call creates must also be
    // released by the call.
    const int iLive = Device()->LiveObjects(Pf::kPoolDefault);
    Record()->stateCache.iLighting = 1;
    System()->ClearLog();
    Device()->BeginScene();
    Kx2KDrawBoundingBox(Record(), &node, 0);
    Device()->EndScene();
    EXPECT_EQ(1u, System()->CountCalls("DrawIndexedPrimitive"));
    EXPECT_EQ(0u, Device()->RenderStateValue(Pf::kRsLighting));
    EXPECT_EQ(KX2K_FVF_XYZ, Device()->FvfValue());
    EXPECT_EQ(nullptr, Device()->BoundTexture(0));
    EXPECT_EQ(iLive, Device()->LiveObjects(Pf::kPoolDefault));
    for (const std::string& sError : System()->Errors())
        ADD_FAILURE() << sError;
    bool bSized = false;
    // A box has 8 corners of three floats, 8 * 12 = 96 bytes. The flag is overwritten at each
    // creation, so the last vertex buffer created decides.
    for (const Pf::RecordedCall& c : System()->Calls())
        if (c.sName == "CreateVertexBuffer")
            bSized = c.sArgs.find("96") != std::string::npos;
    EXPECT_TRUE(bSized);
}

TEST_F(RenderSlotTest, MeshDataThatDoesNotFitBuildsNothing)
{
    struct Case
    {
        int iVertexCount;
        int iFrameOffset; // floats
        FaceSpec face;
    } cases[] = {{5, 0, {0, 0, 1, 2, 0}}, {4, 8, {0, 0, 1, 2, 0}}, {-1, 0, {0, 0, 1, 2, 0}}};
    for (const Case& c : cases)
    {
        iL3DNode node(nullptr);
        iL3DElement* e = AddMesh(node, 0, Square(), {c.face});
        auto* m = static_cast<iL3DMesh*>(e->m_pData);
        m->m_iVertexCount = c.iVertexCount;
        m->m_pVertices = m->m_Frames.data() + c.iFrameOffset;
        const uint32_t uSet = Build(node);
        // Slots may exist for such a mesh, but none may have a vertex buffer; an empty list passes
        // too.
        for (Kx2KRenderSlot* p : Slots(uSet))
            EXPECT_EQ(nullptr, p->pVertexBuffer) << c.iVertexCount << " " << c.iFrameOffset;
    }
    // A face naming a vertex past the count is skipped; the others draw.
    iL3DNode node(nullptr);
    AddMesh(node, 0, Square(), {{0, 0, 1, 9, 0}, {0, 0, 2, 3, 0}});
    std::vector<Kx2KRenderSlot*> slots = Slots(Build(node));
    ASSERT_EQ(1u, slots.size());
    EXPECT_EQ(1, slots[0]->iPrimitiveCount);
}

namespace
{
// The calls of a particle batch in order, render states with their state and value.
std::vector<std::string> BatchTrace(const Pf::RecordingSystem* pSystem)
{
    std::vector<std::string> out;
    for (const Pf::RecordedCall& c : pSystem->Calls())
    {
        if (c.sName == "SetRenderState")
        {
            // Drops everything up to the first space so that the next two numbers are the state
            // and its value. Without a space, find returns npos and adding 1 wraps to 0, so the
            // whole text is read.
            std::istringstream in(c.sArgs.substr(c.sArgs.find(' ') + 1));
            uint32_t uState = 0, uValue = 0;
            in >> uState >> uValue;
            out.push_back("SetRenderState " + std::to_string(uState) + " " + std::to_string(uValue));
        }
        else if (c.sName == "SetTransform" || c.sName == "SetTexture" || c.sName == "SetVertexShader" ||
                 c.sName == "SetFVF" || c.sName == "SetStreamSource" || c.sName == "SetIndices" ||
                 c.sName == "DrawIndexedPrimitive")
            out.push_back(c.sName);
    }
    return out;
}
} // namespace

// The shared state is set once, followed by one stream, index and draw group for each particle.
// The state cache decides which calls are sent, so the two cases start from opposite cache
// contents.
TEST_F(RenderSlotTest, ParticlesAreDrawnInOneBatchFacingTheCamera)
{
    const std::string sBlendOn = "SetRenderState " + std::to_string(Pf::kRsAlphaBlendEnable) + " 1";
    const std::string sBlendOff = "SetRenderState " + std::to_string(Pf::kRsAlphaBlendEnable) + " 0";
    const std::string sLightOff = "SetRenderState " + std::to_string(Pf::kRsLighting) + " 0";
    const std::vector<std::string> draws = {"SetStreamSource", "SetIndices", "DrawIndexedPrimitive",
                                            "SetStreamSource", "SetIndices", "DrawIndexedPrimitive"};
    struct Case
    {
        int iAlphaBlend, iLighting;
        uint32_t uFvf;
        std::vector<std::string> head; // the calls before the draws
        bool bBlendOffAfter;
    } cases[] = {
        {0, 1, 0, {"SetTransform", "SetTexture", sBlendOn, "SetVertexShader", "SetFVF", sLightOff}, true},
        {1, 0, 0x142, {"SetTransform", "SetTexture", "SetVertexShader"}, false},
    };
    for (const Case& c : cases)
    {
        iL3DParticle node(nullptr);
        const float a[3] = {1, 2, 3}, b[3] = {-4, 0, 0};
        ASSERT_EQ(0, node.AddParticle(a, nullptr, 5, 1, 1));
        ASSERT_EQ(1, node.AddParticle(b, nullptr, 5, 1, 1));
        std::vector<Kx2KRenderSlot*> slots = Slots(Build(node));
        ASSERT_EQ(2u, slots.size());
        EXPECT_EQ(-2, slots[0]->iMaterial);
        node.SetParticleColor(0, 1, 0, 0);
        // A reference, not a copy: the test sets the starting values here and reads back what the
        // draw left behind.
        Kx2KStateCache& cache = Record()->stateCache;
        cache.iAlphaBlend = c.iAlphaBlend;
        cache.iLighting = c.iLighting;
        cache.uFvf = c.uFvf;
        System()->ClearLog();
        // Turned a quarter about z, then moved: particle (1, 2, 3) lands at (3, 7, -7) in view space.
        const float wv[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, -10, 1};
        Device()->BeginScene();
        Kx2KDrawParticles(Record(), &node, wv);
        Device()->EndScene();
        std::vector<std::string> want = c.head;
        want.insert(want.end(), draws.begin(), draws.end());
        if (c.bBlendOffAfter)
            want.push_back(sBlendOff);
        EXPECT_EQ(want, BatchTrace(System())) << c.iAlphaBlend;
        EXPECT_EQ(c.iAlphaBlend, cache.iAlphaBlend);
        EXPECT_EQ(0, cache.iLighting);
        EXPECT_EQ(0x142u, cache.uFvf);
        EXPECT_EQ(nullptr, cache.pVertexShader);
        // The corners are already in view space when uploaded, so the world matrix has to be the
        // identity or they would be transformed twice.
        const Pf::RenderMatrix& world = Device()->TransformValue(Pf::kTsWorld);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_FLOAT_EQ(i == j ? 1.0f : 0.0f, world.m[i][j]);
        // The first board's quad lies in the view plane z = -7 about its placed centre.
        const std::vector<float> v = Floats(slots[0]);
        // Only the centre goes through the matrix. The corners are then laid out half a unit to
        // each side along the view axes, so the quarter turn does not tilt the quad.
        const float corners[4][3] = {{2.5f, 6.5f, -7}, {3.5f, 6.5f, -7}, {3.5f, 7.5f, -7}, {2.5f, 7.5f, -7}};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_FLOAT_EQ(corners[i][j], v[static_cast<size_t>(i * 6 + j)]) << i << " " << j;
        // The colour was changed after the build, so this shows that it reached the vertex buffer
        // by the time of the draw.
        EXPECT_EQ(0xFFFF0000u, Word(slots[0], 2, 3));
        EXPECT_FLOAT_EQ(-10.0f, Floats(slots[1])[2]);
        for (const std::string& sError : System()->Errors())
            ADD_FAILURE() << sError;
    }
}

TEST_F(RenderSlotTest, ParticleBatchSkipsHiddenBoardsAndDrawsNothingWithoutSlots)
{
    iL3DParticle node(nullptr);
    const float wv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    System()->ClearLog();
    // Without a set the function returns before touching any state, so even the shared calls at
    // the head of a batch are absent.
    Kx2KDrawParticles(Record(), &node, wv); // no set at all
    EXPECT_TRUE(BatchTrace(System()).empty());
    const float a[3] = {0, 0, 0};
    node.AddParticle(a, nullptr, 5, 1, 1);
    node.AddParticle(a, nullptr, 5, 1, 1);
    std::vector<Kx2KRenderSlot*> slots = Slots(Build(node));
    ASSERT_EQ(2u, slots.size());
    // The slot stays in the set and keeps its buffers; only its draw is left out, so one of the
    // two boards remains.
    slots[1]->iVisible = 0;
    System()->ClearLog();
    Device()->BeginScene();
    Kx2KDrawParticles(Record(), &node, wv);
    Device()->EndScene();
    EXPECT_EQ(1u, System()->CountCalls("DrawIndexedPrimitive"));
}
