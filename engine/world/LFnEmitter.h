#pragma once
// The handles of terrains (node kind 4), force fields (5 and 21) and emitters (6 and 22). Their own calls
// look the node up and check its kind; a node of another kind counts as a stale id. A first-generation
// emitter reaches its particle node for the calls that act on the particles; without one they do
// nothing.
#include "engine/world/LFnNode.h"

class iL3DTerrain;
class iL3DForceField;
class iL3DForceField2;
class iL3DEmitter;
class iL3DParticle;
class iL3DEmitter2;

// Force-field callbacks: first generation (stored, not called by the field), second generation (emitter
// id, field id, particle index).
typedef void (*typeForceFieldCallBackFunc)();
typedef void (*typeForceFieldFunc)(int32_t iEmitter, int32_t iField, int32_t iParticle);

class LFnTerrain : public LFnNode
{
  public:
    // Stale: nothing / 0 / 0.0.
    void UpdateAdjacency();
    int LoadHalfEdge(const char* pFile);
    int DumpHalfEdge(const char* pFile);
    int SetNeighbor(NODEid uTerrain);
    int RemoveNeighbor(NODEid uTerrain);
    int RayCheck(const float* pOrigin, const float* pDirection, float* pOut);
    void SetHeightLimit(float f);
    float GetHeightLimit();

  private:
    iL3DTerrain* Find() const;
};

class LFnForceField : public LFnNode
{
  public:
    // Stale: nothing, -1.0 from GetForce, -1 from GetType.
    void SetForce(float f);
    float GetForce();
    void SetType(int iType);
    int GetType();
    // 1 local, anything else global.
    void SetScope(int iScope);
    // Null clears it.
    void BindCallBack(typeForceFieldCallBackFunc pCallBack);

  private:
    iL3DForceField* Find() const;
};

class LFnForceField2 : public LFnNode
{
  public:
    void SetForce(float f);
    float GetForce();
    void SetType(int iType);
    int GetType();
    // TRUE global, FALSE local.
    void SetScope(int bGlobal);
    // Null keeps the one bound before.
    void BindCallBack(typeForceFieldFunc pCallBack);

  private:
    iL3DForceField2* Find() const;
};

class LFnEmitter : public LFnNode
{
  public:
    // Stale: nothing, -1 from GetType and the BeAutoEmit getter, 0 / null otherwise.
    void SetType(int iType);
    int GetType();
    void BeAutoEmit(int bOn);
    int BeAutoEmit();
    void SetParticlesPerFrame(int n);
    void SetParticleInitLife(float fLife, float fVariation);
    void SetParticleInitMass(float fMass, float fVariation);
    // A null direction keeps the base velocity.
    void SetParticleInitVelocity(const float* pDirection, float fSpeed, float fVariation);
    void SetParticleInitBounceRate(float fRate, float fVariation);
    // Two floats.
    void SetRegionVariables(const float* pRegion);
    // --- on the particle node
    void SetParticleInitOpacity(float f);
    // Three floats.
    void SetParticleInitColor(const float* pColour);
    void SetMaxParticles(int n);
    void Reset();
    NODEid GetParticleNode();
    int GetParticleNumber();
    void ShowParticle(int bShow);
    // The board material's id; -1 for a stale id or no particle node.
    int SetBoardData(float fWidth, float fHeight, const float* pColour, const char* pTexture,
                     int iTextureCount, int bColourKey, uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue);
    void SetParticleOpacity(int iSlot, float f);
    void SetParticleColor(int iSlot, const float* pColour);
    void* QueryParticle(int iSlot, int iField);
    // Force fields of kind 5 only.
    void ApplyParticleLocalForce(NODEid uField);
    void RemoveParticleLocalForce(NODEid uField);
    void NextStep(float fTime, int iSubsteps);
    void SetParticleCollisionWithNode(NODEid uNode, int iShape);
    void ReleaseParticleCollisionWithNode(NODEid uNode);

  private:
    iL3DEmitter* Find() const;
    iL3DParticle* Particles() const;
};

class LFnEmitter2 : public LFnNode
{
  public:
    // Stale: nothing, -1 from the integer getters, -1.0 from GetParticleLife, 0 from the particle
    // accessors and the BeForce and BeAutoEmit getters.
    void SetType(int iType);
    int GetType();
    void SetMaxParticles(int n);
    int GetMaxParticles();
    void SetParticlesPerFrame(int n);
    int GetParticlesPerFrame();
    void SetSamplingRate(int n);
    int GetSamplingRate();
    void SetRegionVariables(const float* pValues, int iCount);
    void GetRegionVariables(float* pValues, int iCount);
    int GetActiveParticleNum();
    void SetParticleLife(float f);
    float GetParticleLife();
    void SetParticleLifeVariety(int i);
    int GetParticleLifeVariety();
    int SetParticlePosition(int i, const float* p);
    int GetParticlePosition(int i, float* p);
    int SetParticleOldPosition(int i, const float* p);
    int GetParticleOldPosition(int i, float* p);
    int SetParticleVelocity(int i, const float* v);
    int GetParticleVelocity(int i, float* v);
    int SetParticleMass(int i, float f);
    int GetParticleMass(int i, float* p);
    void BeForce(int bOn);
    int BeForce();
    void BeAutoEmit(int bOn);
    int BeAutoEmit();
    int BornParticle(float fLife, float fMass, float fUserValue);
    void KillParticle(int i);
    void NextFrame(float fTime);
    // Adds a first-generation field (kind 5); removes a second-generation one (kind 21).
    void AddLocalForceField(NODEid uField);
    void RemoveLocalForceField(NODEid uField);
    void RemoveAllLocalForceField();
    void ResetTraversal();
    int TraverseParticles(int* pIndex, float* pPosition);

  private:
    iL3DEmitter2* Find() const;
};
