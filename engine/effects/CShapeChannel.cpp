/*
 * Implements the board, box, cylinder, donut, plane and sphere channels. They share one array of
 * up to six floats whose meaning each class sets for itself, so the base class can save, load and
 * copy them without knowing the shape. Create works out the extents and offset first, because the
 * mesh builders use that offset, then builds the mesh and its node, or clones the source's node.
 * Emit points are drawn in the shape's own space and carried out by the channel's matrix; most
 * containment tests bring the point back in by the inverse instead.
 */
#include "engine/effects/CShapeChannel.h"

#include "engine/effects/CEffectEngine.h"
#include "engine/effects/EffectRuntime.h"

#include <algorithm>
#include <cmath>

namespace
{
// Radians in one degree: 90 * DEGREES gives 1.5708, the quarter turn below.
const float DEGREES = 0.017453292f;
const float QUARTER_TURN = 1.5707964f;
} // namespace

// The list of defaults also sets how many fields the shape has; values past the sixth are dropped.
CShapeChannel::CShapeChannel(CChannelManager* pOwner, CChannelData* pShared, int iKind, const char* pPrefix,
                             std::initializer_list<float> defaults)
    : CBaseChannel(pOwner, pShared)
{
    SetKind(iKind);
    for (float f : defaults)
        if (m_iFieldCount < 6)
            m_afFields[m_iFieldCount++] = f;
    SetName(pPrefix);
}

// Writes only the fields in use, two for a board and six for a donut. Adding a default to a shape
// therefore shifts whatever follows it in the file, and Load reads by the same count.
bool CShapeChannel::Save(CEffectWriter& out)
{
    bool bOk = CBaseChannel::Save(out);
    for (int i = 0; i < m_iFieldCount; ++i)
        out.WriteFloat(m_afFields[i]);
    return bOk;
}

bool CShapeChannel::Load(CEffectReader& in)
{
    if (!CBaseChannel::Load(in))
        return false;
    // Fields missing at the very end of the file keep their defaults.
    for (int i = 0; i < m_iFieldCount; ++i)
        in.ReadFloat(m_afFields[i]);
    return !in.Refused();
}

void CShapeChannel::CopyFrom(const CBaseChannel& source)
{
    CBaseChannel::CopyFrom(source);
    // The kinds must match, because the same slot means different things: field 0 is a width in a
    // board but the radius in a sphere.
    if (const CShapeChannel* p = dynamic_cast<const CShapeChannel*>(&source))
        if (p->GetKind() == GetKind())
            std::copy(p->m_afFields, p->m_afFields + 6, m_afFields);
}

void CShapeChannel::Create(const CBaseChannel* pSource, bool)
{
    CBaseChannel::Create(pSource, true);
    bool bAnchored = m_pData->m_iAnchorMode == 1;
    // SetExtents writes the offset only for an anchored shape in most classes, so an old offset
    // would survive a change of anchor mode without this reset.
    m_ShapeOffset = {0.0f, 0.0f, 0.0f};
    SetExtents(bAnchored);
    // A copy takes its node from the source and needs no mesh, but its extents were still set
    // above from its own fields.
    if (pSource)
    {
        m_iNode = GetEffectEngine().CloneNode(pSource->GetNode());
        return;
    }
    if (!BuildMesh(bAnchored))
        return;
    m_iNode = CreateMeshNode(GetEffectScene(), m_pData, true, false);
    ApplyBlendMode(-1);
}

// Hands out the local point as well when asked; pLocalOut may be null.
EffectVector CShapeChannel::WorldPoint(const EffectVector& local, EffectVector* pLocalOut) const
{
    if (pLocalOut)
        *pLocalOut = local;
    EffectVector w;
    TransformPoint(w, local, GetMatrix());
    return w;
}

// The way back from WorldPoint. In the shape's own space a point can be compared with plain sizes,
// however the channel is placed or turned.
EffectVector CShapeChannel::LocalPoint(const EffectVector& p)
{
    EffectVector l;
    TransformPoint(l, p, m_Transform.Inverse());
    return l;
}

// Billboard: width, height.
CBoardChannel::CBoardChannel(CChannelManager* pOwner, CChannelData* pShared)
    : CShapeChannel(pOwner, pShared, EFFECT_BILLBOARD, "Board", {10.0f, 10.0f})
{
}

// A cube from the larger side, as a billboard has no fixed facing: 10 by 4 gives 5 in each
// direction. The anchor flag has no effect here.
void CBoardChannel::SetExtents(bool)
{
    float m = std::max(m_afFields[0], m_afFields[1]);
    m_ShapeOffset = {0.0f, 0.0f, 0.0f};
    m_HalfExtents = {m / 2, m / 2, m / 2};
}

// Makes a board node instead of a mesh node and ignores the source, so a copied board gets a node
// of its own too.
void CBoardChannel::Create(const CBaseChannel*, bool)
{
    CBaseChannel::Create(nullptr, false);
    m_iNode = CreateBoardNode(GetEffectScene(), m_pData, m_afFields[0], m_afFields[1], true, false);
    ApplyBlendMode(-1);
    SetExtents(false);
}

void CBoardChannel::GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut)
{
    float w = m_afFields[0] / 2, h = m_afFields[1] / 2;
    float x = EffectRandom(-w, w);
    float z = EffectRandom(-h, h);
    // Computed even when pOut is null, since the local point may still be wanted.
    EffectVector world = WorldPoint({x, 0.0f, z}, pLocalOut);
    if (pOut)
        *pOut = world;
}

bool CBoardChannel::Contains(const EffectVector& p)
{
    EffectVector l = LocalPoint(p);
    // The flat board counts as a slab reaching just under 0.1 to each side. On a 10 by 10 board x
    // = 5 is still inside, y = 0.1 is not.
    return std::fabs(l.y) < 0.1f && std::fabs(l.x) <= m_afFields[0] / 2 && std::fabs(l.z) <= m_afFields[1] / 2;
}

// With bSkip set, the base's visibility step and the early return for a hidden board are passed
// over, but the node is still placed and sized.
void CBoardChannel::UpdateVisibility(bool bSkip)
{
    if (!bSkip)
    {
        CBaseChannel::UpdateVisibility(false);
        if (!IsVisible())
            return;
    }
    if (!m_iNode)
        return;
    const EffectMatrix& m = GetMatrix();
    CEffectEngine& e = GetEffectEngine();
    e.SetNodePosition(m_iNode, m(3, 0), m(3, 1), m(3, 2));
    EffectVector scale{1.0f, 1.0f, 1.0f};
    if (const CBaseInterpolate* pInterp = m_pData->m_pInterpolator)
        scale = pInterp->m_Scale;
    // The node receives no rotation or scale matrix, so the key scale goes into the size: width 10
    // at scale x 2 becomes 20. Scale y has no use on a flat board.
    e.SetNodeBoardSize(m_iNode, scale.x * m_afFields[0], scale.z * m_afFields[1]);
}

// Box: size x, size z, size y.
CBoxChannel::CBoxChannel(CChannelManager* pOwner, CChannelData* pShared)
    : CShapeChannel(pOwner, pShared, EFFECT_BOX, "Box", {10.0f, 10.0f, 10.0f})
{
}

void CBoxChannel::SetExtents(bool bAnchored)
{
    m_HalfExtents = {m_afFields[0] / 2, m_afFields[1] / 2, m_afFields[2] / 2};
    // After the quarter turn field 1 runs along z, so half of it lifts the box until its bottom
    // sits at z = 0.
    if (bAnchored)
        m_ShapeOffset = {0.0f, 0.0f, m_afFields[1] / 2};
}

bool CBoxChannel::BuildMesh(bool)
{
    CEffectMesh& m = m_pData->m_Mesh;
    if (!m.BuildBox(m_afFields[0], m_afFields[1], m_afFields[2]))
        return false;
    // The turn has to come before the shift; the other way round, the offset would be turned as
    // well and the box would move along y.
    EffectMatrix turn;
    RotateX(turn, QUARTER_TURN);
    m.Transform(turn);
    m.Translate(m_ShapeOffset.x, m_ShapeOffset.y, m_ShapeOffset.z);
    return true;
}

void CBoxChannel::GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut)
{
    // Matches the mesh after its turn: fields of 10, 4 and 6 give x within 5, z within 2 and y
    // within 3 of the centre.
    float x = m_afFields[0] / 2, z = m_afFields[1] / 2, y = m_afFields[2] / 2;
    float px = EffectRandom(-x, x);
    float py = EffectRandom(-y, y);
    float pz = EffectRandom(-z, z);
    EffectVector w = WorldPoint({px, py, pz}, pLocalOut);
    if (pOut)
        *pOut = w;
}

bool CBoxChannel::Contains(const EffectVector& p)
{
    // The box as stored, before its quarter turn.
    EffectVector l = LocalPoint(p);
    return std::fabs(l.x) <= m_afFields[0] / 2 && std::fabs(l.y) <= m_afFields[1] / 2 &&
           std::fabs(l.z) <= m_afFields[2] / 2;
}

// Cylinder: top radius, bottom radius, height, start and end angle. The height runs along z, centred
// as the mesh is, with the bottom radius at -height/2.
CCylinderChannel::CCylinderChannel(CChannelManager* pOwner, CChannelData* pShared)
    : CShapeChannel(pOwner, pShared, EFFECT_CYLINDER, "Cylinder", {10.0f, 10.0f, 20.0f, 90.0f, 450.0f})
{
}

// The wider end sets the extent across, so a cone fits whichever way it narrows. Anchoring lifts
// the bottom end to z = 0.
void CCylinderChannel::SetExtents(bool bAnchored)
{
    float r = std::max(TopRadius(), BottomRadius());
    m_HalfExtents = {r, r, Height() / 2};
    if (bAnchored)
        m_ShapeOffset = {0.0f, 0.0f, Height() / 2};
}

bool CCylinderChannel::BuildMesh(bool)
{
    CEffectMesh& m = m_pData->m_Mesh;
    if (!m.BuildTube(m_afFields[3], m_afFields[4], BottomRadius(), TopRadius(), Height()))
        return false;
    m.Translate(m_ShapeOffset.x, m_ShapeOffset.y, m_ShapeOffset.z);
    return true;
}

// Picks a point on the side wall, not inside. The radius changes evenly with height: bottom 10,
// top 4 and height 20 give 10 - 6 * 5 / 20 = 8.5 at h = 5, where z is -5. A height of zero uses
// the bottom radius, as the division would fail.
void CCylinderChannel::GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut)
{
    float a = EffectRandom(m_afFields[3], m_afFields[4]) * DEGREES;
    float h = EffectRandom(0.0f, Height());
    float r = Height() != 0.0f ? BottomRadius() + (TopRadius() - BottomRadius()) * h / Height() : BottomRadius();
    EffectVector w = WorldPoint({r * std::cos(a), r * std::sin(a), h - Height() / 2}, pLocalOut);
    if (pOut)
        *pOut = w;
}

bool CCylinderChannel::Contains(const EffectVector& p)
{
    EffectVector l = LocalPoint(p);
    float h = l.z + Height() / 2;
    // Written as a negated range so that a height that is not a number is rejected too.
    if (!(h >= 0.0f && h <= Height()))
        return false;
    float r = Height() != 0.0f ? BottomRadius() + (TopRadius() - BottomRadius()) * h / Height() : BottomRadius();
    // Tests the solid inside, and all the way round: the start and end angles play no part.
    return std::sqrt(l.x * l.x + l.y * l.y) < r;
}

// Donut: inner radius, outer radius, ring start and end, tube start and end.
CDonutChannel::CDonutChannel(CChannelManager* pOwner, CChannelData* pShared)
    : CShapeChannel(pOwner, pShared, EFFECT_DONUT, "Donut", {15.0f, 25.0f, 0.0f, 360.0f, 0.0f, 360.0f})
{
}

// The tube's radius is half the gap between the radii: 15 and 25 give 5, which is the half height
// along z and also the lift when anchored.
void CDonutChannel::SetExtents(bool bAnchored)
{
    float fInner = m_afFields[0], fOuter = m_afFields[1];
    m_HalfExtents = {fOuter, fOuter, (fOuter - fInner) / 2};
    if (bAnchored)
        m_ShapeOffset = {0.0f, 0.0f, (fOuter - fInner) / 2};
}

bool CDonutChannel::BuildMesh(bool)
{
    CEffectMesh& m = m_pData->m_Mesh;
    if (!m.BuildRing(m_afFields[0], m_afFields[1], m_afFields[2], m_afFields[3], m_afFields[4], m_afFields[5]))
        return false;
    m.Translate(m_ShapeOffset.x, m_ShapeOffset.y, m_ShapeOffset.z);
    return true;
}

void CDonutChannel::GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut)
{
    float fInner = m_afFields[0], fOuter = m_afFields[1];
    float a = EffectRandom(m_afFields[2], m_afFields[3]) * DEGREES;
    float t = EffectRandom(m_afFields[4], m_afFields[5]) * DEGREES;
    // m is the radius of the circle through the tube's middle, d the tube's own radius. For radii
    // 15 and 25 these are 20 and 5, so ring angle 0 and tube angle 90 give the point (20, 0, 5).
    float m = (fInner + fOuter) / 2, d = (fOuter - fInner) / 2;
    // On the tube's surface; the frame's x axis points outwards, its y axis along z.
    EffectVector x{std::cos(a), std::sin(a), 0.0f};
    EffectVector local{m * x.x + d * std::cos(t) * x.x, m * x.y + d * std::cos(t) * x.y, d * std::sin(t)};
    EffectVector w = WorldPoint(local, pLocalOut);
    if (pOut)
        *pOut = w;
}

// Finds the nearest point on the circle through the tube's middle and measures from there. With
// radii 15 and 25 the point (22, 0, 0) is 2 away and inside; the centre of the hole is 20 away and
// outside. The ring and tube angles are not looked at.
bool CDonutChannel::Contains(const EffectVector& p)
{
    EffectVector l = LocalPoint(p);
    float m = (m_afFields[0] + m_afFields[1]) / 2;
    float a = std::atan2(l.y, l.x);
    float dx = l.x - m * std::cos(a), dy = l.y - m * std::sin(a);
    return std::sqrt(dx * dx + dy * dy + l.z * l.z) < (m_afFields[1] - m_afFields[0]) / 2;
}

// Plane: width along x, depth along z, lying in y = 0.
CPlaneChannel::CPlaneChannel(CChannelManager* pOwner, CChannelData* pShared)
    : CShapeChannel(pOwner, pShared, EFFECT_PLANE, "Rectangle", {10.0f, 10.0f})
{
}

void CPlaneChannel::SetExtents(bool bAnchored)
{
    // A plane has no thickness, so a fixed 3.0 stands in for it. The depth sits in y here, as
    // before the quarter turn.
    m_HalfExtents = {m_afFields[0] / 2, m_afFields[1] / 2, 3.0f};
    if (bAnchored)
        m_ShapeOffset = {0.0f, 0.0f, m_afFields[1] / 2};
}

bool CPlaneChannel::BuildMesh(bool)
{
    CEffectMesh& m = m_pData->m_Mesh;
    if (!m.BuildQuad(m_afFields[0], m_afFields[1]))
        return false;
    // Turns the quad so that its second size runs along z, then shifts it; shifting first would
    // turn the offset too.
    EffectMatrix flat;
    RotateX(flat, QUARTER_TURN);
    m.Transform(flat);
    m.Translate(m_ShapeOffset.x, m_ShapeOffset.y, m_ShapeOffset.z);
    return true;
}

void CPlaneChannel::GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut)
{
    float w = m_afFields[0] / 2, d = m_afFields[1] / 2;
    float x = EffectRandom(-w, w);
    float z = EffectRandom(-d, d);
    EffectVector world = WorldPoint({x, 0.0f, z}, pLocalOut);
    if (pOut)
        *pOut = world;
}

bool CPlaneChannel::Contains(const EffectVector& p)
{
    EffectVector l = LocalPoint(p);
    return std::fabs(l.y) < 0.1f && std::fabs(l.x) <= m_afFields[0] / 2 && std::fabs(l.z) <= m_afFields[1] / 2;
}

// Carries the eight corners of the extents through the turned and shifted matrix and keeps the
// smallest and largest coordinates. All eight are needed, since under a rotation any of them can
// be the outermost.
void CShapeChannel::UpdateTurnedBounds()
{
    m_BoundsMatrix = m_Transform.Matrix();
    RotateX(m_BoundsMatrix, QUARTER_TURN);
    TranslateMatrix(m_BoundsMatrix, m_ShapeOffset.x, m_ShapeOffset.y, m_ShapeOffset.z, false);
    const EffectVector& h = m_HalfExtents;
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i pick the signs: i = 5 sets bits 0 and 2 and gives (+x, -y, +z).
        EffectVector c{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}, w;
        TransformPoint(w, c, m_BoundsMatrix);
        // The first corner replaces the old bounds, so nothing from an earlier call is carried
        // over.
        if (i == 0)
            m_BoundsMin = m_BoundsMax = w;
        m_BoundsMin = {std::min(m_BoundsMin.x, w.x), std::min(m_BoundsMin.y, w.y), std::min(m_BoundsMin.z, w.z)};
        m_BoundsMax = {std::max(m_BoundsMax.x, w.x), std::max(m_BoundsMax.y, w.y), std::max(m_BoundsMax.z, w.z)};
    }
}

// Sphere: radius, latitude start and end, longitude start and end. The mesh has radius 1; the node
// matrix scales it.
CSphereChannel::CSphereChannel(CChannelManager* pOwner, CChannelData* pShared)
    : CShapeChannel(pOwner, pShared, EFFECT_SPHERE, "Sphere", {10.0f, -90.0f, 90.0f, 90.0f, 450.0f})
{
}

void CSphereChannel::SetExtents(bool bAnchored)
{
    float r = m_afFields[0];
    m_HalfExtents = {r, r, r};
    if (bAnchored)
        m_ShapeOffset = {0.0f, 0.0f, r};
}

// The mesh does not depend on the radius field. An anchored sphere is lifted by 1, which the
// node's scale turns into the full radius: 10 for a radius of 10, the same as the offset in
// SetExtents.
bool CSphereChannel::BuildMesh(bool bAnchored)
{
    CEffectMesh& m = m_pData->m_Mesh;
    if (!m.BuildUnitSphere(1.0f))
        return false;
    if (bAnchored)
        m.Translate(0.0f, 0.0f, 1.0f);
    return true;
}

// Draws a direction and a distance from the centre, so points fall inside the sphere and not just
// on its surface. Latitude 30, longitude 90 and distance 8 give about (0, 6.93, 4).
void CSphereChannel::GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut)
{
    float fLat = EffectRandom(m_afFields[1], m_afFields[2]) * DEGREES;
    float fLon = EffectRandom(m_afFields[3], m_afFields[4]) * DEGREES;
    float s = EffectRandom(0.0f, m_afFields[0]);
    EffectVector w = WorldPoint(
        {s * std::cos(fLat) * std::cos(fLon), s * std::cos(fLat) * std::sin(fLon), s * std::sin(fLat)}, pLocalOut);
    if (pOut)
        *pOut = w;
}

// Only the distance from the matrix's translation counts, as turning a sphere changes nothing; no
// inverse is needed.
bool CSphereChannel::Contains(const EffectVector& p)
{
    const EffectMatrix& m = GetMatrix();
    float dx = p.x - m(3, 0), dy = p.y - m(3, 1), dz = p.z - m(3, 2);
    return std::sqrt(dx * dx + dy * dy + dz * dz) < m_afFields[0];
}

void CSphereChannel::UpdateVisibility(bool bSkip)
{
    if (!bSkip)
    {
        CBaseChannel::UpdateVisibility(false);
        if (!IsVisible())
            return;
    }
    // Scales a copy, so the channel's own matrix keeps its size and the radius is not multiplied
    // in again on the next call. Rows 0 to 2 carry the axes; row 3 is left out because scaling it
    // would move the sphere's centre.
    EffectMatrix scaled = GetMatrix();
    for (int iRow = 0; iRow < 3; ++iRow)
        for (int j = 0; j < 4; ++j)
            scaled(iRow, j) *= m_afFields[0];
    float afRows[12];
    MatrixToRows(scaled, afRows);
    if (m_iNode)
        GetEffectEngine().SetNodeMatrix(m_iNode, afRows);
}
