#pragma once
// The key-frame animation of one exported node: six key tracks (translation, target, rotation, turn,
// scale, value), named poses (frame ranges) and the play state, giving the node's 3 x 4 matrix frame by
// frame. Time counts whole frames. The incremental tracks keep a value and a per-frame step; the rotation
// track is evaluated from its two surrounding keys on every step.
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Math/GMhQuaternion.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <map>
#include <vector>

class GUtFile;

class GXpFloatKey
{
  public:
    virtual ~GXpFloatKey() {}
    int32_t frame = 0;
    float value = 0;
};

class GXpVectorKey
{
  public:
    virtual ~GXpVectorKey() {}
    int32_t frame = 0;
    GMhVector value;
};

class GXpQuatKey
{
  public:
    virtual ~GXpQuatKey() {}
    int32_t frame = 0;
    GMhQuaternion rotation;
    // The arc from the previous key's rotation; worked out when the track is prepared, never stored.
    float cosine = 0, angle = 0, sine = 0;
};

class GXpPose
{
  public:
    virtual ~GXpPose() {}
    int32_t id = 0, start = 0, end = 0;
};

// One track's keys and its header as stored; iCur and iNext index the keys, -1 standing for the list's
// end (iCur -1 with a next key: before the first key).
template <class Key> struct GXpTrack
{
    int32_t firstFrame = 0, lastFrame = 0, keyCount = 0;
    std::vector<Key> keys;
    int iCur = -1, iNext = -1;
    bool HasKeys() const { return !keys.empty(); }
    void Clear()
    {
        keys.clear();
        firstFrame = lastFrame = -1;
        keyCount = 0;
        iCur = iNext = -1;
    }
};

template <class Key, class Value> struct GXpIncrementalTrack : GXpTrack<Key>
{
    Value current{}, step{};
};

class GXpController
{
  public:
    GXpController();
    // Keys, poses, range and matrix; the running state starts over (Reset or GoTo before stepping).
    GXpController(const GXpController& c);
    GXpController& operator=(const GXpController&) = delete;
    virtual ~GXpController();

    // Key frames must start at 0 or later and strictly increase along each track, counts must not be
    // negative and the record must be whole: otherwise FALSE with a log line.
    BOOL Read(GUtFile& file);
    BOOL Write(GUtFile& file);
    void PrepareRotationKeys();
    void ComputeRange();
    void SetRange(int32_t iStart, int32_t iEnd);

    void AddPose(int32_t iId, int32_t iStart, int32_t iEnd);
    void RemovePose(int32_t iId);
    void ClearPoses();
    BOOL GetPose(int32_t iId, int32_t& riStart, int32_t& riEnd) const;
    BOOL SetPose(int32_t iId, int32_t iFrameOffset);

    void Reset();
    // FALSE only when, without looping, the range end had been reached already.
    BOOL Step(int32_t iFrames, BOOL bLoop);
    BOOL GoTo(int32_t iFrame);

    void ClearTranslationKeys() { m_Translation.Clear(); }
    void ClearTargetKeys() { m_Target.Clear(); }
    void ClearRotationKeys() { m_Rotation.Clear(); }
    void ClearTurnKeys() { m_Turn.Clear(); }
    void ClearScaleKeys() { m_Scale.Clear(); }
    void ClearValueKeys() { m_Value.Clear(); }
    void ClearKeys();

    // The translation key a node without translation keys rests on.
    void AddTranslationKey(int32_t iFrame, const GMhVector& v);
    void SetTranslationKeyCount(int32_t iCount) { m_Translation.keyCount = iCount; }

    int32_t GetTranslationKeyCount() const { return m_Translation.keyCount; }
    int32_t GetTargetKeyCount() const { return m_Target.keyCount; }
    int32_t GetRotationKeyCount() const { return m_Rotation.keyCount; }
    int32_t GetTurnKeyCount() const { return m_Turn.keyCount; }
    int32_t GetScaleKeyCount() const { return m_Scale.keyCount; }
    BOOL HasTransformKeys() const { return m_bHasTransformKeys; }
    int32_t GetFrameCount() const { return m_iFrameCount; }
    int32_t GetCurrentFrame() const { return m_iCurrentFrame; }
    int32_t GetStartFrame() const { return m_iStartFrame; }
    int32_t GetEndFrame() const { return m_iEndFrame; }
    int32_t GetRangeStart() const { return m_iRangeStart; }
    int32_t GetRangeEnd() const { return m_iRangeEnd; }
    int32_t GetPoseId() const { return m_iPoseId; }
    float GetValue() const { return m_fValue; }
    const GMhM12& GetMatrix() const { return m_Matrix; }
    const GMhVector& GetScale() const { return m_Scale.current; }
    const GMhQuaternion& GetRotation() const { return m_CurRotation; }
    const GXpTrack<GXpQuatKey>& GetRotationTrack() const { return m_Rotation; }

  private:
    void _BuildMatrix();
    void _ResetRotation();
    void _StepRotation();

    int32_t m_iStartFrame = 0;
    int32_t m_iEndFrame = 0;
    int32_t m_iFrameCount = 0;
    int32_t m_iPoseId = -1;
    int32_t m_iCurrentFrame = 0;
    int32_t m_iRangeStart = 0;
    int32_t m_iRangeEnd = 0;
    GMhM12 m_Matrix;
    float m_fValue = 1.0f;
    BOOL m_bHasTransformKeys = 0;
    std::map<int32_t, GXpPose> m_Poses;

    GXpIncrementalTrack<GXpVectorKey, GMhVector> m_Translation;
    GXpIncrementalTrack<GXpVectorKey, GMhVector> m_Target;
    GXpTrack<GXpQuatKey> m_Rotation;
    GMhQuaternion m_CurRotation;
    GXpIncrementalTrack<GXpFloatKey, float> m_Turn;
    GXpIncrementalTrack<GXpVectorKey, GMhVector> m_Scale;
    GXpIncrementalTrack<GXpFloatKey, float> m_Value;
    // The aim of the target track before scaling, kept when a target meets the position.
    float m_afAim[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};
