/*
 * Plays keyed animation: six key tracks and a table of poses go in, and a twelve-float matrix and
 * one float value come out for the current frame. Read loads the tracks and then has
 * PrepareRotationKeys work out the data that rotation blending needs. Reset puts playback on frame
 * 0 and Step moves it forward only, so GoTo reaches a frame by doing one after the other.
 * Translation, target, turn, scale and value are running sums that depend on the frames passed,
 * while rotation is worked out from the current frame number. Both Reset and Step end in
 * _BuildMatrix. Step stops or loops at m_iRangeEnd, which Read does not set: ComputeRange,
 * SetRange or SetPose does.
 */
#include "KLib/Exporter/GXpController.h"

#include "KLib/Exporter/GXpRecord.h"
#include "KLib/Utility/GUtLog.h"

#include <climits>
#include <cmath>

namespace
{
const char* const kReadTitle = "GXpController::Read() error !";

GMhVector Divided(const GMhVector& v, float f)
{
    return GMhVector(v.x / f, v.y / f, v.z / f);
}
float Divided(float v, float f)
{
    return v / f;
}

// Adds the step n times, as the frames pass one by one; a long run is one multiplication.
template <class V> void AddSteps(V& current, const V& step, int64_t n)
{
    if (n <= 0)
        return;
    // Bounds the cost of a long jump. The product can differ from the repeated sum in the last
    // digits.
    if (n > 4096)
    {
        current = current + step * static_cast<float>(n);
        return;
    }
    for (int64_t i = 0; i < n; ++i)
        current = current + step;
}

template <class Key, class V> V KeyValue(const Key& k)
{
    return k.value;
}

// Puts the track on frame 0. When the first key comes later, the value ramps from start to that
// key, with iCur at -1 and iNext at 0 for this lead-in: start 0 and a first key of 5 at frame 10
// give a step of 0.5.
template <class Key, class V> void ResetTrack(GXpIncrementalTrack<Key, V>& t, const V& start)
{
    t.iCur = t.iNext = -1;
    t.step = V{};
    t.current = start;
    if (t.keys.empty())
        return;
    const Key& first = t.keys[0];
    if (first.frame != 0)
    {
        t.iNext = 0;
        t.step = Divided(first.value - start, static_cast<float>(first.frame));
        return;
    }
    t.iCur = 0;
    t.current = first.value;
    if (t.keys.size() > 1)
    {
        t.iNext = 1;
        const Key& next = t.keys[1];
        t.step = Divided(next.value - first.value, static_cast<float>(next.frame - first.frame));
    }
}

// Moves iCur/iNext on until the next key lies after the frame; false when the keys end first (iCur on
// the last key, iNext at the end).
template <class Key> bool Advance(GXpTrack<Key>& t, int32_t iFrame)
{
    const int n = static_cast<int>(t.keys.size());
    // The callers have already found that the frame reached keys[iNext], so the first move needs
    // no test. Further moves skip keys that a large step jumped over.
    do
    {
        t.iCur = t.iNext;
        ++t.iNext;
    } while (t.iNext < n && t.keys[t.iNext].frame <= iFrame);
    if (t.iNext >= n)
    {
        t.iCur = n - 1;
        // A negative iNext makes later steps return at once, so the last key's value holds until
        // the next reset.
        t.iNext = -1;
        return false;
    }
    return true;
}

// iFrames is the number of frames just passed and iFrame the frame now reached. With keys 0, 10
// and 30 at frames 0, 10 and 20, a step of 5 from frame 8 reaches frame 13: the second key becomes
// current, the step becomes 2, and three steps from 10 give 16.
template <class Key, class V> void StepTrack(GXpIncrementalTrack<Key, V>& t, int32_t iFrames, int32_t iFrame)
{
    if (t.iNext < 0)
        return;
    if (iFrame < t.keys[t.iNext].frame)
    {
        AddSteps(t.current, t.step, iFrames);
        return;
    }
    if (!Advance(t, iFrame))
    {
        t.current = t.keys.back().value;
        t.step = V{};
        return;
    }
    const Key& cur = t.keys[t.iCur];
    const Key& next = t.keys[t.iNext];
    // Starting again from the key's own value drops the rounding error that the running sum
    // gathered on the way.
    t.current = cur.value;
    t.step = Divided(next.value - cur.value, static_cast<float>(next.frame - cur.frame));
    if (iFrame == cur.frame)
        return;
    int64_t n = static_cast<int64_t>(iFrame) - cur.frame;
    AddSteps(t.current, t.step, n < iFrames ? n : iFrames);
}

// Frames from 0 on, strictly increasing: every step has a positive frame difference and every
// interpolation parameter lies in 0 .. 1.
template <class Key> bool FramesIncrease(const std::vector<Key>& keys)
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].frame < 0 || (i > 0 && keys[i].frame <= keys[i - 1].frame))
            return false;
    return true;
}

bool ReadHead(GXpRecordReader& in, int32_t& riFirst, int32_t& riLast, int32_t& riCount, const char* pTrack)
{
    riFirst = in.I32();
    riLast = in.I32();
    riCount = in.I32();
    if (!in.OK())
        return false;
    if (riCount < 0)
    {
        debug_out.DisplayMsg(1, kReadTitle, "negative key count %d in the %s track", riCount, pTrack);
        return false;
    }
    return true;
}

void ReadVector(GXpRecordReader& in, GMhVector& v)
{
    v.x = in.F32();
    v.y = in.F32();
    v.z = in.F32();
}

// On failure the track is left partly filled, with keyCount holding the count from the record, so
// it must not be played or written. rbAny is set with the first complete key, even if the track
// fails later.
template <class V> bool ReadTrack(GXpRecordReader& in, GXpTrack<V>& t, const char* pTrack, BOOL& rbAny,
                                  bool bTransform, void (*pReadKey)(GXpRecordReader&, V&))
{
    int32_t iCount;
    if (!ReadHead(in, t.firstFrame, t.lastFrame, iCount, pTrack))
        return false;
    t.keyCount = iCount;
    t.keys.clear();
    // Keys are kept one by one as their bytes arrive, so a count past the end of the file allocates
    // no more than the file holds.
    for (int32_t i = 0; i < iCount; ++i)
    {
        V key;
        key.frame = in.I32();
        pReadKey(in, key);
        if (!in.OK())
            return false;
        t.keys.push_back(key);
        if (bTransform)
            rbAny = TRUE;
    }
    if (!FramesIncrease(t.keys))
    {
        debug_out.DisplayMsg(1, kReadTitle, "key frames of the %s track do not increase", pTrack);
        return false;
    }
    return true;
}

void ReadVectorKey(GXpRecordReader& in, GXpVectorKey& k)
{
    ReadVector(in, k.value);
}
void ReadFloatKey(GXpRecordReader& in, GXpFloatKey& k)
{
    k.value = in.F32();
}
void ReadQuatKey(GXpRecordReader& in, GXpQuatKey& k)
{
    k.rotation.s = in.F32();
    k.rotation.x = in.F32();
    k.rotation.y = in.F32();
    k.rotation.z = in.F32();
}

// The count comes from keyCount while the keys come from the vector. The two must agree, or Read
// would look for the next track in the wrong place.
void WriteHead(GXpRecordWriter& out, int32_t iFirst, int32_t iLast, int32_t iCount)
{
    out.I32(iFirst);
    out.I32(iLast);
    out.I32(iCount);
}

void WriteVectorTrack(GXpRecordWriter& out, const GXpTrack<GXpVectorKey>& t)
{
    WriteHead(out, t.firstFrame, t.lastFrame, t.keyCount);
    for (const GXpVectorKey& k : t.keys)
    {
        out.I32(k.frame);
        out.F32(k.value.x);
        out.F32(k.value.y);
        out.F32(k.value.z);
    }
}

void WriteFloatTrack(GXpRecordWriter& out, const GXpTrack<GXpFloatKey>& t)
{
    WriteHead(out, t.firstFrame, t.lastFrame, t.keyCount);
    for (const GXpFloatKey& k : t.keys)
    {
        out.I32(k.frame);
        out.F32(k.value);
    }
}

// The playback position (iCur, iNext, step and current) is not taken over, so a copied controller
// needs Reset before it is stepped.
template <class Key, class V> void CopyTrack(GXpIncrementalTrack<Key, V>& to, const GXpIncrementalTrack<Key, V>& from)
{
    to.firstFrame = from.firstFrame;
    to.lastFrame = from.lastFrame;
    to.keyCount = from.keyCount;
    to.keys = from.keys;
}

// Share of the way between two keys: frame 15 between keys at 10 and 20 gives 5 / 10 = 0.5. The
// arguments are 64 bits wide so that frame differences cannot overflow.
float Parameter(int64_t iNum, int64_t iDen)
{
    if (iDen <= 0)
        return 1.0f;
    float t = static_cast<float>(iNum) / static_cast<float>(iDen);
    return t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
}
} // namespace

GXpController::GXpController()
{
    m_Value.current = 1.0f;
    m_Scale.current = GMhVector();
}

GXpController::GXpController(const GXpController& c)
    : m_iStartFrame(c.m_iStartFrame), m_iEndFrame(c.m_iEndFrame), m_iFrameCount(c.m_iFrameCount),
      m_iPoseId(c.m_iPoseId), m_iCurrentFrame(c.m_iCurrentFrame), m_iRangeStart(c.m_iRangeStart),
      m_iRangeEnd(c.m_iRangeEnd), m_Matrix(c.m_Matrix), m_bHasTransformKeys(c.m_bHasTransformKeys),
      m_Poses(c.m_Poses)
{
    CopyTrack(m_Translation, c.m_Translation);
    CopyTrack(m_Target, c.m_Target);
    m_Rotation.firstFrame = c.m_Rotation.firstFrame;
    m_Rotation.lastFrame = c.m_Rotation.lastFrame;
    m_Rotation.keyCount = c.m_Rotation.keyCount;
    // The keys bring their cosine, angle and sine along, so PrepareRotationKeys need not run again
    // for the copy.
    m_Rotation.keys = c.m_Rotation.keys;
    CopyTrack(m_Turn, c.m_Turn);
    CopyTrack(m_Scale, c.m_Scale);
    CopyTrack(m_Value, c.m_Value);
    m_Value.current = 1.0f;
}

GXpController::~GXpController() {}

BOOL GXpController::Read(GUtFile& file)
{
    GXpRecordReader in(file);
    BOOL bAny = FALSE;
    BOOL bNone = FALSE;
    // The tracks follow each other without markers, so this order must match Write, and the first
    // failure ends the reading. The value track reports to bNone because it does not affect the
    // matrix.
    bool bOK = ReadTrack(in, m_Translation, "translation", bAny, true, ReadVectorKey) &&
               ReadTrack(in, m_Target, "target", bAny, true, ReadVectorKey) &&
               ReadTrack(in, m_Rotation, "rotation", bAny, true, ReadQuatKey) &&
               ReadTrack(in, m_Turn, "turn", bAny, true, ReadFloatKey) &&
               ReadTrack(in, m_Scale, "scale", bAny, true, ReadVectorKey) &&
               ReadTrack(in, m_Value, "value", bNone, false, ReadFloatKey);
    if (bAny)
        m_bHasTransformKeys = TRUE;
    if (bOK)
    {
        int32_t iPoses = in.I32();
        if (in.OK() && iPoses < 0)
        {
            debug_out.DisplayMsg(1, kReadTitle, "negative pose count %d", iPoses);
            bOK = false;
        }
        for (int32_t i = 0; bOK && in.OK() && i < iPoses; ++i)
        {
            // The three reads run from left to right, as separate declarators do; as arguments of
            // one call their order would not be fixed.
            int32_t iId = in.I32(), iStart = in.I32(), iEnd = in.I32();
            if (in.OK())
                AddPose(iId, iStart, iEnd);
        }
    }
    if (!in.OK())
    {
        debug_out.DisplayMsg(1, kReadTitle, "the controller record ends early");
        bOK = false;
    }
    if (!bOK)
        return FALSE;
    PrepareRotationKeys();
    return TRUE;
}

BOOL GXpController::Write(GUtFile& file)
{
    GXpRecordWriter out(file);
    WriteVectorTrack(out, m_Translation);
    WriteVectorTrack(out, m_Target);
    WriteHead(out, m_Rotation.firstFrame, m_Rotation.lastFrame, m_Rotation.keyCount);
    for (const GXpQuatKey& k : m_Rotation.keys)
    {
        out.I32(k.frame);
        out.F32(k.rotation.s);
        out.F32(k.rotation.x);
        out.F32(k.rotation.y);
        out.F32(k.rotation.z);
    }
    WriteFloatTrack(out, m_Turn);
    WriteVectorTrack(out, m_Scale);
    WriteFloatTrack(out, m_Value);
    out.I32(static_cast<int32_t>(m_Poses.size()));
    for (const auto& p : m_Poses)
    {
        out.I32(p.second.id);
        out.I32(p.second.start);
        out.I32(p.second.end);
    }
    return TRUE;
}

// Stores in each key the arc from the key before it, so it must run again whenever rotation keys
// change. The first key has no predecessor and gets no arc.
void GXpController::PrepareRotationKeys()
{
    std::vector<GXpQuatKey>& keys = m_Rotation.keys;
    if (!keys.empty() && keys[0].frame != 0)
    {
        GXpQuatKey first;
        // A track that starts late gets a leading key made from m_Matrix as it stands now, so the
        // object's own transform has to be in m_Matrix before Read. keyCount grows too, so that
        // Write puts out the new key with the rest.
        first.rotation.ConvertFromM12(m_Matrix);
        keys.insert(keys.begin(), first);
        ++m_Rotation.keyCount;
    }
    for (size_t i = 1; i < keys.size(); ++i)
    {
        GXpQuatKey& k = keys[i];
        float c = keys[i - 1].rotation.Dot(k.rotation);
        k.cosine = c;
        // A quaternion and its negative are the same rotation, so a negative cosine means the
        // shorter arc runs to the negated key. The angle is taken from -c, while k.cosine keeps
        // the sign: c = -0.5 gives an angle of about 1.047 and a sine of about 0.866.
        if (c < 0)
        {
            if (std::fabs(c + 1) < 0.00001f)
                k.angle = k.sine = 0;
            else
            {
                // Rounding can push the dot product of unit quaternions slightly past 1, where
                // acos would return NaN.
                k.angle = std::acos(-c < 1 ? -c : 1.0f);
                k.sine = std::sin(k.angle);
            }
        }
        else
        {
            if (c > 1)
                c = 1;
            // For nearly equal rotations the sine is too small to divide by, so angle and sine are
            // stored as exact zeros.
            if (std::fabs(c - 1) < 0.00001f)
                k.angle = k.sine = 0;
            else
            {
                k.angle = std::acos(c);
                k.sine = std::sin(k.angle);
            }
        }
    }
}

// Goes by the lastFrame fields from the track heads, not by the keys themselves. A largest last
// frame of 30 gives 31 frames, 0 to 30.
void GXpController::ComputeRange()
{
    int32_t iEnd = m_Translation.lastFrame;
    for (int32_t i : {m_Target.lastFrame, m_Rotation.lastFrame, m_Turn.lastFrame, m_Scale.lastFrame,
                      m_Value.lastFrame})
        if (i > iEnd)
            iEnd = i;
    m_iStartFrame = 0;
    m_iEndFrame = iEnd;
    int64_t iCount = static_cast<int64_t>(iEnd) - m_iStartFrame + 1;
    m_iFrameCount = iCount > INT_MAX ? INT_MAX : static_cast<int32_t>(iCount);
    // Only the frame number goes back here; the tracks and the matrix follow with Reset.
    m_iCurrentFrame = m_iStartFrame;
    m_iRangeStart = 0;
    m_iRangeEnd = iEnd;
}

// Limits both ends to 0 .. m_iEndFrame, so ComputeRange has to come first. A start after the end
// is not swapped.
void GXpController::SetRange(int32_t iStart, int32_t iEnd)
{
    auto Clamp = [this](int32_t i) {
        if (i < 0)
            i = 0;
        return i > m_iEndFrame ? m_iEndFrame : i;
    };
    m_iRangeStart = Clamp(iStart);
    m_iRangeEnd = Clamp(iEnd);
}

// The first pose with an id wins, also for duplicates in a record. To replace one, call RemovePose
// first.
void GXpController::AddPose(int32_t iId, int32_t iStart, int32_t iEnd)
{
    if (m_Poses.count(iId))
        return;
    GXpPose pose;
    pose.id = iId;
    pose.start = iStart;
    pose.end = iEnd;
    m_Poses[iId] = pose;
}

void GXpController::RemovePose(int32_t iId)
{
    m_Poses.erase(iId);
}

void GXpController::ClearPoses()
{
    m_Poses.clear();
}

BOOL GXpController::GetPose(int32_t iId, int32_t& riStart, int32_t& riEnd) const
{
    auto it = m_Poses.find(iId);
    if (it == m_Poses.end())
        return FALSE;
    riStart = it->second.start;
    riEnd = it->second.end;
    return TRUE;
}

BOOL GXpController::SetPose(int32_t iId, int32_t iFrameOffset)
{
    auto it = m_Poses.find(iId);
    if (it == m_Poses.end())
        return FALSE;
    // The range has to be in place before GoTo, because Step stops at m_iRangeEnd. For a pose of
    // 20 to 40, an offset of 5 goes to frame 25 and an offset of 30 is held at 40. Unlike
    // SetRange, this does not limit the pose to m_iEndFrame.
    m_iRangeStart = it->second.start;
    m_iRangeEnd = it->second.end;
    GoTo(iFrameOffset + m_iRangeStart);
    m_iPoseId = iId;
    return TRUE;
}

void GXpController::ClearKeys()
{
    m_Translation.Clear();
    m_Target.Clear();
    m_Rotation.Clear();
    m_Turn.Clear();
    m_Scale.Clear();
    m_Value.Clear();
}

void GXpController::AddTranslationKey(int32_t iFrame, const GMhVector& v)
{
    GXpVectorKey k;
    k.frame = iFrame;
    k.value = v;
    m_Translation.keys.push_back(k);
}

void GXpController::_ResetRotation()
{
    m_Rotation.iCur = m_Rotation.iNext = -1;
    m_CurRotation.Zero();
    if (m_Rotation.keys.empty())
        return;
    if (m_Rotation.keys[0].frame != 0)
    {
        m_Rotation.iNext = 0;
        return;
    }
    m_Rotation.iCur = 0;
    if (m_Rotation.keys.size() > 1)
        m_Rotation.iNext = 1;
    m_CurRotation = m_Rotation.keys[0].rotation;
}

// Uses m_iCurrentFrame, which Step must have updated already. No running sum is kept, so the step
// size does not matter.
void GXpController::_StepRotation()
{
    GXpTrack<GXpQuatKey>& t = m_Rotation;
    if (t.iNext < 0)
        return;
    const int32_t iFrame = m_iCurrentFrame;
    if (iFrame >= t.keys[t.iNext].frame)
    {
        if (!Advance(t, iFrame))
        {
            m_CurRotation = t.keys.back().rotation;
            return;
        }
        m_CurRotation = t.keys[t.iCur].rotation;
        if (iFrame == t.keys[t.iCur].frame)
            return;
    }
    const GXpQuatKey& next = t.keys[t.iNext];
    GMhQuaternion from;
    float u;
    // Before the first key the blend starts from a default-constructed quaternion, and the share
    // is counted from frame 0.
    if (t.iCur < 0)
        u = Parameter(iFrame, next.frame);
    else
    {
        from = t.keys[t.iCur].rotation;
        u = Parameter(static_cast<int64_t>(iFrame) - t.keys[t.iCur].frame,
                      static_cast<int64_t>(next.frame) - t.keys[t.iCur].frame);
    }
    // The stored cosine, angle and sine belong to the later key of the pair, as
    // PrepareRotationKeys measured them from its predecessor.
    m_CurRotation = GMhQuaternion::SlerpEx(from, next.rotation, u, next.cosine, next.angle, next.sine);
}

// Floats 0 to 8 are three rows of axes and 9 to 11 the position. Rotation keys take precedence
// over a target; with neither, the axes are the identity.
void GXpController::_BuildMatrix()
{
    if (m_Rotation.HasKeys())
        m_CurRotation.ConvertToM12(m_Matrix);
    else if (m_Target.HasKeys())
    {
        GMhVector d = m_Translation.current - m_Target.current;
        // A target on the position gives no direction: the previous aim stays.
        if (d.Length() > 0.00001f)
        {
            // The third axis points from the target to the position, and the side axis is kept
            // level in the xy plane. With the target at the origin and the position at (0, -10,
            // 0), d is (0, -1, 0), side (1, 0, 0) and up (0, 0, 1). When d runs along z, h is near
            // zero and cannot be divided by, so fixed axes stand in.
            d.Normalize();
            float h = std::sqrt(d.x * d.x + d.y * d.y);
            GMhVector side(1, 0, 0), up(0, 1, 0);
            if (h >= 0.00001f)
            {
                side = GMhVector(-d.y / h, d.x / h, 0);
                up = d.Cross(side);
            }
            for (int i = 0; i < 3; ++i)
            {
                m_afAim[i] = side[i];
                m_afAim[3 + i] = up[i];
                m_afAim[6 + i] = d[i];
            }
        }
        // m_afAim holds the aim before turn and scale, so neither builds up from one frame to the
        // next.
        for (int i = 0; i < 9; ++i)
            m_Matrix[i] = m_afAim[i];
        if (m_Turn.HasKeys())
            m_Matrix.RotateY(m_Turn.current);
    }
    else
    {
        for (int i = 0; i < 9; ++i)
            m_Matrix[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    }
    // Each component scales one whole row, which stretches the object along its own axes. This has
    // to follow the rotation, since that rewrites these floats.
    if (m_Scale.HasKeys())
        for (int i = 0; i < 3; ++i)
        {
            m_Matrix[i] *= m_Scale.current.x;
            m_Matrix[3 + i] *= m_Scale.current.y;
            m_Matrix[6 + i] *= m_Scale.current.z;
        }
    m_Matrix[9] = m_Translation.current.x;
    m_Matrix[10] = m_Translation.current.y;
    m_Matrix[11] = m_Translation.current.z;
}

// Goes to frame 0, not to m_iRangeStart. Tracks whose first key comes later start from a neutral
// value: 0 for position, target and turn, 1 for scale and value.
void GXpController::Reset()
{
    m_iCurrentFrame = 0;
    if (m_Translation.HasKeys())
        ResetTrack(m_Translation, GMhVector());
    if (m_Rotation.HasKeys())
        _ResetRotation();
    else if (m_Target.HasKeys())
    {
        ResetTrack(m_Target, GMhVector());
        ResetTrack(m_Turn, 0.0f);
    }
    if (m_Scale.HasKeys())
        ResetTrack(m_Scale, GMhVector(1, 1, 1));
    if (m_Value.HasKeys())
    {
        ResetTrack(m_Value, 1.0f);
        m_fValue = m_Value.current;
    }
    _BuildMatrix();
}

// Returns FALSE for a negative step, and without looping also when no frames are left before the
// range end; the matrix then stays as it was.
BOOL GXpController::Step(int32_t iFrames, BOOL bLoop)
{
    if (iFrames < 0)
        return FALSE;
    int64_t iFrame = static_cast<int64_t>(m_iCurrentFrame) + iFrames;
    int32_t iSteps = iFrames;
    if (iFrame > m_iRangeEnd)
    {
        if (bLoop)
        {
            // The frame after the range end is the range start. In a range of 10 to 20, a step of
            // 3 from frame 19 would reach 22, which is 1 over, so playback lands on 11.
            int64_t iOver = iFrame - m_iRangeEnd - 1;
            Reset();
            int64_t iNew = m_iRangeStart + iOver;
            m_iCurrentFrame = iNew > INT_MAX ? INT_MAX : static_cast<int32_t>(iNew);
            // Reset has already built the matrix for frame 0.
            if (m_iCurrentFrame == 0)
                return TRUE;
            // The incremental tracks stood at frame 0: they are brought to the new frame.
            iSteps = m_iCurrentFrame;
        }
        else
        {
            // The step is cut to the frames that remain, so the running sums stop exactly at the
            // range end.
            iSteps = m_iRangeEnd - m_iCurrentFrame;
            m_iCurrentFrame = m_iRangeEnd;
            if (iSteps <= 0)
                return FALSE;
        }
    }
    else
        m_iCurrentFrame = static_cast<int32_t>(iFrame);
    if (m_Translation.HasKeys())
        StepTrack(m_Translation, iSteps, m_iCurrentFrame);
    if (m_Rotation.HasKeys())
        _StepRotation();
    else if (m_Target.HasKeys())
    {
        StepTrack(m_Target, iSteps, m_iCurrentFrame);
        StepTrack(m_Turn, iSteps, m_iCurrentFrame);
    }
    if (m_Scale.HasKeys())
        StepTrack(m_Scale, iSteps, m_iCurrentFrame);
    if (m_Value.HasKeys())
    {
        StepTrack(m_Value, iSteps, m_iCurrentFrame);
        m_fValue = m_Value.current;
    }
    _BuildMatrix();
    return TRUE;
}

// Starting from Reset is what allows going backwards. A frame past the range end stops at the end,
// and a negative one returns FALSE with playback left on frame 0.
BOOL GXpController::GoTo(int32_t iFrame)
{
    Reset();
    if (iFrame == 0)
        return TRUE;
    return Step(iFrame, FALSE);
}
