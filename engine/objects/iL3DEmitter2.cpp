/*
 * Runs an emitter that owns its particles in one fixed pool and advances them in whole frames.
 * Dead slots form a linked free list: Emit and BornParticle take from its head and KillParticle
 * puts back, while indices stay valid until the pool is replaced. SetMaxParticles must be called
 * before anything can be born, and calling it again discards all particles. NextFrame emits,
 * removes expired particles, collects forces from the scene's and the emitter's own
 * second-generation fields, and moves the rest.
 */
#include "engine/objects/iL3DEmitter2.h"

#include "KLib/Utility/GUtRand.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DForceField.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/iL3DScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
// Every field is applied as many times per step as there are whole frames in the call, so a call of n
// frames pushes n times harder in each of its n steps. Scripts were tuned with this; false applies
// each field once per step.
constexpr bool kFieldsRepeatPerCallFrame = true;
} // namespace

iL3DEmitter2::iL3DEmitter2(iL3DScene* pScene) : iL3DNode(pScene)
{
    m_iKind = KX_NODE_EMITTER2;
    m_pLocalFields = new iLSyList;
}

iL3DEmitter2::~iL3DEmitter2()
{
    delete[] m_pPool;
    m_pPool = m_pFree = nullptr;
    delete m_pLocalFields;
}

void iL3DEmitter2::SetType(int iType)
{
    m_iType = iType;
    // A plane without any extent gets 100 in both directions. A region set after this call is
    // taken as given, even if it is zero.
    if (iType == 2 && std::fabs(m_afRegion[0]) < KX_TINY && std::fabs(m_afRegion[1]) < KX_TINY)
        m_afRegion[0] = m_afRegion[1] = 100.0f;
}

void iL3DEmitter2::SetMaxParticles(int n)
{
    delete[] m_pPool;
    m_pPool = m_pFree = nullptr;
    m_iMaxParticles = 0;
    m_iActiveParticles = 0;
    m_iCursor = 0;
    if (n <= 0)
        return;
    // A pool too large to allocate leaves the emitter without one.
    m_pPool = new (std::nothrow) Particle[static_cast<std::size_t>(n)]();
    if (!m_pPool)
        return;
    // Links the slots in ascending order, 0 to 1 to 2 for n = 3, and the last keeps its initial
    // link as the end of the list. The first births therefore get indices 0, 1, 2.
    for (int i = 0; i + 1 < n; ++i)
        m_pPool[i].m_pNextFree = &m_pPool[i + 1];
    m_pFree = m_pPool;
    m_iMaxParticles = n;
}

void iL3DEmitter2::SetSamplingRate(int n)
{
    m_iSamplingRate = n;
    m_fSamplingStep = 1.0f / static_cast<float>(n);
}

void iL3DEmitter2::SetRegionVariables(const float* pValues, int iCount)
{
    if (!pValues || iCount <= 0)
        return;
    // A shorter array replaces only the leading values, and surplus values are ignored.
    std::memcpy(m_afRegion, pValues,
                static_cast<std::size_t>(std::min(iCount, KX_REGION_VARIABLES)) * sizeof(float));
}

void iL3DEmitter2::GetRegionVariables(float* pValues, int iCount) const
{
    if (!pValues || iCount <= 0)
        return;
    std::memcpy(pValues, m_afRegion,
                static_cast<std::size_t>(std::min(iCount, KX_REGION_VARIABLES)) * sizeof(float));
}

iL3DEmitter2::Particle* iL3DEmitter2::GetParticle(int i)
{
    // Only the range is checked: dead slots are returned too, so the accessors below work on them
    // as well.
    return (m_pPool && i >= 0 && i < m_iMaxParticles) ? &m_pPool[i] : nullptr;
}

namespace
{
int Put3(float* pTo, const float* pFrom)
{
    if (pFrom)
        std::memcpy(pTo, pFrom, 3 * sizeof(float));
    // A null source still counts as success; the accessors' result tells whether the index was
    // valid, not whether data was copied.
    return 1;
}
} // namespace

int iL3DEmitter2::SetParticlePosition(int i, const float* p)
{
    Particle* r = GetParticle(i);
    return r ? Put3(r->m_afPosition, p) : 0;
}

int iL3DEmitter2::GetParticlePosition(int i, float* p) const
{
    const Particle* r = const_cast<iL3DEmitter2*>(this)->GetParticle(i);
    // Put3 checks only its source, so a null destination has to be caught here.
    return r ? (p ? Put3(p, r->m_afPosition) : 1) : 0;
}

int iL3DEmitter2::SetParticleOldPosition(int i, const float* p)
{
    Particle* r = GetParticle(i);
    return r ? Put3(r->m_afOldPosition, p) : 0;
}

int iL3DEmitter2::GetParticleOldPosition(int i, float* p) const
{
    const Particle* r = const_cast<iL3DEmitter2*>(this)->GetParticle(i);
    return r ? (p ? Put3(p, r->m_afOldPosition) : 1) : 0;
}

int iL3DEmitter2::SetParticleVelocity(int i, const float* v)
{
    Particle* r = GetParticle(i);
    return r ? Put3(r->m_afVelocity, v) : 0;
}

int iL3DEmitter2::GetParticleVelocity(int i, float* v) const
{
    const Particle* r = const_cast<iL3DEmitter2*>(this)->GetParticle(i);
    return r ? (v ? Put3(v, r->m_afVelocity) : 1) : 0;
}

int iL3DEmitter2::SetParticleMass(int i, float fMass)
{
    Particle* r = GetParticle(i);
    if (!r)
        return 0;
    r->m_fMass = fMass;
    return 1;
}

int iL3DEmitter2::GetParticleMass(int i, float* pMass) const
{
    const Particle* r = const_cast<iL3DEmitter2*>(this)->GetParticle(i);
    if (!r)
        return 0;
    if (pMass)
        *pMass = r->m_fMass;
    return 1;
}

iL3DEmitter2::Particle* iL3DEmitter2::TakeFree()
{
    // Returns null when the pool is used up or absent. The caller must mark the slot alive and
    // raise m_iActiveParticles itself.
    Particle* r = m_pFree;
    if (r)
    {
        m_pFree = r->m_pNextFree;
        r->m_pNextFree = nullptr;
    }
    return r;
}

int iL3DEmitter2::BornParticle(float fLife, float fMass, float fUserValue)
{
    Particle* r = TakeFree();
    if (!r)
        return -1;
    // Position and velocity are left as the slot holds them, so the caller sets them through the
    // returned index.
    r->m_iAlive = 1;
    r->m_fLife = fLife;
    r->m_fMass = fMass;
    r->m_fUserValue = fUserValue;
    ++m_iActiveParticles;
    return static_cast<int>(r - m_pPool);
}

void iL3DEmitter2::KillParticle(int i)
{
    Particle* r = GetParticle(i);
    // Killing a dead slot again would link it into the free list twice and lower the count
    // wrongly.
    if (!r || r->m_iAlive != 1)
        return;
    *r = Particle{};
    // The link is written after the reset, which would otherwise wipe it. The slot goes to the
    // head of the list and is the next one reused.
    r->m_pNextFree = m_pFree;
    m_pFree = r;
    --m_iActiveParticles;
}

int iL3DEmitter2::TraverseParticles(int* pIndex, float* pPosition)
{
    // The cursor persists between calls: with slots 1 and 4 alive, three calls give 1, 4 and then
    // a return of 0. It stays at the end until it is reset, as SetMaxParticles does.
    for (; m_pPool && m_iCursor >= 0 && m_iCursor < m_iMaxParticles; ++m_iCursor)
    {
        const Particle& r = m_pPool[m_iCursor];
        if (r.m_iAlive != 1)
            continue;
        if (pIndex)
            *pIndex = m_iCursor;
        if (pPosition)
            std::memcpy(pPosition, r.m_afPosition, sizeof(r.m_afPosition));
        // Advanced by hand because returning skips the loop's own increment; otherwise the next
        // call would report the same particle.
        ++m_iCursor;
        return 1;
    }
    return 0;
}

void iL3DEmitter2::AddLocalForceField(iL3DNode* pField)
{
    // Duplicates are accepted, so a field added twice is applied twice, and RemoveLocalForceField
    // takes out one entry per call.
    if (pField)
        m_pLocalFields->Append(new iLSyListNode(pField));
}

void iL3DEmitter2::RemoveLocalForceField(iL3DForceField2* pField)
{
    if (iLSyListNode* e = m_pLocalFields->Find(pField))
    {
        m_pLocalFields->Remove(e);
        delete e;
    }
}

void iL3DEmitter2::RemoveAllLocalForceField()
{
    m_pLocalFields->Clear();
}

void iL3DEmitter2::Emit(float fAmount)
{
    float P[3], D[3], U[3], S[3];
    GetGlobalFrame(P, D, U);
    KxCross(S, D, U);
    // The count is truncated and may be 0: five per frame gives 2 for half a frame and none for a
    // tenth.
    const int n = static_cast<int>(static_cast<float>(m_iParticlesPerFrame) * fAmount);
    for (int k = 0; k < n; ++k)
    {
        Particle* r = TakeFree();
        if (!r)
            break;
        r->m_iAlive = 1;
        r->m_fUserValue = 1.0f;
        r->m_fMass = 1.0f;
        r->m_fLife = m_fParticleLife;
        if (m_iLifeVariety != 0)
            r->m_fLife +=
                static_cast<float>(KxRandomInteger(-m_iLifeVariety, m_iLifeVariety, m_iLifeVariety));
        if (m_iType == 1)
        {
            for (float& v : r->m_afVelocity)
                v = static_cast<float>(KxRandomInteger(-64, 64, 65)) / 64.0f;
            std::memcpy(r->m_afPosition, P, sizeof(P));
        }
        else if (m_iType == 2)
        {
            r->m_afVelocity[0] = std::fabs(D[0]) >= KX_TINY ? static_cast<float>(GUtRand() % 5) / 5.0f : 0.0f;
            r->m_afVelocity[1] = std::fabs(D[1]) >= KX_TINY ? static_cast<float>(GUtRand() % 5) / 5.0f : 0.0f;
            r->m_afVelocity[2] = std::fabs(D[2]) >= KX_TINY ? static_cast<float>(GUtRand() % 5) * D[2] : 0.0f;
            // The extents are cut to whole numbers, so 2.7 spreads over -2..2. One pair of draws
            // serves all three coordinates, which keeps the point in the plane of S and U.
            const int r0 = static_cast<int>(m_afRegion[0]);
            const int r1 = static_cast<int>(m_afRegion[1]);
            const float a = static_cast<float>(KxRandomInteger(-r0, r0, r0 + 1));
            const float b = static_cast<float>(KxRandomInteger(-r1, r1, r1 + 1));
            for (int c = 0; c < 3; ++c)
                r->m_afPosition[c] = P[c] + a * S[c] + b * U[c];
        }
        ++m_iActiveParticles;
    }
}

void iL3DEmitter2::NextFrame(float fFrames)
{
    const int n = static_cast<int>(std::floor(fFrames));
    if (m_fLifetime > 0.0f)
    {
        // The elapsed time is tested before it is increased, so the call that crosses the limit
        // still runs in full: lifetime 10 at 8 elapsed accepts 5 more frames. After that particles
        // stop moving as well as being emitted. A lifetime of 0 or less sets no limit.
        if (m_fLifetime < m_fElapsed)
            return;
        m_fElapsed += fFrames;
    }
    const int iApplications = kFieldsRepeatPerCallFrame ? n : 1;
    iLSyList* pGlobal = m_pScene ? m_pScene->GetForceField2List() : nullptr;
    for (int step = 0; step < n; ++step)
    {
        // Emission comes before the loop, so new particles already move in this step.
        if (m_iAutoEmit)
            Emit(1.0f);
        for (int j = 0; j < m_iMaxParticles; ++j)
        {
            Particle& r = m_pPool[j];
            if (r.m_iAlive != 1)
                continue;
            // Expiry is checked before the move, so a particle born with life 3 moves three times
            // and is removed in the fourth step.
            if (r.m_fLife <= 0.0f)
            {
                KillParticle(j);
                continue;
            }
            r.m_fLife -= 1.0f;
            std::memcpy(r.m_afOldPosition, r.m_afPosition, sizeof(r.m_afPosition));
            r.m_afForce[0] = r.m_afForce[1] = r.m_afForce[2] = 0.0f;
            // With forces off the cleared force leaves the velocity unchanged and the particle
            // coasts.
            if (m_iBeForce)
            {
                Particle* pPool = m_pPool;
                for (iLSyList* pList : {pGlobal, m_pLocalFields})
                    for (iLSyListNode* e = pList ? pList->GetHead() : nullptr; e; e = e->GetNext())
                        for (int a = 0;
                             a < iApplications && static_cast<iL3DNode*>(e->GetItem())->m_iKind == KX_NODE_FORCEFIELD2;
                             ++a)
                        {
                            static_cast<iL3DForceField2*>(e->GetItem())->Apply(this, j);
                            // A callback that replaced the pool ends the step: r is gone.
                            if (m_pPool != pPool)
                                return;
                        }
            }
            for (int c = 0; c < 3; ++c)
            {
                // Mass multiplies the force, so mass 2 doubles the change in velocity. A step is
                // one frame, hence no time factor, and the new velocity is the one that moves the
                // particle.
                r.m_afForce[c] *= r.m_fMass;
                r.m_afVelocity[c] += r.m_afForce[c];
                r.m_afPosition[c] += r.m_afVelocity[c];
            }
        }
    }
    if (m_iAutoEmit)
    {
        // The fraction of a frame only emits: 2.5 frames make two steps, then half a frame's
        // particles that wait for the next call to move.
        const float fRest = fFrames - static_cast<float>(n);
        if (fRest > KX_TINY)
            Emit(fRest);
    }
}
