#pragma once
// The first-generation particle system: an emitter node (kind 6) that spawns particles from its global
// frame along its facing, and the particle node (kind 7) that owns the particle slots, moves them under
// generation-1 force fields, bounces them off its collision partners and shows each live one as a board.
// The scene creates and deletes the two together; the particle node has no parent, so particle
// positions are world positions.
#include "engine/objects/iL3DNode.h"

#include <cstdint>
#include <vector>

class iL3DParticle;
class iL3DForceField;

// Slot states.
const int32_t KX_PARTICLE_DEAD = 0;
const int32_t KX_PARTICLE_ALIVE = 1;

class iL3DEmitter : public iL3DNode
{
  public:
    explicit iL3DEmitter(iL3DScene* pScene);

    void SetType(int iType) { m_iType = iType; }
    int GetType() const { return m_iType; }
    void SetParticlesPerFrame(int n) { m_iParticlesPerFrame = n; }
    int GetParticlesPerFrame() const { return m_iParticlesPerFrame; }
    void BeAutoEmit(int iOn) { m_iAutoEmit = iOn; }
    int BeAutoEmit() const { return m_iAutoEmit; }
    void SetParticleInitLife(float fLife, float fVariation);
    void SetParticleInitMass(float fMass, float fVariation);
    void SetParticleInitBounceRate(float fRate, float fVariation);
    // A null base velocity keeps the one stored before.
    void SetParticleInitVelocity(const float* pBase, float fSpeed, float fVariation);
    void SetRegionVariables(const float* pRegion);
    // Spawns particles per frame x dt (at least one) into the particle node.
    void Emit(float fStep);
    // iSlices steps of the particle node, each followed by an emission when auto emit is on.
    void NextStep(float fStep, int iSlices);
    // Scene-wide fields are left alone.
    void ApplyParticleLocalForce(iL3DForceField* pField);
    void RemoveParticleLocalForce(iL3DForceField* pField);

    int32_t m_iType = 1;
    int32_t m_iParticlesPerFrame = 10;
    int32_t m_iAutoEmit = 0;
    float m_fLife = 10.0f, m_fLifeVariation = 1.0f;
    float m_fMass = 1.0f, m_fMassVariation = 0.0f;
    float m_fSpeed = 10.0f, m_fSpeedVariation = 1.0f;
    float m_fBounceRate = 0.0f, m_fBounceVariation = 0.0f;
    float m_afRegion[2] = {};
    float m_afBaseVelocity[3] = {};
    iL3DParticle* m_pParticles = nullptr; // not owned: the scene deletes it
};

class iL3DParticle : public iL3DNode
{
  public:
    struct Record
    {
        int32_t m_iStatus = KX_PARTICLE_DEAD;
        float m_fLife = 0.0f;
        float m_fMass = 1.0f;
        float m_afPosition[3] = {};
        float m_afVelocity[3] = {};
        float m_afAcceleration[3] = {};
        float m_afForce[3] = {};
        float m_fBounceRate = 1.0f;
        float m_afOldPosition[3] = {};
        iL3DElement* m_pBoard = nullptr;
    };

    explicit iL3DParticle(iL3DScene* pScene);
    ~iL3DParticle() override;

    // Negative counts count as 0. Live slots past the new capacity are killed first.
    void SetMaxParticles(int n);
    int GetMaxParticles() const { return static_cast<int>(m_Records.size()); }
    // Null vectors keep what the slot held. The slot, or -1 when none is dead.
    int AddParticle(const float* pPosition, const float* pVelocity, float fLife, float fMass, float fBounce);
    void KillParticle(int iSlot);
    void Reset();
    // One more than the highest slot ever filled.
    int GetParticleNumber() const { return m_iUsed; }
    // A live pointer into the slot's data; null out of range, for an unknown item or a missing board.
    void* QueryParticle(int iSlot, int iItem);
    void SetParticleOpacity(int iSlot, float fOpacity);
    void SetParticleColor(int iSlot, float r, float g, float b);
    void SetInitOpacity(float fOpacity) { m_fInitOpacity = fOpacity; }
    void SetInitColor(float r, float g, float b);
    // A material from the name (no colours but the key, shininess 10) for every board; its id.
    int SetBoardData(float fWidth, float fHeight, const float* pColour, const char* pMaterial,
                     int iTextureCount, int bColourKey, int iKeyRed, int iKeyGreen, int iKeyBlue);
    void Step(float fStep);
    // One collision pass of a slot against the node's partners: 1 when motion is left to resolve.
    int CollideParticle(int iSlot);
    Record* GetRecord(int iSlot);

    int32_t m_iUsed = 0;
    float m_fBoardWidth = 1.0f, m_fBoardHeight = 1.0f;
    float m_afInitColour[3] = {1.0f, 1.0f, 1.0f};
    float m_fInitOpacity = 1.0f;
    int32_t m_iMaterial = -1;
    int32_t m_iParticle = 1; // the renderer draws the boards only while set
    std::vector<Record> m_Records;

  private:
    int CollideWithBox(Record& r, const float* A, const float* B, const float* pCentre, const float* pHalf,
                       const float* pAxes);
    int CollideWithTriangles(Record& r, iL3DNode* pPartner, const float* A, const float* B);
};
