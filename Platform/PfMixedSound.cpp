/*
 * Mixes PCM sound buffers in software into one 16-bit stereo stream. CreateBuffer makes voices
 * that register themselves in a shared core; Render walks them, adds each playing voice to a float
 * mix at the output rate, then applies the output gain and clamps. A 3D voice is first reduced to
 * mono and given a left and right gain from its place relative to the listener. 3D settings exist
 * twice, as pending and in effect: setters write the pending copy and, unless deferred, the
 * effective one, and CommitDeferredSettings copies the rest across in one step.
 */
#include "Platform/PfMixedSound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

namespace Pf
{
namespace
{
class MixBuffer;

// What the system, its listener and its buffers share; the mutex guards every field and each buffer's
// play state, because Render runs on the audio device's thread.
struct MixCore
{
    std::mutex mutex;
    // Not owned: a MixBuffer adds itself when constructed and removes itself when destroyed, both
    // under the mutex, so Render does not meet a dead pointer.
    std::vector<MixBuffer*> voices;
    SoundListenerParameters listener;        // in effect
    SoundListenerParameters pendingListener; // what was set, in effect from the next commit
    // Atomic, so it can be set and read without the mutex.
    std::atomic<float> fOutputGain{1.0f};
};

bool Finite(float f)
{
    return std::isfinite(f);
}

// Turns hundredths of a decibel into a linear factor: 2000 is 100 steps per decibel times the 20
// of the amplitude formula. -600 gives 10^-0.3, about 0.5, and 0 gives 1. The minimum is cut to
// exact silence.
float VolumeGain(int32_t iHundredths)
{
    if (iHundredths <= kSoundVolumeMin)
        return 0.0f;
    return std::pow(10.0f, static_cast<float>(iHundredths) / 2000.0f);
}

float Dot(const SoundVector& a, const SoundVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

SoundVector Cross(const SoundVector& a, const SoundVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const SoundVector& v)
{
    return std::sqrt(Dot(v, v));
}

struct StereoGain
{
    float fLeft = 1.0f, fRight = 1.0f;
};

// The 3D part of a sound's gain (distance, cone, pan) for the listener.
StereoGain Place(const Sound3DParameters& p, const SoundListenerParameters& l)
{
    // A head-relative position is already in the listener's axes, so it is used as it stands.
    SoundVector rel = p.position;
    SoundVector toListener{-p.position.x, -p.position.y, -p.position.z};
    if (p.uMode != kSound3DModeHeadRelative)
    {
        SoundVector d{p.position.x - l.position.x, p.position.y - l.position.y, p.position.z - l.position.z};
        toListener = {-d.x, -d.y, -d.z};
        float fFront = Length(l.front), fTop = Length(l.top);
        // The order of the operands sets the sign of the pan: top (0,1,0) and front (0,0,1) give
        // (1,0,0), so positive x is to the right.
        SoundVector right = Cross(l.top, l.front);
        float fRight = Length(right);
        // Each axis is divided by its length, so the listener's vectors need not be unit vectors.
        // When one is zero or both are parallel there is no frame to project on, and the plain
        // offset is used instead.
        if (fFront > 0.0f && fTop > 0.0f && fRight > 0.0f)
            rel = {Dot(d, right) / fRight, Dot(d, l.top) / fTop, Dot(d, l.front) / fFront};
        else
            rel = d;
    }
    const float fDistance = Length(rel);
    float fGain = 1.0f;
    const float fMin = p.fMinDistance;
    if (fDistance > fMin)
    {
        // Beyond the maximum distance the gain stops falling. The maximum is raised to at least
        // the minimum, which keeps the gain from exceeding 1. With minimum 1, rolloff 1 and
        // distance 4 the gain is 1 / (1 + 3) = 0.25.
        float fHeld = std::min(fDistance, std::max(p.fMaxDistance, fMin));
        float fRolloff = std::max(l.fRolloffFactor, 0.0f);
        fGain = fMin / (fMin + fRolloff * (fHeld - fMin));
    }
    const float fConeLength = Length(p.coneOrientation);
    // An inside angle of 360 covers all directions, so there is nothing to lower. A sound at the
    // listener has no direction, and its zero distance must not reach the division below.
    if (fDistance > 0.0f && fConeLength > 0.0f && p.uInsideConeAngle < 360)
    {
        float fCos = Dot(p.coneOrientation, toListener) / (fConeLength * fDistance);
        // Rounding can push the cosine slightly past 1, where acos returns NaN.
        float fAngle = std::acos(std::clamp(fCos, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
        // Cone angles are full widths, while fAngle is measured from the axis, hence the halves.
        // Between the two cones the volume is interpolated in hundredths of a decibel: with angles
        // 60 and 120, outside volume -1000 and fAngle 45, it is -1000 * 15 / 30 = -500, a gain of
        // about 0.56.
        float fInside = static_cast<float>(p.uInsideConeAngle) / 2.0f;
        float fOutside = std::max(static_cast<float>(p.uOutsideConeAngle) / 2.0f, fInside);
        float fHundredths = 0.0f;
        // Tested first, so equal cones end here and the division further down has a divisor above
        // zero.
        if (fAngle >= fOutside)
            fHundredths = static_cast<float>(p.iConeOutsideVolume);
        else if (fAngle > fInside)
            fHundredths = static_cast<float>(p.iConeOutsideVolume) * (fAngle - fInside) / (fOutside - fInside);
        fGain *= VolumeGain(static_cast<int32_t>(std::lround(fHundredths)));
    }
    StereoGain g{fGain, fGain};
    if (fDistance > 0.0f)
    {
        // The sine-like share of the offset that lies sideways, from -1 (left) to 1 (right). The
        // ear nearer to the sound keeps the full gain and the far one is lowered, at most by
        // kMixedPanDepth.
        float fSide = std::clamp(rel.x / fDistance, -1.0f, 1.0f);
        float fFar = 1.0f - kMixedPanDepth * std::fabs(fSide);
        (fSide > 0.0f ? g.fLeft : g.fRight) *= fFar;
    }
    return g;
}

bool FormatMixable(const SoundFormat& f)
{
    // The block size must match the other fields (16-bit stereo: 2 * 16 / 8 = 4), because frame
    // offsets are computed from it. This also rules out a zero divisor.
    return f.uFormatTag == kWaveFormatPcm && (f.uChannels == 1 || f.uChannels == 2) &&
           (f.uBitsPerSample == 8 || f.uBitsPerSample == 16) && f.uSamplesPerSec >= 100 &&
           f.uSamplesPerSec <= 200000 && f.uBlockAlign == f.uChannels * f.uBitsPerSample / 8;
}

class MixBuffer final : public SoundBuffer, public Sound3DBuffer
{
  public:
    // Dereferences the format pointer, so the caller must have checked it, as CreateBuffer does.
    MixBuffer(std::shared_ptr<MixCore> core, const SoundBufferDesc& desc)
        : m_Core(std::move(core)), m_uFlags(desc.uFlags), m_Format(*desc.pFormat), m_Bytes(desc.uBytes, 0)
    {
        // 8-bit samples are unsigned with silence at 0x80; zeros would play as full negative
        // level.
        if (m_Format.uBitsPerSample == 8)
            std::fill(m_Bytes.begin(), m_Bytes.end(), static_cast<uint8_t>(0x80));
        m_uFrames = desc.uBytes / m_Format.uBlockAlign;
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        // Registered last, once the frame count is set, because the audio thread may mix the voice
        // as soon as the lock is released.
        m_Core->voices.push_back(this);
    }
    ~MixBuffer() override
    {
        // Waits for a mix under way to end before the samples are freed.
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        auto& v = m_Core->voices;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }

    SoundResult GetStatus(uint32_t& uStatus) override
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        uStatus = (m_bPlaying ? kSoundStatusPlaying : 0) | (m_bPlaying && m_bLooping ? kSoundStatusLooping : 0);
        return kSoundOk;
    }
    SoundResult Play(uint32_t uFlags) override
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        // Playback goes on from the current position, without rewinding. A buffer smaller than one
        // frame stays stopped.
        m_bPlaying = m_uFrames > 0;
        m_bLooping = (uFlags & kSoundPlayLooping) != 0;
        return kSoundOk;
    }
    SoundResult Stop() override
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        // The position is kept, so Play resumes here.
        m_bPlaying = false;
        return kSoundOk;
    }
    SoundResult GetCurrentPosition(uint32_t& uPlay, uint32_t& uWrite) override
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        // The fraction is dropped: frame 10.7 of a 4-byte format reports byte 40. Both cursors are
        // the same.
        uPlay = uWrite = static_cast<uint32_t>(m_dFrame) * m_Format.uBlockAlign;
        return kSoundOk;
    }
    SoundResult SetCurrentPosition(uint32_t uPlay) override
    {
        if (uPlay >= m_Bytes.size() && uPlay != 0)
            return kSoundInvalidParam;
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        m_dFrame = static_cast<double>(uPlay / m_Format.uBlockAlign);
        return kSoundOk;
    }
    SoundResult SetVolume(int32_t iVolume) override
    {
        if (!(m_uFlags & kSoundCapsVolume) || iVolume > kSoundVolumeMax || iVolume < kSoundVolumeMin)
            return kSoundInvalidParam;
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        // Kept as a linear factor, so the mixing thread need not compute the power.
        m_fVolume = VolumeGain(iVolume);
        return kSoundOk;
    }
    // Buffers of this device are never lost.
    SoundResult Restore() override { return kSoundOk; }
    SoundResult Lock(void** ppData, uint32_t* pBytes) override
    {
        if (!ppData || !pBytes)
            return kSoundInvalidParam;
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        if (m_bLocked)
            return kSoundFail;
        // The mutex is released on return; this flag alone keeps MixInto away from the bytes. The
        // voice stands still meanwhile and continues from the same position after Unlock.
        m_bLocked = true; // not mixed while the caller writes
        *ppData = m_Bytes.data();
        *pBytes = static_cast<uint32_t>(m_Bytes.size());
        return kSoundOk;
    }
    SoundResult Unlock(void* pData, uint32_t uBytes) override
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        // The caller must return the pointer Lock gave. A refused call leaves the buffer locked
        // and therefore silent.
        if (!m_bLocked || pData != m_Bytes.data() || uBytes > m_Bytes.size())
            return kSoundInvalidParam;
        m_bLocked = false;
        return kSoundOk;
    }
    // The same object under another interface, so the pointer lives only as long as the buffer.
    Sound3DBuffer* Get3D() override { return (m_uFlags & kSoundCaps3D) ? this : nullptr; }

    SoundResult GetAllParameters(Sound3DParameters& params) override
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        // Gives back what was set, including deferred values that are not heard yet.
        params = m_Pending;
        return kSoundOk;
    }
    SoundResult SetAllParameters(const Sound3DParameters& params, uint32_t uApply) override
    {
        if (!Valid(params))
            return kSoundInvalidParam;
        return Set([&](Sound3DParameters& p) { p = params; }, uApply);
    }
    SoundResult SetMinDistance(float f, uint32_t uApply) override
    {
        // Above zero, because Place divides by a sum that starts with this distance.
        if (!Finite(f) || f <= 0.0f)
            return kSoundInvalidParam;
        return Set([&](Sound3DParameters& p) { p.fMinDistance = f; }, uApply);
    }
    SoundResult SetMaxDistance(float f, uint32_t uApply) override
    {
        // Not compared with the minimum distance here; Place copes with a smaller maximum.
        if (!Finite(f) || f <= 0.0f)
            return kSoundInvalidParam;
        return Set([&](Sound3DParameters& p) { p.fMaxDistance = f; }, uApply);
    }
    SoundResult SetPosition(float x, float y, float z, uint32_t uApply) override
    {
        // An infinite x on a head-relative sound would make the pan inf / inf, and the NaN would
        // spread into the shared mix.
        if (!Finite(x) || !Finite(y) || !Finite(z))
            return kSoundInvalidParam;
        return Set([&](Sound3DParameters& p) { p.position = {x, y, z}; }, uApply);
    }
    // Any length will do, since Place divides by it; a zero vector switches the cone off.
    SoundResult SetConeOrientation(float x, float y, float z, uint32_t uApply) override
    {
        if (!Finite(x) || !Finite(y) || !Finite(z))
            return kSoundInvalidParam;
        return Set([&](Sound3DParameters& p) { p.coneOrientation = {x, y, z}; }, uApply);
    }
    SoundResult SetConeAngles(uint32_t uInside, uint32_t uOutside, uint32_t uApply) override
    {
        if (uInside > 360 || uOutside > 360 || uInside > uOutside)
            return kSoundInvalidParam;
        // Both angles change under one lock, so a mix does not see a new one beside an old one.
        return Set(
            [&](Sound3DParameters& p)
            {
                p.uInsideConeAngle = uInside;
                p.uOutsideConeAngle = uOutside;
            },
            uApply);
    }
    SoundResult SetConeOutsideVolume(int32_t iVolume, uint32_t uApply) override
    {
        if (iVolume > kSoundVolumeMax || iVolume < kSoundVolumeMin)
            return kSoundInvalidParam;
        return Set([&](Sound3DParameters& p) { p.iConeOutsideVolume = iVolume; }, uApply);
    }
    SoundResult GetConeAngles(uint32_t& uInside, uint32_t& uOutside) override
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        uInside = m_Pending.uInsideConeAngle;
        uOutside = m_Pending.uOutsideConeAngle;
        return kSoundOk;
    }
    SoundResult GetConeOrientation(SoundVector& v) override
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        v = m_Pending.coneOrientation;
        return kSoundOk;
    }
    SoundResult GetConeOutsideVolume(int32_t& iVolume) override
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        iVolume = m_Pending.iConeOutsideVolume;
        return kSoundOk;
    }

    // Under the core's lock.
    void Commit() { m_Current = m_Pending; }
    // Adds to the interleaved stereo mix, which must hold 2 * uFrames values, and moves the play
    // position on.
    void MixInto(std::vector<float>& mix, uint32_t uFrames, uint32_t uRate, const SoundListenerParameters& l)
    {
        if (!m_bPlaying || m_bLocked || m_uFrames == 0)
            return;
        // Computed once per call, so a moved sound or listener is heard from the next block on.
        StereoGain g = (m_uFlags & kSoundCaps3D) ? Place(m_Current, l) : StereoGain();
        const float fLeft = g.fLeft * m_fVolume, fRight = g.fRight * m_fVolume;
        const bool b3D = (m_uFlags & kSoundCaps3D) != 0;
        // Source frames per output frame: a 22050 Hz sound in a 44100 Hz mix advances by 0.5.
        const double dStep = static_cast<double>(m_Format.uSamplesPerSec) / uRate;
        const double dEnd = static_cast<double>(m_uFrames);
        for (uint32_t i = 0; i < uFrames; ++i)
        {
            size_t u0 = static_cast<size_t>(m_dFrame);
            // The frame to blend towards. After the last one a loop takes its first frame, for a
            // smooth seam, and a single play repeats the last, which keeps the read within the
            // data.
            size_t u1 = u0 + 1 < m_uFrames ? u0 + 1 : (m_bLooping ? 0 : u0);
            float fT = static_cast<float>(m_dFrame - static_cast<double>(u0));
            float l0, r0, l1, r1;
            Frame(u0, l0, r0);
            Frame(u1, l1, r1);
            float fL = l0 + (l1 - l0) * fT, fR = r0 + (r1 - r0) * fT;
            // Place gives gains for a point source, so a stereo sound is averaged to one signal
            // before panning.
            if (b3D)
                fL = fR = (fL + fR) * 0.5f;
            mix[2 * i] += fL * fLeft;
            mix[2 * i + 1] += fR * fRight;
            m_dFrame += dStep;
            if (m_dFrame >= dEnd)
            {
                if (!m_bLooping)
                {
                    // A sound that ends by itself rewinds, unlike one halted by Stop. The rest of
                    // the block keeps what the other voices put there.
                    m_bPlaying = false;
                    m_dFrame = 0.0;
                    return;
                }
                // The remainder keeps the loop in step, and also holds when one step passes the
                // whole buffer: 3 frames at a step of 4 go from 0 to 4, which becomes 1.
                m_dFrame = std::fmod(m_dFrame, dEnd);
            }
        }
    }

  private:
    static bool Valid(const Sound3DParameters& p)
    {
        return Finite(p.position.x) && Finite(p.position.y) && Finite(p.position.z) &&
               Finite(p.coneOrientation.x) && Finite(p.coneOrientation.y) && Finite(p.coneOrientation.z) &&
               Finite(p.fMinDistance) && p.fMinDistance > 0.0f && Finite(p.fMaxDistance) &&
               p.fMaxDistance > 0.0f && p.uInsideConeAngle <= 360 && p.uOutsideConeAngle <= 360 &&
               p.uInsideConeAngle <= p.uOutsideConeAngle && p.iConeOutsideVolume <= kSoundVolumeMax &&
               p.iConeOutsideVolume >= kSoundVolumeMin;
    }
    // Applies one change to the pending copy and, unless deferred, to the effective one. The
    // change itself is repeated instead of copying the whole block, so an immediate SetMinDistance
    // does not bring an earlier deferred SetPosition into effect.
    template <class F> SoundResult Set(F change, uint32_t uApply)
    {
        std::lock_guard<std::mutex> lock(m_Core->mutex);
        change(m_Pending);
        if (uApply != kSound3DDeferred)
            change(m_Current);
        return kSoundOk;
    }
    void Frame(size_t uFrame, float& fL, float& fR) const
    {
        const uint8_t* p = m_Bytes.data() + uFrame * m_Format.uBlockAlign;
        if (m_Format.uBitsPerSample == 8)
        {
            // Maps 0..255 to -1..0.992, with 128 at zero. Mono is given to both sides.
            fL = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
            fR = m_Format.uChannels == 2 ? (static_cast<float>(p[1]) - 128.0f) / 128.0f : fL;
        }
        else
        {
            // Joins the bytes low one first, whatever the host's byte order: 0x00, 0x80 is -32768,
            // which becomes -1.
            auto s16 = [](const uint8_t* q)
            { return static_cast<float>(static_cast<int16_t>(q[0] | q[1] << 8)) / 32768.0f; };
            fL = s16(p);
            fR = m_Format.uChannels == 2 ? s16(p + 2) : fL;
        }
    }

    // Shared ownership lets a buffer outlive the system that made it.
    std::shared_ptr<MixCore> m_Core;
    uint32_t m_uFlags;
    SoundFormat m_Format;
    std::vector<uint8_t> m_Bytes;
    size_t m_uFrames = 0;
    Sound3DParameters m_Current;
    Sound3DParameters m_Pending;
    float m_fVolume = 1.0f;
    // In source frames, with a fraction. A float could not count single frames above 16777216, and
    // a buffer may hold more.
    double m_dFrame = 0.0;
    bool m_bPlaying = false;
    bool m_bLooping = false;
    bool m_bLocked = false;
};

class MixListener final : public SoundListener
{
  public:
    // Keeps a plain reference: the listener is a member of MixSystem, which also holds the core,
    // and must not be used after it.
    explicit MixListener(MixCore& core) : m_Core(core) {}
    SoundResult GetAllParameters(SoundListenerParameters& params) override
    {
        std::lock_guard<std::mutex> lock(m_Core.mutex);
        params = m_Core.pendingListener;
        return kSoundOk;
    }
    SoundResult SetDistanceFactor(float f, uint32_t uApply) override
    {
        if (!Finite(f) || f <= 0.0f)
            return kSoundInvalidParam;
        return Set([&](SoundListenerParameters& p) { p.fDistanceFactor = f; }, uApply);
    }
    SoundResult SetDopplerFactor(float f, uint32_t uApply) override
    {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(f >= 0.0f && f <= 10.0f))
            return kSoundInvalidParam;
        return Set([&](SoundListenerParameters& p) { p.fDopplerFactor = f; }, uApply);
    }
    SoundResult SetRolloffFactor(float f, uint32_t uApply) override
    {
        if (!(f >= 0.0f && f <= 10.0f))
            return kSoundInvalidParam;
        return Set([&](SoundListenerParameters& p) { p.fRolloffFactor = f; }, uApply);
    }
    SoundResult SetVelocity(float x, float y, float z, uint32_t uApply) override
    {
        if (!Finite(x) || !Finite(y) || !Finite(z))
            return kSoundInvalidParam;
        return Set([&](SoundListenerParameters& p) { p.velocity = {x, y, z}; }, uApply);
    }
    SoundResult CommitDeferredSettings() override
    {
        // One lock spans the listener and all voices, so a block is mixed either wholly before or
        // wholly after the commit.
        std::lock_guard<std::mutex> lock(m_Core.mutex);
        m_Core.listener = m_Core.pendingListener;
        for (MixBuffer* p : m_Core.voices)
            p->Commit();
        return kSoundOk;
    }

  private:
    template <class F> SoundResult Set(F change, uint32_t uApply)
    {
        std::lock_guard<std::mutex> lock(m_Core.mutex);
        change(m_Core.pendingListener);
        if (uApply != kSound3DDeferred)
            change(m_Core.listener);
        return kSoundOk;
    }
    MixCore& m_Core;
};

class MixSystem final : public MixedSoundSystem
{
  public:
    // The listener binds to *m_Core, so m_Core must stay declared before m_Listener.
    explicit MixSystem(uint32_t uRate) : m_uRate(uRate), m_Core(std::make_shared<MixCore>()), m_Listener(*m_Core) {}

    SoundResult SetCooperativeLevel(void*, uint32_t) override { return kSoundOk; }
    // The mix keeps its own rate; a primary format is only checked.
    SoundResult SetPrimaryFormat(const SoundFormat& format) override
    {
        return FormatMixable(format) ? kSoundOk : kSoundInvalidParam;
    }
    SoundListener* GetListener() override { return &m_Listener; }
    SoundResult CreateBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) override
    {
        // Cleared before the checks, so a refused request leaves the caller with null.
        buffer.reset();
        if (!desc.pFormat || desc.uBytes == 0 || (desc.uFlags & kSoundCapsPrimary) || !FormatMixable(*desc.pFormat))
            return kSoundInvalidParam;
        if (desc.uBytes > kMaxBufferBytes)
            return kSoundOutOfMemory;
        buffer = std::make_unique<MixBuffer>(m_Core, desc);
        return kSoundOk;
    }

    void Render(int16_t* pOut, uint32_t uFrames) override
    {
        // Starts from silence; pOut must take the same 2 * uFrames samples.
        m_Mix.assign(2 * static_cast<size_t>(uFrames), 0.0f);
        {
            std::lock_guard<std::mutex> lock(m_Core->mutex);
            for (MixBuffer* p : m_Core->voices)
                p->MixInto(m_Mix, uFrames, m_uRate, m_Core->listener);
        }
        // Read once, so the gain is constant over the block. The conversion below needs no lock,
        // as m_Mix belongs to this thread.
        const float fGain = m_Core->fOutputGain.load();
        for (size_t i = 0; i < m_Mix.size(); ++i)
        {
            // Summed voices can pass full scale and are clipped instead of wrapping around. +1.0
            // scales to 32768, one above the largest sample, and becomes 32767.
            float f = std::clamp(m_Mix[i] * fGain * 32768.0f, -32768.0f, 32767.0f);
            pOut[i] = static_cast<int16_t>(std::lround(f));
        }
    }
    uint32_t Rate() const override { return m_uRate; }
    void SetOutputGain(float fGain) override
    {
        // std::clamp would let NaN through, so values that are not finite become full gain.
        m_Core->fOutputGain.store(Finite(fGain) ? std::clamp(fGain, 0.0f, 1.0f) : 1.0f);
    }

  private:
    static constexpr uint32_t kMaxBufferBytes = 64u << 20;
    uint32_t m_uRate;
    std::shared_ptr<MixCore> m_Core;
    MixListener m_Listener;
    std::vector<float> m_Mix; // only the rendering thread touches it
};
} // namespace

std::unique_ptr<MixedSoundSystem> CreateMixedSoundSystem(uint32_t uRate)
{
    // The lower limit also keeps zero out of the step division in MixInto.
    if (uRate < 8000 || uRate > 192000)
        return nullptr;
    return std::make_unique<MixSystem>(uRate);
}
} // namespace Pf
