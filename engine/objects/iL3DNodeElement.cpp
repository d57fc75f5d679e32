// The display element operations of iL3DNode: the chain and its cursor, update flags, materials,
// billboards, baking the transform into vertices, and node clones and copies.
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KRenderSlot.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMaterialQuery.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DGeometryData.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Null when the node is in no scene, so callers check the result before they create, copy or
// delete materials through it.
iLSyGameWorld* WorldOf(const iL3DNode* pNode)
{
    return pNode->m_pScene ? pNode->m_pScene->GetHost() : nullptr;
}

// The faces of a mesh that its counts allow (never past the array).
int MeshFaceCount(const iL3DMesh* pMesh)
{
    // A negative count gives 0, and a count of 10 over an array of 8 faces gives 8.
    return std::clamp(pMesh->m_iFaceCount, 0, static_cast<int>(pMesh->m_Faces.size()));
}

// Keeps the order of first appearance: faces with materials 4, 7, 4, 2 leave 4, 7, 2. The search
// is linear, so the cost grows with the number of different materials and not just with the faces.
void AddDistinct(std::vector<int>& materials, int iMaterial)
{
    if (std::find(materials.begin(), materials.end(), iMaterial) == materials.end())
        materials.push_back(iMaterial);
}

// Adds to what the list already holds. With a count of 0 the pointer is not read, so an empty mesh
// may pass null.
void DistinctOfFaces(const iL3DFace* pFaces, int iCount, std::vector<int>& materials)
{
    for (int i = 0; i < iCount; ++i)
        AddDistinct(materials, pFaces[i].m_iMaterial);
}

// The one material of a billboard, line set, curve or surface; null for other kinds.
int32_t* SingleMaterial(iL3DElement* e)
{
    // The kind decides the cast below, so m_iKind must match the real type of m_pData. An element
    // without data has no material to point at.
    if (!e->m_pData)
        return nullptr;
    switch (e->m_iKind)
    {
    case BOARD:
        return &static_cast<iL3DBoard*>(e->m_pData)->m_iMaterial;
    case LINES:
        return &static_cast<iL3DLines*>(e->m_pData)->m_iMaterial;
    case BSPLINE:
        return &static_cast<iL3DCurve*>(e->m_pData)->m_iMaterial;
    case BSPLINE_SURFACE:
        return &static_cast<iL3DSurface*>(e->m_pData)->m_iMaterial;
    default:
        return nullptr;
    }
}

// The distinct materials an element draws with: mesh faces, geometry working faces, or its one material.
void ElementMaterials(iL3DElement* e, std::vector<int>& materials)
{
    if (!e || !e->m_pData)
        return;
    if (e->m_iKind == INDEXED_TRIANGLE)
    {
        auto* pMesh = static_cast<iL3DMesh*>(e->m_pData);
        DistinctOfFaces(pMesh->m_Faces.data(), MeshFaceCount(pMesh), materials);
    }
    else if (e->m_iKind == PROGRESSIVE_MESH)
    {
        // These are the working faces of the current detail level. ListMaterials and
        // ReleaseElementGeometry read the source faces instead, which can name materials the
        // current level no longer draws.
        auto* pGeometry = static_cast<iL3DGeometryData*>(e->m_pData);
        DistinctOfFaces(pGeometry->GetTriangleIndices(), pGeometry->GetTriangleNumber(), materials);
    }
    else if (int32_t* pMaterial = SingleMaterial(e))
        materials.push_back(*pMaterial);
}

// Flags for an element that has just been copied. They depend on the render mode of the target and
// not on the source node, because the copy is drawn in the target's mode.
uint32_t CopiedFlags(const iL3DNode* pTarget, const iL3DElement* pSource)
{
    if (!pSource->m_pData)
        return KX_ELEMENT_REBUILD;
    return pTarget->m_iRenderMode == WIREFRAME ? KX_ELEMENT_REBUILD | KX_ELEMENT_WIREFRAME : 0;
}

iL3DBoard* CopyBoard(const iL3DBoard* pSource, iLSyGameWorld* pWorld)
{
    // The copy constructor brings the source's reference count along, so it is set back to 1 for
    // the one element that will hold this board. Without a world there is nothing to clone the
    // material with, and the board gets -1.
    auto* pBoard = new iL3DBoard(*pSource);
    pBoard->m_iRefCount = 1;
    pBoard->m_iMaterial = pWorld ? pWorld->CloneMaterial(pSource->m_iMaterial) : -1;
    return pBoard;
}
// One box per frame of the mesh: min and max of x, y, z and the mean of the positions.
void MeshFrameBoxes(iL3DElement* e, const iL3DMesh& m)
{
    // Starting from zeros means that a mesh without vertices ends up with boxes of zeros. Each
    // frame takes KX_BOUNDS_FLOATS floats: the min and max pairs of x, y, z at 0 to 5, then the
    // mean at 6 to 8.
    e->m_Bounds.assign(static_cast<std::size_t>(m.m_iFrameCount) * KX_BOUNDS_FLOATS, 0.0f);
    for (int f = 0; f < m.m_iFrameCount; ++f)
    {
        float* r = e->m_Bounds.data() + static_cast<std::ptrdiff_t>(f) * KX_BOUNDS_FLOATS;
        // Frames lie one after another, each of vertex count times stride floats. With 100
        // vertices of stride 8, frame 2 starts at float 1600.
        const float* p = m.m_Frames.data() + static_cast<std::ptrdiff_t>(f) * m.m_iVertexCount * m.m_iStride;
        // Summed in double so that the mean of a large mesh does not lose precision as the total
        // grows.
        double sum[3] = {0, 0, 0};
        for (int v = 0; v < m.m_iVertexCount; ++v, p += m.m_iStride)
            for (int c = 0; c < 3; ++c)
            {
                // The first vertex seeds both limits. Without that, the zeros from the assign
                // would count as a point, and a mesh lying between x = 5 and x = 9 would get a
                // minimum of 0.
                if (v == 0 || p[c] < r[c * 2])
                    r[c * 2] = p[c];
                if (v == 0 || p[c] > r[c * 2 + 1])
                    r[c * 2 + 1] = p[c];
                sum[c] += p[c];
            }
        // The mean is the average of the vertices, not the middle of the box: x values 0, 0 and 3
        // give 1, while the middle is 1.5. The test avoids dividing by zero.
        for (int c = 0; c < 3; ++c)
            r[6 + c] = m.m_iVertexCount ? static_cast<float>(sum[c] / m.m_iVertexCount) : 0.0f;
    }
}

// Face normals of triangles from iFirst on, on frame 0; a triangle naming a vertex outside gets (0, 0, 0).
void ExtendFaceNormals(iL3DMesh& m, int iFirst)
{
    // Grows the array to three floats per face and keeps the normals before iFirst, so
    // AppendTriangles pays for the new faces alone.
    m.m_FaceNormals.resize(m.m_Faces.size() * 3, 0.0f);
    for (std::size_t f = static_cast<std::size_t>(iFirst); f < m.m_Faces.size(); ++f)
    {
        const int32_t* v = m.m_Faces[f].m_aiVertex;
        float* n = &m.m_FaceNormals[f * 3];
        n[0] = n[1] = n[2] = 0.0f;
        // The indices come from the caller unchecked, and this test keeps the reads below inside
        // frame 0. It compares with m_iVertexCount, so the count must already include newly added
        // vertices.
        if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[0] >= m.m_iVertexCount || v[1] >= m.m_iVertexCount ||
            v[2] >= m.m_iVertexCount)
            continue;
        const float* a = m.m_Frames.data() + static_cast<std::ptrdiff_t>(v[0]) * m.m_iStride;
        const float* b = m.m_Frames.data() + static_cast<std::ptrdiff_t>(v[1]) * m.m_iStride;
        const float* c = m.m_Frames.data() + static_cast<std::ptrdiff_t>(v[2]) * m.m_iStride;
        // Both edges start at the first corner, so the order of the corners decides which way the
        // normal points; swapping two of them flips it.
        const float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float ac[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        KxCross(n, ab, ac);
    }
}
} // namespace

// The element takes over the caller's reference to pData, which ReleaseElementGeometry gives up
// later. The new element becomes the current one through AppendElement.
iL3DElement* iL3DNode::NewElement(int iKind, iL3DElementData* pData)
{
    auto* e = new iL3DElement;
    e->m_iKind = iKind;
    e->m_pData = pData;
    AppendElement(e);
    return e;
}

// Inserts after the cursor, not necessarily at the end. In a chain A, B, C with the cursor on A,
// appending X gives A, X, B, C, and the next element then goes after X. With no cursor, or with
// the cursor on the last element, the new one goes to the end.
void iL3DNode::AppendElement(iL3DElement* pElement)
{
    if (!pElement)
        return;
    // Clears old links first, since the branches below set just the ones they need and the first
    // element of a chain needs none.
    pElement->m_pNext = pElement->m_pPrevious = nullptr;
    if (!m_pFirstElement)
        m_pFirstElement = m_pLastElement = pElement;
    else if (!m_pCurrentElement || m_pCurrentElement == m_pLastElement)
    {
        pElement->m_pPrevious = m_pLastElement;
        m_pLastElement->m_pNext = pElement;
        m_pLastElement = pElement;
    }
    else
    {
        // The cursor is not on the last element here, so its m_pNext exists. Both links of the new
        // element are taken before the cursor's m_pNext is overwritten; otherwise the rest of the
        // chain would be lost.
        pElement->m_pPrevious = m_pCurrentElement;
        pElement->m_pNext = m_pCurrentElement->m_pNext;
        m_pCurrentElement->m_pNext->m_pPrevious = pElement;
        m_pCurrentElement->m_pNext = pElement;
    }
    m_pCurrentElement = pElement;
}

// A label is an ordinary element of the chain, so it is inserted after the cursor and becomes
// current. Elements added next follow it, which is what lets GotoLabel find them by label and
// steps.
void iL3DNode::SetLabel(int iLabel)
{
    auto* pLabel = new iL3DLabel;
    pLabel->m_iLabel = iLabel;
    NewElement(LABEL, pLabel);
}

// Moves the cursor to a label and then iSteps elements further. GotoLabel(7, 1) makes the element
// right after label 7 current. If two labels carry the same number, the one nearer the head is
// found.
int iL3DNode::GotoLabel(int iLabel, int iSteps)
{
    iL3DElement* e = nullptr;
    // -2 stands for the first element and -1 for the last, so labels with these two numbers cannot
    // be reached by search.
    if (iLabel == -2)
        e = m_pFirstElement;
    else if (iLabel == -1)
        e = m_pLastElement;
    else
        for (e = m_pFirstElement; e; e = e->m_pNext)
            if (e->m_iKind == LABEL && e->m_pData && static_cast<iL3DLabel*>(e->m_pData)->m_iLabel == iLabel)
                break;
    // Zero or negative steps stay on the element found. Running off the end gives null and counts
    // as a failure below.
    for (int i = 0; e && i < iSteps; ++i)
        e = e->m_pNext;
    if (!e)
    {
        // A failed search still moves the cursor, to the last element, so elements added
        // afterwards go to the end of the chain.
        m_pCurrentElement = m_pLastElement;
        return 0;
    }
    m_pCurrentElement = e;
    return 1;
}

void iL3DNode::ShowElement(int iVisible)
{
    if (!m_pCurrentElement)
        return;
    // The element keeps the value even when there is no device record yet.
    m_pCurrentElement->m_iVisible = iVisible;
    // Existing device slots are switched directly, so showing or hiding needs no rebuild and does
    // not set m_iGeometryChanged.
    if (m_uDeviceRecord)
        Kx2KShowElementSlots(m_uDeviceRecord, m_pCurrentElement, iVisible);
}

// Returns 0 when there is no current element.
int iL3DNode::GetElementType() const
{
    return m_pCurrentElement ? m_pCurrentElement->m_iKind : 0;
}

void iL3DNode::MakeDisplayElementDirty()
{
    if (m_pCurrentElement)
        m_pCurrentElement->m_uFlags = KX_ELEMENT_REWRITE_NORMALS;
}

// Turns request bits into element flags and marks the node, so that PrepareRender refreshes the
// device side at the next draw. Several requests can be joined: UPDATE_VERTEX_ONLY |
// UPDATE_NORMAL_ONLY sets both rewrite flags.
void iL3DNode::Update(int iRequest, int iRecomputeBounds)
{
    static const struct
    {
        int iRequest;
        uint32_t uFlag;
    } kMap[] = {
        {UPDATE_ALL_DATA, KX_ELEMENT_REBUILD},
        {UPDATE_VERTEX_ONLY, KX_ELEMENT_REWRITE_POSITIONS},
        {UPDATE_NORMAL_ONLY, KX_ELEMENT_REWRITE_NORMALS},
        {UPDATE_TEXTURE_VERTEX_ONLY, KX_ELEMENT_REWRITE_TEXCOORDS},
        {UPDATE_VERTEX_COLOR_ONLY, KX_ELEMENT_REWRITE_COLOURS},
        {UPDATE_BOARD_SIZE_ONLY, KX_ELEMENT_REWRITE_BOARD_SIZE},
        {UPDATE_BOARD_POSITION_ONLY, KX_ELEMENT_REWRITE_BOARD_POSITION},
        {UPDATE_BOARD_COLOR_ONLY, KX_ELEMENT_REWRITE_BOARD_COLOUR},
    };
    // The wireframe bit goes along with any request, so the element's flags follow the node's
    // current render mode.
    uint32_t uValue = m_iRenderMode == WIREFRAME ? KX_ELEMENT_WIREFRAME : 0;
    for (const auto& m : kMap)
        if (iRequest & m.iRequest)
            uValue |= m.uFlag;
    // For the whole node the flags of each element are replaced, while the other branch adds to
    // the current element's pending flags.
    if (iRequest & UPDATE_WHOLE_NODE)
    {
        for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
            e->m_uFlags = uValue;
    }
    else
    {
        // With no current element the call ends here, before the node is marked or its bounds are
        // computed.
        if (!m_pCurrentElement)
            return;
        m_pCurrentElement->m_uFlags |= uValue;
    }
    if (iRequest != 0)
        m_iGeometryChanged = 1;
    // Requests that touch only normals, texture coordinates or vertex colours cannot change the
    // extent, so they leave the bounds alone even when iRecomputeBounds is set.
    const int iMoving = UPDATE_ALL_DATA | UPDATE_VERTEX_ONLY | UPDATE_BOARD_SIZE_ONLY |
                        UPDATE_BOARD_COLOR_ONLY | UPDATE_BOARD_POSITION_ONLY;
    if ((iRequest & iMoving) && iRecomputeBounds)
        m_Bounds.Compute(this, 1);
}

// Gives up one reference to the element's data and frees the data with its materials when that was
// the last. The element itself stays, and the caller deletes it.
void iL3DNode::ReleaseElementGeometry(iL3DScene* pScene, iL3DElement* pElement)
{
    if (!pElement || !pElement->m_pData)
        return;
    iL3DElementData* pData = pElement->m_pData;
    // Cleared before the count is tested, so the element no longer points at data it holds no
    // reference to, whether or not others still share it.
    pElement->m_pData = nullptr;
    if (--pData->m_iRefCount > 0)
        return;
    // Materials go back through the world of the scene. Without a scene or a host the data is
    // still freed, but no material is given back.
    iLSyGameWorld* pWorld = pScene ? pScene->GetHost() : nullptr;
    auto giveBack = [pWorld](int iMaterial)
    {
        if (pWorld)
            pWorld->DeleteMaterial(iMaterial);
    };
    switch (pElement->m_iKind)
    {
    case INDEXED_TRIANGLE:
    {
        auto* pMesh = static_cast<iL3DMesh*>(pData);
        // One release per face, because IndexedTriangles and AppendTriangles take one reference
        // per face: 100 faces with the same material give it back 100 times.
        for (const iL3DFace& face : pMesh->m_Faces)
            giveBack(face.m_iMaterial);
        delete pMesh;
        break;
    }
    case PROGRESSIVE_MESH:
    {
        auto* pGeometry = static_cast<iL3DGeometryData*>(pData);
        std::vector<int> materials;
        // Here each distinct material of the source faces is given back once, whatever the number
        // of faces. The list is collected before the geometry that holds the faces is deleted.
        DistinctOfFaces(pGeometry->GetSourceFaces(), pGeometry->GetFullFaceNumber(), materials);
        for (int m : materials)
            giveBack(m);
        delete pGeometry;
        break;
    }
    case LABEL:
        delete static_cast<iL3DLabel*>(pData);
        break;
    case BOARD:
        giveBack(static_cast<iL3DBoard*>(pData)->m_iMaterial);
        delete static_cast<iL3DBoard*>(pData);
        break;
    case LINES:
        giveBack(static_cast<iL3DLines*>(pData)->m_iMaterial);
        delete static_cast<iL3DLines*>(pData);
        break;
    case BSPLINE:
        giveBack(static_cast<iL3DCurve*>(pData)->m_iMaterial);
        delete static_cast<iL3DCurve*>(pData);
        break;
    case BSPLINE_SURFACE:
        giveBack(static_cast<iL3DSurface*>(pData)->m_iMaterial);
        delete static_cast<iL3DSurface*>(pData);
        break;
    default:
        delete pData;
        break;
    }
}

// Removes the current element and moves the cursor to its successor, or to its predecessor at the
// end. In A, B, C, deleting B leaves C current, and deleting C then leaves A.
void iL3DNode::DeleteCurrentElement()
{
    iL3DElement* e = m_pCurrentElement;
    if (!e)
        return;
    if (e->m_pPrevious)
        e->m_pPrevious->m_pNext = e->m_pNext;
    else
        m_pFirstElement = e->m_pNext;
    if (e->m_pNext)
        e->m_pNext->m_pPrevious = e->m_pPrevious;
    else
        m_pLastElement = e->m_pPrevious;
    // Read from the element's own links while it still exists. Both are null for the last
    // remaining element, which leaves the cursor null along with the chain's ends.
    m_pCurrentElement = e->m_pNext ? e->m_pNext : e->m_pPrevious;
    // The slots are looked up by the element's address, so they are dropped before the element is
    // deleted.
    if (m_uDeviceRecord)
        Kx2KDropElementSlots(m_uDeviceRecord, e);
    ReleaseElementGeometry(m_pScene, e);
    delete e;
    m_Bounds.Compute(this, 1);
}

// Frees the chain but does not touch the device record. The change mark makes PrepareRender drop
// the record if the chain is still empty by then, or refresh it if new elements were added. The
// bounds keep their old values.
void iL3DNode::DeleteAllElements()
{
    iL3DElement* e = m_pFirstElement;
    while (e)
    {
        // Taken before the delete, since the link lives in the element being freed.
        iL3DElement* pNext = e->m_pNext;
        ReleaseElementGeometry(m_pScene, e);
        delete e;
        e = pNext;
    }
    m_pFirstElement = m_pLastElement = m_pCurrentElement = nullptr;
    m_iGeometryChanged = 1;
}

// Counts the distinct materials of the given element, or of the current one for null. For both
// mesh kinds it also stores the number in the data, so some callers use it for that effect alone
// and ignore the result.
int iL3DNode::GetMaterials(iL3DElement* pElement)
{
    iL3DElement* e = pElement ? pElement : m_pCurrentElement;
    if (!e || !e->m_pData)
        return 0;
    std::vector<int> materials;
    switch (e->m_iKind)
    {
    case INDEXED_TRIANGLE:
        ElementMaterials(e, materials);
        static_cast<iL3DMesh*>(e->m_pData)->m_iMaterialCount = static_cast<int32_t>(materials.size());
        return static_cast<int>(materials.size());
    case PROGRESSIVE_MESH:
        ElementMaterials(e, materials);
        static_cast<iL3DGeometryData*>(e->m_pData)->m_iMaterialCount = static_cast<int32_t>(materials.size());
        return static_cast<int>(materials.size());
    case BOARD:
    case LINES:
    case BSPLINE:
    case BSPLINE_SURFACE:
        // These kinds have a single material field, which counts as 1 even when it holds -1.
        return 1;
    default:
        return 0;
    }
}

// Writes without a limit, so the array must have room for all distinct materials of the current
// element, and for at least one entry, since -1 is written when there are none.
void iL3DNode::ListMaterials(int* pMaterials)
{
    ListMaterials(pMaterials, INT_MAX);
}

void iL3DNode::ListMaterials(int* pMaterials, int iCapacity)
{
    if (!pMaterials || iCapacity <= 0)
        return;
    iL3DElement* e = m_pCurrentElement;
    std::vector<int> materials;
    if (e && e->m_pData && e->m_iKind == PROGRESSIVE_MESH)
    {
        // Lists the materials at full detail from the source faces, where GetMaterials counts
        // those of the working faces.
        auto* pGeometry = static_cast<iL3DGeometryData*>(e->m_pData);
        DistinctOfFaces(pGeometry->GetSourceFaces(), pGeometry->GetFullFaceNumber(), materials);
    }
    else if (e && e->m_iKind != LABEL)
        ElementMaterials(e, materials);
    // No current element, a label, or an element without data or faces gives the single entry -1.
    if (materials.empty())
    {
        pMaterials[0] = -1;
        return;
    }
    // Writes the first entries in order of appearance and no end mark: five materials with a
    // capacity of 3 fill three entries, and a capacity of 8 leaves the last three untouched.
    const int n = std::min(iCapacity, static_cast<int>(materials.size()));
    std::copy(materials.begin(), materials.begin() + n, pMaterials);
}

// Swaps a material in the current element, or all of its materials with REPLACE_ALL. Returns 0
// only for a missing element or a label; a material that is not found still returns 1 and flags a
// rebuild.
int iL3DNode::ReplaceMaterial(int iOld, int iNew, int iRelease)
{
    iL3DElement* e = m_pCurrentElement;
    if (!e || e->m_iKind == LABEL)
        return 0;
    // Replacing a material with itself ends early, which avoids releasing references just to take
    // them again and an unneeded rebuild.
    if (iOld == iNew)
        return 1;
    iLSyGameWorld* pWorld = WorldOf(this);
    // Runs once per face, so references follow the faces: changing 12 faces from 5 to 9 adds 12
    // references to 9 and, with iRelease, calls DeleteMaterial(5) 12 times.
    auto replace = [&](int32_t& iMaterial)
    {
        if (iOld != REPLACE_ALL && iMaterial != iOld)
            return;
        if (iRelease && pWorld)
            pWorld->DeleteMaterial(iMaterial);
        iMaterial = iNew;
        KxAddMaterialReference(iNew, 1);
    };
    if (e->m_pData && e->m_iKind == INDEXED_TRIANGLE)
    {
        auto* pMesh = static_cast<iL3DMesh*>(e->m_pData);
        for (int i = 0; i < MeshFaceCount(pMesh); ++i)
            replace(pMesh->m_Faces[static_cast<std::size_t>(i)].m_iMaterial);
    }
    else if (e->m_pData && e->m_iKind == PROGRESSIVE_MESH)
    {
        // Source and working faces are changed together. The working faces are what is drawn,
        // while listing and releasing read the source faces, so the two sets must agree.
        auto* pGeometry = static_cast<iL3DGeometryData*>(e->m_pData);
        for (int i = 0; i < pGeometry->GetFullFaceNumber(); ++i)
            replace(pGeometry->GetSourceFaces()[i].m_iMaterial);
        for (int i = 0; i < pGeometry->GetTriangleNumber(); ++i)
            replace(pGeometry->GetTriangleIndices()[i].m_iMaterial);
    }
    else if (int32_t* pMaterial = SingleMaterial(e))
        replace(*pMaterial);
    m_iGeometryChanged = 1;
    e->m_uFlags |= KX_ELEMENT_REBUILD;
    return 1;
}

// Returns 1 if any material of the current element has alpha. With iApply it also switches the
// node to blending; an element without alpha leaves the node's settings as they are, so blending
// is not switched off here.
int iL3DNode::CheckTransparency(int iApply)
{
    iL3DElement* e = m_pCurrentElement;
    if (!e || e->m_iKind == LABEL)
        return 0;
    std::vector<int> materials;
    ElementMaterials(e, materials);
    int iTranslucent = 0;
    int iColorKeyed = 0;
    // Ids that KxFindMaterial does not know, such as those of deleted materials, are skipped and
    // count as opaque.
    for (int m : materials)
        if (const iL3DMaterial* pMaterial = KxFindMaterial(m))
        {
            iTranslucent |= pMaterial->m_iAlpha ? 1 : 0;
            iColorKeyed |= pMaterial->m_iColorKey ? 1 : 0;
        }
    if (iApply && iTranslucent)
    {
        m_iAlphaBlend = 1;
        // One colour-keyed material is enough to clear m_iLate: a mesh with one alpha material and
        // another colour-keyed one gets blending with m_iLate 0.
        m_iLate = iColorKeyed ? 0 : 1;
        ResortInScene();
    }
    return iTranslucent;
}

// Adds a billboard with a material of its own and returns the material's id, not the element. The
// id is -1 when the node has no world; the board is still added.
int iL3DNode::Board(const float* pPosition, float fWidth, float fHeight, const char* pTexture,
                    int iTextureWord, int iAlpha, int iKeyRed, int iKeyGreen, int iKeyBlue,
                    int iRecomputeBounds)
{
    static const float kOne[3] = {1.0f, 1.0f, 1.0f};
    static const float kZero[3] = {0.0f, 0.0f, 0.0f};
    iLSyGameWorld* pWorld = WorldOf(this);
    int iMaterial = -1;
    if (pWorld)
        iMaterial = pWorld->CreateMaterial(pTexture, iTextureWord, kOne, kOne, kZero, 20.0f, kOne, iAlpha,
                                           iKeyRed, iKeyGreen, iKeyBlue, nullptr, 0, 0);
    KxAddMaterialReference(iMaterial, 1);

    auto* pBoard = new iL3DBoard;
    // Without a position the board keeps the one its constructor gave it.
    if (pPosition)
        std::memcpy(pBoard->m_afPosition, pPosition, sizeof(pBoard->m_afPosition));
    pBoard->m_fOpacity = m_fOpacity;
    pBoard->m_fWidth = fWidth;
    pBoard->m_fHeight = fHeight;
    pBoard->m_iMaterial = iMaterial;
    iL3DElement* e = NewElement(BOARD, pBoard);

    // Half the diagonal reaches the corners however the board is turned, so the box need not
    // change as it faces the viewer. A board of 3 by 4 gives 2.5, and at x = 10 the box runs from
    // 7.5 to 12.5.
    const float h = std::sqrt(fWidth * fWidth + fHeight * fHeight) * 0.5f;
    const float* p = pBoard->m_afPosition;
    // The same layout as one frame of MeshFrameBoxes: min and max pairs, then the centre.
    e->m_Bounds = {p[0] - h, p[0] + h, p[1] - h, p[1] + h, p[2] - h, p[2] + h, p[0], p[1], p[2]};
    if (iRecomputeBounds)
        m_Bounds.Compute(this, 0);
    m_iGeometryChanged = 1;
    e->m_uFlags = KX_ELEMENT_REBUILD | (m_iRenderMode == WIREFRAME ? KX_ELEMENT_WIREFRAME : 0);
    return iMaterial;
}

// Moves mesh vertices and board positions by the node's local matrix. Elements of other kinds keep
// their data.
void iL3DNode::ApplyTransformToVertex()
{
    const float* m = m_afLocal;
    auto transform = [m](float* p)
    {
        // All three inputs are saved first, because p is overwritten while the later components
        // still need the old values. Points are row vectors: m[0] to m[8] hold the three axes and
        // m[9] to m[11] the shift. With identity axes and m[9] = 5, x = 1 becomes 6.
        const float x = p[0], y = p[1], z = p[2];
        for (int k = 0; k < 3; ++k)
            p[k] = x * m[k] + y * m[3 + k] + z * m[6 + k] + m[9 + k];
    };
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
    {
        if (!e->m_pData)
            continue;
        if (e->m_iKind == INDEXED_TRIANGLE)
        {
            auto* pMesh = static_cast<iL3DMesh*>(e->m_pData);
            // A stride below 3 has no room for a position, and a mesh without a current frame or
            // vertices has nothing to move.
            if (!pMesh->m_pVertices || pMesh->m_iStride < 3 || pMesh->m_iVertexCount <= 0)
                continue;
            // The current frame's vertices must lie inside the frames block.
            const float* pEnd = pMesh->m_Frames.data() + pMesh->m_Frames.size();
            // Counted in floats, like the pointer difference it is compared with: 100 vertices of
            // stride 8 need 800.
            const std::ptrdiff_t iNeeded =
                static_cast<std::ptrdiff_t>(pMesh->m_iVertexCount) * pMesh->m_iStride;
            if (pMesh->m_pVertices < pMesh->m_Frames.data() || pEnd - pMesh->m_pVertices < iNeeded)
                continue;
            for (int v = 0; v < pMesh->m_iVertexCount; ++v)
                transform(pMesh->m_pVertices + static_cast<std::ptrdiff_t>(v) * pMesh->m_iStride);
        }
        else if (e->m_iKind == BOARD)
            transform(static_cast<iL3DBoard*>(e->m_pData)->m_afPosition);
    }
    Update(UPDATE_WHOLE_NODE | UPDATE_ALL_DATA, 1);
    MarkMatrixDirty();
}

// A node without animation leaves the target's animation as it was.
void iL3DNode::CopyAnimationTo(iL3DNode* pTarget)
{
    if (!m_pAnimation)
        return;
    iL3DNodeAnimation* pTo = pTarget->GetAnimation();
    // The target's own motion data is given up before its pointer is overwritten; the new data is
    // shared through Share() and not duplicated.
    iL3DMotionData::Delete(pTo->m_pMotionData);
    pTo->m_pMotionData = m_pAnimation->m_pMotionData ? m_pAnimation->m_pMotionData->Share() : nullptr;
    pTarget->SetPoseSet(m_pAnimation->m_uPoseSet);
    pTarget->UseBlendTreeSet(m_pAnimation->m_uBlendTreeSet);
    std::memcpy(pTo->m_afPivot, m_pAnimation->m_afPivot, sizeof(pTo->m_afPivot));
}

// Makes the target look like this node but keeps the target's own transform. Geometry is shared by
// reference, except boards, which CopyElementsTo duplicates.
void iL3DNode::CopyContentTo(iL3DNode* pTarget)
{
    // Copying a node onto itself would delete its name and elements before they could be read.
    if (!pTarget || pTarget == this)
        return;
    delete[] pTarget->m_pName;
    // Cleared before SetName, so that SetName does not meet a pointer to the freed name.
    pTarget->m_pName = nullptr;
    pTarget->SetName(m_pName);
    // Must come before the copy: new elements are inserted after the target's cursor and would
    // otherwise mix with the old ones.
    pTarget->DeleteAllElements();
    CopyElementsTo(pTarget, false);
    pTarget->m_iGeometryChanged = 1;
    CopyAnimationTo(pTarget);
    // The bounds are taken over as they stand, without a pass over the vertices.
    std::memcpy(pTarget->m_Bounds.m_afBox, m_Bounds.m_afBox, sizeof(m_Bounds.m_afBox));
    std::memcpy(pTarget->m_Bounds.m_afCentre, m_Bounds.m_afCentre, sizeof(m_Bounds.m_afCentre));
    pTarget->m_Bounds.m_fRadius = m_Bounds.m_fRadius;
}

void iL3DNode::CopyNodeTo(iL3DNode* pTarget)
{
    if (!pTarget || pTarget == this)
        return;
    // Only the local matrix is copied; marking it dirty lets whatever is derived from it follow.
    std::memcpy(pTarget->m_afLocal, m_afLocal, sizeof(m_afLocal));
    pTarget->MarkMatrixDirty();
    CopyContentTo(pTarget);
}

// Adds a copy of each element to the target in the same order, since AppendElement moves the
// target's cursor to each new one. Without bDuplicate, data is shared by raising its reference
// count; with it, the target gets its own geometry and materials. Boards get their own data in
// both cases, and labels are shared in both.
void iL3DNode::CopyElementsTo(iL3DNode* pTarget, bool bDuplicate)
{
    iLSyGameWorld* pWorld = WorldOf(this);
    for (const iL3DElement* s = m_pFirstElement; s; s = s->m_pNext)
    {
        iL3DElementData* pData = s->m_pData;
        bool bOwnMaterials = false;
        if (pData && s->m_iKind == BOARD)
            pData = CopyBoard(static_cast<const iL3DBoard*>(s->m_pData), pWorld);
        else if (pData && bDuplicate)
        {
            switch (s->m_iKind)
            {
            case INDEXED_TRIANGLE:
            {
                const auto* pFrom = static_cast<const iL3DMesh*>(s->m_pData);
                auto* pMesh = new iL3DMesh(*pFrom);
                pMesh->m_iRefCount = 1;
                // The copy constructor copied the source's address, which points into the source's
                // frame block. It is cleared and then set to the same offset in the copy's block:
                // a source showing frame 2 of 100 vertices with stride 8 gives offset 1600. An
                // address outside the block leaves null.
                pMesh->m_pVertices = nullptr;
                if (pFrom->m_pVertices && pFrom->m_pVertices >= pFrom->m_Frames.data() &&
                    pFrom->m_pVertices < pFrom->m_Frames.data() + pFrom->m_Frames.size())
                    pMesh->m_pVertices =
                        pMesh->m_Frames.data() + (pFrom->m_pVertices - pFrom->m_Frames.data());
                // Keeps the size of the buffer but not its contents, so the copy starts with zeros
                // there.
                pMesh->m_Deformed.assign(pFrom->m_Deformed.size(), 0.0f);
                pData = pMesh;
                bOwnMaterials = true;
                break;
            }
            case PROGRESSIVE_MESH:
                pData = static_cast<const iL3DGeometryData*>(s->m_pData)->Clone();
                bOwnMaterials = true;
                break;
            case LINES:
            {
                auto* pLines = new iL3DLines(*static_cast<const iL3DLines*>(s->m_pData));
                pLines->m_iRefCount = 1;
                // The fresh struct still holds the source's material id, which is replaced by a
                // copy of that material, or by -1 without a world.
                pLines->m_iMaterial = pWorld ? pWorld->CopyMaterial(pLines->m_iMaterial, 1) : -1;
                pData = pLines;
                break;
            }
            case BSPLINE:
            {
                auto* pCurve = new iL3DCurve(*static_cast<const iL3DCurve*>(s->m_pData));
                pCurve->m_iRefCount = 1;
                pCurve->m_iMaterial = pWorld ? pWorld->CopyMaterial(pCurve->m_iMaterial, 1) : -1;
                pData = pCurve;
                break;
            }
            case BSPLINE_SURFACE:
            {
                auto* pSurface = new iL3DSurface(*static_cast<const iL3DSurface*>(s->m_pData));
                pSurface->m_iRefCount = 1;
                pSurface->m_iMaterial = pWorld ? pWorld->CopyMaterial(pSurface->m_iMaterial, 1) : -1;
                pData = pSurface;
                break;
            }
            default:
                // Labels arrive here and stay shared, so the count must rise for the extra element
                // that will release them.
                ++pData->m_iRefCount;
                break;
            }
        }
        else if (pData)
            ++pData->m_iRefCount;

        auto* e = new iL3DElement;
        e->m_iKind = s->m_iKind;
        e->m_iVisible = s->m_iVisible;
        e->m_uFlags = CopiedFlags(pTarget, s);
        e->m_pData = pData;
        e->m_Bounds = s->m_Bounds;
        // Must come before the material step below: ListMaterials and ReplaceMaterial work on the
        // target's current element, and this call makes e current.
        pTarget->AppendElement(e);

        if (bOwnMaterials)
        {
            // The copy draws with duplicates of the source's materials.
            const int n = pTarget->GetMaterials(e);
            // At least one entry, because ListMaterials writes -1 even when the element has no
            // materials and n is 0.
            std::vector<int> materials(static_cast<std::size_t>(std::max(n, 1)));
            pTarget->ListMaterials(materials.data(), static_cast<int>(materials.size()));
            for (int i = 0; i < n; ++i)
                if (materials[static_cast<std::size_t>(i)] >= 0 && pWorld)
                    pTarget->ReplaceMaterial(materials[static_cast<std::size_t>(i)],
                                             pWorld->CopyMaterial(materials[static_cast<std::size_t>(i)], 1),
                                             0);
            // ReplaceMaterial added the rebuild flag; this sets the flags back to those of any
            // other copied element.
            e->m_uFlags = CopiedFlags(pTarget, s);
        }
    }
}

// Creates a new node in the same scene with its own geometry, and returns its id, or 0 without a
// scene or when the new node cannot be found.
uint32_t iL3DNode::Copy()
{
    if (!m_pScene)
        return 0;
    // The scene's current render group is switched to this node's group just for the creation and
    // put back right after, so the caller sees no change.
    const int iOldGroup = m_pScene->GetCurrentRenderGroup();
    if (iOldGroup != m_iRenderGroup)
        m_pScene->SetCurrentRenderGroup(m_iRenderGroup);
    const uint32_t uID = m_pScene->CreateNode(0);
    if (iOldGroup != m_iRenderGroup)
        m_pScene->SetCurrentRenderGroup(iOldGroup);
    iL3DNode* pCopy = KxFindNode(uID);
    if (!pCopy)
        return 0;
    pCopy->SetName(m_pName);
    // Duplicates instead of sharing, so later edits to the copy's vertices or materials do not
    // reach this node.
    CopyElementsTo(pCopy, true);
    pCopy->m_iGeometryChanged = 1;
    CopyAnimationTo(pCopy);
    std::memcpy(pCopy->m_Bounds.m_afBox, m_Bounds.m_afBox, sizeof(m_Bounds.m_afBox));
    std::memcpy(pCopy->m_Bounds.m_afCentre, m_Bounds.m_afCentre, sizeof(m_Bounds.m_afCentre));
    pCopy->m_Bounds.m_fRadius = m_Bounds.m_fRadius;
    std::memcpy(pCopy->m_aiRenderOption, m_aiRenderOption, sizeof(m_aiRenderOption));
    pCopy->CheckTransparency(1);
    return uID;
}

// Builds a mesh element from plain arrays and makes it current. pTriangles holds five numbers per
// triangle: material, two-sided mark and three vertex indices. The arrays for vertices and
// triangles are copied, so the mesh does not depend on them afterwards.
iL3DElement* iL3DNode::IndexedTriangles(const float* pVertices, int iVertexCount, int iFrames,
                                        const int32_t* pTriangles, int iTriangleCount, int bSmooth,
                                        int bUpdateBounds, int iFormat, const float* pExtra,
                                        const int32_t* pExtraSizes, int iExtraSets)
{
    // Checked before anything is allocated, so a refused call leaves the node unchanged. A mesh
    // without triangles is allowed, and pTriangles may then be null.
    if (!pVertices || iVertexCount < 1 || iFrames < 1 || iTriangleCount < 0 ||
        (iTriangleCount && !pTriangles))
        return nullptr;
    auto* m = new iL3DMesh;
    m->m_uVertexType = static_cast<uint32_t>(iFormat);
    // Floats per vertex; pVertices must be laid out with this stride. Four vertices in two frames
    // of stride 8 are read as 64 floats.
    m->m_iStride = iFormat == VERTEX_TRANSFORMED ? 9 : 8;
    // Applies to the whole node, including its other elements, and is not undone here when the
    // element is deleted.
    if (iFormat == VERTEX_TRANSFORMED)
        m_iViewCheck = 0;
    m->m_iVertexCount = iVertexCount;
    m->m_iFrameCount = iFrames;
    m->m_Frames.assign(pVertices,
                       pVertices + static_cast<std::size_t>(iVertexCount) * iFrames * m->m_iStride);
    // Frame 0 is current at first. The pointer leads into m_Frames, so any code that reallocates
    // the block must set it again.
    m->m_pVertices = m->m_Frames.data();
    for (int t = 0; t < iTriangleCount; ++t)
    {
        const int32_t* r = pTriangles + static_cast<std::ptrdiff_t>(t) * 5;
        iL3DFace face;
        face.m_iMaterial = r[0];
        face.m_iTwoSided = r[1];
        std::copy(r + 2, r + 5, face.m_aiVertex);
        m->m_Faces.push_back(face);
    }
    m->m_iFaceCount = iTriangleCount;
    // Needs the vertices, the vertex count and the faces in place, as it reads all three.
    ExtendFaceNormals(*m, 0);
    iL3DElement* e = NewElement(INDEXED_TRIANGLE, m);
    if (bSmooth)
        KxComputeVertexNormals(e);
    MeshFrameBoxes(e, *m);
    if (bUpdateBounds)
        m_Bounds.Compute(this, 0);
    // One reference per face, matching the release per face in ReleaseElementGeometry.
    for (const iL3DFace& face : m->m_Faces)
        KxAddMaterialReference(face.m_iMaterial, 1);
    m_iGeometryChanged = 1;
    e->m_uFlags = KX_ELEMENT_REBUILD | (m_iRenderMode == WIREFRAME ? KX_ELEMENT_WIREFRAME : 0);
    // Called for its side effect: it stores the number of distinct materials in the mesh.
    GetMaterials(e);
    AddElementTextureCoordinates(e, pExtra, pExtraSizes, iExtraSets);
    return e;
}

// Adds vertices and triangles to the current mesh. pVertices must use the mesh's own stride and
// hold iVertexCount vertices for each of its frames; triangle indices count from 0 at the first
// new vertex.
void iL3DNode::AppendTriangles(const float* pVertices, int iVertexCount, const int32_t* pTriangles,
                               int iTriangleCount, int bSmooth, int bUpdateBounds, const float* pExtra)
{
    iL3DElement* e = m_pCurrentElement;
    if (!e || e->m_iKind != INDEXED_TRIANGLE || !e->m_pData || iVertexCount < 0 || iTriangleCount < 0 ||
        (iVertexCount && !pVertices) || (iTriangleCount && !pTriangles))
        return;
    auto& m = *static_cast<iL3DMesh*>(e->m_pData);
    // A mesh with influences is left unchanged, since this call takes no influences for the new
    // vertices.
    if (!m.m_Influences.empty())
        return;
    const std::size_t uOld = static_cast<std::size_t>(m.m_iVertexCount) * m.m_iStride;
    const std::size_t uNew = static_cast<std::size_t>(iVertexCount) * m.m_iStride;
    std::vector<float> frames;
    frames.reserve((uOld + uNew) * static_cast<std::size_t>(m.m_iFrameCount));
    // The new vertices go at the end of each frame, not of the whole block, so the block is
    // rebuilt. With 4 old and 2 new vertices, 2 frames and stride 8, it becomes 32 old and 16 new
    // floats, then the same again for frame 1.
    for (int f = 0; f < m.m_iFrameCount; ++f)
    {
        const float* pOld = m.m_Frames.data() + f * uOld;
        frames.insert(frames.end(), pOld, pOld + uOld);
        const float* pAdded = pVertices + f * uNew;
        frames.insert(frames.end(), pAdded, pAdded + uNew);
    }
    m.m_Frames.swap(frames);
    // The old block goes away with the local vector, so the pointer must be set again. This also
    // makes frame 0 current.
    m.m_pVertices = m.m_Frames.data();
    const int iFirstFace = static_cast<int>(m.m_Faces.size());
    for (int t = 0; t < iTriangleCount; ++t)
    {
        const int32_t* r = pTriangles + static_cast<std::ptrdiff_t>(t) * 5;
        iL3DFace face;
        face.m_iMaterial = r[0];
        face.m_iTwoSided = r[1];
        // Shifts the index past the old vertices: with 4 of them, index 1 becomes 5. This relies
        // on m_iVertexCount still being the old count, which is why it grows only further down.
        for (int k = 0; k < 3; ++k)
            face.m_aiVertex[k] = r[2 + k] + m.m_iVertexCount;
        m.m_Faces.push_back(face);
        KxAddMaterialReference(face.m_iMaterial, 1);
    }
    if (m.m_iExtraSetCount > 0)
    {
        // Floats per vertex over all sets, with negative sizes counted as 0: sets of 2 and 3 give
        // 5.
        std::size_t uPerVertex = 0;
        for (int i = 0; i < m.m_iExtraSetCount; ++i)
            uPerVertex += static_cast<std::size_t>(std::max(m.m_aiExtraSetSize[i], 0));
        // The store keeps one entry per vertex, so the new vertices get zeros when none are given.
        m.m_ExtraCoords.resize(static_cast<std::size_t>(m.m_iVertexCount) * uPerVertex, 0.0f);
        const std::size_t uAdded = static_cast<std::size_t>(iVertexCount) * uPerVertex;
        if (pExtra)
            m.m_ExtraCoords.insert(m.m_ExtraCoords.end(), pExtra, pExtra + uAdded);
        else
            m.m_ExtraCoords.resize(m.m_ExtraCoords.size() + uAdded, 0.0f);
    }
    // Raised only after the index shift and the extra coordinates have used the old count, and
    // before the normals, whose range check would reject the new vertices otherwise.
    m.m_iVertexCount += iVertexCount;
    m.m_iFaceCount = static_cast<int32_t>(m.m_Faces.size());
    ExtendFaceNormals(m, iFirstFace);
    if (bUpdateBounds)
    {
        // The element's boxes are refreshed before the node's bounds are computed.
        MeshFrameBoxes(e, m);
        m_Bounds.Compute(this, 0);
    }
    if (bSmooth)
        KxComputeVertexNormals(e);
    GetMaterials(e);
    m_iGeometryChanged = 1;
    e->m_uFlags |= KX_ELEMENT_REBUILD;
}

// Hands out pointers straight into the current element's data, counts included, so writes change
// the mesh itself. After such writes Update must be called to reach the device. AppendTriangles
// replaces the arrays, so pointers fetched earlier must be fetched again.
void* iL3DNode::GetTriangleData(int iItem)
{
    iL3DElement* e = m_pCurrentElement;
    if (e && e->m_iKind == PROGRESSIVE_MESH && e->m_pData)
        return static_cast<iL3DGeometryData*>(e->m_pData)->GetTriangleData(iItem);
    if (!e || e->m_iKind != INDEXED_TRIANGLE || !e->m_pData)
        return nullptr;
    auto& m = *static_cast<iL3DMesh*>(e->m_pData);
    switch (iItem)
    {
    case TRIANGLE_VERTEX:
        return m.m_pVertices;
    case TRIANGLE_VERTEX_NUMBER:
    // A plain mesh has no reduced level, so both numbers are the same field.
    case TRIANGLE_ORIGINAL_VERTEX_NUMBER:
        return &m.m_iVertexCount;
    case TRIANGLE_FACE:
        return m.m_Faces.empty() ? nullptr : m.m_Faces.data();
    case TRIANGLE_FACE_NUMBER:
        return &m.m_iFaceCount;
    // The start of the block, which is frame 0; TRIANGLE_VERTEX gives the current frame instead.
    case TRIANGLE_ORIGINAL_VERTEX:
        return m.m_Frames.data();
    case TRIANGLE_VERTEX_LENGTH:
        return &m.m_iStride;
    case TRIANGLE_FACE_NORMAL:
        return m.m_FaceNormals.empty() ? nullptr : m.m_FaceNormals.data();
    case TRIANGLE_VERTEX_ANIMATION_NUMBER:
        return &m.m_iFrameCount;
    case TRIANGLE_TEXTURE_COOR:
        return m.m_ExtraCoords.empty() ? nullptr : m.m_ExtraCoords.data();
    default:
        return nullptr;
    }
}

// Brings the device record up to date if something has changed, and returns 1 if there is a record
// to draw from.
int iL3DNode::PrepareRender()
{
    if (m_iGeometryChanged)
    {
        if (m_pFirstElement)
        {
            iLSyGameWorld* pWorld = WorldOf(this);
            Kx2KGraphicDDK* pDDK = pWorld ? Kx2KFindGraphicDevice(pWorld->GetGraphicDevice()) : nullptr;
            m_uDeviceRecord = Kx2KRefreshRenderSlots(pDDK, m_uDeviceRecord, this);
        }
        else
        {
            // A node whose elements are all gone drops its whole slot set, which is how the slots
            // left behind by DeleteAllElements are freed.
            if (m_uDeviceRecord)
                Kx2KDeleteRenderSlotSet(m_uDeviceRecord);
            m_uDeviceRecord = 0;
        }
        m_iGeometryChanged = 0;
    }
    return m_uDeviceRecord != 0 ? 1 : 0;
}

// Picks a detail factor from the distance and applies it only when it differs enough from the last
// one, so small movements do not rebuild the geometry each time.
void iL3DNode::UpdateAutoLOD(float fViewDepth)
{
    const float a = std::fabs(fViewDepth);
    // Closer than 50 the factor is not touched, so the level chosen earlier stays.
    if (a < 50.0f)
        return;
    // The last formula meets the step before it, as 255 / 300 is 0.85, and then falls with
    // distance to 0.5 at 510. Coming from 0.85, a depth of 310 gives about 0.823 and changes
    // nothing, while 320 gives about 0.797 and is applied.
    const float fFactor = a < 200.0f ? 0.9f : a < 300.0f ? 0.85f : 255.0f / a;
    // In floats 0.9 - 0.85 is just below 0.05, so that step is not taken.
    if (std::fabs(fFactor - m_fLODFactor) < 0.05f)
        return;
    m_fLODFactor = fFactor;
    ApplyLODFactor(fFactor);
}

void iL3DNode::SetAutoLOD(int iAuto, int iUseMinimum)
{
    // Both values are just stored; the level changes at the next ApplyLODFactor.
    m_iAutoLOD = iAuto;
    m_iLODMode = iUseMinimum;
}

// Applies a factor at once, without the distance steps. It leaves m_fLODFactor alone, so
// UpdateAutoLOD goes on comparing with the last factor it chose itself.
void iL3DNode::SetLODFactor(float fFactor, int iUseMinimum)
{
    m_iLODMode = iUseMinimum;
    ApplyLODFactor(fFactor);
}

void iL3DNode::ApplyLODFactor(float fFactor)
{
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
    {
        if (e->m_iKind != PROGRESSIVE_MESH || !e->m_pData)
            continue;
        // A false result skips the element, so it is neither flagged nor a reason to mark the
        // node.
        if (!static_cast<iL3DGeometryData*>(e->m_pData)->SetLevel(fFactor, m_iLODMode))
            continue;
        // Replaces pending rewrite flags, since a full rebuild covers them.
        e->m_uFlags = KX_ELEMENT_REBUILD | (m_iRenderMode == WIREFRAME ? KX_ELEMENT_WIREFRAME : 0);
        m_iGeometryChanged = 1;
    }
}
