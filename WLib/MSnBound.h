#pragma once
// Collision volumes: a small node that is a child of the node it bounds. A sphere, an oriented box that
// turns with its node and an axis-aligned box that only moves. Callers ask only the questions a kind
// answers; the others are program errors.
#include "KLib/Math/GMhVector.h"
#include "WLib/GxInterface/GxIMSnBound.h"
#include "WLib/MSnNode.h"

enum : uint32_t
{
    MCLSID_BOUND = 0x02000001,
    MCLSID_BOUND_SPHERE = 0x02000002,
    MCLSID_BOUND_CUBE = 0x02000003,
    MCLSID_BOUND_AA = 0x02000004,
};

class MSnBound : public MSnNode, public GxIMSnBound
{
  public:
    explicit MSnBound(int iUniverseIdx = 0);
    MSnBound(const MSnBound& source);
    MSnBound& operator=(const MSnBound&) = delete;

    MSnNode* Clone() override;
    ~MSnBound() override;
    uint32_t ClassID() const override { return MCLSID_BOUND; }
    BOOL IsCollideTriangle(float* pfTriangle) override;
    BOOL IsCollideNode(MSnNode& node) override;
    BOOL IsCollideBound(MSnBound& bound) override;
    void Bound(MSnBound*, BOOL, int) override {}
    void OnPostParentSpaceChange(MSnSpace*) override {}
    virtual void SetSize(float, float, float) {}
    virtual BOOL IsCollideLine(const float* pfA, const float* pfB);
    // The other box is axis-aligned: half extents and centre; bSpaceFrame compares in the frame of the
    // bound's space instead of globally.
    virtual BOOL IsCollideBox(const float* pfHalfSize, const float* pfCentre, BOOL bSpaceFrame);
    using MSnNode::Bound;

    float GetSizeX() const { return m_Size[0]; }
    float GetSizeY() const { return m_Size[1]; }
    float GetSizeZ() const { return m_Size[2]; }
    float Radius() const { return m_fRadius; }
    // The 8 corners in global coordinates (24 floats), x size along the right axis and y along the face.
    void GetVertices(float* faVertex);

  protected:
    const float* _GxBoundSize() const override { return m_Size; }
    const GMhM12& _GxBoundGM() override { return GM(); }
    int _GxBoundUniverseIndex() const override { return BelongUniverseIndex(); }
    // The pair test of two bounds of known kinds; 0 for a kind without one.
    static BOOL _PairTest(MSnBound& a, MSnBound& b);

    GMhVector m_Size;
    float m_fRadius;
};

class MSnBoundSphere : public MSnBound
{
  public:
    explicit MSnBoundSphere(float fRadius, int iUniverseIdx = 0);
    MSnBoundSphere(const MSnBoundSphere& source);

    MSnNode* Clone() override { return new MSnBoundSphere(*this); }
    uint32_t ClassID() const override { return MCLSID_BOUND_SPHERE; }
    BOOL IsCollideTriangle(float* pfTriangle) override;
    BOOL IsCollideBound(MSnBound& bound) override { return _PairTest(*this, bound); }
    // The radius becomes the smallest of the three.
    void SetSize(float fX, float fY, float fZ) override;
    float SquaredRadius() const { return m_fSquaredRadius; }

  private:
    friend class MSnBound;
    float m_fSquaredRadius;
};

class MSnBoundCube : public MSnBound
{
  public:
    MSnBoundCube(float fX, float fY, float fZ, int iUniverseIdx = 0);
    MSnBoundCube(const MSnBoundCube& source) : MSnBound(source) {}

    MSnNode* Clone() override { return new MSnBoundCube(*this); }
    uint32_t ClassID() const override { return MCLSID_BOUND_CUBE; }
    BOOL IsCollideTriangle(float* pfTriangle) override;
    BOOL IsCollideBound(MSnBound& bound) override { return _PairTest(*this, bound); }
    void SetSize(float fX, float fY, float fZ) override;
    BOOL IsCollideBox(const float* pfHalfSize, const float* pfCentre, BOOL bSpaceFrame) override;
};

class MSnBoundAA : public MSnBound
{
  public:
    MSnBoundAA(float fX, float fY, float fZ, int iUniverseIdx = 0);
    MSnBoundAA(const MSnBoundAA& source) : MSnBound(source) {}

    MSnNode* Clone() override { return new MSnBoundAA(*this); }
    uint32_t ClassID() const override { return MCLSID_BOUND_AA; }
    BOOL IsCollideTriangle(float* pfTriangle) override;
    BOOL IsCollideBound(MSnBound& bound) override { return _PairTest(*this, bound); }
    void SetSize(float fX, float fY, float fZ) override;
    BOOL IsCollideLine(const float* pfA, const float* pfB) override;
    BOOL IsCollideBox(const float* pfHalfSize, const float* pfCentre, BOOL bSpaceFrame) override;
};
