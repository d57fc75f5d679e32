#pragma once
// The second-generation particle emitter: a node with a fixed pool of particle records that it emits
// from its global frame and moves frame by frame under second-generation force fields. It draws
// nothing; callers walk the live particles and place their own visuals.
#include "engine/objects/iL3DNode.h"

#include <cstdint>

class iL3DForceField2;

class iL3DEmitter2 : public iL3DNode
{
  public:
    struct Particle
    {
        int32_t m_iAlive;
        float m_fUserValue;
        float m_fLife; // remaining frames
        float m_fMass; // multiplies the summed force into the acceleration
        float m_afPosition[3];
        float m_afVelocity[3]; // units per frame
        float m_afForce[3];    // the step's force sum, then its acceleration
        float m_afOldPosition[3];
        Particle* m_pNextFree;
    };

    static constexpr int KX_REGION_VARIABLES = 64;

    explicit iL3DEmitter2(iL3DScene* pScene);
    ~iL3DEmitter2() override;

    void SetType(int iType);
    int GetType() const { return m_iType; }
    // A new pool of n free records (negative: 0); every particle is lost.
    void SetMaxParticles(int n);
    int GetMaxParticles() const { return m_iMaxParticles; }
    void SetParticlesPerFrame(int n) { m_iParticlesPerFrame = n; }
    int GetParticlesPerFrame() const { return m_iParticlesPerFrame; }
    void SetParticleLife(float fLife) { m_fParticleLife = fLife; }
    float GetParticleLife() const { return m_fParticleLife; }
    void SetParticleLifeVariety(int iVariety) { m_iLifeVariety = iVariety; }
    int GetParticleLifeVariety() const { return m_iLifeVariety; }
    void SetSamplingRate(int n);
    int GetSamplingRate() const { return m_iSamplingRate; }
    void BeForce(int iOn) { m_iBeForce = iOn; }
    int BeForce() const { return m_iBeForce; }
    void BeAutoEmit(int iOn) { m_iAutoEmit = iOn; }
    int BeAutoEmit() const { return m_iAutoEmit; }
    // At most 64 values.
    void SetRegionVariables(const float* pValues, int iCount);
    void GetRegionVariables(float* pValues, int iCount) const;
    int GetActiveParticleNum() const { return m_iActiveParticles; }

    // Index i in 0..max particles - 1, live or not; 0 and nothing changed outside the pool.
    int SetParticlePosition(int i, const float* p);
    int GetParticlePosition(int i, float* p) const;
    int SetParticleOldPosition(int i, const float* p);
    int GetParticleOldPosition(int i, float* p) const;
    int SetParticleVelocity(int i, const float* v);
    int GetParticleVelocity(int i, float* v) const;
    int SetParticleMass(int i, float fMass);
    int GetParticleMass(int i, float* pMass) const;
    // The record's index, -1 with no free record.
    int BornParticle(float fLife, float fMass, float fUserValue);
    void KillParticle(int i);
    void ResetTraversal() { m_iCursor = 0; }
    int TraverseParticles(int* pIndex, float* pPosition);

    // Scripts may list a first-generation field here; only second-generation fields push the particles.
    void AddLocalForceField(iL3DNode* pField);
    void RemoveLocalForceField(iL3DForceField2* pField);
    void RemoveAllLocalForceField();
    iLSyList* GetLocalForceFields() const { return m_pLocalFields; }

    void Emit(float fAmount);
    void NextFrame(float fFrames);

    // Null outside the pool.
    Particle* GetParticle(int i);

    int32_t m_iType = 1;
    float m_fLifetime = -1.0f; // not positive: runs for ever
    float m_fElapsed = 0.0f;
    int32_t m_iAutoEmit = 1;
    int32_t m_iBeForce = 1;
    int32_t m_iMaxParticles = 0;
    float m_afRegion[KX_REGION_VARIABLES] = {};
    int32_t m_iSamplingRate = 1;
    float m_fSamplingStep = 1.0f;
    int32_t m_iParticlesPerFrame = 1;
    float m_fParticleLife = 300.0f;
    int32_t m_iLifeVariety = 10;
    float m_fStoredFloat = 1.0f; // kept, never read
    int32_t m_iStoredWord = 1;   // kept, never read
    int32_t m_iCursor = 0;
    int32_t m_iActiveParticles = 0;
    Particle* m_pPool = nullptr;
    Particle* m_pFree = nullptr;
    iLSyList* m_pLocalFields;

  private:
    Particle* TakeFree();
};
