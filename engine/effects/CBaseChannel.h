#pragma once
// The base of every effect channel, its shareable data and its transform. A channel is one animated
// element of an effect with one engine node in the effect scene; its key frames, material and
// interpolator live in a CChannelData that the channels of effects loaded from one file share.
#include "engine/effects/CBaseFrame.h"
#include "engine/effects/CEffectMesh.h"
#include "engine/effects/EffectUtil.h"

#include <cstdint>
#include <string>
#include <vector>

class CChannelManager;

class CChannelTransform
{
  public:
    void SetMatrix(const EffectMatrix& m);
    // Along the matrix's own axes.
    void Translate(float x, float y, float z);
    // Rows 0, 1 and 2 times x, y and z.
    void Scale(float x, float y, float z);
    // matrix = R(q) x matrix.
    void Rotate(const EffectQuaternion& q);
    const EffectMatrix& Inverse();
    const EffectMatrix& Matrix() const { return m_Matrix; }

  private:
    EffectMatrix m_Matrix;
    EffectMatrix m_Inverse;
    uint8_t m_uStale = 0;
};

// Longest names the file may give: the channel name field and the link names' read buffer.
const size_t EFFECT_CHANNEL_NAME_SIZE = 16;
const size_t EFFECT_LINK_NAME_SIZE = 132;

class CChannelData
{
  public:
    CChannelData();
    ~CChannelData();
    CChannelData(const CChannelData&) = delete;
    CChannelData& operator=(const CChannelData&) = delete;

    // Refusals are left in the reader.
    bool Load(CEffectReader& in);
    void CopyFrom(const CChannelData& other);
    void RefreshKeyFrames();
    void AddKeyFrame(const CBaseFrame& key);
    void RemoveKeyFrame(CBaseFrame* pKey);
    void AddDefaultKeyFrames(float t0, float t1);
    void ClearKeyFrames();
    // 0 linear, 1 spline, any other mode none.
    void SetInterpolation(int iMode);
    void Release(bool bOnlyIfUnused);
    int GetKeyCount() const { return static_cast<int>(m_Keys.size()); }

    int32_t m_iMotionMode = 0;
    int32_t m_iAnchorMode = 0;
    int32_t m_iInterpolationMode = 0;
    CBaseInterpolate* m_pInterpolator = nullptr;
    float m_fStart = 0.0f, m_fEnd = 0.0f, m_fDuration = 0.0f;
    int32_t m_iLocalTranslation = 0;
    std::vector<uint8_t> m_Extra;
    CBaseMaterial m_Material;
    CEffectMesh m_Mesh;
    std::vector<CBaseFrame*> m_Keys;
    std::string m_sPositionLink;
    std::string m_sOrientationLink;
    int32_t m_iRefCount = 1;
};

class CBaseChannel
{
  public:
    CBaseChannel(CChannelManager* pOwner, CChannelData* pShared);
    virtual ~CBaseChannel();
    CBaseChannel(const CBaseChannel&) = delete;
    CBaseChannel& operator=(const CBaseChannel&) = delete;

    virtual bool Save(CEffectWriter& out);
    virtual void CopyFrom(const CBaseChannel& source);
    // Refusals (a length or count past the file's bytes, a name longer than its field) are left in the
    // reader and give false.
    virtual bool Load(CEffectReader& in);
    virtual void AddKeyFrame(const CBaseFrame& key);
    virtual void RefreshKeyFrames();
    virtual bool Update(float fTime);
    virtual void Create(const CBaseChannel* pSource, bool bCreateMaterial);
    virtual void DestroyNode();
    virtual void RemoveKeyFrame(CBaseFrame* pKey);
    virtual void Reset(bool bWithDefaultKeys);
    virtual void Notify(int iValue);
    virtual void GetEmitPoint(EffectVector* pOut, EffectVector* pLocalOut);
    virtual bool Contains(const EffectVector& p);
    virtual void ComposeTransform();
    virtual void ClearKeyFrames();
    virtual bool ResolveLinks();
    virtual void UpdateVisibility(bool bSkip);
    virtual void SetVisible(bool bVisible);
    virtual void SetInterpolation(int iMode);
    virtual bool SaveKeyFrames(CEffectWriter& out);
    virtual void ApplyPathMotion();
    virtual void ApplyLinks();
    virtual void ApplyPosition();
    virtual void ApplyRotationScale();
    virtual void ApplyAppearance();
    virtual void UpdateBounds();

    // name = prefix "_" naming counter.
    void SetName(const char* pPrefix);
    // Mode -1: the material's blend mode.
    void ApplyBlendMode(int iMode);
    // Unlinks this channel from its link targets' children lists.
    void DropLinks();
    // Forgets a link target that is going away.
    void ForgetLink(const CBaseChannel* pTarget);

    int GetKind() const { return m_iKind; }
    const char* GetTypeName() const { return m_acTypeName; }
    const char* GetName() const { return m_acName; }
    CChannelData* GetData() const { return m_pData; }
    CChannelManager* GetOwner() const { return m_pOwner; }
    void SetOwner(CChannelManager* pOwner) { m_pOwner = pOwner; }
    const EffectMatrix& GetMatrix() const { return m_Transform.Matrix(); }
    int GetNode() const { return m_iNode; }
    bool IsVisible() const { return m_uVisible != 0; }
    CBaseChannel* GetPositionLink() const { return m_pPositionLink; }
    CBaseChannel* GetOrientationLink() const { return m_pOrientationLink; }
    const std::vector<CBaseChannel*>& GetPositionChildren() const { return m_PositionChildren; }
    const std::vector<CBaseChannel*>& GetOrientationChildren() const { return m_OrientationChildren; }
    float GetTime() const { return m_fTime; }
    const EffectVector& GetPosition() const { return m_Position; }
    const EffectVector& GetBoundsMinimum() const { return m_BoundsMin; }
    const EffectVector& GetBoundsMaximum() const { return m_BoundsMax; }

  protected:
    void SetKind(int iCode);
    // The node's opacity and the animated texture's frames: the part of the appearance every kind takes.
    void ApplyOpacityAndTexture();

    int32_t m_iKind = 0;
    CChannelManager* m_pOwner;
    CChannelData* m_pData;
    CBaseChannel* m_pPositionLink = nullptr;
    CBaseChannel* m_pOrientationLink = nullptr;
    float m_fTime = 0.0f;
    CChannelTransform m_Transform;
    EffectMatrix m_LinkFrame;
    EffectVector m_Position;
    EffectQuaternion m_Rotation;
    EffectVector m_HalfExtents;
    EffectVector m_ShapeOffset;
    EffectMatrix m_BoundsMatrix;
    EffectVector m_BoundsMin, m_BoundsMax;
    int32_t m_iNode = 0;
    char m_acTypeName[EFFECT_TYPE_NAME_SIZE] = "BASE";
    char m_acName[EFFECT_CHANNEL_NAME_SIZE] = "Channel";
    uint8_t m_uVisible = 0;
    std::vector<CBaseChannel*> m_PositionChildren;
    std::vector<CBaseChannel*> m_OrientationChildren;
};
