/*
 * Turns calls on terrain, force-field and emitter handles into calls on the engine nodes behind
 * them. The classes add no data to the inherited id: a call looks the node up afresh through its
 * class's Find, which also demands the right node kind, and falls back to a fixed result when that
 * gives null. Calls on first-generation particles go one step further, from the emitter to its
 * particle node, and do nothing when either is absent. No node pointer is kept between calls, so a
 * handle never has to be told that its node is gone. Indices, slots and counts are passed on
 * unchecked.
 */
#include "engine/world/LFnEmitter.h"

#include "engine/objects/iL3DEmitter.h"
#include "engine/objects/iL3DEmitter2.h"
#include "engine/objects/iL3DForceField.h"
#include "engine/objects/iL3DTerrain.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"

// ---------------------------------------------------------------- LFnTerrain

iL3DTerrain* LFnTerrain::Find() const
{
    // The cast itself checks nothing, so the kind constant and the target class must stay a
    // matching pair; the kind test in the lookup is what makes the downcast valid. Null stays null
    // through static_cast, and that is what the callers test for.
    return static_cast<iL3DTerrain*>(FindNodeOfKind(m_uObjectID, KX_NODE_TERRAIN));
}

void LFnTerrain::UpdateAdjacency()
{
    if (iL3DTerrain* p = Find())
        p->UpdateAdjacency();
}

int LFnTerrain::LoadHalfEdge(const char* pFile)
{
    iL3DTerrain* p = Find();
    // The conditional binds weaker than &&, so this reads (p && pFile) ? call : 0. A null file
    // name and a stale id give the same 0, and the terrain is not called in either case.
    return p && pFile ? p->LoadHalfEdge(pFile) : 0;
}

int LFnTerrain::DumpHalfEdge(const char* pFile)
{
    iL3DTerrain* p = Find();
    return p && pFile ? p->DumpHalfEdge(pFile) : 0;
}

int LFnTerrain::SetNeighbor(NODEid uTerrain)
{
    iL3DTerrain* p = Find();
    // The neighbour travels on as a plain id. Only this handle's own id is resolved here, so
    // whether uTerrain names a terrain is left to the node.
    return p ? p->SetNeighbor(uTerrain) : 0;
}

int LFnTerrain::RemoveNeighbor(NODEid uTerrain)
{
    iL3DTerrain* p = Find();
    return p ? p->RemoveNeighbor(uTerrain) : 0;
}

int LFnTerrain::RayCheck(const float* pOrigin, const float* pDirection, float* pOut)
{
    iL3DTerrain* p = Find();
    // Origin and direction are required, but pOut goes through as it came, null included. When the
    // 0 comes from this test, pOut has not been written.
    return p && pOrigin && pDirection ? p->RayCheck(pOrigin, pDirection, pOut) : 0;
}

void LFnTerrain::SetHeightLimit(float f)
{
    if (iL3DTerrain* p = Find())
        p->SetHeightLimit(f);
}

float LFnTerrain::GetHeightLimit()
{
    const iL3DTerrain* p = Find();
    // A limit of 0.0 and a stale id look the same to the caller.
    return p ? p->GetHeightLimit() : 0.0f;
}

// ---------------------------------------------------------------- LFnForceField, LFnForceField2

iL3DForceField* LFnForceField::Find() const
{
    return static_cast<iL3DForceField*>(FindNodeOfKind(m_uObjectID, KX_NODE_FORCEFIELD));
}

void LFnForceField::SetForce(float f)
{
    // Force and type of a first-generation field are stored straight into the node's members, with
    // no clamping: after SetForce(2.5) the member holds 2.5, and GetForce reads that same member.
    if (iL3DForceField* p = Find())
        p->m_fForce = f;
}

float LFnForceField::GetForce()
{
    const iL3DForceField* p = Find();
    // SetForce accepts -1.0 as well, so this result alone does not prove that the id is stale.
    return p ? p->m_fForce : -1.0f;
}

void LFnForceField::SetType(int iType)
{
    if (iL3DForceField* p = Find())
        p->m_iType = iType;
}

int LFnForceField::GetType()
{
    const iL3DForceField* p = Find();
    return p ? p->m_iType : -1;
}

// The two field generations read this argument in opposite ways: 1 makes a field local here, while
// the same 1 given to LFnForceField2::SetScope makes it global. Code moved from one class to the
// other must flip the value.
void LFnForceField::SetScope(int iScope)
{
    if (iL3DForceField* p = Find())
        p->SetScope(iScope);
}

void LFnForceField::BindCallBack(typeForceFieldCallBackFunc pCallBack)
{
    // A plain store with no test on pCallBack, which is why null works as the way to unbind.
    if (iL3DForceField* p = Find())
        p->m_pCallBack = pCallBack;
}

iL3DForceField2* LFnForceField2::Find() const
{
    // Asks for its own kind, so the id of a first-generation field gives null here although both
    // are force fields.
    return static_cast<iL3DForceField2*>(FindNodeOfKind(m_uObjectID, KX_NODE_FORCEFIELD2));
}

void LFnForceField2::SetForce(float f)
{
    if (iL3DForceField2* p = Find())
        p->SetForce(f);
}

float LFnForceField2::GetForce()
{
    const iL3DForceField2* p = Find();
    return p ? p->GetForce() : -1.0f;
}

void LFnForceField2::SetType(int iType)
{
    if (iL3DForceField2* p = Find())
        p->SetType(iType);
}

int LFnForceField2::GetType()
{
    const iL3DForceField2* p = Find();
    return p ? p->GetType() : -1;
}

void LFnForceField2::SetScope(int bGlobal)
{
    if (iL3DForceField2* p = Find())
        p->SetScope(bGlobal);
}

void LFnForceField2::BindCallBack(typeForceFieldFunc pCallBack)
{
    // Goes through the node's method instead of storing into a member. Unlike in the first
    // generation, a bound function cannot be removed by passing null.
    if (iL3DForceField2* p = Find())
        p->BindCallBack(pCallBack);
}

// ---------------------------------------------------------------- LFnEmitter

iL3DEmitter* LFnEmitter::Find() const
{
    return static_cast<iL3DEmitter*>(FindNodeOfKind(m_uObjectID, KX_NODE_EMITTER));
}

iL3DParticle* LFnEmitter::Particles() const
{
    const iL3DEmitter* p = Find();
    // The const on p covers the emitter, not what its member points to, so the particle node comes
    // back writable. Null means a stale emitter id or an emitter without a particle node; callers
    // cannot tell which.
    return p ? p->m_pParticles : nullptr;
}

void LFnEmitter::SetType(int iType)
{
    if (iL3DEmitter* p = Find())
        p->SetType(iType);
}

int LFnEmitter::GetType()
{
    const iL3DEmitter* p = Find();
    return p ? p->GetType() : -1;
}

void LFnEmitter::BeAutoEmit(int bOn)
{
    if (iL3DEmitter* p = Find())
        p->BeAutoEmit(bOn);
}

int LFnEmitter::BeAutoEmit()
{
    const iL3DEmitter* p = Find();
    // As a plain truth value -1 counts as on, so compare the result explicitly where the id may be
    // stale.
    return p ? p->BeAutoEmit() : -1;
}

void LFnEmitter::SetParticlesPerFrame(int n)
{
    if (iL3DEmitter* p = Find())
        p->SetParticlesPerFrame(n);
}

void LFnEmitter::SetParticleInitLife(float fLife, float fVariation)
{
    if (iL3DEmitter* p = Find())
        p->SetParticleInitLife(fLife, fVariation);
}

void LFnEmitter::SetParticleInitMass(float fMass, float fVariation)
{
    if (iL3DEmitter* p = Find())
        p->SetParticleInitMass(fMass, fVariation);
}

void LFnEmitter::SetParticleInitVelocity(const float* pDirection, float fSpeed, float fVariation)
{
    // A null pDirection is passed on because it has a meaning for the emitter. A null check added
    // here would drop the whole call, speed and variation included.
    if (iL3DEmitter* p = Find())
        p->SetParticleInitVelocity(pDirection, fSpeed, fVariation);
}

void LFnEmitter::SetParticleInitBounceRate(float fRate, float fVariation)
{
    if (iL3DEmitter* p = Find())
        p->SetParticleInitBounceRate(fRate, fVariation);
}

void LFnEmitter::SetRegionVariables(const float* pRegion)
{
    if (iL3DEmitter* p = Find())
        p->SetRegionVariables(pRegion);
}

void LFnEmitter::SetParticleInitOpacity(float f)
{
    if (iL3DParticle* p = Particles())
        p->SetInitOpacity(f);
}

void LFnEmitter::SetParticleInitColor(const float* pColour)
{
    iL3DParticle* p = Particles();
    // The array is taken apart here, so null must be caught before the indexing. Elements 0 to 2
    // are read: {1, 0.5, 0} arrives as SetInitColor(1, 0.5, 0).
    if (p && pColour)
        p->SetInitColor(pColour[0], pColour[1], pColour[2]);
}

void LFnEmitter::SetMaxParticles(int n)
{
    if (iL3DParticle* p = Particles())
        p->SetMaxParticles(n);
}

void LFnEmitter::Reset()
{
    if (iL3DParticle* p = Particles())
        p->Reset();
}

NODEid LFnEmitter::GetParticleNode()
{
    // There is no null test: a missing particle node goes straight into KxGetNodeID, so the 0
    // promised for a stale id depends on what that function makes of null.
    return KxGetNodeID(Particles());
}

int LFnEmitter::GetParticleNumber()
{
    const iL3DParticle* p = Particles();
    // Gives 0 without a particle node, whereas LFnEmitter2::GetActiveParticleNum gives -1 for a
    // stale id.
    return p ? p->GetParticleNumber() : 0;
}

void LFnEmitter::ShowParticle(int bShow)
{
    if (iL3DParticle* p = Particles())
        p->SetVisible(bShow);
}

int LFnEmitter::SetBoardData(float fWidth, float fHeight, const float* pColour, const char* pTexture,
                             int iTextureCount, int bColourKey, uint8_t keyRed, uint8_t keyGreen,
                             uint8_t keyBlue)
{
    iL3DParticle* p = Particles();
    // The result is a material id, hence -1 and not 0 when there is no particle node. The colour
    // and texture pointers are not checked here.
    return p ? p->SetBoardData(fWidth, fHeight, pColour, pTexture, iTextureCount, bColourKey, keyRed,
                               keyGreen, keyBlue)
             : -1;
}

void LFnEmitter::SetParticleOpacity(int iSlot, float f)
{
    if (iL3DParticle* p = Particles())
        p->SetParticleOpacity(iSlot, f);
}

void LFnEmitter::SetParticleColor(int iSlot, const float* pColour)
{
    iL3DParticle* p = Particles();
    if (p && pColour)
        p->SetParticleColor(iSlot, pColour[0], pColour[1], pColour[2]);
}

void* LFnEmitter::QueryParticle(int iSlot, int iField)
{
    iL3DParticle* p = Particles();
    // Without a particle node null comes back before iSlot or iField is looked at. The pointer is
    // untyped, so the caller has to know what to cast it to.
    return p ? p->QueryParticle(iSlot, iField) : nullptr;
}

void LFnEmitter::ApplyParticleLocalForce(NODEid uField)
{
    // Both ids have to resolve. The lookup asks for the first-generation kind, so the id of an
    // LFnForceField2 gives null and the call does nothing, without telling the caller.
    auto* pField = static_cast<iL3DForceField*>(FindNodeOfKind(uField, KX_NODE_FORCEFIELD));
    iL3DEmitter* p = Find();
    if (p && pField)
        p->ApplyParticleLocalForce(pField);
}

void LFnEmitter::RemoveParticleLocalForce(NODEid uField)
{
    // Asks for the same kind as ApplyParticleLocalForce, so a field added there can be found again
    // here, but only while its id is valid: once that is stale, this call does nothing.
    auto* pField = static_cast<iL3DForceField*>(FindNodeOfKind(uField, KX_NODE_FORCEFIELD));
    iL3DEmitter* p = Find();
    if (p && pField)
        p->RemoveParticleLocalForce(pField);
}

void LFnEmitter::NextStep(float fTime, int iSubsteps)
{
    // Acts on the emitter and not on Particles(), so the call also reaches an emitter that has no
    // particle node.
    if (iL3DEmitter* p = Find())
        p->NextStep(fTime, iSubsteps);
}

void LFnEmitter::SetParticleCollisionWithNode(NODEid uNode, int iShape)
{
    // The caller chooses only the partner and iShape, which must stay in third place; the other
    // three arguments are fixed at 0.
    if (iL3DParticle* p = Particles())
        p->SetCollisionWithNode(uNode, 0, iShape, 0, 0);
}

void LFnEmitter::ReleaseParticleCollisionWithNode(NODEid uNode)
{
    if (iL3DParticle* p = Particles())
        p->ReleaseCollisionWithNode(uNode);
}

// ---------------------------------------------------------------- LFnEmitter2

iL3DEmitter2* LFnEmitter2::Find() const
{
    return static_cast<iL3DEmitter2*>(FindNodeOfKind(m_uObjectID, KX_NODE_EMITTER2));
}

// Writes a setter and getter whose names, value type and stale result come from the arguments.
// LFN_EMITTER2_PAIR(ParticleLife, float, -1.0f) becomes SetParticleLife(float) and float
// GetParticleLife(), which returns -1.0f for a stale id. The node's methods must be named like the
// handle's, since ## builds both from Name.
#define LFN_EMITTER2_PAIR(Name, Type, Stale)                                                                 \
    void LFnEmitter2::Set##Name(Type v)                                                                      \
    {                                                                                                        \
        if (iL3DEmitter2* p = Find())                                                                        \
            p->Set##Name(v);                                                                                 \
    }                                                                                                        \
    Type LFnEmitter2::Get##Name()                                                                            \
    {                                                                                                        \
        const iL3DEmitter2* p = Find();                                                                      \
        return p ? p->Get##Name() : (Stale);                                                                 \
    }
// The macro only defines the methods, so a new pair also needs its two declarations in the class,
// with the same value type.
LFN_EMITTER2_PAIR(Type, int, -1)
LFN_EMITTER2_PAIR(MaxParticles, int, -1)
LFN_EMITTER2_PAIR(ParticlesPerFrame, int, -1)
LFN_EMITTER2_PAIR(SamplingRate, int, -1)
LFN_EMITTER2_PAIR(ParticleLife, float, -1.0f)
LFN_EMITTER2_PAIR(ParticleLifeVariety, int, -1)
#undef LFN_EMITTER2_PAIR

void LFnEmitter2::SetRegionVariables(const float* pValues, int iCount)
{
    iL3DEmitter2* p = Find();
    // iCount is not compared with anything here; the array must really hold that many floats.
    if (p && pValues)
        p->SetRegionVariables(pValues, iCount);
}

void LFnEmitter2::GetRegionVariables(float* pValues, int iCount)
{
    const iL3DEmitter2* p = Find();
    // For a stale id the array stays untouched and no result reports it, so fill it beforehand if
    // it is read regardless.
    if (p && pValues)
        p->GetRegionVariables(pValues, iCount);
}

int LFnEmitter2::GetActiveParticleNum()
{
    const iL3DEmitter2* p = Find();
    return p ? p->GetActiveParticleNum() : -1;
}

// Position, old position and velocity share this shape. A null vector is refused with the same 0
// as a stale id, and in both cases the getter leaves v unwritten. The particle index goes on
// unchecked.
#define LFN_EMITTER2_VECTOR(Name)                                                                            \
    int LFnEmitter2::SetParticle##Name(int i, const float* v)                                                \
    {                                                                                                        \
        iL3DEmitter2* p = Find();                                                                            \
        return p && v ? p->SetParticle##Name(i, v) : 0;                                                      \
    }                                                                                                        \
    int LFnEmitter2::GetParticle##Name(int i, float* v)                                                      \
    {                                                                                                        \
        const iL3DEmitter2* p = Find();                                                                      \
        return p && v ? p->GetParticle##Name(i, v) : 0;                                                      \
    }
LFN_EMITTER2_VECTOR(Position)
LFN_EMITTER2_VECTOR(OldPosition)
LFN_EMITTER2_VECTOR(Velocity)
#undef LFN_EMITTER2_VECTOR

int LFnEmitter2::SetParticleMass(int i, float f)
{
    iL3DEmitter2* p = Find();
    return p ? p->SetParticleMass(i, f) : 0;
}

int LFnEmitter2::GetParticleMass(int i, float* pOut)
{
    const iL3DEmitter2* p = Find();
    return p && pOut ? p->GetParticleMass(i, pOut) : 0;
}

void LFnEmitter2::BeForce(int bOn)
{
    if (iL3DEmitter2* p = Find())
        p->BeForce(bOn);
}

int LFnEmitter2::BeForce()
{
    const iL3DEmitter2* p = Find();
    // Off and stale both read as 0 here and in the BeAutoEmit getter below, unlike
    // LFnEmitter::BeAutoEmit with its -1.
    return p ? p->BeForce() : 0;
}

void LFnEmitter2::BeAutoEmit(int bOn)
{
    if (iL3DEmitter2* p = Find())
        p->BeAutoEmit(bOn);
}

int LFnEmitter2::BeAutoEmit()
{
    const iL3DEmitter2* p = Find();
    return p ? p->BeAutoEmit() : 0;
}

int LFnEmitter2::BornParticle(float fLife, float fMass, float fUserValue)
{
    iL3DEmitter2* p = Find();
    // A stale id gives -1 and not the 0 of the particle accessors, so a test for zero would miss
    // it.
    return p ? p->BornParticle(fLife, fMass, fUserValue) : -1;
}

void LFnEmitter2::KillParticle(int i)
{
    if (iL3DEmitter2* p = Find())
        p->KillParticle(i);
}

void LFnEmitter2::NextFrame(float fTime)
{
    if (iL3DEmitter2* p = Find())
        p->NextFrame(fTime);
}

void LFnEmitter2::AddLocalForceField(NODEid uField)
{
    iL3DNode* pField = FindNodeOfKind(uField, KX_NODE_FORCEFIELD);
    iL3DEmitter2* p = Find();
    if (p && pField)
        p->AddLocalForceField(pField);
}

void LFnEmitter2::RemoveLocalForceField(NODEid uField)
{
    auto* pField = static_cast<iL3DForceField2*>(FindNodeOfKind(uField, KX_NODE_FORCEFIELD2));
    iL3DEmitter2* p = Find();
    if (p && pField)
        p->RemoveLocalForceField(pField);
}

void LFnEmitter2::RemoveAllLocalForceField()
{
    if (iL3DEmitter2* p = Find())
        p->RemoveAllLocalForceField();
}

void LFnEmitter2::ResetTraversal()
{
    // The handle holds no walk state of its own, so a reset made through one handle also affects
    // any other handle with the same id.
    if (iL3DEmitter2* p = Find())
        p->ResetTraversal();
}

int LFnEmitter2::TraverseParticles(int* pIndex, float* pPosition)
{
    iL3DEmitter2* p = Find();
    // The 0 for a stale id ends a loop that runs while the result is non-zero, even if the emitter
    // goes away between two steps. Both pointers are passed on unchecked.
    return p ? p->TraverseParticles(pIndex, pPosition) : 0;
}
