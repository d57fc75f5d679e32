#pragma once
// A node's key track and its animation block. Key storage is shared by reference count between the
// headers made by Share, so characters and node clones share their motions.
#include <cstdint>
#include <vector>

// Key storage: the reference count, the floats per key and the keys one after the other.
struct iL3DKeyStorage
{
    int32_t m_iRefCount = 1;
    int32_t m_iStride = 0;
    std::vector<float> m_Keys;
};

class iL3DMotionData
{
  public:
    iL3DMotionData() = default;
    ~iL3DMotionData();
    iL3DMotionData(const iL3DMotionData&) = delete;
    iL3DMotionData& operator=(const iL3DMotionData&) = delete;

    // Format: key kind in the low 24 bits (1 quaternion, 2 4x3 matrix, else three floats), 0x1000000
    // keys carry a translation (kinds 1 and 2 only: any other kind with it makes the track empty).
    void Create(uint32_t uFormat, int iCount, int iZeroFill);
    void Release();
    // Releases and frees the header; null is harmless.
    static void Delete(iL3DMotionData* pMotion);
    // Adds n keys to the shared storage (only this header's count changes); the new count.
    int Grow(int n, int iZeroFill);
    void SetKey(int iIndex, const float* pValues);
    // Null without data or for an index outside 0..count-1.
    float* GetKey(int iIndex, uint32_t* pFormat = nullptr, int* pStride = nullptr);
    // Rotation (w, x, y, z) and translation at a time; between keys a spherical and a linear blend.
    void SampleQuaternion(float* pRotation, float* pTranslation, float fTime) const;
    // 4x3 matrix at a time.
    void SampleMatrix(float fTime, float* pMatrix) const;
    iL3DMotionData* Share() const;

    uint32_t GetFormat() const { return m_uFormat; }
    int GetKeyCount() const { return m_iCount; }
    int GetStride() const { return m_pStorage ? m_pStorage->m_iStride : 0; }
    const iL3DKeyStorage* GetStorage() const { return m_pStorage; }

  private:
    // The key at i, clamped to the keys the storage holds; null without data.
    const float* KeyAt(int i) const;
    void KeyRotation(const float* pKey, float* q) const;
    void KeyTranslation(const float* pKey, float* t) const;

    uint32_t m_uFormat = 0;
    int32_t m_iCount = 0;
    iL3DKeyStorage* m_pStorage = nullptr;
};

// The node's animation block: playback state, key track, pivot and the sets that drive it.
struct iL3DNodeAnimation
{
    int16_t m_sBlending = 0;
    int16_t m_sConnectKind = 0; // 0 single pose, 1 running connection, 2 cut-frame connection
    int32_t m_iCurrentPose = -1;
    float m_fCurrentFrame = 0.0f;
    float m_fNextFrame = 0.0f;
    float m_fBlendProgress = 0.0f;
    int32_t m_iNextPose = -1;
    iL3DMotionData* m_pMotionData = nullptr;
    float m_afPivot[3] = {};
    uint32_t m_uPoseSet = 0;
    uint32_t m_uBlendTreeSet = 0;
    int32_t m_iBlendTree = -1;
    int32_t m_iBlendTreeMode = 0;
    // The last tree built on the fly (slot and root id in the blend tree set), replaced by the next one.
    int32_t m_iOnTheFlyTree = -1;
    uint32_t m_uOnTheFlyRoot = 0;
};
