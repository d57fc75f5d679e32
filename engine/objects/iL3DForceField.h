#pragma once
// Force fields: invisible nodes that push particles, placed by their node's global frame. Generation 1
// (kind 5) acts on first-generation emitters and on nodes that list it as a local force; generation 2
// (kind 21) on iL3DEmitter2 particles. A global field acts on every emitter of its scene, a local one
// only where it is listed.
#include "engine/objects/iL3DNode.h"

#include <cstdint>

class iL3DEmitter2;

// Called for every application of a second-generation field: emitter id, field id, particle index.
typedef void (*KxForceField2CallBack)(int32_t iEmitter, int32_t iField, int32_t iParticle);

class iL3DForceField : public iL3DNode
{
  public:
    explicit iL3DForceField(iL3DScene* pScene);

    // 2 global, 1 local.
    int GetScope() const { return m_iScope ? 2 : 1; }
    // 1 local, anything else global.
    void SetScope(int iScope);
    // Adds this field's push on a particle at pPosition to pForce.
    void Apply(const float* pPosition, float* pForce);

    int32_t m_iScope = 1;
    int32_t m_iType = 0;
    float m_fForce = 1.0f;
    void (*m_pCallBack)() = nullptr; // bound by the handle; never called by the field
};

class iL3DForceField2 : public iL3DNode
{
  public:
    explicit iL3DForceField2(iL3DScene* pScene);

    void SetForce(float fForce) { m_fForce = fForce; }
    float GetForce() const { return m_fForce; }
    void SetType(int iType) { m_iType = iType; }
    int GetType() const { return m_iType; }
    // A null function keeps the one bound before.
    void BindCallBack(KxForceField2CallBack pCallBack);
    // Nonzero global, 0 local.
    void SetScope(int iScope);
    int GetScope() const { return m_iScope; }
    // Adds this field's push to particle iParticle of the emitter, then calls the bound callback.
    void Apply(iL3DEmitter2* pEmitter, int iParticle);

    int32_t m_iScope = 1;
    int32_t m_iType = 2;
    float m_fForce = 1.0f;
    KxForceField2CallBack m_pCallBack = nullptr;
};
