/*
 * Runs a particle emitter: loads and saves its settings, moves a pool of particles and turns each
 * live one into a quad. ResolveLinks finds the source, target and path channels by name, and
 * Create sizes the mesh. The first Update past the start time fills the pool through Restart, and
 * Simulate then advances it. UpdateVisibility writes the quads into the channel's mesh and sends
 * them to the node. Live particles fill the first m_iLiveCount slots of m_Particles, which
 * removal, simulation and drawing all rely on.
 */
#include "engine/effects/CParticleChannel.h"

#include "engine/effects/CChannelManager.h"
#include "engine/effects/EffectRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Load multiplies the particle count by this, so a change reaches channels loaded afterwards and
// not those already loaded.
float s_fDensity = 1.0f;

// Turns a failed string read into a refusal of the file with a fitting reason. The array is taken
// by reference so that sizeof yields its 16 bytes and not the size of a pointer.
bool ReadName(char (&acName)[16], CEffectReader& in, const char* pTooLong)
{
    switch (ReadEffectString(acName, sizeof acName, in))
    {
    case EFFECT_STRING_OK:
        return true;
    case EFFECT_STRING_BAD_LENGTH:
        in.Refuse("a string length passes the end of the file");
        return false;
    default:
        in.Refuse(pTooLong);
        return false;
    }
}

void ReadVector(EffectVector& v, CEffectReader& in)
{
    in.ReadFloat(v.x);
    in.ReadFloat(v.y);
    in.ReadFloat(v.z);
}

void WriteVector(const EffectVector& v, CEffectWriter& out)
{
    out.WriteFloat(v.x);
    out.WriteFloat(v.y);
    out.WriteFloat(v.z);
}

// The bottom row of a matrix holds its translation, so this is the frame's origin.
EffectVector Row3(const EffectMatrix& m) { return {m(3, 0), m(3, 1), m(3, 2)}; }

EffectVector Add(const EffectVector& a, const EffectVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
EffectVector Sub(const EffectVector& a, const EffectVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
EffectVector Mul(const EffectVector& a, float f) { return {a.x * f, a.y * f, a.z * f}; }
} // namespace

void SetParticleDensity(float fFactor) { s_fDensity = fFactor; }
float GetParticleDensity() { return s_fDensity; }

CParticleChannel::CParticleChannel(CChannelManager* pOwner, CChannelData* pShared) : CBaseChannel(pOwner, pShared)
{
    SetKind(EFFECT_PARTICLE);
    SetName("Particle");
}

CParticleChannel::~CParticleChannel() = default;

// Packs two integers and five floats, 7 * 4 = 28 bytes, and replaces the old block. LoadExtra
// reads them back by position, so the order must be the same in both.
void CParticleChannel::SaveExtra()
{
    CEffectWriter w;
    w.WriteInt(m_iOwnOrientation);
    w.WriteInt(m_iBillboardMode);
    w.WriteFloat(m_fAngularMin);
    w.WriteFloat(m_fAngularMax);
    WriteVector(m_WanderJitter, w);
    m_pData->m_Extra = w.Bytes();
}

void CParticleChannel::LoadExtra()
{
    // A block shorter than its 28 bytes keeps the defaults.
    const std::vector<uint8_t>& extra = m_pData->m_Extra;
    if (extra.size() < EFFECT_PARTICLE_EXTRA_SIZE)
        return;
    // The reader gets exactly the known size, so extra bytes in a longer block are ignored.
    CEffectReader r(extra.data(), EFFECT_PARTICLE_EXTRA_SIZE);
    r.ReadInt(m_iOwnOrientation);
    r.ReadInt(m_iBillboardMode);
    r.ReadFloat(m_fAngularMin);
    r.ReadFloat(m_fAngularMax);
    ReadVector(m_WanderJitter, r);
}

// The values carry no tags, so their order is the file format: a field added or moved here needs
// the same change in Load.
bool CParticleChannel::Save(CEffectWriter& out)
{
    // The block is refreshed before the base class saves, because Load expects to find it as soon
    // as the base part has been read.
    SaveExtra();
    bool bOk = CBaseChannel::Save(out);
    out.WriteInt(m_iMaxCount);
    out.WriteFloat(m_fWidthMin);
    out.WriteFloat(m_fWidthMax);
    out.WriteFloat(m_fHeightMin);
    out.WriteFloat(m_fHeightMax);
    out.WriteFloat(m_fHoming);
    out.WriteFloat(m_fLifeMin);
    out.WriteFloat(m_fLifeMax);
    out.WriteFloat(m_fSpeedMin);
    out.WriteFloat(m_fSpeedMax);
    out.WriteFloat(m_fWanderMin);
    out.WriteFloat(m_fWanderMax);
    WriteVector(m_DirectionMin, out);
    WriteVector(m_DirectionMax, out);
    out.WriteInt(m_iRemoveAtEnd);
    out.WriteInt(m_iDecelerate);
    out.WriteInt(m_iFadeIn);
    out.WriteFloat(m_fFadeInEnd);
    out.WriteInt(m_iFadeOut);
    out.WriteFloat(m_fFadeOutStart);
    WriteEffectString(m_acSourceName, out);
    WriteEffectString(m_acTargetName, out);
    WriteEffectString(m_acPathName, out);
    return bOk;
}

bool CParticleChannel::Load(CEffectReader& in)
{
    if (!CBaseChannel::Load(in))
        return false;
    if (!m_pData->m_Extra.empty())
        LoadExtra();
    // Fields missing at the very end of the file keep their defaults.
    int32_t iMax = m_iMaxCount;
    // The count goes into a local first, so a negative count or a bad name leaves m_iMaxCount as
    // it was.
    in.ReadInt(iMax);
    if (iMax < 0)
    {
        in.Refuse("particle count below zero");
        return false;
    }
    in.ReadFloat(m_fWidthMin);
    in.ReadFloat(m_fWidthMax);
    in.ReadFloat(m_fHeightMin);
    in.ReadFloat(m_fHeightMax);
    in.ReadFloat(m_fHoming);
    in.ReadFloat(m_fLifeMin);
    in.ReadFloat(m_fLifeMax);
    in.ReadFloat(m_fSpeedMin);
    in.ReadFloat(m_fSpeedMax);
    in.ReadFloat(m_fWanderMin);
    in.ReadFloat(m_fWanderMax);
    ReadVector(m_DirectionMin, in);
    ReadVector(m_DirectionMax, in);
    in.ReadInt(m_iRemoveAtEnd);
    in.ReadInt(m_iDecelerate);
    in.ReadInt(m_iFadeIn);
    in.ReadFloat(m_fFadeInEnd);
    in.ReadInt(m_iFadeOut);
    in.ReadFloat(m_fFadeOutStart);
    if (!ReadName(m_acSourceName, in, "particle source name too long") ||
        !ReadName(m_acTargetName, in, "particle target name too long") ||
        !ReadName(m_acPathName, in, "particle path name too long"))
        return false;
    // Scaled in double and kept inside int32 whatever the factor.
    double d = std::trunc(static_cast<double>(iMax) * static_cast<double>(s_fDensity));
    // The fraction is dropped: 50 particles at a factor of 0.25 give 12.5 and so 12. A negative or
    // NaN product fails the comparison and gives 0. The limit of EFFECT_MAX_PARTICLES is applied
    // later, in Create.
    m_iMaxCount = d > 0.0 ? static_cast<int32_t>(std::min(d, static_cast<double>(std::numeric_limits<int32_t>::max())))
                          : 0;
    return !in.Refused();
}

void CParticleChannel::CopyFrom(const CBaseChannel& source)
{
    CBaseChannel::CopyFrom(source);
    // Orientation, billboard mode, spin range and wander jitter arrive through the extra block;
    // the member copies further down do not cover them.
    if (!m_pData->m_Extra.empty())
        LoadExtra();
    // A source of another kind gives null here, and only the base part is copied.
    const CParticleChannel* p = dynamic_cast<const CParticleChannel*>(&source);
    if (!p)
        return;
    m_iMaxCount = p->m_iMaxCount;
    m_iRemoveAtEnd = p->m_iRemoveAtEnd;
    m_iDecelerate = p->m_iDecelerate;
    m_fFadeInEnd = p->m_fFadeInEnd;
    m_fFadeOutStart = p->m_fFadeOutStart;
    m_iFadeIn = p->m_iFadeIn;
    m_iFadeOut = p->m_iFadeOut;
    std::memcpy(m_acSourceName, p->m_acSourceName, sizeof m_acSourceName);
    std::memcpy(m_acTargetName, p->m_acTargetName, sizeof m_acTargetName);
    std::memcpy(m_acPathName, p->m_acPathName, sizeof m_acPathName);
    m_fHoming = p->m_fHoming;
    m_fLifeMin = p->m_fLifeMin, m_fLifeMax = p->m_fLifeMax;
    m_fWidthMin = p->m_fWidthMin, m_fWidthMax = p->m_fWidthMax;
    m_fHeightMin = p->m_fHeightMin, m_fHeightMax = p->m_fHeightMax;
    m_fSpeedMin = p->m_fSpeedMin, m_fSpeedMax = p->m_fSpeedMax;
    m_fWanderMin = p->m_fWanderMin, m_fWanderMax = p->m_fWanderMax;
    m_DirectionMin = p->m_DirectionMin;
    m_DirectionMax = p->m_DirectionMax;
}

// Must run before Create and Spawn use the links. The pointers are cleared first so that none from
// an earlier owner survives. A name that matches nothing is no failure: true comes back whenever
// there is an owner.
bool CParticleChannel::ResolveLinks()
{
    m_pSource = m_pTarget = m_pPath = nullptr;
    m_iSourceKind = m_iTargetKind = 0;
    if (!m_pOwner)
        return false;
    m_pSource = m_pOwner->FindChannel(m_acSourceName);
    m_pTarget = m_pOwner->FindChannel(m_acTargetName);
    m_pPath = m_pOwner->FindChannel(m_acPathName);
    EffectMatrix m;
    // Only the link kinds are wanted, so the matrix is thrown away. Kind 2 makes Spawn and
    // Simulate work with the linked channel itself instead of a link frame.
    m_pOwner->GetLinkFrame(m_acSourceName, this, &m, &m_iSourceKind);
    m_pOwner->GetLinkFrame(m_acTargetName, this, &m, &m_iTargetKind);
    return true;
}

// Fills in what stays the same from frame to frame: texture coordinates, triangles and a white
// start colour. Positions stay zero until BuildQuads writes them, so an unused quad is a single
// point.
void CParticleChannel::BuildMesh(int n)
{
    CEffectMesh& mesh = m_pData->m_Mesh;
    if (!mesh.Allocate(4 * n, 2 * n, 6 * n))
        return;
    mesh.m_iLayout = EFFECT_MESH_LAYOUT;
    static const float s_afUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < n; ++i)
    {
        for (int k = 0; k < 4; ++k)
        {
            EffectMeshVertex& v = mesh.m_Vertices[static_cast<size_t>(4 * i + k)];
            v.uColour = 0xFFFFFFFFu;
            v.u = s_afUV[k][0];
            v.v = s_afUV[k][1];
        }
        // Quad 1 uses vertices 4 to 7, with the triangles 4,5,6 and 4,6,7.
        const int aiTriangles[6] = {4 * i, 4 * i + 1, 4 * i + 2, 4 * i, 4 * i + 2, 4 * i + 3};
        for (int k = 0; k < 6; ++k)
            mesh.m_Indices[static_cast<size_t>(6 * i + k)] = static_cast<int16_t>(aiTriangles[k]);
    }
}

void CParticleChannel::Create(const CBaseChannel* pSource, bool)
{
    CBaseChannel::Create(pSource, true);
    float fStart = m_pData->m_fStart;
    // Linked channels are brought to this channel's start time first. A path replaces source and
    // target here, so those two are updated only when there is no path.
    if (m_pPath)
        m_pPath->Update(fStart);
    else
    {
        if (m_pSource)
            m_pSource->Update(fStart);
        // When source and target are the same channel, one update is enough.
        if (m_pTarget && m_pTarget != m_pSource)
            m_pTarget->Update(fStart);
    }
    // Clamped before BuildMesh, because the same count sizes the mesh here and the pool in
    // Restart, and quad i belongs to slot i.
    m_iMaxCount = std::clamp(m_iMaxCount, 0, EFFECT_MAX_PARTICLES);
    m_HalfExtents = m_ShapeOffset = EffectVector{};
    if (!pSource)
        BuildMesh(m_iMaxCount);
    // Comes after BuildMesh, since CreateMeshNode makes no node from an empty mesh.
    m_iNode = CreateMeshNode(GetEffectScene(), m_pData, true, true);
    ApplyBlendMode(-1);
}

void CParticleChannel::DestroyNode()
{
    CBaseChannel::DestroyNode();
    // Restart sizes the pool only when it is empty, so emptying it lets the next run pick up a
    // changed m_iMaxCount.
    m_Particles.clear();
    m_Particles.shrink_to_fit();
    m_iLiveCount = 0;
}

bool CParticleChannel::Update(float fTime)
{
    // Simulate updates the path channel, and links may lead back here; the flag ends such a circle
    // instead of recursing.
    if (m_bUpdating)
        return false;
    if (fTime <= m_pData->m_fStart)
    {
        // Going back to the start clears the flag, so the next pass spawns afresh. In a looping
        // effect the flag stays set and the particles carry on across the wrap.
        if (!(m_pOwner && m_pOwner->m_uLoop) && m_iStarted)
            m_iStarted = 0;
        return false;
    }
    // Past the end nothing moves, and the particles keep their last state.
    if (fTime > m_pData->m_fEnd)
        return false;
    m_bUpdating = true;
    // With a start time of 2.0, an update at 2.0 has already returned above and the first later
    // one fills the pool.
    if (!m_iStarted)
    {
        Restart();
        m_iStarted = 1;
    }
    CBaseChannel::Update(fTime);
    m_bUpdating = false;
    return true;
}

void CParticleChannel::ComposeTransform()
{
    ApplyLinks();
    ApplyAppearance();
    Simulate();
}

void CParticleChannel::ApplyAppearance() { ApplyOpacityAndTexture(); }

// Allocates the pool on the first run and reuses it after that, respawning every slot. Slots are
// renumbered because RemoveParticle swaps them around.
void CParticleChannel::Restart()
{
    if (m_Particles.empty())
        m_Particles.resize(static_cast<size_t>(std::clamp(m_iMaxCount, 0, EFFECT_MAX_PARTICLES)));
    m_iLiveCount = static_cast<int32_t>(m_Particles.size());
    for (size_t i = 0; i < m_Particles.size(); ++i)
    {
        m_Particles[i].m_iIndex = static_cast<int32_t>(i);
        Spawn(m_Particles[i]);
    }
    // Done last, because the live count has just been reset to the full pool and the owner's
    // intensity must cut it down again.
    if (m_pOwner && m_pOwner->m_fIntensity != 1.0f)
        SetIntensity(m_pOwner->m_fIntensity);
}

// Limits the live particles to a fraction of the maximum: 0.25 of 40 leaves 10.
void CParticleChannel::SetIntensity(float fFraction)
{
    // The negated test also turns NaN into 0.
    if (!(fFraction > 0.0f))
        fFraction = 0.0f;
    if (fFraction > 1.0f)
        fFraction = 1.0f;
    int n = static_cast<int>(static_cast<double>(m_iMaxCount) * fFraction);
    CEffectMesh& mesh = m_pData->m_Mesh;
    int iQuads = std::min(m_iMaxCount, mesh.m_iVertexCount / 4);
    // Quads beyond the limit collapse to a point and cover no area; BuildQuads writes only the
    // live ones.
    for (int i = std::max(n, 0); i < iQuads; ++i)
        for (int k = 0; k < 4; ++k)
        {
            EffectMeshVertex& v = mesh.m_Vertices[static_cast<size_t>(4 * i + k)];
            v.x = v.y = v.z = 0.0f;
        }
    // The slots beyond the count keep their particles, so a higher fraction later brings them back
    // as they stood.
    m_iLiveCount = std::min(n, static_cast<int>(m_Particles.size()));
}

// Moves both ends of the range alike, so the spread stays the same. Particles already flying keep
// their direction until they respawn.
void CParticleChannel::AddDirectionOffset(const EffectVector& v)
{
    m_DirectionMin = Add(m_DirectionMin, v);
    m_DirectionMax = Add(m_DirectionMax, v);
}

// Gives a particle a fresh start. The position comes from the first of these that applies: the
// first key of the path, the source channel when its link is of kind 2, the source's link frame,
// the effect's own frame. Without an owner the last is the identity, which puts the particle at
// the origin.
void CParticleChannel::Spawn(EffectParticle& p)
{
    const EffectMatrix identity;
    const EffectMatrix& effectFrame = m_pOwner ? m_pOwner->GetEffectFrame() : identity;
    const std::vector<CBaseFrame*>& pathKeys = m_pPath ? m_pPath->GetData()->m_Keys : m_pData->m_Keys;
    if (m_pPath && !pathKeys.empty())
        p.m_Position = pathKeys.front()->m_Position;
    else if (m_pSource && m_iSourceKind == 2)
    {
        // For a source named "Character" this channel's first key is an offset within the source's
        // frame; without keys the source picks the point itself.
        if (std::strcmp(m_acSourceName, "Character") == 0 && !m_pData->m_Keys.empty())
            TransformPoint(p.m_Position, m_pData->m_Keys.front()->m_Position, m_pSource->GetMatrix());
        else
            m_pSource->GetEmitPoint(&p.m_Position, nullptr);
    }
    else
    {
        EffectMatrix m;
        if (!m_pOwner || !m_pOwner->GetLinkFrame(m_acSourceName, this, &m, nullptr))
            m = effectFrame;
        p.m_Position = Row3(m);
    }
    if (!m_pPath)
    {
        // The point is also kept in the target's local space, so Simulate can carry it along when
        // the target moves.
        if (m_pTarget && m_iTargetKind == 2)
            m_pTarget->GetEmitPoint(&p.m_Target, &p.m_TargetLocal);
        else
        {
            EffectMatrix m;
            if (!m_pOwner || !m_pOwner->GetLinkFrame(m_acTargetName, this, &m, &m_iTargetKind))
                m = effectFrame;
            p.m_Target = Row3(m);
        }
    }
    p.m_fWidth = EffectRandom(m_fWidthMin, m_fWidthMax);
    // Without a separate height the particle is square.
    p.m_fHeight = m_iSeparateHeight ? EffectRandom(m_fHeightMin, m_fHeightMax) : p.m_fWidth;
    float x = EffectRandom(m_DirectionMin.x, m_DirectionMax.x);
    float y = EffectRandom(m_DirectionMin.y, m_DirectionMax.y);
    float z = EffectRandom(m_DirectionMin.z, m_DirectionMax.z);
    p.m_Direction = {x, y, z};
    // Only the direction of the random vector counts; the speed is drawn on its own.
    NormalizeVector(p.m_Direction);
    p.m_fSpeed = EffectRandom(m_fSpeedMin, m_fSpeedMax);
    // Kept apart because deceleration works out the current speed from this one every frame.
    p.m_fInitialSpeed = p.m_fSpeed;
    x = EffectRandom(-1.0f, 1.0f);
    y = EffectRandom(-1.0f, 1.0f);
    z = EffectRandom(-1.0f, 1.0f);
    p.m_SpinAxis = {x, y, z};
    NormalizeVector(p.m_SpinAxis);
    // Starts anywhere within half a turn, in radians, so particles don't spin in step.
    p.m_fSpinAngle = EffectRandom(0.0f, 3.14159f);
    p.m_fSpinSpeed = EffectRandom(m_fAngularMin, m_fAngularMax) * EFFECT_DEGREES;
    p.m_fLife = EffectRandom(m_fLifeMin, m_fLifeMax);
    p.m_fAge = 0.0f;
    p.m_fSinceChange = 0.0f;
    p.m_fWanderInterval = EffectRandom(m_fWanderMin, m_fWanderMax);
}

// Sums the straight distances between keys: (0,0,0), (3,4,0) and (3,4,2) give 5 + 2 = 7. Fewer
// than two keys give 0.
float CParticleChannel::PathLength() const
{
    if (!m_pPath)
        return 0.0f;
    const std::vector<CBaseFrame*>& keys = m_pPath->GetData()->m_Keys;
    float fLength = 0.0f;
    for (size_t i = 1; i < keys.size(); ++i)
        fLength += VectorLength(Sub(keys[i]->m_Position, keys[i - 1]->m_Position));
    return fLength;
}

// Swaps the particle with the last live one and shortens the live range, which avoids shifting the
// rest but changes the order. With 5 live, removing 1 puts particle 4 in slot 1 and leaves 4 live.
// The pool itself keeps its size.
void CParticleChannel::RemoveParticle(int i)
{
    if (i < 0 || i >= m_iLiveCount)
        return;
    std::swap(m_Particles[static_cast<size_t>(i)], m_Particles[static_cast<size_t>(m_iLiveCount - 1)]);
    --m_iLiveCount;
}

// True means the particle was removed and slot i now holds another or lies past the live range, so
// the caller must go on without advancing i. False means slot i still holds the same particle,
// either respawned or, with rebirth suppressed, left as it is.
bool CParticleChannel::EndParticle(int i)
{
    if (m_iRemoveAtEnd)
    {
        RemoveParticle(i);
        return true;
    }
    if (!m_iRebirthSuppressed)
        Spawn(m_Particles[static_cast<size_t>(i)]);
    return false;
}

// Advances each live particle by one frame: move, age, wander, steer towards the target, spin.
// Movement uses the owner's frame step, which is 0 without an owner, while spin uses the runtime's
// step.
void CParticleChannel::Simulate()
{
    float dt = m_pOwner ? m_pOwner->m_fFrameStep : 0.0f;
    float fRuntimeStep = GetEffectFrameStep();
    // A path of no length (or of fewer than two keys) gives no path motion.
    float fPathLength = PathLength();
    bool bFollowPath = m_pPath && fPathLength > 0.0f && std::isfinite(fPathLength);
    m_iLiveCount = std::min(m_iLiveCount, static_cast<int32_t>(m_Particles.size()));
    // The index moves on only at the foot of the loop; after a removal the same slot has to be
    // handled again, as another particle was swapped into it.
    for (int i = 0; i < m_iLiveCount;)
    {
        EffectParticle& p = m_Particles[static_cast<size_t>(i)];
        // Speed falls in a straight line over the lifetime: 10 at birth with a life of 4 is 7.5 at
        // age 1. A life of zero or less counts as used up and gives speed 0.
        if (m_iDecelerate)
            p.m_fSpeed = p.m_fInitialSpeed * (1.0f - (p.m_fLife > 0.0f ? p.m_fAge / p.m_fLife : 1.0f));
        EffectVector step = Add(p.m_Position, Mul(p.m_Direction, p.m_fSpeed * dt));
        if (bFollowPath)
        {
            // Distance covered as a share of the path: age 2 at speed 3 on a path of length 12 is
            // 0.5, which samples the path halfway through its duration.
            float fProgress = p.m_fAge * p.m_fSpeed / fPathLength;
            if (fProgress < 1.0f)
            {
                const CChannelData* pPath = m_pPath->GetData();
                // All particles share the one path channel, so it is moved to this particle's time
                // and must be read before the next particle moves it again.
                m_pPath->Update(pPath->m_fStart + fProgress * pPath->m_fDuration);
                // The homing factor blends the two motions: 1 keeps the particle on the path, 0
                // lets it fly free.
                p.m_Position = Add(Mul(m_pPath->GetPosition(), m_fHoming), Mul(step, 1.0f - m_fHoming));
            }
            else if (EndParticle(i))
                continue;
        }
        else
            p.m_Position = step;
        p.m_fAge += dt;
        p.m_fSinceChange += dt;
        // The test for an age above 0 keeps a particle of zero life from ending on a frame in
        // which no time passes.
        if (p.m_fAge > 0.0f && p.m_fAge >= p.m_fLife && EndParticle(i))
            continue;
        // Once the interval is over, the particle gets a new direction within the jitter around
        // its present one. All three parts are drawn before the assignment because d refers to the
        // direction being replaced.
        if (p.m_fWanderInterval < p.m_fSinceChange)
        {
            const EffectVector& d = p.m_Direction;
            const EffectVector& j = m_WanderJitter;
            float x = EffectRandom(d.x - j.x, d.x + j.x);
            float y = EffectRandom(d.y - j.y, d.y + j.y);
            float z = EffectRandom(d.z - j.z, d.z + j.z);
            p.m_Direction = {x, y, z};
            NormalizeVector(p.m_Direction);
            // The initial speed changes too; otherwise deceleration would return to the old one on
            // the next frame.
            p.m_fSpeed = p.m_fInitialSpeed = EffectRandom(m_fSpeedMin, m_fSpeedMax);
            p.m_fSinceChange = 0.0f;
        }
        bool bTurn = true;
        if (m_pTarget && m_iTargetKind == 2)
        {
            TransformPoint(p.m_Target, p.m_TargetLocal, m_pTarget->GetMatrix());
            // Reaching the target ends the particle as old age does. If it was not removed, it is
            // not steered on this frame.
            if (m_pTarget->Contains(p.m_Position))
            {
                if (EndParticle(i))
                    continue;
                bTurn = false;
            }
        }
        else
        {
            // With no link frame there is nothing to aim at, so the direction stays as it is.
            EffectMatrix m;
            if (m_pOwner && m_pOwner->GetLinkFrame(m_acTargetName, this, &m, nullptr))
                TransformPoint(p.m_Target, p.m_TargetLocal, m);
            else
                bTurn = false;
        }
        if (bTurn)
        {
            EffectVector toTarget = Sub(p.m_Target, p.m_Position);
            NormalizeVector(toTarget);
            // Adds a small pull towards the target and restores unit length. A direction of
            // (1,0,0) with the target along (0,1,0), homing 2 and a step of 0.1 becomes (1, 0.2,
            // 0) before normalising. Larger factors turn faster.
            p.m_Direction = Add(p.m_Direction, Mul(toTarget, m_fHoming * dt));
            NormalizeVector(p.m_Direction);
        }
        if (m_iOwnOrientation)
        {
            p.m_fSpinAngle += fRuntimeStep * p.m_fSpinSpeed;
            // Rebuilt from the total angle each frame instead of turning the old matrix further,
            // so rounding errors don't pile up in it.
            p.m_Orientation = EffectMatrix{};
            RotateAxis(p.m_Orientation, p.m_fSpinAngle, p.m_SpinAxis, false);
            p.m_Orientation(3, 0) = p.m_Position.x;
            p.m_Orientation(3, 1) = p.m_Position.y;
            p.m_Orientation(3, 2) = p.m_Position.z;
        }
        ++i;
    }
}

// Writes the corners of each live particle into the mesh; the node sees them after
// UpdateEffectMesh. Here r runs across the quad and s up it. They are the view axes, shared by all
// particles, unless particles have their own orientation, and then the channel's scale is not
// applied.
void CParticleChannel::BuildQuads()
{
    CEffectMesh& mesh = m_pData->m_Mesh;
    if (m_Particles.empty() || mesh.m_iVertexCount < 4 ||
        mesh.m_Vertices.size() < static_cast<size_t>(mesh.m_iVertexCount))
        return;
    const CBaseInterpolate* pInterp = m_pData->m_pInterpolator;
    EffectVector r, s;
    if (!m_iOwnOrientation)
    {
        EffectVector a = GetEffectViewAxis(0), b = GetEffectViewAxis(1);
        // The channel's scale stretches the quads: x across, y up.
        EffectVector scale = pInterp ? pInterp->m_Scale : EffectVector{1.0f, 1.0f, 1.0f};
        r = Mul(a, -scale.x);
        s = Mul(b, scale.y);
    }
    EffectColour colour = pInterp ? pInterp->m_Colour : EffectColour{};
    float fAlpha = pInterp ? pInterp->m_fAlpha : 1.0f;
    // The live count is held to what both the mesh and the pool can hold, since the loop indexes
    // both.
    int iQuads = std::min(m_iLiveCount, mesh.m_iVertexCount / 4);
    iQuads = std::min(iQuads, static_cast<int>(m_Particles.size()));
    for (int i = 0; i < iQuads; ++i)
    {
        const EffectParticle& p = m_Particles[static_cast<size_t>(i)];
        if (m_iOwnOrientation)
        {
            r = {p.m_Orientation(0, 0), p.m_Orientation(0, 1), p.m_Orientation(0, 2)};
            s = {p.m_Orientation(1, 0), p.m_Orientation(1, 1), p.m_Orientation(1, 2)};
        }
        float w = p.m_fWidth, h = p.m_fHeight;
        EffectVector v[4];
        // Mode 0 gives a rectangle, mode 1 a triangle whose last two corners meet at the top. At
        // the origin, with width 2, height 4 and r, s along x, y, the base runs from (-1,-2) to
        // (1,-2); mode 0 ends with (1,2) and (-1,2), mode 1 with (0,2) twice.
        if (m_iBillboardMode == 0 || m_iBillboardMode == 1)
        {
            v[0] = Sub(Sub(p.m_Position, Mul(r, w / 2)), Mul(s, h / 2));
            v[1] = Add(v[0], Mul(r, w));
            if (m_iBillboardMode == 0)
            {
                v[2] = Add(v[1], Mul(s, h));
                v[3] = Add(v[0], Mul(s, h));
            }
            else
            {
                v[2] = Sub(Add(v[1], Mul(s, h)), Mul(r, w / 2));
                v[3] = v[2];
            }
        }
        else
        {
            // Other modes lay the quad's height along the direction of travel, with the first two
            // corners at the leading edge.
            const EffectVector& d = p.m_Direction;
            v[0] = Sub(Add(p.m_Position, Mul(d, h / 2)), Mul(r, w / 2));
            v[1] = Add(v[0], Mul(r, w));
            v[2] = Sub(v[1], Mul(d, h));
            v[3] = Sub(v[0], Mul(d, h));
        }
        EffectMeshVertex* pQuad = &mesh.m_Vertices[static_cast<size_t>(4 * i)];
        for (int k = 0; k < 4; ++k)
        {
            pQuad[k].x = v[k].x;
            pQuad[k].y = v[k].y;
            pQuad[k].z = v[k].z;
        }
        float f = p.m_fAge / p.m_fLife;
        bool bFade = false;
        float fFactor = 1.0f;
        if (m_iFadeIn && f < m_fFadeInEnd)
        {
            bFade = true;
            // Alpha rises from 0 at birth to full at the fade-in end: with an end of 0.2, a
            // particle at 0.1 of its life has factor 0.5.
            fFactor = std::max(0.0f, f / m_fFadeInEnd);
        }
        if (m_iFadeOut && f > m_fFadeOutStart)
        {
            bFade = true;
            // Falls from full at the start of the fade to 0 at the end of life: with a start of
            // 0.8, a particle at 0.9 has factor 0.5. If both fades apply, this one replaces the
            // other.
            fFactor = std::max(0.0f, 1.0f - (f - m_fFadeOutStart) / (1.0f - m_fFadeOutStart));
        }
        // Only fading quads are recoloured; the rest keep the colour already in the mesh.
        if (bFade)
        {
            uint32_t c = PackColourF(colour.r, colour.g, colour.b, fAlpha * fFactor);
            for (int k = 0; k < 4; ++k)
                pQuad[k].uColour = c;
        }
    }
}

// With bSkip the tests are passed over and the quads are rebuilt in any case. Otherwise a hidden
// channel returns early and saves the rebuild.
void CParticleChannel::UpdateVisibility(bool bSkip)
{
    if (!bSkip)
    {
        float t = m_pOwner ? m_pOwner->m_fCurrentTime : m_fTime;
        bool bLoop = m_pOwner && m_pOwner->m_uLoop;
        const CBaseInterpolate* pInterp = m_pData->m_pInterpolator;
        // In a loop, passing the end time does not hide the particles. A channel that has not
        // started is hidden because Restart has not yet spawned anything for it.
        bool bHidden = t < m_pData->m_fStart || (!bLoop && t > m_pData->m_fEnd) ||
                       m_pData->m_Material.m_iHidden != 0 || (pInterp && pInterp->m_iHidden != 0) || !m_iStarted;
        if (bHidden)
        {
            SetVisible(false);
            return;
        }
        SetVisible(true);
    }
    // The order matters: the node is sent what BuildQuads has just written.
    BuildQuads();
    UpdateEffectMesh(m_iNode, EFFECT_MESH_POSITIONS | EFFECT_MESH_COLOURS, m_pData->m_Mesh);
}

// Encloses the centres of the live particles; the size of their quads is not added.
void CParticleChannel::UpdateBounds()
{
    if (m_Particles.empty())
        return;
    // Starting with the limits reversed makes the first particle set both ends.
    EffectVector lo{1e10f, 1e10f, 1e10f}, hi{-1e10f, -1e10f, -1e10f};
    int n = std::min(m_iLiveCount, static_cast<int32_t>(m_Particles.size()));
    for (int i = 0; i < n; ++i)
    {
        const EffectVector& q = m_Particles[static_cast<size_t>(i)].m_Position;
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    }
    m_BoundsMin = lo;
    m_BoundsMax = hi;
    // The box is aligned to the axes, so its matrix holds only the centre: x from -1 to 5 gives
    // centre 2 and half extent 3.
    m_BoundsMatrix = EffectMatrix{};
    m_BoundsMatrix(3, 0) = (lo.x + hi.x) / 2;
    m_BoundsMatrix(3, 1) = (lo.y + hi.y) / 2;
    m_BoundsMatrix(3, 2) = (lo.z + hi.z) / 2;
    m_HalfExtents = Mul(Sub(hi, lo), 0.5f);
}
