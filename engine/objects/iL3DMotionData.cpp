/*
 * Stores an animation track as fixed-stride float keys and samples it at a time counted in keys,
 * blending between neighbours. The keys live in a reference-counted storage that Share hands to
 * further tracks, while format and count belong to each track. Writing or zeroing a key is
 * therefore seen by every sharer, whereas Create and Release only detach the track they are called
 * on.
 */
#include "engine/objects/iL3DMotionData.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
uint32_t KeyKind(uint32_t uFormat)
{
    return uFormat & 0xFFFFFFu;
}

bool HasTranslation(uint32_t uFormat)
{
    return (uFormat & POSITION) != 0;
}

int StrideOf(uint32_t uFormat)
{
    switch (KeyKind(uFormat))
    {
    case QUATERNION:
        // A quaternion takes 4 floats and a translation 3 more. A matrix key has 12 either way: 9
        // for the rotation part and the translation from index 9.
        return HasTranslation(uFormat) ? 7 : 4;
    case MATRIX12:
        return 12;
    default:
        return 3;
    }
}
} // namespace

iL3DMotionData::~iL3DMotionData()
{
    Release();
}

void iL3DMotionData::Create(uint32_t uFormat, int iCount, int iZeroFill)
{
    Release();
    const uint32_t uKind = KeyKind(uFormat);
    if (uKind != QUATERNION && uKind != MATRIX12 && HasTranslation(uFormat))
        return; // no layout has a translation for this kind: the track stays empty
    m_uFormat = uFormat;
    m_iCount = iCount;
    // The format is kept without any storage, so GetKey and the samplers find no key and Grow has
    // nothing to extend.
    if (iCount <= 0)
        return;
    m_pStorage = new iL3DKeyStorage;
    m_pStorage->m_iStride = StrideOf(uFormat);
    // The vector clears whether asked or not; a cleared key is as good as an unset one.
    (void)iZeroFill;
    m_pStorage->m_Keys.assign(
        static_cast<std::size_t>(iCount) * static_cast<std::size_t>(m_pStorage->m_iStride), 0.0f);
}

void iL3DMotionData::Release()
{
    if (m_pStorage && --m_pStorage->m_iRefCount <= 0)
        delete m_pStorage;
    m_pStorage = nullptr;
    m_uFormat = 0;
    m_iCount = 0;
}

void iL3DMotionData::Delete(iL3DMotionData* pMotion)
{
    delete pMotion;
}

// Adds n keys to this track's count and enlarges the storage only if needed. With stride 7, 10
// keys and n = 5 it wants 105 floats; if a sharer has already grown to 20 keys, the 140 floats
// stay and only this count becomes 15. With iZeroFill, keys 10 to 14 are then cleared for that
// sharer too. A resize can move the block, so key pointers taken earlier must be fetched again.
int iL3DMotionData::Grow(int n, int iZeroFill)
{
    if (!m_pStorage || m_pStorage->m_Keys.empty() || n <= 0)
        return m_iCount;
    const std::size_t uStride = static_cast<std::size_t>(m_pStorage->m_iStride);
    const std::size_t uWanted = (static_cast<std::size_t>(m_iCount) + static_cast<std::size_t>(n)) * uStride;
    // Never shrinks: a sharer that grew further keeps its keys.
    if (uWanted > m_pStorage->m_Keys.size())
        m_pStorage->m_Keys.resize(uWanted, 0.0f);
    if (iZeroFill)
        std::fill(m_pStorage->m_Keys.begin() + static_cast<std::ptrdiff_t>(m_iCount * uStride),
                  m_pStorage->m_Keys.begin() + static_cast<std::ptrdiff_t>(uWanted), 0.0f);
    m_iCount += n;
    return m_iCount;
}

// pValues must hold a whole key, as many floats as the stride. An index outside the track is
// ignored.
void iL3DMotionData::SetKey(int iIndex, const float* pValues)
{
    float* pKey = GetKey(iIndex);
    if (pKey && pValues)
        std::memcpy(pKey, pValues, static_cast<std::size_t>(m_pStorage->m_iStride) * sizeof(float));
}

float* iL3DMotionData::GetKey(int iIndex, uint32_t* pFormat, int* pStride)
{
    // Format and stride are reported even when the index turns out to be bad and the result is
    // null.
    if (pFormat)
        *pFormat = m_uFormat;
    if (pStride)
        *pStride = GetStride();
    if (!m_pStorage || iIndex < 0 || iIndex >= m_iCount)
        return nullptr;
    const std::size_t uStride = static_cast<std::size_t>(m_pStorage->m_iStride);
    // The count is the track's own but the storage is shared, so the index has to fit both.
    if ((static_cast<std::size_t>(iIndex) + 1) * uStride > m_pStorage->m_Keys.size())
        return nullptr;
    return m_pStorage->m_Keys.data() + static_cast<std::size_t>(iIndex) * uStride;
}

const float* iL3DMotionData::KeyAt(int i) const
{
    if (!m_pStorage || m_pStorage->m_iStride <= 0)
        return nullptr;
    const int iHeld =
        static_cast<int>(m_pStorage->m_Keys.size() / static_cast<std::size_t>(m_pStorage->m_iStride));
    const int iLast = std::min(m_iCount, iHeld) - 1;
    if (iLast < 0)
        return nullptr;
    // Sampling at or past the last key reads the last key, never past the storage.
    i = std::clamp(i, 0, iLast);
    return m_pStorage->m_Keys.data() +
           static_cast<std::size_t>(i) * static_cast<std::size_t>(m_pStorage->m_iStride);
}

void iL3DMotionData::KeyRotation(const float* pKey, float* q) const
{
    if (KeyKind(m_uFormat) == QUATERNION)
        std::memcpy(q, pKey, 4 * sizeof(float));
    else
        KxMatrixToQuaternion(pKey, q);
}

void iL3DMotionData::KeyTranslation(const float* pKey, float* t) const
{
    const float* p = KeyKind(m_uFormat) == QUATERNION ? pKey + 4 : pKey + 9;
    t[0] = p[0];
    t[1] = p[1];
    t[2] = p[2];
}

void iL3DMotionData::SampleQuaternion(float* pRotation, float* pTranslation, float fTime) const
{
    const float* pKey = KeyAt(static_cast<int>(fTime));
    if (!pKey || !pRotation)
        return;
    const bool bTranslation = HasTranslation(m_uFormat) && pTranslation;
    // A track without translation still defines the output, so the caller never reads stale
    // values.
    if (!HasTranslation(m_uFormat) && pTranslation)
        pTranslation[0] = pTranslation[1] = pTranslation[2] = 0.0f;
    const uint32_t uKind = KeyKind(m_uFormat);
    if (uKind != QUATERNION && uKind != MATRIX12)
    {
        // All zeros, not the identity rotation; SampleMatrix gives an identity matrix for these
        // kinds.
        pRotation[0] = pRotation[1] = pRotation[2] = pRotation[3] = 0.0f;
        return;
    }
    const int i = static_cast<int>(fTime);
    // The fraction is the weight of the next key: time 2.25 blends 0.75 of key 2 with 0.25 of key
    // 3. Past the end both lookups give the last key, so the track holds its final pose.
    const float f = fTime - static_cast<float>(i);
    if (std::fabs(f) < KX_TINY)
    {
        KeyRotation(pKey, pRotation);
        if (bTranslation)
            KeyTranslation(pKey, pTranslation);
        return;
    }
    // Cannot be null, because KeyAt already found a key for this track and clamps every index.
    const float* pNext = KeyAt(i + 1);
    float qa[4], qb[4];
    KeyRotation(pKey, qa);
    KeyRotation(pNext, qb);
    KxSlerp(qa, qb, f, pRotation);
    if (bTranslation)
    {
        float ta[3], tb[3];
        KeyTranslation(pKey, ta);
        KeyTranslation(pNext, tb);
        for (int k = 0; k < 3; ++k)
            pTranslation[k] = (1.0f - f) * ta[k] + f * tb[k];
    }
}

// Takes the same path as SampleQuaternion but writes 12 floats, with the translation at 9 to 11.
// With no key, the matrix is left as it was.
void iL3DMotionData::SampleMatrix(float fTime, float* pMatrix) const
{
    const float* pKey = KeyAt(static_cast<int>(fTime));
    if (!pKey || !pMatrix)
        return;
    const uint32_t uKind = KeyKind(m_uFormat);
    if (uKind != QUATERNION && uKind != MATRIX12)
    {
        KxSetIdentity43(pMatrix);
        return;
    }
    const int i = static_cast<int>(fTime);
    const float f = fTime - static_cast<float>(i);
    if (std::fabs(f) < KX_TINY)
    {
        // A matrix key hit exactly is copied whole, without going through a quaternion.
        if (uKind == MATRIX12)
        {
            std::memcpy(pMatrix, pKey, 12 * sizeof(float));
            return;
        }
        KxQuaternionToMatrix(pKey, pMatrix);
        if (HasTranslation(m_uFormat))
            KeyTranslation(pKey, pMatrix + 9);
        return;
    }
    const float* pNext = KeyAt(i + 1);
    float qa[4], qb[4], q[4];
    KeyRotation(pKey, qa);
    KeyRotation(pNext, qb);
    KxSlerp(qa, qb, f, q);
    KxQuaternionToMatrix(q, pMatrix);
    if (HasTranslation(m_uFormat))
    {
        float ta[3], tb[3];
        KeyTranslation(pKey, ta);
        KeyTranslation(pNext, tb);
        for (int k = 0; k < 3; ++k)
            pMatrix[9 + k] = (1.0f - f) * ta[k] + f * tb[k];
    }
}

// The caller owns the returned track. Each sharer holds one reference, and the keys are freed when
// the last one releases its own. Growing one track later does not change the other's count.
iL3DMotionData* iL3DMotionData::Share() const
{
    auto* pCopy = new iL3DMotionData;
    pCopy->m_uFormat = m_uFormat;
    pCopy->m_iCount = m_iCount;
    pCopy->m_pStorage = m_pStorage;
    if (m_pStorage)
        ++m_pStorage->m_iRefCount;
    return pCopy;
}
