/*
 * Spawns particles from an emitter's position with randomised velocity, life, mass and bounce,
 * moves them under force fields and bounces them off collision partners. NextStep drives both
 * halves: in each slice the particle node steps first and emission follows, so a fresh particle
 * first moves in the next slice. A particle occupies one slot of the record array, and its board
 * is made by AddParticle and removed by KillParticle. Step integrates a live slot, lets
 * CollideParticle correct the motion, copies the result to the board and then ages the slot.
 * Without an attached particle node nothing is spawned or moved.
 */
#include "engine/objects/iL3DEmitter.h"

#include "engine/objects/KxIntersect.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DForceField.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <cmath>
#include <cstring>

namespace
{
// A draw in [-1, 1] in steps of 1/64.
float Draw()
{
    // A drawn 32 becomes 0.5; callers multiply by their variation, which gives plus or minus at
    // most that amount.
    return static_cast<float>(KxRandomInteger(-64, 64, 65)) / 64.0f;
}

float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void DropField(iLSyList* pList, const iL3DNode* pField)
{
    // A null list, or a field that is not in the list, changes nothing. The entry is unlinked
    // before it is freed, so the list is not left pointing at freed memory.
    if (iLSyListNode* e = pList ? pList->Find(pField) : nullptr)
    {
        pList->Remove(e);
        delete e;
    }
}
} // namespace

// ---------------------------------------------------------------- emitter

iL3DEmitter::iL3DEmitter(iL3DScene* pScene) : iL3DNode(pScene)
{
    m_iKind = KX_NODE_EMITTER;
    m_iViewCheck = 0;
}

// Emit draws the life as fLife plus or minus up to fVariation, with 0 as the floor. Particles
// already spawned keep the life they were given.
void iL3DEmitter::SetParticleInitLife(float fLife, float fVariation)
{
    m_fLife = fLife;
    m_fLifeVariation = fVariation;
}

void iL3DEmitter::SetParticleInitMass(float fMass, float fVariation)
{
    m_fMass = fMass;
    m_fMassVariation = fVariation;
}

void iL3DEmitter::SetParticleInitBounceRate(float fRate, float fVariation)
{
    m_fBounceRate = fRate;
    m_fBounceVariation = fVariation;
}

void iL3DEmitter::SetParticleInitVelocity(const float* pBase, float fSpeed, float fVariation)
{
    if (pBase)
        std::memcpy(m_afBaseVelocity, pBase, sizeof(m_afBaseVelocity));
    m_fSpeed = fSpeed;
    m_fSpeedVariation = fVariation;
}

void iL3DEmitter::SetRegionVariables(const float* pRegion)
{
    if (pRegion)
        std::memcpy(m_afRegion, pRegion, sizeof(m_afRegion));
}

void iL3DEmitter::Emit(float fStep)
{
    float P[3], F[3], U[3], S[3];
    GetPosition(P, F, U);
    KxCross(S, F, U);
    // The count is truncated: ten per frame at a step of 0.25 gives 2, and at 0.05 the resulting 0
    // is raised to 1. The number of slices therefore changes the total emitted over a frame.
    int n = static_cast<int>(static_cast<float>(m_iParticlesPerFrame) * fStep);
    if (n == 0)
        n = 1;
    for (int i = 0; i < n; ++i)
    {
        // The facing is scaled by the speed, the base velocity is added without rotation, and each
        // axis has its own draw. Facing (0, 0, 1), speed 10, variation 1 and no base velocity give
        // z in 9..11 and x and y in -1..1.
        float v[3], p[3];
        for (int k = 0; k < 3; ++k)
            v[k] = F[k] * m_fSpeed + m_afBaseVelocity[k] + Draw() * m_fSpeedVariation;
        // Each axis is jittered separately, so the points fill a cube of half-side m_afRegion[0];
        // the second region value is not used for this type.
        if (m_iType == EMITTER_POINT)
            for (int k = 0; k < 3; ++k)
                p[k] = P[k] + Draw() * m_afRegion[0];
        else if (m_iType == EMITTER_PLANE)
        {
            // Both offsets are drawn once, before the axis loop, so the three coordinates share
            // them and the point stays in the plane of S and U. Drawing inside the loop would
            // scatter it off the plane.
            const float r1 = Draw();
            const float r2 = Draw();
            for (int k = 0; k < 3; ++k)
                p[k] = P[k] + r1 * m_afRegion[0] * S[k] + r2 * m_afRegion[1] * U[k];
        }
        else
            std::memcpy(p, P, sizeof(p));
        // The floor matters when the variation exceeds the value: life 1 with variation 3 can draw
        // -2, which becomes 0. Such a particle still gets one move before Step kills it.
        const float fLife = std::fmax(Draw() * m_fLifeVariation + m_fLife, 0.0f);
        const float fMass = std::fmax(Draw() * m_fMassVariation + m_fMass, 0.0f);
        const float fBounce = std::fmax(Draw() * m_fBounceVariation + m_fBounceRate, 0.0f);
        // When no slot is dead AddParticle returns -1 and this particle is simply dropped.
        if (m_pParticles)
            m_pParticles->AddParticle(p, v, fLife, fMass, fBounce);
    }
}

void iL3DEmitter::NextStep(float fStep, int iSlices)
{
    for (int i = 0; i < iSlices; ++i)
    {
        // A zero or negative slice count does not enter the loop, so the divisor here is at least
        // 1.
        const float dt = fStep / static_cast<float>(iSlices);
        if (m_pParticles)
            m_pParticles->Step(dt);
        if (m_iAutoEmit)
            Emit(dt);
    }
}

void iL3DEmitter::ApplyParticleLocalForce(iL3DForceField* pField)
{
    if (!pField || !m_pParticles || pField->GetScope() == 2)
        return;
    // A field is listed at most once; a second entry would make Step add its force twice.
    iLSyList* pList = m_pParticles->m_pLocalForceFields;
    if (!pList->Find(pField))
        pList->Append(new iLSyListNode(pField));
}

void iL3DEmitter::RemoveParticleLocalForce(iL3DForceField* pField)
{
    if (!pField || !m_pParticles || pField->GetScope() == 2)
        return;
    DropField(m_pParticles->m_pLocalForceFields, pField);
}

// ---------------------------------------------------------------- particle node

iL3DParticle::iL3DParticle(iL3DScene* pScene) : iL3DNode(pScene), m_Records(100)
{
    m_iKind = KX_NODE_PARTICLE;
    m_iViewCheck = 0;
}

iL3DParticle::~iL3DParticle()
{
    // The material was created through the scene's host and has to be released through it, so this
    // needs the scene to be alive still.
    if (m_iMaterial >= 0 && m_pScene && m_pScene->GetHost())
        m_pScene->GetHost()->DeleteMaterial(m_iMaterial);
    m_iMaterial = -1;
    // The boards go with the node's other elements.
}

iL3DParticle::Record* iL3DParticle::GetRecord(int iSlot)
{
    return iSlot >= 0 && iSlot < GetMaxParticles() ? &m_Records[static_cast<std::size_t>(iSlot)] : nullptr;
}

void iL3DParticle::SetMaxParticles(int n)
{
    if (n < 0)
        n = 0;
    // A board of a dropped slot would otherwise stay in the node with nothing to move or remove it.
    for (int i = n; i < GetMaxParticles(); ++i)
        KillParticle(i);
    // Resizing can move the records, so pointers from GetRecord or QueryParticle must be fetched
    // again afterwards. The kills above come first because KillParticle reaches only slots inside
    // the current size.
    m_Records.resize(static_cast<std::size_t>(n));
}

int iL3DParticle::AddParticle(const float* pPosition, const float* pVelocity, float fLife, float fMass,
                              float fBounce)
{
    // Takes the lowest dead slot, so freed slots are refilled before higher ones are touched.
    int iSlot = 0;
    while (iSlot < GetMaxParticles() &&
           m_Records[static_cast<std::size_t>(iSlot)].m_iStatus != KX_PARTICLE_DEAD)
        ++iSlot;
    if (iSlot >= GetMaxParticles())
        return -1;
    // Filling slot 4 for the first time makes this 5; killing particles does not lower it.
    if (iSlot >= m_iUsed)
        m_iUsed = iSlot + 1;
    Record& r = m_Records[static_cast<std::size_t>(iSlot)];
    r.m_iStatus = KX_PARTICLE_ALIVE;
    r.m_fLife = fLife;
    r.m_fMass = fMass;
    if (pPosition)
        std::memcpy(r.m_afPosition, pPosition, sizeof(r.m_afPosition));
    if (pVelocity)
        std::memcpy(r.m_afVelocity, pVelocity, sizeof(r.m_afVelocity));
    r.m_fBounceRate = fBounce;

    // The board is built from the position stored just above, and it must exist before the two
    // setters below, which return early for a slot without one.
    r.m_pBoard = ParticleBoard(r.m_afPosition, m_fBoardWidth, m_fBoardHeight, m_afInitColour);
    SetParticleOpacity(iSlot, m_fInitOpacity);
    SetParticleColor(iSlot, m_afInitColour[0], m_afInitColour[1], m_afInitColour[2]);
    return iSlot;
}

void iL3DParticle::KillParticle(int iSlot)
{
    Record* r = GetRecord(iSlot);
    // A slot that is already dead is left alone, which lets Reset and SetMaxParticles run over
    // slots without checking them.
    if (!r || r->m_iStatus != KX_PARTICLE_ALIVE)
        return;
    r->m_iStatus = KX_PARTICLE_DEAD;
    if (r->m_pBoard)
    {
        // DeleteCurrentElement works on the node's current element, so the board is selected
        // first. Afterwards the selection moves to the last element, so that it does not stay on
        // the deleted board.
        m_pCurrentElement = r->m_pBoard;
        DeleteCurrentElement();
        r->m_pBoard = nullptr;
        m_pCurrentElement = m_pLastElement;
        m_iGeometryChanged = 1;
    }
}

void iL3DParticle::Reset()
{
    for (int i = 0; i < GetMaxParticles(); ++i)
        KillParticle(i);
}

// Board pointers stop being valid when the particle dies, the others when the slot array is
// resized. Writing colour or opacity through them does not set m_iColourChanged, as the setters
// do.
void* iL3DParticle::QueryParticle(int iSlot, int iItem)
{
    Record* r = GetRecord(iSlot);
    if (!r)
        return nullptr;
    auto* pBoard = r->m_pBoard ? static_cast<iL3DBoard*>(r->m_pBoard->m_pData) : nullptr;
    switch (iItem)
    {
    case PARTICLE_POSITION:
        return r->m_afPosition;
    case PARTICLE_VELOCITY:
        return r->m_afVelocity;
    case PARTICLE_ACCELERATION:
        return r->m_afAcceleration;
    case PARTICLE_LIFE:
        return &r->m_fLife;
    case PARTICLE_STATUS:
        return &r->m_iStatus;
    case PARTICLE_BOARD_OPACITY:
        return pBoard ? &pBoard->m_fOpacity : nullptr;
    case PARTICLE_BOARD_COLOR:
        return pBoard ? pBoard->m_afColour : nullptr;
    default:
        return nullptr;
    }
}

void iL3DParticle::SetParticleOpacity(int iSlot, float fOpacity)
{
    Record* r = GetRecord(iSlot);
    if (!r || !r->m_pBoard)
        return;
    auto* pBoard = static_cast<iL3DBoard*>(r->m_pBoard->m_pData);
    // The comparison needs the old value, so it comes before the store. Differences up to 0.001
    // are stored without raising the flag, and the flag is only raised here, not cleared.
    if (std::fabs(fOpacity - pBoard->m_fOpacity) > 0.001f)
        pBoard->m_iColourChanged = 1;
    pBoard->m_fOpacity = fOpacity;
}

void iL3DParticle::SetParticleColor(int iSlot, float r, float g, float b)
{
    Record* pRecord = GetRecord(iSlot);
    if (!pRecord || !pRecord->m_pBoard)
        return;
    auto* pBoard = static_cast<iL3DBoard*>(pRecord->m_pBoard->m_pData);
    const float c[3] = {r, g, b};
    for (int k = 0; k < 3; ++k)
        if (std::fabs(c[k] - pBoard->m_afColour[k]) > 0.001f)
            pBoard->m_iColourChanged = 1;
    std::memcpy(pBoard->m_afColour, c, sizeof(c));
}

void iL3DParticle::SetInitColor(float r, float g, float b)
{
    m_afInitColour[0] = r;
    m_afInitColour[1] = g;
    m_afInitColour[2] = b;
}

int iL3DParticle::SetBoardData(float fWidth, float fHeight, const float* pColour, const char* pMaterial,
                               int iTextureCount, int bColourKey, int iKeyRed, int iKeyGreen, int iKeyBlue)
{
    static const float kNone[3] = {0.0f, 0.0f, 0.0f};
    iLSyGameWorld* pWorld = m_pScene ? m_pScene->GetHost() : nullptr;
    // The colour key travels in the alpha word, as boards of plain nodes carry it.
    m_iMaterial = pWorld ? pWorld->CreateMaterial(pMaterial, iTextureCount, kNone, kNone, kNone, 10.0f, kNone,
                                                  bColourKey, iKeyRed, iKeyGreen, iKeyBlue, nullptr, 0, 0)
                         : -1;
    // Size and colour are read when AddParticle builds a board; boards already showing keep
    // theirs.
    m_fBoardWidth = fWidth;
    m_fBoardHeight = fHeight;
    if (pColour)
        std::memcpy(m_afInitColour, pColour, sizeof(m_afInitColour));
    return m_iMaterial;
}

void iL3DParticle::Step(float fStep)
{
    for (int i = 0; i < GetMaxParticles(); ++i)
    {
        Record& r = m_Records[static_cast<std::size_t>(i)];
        if (r.m_iStatus != KX_PARTICLE_ALIVE)
            continue;
        // Forces add up over the scene's fields and then the local ones, so the sum has to start
        // from zero in each step.
        std::memset(r.m_afForce, 0, sizeof(r.m_afForce));
        for (iLSyList* pList : {static_cast<iLSyList*>(m_pScene ? m_pScene->GetForceFieldList() : nullptr),
                                m_pLocalForceFields})
            for (iLSyListNode* e = pList ? pList->GetHead() : nullptr; e; e = e->GetNext())
                static_cast<iL3DForceField*>(e->GetItem())->Apply(r.m_afPosition, r.m_afForce);
        // A nearly massless particle skips the division and keeps the acceleration its slot
        // already holds.
        if (r.m_fMass > 0.00001f)
            for (int k = 0; k < 3; ++k)
                r.m_afAcceleration[k] = r.m_afForce[k] / r.m_fMass;
        for (int k = 0; k < 3; ++k)
        {
            // The velocity is updated first and the new one moves the particle: at rest with
            // acceleration 2 and step 0.5, velocity becomes 1 and the move is 0.5. The old
            // position is saved in between as the start of the collision segment.
            r.m_afVelocity[k] += fStep * r.m_afAcceleration[k];
            r.m_afOldPosition[k] = r.m_afPosition[k];
            r.m_afPosition[k] += fStep * r.m_afVelocity[k];
        }
        // A bounce can send the particle into another partner, so passes repeat while motion is
        // left. The limit of 6 ends the loop for a particle caught between close surfaces.
        for (int iPass = 0; iPass < 6 && CollideParticle(i); ++iPass)
        {
        }
        if (r.m_pBoard)
            std::memcpy(static_cast<iL3DBoard*>(r.m_pBoard->m_pData)->m_afPosition, r.m_afPosition,
                        sizeof(r.m_afPosition));
        // Life is counted in the same unit as fStep and is reduced last, so a particle that
        // expires has already made its final move.
        r.m_fLife -= fStep;
        if (r.m_fLife <= 0.0f)
            KillParticle(i);
    }
    // One update after the loop covers all boards moved in this step.
    Update(UPDATE_WHOLE_NODE | UPDATE_BOARD_POSITION_ONLY, 0);
}

// ---------------------------------------------------------------- collision response

int iL3DParticle::CollideParticle(int iSlot)
{
    Record* r = GetRecord(iSlot);
    if (!r || r->m_iStatus != KX_PARTICLE_ALIVE)
        return 0;
    float A[3], B[3];
    // Partners are tested in world space, while the responses write the world-space hit straight
    // back into the record. This relies on the node's global matrix leaving points unchanged.
    const float* g = GetGlobalMatrix();
    KxTransformPoint(A, r->m_afOldPosition, g);
    KxTransformPoint(B, r->m_afPosition, g);
    for (int i = 0; i < m_iCollisionCount; ++i)
    {
        iL3DNode* pPartner = m_pCollisionPartners[i].m_pNode;
        if (!pPartner || pPartner->m_pScene != m_pScene)
            continue;
        float c[3], e[3], a[9];
        pPartner->GetOrientedBox(c, e, a);
        int iResult = -1;
        if (m_pCollisionPartners[i].m_iPartnerMode == NODE_COLLISION)
            iResult = CollideWithBox(*r, A, B, c, e, a);
        else if (m_pCollisionPartners[i].m_iPartnerMode == POLYGON_COLLISION)
        {
            // The box test cheaply rejects partners the segment misses before their faces are
            // walked.
            if (!KxTestSegmentBox(A, B, c, a, e))
                continue;
            iResult = CollideWithTriangles(*r, pPartner, A, B);
        }
        // The first partner in list order that reports contact decides the pass, even if a later
        // one is nearer.
        if (iResult >= 0)
            return iResult;
    }
    return 0;
}

// -1: no contact with this partner; otherwise the pass's result.
int iL3DParticle::CollideWithBox(Record& r, const float* A, const float* B, const float* pCentre,
                                 const float* pHalf, const float* pAxes)
{
    float points[6];
    int iCount = 0;
    if (!KxClipSegmentBox(A, B, pCentre, pAxes, pHalf, points, &iCount) || iCount == 0)
        return -1;
    const float* H = points;
    // After a bounce the old position lies on the surface, so the first clip point can be the
    // start itself. With no second point the particle merely touches the box there and the pass
    // ends; otherwise the second point is the hit.
    if (std::fabs(H[0] - A[0]) < 0.00001f && std::fabs(H[1] - A[1]) < 0.00001f &&
        std::fabs(H[2] - A[2]) < 0.00001f)
    {
        if (iCount == 1)
            return 0;
        H = points + 3;
    }
    float N[3] = {};
    const float d[3] = {H[0] - pCentre[0], H[1] - pCentre[1], H[2] - pCentre[2]};
    for (int k = 0; k < 3; ++k)
    {
        // The hit is measured along each box axis to find the faces it lies on. A hit on an edge
        // collects two axes, for example (1, 1, 0), which normalises to about (0.71, 0.71, 0).
        const float* axis = pAxes + 3 * k;
        const float p = Dot(d, axis);
        const float fSign = std::fabs(p - pHalf[k]) < 0.00001f   ? 1.0f
                            : std::fabs(p + pHalf[k]) < 0.00001f ? -1.0f
                                                                 : 0.0f;
        for (int j = 0; j < 3; ++j)
            N[j] += fSign * axis[j];
    }
    KxNormalizeVector3(N);
    // Bounce 0 removes the velocity along the normal and leaves sliding; 1 mirrors it. With normal
    // speed -4 and bounce 0.5, k is 1.5 and the result is -4 + 6 = 2.
    const float k = r.m_fBounceRate + 1.0f;
    const float vn = Dot(r.m_afVelocity, N);
    float q = 0.0f;
    for (int j = 0; j < 3; ++j)
    {
        r.m_afVelocity[j] -= N[j] * vn * k;
        q += (r.m_afPosition[j] - H[j]) * N[j];
    }
    // This needs the full q, the distance travelled past the hit along the normal, so it cannot be
    // merged into the loop above. With q -0.2 and bounce 1 the particle ends 0.2 outside.
    for (int j = 0; j < 3; ++j)
    {
        r.m_afPosition[j] -= N[j] * q * k;
        r.m_afOldPosition[j] = H[j];
    }
    return std::fabs(q) >= 0.00001f ? 1 : 0;
}

int iL3DParticle::CollideWithTriangles(Record& r, iL3DNode* pPartner, const float* A, const float* B)
{
    float d[3];
    for (int j = 0; j < 3; ++j)
        d[j] = r.m_afPosition[j] - r.m_afOldPosition[j];
    const float L = Dot(d, d);
    // The start value lies above 1, the end of the segment, so the first hit found replaces it.
    float tmin = 1.1f, N[3] = {};
    int iHits = 0;
    const float* g = pPartner->GetGlobalMatrix();
    for (iL3DElement* e = pPartner->GetFirstElement(); e; e = e->m_pNext)
    {
        if (e->m_iKind != INDEXED_TRIANGLE || !e->m_pData)
            continue;
        const auto* pMesh = static_cast<const iL3DMesh*>(e->m_pData);
        if (!pMesh->m_pVertices)
            continue;
        for (int f = 0; f < pMesh->m_iFaceCount && f < static_cast<int>(pMesh->m_Faces.size()); ++f)
        {
            float V[3][3];
            bool bValid = true;
            for (int c = 0; c < 3; ++c)
            {
                const int iVertex = pMesh->m_Faces[static_cast<std::size_t>(f)].m_aiVertex[c];
                // A face naming a vertex outside the current frame's vertices is skipped whole.
                if (iVertex < 0 || iVertex >= pMesh->m_iVertexCount)
                {
                    bValid = false;
                    break;
                }
                KxTransformPoint(
                    V[c], pMesh->m_pVertices + static_cast<std::size_t>(iVertex) * pMesh->m_iStride, g);
            }
            if (!bValid)
                continue;
            float fR = 0.0f;
            if (KxSqrDistanceSegmentTriangle(A, B, V[0], V[1], V[2], &fR, nullptr, nullptr) >= 0.00001f)
                continue;
            // Contact at the start of the motion means the particle is leaving or resting on this
            // face. That ends the whole pass, even when an earlier face was already hit, and keeps
            // a bounce from being repeated on the same face.
            if (fR * L <= 0.00001f)
                return 0;
            ++iHits;
            if (fR < tmin)
            {
                tmin = fR;
                if (pMesh->m_FaceNormals.size() >= static_cast<std::size_t>(f + 1) * 3)
                    std::memcpy(N, &pMesh->m_FaceNormals[static_cast<std::size_t>(f) * 3], sizeof(N));
                else
                    KxTriangleNormal(N, V[0], V[1], V[2]);
            }
        }
    }
    if (iHits == 0)
        return -1;
    const float k = r.m_fBounceRate + 1.0f;
    const float vn = Dot(r.m_afVelocity, N);
    // The share of the motion beyond the nearest hit. For d (0, -2, 0) and tmin 0.75 it is 0.25;
    // with an upward normal q is -0.5, and bounce 0 lifts the particle 0.5 back onto the surface.
    // The normal enters each product twice, so its sign does not matter.
    const float fRest = 1.0f - tmin;
    float q = 0.0f;
    for (int j = 0; j < 3; ++j)
    {
        r.m_afVelocity[j] -= N[j] * vn * k;
        r.m_afOldPosition[j] = r.m_afPosition[j] - fRest * d[j];
        q += fRest * d[j] * N[j];
    }
    for (int j = 0; j < 3; ++j)
        r.m_afPosition[j] -= N[j] * q * k;
    return fRest * L >= 0.00001f ? 1 : 0;
}
