#pragma once
// The solid shape kinds: a tube, a ring torus, a flat rectangle and a sphere, each built from a few float
// parameters after the common channel body. Particle channels emit from them and test points against them.
#include "engine/effects/CBaseChannel.h"

class CShapeChannel : public CBaseChannel
{
  public:
    bool Save(CEffectWriter& out) override;
    bool Load(CEffectReader& in) override;
    void CopyFrom(const CBaseChannel& source) override;
    void Create(const CBaseChannel* pSource, bool bCreateMaterial) override;

    int FieldCount() const { return m_iFieldCount; }
    float m_afFields[6] = {};

  protected:
    CShapeChannel(CChannelManager* pOwner, CChannelData* pShared, int iKind, const char* pPrefix,
                  std::initializer_list<float> defaults);
    // Half extents and the anchor-mode offset; then the mesh when no source is cloned.
    virtual void SetExtents(bool bAnchored) = 0;
    virtual bool BuildMesh(bool bAnchored) = 0;
    EffectVector WorldPoint(const EffectVector& local, EffectVector* pLocalOut) const;
    EffectVector LocalPoint(const EffectVector& p);
    // The base bounds with the bounds matrix first turned a quarter turn about its own x axis.
    void UpdateTurnedBounds();

    int m_iFieldCount = 0;
};

// A camera-facing board: width along x, height along z; its node brings its own material and never
// takes a source's.
class CBoardChannel : public CShapeChannel
{
  public:
    CBoardChannel(CChannelManager* pOwner, CChannelData* pShared);
    void Create(const CBaseChannel* pSource, bool bCreateMaterial) override;
    void GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut) override;
    bool Contains(const EffectVector& p) override;
    void UpdateVisibility(bool bSkip) override;

  protected:
    void SetExtents(bool bAnchored) override;
    bool BuildMesh(bool) override { return false; }
};

// Sizes stored x, z, y: the box is built with them as x, y, z and turned a quarter turn about x.
class CBoxChannel : public CShapeChannel
{
  public:
    CBoxChannel(CChannelManager* pOwner, CChannelData* pShared);
    void GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut) override;
    bool Contains(const EffectVector& p) override;
    void UpdateBounds() override { UpdateTurnedBounds(); }

  protected:
    void SetExtents(bool bAnchored) override;
    bool BuildMesh(bool bAnchored) override;
};

class CCylinderChannel : public CShapeChannel
{
  public:
    CCylinderChannel(CChannelManager* pOwner, CChannelData* pShared);
    void GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut) override;
    bool Contains(const EffectVector& p) override;
    float TopRadius() const { return m_afFields[0]; }
    float BottomRadius() const { return m_afFields[1]; }
    float Height() const { return m_afFields[2]; }

  protected:
    void SetExtents(bool bAnchored) override;
    bool BuildMesh(bool bAnchored) override;
};

class CDonutChannel : public CShapeChannel
{
  public:
    CDonutChannel(CChannelManager* pOwner, CChannelData* pShared);
    void GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut) override;
    bool Contains(const EffectVector& p) override;

  protected:
    void SetExtents(bool bAnchored) override;
    bool BuildMesh(bool bAnchored) override;
};

class CPlaneChannel : public CShapeChannel
{
  public:
    CPlaneChannel(CChannelManager* pOwner, CChannelData* pShared);
    void GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut) override;
    bool Contains(const EffectVector& p) override;
    void UpdateBounds() override { UpdateTurnedBounds(); }

  protected:
    void SetExtents(bool bAnchored) override;
    bool BuildMesh(bool bAnchored) override;
};

class CSphereChannel : public CShapeChannel
{
  public:
    CSphereChannel(CChannelManager* pOwner, CChannelData* pShared);
    void GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut) override;
    bool Contains(const EffectVector& p) override;
    void UpdateVisibility(bool bSkip) override;

  protected:
    void SetExtents(bool bAnchored) override;
    bool BuildMesh(bool bAnchored) override;
};
