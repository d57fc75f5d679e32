/*
 * Checks how a node keeps its chain of elements (labels, billboards, triangle meshes and
 * progressive meshes) and how the chain reacts to edits, copies and level of detail. New elements
 * go in after the current one, which is also the one that Update and the material calls work on
 * unless told otherwise. Element flags and m_iGeometryChanged record what has to be rebuilt.
 * Payloads and materials are counted, so many tests follow the counts through clone, copy, replace
 * and delete. The level tests feed factors or view depths to a strip and read back its vertex
 * count.
 */
#include "engine/objects/iL3DElement.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DGeometryData.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/iL3DMaterial.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using iL3DNodeElementTest = qmtest::NodeScene;

const std::vector<float> kTriangle = {0, 0, 0, 1, 0, 0, 0, 1, 0};

std::vector<int> Kinds(const iL3DNode* n)
{
    std::vector<int> kinds;
    for (const iL3DElement* e = n->GetFirstElement(); e; e = e->m_pNext)
        kinds.push_back(e->m_iKind);
    return kinds;
}

TEST_F(iL3DNodeElementTest, UpdateFlagsFollowTheRequestAndTheRenderMode)
{
    // Without UPDATE_WHOLE_NODE just the current element gains flags, on top of the 0x80 it had.
    // With it the flags of both elements are replaced, so 0x80 disappears. WIREFRAME adds
    // 0x2000000 to the result, and SHADING with the whole-node request alone leaves 0.
    struct Case
    {
        int iRenderMode;
        int iRequest;
        uint32_t uFirst, uSecond; // flags of the two elements afterwards (the second is current)
    } cases[] = {
        {TEXTURE, UPDATE_WHOLE_NODE | UPDATE_VERTEX_ONLY, 0x2, 0x2},
        {WIREFRAME, UPDATE_WHOLE_NODE | UPDATE_VERTEX_ONLY, 0x2000002, 0x2000002},
        {TEXTURE, UPDATE_ALL_DATA, 0x80, 0x80 | 0x1000000},
        {WIREFRAME, UPDATE_NORMAL_ONLY | UPDATE_TEXTURE_VERTEX_ONLY, 0x80, 0x80 | 0x2000000 | 0x1 | 0x4},
        {TEXTURE, UPDATE_VERTEX_COLOR_ONLY | UPDATE_BOARD_SIZE_ONLY, 0x80, 0x80 | 0x8 | 0x10},
        {TEXTURE, UPDATE_BOARD_COLOR_ONLY | UPDATE_BOARD_POSITION_ONLY, 0x80, 0x80 | 0x20 | 0x40},
        {SHADING, UPDATE_WHOLE_NODE, 0, 0},
    };
    for (const Case& c : cases)
    {
        iL3DNode* n = NewNode();
        n->SetLabel(1);
        n->SetLabel(2);
        n->SetRenderMode(c.iRenderMode);
        // The flags are seeded after SetRenderMode, because that call changes them and
        // m_iGeometryChanged itself.
        n->GetFirstElement()->m_uFlags = 0x80;
        n->GetLastElement()->m_uFlags = 0x80;
        n->m_iGeometryChanged = 0;
        n->Update(c.iRequest, 0);
        EXPECT_EQ(n->GetFirstElement()->m_uFlags, c.uFirst) << c.iRenderMode << " " << c.iRequest;
        EXPECT_EQ(n->GetLastElement()->m_uFlags, c.uSecond) << c.iRenderMode << " " << c.iRequest;
        EXPECT_EQ(n->m_iGeometryChanged, 1);
    }
}

TEST_F(iL3DNodeElementTest, UpdateWithoutCurrentElementDoesNothing)
{
    iL3DNode* n = NewNode();
    n->m_iGeometryChanged = 0;
    n->Update(UPDATE_VERTEX_ONLY, 1);
    EXPECT_EQ(n->m_iGeometryChanged, 0);
}

TEST_F(iL3DNodeElementTest, RenderModeThreeMarksEveryElementAndLeavingItClearsTheMark)
{
    iL3DNode* n = NewNode();
    n->SetLabel(1);
    n->SetLabel(2);
    n->SetRenderMode(WIREFRAME);
    for (const iL3DElement* e = n->GetFirstElement(); e; e = e->m_pNext)
        EXPECT_EQ(e->m_uFlags, KX_ELEMENT_WIREFRAME);
    EXPECT_EQ(n->m_iGeometryChanged, 1);
    n->SetRenderMode(TEXTURE);
    for (const iL3DElement* e = n->GetFirstElement(); e; e = e->m_pNext)
        EXPECT_EQ(e->m_uFlags, 0u);
    // A billboard built in mode 3 asks for the mode-3 variant.
    n->SetRenderMode(WIREFRAME);
    n->Board(nullptr, 1, 1, "t", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(n->GetCurrentElement()->m_uFlags, KX_ELEMENT_REBUILD | KX_ELEMENT_WIREFRAME);
}

TEST_F(iL3DNodeElementTest, ElementsAreInsertedAfterTheCurrentOne)
{
    iL3DNode* n = NewNode();
    n->SetLabel(1);
    n->SetLabel(3);
    // Moves the cursor back to label 1, so the board must land between the labels instead of at
    // the end.
    ASSERT_EQ(n->GotoLabel(1, 0), 1);
    n->Board(nullptr, 1, 1, "t", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Kinds(n), (std::vector<int>{LABEL, BOARD, LABEL}));
    EXPECT_EQ(n->GetElementType(), BOARD);
}

TEST_F(iL3DNodeElementTest, GotoLabelCases)
{
    iL3DNode* empty = NewNode();
    EXPECT_EQ(empty->GotoLabel(-2, 0), 0);
    EXPECT_EQ(empty->GetCurrentElement(), nullptr);

    iL3DNode* n = NewNode();
    n->SetLabel(10);
    n->SetLabel(20);
    n->SetLabel(30);
    // -2 starts at the first label and -1 at the last; iSteps then moves that many labels on. The
    // cases share one node and run in order: {20, 1} goes from 20 to 30, then {20, 2} and {99, 0}
    // find nothing, return 0 and leave 30 current.
    struct Case
    {
        int iLabel, iSteps, iResult, iCurrentLabel;
    } cases[] = {{-2, 0, 1, 10}, {-2, 1, 1, 20}, {-1, 0, 1, 30}, {-1, 1, 0, 30},
                 {20, 1, 1, 30}, {20, 2, 0, 30}, {99, 0, 0, 30}, {10, 0, 1, 10}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(n->GotoLabel(c.iLabel, c.iSteps), c.iResult) << c.iLabel << " " << c.iSteps;
        EXPECT_EQ(static_cast<iL3DLabel*>(n->GetCurrentElement()->m_pData)->m_iLabel, c.iCurrentLabel);
    }
}

TEST_F(iL3DNodeElementTest, DeletingMovesTheCursorToTheNextThenThePrevious)
{
    iL3DNode* n = NewNode();
    n->SetLabel(1);
    n->SetLabel(2);
    n->SetLabel(3);
    n->GotoLabel(2, 0);
    // Label 2 goes and the cursor takes label 3. With nothing after 3 it falls back to 1, and once
    // that is gone there is no current element, which makes the last call a no-op.
    n->DeleteCurrentElement();
    EXPECT_EQ(static_cast<iL3DLabel*>(n->GetCurrentElement()->m_pData)->m_iLabel, 3);
    n->DeleteCurrentElement();
    EXPECT_EQ(static_cast<iL3DLabel*>(n->GetCurrentElement()->m_pData)->m_iLabel, 1);
    n->DeleteCurrentElement();
    EXPECT_EQ(n->GetCurrentElement(), nullptr);
    EXPECT_EQ(n->GetFirstElement(), nullptr);
    n->DeleteCurrentElement();
}

TEST_F(iL3DNodeElementTest, DeletingAnElementDropsItsSlotsAndItsMaterial)
{
    qmtest::RecordingSlotSink sink;
    iL3DNode* n = NewNode();
    const int m = n->Board(nullptr, 1, 1, "t", 0, 0, 0, 0, 0, 0);
    ASSERT_NE(KxFindMaterial(m), nullptr);
    // The board holds the single reference to its material, so deleting the element deletes the
    // material too.
    EXPECT_EQ(KxFindMaterial(m)->m_iRefCount, 1);
    // A made-up record number, so that the sink sees calls for this node; it goes back to 0 before
    // the fixture takes the node down.
    n->m_uDeviceRecord = 9;
    n->ShowElement(0);
    EXPECT_EQ(n->GetCurrentElement()->m_iVisible, 0);
    n->DeleteCurrentElement();
    EXPECT_EQ(KxFindMaterial(m), nullptr);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"show 9 element 0", "drop 9"}));
    n->m_uDeviceRecord = 0;
}

TEST_F(iL3DNodeElementTest, MakeDisplayElementDirtySetsExactlyOne)
{
    iL3DNode* n = NewNode();
    n->Board(nullptr, 1, 1, "t", 0, 0, 0, 0, 0, 0);
    n->m_iGeometryChanged = 0;
    // Unlike Update, this leaves m_iGeometryChanged alone; the element's whole flag word is 1
    // afterwards.
    n->MakeDisplayElementDirty();
    EXPECT_EQ(n->GetCurrentElement()->m_uFlags, 1u);
    EXPECT_EQ(n->m_iGeometryChanged, 0);
}

TEST_F(iL3DNodeElementTest, MaterialsOfAMeshAreCountedAndListedOnce)
{
    const int m5 = NewMaterial();
    const int m7 = NewMaterial();
    iL3DNode* n = NewNode();
    iL3DElement* e = AddMesh(n, kTriangle, {m5, m5, m7});
    // Null stands for the current element. Once a label is current this gives 0, though the mesh
    // can still be asked for by its pointer.
    EXPECT_EQ(n->GetMaterials(nullptr), 2);
    EXPECT_EQ(static_cast<iL3DMesh*>(e->m_pData)->m_iMaterialCount, 2);
    int listed[2] = {};
    n->ListMaterials(listed);
    EXPECT_EQ(listed[0], m5);
    EXPECT_EQ(listed[1], m7);

    n->SetLabel(4);
    int none[1] = {0};
    n->ListMaterials(none);
    // With nothing to list, -1 is written to the first slot, so the array needs room for one entry
    // even then.
    EXPECT_EQ(none[0], -1);
    EXPECT_EQ(n->GetMaterials(nullptr), 0);
    EXPECT_EQ(n->GetMaterials(e), 2);
}

TEST_F(iL3DNodeElementTest, ReplaceMaterialCases)
{
    const int m5 = NewMaterial();
    const int m7 = NewMaterial();
    const int m9 = NewMaterial();
    iL3DNode* n = NewNode();
    iL3DElement* e = AddMesh(n, kTriangle, {m5, m5, m7});
    e->m_uFlags = 0;
    // Swapping a material for itself counts as success but must not mark the element for a
    // rebuild.
    EXPECT_EQ(n->ReplaceMaterial(m5, m5, 1), 1);
    EXPECT_EQ(e->m_uFlags, 0u);
    // Two faces use m5, so two references move: m9 ends with 2, and m5 loses both and is deleted,
    // as the third argument 1 asks for the release.
    EXPECT_EQ(n->ReplaceMaterial(m5, m9, 1), 1);
    const auto* pMesh = static_cast<iL3DMesh*>(e->m_pData);
    EXPECT_EQ(pMesh->m_Faces[0].m_iMaterial, m9);
    EXPECT_EQ(pMesh->m_Faces[2].m_iMaterial, m7);
    EXPECT_EQ(KxFindMaterial(m5), nullptr); // both of its references were given back
    EXPECT_EQ(KxFindMaterial(m9)->m_iRefCount, 2);
    EXPECT_EQ(e->m_uFlags, KX_ELEMENT_REBUILD);

    const int m = n->Board(nullptr, 1, 1, "t", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(n->ReplaceMaterial(REPLACE_ALL, m7, 0), 1);
    EXPECT_EQ(static_cast<iL3DBoard*>(n->GetCurrentElement()->m_pData)->m_iMaterial, m7);
    EXPECT_NE(KxFindMaterial(m), nullptr); // kept: no release asked
    n->SetLabel(1);
    // A label has no material to replace, hence 0.
    EXPECT_EQ(n->ReplaceMaterial(m7, m9, 0), 0);
}

TEST_F(iL3DNodeElementTest, CheckTransparencyMakesTranslucentNodesLateUnlessColourKeyed)
{
    // Both cases set m_iAlphaBlend; the colour key changes just m_iLate, from 1 to 0.
    struct Case
    {
        int iAlpha, iColorKey, iLate;
    } cases[] = {{1, 0, 1}, {1, 1, 0}};
    for (const Case& c : cases)
    {
        const int m = NewMaterial();
        KxFindMaterial(m)->m_iAlpha = c.iAlpha;
        KxFindMaterial(m)->m_iColorKey = c.iColorKey;
        iL3DNode* n = NewNode();
        AddMesh(n, kTriangle, {m});
        EXPECT_EQ(n->CheckTransparency(1), 1);
        EXPECT_EQ(n->m_iAlphaBlend, 1);
        EXPECT_EQ(n->m_iLate, c.iLate);
    }
    iL3DNode* plain = NewNode();
    AddMesh(plain, kTriangle, {NewMaterial()});
    EXPECT_EQ(plain->CheckTransparency(1), 0);
    EXPECT_EQ(plain->m_iAlphaBlend, 0);
}

TEST_F(iL3DNodeElementTest, BoardMakesItsMaterialAndBoundsRecord)
{
    iL3DNode* n = NewNode();
    // Set first, because the board takes the node's opacity when it is made.
    n->SetOpaque(0.25f);
    const float at[3] = {1, 2, 3};
    const int m = n->Board(at, 3, 4, "t", 0, 1, 10, 20, 30, 1);
    ASSERT_NE(KxFindMaterial(m), nullptr);
    EXPECT_EQ(KxFindMaterial(m)->m_iAlpha, 1);
    const iL3DElement* e = n->GetCurrentElement();
    const auto* b = static_cast<const iL3DBoard*>(e->m_pData);
    EXPECT_FLOAT_EQ(b->m_fOpacity, 0.25f);
    EXPECT_FLOAT_EQ(b->m_afColour[1], 1.0f);
    // The box reaches half the board's diagonal in each direction, so it holds at any orientation:
    // 3 by 4 has a diagonal of 5, half is 2.5, and x = 1 gives -1.5 to 3.5. The centre follows as
    // the last three floats.
    const std::vector<float> record = {-1.5f, 3.5f, -0.5f, 4.5f, 0.5f, 5.5f, 1, 2, 3};
    EXPECT_EQ(e->m_Bounds, record);
    float box[6];
    n->GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
    EXPECT_FLOAT_EQ(box[0], -1.5f);
    EXPECT_FLOAT_EQ(box[5], 5.5f);
}

TEST_F(iL3DNodeElementTest, BoardWithoutAWorldKeepsTheFailedMaterial)
{
    // With no world there is nothing to make a material, so Board returns -1, yet the element is
    // still added and keeps that -1.
    iL3DScene orphan(nullptr, 1);
    iL3DNode* n = KxFindNode(orphan.CreateNode(0));
    EXPECT_EQ(n->Board(nullptr, 1, 1, "t", 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(static_cast<iL3DBoard*>(n->GetCurrentElement()->m_pData)->m_iMaterial, -1);
}

TEST_F(iL3DNodeElementTest, CloneSharesPayloadsButGivesBillboardsTheirOwnMaterial)
{
    iL3DNode* n = NewNode();
    n->SetName("tree");
    AddMesh(n, kTriangle, {NewMaterial()});
    const int m = n->Board(nullptr, 2, 2, "leaf", 0, 0, 0, 0, 0, 1);
    auto* b = static_cast<iL3DBoard*>(n->GetCurrentElement()->m_pData);
    b->m_afColour[0] = 0.5f;
    // The clone's board carries this 0.5 although the clone node itself starts at 1.
    n->SetOpaque(0.5f);
    n->Translate(5, 0, 0, REPLACE);
    n->SetRenderOption(LIGHTING_ON, 0);

    iL3DNode* c = KxFindNode(n->Clone());
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->GetName(), "tree");
    EXPECT_EQ(Kinds(c), (std::vector<int>{INDEXED_TRIANGLE, BOARD}));
    // The mesh payload is one counted object used by both nodes. The board gets a payload and
    // material of its own, so changing one does not show on the other.
    EXPECT_EQ(c->GetFirstElement()->m_pData, n->GetFirstElement()->m_pData);
    EXPECT_EQ(c->GetFirstElement()->m_pData->m_iRefCount, 2);
    const auto* cb = static_cast<const iL3DBoard*>(c->GetLastElement()->m_pData);
    EXPECT_NE(cb, b);
    EXPECT_FLOAT_EQ(cb->m_afColour[0], 0.5f);
    EXPECT_FLOAT_EQ(cb->m_fOpacity, 0.5f);
    EXPECT_NE(cb->m_iMaterial, m);
    EXPECT_NE(KxFindMaterial(cb->m_iMaterial), nullptr);
    EXPECT_FLOAT_EQ(c->GetLocalMatrix()[9], 0.0f);
    EXPECT_FLOAT_EQ(c->m_fOpacity, 1.0f);
    EXPECT_EQ(c->GetRenderOption(LIGHTING_ON), 0);

    // The shared mesh outlives the source.
    scene.DeleteNode(KxGetNodeID(n), 1);
    EXPECT_EQ(c->GetFirstElement()->m_pData->m_iRefCount, 1);
}

TEST_F(iL3DNodeElementTest, CopyDuplicatesMeshesAndTheirMaterials)
{
    const int m = NewMaterial();
    iL3DNode* n = NewNode();
    // Both faces use m, so it has 2 references. The copy makes one new material for the pair,
    // again with 2 references, and leaves the count of m alone.
    AddMesh(n, kTriangle, {m, m});
    n->SetLabel(3);
    n->AllocateMotion(QUATERNION, 2, 1);
    n->SetPivot(1, 2, 3);
    iL3DNode* c = KxFindNode(n->Copy());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Kinds(c), (std::vector<int>{INDEXED_TRIANGLE, LABEL}));
    const auto* src = static_cast<const iL3DMesh*>(n->GetFirstElement()->m_pData);
    const auto* dup = static_cast<const iL3DMesh*>(c->GetFirstElement()->m_pData);
    EXPECT_NE(src, dup);
    EXPECT_EQ(dup->m_iRefCount, 1);
    EXPECT_EQ(dup->m_Frames, src->m_Frames);
    // The vertex pointer must aim into the copy's own frames; one copied from the source would
    // dangle once the source is freed.
    EXPECT_EQ(dup->m_pVertices, dup->m_Frames.data());
    EXPECT_NE(dup->m_Faces[0].m_iMaterial, m);
    EXPECT_EQ(dup->m_Faces[0].m_iMaterial, dup->m_Faces[1].m_iMaterial);
    EXPECT_EQ(KxFindMaterial(m)->m_iRefCount, 2);
    EXPECT_EQ(KxFindMaterial(dup->m_Faces[0].m_iMaterial)->m_iRefCount, 2);
    // Copy duplicates the mesh but still shares the label payload and the motion storage.
    EXPECT_EQ(c->GetLastElement()->m_pData, n->GetLastElement()->m_pData);
    ASSERT_NE(c->GetPivot(), nullptr);
    EXPECT_FLOAT_EQ(c->GetPivot()[2], 3.0f);
    EXPECT_EQ(c->GetAnimation()->m_pMotionData->GetStorage(), n->GetAnimation()->m_pMotionData->GetStorage());
}

TEST_F(iL3DNodeElementTest, ApplyTransformToVertexBakesTheLocalMatrix)
{
    iL3DNode* n = NewNode();
    AddMesh(n, kTriangle, {NewMaterial()});
    const float at[3] = {1, 1, 1};
    n->Board(at, 1, 1, "t", 0, 0, 0, 0, 0, 0);
    n->Translate(10, 0, 0, REPLACE);
    // Adds the translation of 10 to mesh and board: vertex 1, at float 8, goes from 1 to 11, and
    // so does the board. The matrix is not reset and keeps its 10, while the bounding box follows
    // the moved vertices.
    n->ApplyTransformToVertex();
    const auto* pMesh = static_cast<const iL3DMesh*>(n->GetFirstElement()->m_pData);
    EXPECT_FLOAT_EQ(pMesh->m_pVertices[0], 10.0f);
    EXPECT_FLOAT_EQ(pMesh->m_pVertices[8], 11.0f);
    EXPECT_FLOAT_EQ(static_cast<const iL3DBoard*>(n->GetLastElement()->m_pData)->m_afPosition[0], 11.0f);
    EXPECT_FLOAT_EQ(n->GetLocalMatrix()[9], 10.0f);
    EXPECT_EQ(n->GetFirstElement()->m_uFlags, KX_ELEMENT_REBUILD);
    float fMinX = 0;
    n->GetBoundingBox(&fMinX, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(fMinX, 10.0f);
}

TEST_F(iL3DNodeElementTest, SharedGeometryReleasesItsMaterialsWithItsLastElement)
{
    const int m = NewMaterial();
    // Takes the one reference that the single face is due; the last element to let go of the
    // geometry gives it back.
    KxAddMaterialReference(m, 1);
    auto* pGeometry = new iL3DGeometryData;
    const std::vector<float> vertices(3 * 8, 0.0f);
    iL3DFace face;
    face.m_iMaterial = m;
    face.m_aiVertex[1] = 1;
    face.m_aiVertex[2] = 2;
    const int32_t collapse[3] = {0, 0, 0};
    ASSERT_EQ(pGeometry->Set(vertices.data(), 3, &face, 1, collapse, 3, 0, 0), 1);
    iL3DNode* n = NewNode();
    auto* e = new iL3DElement;
    e->m_iKind = PROGRESSIVE_MESH;
    e->m_pData = pGeometry;
    n->AppendElement(e);
    EXPECT_EQ(n->GetMaterials(nullptr), 1);
    // The clone shares the geometry, so the material has to survive the first deletion and go with
    // the second.
    iL3DNode* c = KxFindNode(n->Clone());
    n->DeleteAllElements();
    EXPECT_NE(KxFindMaterial(m), nullptr);
    c->DeleteAllElements();
    EXPECT_EQ(KxFindMaterial(m), nullptr);
}

// A vertex of 8 floats: position, normal (0, 0, 0), u v.
std::vector<float> Vertices(const std::vector<std::vector<float>>& positions)
{
    std::vector<float> out;
    for (const auto& p : positions)
        out.insert(out.end(), {p[0], p[1], p[2], 0, 0, 0, 0, 0});
    return out;
}

TEST_F(iL3DNodeElementTest, IndexedTrianglesBuildsTheMeshItsNormalsAndBoxes)
{
    iL3DNode* n = NewNode();
    // Two frames of one triangle; frame 1 is frame 0 moved by 10 in x.
    std::vector<float> v = Vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {10, 0, 0}, {11, 0, 0}, {10, 1, 0}});
    // Five integers per triangle: material id, two-sided flag, then three vertex indices.
    const int32_t tri[5] = {-1, 0, 0, 1, 2};
    iL3DElement* e = n->IndexedTriangles(v.data(), 3, 2, tri, 1, 1, 1, NORMAL);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(INDEXED_TRIANGLE, e->m_iKind);
    EXPECT_EQ(e, n->GetCurrentElement());
    EXPECT_EQ(3, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_VERTEX_NUMBER)));
    EXPECT_EQ(2, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_VERTEX_ANIMATION_NUMBER)));
    EXPECT_EQ(8, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_VERTEX_LENGTH)));
    const float* pNormals = static_cast<float*>(n->GetTriangleData(TRIANGLE_FACE_NORMAL));
    EXPECT_EQ((std::vector<float>{0, 0, 1}), std::vector<float>(pNormals, pNormals + 3));
    const float* pVertices = static_cast<float*>(n->GetTriangleData(TRIANGLE_VERTEX));
    // Floats 3 to 5 of a vertex are its normal. The input normals are all zero, so a 1 here shows
    // that the call computed them.
    EXPECT_FLOAT_EQ(1.0f, pVertices[5]); // smoothed vertex normal z
    ASSERT_EQ(2, e->GetBoundsCount());
    EXPECT_FLOAT_EQ(10.0f, e->m_Bounds[KX_BOUNDS_FLOATS + 0]); // frame 1 min x
    EXPECT_FLOAT_EQ(11.0f, e->m_Bounds[KX_BOUNDS_FLOATS + 1]);
    EXPECT_EQ(nullptr, n->GetTriangleData(42));
    EXPECT_EQ(nullptr, n->IndexedTriangles(v.data(), 0, 1, tri, 1, 0, 0, NORMAL));
    EXPECT_EQ(nullptr, n->IndexedTriangles(v.data(), 3, 0, tri, 1, 0, 0, NORMAL));
}

TEST_F(iL3DNodeElementTest, AppendedTrianglesAreNumberedPastTheOldVerticesInEveryFrame)
{
    iL3DNode* n = NewNode();
    std::vector<float> v = Vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {10, 0, 0}, {11, 0, 0}, {10, 1, 0}});
    const int32_t tri[5] = {-1, 0, 0, 1, 2};
    ASSERT_NE(nullptr, n->IndexedTriangles(v.data(), 3, 2, tri, 1, 0, 0, NORMAL));
    // One new vertex per frame, and a triangle from it to two old ones (numbered 0 for the new vertex).
    std::vector<float> added = Vertices({{0, 0, 5}, {10, 0, 5}});
    const int32_t more[5] = {-1, 1, -3, -2, 0}; // -3 and -2 name old vertices 0 and 1
    // New indices count from the old vertex total of 3: -3 + 3 = 0, -2 + 3 = 1 and 0 + 3 = 3,
    // which gives face (0, 1, 3).
    n->AppendTriangles(added.data(), 1, more, 1, 0, 1);
    EXPECT_EQ(4, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_VERTEX_NUMBER)));
    EXPECT_EQ(2, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_FACE_NUMBER)));
    const auto* pFaces = static_cast<iL3DFace*>(n->GetTriangleData(TRIANGLE_FACE));
    EXPECT_EQ((std::vector<int32_t>{0, 1, 3}),
              std::vector<int32_t>(pFaces[1].m_aiVertex, pFaces[1].m_aiVertex + 3));
    EXPECT_EQ(1, pFaces[1].m_iTwoSided);
    // A frame is now 4 vertices long, so the old data of frame 1 had to move from vertex 3 to
    // vertex 4 to make room for the new one in frame 0.
    const float* pFrames = static_cast<float*>(n->GetTriangleData(TRIANGLE_ORIGINAL_VERTEX));
    EXPECT_FLOAT_EQ(5.0f, pFrames[3 * 8 + 2]); // frame 0: the old three, then the new one
    EXPECT_FLOAT_EQ(10.0f, pFrames[4 * 8]);    // frame 1 starts with its old vertices
    EXPECT_FLOAT_EQ(10.0f, pFrames[7 * 8]);    // and ends with its new one
    EXPECT_FLOAT_EQ(5.0f, pFrames[7 * 8 + 2]);
    // The new face's normal: (1, 0, 0) - (0, 0, 0) crossed with (0, 0, 5): (0, -1, 0).
    const float* pNormals = static_cast<float*>(n->GetTriangleData(TRIANGLE_FACE_NORMAL));
    EXPECT_EQ((std::vector<float>{0, -1, 0}), std::vector<float>(pNormals + 3, pNormals + 6));
    // Bounds are worked out again after the append; the old triangle lay flat at z = 0.
    EXPECT_FLOAT_EQ(5.0f, n->GetCurrentElement()->m_Bounds[5]); // frame 0 max z
}

TEST_F(iL3DNodeElementTest, EachTriangleHoldsAMaterialReferenceUntilTheMeshsLastUserGoes)
{
    const int m = NewMaterial();
    iL3DNode* n = NewNode();
    std::vector<float> v = Vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    const int32_t tris[10] = {m, 0, 0, 1, 2, m, 0, 1, 3, 2};
    ASSERT_NE(nullptr, n->IndexedTriangles(v.data(), 4, 1, tris, 2, 0, 0, NORMAL));
    EXPECT_EQ(2, KxFindMaterial(m)->m_iRefCount);
    iL3DNode* c = KxFindNode(n->Clone());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(2, KxFindMaterial(m)->m_iRefCount); // the clone shares the mesh and its references

    // Node n is not the last user, so its element loses the payload while the mesh, its vertices
    // and both material references stay for the clone.
    iL3DNode::ReleaseElementGeometry(&scene, n->GetCurrentElement());
    EXPECT_EQ(nullptr, n->GetCurrentElement()->m_pData);
    ASSERT_NE(nullptr, KxFindMaterial(m));
    EXPECT_EQ(2, KxFindMaterial(m)->m_iRefCount);
    const float* p = static_cast<float*>(c->GetTriangleData(TRIANGLE_VERTEX));
    ASSERT_NE(nullptr, p);
    EXPECT_FLOAT_EQ(1.0f, p[3 * 8 + 1]);
    EXPECT_EQ(2, *static_cast<int32_t*>(c->GetTriangleData(TRIANGLE_FACE_NUMBER)));

    iL3DNode::ReleaseElementGeometry(&scene, c->GetCurrentElement());
    EXPECT_EQ(nullptr, KxFindMaterial(m)); // one reference per triangle given back
}

} // namespace

// ---------------------------------------------------------------- level of detail

namespace
{
// A node with one progressive strip of n vertices (vertex i collapses onto i - 1, face i is i, i+1, i+2)
// whose model keeps at least iMinimum vertices.
iL3DGeometryData* AddStrip(iL3DNode* pNode, int n, int iMinimum)
{
    std::vector<float> vertices(static_cast<std::size_t>(n) * 8, 0.0f);
    std::vector<int32_t> collapse(static_cast<std::size_t>(n));
    std::vector<iL3DFace> faces;
    for (int i = 0; i < n; ++i)
    {
        vertices[static_cast<std::size_t>(i) * 8] = static_cast<float>(i);
        collapse[static_cast<std::size_t>(i)] = i > 0 ? i - 1 : 0;
        if (i + 2 < n)
        {
            iL3DFace f;
            f.m_aiVertex[0] = i, f.m_aiVertex[1] = i + 1, f.m_aiVertex[2] = i + 2;
            faces.push_back(f);
        }
    }
    auto* g = new iL3DGeometryData;
    // ASSERT macros need a function returning void, so this helper can just record a failure and
    // go on.
    EXPECT_EQ(1, g->Set(vertices.data(), n, faces.data(), static_cast<int>(faces.size()), collapse.data(),
                        iMinimum, 0, 0));
    auto* e = new iL3DElement;
    e->m_iKind = PROGRESSIVE_MESH;
    e->m_pData = g;
    // The node's element holds the geometry from here on; the returned pointer is for reading and
    // must not be deleted by the caller.
    pNode->AppendElement(e);
    return g;
}

// Expected vertex count for the 201-vertex strip: 3 are kept and the other 198 scale with the
// factor, rounded down. 0.5 gives 3 + 99 = 102, and 0.85 gives 3 + 168 = 171.
int CountFor(float f)
{
    return 3 + static_cast<int>(198.0f * f);
}
} // namespace

TEST_F(iL3DNodeElementTest, AutomaticLevelsFollowTheViewDepthWithAFloatThresholdOfOneTwentieth)
{
    // The sign of the depth is ignored, and far depths give 255 / depth, so 510 gives 0.5. Small
    // drops are skipped: from 0.9, depth 305 gives 0.836 and is taken, but from 0.85, depth 310
    // gives 0.823 and is not. Coming back from 510 to 40 leaves 0.5 in place.
    const struct
    {
        std::vector<float> depths;
        float fFactor; // the last factor taken
    } cases[] = {
        {{40.0f}, 1.0f},
        {{-150.0f}, 0.9f},
        {{250.0f}, 0.85f},
        {{510.0f}, 0.5f},
        // 0.9f - 0.85f is 0.04999995 in floats: the step is not taken.
        {{150.0f, 200.0f, 250.0f, 299.0f}, 0.9f},
        {{150.0f, 305.0f}, 255.0f / 305.0f},
        {{250.0f, 310.0f}, 0.85f},
        {{510.0f, 40.0f}, 0.5f},
    };
    for (const auto& c : cases)
    {
        // A fresh node per case starts again at factor 1 and full detail.
        iL3DNode* n = NewNode();
        iL3DGeometryData* g = AddStrip(n, 201, 3);
        n->SetAutoLOD(1, 0);
        for (float z : c.depths)
            n->UpdateAutoLOD(z);
        EXPECT_FLOAT_EQ(c.fFactor, n->m_fLODFactor) << c.depths.back();
        EXPECT_EQ(CountFor(c.fFactor), g->GetVertexNumber()) << c.depths.back();
    }
}

TEST_F(iL3DNodeElementTest, AFactorRebuildsOnlyTheProgressiveMeshesItChanged)
{
    iL3DNode* n = NewNode();
    AddMesh(n, kTriangle, {NewMaterial()});
    iL3DGeometryData* g = AddStrip(n, 201, 3);
    n->GetFirstElement()->m_uFlags = 0;
    n->GetLastElement()->m_uFlags = 0;
    n->m_iGeometryChanged = 0;
    // The strip already shows all 201 vertices, so the level does not change and nothing is
    // marked.
    n->SetLODFactor(1.0f, 0); // already full
    EXPECT_EQ(0u, n->GetLastElement()->m_uFlags);
    EXPECT_EQ(0, n->m_iGeometryChanged);
    n->SetRenderMode(WIREFRAME);
    // SetRenderMode marks the elements, so the flags are cleared to show what SetLODFactor sets on
    // its own.
    n->GetLastElement()->m_uFlags = 0;
    n->SetLODFactor(0.5f, 0);
    EXPECT_EQ(CountFor(0.5f), g->GetVertexNumber());
    EXPECT_EQ(KX_ELEMENT_REBUILD | KX_ELEMENT_WIREFRAME, n->GetLastElement()->m_uFlags);
    EXPECT_EQ(1, n->m_iGeometryChanged);
    EXPECT_FLOAT_EQ(1.0f, n->m_fLODFactor); // a factor by hand is not an automatic one
}

TEST_F(iL3DNodeElementTest, FactorZeroStopsAtTheModelMinimumOnlyWithTheMinimumFlag)
{
    iL3DNode* n = NewNode();
    iL3DGeometryData* g = AddStrip(n, 21, 11);
    // With the flag the span runs from the model's minimum of 11 to 21 vertices; without it, from
    // 3 to 21. Factor 0 lands on the lower end.
    n->SetLODFactor(0.0f, 1);
    EXPECT_EQ(11, g->GetVertexNumber());
    EXPECT_EQ(1, n->m_iLODMode);
    n->SetLODFactor(0.0f, 0);
    EXPECT_EQ(3, g->GetVertexNumber());
    n->SetAutoLOD(1, 1);
    EXPECT_EQ(1, n->m_iAutoLOD);
    // Factors set by hand left the automatic one at 1, so the drop to 255 / 1000 is large enough
    // to be taken: 11 + 2 = 13 vertices.
    n->UpdateAutoLOD(1000.0f); // 0.255 of the span above the minimum
    EXPECT_EQ(11 + static_cast<int>(10.0f * 0.255f), g->GetVertexNumber());
}
