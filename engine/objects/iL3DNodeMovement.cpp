// Node movement along its own axes, turning onto directions, standing on and walking over terrain, and
// collision with registered partners.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxIntersect.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DNode.h"
#include "engine/objects/iL3DTerrain.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"

#include <cmath>
#include <cstring>

namespace
{
// One pair shared by all nodes: the next recorded triangle contact of any node overwrites it, so
// QueryLastCollision has to be read right after the move that was blocked. Both points are zero
// until a first contact is recorded.
float s_afLastCollision[2][3] = {};

const float kTiny = static_cast<float>(KX_TINY);

inline float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The axis code of facing x up; parallel or unknown codes give X_AXIS.
int RightAxisCode(int iFacing, int iUp)
{
    // Crosses the two axis vectors and looks the result up among the axis codes by exact
    // comparison. A cross product of parallel axes is zero and matches no axis, which is how the
    // fallback is reached.
    float f[3] = {}, u[3] = {}, r[3];
    KxAxisVector(f, iFacing, 3);
    KxAxisVector(u, iUp, 3);
    KxCrossVector3(r, f, u);
    for (int iCode = X_AXIS; iCode <= NEG_Z_AXIS; ++iCode)
    {
        float v[3] = {};
        KxAxisVector(v, iCode, 3);
        if (v[0] == r[0] && v[1] == r[1] && v[2] == r[2])
            return iCode;
    }
    return X_AXIS;
}

// The element's mesh when it is a triangle mesh with vertices; else null.
const iL3DMesh* MeshOf(const iL3DElement* e)
{
    // The kind is checked before the cast, because m_pData is only read as a mesh for triangle
    // elements. A stride of at least 3 guarantees that a position can be read from each record.
    if (!e || e->m_iKind != INDEXED_TRIANGLE || !e->m_pData)
        return nullptr;
    const auto* m = static_cast<const iL3DMesh*>(e->m_pData);
    return m->m_pVertices && m->m_iStride >= 3 ? m : nullptr;
}

// The vertex record of a face corner, or null when the face or its index lies outside the mesh.
const float* CornerVertex(const iL3DMesh& m, int iFace, int k)
{
    if (iFace < 0 || iFace >= static_cast<int>(m.m_Faces.size()))
        return nullptr;
    const int v = m.m_Faces[static_cast<std::size_t>(iFace)].m_aiVertex[k];
    if (v < 0 || v >= m.m_iVertexCount)
        return nullptr;
    // The stride counts floats, not bytes: with a stride of 8, vertex 5 starts at float 40. Both
    // factors are widened first so that the product is not formed in int.
    return m.m_pVertices + static_cast<std::size_t>(v) * static_cast<std::size_t>(m.m_iStride);
}

// The three corners of a face under the matrix; false for a face that names no whole triangle.
bool WorldCorners(const iL3DMesh& m, int iFace, const float* g, float (*out)[3])
{
    // On false, out may already hold one or two corners, so callers must not use it then.
    for (int k = 0; k < 3; ++k)
    {
        const float* v = CornerVertex(m, iFace, k);
        if (!v)
            return false;
        KxTransformPoint(out[k], v, g);
    }
    return true;
}

// Runs through every whole triangle of every triangle mesh of the node in world space; the visitor
// returns true to stop. True when it stopped.
template <typename Visit> bool ForEachWorldTriangle(iL3DNode* pNode, Visit visit)
{
    // The matrix is copied once, so the whole walk uses the same one whatever the visitor calls in
    // between, such as a nested walk over another node.
    float g[16];
    std::memcpy(g, pNode->GetGlobalMatrix(), sizeof(g));
    for (const iL3DElement* e = pNode->GetFirstElement(); e; e = e->m_pNext)
    {
        const iL3DMesh* m = MeshOf(e);
        if (!m)
            continue;
        for (int t = 0; t < static_cast<int>(m->m_Faces.size()); ++t)
        {
            float c[3][3];
            if (WorldCorners(*m, t, g, c) && visit(e, *m, t, c, g))
                return true;
        }
    }
    return false;
}

// The face must already have passed WorldCorners, as it has inside a ForEachWorldTriangle visitor;
// the corner pointers are therefore not tested for null here.
void RecordCollision(const iL3DMesh& m, int iFace, const float* g)
{
    for (int k = 0; k < 3; ++k)
    {
        const float* v = CornerVertex(m, iFace, k);
        KxTransformPoint(s_afLastCollision[0], v, g);
        KxTransformPoint(s_afLastCollision[1], v + 3, g);
    }
}

float BoxRadius(const float* e)
{
    // Combines the two largest half extents. When a equals b, the middle value may have been taken
    // twice, so b is chosen again from the other two: (1, 3, 2) gives a = 3, b = 3, then b = 2,
    // and the result is the root of 13.
    const float a = std::fmax(e[0], e[1]);
    float b = std::fmax(e[1], e[2]);
    if (a == b)
        b = std::fmax(e[0], e[2]);
    return std::sqrt(a * a + b * b);
}

int CollisionCapacity(int iCount)
{
    // Rounds up to blocks of 16 with at least one slot spare: 1 to 15 entries need 16 slots, 16
    // entries need 32. The capacity is not stored anywhere, so PutCollisionEntry and
    // DropCollisionEntry must both derive it from here.
    return iCount <= 0 ? 0 : (iCount / 16 + 1) * 16;
}

// v turned about the unit axis by the angle in degrees.
void TurnAbout(float* out, const float* v, const float* axis, float fAngle)
{
    // Multiplies v as a row by the first nine floats of the matrix, leaving the remaining three
    // out. out must not be the same array as v, since v is still read after out[0] is written.
    float q[4], m[12];
    KxAxisAngleToQuaternion(fAngle, axis, q);
    KxQuaternionToMatrix(q, m);
    for (int k = 0; k < 3; ++k)
        out[k] = v[0] * m[k] + v[1] * m[3 + k] + v[2] * m[6 + k];
}

// Whether the element still belongs to the node, so a stored element is never read after the terrain
// has replaced its meshes.
bool HoldsElement(const iL3DNode* pNode, const iL3DElement* pElement)
{
    // Compares addresses only and never reads through pElement, which may point to an element that
    // is gone. A null node or null element gives false.
    for (const iL3DElement* e = pNode ? pNode->GetFirstElement() : nullptr; e; e = e->m_pNext)
        if (e == pElement)
            return true;
    return false;
}
} // namespace

// ---------------------------------------------------------------- position and axes

void iL3DNode::GetPosition(float* pPosition, float* pFacing, float* pUp)
{
    GetGlobalFrame(pPosition, pFacing, pUp);
}

void iL3DNode::SetPosition(const float* pPosition, const float* pFacing, const float* pUp)
{
    // Position, facing and up are applied in that order, and the frame is read again before each
    // turn because the step before has changed it. The up turn comes last, so it can tilt the
    // facing just set if the two given directions are not perpendicular.
    float p[3];
    if (pPosition)
    {
        GetPosition(p, nullptr, nullptr);
        Translate(pPosition[0] - p[0], pPosition[1] - p[1], pPosition[2] - p[2], GLOBAL);
    }
    if (pFacing)
    {
        // The direction is normalized in a copy, since the turn takes the arc cosine of a dot
        // product and needs unit vectors; the caller's array stays as it was.
        float f[3] = {pFacing[0], pFacing[1], pFacing[2]}, cf[3];
        KxNormalizeVector3(f);
        GetPosition(p, cf, nullptr);
        TurnFacingTo(p, cf, f);
    }
    if (pUp)
    {
        float u[3] = {pUp[0], pUp[1], pUp[2]}, cu[3];
        KxNormalizeVector3(u);
        GetPosition(p, nullptr, cu);
        TurnUpTo(p, cu, u);
    }
}

namespace
{
void TurnOnto(iL3DNode* pNode, const float* pPosition, const float* pCurrent, const float* pNew, bool bFacing)
{
    // Turns along the shortest arc, about the axis perpendicular to both directions. From (1, 0,
    // 0) to (0, 1, 0) the dot product is 0, so the angle is 90 degrees about z. Equal directions,
    // with c at 1 or above, need no turn.
    const float c = Dot(pCurrent, pNew);
    if (c > -1.0f && c < 1.0f)
    {
        const float fAngle = std::acos(c) * 180.0f / KX_PI;
        float axis[3], q[4], m[12];
        KxCross(axis, pCurrent, pNew);
        KxAxisAngleToQuaternion(fAngle, axis, q);
        KxQuaternionToMatrix(q, m);
        pNode->SetMatrix(m, GLOBAL);
    }
    else if (c <= -1.0f)
    {
        // Opposite directions have a zero cross product and so no axis. A half turn about the
        // node's own up axis reverses the facing, and one about its front axis reverses the up
        // direction.
        if (bFacing)
            pNode->TurnRight(180.0f, 0);
        else
            pNode->Roll(180.0f, 0);
    }
    if (pPosition)
    {
        // Moves the node back to the given point, so that a turn made in world space does not
        // leave it displaced. With a null position it stays where the turn put it.
        float p[3];
        pNode->GetPosition(p, nullptr, nullptr);
        pNode->Translate(pPosition[0] - p[0], pPosition[1] - p[1], pPosition[2] - p[2], GLOBAL);
    }
}
} // namespace

void iL3DNode::TurnFacingTo(const float* pPosition, const float* pCurrent, const float* pNew)
{
    // Both directions must be unit vectors in world space. If either is null nothing happens, not
    // even the move to pPosition.
    if (pCurrent && pNew)
        TurnOnto(this, pPosition, pCurrent, pNew, true);
}

void iL3DNode::TurnUpTo(const float* pPosition, const float* pCurrent, const float* pNew)
{
    if (pCurrent && pNew)
        TurnOnto(this, pPosition, pCurrent, pNew, false);
}

// ---------------------------------------------------------------- moves and turns

int iL3DNode::Step(int iAxis, float fAmount, int bCollide, bool bTurn)
{
    // Makes the move first, tests for overlap at the new place, and takes it back by applying the
    // opposite amount. No matrix is saved, so a blocked step returns by calculation and may differ
    // from the start by rounding.
    auto apply = [&](float a)
    {
        if (bTurn)
        {
            Rotate(iAxis, a, LOCAL);
            return;
        }
        float v[3] = {};
        KxAxisVector(v, iAxis, 3);
        Translate(v[0] * a, v[1] * a, v[2] * a, LOCAL);
    };
    apply(fAmount);
    if (bCollide && PerformCollision())
    {
        apply(-fAmount);
        return BLOCK;
    }
    return WALK;
}

int iL3DNode::MoveForward(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide)
{
    float f[3];
    GetPosition(nullptr, f, nullptr);
    // Walking needs a terrain set earlier by PutOnTerrain; without one the call falls through to a
    // free move, where fHeight and bAlign have no effect.
    if (bOnTerrain && m_pTerrain)
        return WalkTerrain(f, fDistance, fHeight, bAlign, bCollide);
    if (bCollide)
    {
        // The path is tested before the step because Step only looks at the end position, and a
        // long step could pass right through a thin partner. This test covers only partners whose
        // entry has its flag set.
        const float offset[3] = {f[0] * fDistance, f[1] * fDistance, f[2] * fDistance};
        if (TestMoveCollision(offset))
            return BLOCK;
    }
    return Step(m_iFrontAxis, fDistance, bCollide, false);
}

int iL3DNode::MoveRight(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide)
{
    float f[3], u[3], r[3];
    GetPosition(nullptr, f, u);
    // The right side is facing x up, the same order RightAxisCode uses, so the world direction
    // tested here agrees with the local axis Step moves along.
    KxCross(r, f, u);
    if (bOnTerrain && m_pTerrain)
        return WalkTerrain(r, fDistance, fHeight, bAlign, bCollide);
    if (bCollide)
    {
        const float offset[3] = {r[0] * fDistance, r[1] * fDistance, r[2] * fDistance};
        if (TestMoveCollision(offset))
            return BLOCK;
    }
    return Step(RightAxisCode(m_iFrontAxis, m_iUpAxis), fDistance, bCollide, false);
}

int iL3DNode::MoveUp(float fDistance, int bCollide)
{
    if (bCollide)
    {
        float u[3];
        GetPosition(nullptr, nullptr, u);
        const float offset[3] = {u[0] * fDistance, u[1] * fDistance, u[2] * fDistance};
        if (TestMoveCollision(offset))
            return BLOCK;
    }
    return Step(m_iUpAxis, fDistance, bCollide, false);
}

int iL3DNode::TurnRight(float fAngle, int bCollide)
{
    // The sign is flipped: a positive angle here is a negative rotation about the up axis. TiltUp
    // and Roll pass their angle on unchanged.
    return Step(m_iUpAxis, -fAngle, bCollide, true);
}

int iL3DNode::TiltUp(float fAngle, int bCollide)
{
    return Step(RightAxisCode(m_iFrontAxis, m_iUpAxis), fAngle, bCollide, true);
}

int iL3DNode::Roll(float fAngle, int bCollide)
{
    return Step(m_iFrontAxis, fAngle, bCollide, true);
}

void iL3DNode::SetProbe(float fDistance, float fAngle)
{
    // Distance and angle in degrees of the extra points WalkTerrain checks around its target. With
    // distance 0 they all coincide with the target, and only the target itself has to be over
    // terrain.
    m_afProbe[0] = fDistance;
    m_afProbe[1] = fAngle;
}

// ---------------------------------------------------------------- terrain

int iL3DNode::PutOnTerrain(uint32_t uTerrain, float fHeight)
{
    // Drops the node along its own down direction onto the nearest triangle of the terrain. An
    // unknown terrain, the node itself or one of another scene returns 0 and keeps the current
    // terrain link, while a ray that misses returns 0 and clears it.
    iL3DNode* pTerrain = KxFindNode(uTerrain);
    if (!pTerrain || pTerrain == this || pTerrain->m_pScene != m_pScene)
        return 0;
    float p[3], u[3];
    GetPosition(p, nullptr, u);
    const float down[3] = {-u[0], -u[1], -u[2]};
    float fBest = 100000.0f, best[3] = {};
    const iL3DElement* pBestElement = nullptr;
    int iBestFace = -1;
    ForEachWorldTriangle(pTerrain,
                         [&](const iL3DElement* e, const iL3DMesh&, int t, float(*c)[3], const float*)
                         {
                             float hit[3], d;
                             if (KxIntersectRayTriangle(hit, &d, p, down, c[0], c[1], c[2], nullptr) &&
                                 d > 0.0f && d < fBest)
                             {
                                 fBest = d;
                                 std::memcpy(best, hit, sizeof(best));
                                 pBestElement = e;
                                 iBestFace = t;
                             }
                             // Never stops the walk, since a later triangle may be nearer; fBest
                             // shrinks with each accepted hit, so the nearest one is left at the
                             // end.
                             return false;
                         });
    if (!pBestElement)
    {
        m_pTerrain = nullptr;
        m_pTerrainElement = nullptr;
        m_iTerrainTriangle = -1;
        return 0;
    }
    m_pTerrain = pTerrain;
    m_pTerrainElement = const_cast<iL3DElement*>(pBestElement);
    m_iTerrainTriangle = iBestFace;
    // The node lands exactly on the surface and is then raised by fHeight along its own up axis.
    // Its orientation does not change, and collisions are not tested.
    SetPosition(best, nullptr, nullptr);
    MoveUp(fHeight, 0);
    return 1;
}

int iL3DNode::WalkTerrain(const float* v, float d, float fHeight, int bAlign, int bCollide)
{
    // Keeps the local matrix and the terrain link together, because the steps below change both
    // before the walk is known to succeed. Callers make sure that m_pTerrain is not null.
    float kept[12];
    std::memcpy(kept, m_afLocal, sizeof(kept));
    iL3DNode* const pKeptTerrain = m_pTerrain;
    iL3DElement* const pKeptElement = m_pTerrainElement;
    const int iKeptTriangle = m_iTerrainTriangle;
    auto restore = [&]
    {
        SetMatrix(kept, REPLACE);
        m_pTerrain = pKeptTerrain;
        m_pTerrainElement = pKeptElement;
        m_iTerrainTriangle = iKeptTriangle;
    };
    iL3DNode* pTerrain = m_pTerrain;
    // Any node can serve as ground. Only one of the terrain kind supplies its own height limit,
    // search depth and neighbours; others get a limit of 50, a depth of 4 and no neighbours.
    iL3DTerrain* pGround =
        pTerrain->m_iKind == KX_NODE_TERRAIN ? static_cast<iL3DTerrain*>(pTerrain) : nullptr;
    const float fLimit = pGround ? pGround->GetHeightLimit() : 50.0f;
    float p[3], u[3];
    GetPosition(p, nullptr, u);
    const float down[3] = {-u[0], -u[1], -u[2]};

    // The target 5000 above the destination, and the probes ahead, left and right of it.
    float origin[4][3];
    // Starting high above lets the downward ray find ground that rises in front of the node as
    // well as ground that falls. With up along z and a node at height 10, the ray starts at 5010.
    for (int k = 0; k < 3; ++k)
        origin[0][k] = v[k] * d + p[k] + u[k] * 5000.0f;
    // Walking backwards flips the probes too, so they stay ahead of the movement: d = -2 with a
    // probe distance of 3 gives r = -3, three units further along -v.
    const float r = d < 0.0f ? -m_afProbe[0] : m_afProbe[0];
    float vl[3], vr[3];
    TurnAbout(vl, v, u, m_afProbe[1]);
    TurnAbout(vr, v, u, -m_afProbe[1]);
    for (int k = 0; k < 3; ++k)
    {
        origin[1][k] = origin[0][k] + v[k] * r;
        origin[2][k] = origin[0][k] + vl[k] * r;
        origin[3][k] = origin[0][k] + vr[k] * r;
    }

    float g[16];
    std::memcpy(g, pTerrain->GetGlobalMatrix(), sizeof(g));
    // One flag for the target and one for each probe. The walk needs all four over terrain, and
    // the searches below go from cheap to costly, stopping as soon as all are set: the current
    // triangle, its surroundings, then every triangle.
    bool hit[4] = {};
    auto allHit = [&] { return hit[0] && hit[1] && hit[2] && hit[3]; };
    // A target hit: where, and the normal of the triangle hit.
    struct Hit
    {
        bool bFound = false;
        float at[3] = {};
        float normal[3] = {};
    } onCurrent, onNeighbour, remembered;
    const iL3DElement* pRememberedElement = nullptr;
    int iRememberedFace = -1;

    // Membership is checked before MeshOf reads the element, as the stored pointer may be out of
    // date. Without a usable element or triangle, both local searches are skipped and the whole
    // terrain is searched.
    const iL3DMesh* pMesh = HoldsElement(pTerrain, m_pTerrainElement) ? MeshOf(m_pTerrainElement) : nullptr;
    float c[3][3];
    const bool bCurrent = pMesh && WorldCorners(*pMesh, m_iTerrainTriangle, g, c);
    if (bCurrent)
    {
        for (int i = 0; i < 4; ++i)
        {
            float at[3], plane[4];
            if (KxIntersectRayTriangle(at, nullptr, origin[i], down, c[0], c[1], c[2], plane))
            {
                hit[i] = true;
                if (i == 0)
                {
                    onCurrent.bFound = true;
                    std::memcpy(onCurrent.at, at, sizeof(at));
                    std::memcpy(onCurrent.normal, plane, sizeof(onCurrent.normal));
                }
            }
        }
        if (!allHit())
        {
            int adjacent[100];
            const int n = KxGetAdjacentTriangles(m_pTerrainElement, m_iTerrainTriangle, adjacent, 100,
                                                 pGround ? pGround->GetSearchDepth() : 4);
            for (int a = 0; a < n && !allHit(); ++a)
            {
                float nc[3][3];
                if (!WorldCorners(*pMesh, adjacent[a], g, nc))
                    continue;
                for (int i = 0; i < 4; ++i)
                {
                    float at[3], plane[4];
                    // A ray that has already hit is not tested again, so for the target the first
                    // surrounding triangle that is hit wins.
                    if (hit[i] ||
                        !KxIntersectRayTriangle(at, nullptr, origin[i], down, nc[0], nc[1], nc[2], plane))
                        continue;
                    hit[i] = true;
                    if (i == 0)
                    {
                        onNeighbour.bFound = true;
                        std::memcpy(onNeighbour.at, at, sizeof(at));
                        std::memcpy(onNeighbour.normal, plane, sizeof(onNeighbour.normal));
                        // Safe to change during the loop, because the adjacent list was fetched
                        // beforehand and belongs to the same element. If the walk fails later,
                        // restore puts the old triangle back.
                        m_iTerrainTriangle = adjacent[a];
                    }
                }
            }
        }
    }
    if (!allHit())
    {
        // The whole terrain: of the triangles under the target the one nearest the old height.
        float fBound = 6000.0f;
        ForEachWorldTriangle(
            pTerrain,
            [&](const iL3DElement* e, const iL3DMesh&, int t, float(*tc)[3], const float*)
            {
                float at[3], plane[4], dist;
                // Tests the bFound flags rather than hit[0], so the search goes on after a first
                // hit and a better one can replace it. For a node at height 10 under a bridge at
                // 40 with ground at 8, the distances 30 and 2 choose the ground.
                if (!onCurrent.bFound && !onNeighbour.bFound &&
                    KxIntersectRayTriangle(at, &dist, origin[0], down, tc[0], tc[1], tc[2], plane) &&
                    dist > 0.0f && std::fabs(at[2] - p[2]) < fBound)
                {
                    fBound = std::fabs(at[2] - p[2]);
                    remembered.bFound = true;
                    std::memcpy(remembered.at, at, sizeof(at));
                    std::memcpy(remembered.normal, plane, sizeof(remembered.normal));
                    pRememberedElement = e;
                    iRememberedFace = t;
                    hit[0] = true;
                }
                // The probes only ask whether there is ground below them, so any hit will do and
                // its height is not kept.
                for (int i = 1; i < 4; ++i)
                    if (!hit[i] &&
                        KxIntersectRayTriangle(at, nullptr, origin[i], down, tc[0], tc[1], tc[2], nullptr))
                        hit[i] = true;
                return false;
            });
    }
    if (!allHit())
    {
        // Off this terrain: try to continue on a neighbouring one from the point ahead.
        SetPosition(origin[1], nullptr, nullptr);
        // PutOnTerrain casts down from the raised point ahead, so the node lands there and not
        // under the target. The loop uses pGround because a miss clears m_pTerrain; restore brings
        // back both link and position when no neighbour takes the node.
        for (int i = 0; pGround && i < pGround->GetNeighborCount(); ++i)
            if (iL3DNode* pNext = pGround->GetNeighbor(i))
                if (PutOnTerrain(KxGetNodeID(pNext), fHeight))
                    return WALK;
        restore();
        return BOUNDARY;
    }
    // With all four flags set, at least one of the three hits is filled. The element changes only
    // when the hit came from the whole search, since the surrounding triangles share the current
    // element and have already stored their index.
    const Hit& used = onCurrent.bFound ? onCurrent : onNeighbour.bFound ? onNeighbour : remembered;
    if (&used == &remembered)
    {
        m_pTerrainElement = const_cast<iL3DElement*>(pRememberedElement);
        m_iTerrainTriangle = iRememberedFace;
    }
    SetPosition(used.at, nullptr, nullptr);
    float up[3] = {}, current[3];
    if (bAlign)
        std::memcpy(up, used.normal, sizeof(up));
    else
        KxAxisVector(up, m_iUpAxis, 3);
    // Read after landing, because the turn must start from the up direction the node has now.
    // Raising comes after the turn, so when aligned fHeight is measured along the ground's normal
    // and not along the old up axis.
    GetPosition(nullptr, nullptr, current);
    TurnUpTo(used.at, current, up);
    MoveUp(fHeight, 0);
    if (bCollide && PerformCollision())
    {
        restore();
        return BLOCK;
    }
    float now[3];
    GetPosition(now, nullptr, nullptr);
    // Limits climbing only, measured along world z from the old position. With a limit of 50,
    // going from 10 to 61 is refused, while dropping from 10 to -100 is accepted.
    if (now[2] - p[2] > fLimit)
    {
        restore();
        return BOUNDARY;
    }
    return WALK;
}

int iL3DNode::GetSuggestDirection(float* pDirection, int bForward)
{
    // Looks through the triangles around the current one for a way to turn aside. A result of 1
    // means that the search could run; pDirection is written only when some triangle qualifies.
    if (!m_pTerrain || !HoldsElement(m_pTerrain, m_pTerrainElement) || !MeshOf(m_pTerrainElement))
        return 0;
    const iL3DMesh& m = *MeshOf(m_pTerrainElement);
    int adjacent[30];
    const int n = KxGetAdjacentTriangles(m_pTerrainElement, m_iTerrainTriangle, adjacent, 30, 3);
    float p[3], f[3], g[16];
    GetPosition(p, f, nullptr);
    if (!bForward)
        for (float& x : f)
            x = -x;
    std::memcpy(g, m_pTerrain->GetGlobalMatrix(), sizeof(g));
    float fBest = -100.0f;
    for (int i = 0; i < n; ++i)
    {
        float c[3][3];
        if (!WorldCorners(m, adjacent[i], g, c))
            continue;
        float dir[3];
        // Direction from the node to the triangle's centre, the average of its corners. A centre
        // at the node itself has no direction and is skipped before the division.
        for (int k = 0; k < 3; ++k)
            dir[k] = (c[0][k] + c[1][k] + c[2][k]) * 0.33333f - p[k];
        const float fLength = std::sqrt(Dot(dir, dir));
        if (fLength < kTiny)
            continue;
        for (float& x : dir)
            x /= fLength;
        const float fDot = Dot(dir, f);
        // Takes the direction closest to the wanted one but at least about 26 degrees off it, as
        // 0.9 is the cosine of that angle. Of the values 0.95, 0.6 and 0.2 it chooses 0.6. The
        // start value lies below any dot product of unit vectors.
        if (fDot > fBest && fDot < 0.9f)
        {
            fBest = fDot;
            if (pDirection)
                std::memcpy(pDirection, dir, sizeof(dir));
        }
    }
    return 1;
}

// ---------------------------------------------------------------- collision partners

iL3DCollisionEntry* iL3DNode::FindCollisionEntry(const iL3DNode* pPartner)
{
    // The pointer returned goes straight into the array and is invalid after an entry is added or
    // removed, since either can replace or reorder the array.
    for (int i = 0; i < m_iCollisionCount; ++i)
        if (m_pCollisionPartners[i].m_pNode == pPartner)
            return &m_pCollisionPartners[i];
    return nullptr;
}

void iL3DNode::PutCollisionEntry(iL3DNode* pPartner, int iOwnMode, int iPartnerMode, int iFlag)
{
    iL3DCollisionEntry* e = FindCollisionEntry(pPartner);
    if (!e)
    {
        // Grows when the next entry crosses a block: from 0 to 1 the first 16 slots are allocated,
        // from 15 to 16 the array goes to 32. A partner already listed only has its modes and flag
        // replaced.
        if (CollisionCapacity(m_iCollisionCount + 1) != CollisionCapacity(m_iCollisionCount))
        {
            auto* pGrown =
                new iL3DCollisionEntry[static_cast<std::size_t>(CollisionCapacity(m_iCollisionCount + 1))];
            for (int i = 0; i < m_iCollisionCount; ++i)
                pGrown[i] = m_pCollisionPartners[i];
            delete[] m_pCollisionPartners;
            m_pCollisionPartners = pGrown;
        }
        e = &m_pCollisionPartners[m_iCollisionCount++];
        e->m_pNode = pPartner;
    }
    e->m_iOwnMode = iOwnMode;
    e->m_iPartnerMode = iPartnerMode;
    e->m_iFlag = iFlag;
}

bool iL3DNode::DropCollisionEntry(const iL3DNode* pPartner)
{
    // The last entry fills the gap, so the order of the partners is not kept.
    iL3DCollisionEntry* e = FindCollisionEntry(pPartner);
    if (!e)
        return false;
    *e = m_pCollisionPartners[m_iCollisionCount - 1];
    --m_iCollisionCount;
    if (m_iCollisionCount == 0)
    {
        // Null with a count of 0 matches the capacity of 0, so the next PutCollisionEntry
        // allocates afresh.
        delete[] m_pCollisionPartners;
        m_pCollisionPartners = nullptr;
    }
    else if (CollisionCapacity(m_iCollisionCount) != CollisionCapacity(m_iCollisionCount + 1))
    {
        // Mirrors the growth step: going from 16 entries to 15 shrinks the array from 32 slots to
        // 16.
        auto* pShrunk =
            new iL3DCollisionEntry[static_cast<std::size_t>(CollisionCapacity(m_iCollisionCount))];
        for (int i = 0; i < m_iCollisionCount; ++i)
            pShrunk[i] = m_pCollisionPartners[i];
        delete[] m_pCollisionPartners;
        m_pCollisionPartners = pShrunk;
    }
    return true;
}

int iL3DNode::SetCollisionWithNode(uint32_t uPartner, int iOwnMode, int iPartnerMode, int bOwnFlag,
                                   int bPartnerFlag)
{
    iL3DNode* pPartner = KxFindNode(uPartner);
    if (!pPartner || pPartner == this || pPartner->m_pScene != m_pScene)
        return 0;
    // Each node keeps its own entry with the modes swapped. If this node uses its box and the
    // partner its polygons, the partner's entry reads polygons against box, so the same pair is
    // tested whichever of the two moves.
    pPartner->PutCollisionEntry(this, iPartnerMode, iOwnMode, bPartnerFlag);
    PutCollisionEntry(pPartner, iOwnMode, iPartnerMode, bOwnFlag);
    return 1;
}

int iL3DNode::ReleaseCollisionWithNode(uint32_t uPartner)
{
    iL3DNode* pPartner = KxFindNode(uPartner);
    if (!pPartner)
        return 0;
    // Both sides are dropped, since either list would otherwise still name the other node. The
    // result tells only whether this node had an entry.
    pPartner->DropCollisionEntry(this);
    return DropCollisionEntry(pPartner) ? 1 : 0;
}

void iL3DNode::GetBoxHalfExtents(float* pOut, const float* pCorner1, const float* pCorner2,
                                 const float* pMatrix)
{
    float p[3];
    // Measures the three box edges that leave the first corner after the transform, so any scale
    // in the matrix is included. Under an identity matrix, corners (0, 0, 0) and (2, 4, 6) give 1,
    // 2 and 3.
    KxTransformPoint(p, pCorner1, pMatrix);
    for (int k = 0; k < 3; ++k)
    {
        float corner[3] = {pCorner1[0], pCorner1[1], pCorner1[2]}, q[3];
        corner[k] = pCorner2[k];
        KxTransformPoint(q, corner, pMatrix);
        const float dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
        pOut[k] = std::sqrt(dx * dx + dy * dy + dz * dz) / 2.0f;
    }
}

void iL3DNode::GetOrientedBox(float* pCentre, float* pHalf, float* pAxes)
{
    float g[16];
    std::memcpy(g, GetGlobalMatrix(), sizeof(g));
    // The bounds hold low and high values in pairs for x, y and z. The axes are written as three
    // rows: facing x up, facing, up.
    const float* b = m_Bounds.m_afBox;
    const float centre[3] = {(b[0] + b[1]) / 2.0f, (b[2] + b[3]) / 2.0f, (b[4] + b[5]) / 2.0f};
    const float c1[3] = {b[0], b[2], b[4]}, c2[3] = {b[1], b[3], b[5]};
    KxTransformPoint(pCentre, centre, g);
    GetBoxHalfExtents(pHalf, c1, c2, g);
    float f[3], u[3];
    GetPosition(nullptr, f, u);
    KxCrossVector3(pAxes, f, u);
    std::memcpy(pAxes + 3, f, sizeof(f));
    std::memcpy(pAxes + 6, u, sizeof(u));
}

void iL3DNode::QueryLastCollision(float* pFirst, float* pSecond)
{
    if (pFirst)
        std::memcpy(pFirst, s_afLastCollision[0], sizeof(s_afLastCollision[0]));
    if (pSecond)
        std::memcpy(pSecond, s_afLastCollision[1], sizeof(s_afLastCollision[1]));
}

int iL3DNode::PerformCollision()
{
    // Tests from cheap to costly: distance of the centres, then the oriented boxes, then triangles
    // where a mode asks for them. Ends at the first partner touched, so list order decides which
    // one is reported.
    if (m_iCollisionCount == 0)
        return 0;
    float c[3], e[3], a[9];
    GetOrientedBox(c, e, a);
    const float fRadius = BoxRadius(e);
    for (int i = 0; i < m_iCollisionCount; ++i)
    {
        const iL3DCollisionEntry entry = m_pCollisionPartners[i];
        iL3DNode* q = entry.m_pNode;
        // The scenes are compared again here because a node may have changed scene since the pair
        // was registered.
        if (!q || q->m_pScene != m_pScene)
            continue;
        float qc[3], qe[3], qa[9];
        q->GetOrientedBox(qc, qe, qa);
        const float dx = c[0] - qc[0], dy = c[1] - qc[1], dz = c[2] - qc[2];
        if (std::sqrt(dx * dx + dy * dy + dz * dz) > fRadius + BoxRadius(qe))
            continue;
        if (!KxTestBoxBox(c, qc, e, qe, a, qa))
            continue;
        const int iOwn = entry.m_iOwnMode, iPartner = entry.m_iPartnerMode;
        // The boxes are already known to overlap, which settles this case. No triangle is
        // involved, so the recorded contact stays as it was.
        if (iOwn == NODE_COLLISION && iPartner == NODE_COLLISION)
            return 1;
        if (iOwn == NODE_COLLISION && iPartner == POLYGON_COLLISION)
        {
            if (ForEachWorldTriangle(
                    q,
                    [&](const iL3DElement*, const iL3DMesh& m, int t, float(*tc)[3], const float* g)
                    {
                        if (!KxTestTriangleBox(tc[0], tc[1], tc[2], c, e, a))
                            return false;
                        RecordCollision(m, t, g);
                        return true;
                    }))
                return 1;
        }
        else if (iOwn == POLYGON_COLLISION && iPartner == NODE_COLLISION)
        {
            // Here this node's triangles meet the partner's box. No partner triangle is known, so
            // nothing is recorded.
            if (ForEachWorldTriangle(
                    this, [&](const iL3DElement*, const iL3DMesh&, int, float(*tc)[3], const float*)
                    { return KxTestTriangleBox(tc[0], tc[1], tc[2], qc, qe, qa) != 0; }))
                return 1;
        }
        else if (iOwn == POLYGON_COLLISION && iPartner == POLYGON_COLLISION)
        {
            if (ForEachWorldTriangle(
                    q,
                    [&](const iL3DElement*, const iL3DMesh& m, int t, float(*pc)[3], const float* g)
                    {
                        // Runs through all of this node's triangles for each partner triangle
                        // until one touches: 500 against 200 can mean 100000 tests, which is why
                        // the box tests come first.
                        const bool bTouch = ForEachWorldTriangle(
                            this,
                            [&](const iL3DElement*, const iL3DMesh&, int, float(*oc)[3], const float*) {
                                return KxTestTriangleTriangle(pc[0], pc[1], pc[2], oc[0], oc[1], oc[2]) != 0;
                            });
                        if (bTouch)
                            RecordCollision(m, t, g);
                        return bTouch;
                    }))
                return 1;
        }
    }
    return 0;
}

int iL3DNode::TestMoveCollision(const float* pOffset)
{
    if (!pOffset)
        return 0;
    bool bAnyFlag = false;
    // Without a flagged partner the corner transforms are not worth doing, and the move is left to
    // the overlap test in Step.
    for (int i = 0; i < m_iCollisionCount; ++i)
        bAnyFlag = bAnyFlag || m_pCollisionPartners[i].m_iFlag;
    if (!bAnyFlag)
        return 0;
    float g[16];
    std::memcpy(g, GetGlobalMatrix(), sizeof(g));
    const float* b = m_Bounds.m_afBox;
    float points[9][3];
    for (int k = 0; k < 8; ++k)
    {
        // The bits of k choose the low or high side for x, y and z: k = 5 takes high x, low y and
        // high z, that is b[1], b[2] and b[5].
        const float corner[3] = {b[(k & 4) ? 1 : 0], b[(k & 2) ? 3 : 2], b[(k & 1) ? 5 : 4]};
        KxTransformPoint(points[k], corner, g);
    }
    const float centre[3] = {(b[0] + b[1]) / 2.0f, (b[2] + b[3]) / 2.0f, (b[4] + b[5]) / 2.0f};
    KxTransformPoint(points[8], centre, g);
    for (int i = 0; i < m_iCollisionCount; ++i)
    {
        const iL3DCollisionEntry& entry = m_pCollisionPartners[i];
        iL3DNode* q = entry.m_pNode;
        if (!entry.m_iFlag || !q || q->m_pScene != m_pScene)
            continue;
        float qc[3], qe[3], qa[9];
        q->GetOrientedBox(qc, qe, qa);
        for (const float* point : points)
        {
            // Each corner and the centre draws a segment along the world offset, and touching the
            // partner's box with any of them counts as a hit. The collision modes play no part
            // here.
            const float moved[3] = {point[0] + pOffset[0], point[1] + pOffset[1], point[2] + pOffset[2]};
            if (KxTestSegmentBox(point, moved, qc, qa, qe))
                return 1;
        }
    }
    return 0;
}

int iL3DNode::SetCollisionWithCharacter(uint32_t uCharacter, int iOwnMode, int iCharacterMode, int bOwnFlag,
                                        int bCharacterFlag)
{
    iL3DCharacter* pCharacter = KxFindCharacter(uCharacter);
    // The character becomes the owning side of the call, so both modes and both flags change
    // places. An unknown character gives 0.
    return pCharacter ? pCharacter->SetCollisionWithNode(KxGetNodeID(this), iCharacterMode, iOwnMode, bCharacterFlag,
                                                         bOwnFlag)
                      : 0;
}

int iL3DNode::ReleaseCollisionWithCharacter(uint32_t uCharacter)
{
    iL3DCharacter* pCharacter = KxFindCharacter(uCharacter);
    return pCharacter ? pCharacter->ReleaseCollisionWithNode(KxGetNodeID(this)) : 0;
}
