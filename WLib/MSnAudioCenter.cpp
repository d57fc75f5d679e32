#include "WLib/MSnAudioCenter.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnNode.h"
#include "WLib/MSnUniverse.h"

#include <new>

namespace
{
float Clamp01(float f)
{
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

void FreeDefinitions(_SoundData**& rpp, int& riCount)
{
    if (rpp)
    {
        for (int i = 0; i < riCount; ++i)
            delete rpp[i];
        delete[] rpp;
    }
    rpp = nullptr;
    riCount = 0;
}

// The file names of a table's entries: entry i's name is the table's i-th cell.
BOOL ReadDefinitions(const GUtTableListData* pTable, _SoundData**& rpp, int& riCount)
{
    const int iCount = pTable->GetDimension(0);
    if (iCount < 0 || iCount > pTable->GetCellCount())
    {
        debug_out.DisplayMsg(1, 1, "MSnAudioCenter::LoadSoundList() error !",
                             "table %d: %d entries for %d cells", pTable->GetTableID(), iCount,
                             pTable->GetCellCount());
        return FALSE;
    }
    _SoundData** pp = iCount ? new (std::nothrow) _SoundData*[iCount] : nullptr;
    if (iCount && !pp)
        return FALSE;
    for (int i = 0; i < iCount; ++i)
        pp[i] = new _SoundData(*pTable->GetCell(i));
    FreeDefinitions(rpp, riCount);
    rpp = pp;
    riCount = iCount;
    return TRUE;
}
} // namespace

void _2DSoundCacheData::Reset()
{
    m_iSoundIndex = -1;
    m_iUseCount = 0;
    Release();
}

MSnAudioCenter::MSnAudioCenter(int iUniverseIdx) : m_iBelongUniverseIndex(iUniverseIdx)
{
    MSnDominator::SetAudioCenter(iUniverseIdx, this);
}

MSnAudioCenter::~MSnAudioCenter()
{
    ClearSounds(TRUE);
    MSnDominator::RemoveAudioCenter(m_iBelongUniverseIndex);
}

int MSnAudioCenter::_GameWorldIdx(BOOL bNullAssert)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iBelongUniverseIndex, bNullAssert);
    return pUniverse ? pUniverse->GxGameWorldIdx() : 0;
}

_SoundData* MSnAudioCenter::_Get2DSoundData(int iSound)
{
    if (iSound < 0 || iSound >= m_iNum2DSoundData || !m_pp2DSoundData)
    {
        debug_out.DisplayMsg(1, "Error", "MSnAudioCenter::_Get2DSoundData Size:%d index:%d",
                             m_iNum2DSoundData, iSound);
        return nullptr;
    }
    return m_pp2DSoundData[iSound];
}

_SoundData* MSnAudioCenter::_Get3DSoundData(int iSound)
{
    if (iSound < 0 || iSound >= m_iNum3DSoundData || !m_pp3DSoundData)
        return nullptr;
    return m_pp3DSoundData[iSound];
}

int MSnAudioCenter::LoadSoundList(const char* pPath)
{
    GUtTable table;
    if (!pPath || !table.Load(pPath))
        return 0;
    for (GUtTableListData* pTable = table.GetFirstTable(); pTable; pTable = table.GetNextTable())
    {
        switch (pTable->GetTableID())
        {
        case 2:
            if (!ReadDefinitions(pTable, m_pp2DSoundData, m_iNum2DSoundData))
                return 0;
            break;
        case 3:
            if (!ReadDefinitions(pTable, m_pp3DSoundData, m_iNum3DSoundData))
                return 0;
            break;
        case 0:
        {
            const int iCount = pTable->GetDimension(0);
            if (iCount <= 0 || iCount > pTable->GetCellCount())
                return 0;
            const int iWorld = _GameWorldIdx(FALSE);
            for (int i = 0; i < iCount; ++i)
            {
                _Static2DSoundListData* pItem = new _Static2DSoundListData;
                pItem->m_Audio.CreateAudio(iWorld, pTable->GetCell(i)->c_str());
                pItem->m_Audio.SetVolume(m_f2DVolume);
                m_Static2DSoundList.Add(pItem);
            }
            break;
        }
        default:
            break;
        }
    }
    return 1;
}

void MSnAudioCenter::Force2DSound()
{
    if (!m_pp2DSoundData)
    {
        GUT_ASSERT(m_iNum2DSoundData == 0);
        return;
    }
    if (!m_pp3DSoundData)
    {
        GUT_ASSERT(m_iNum3DSoundData == 0);
        return;
    }
    const int iTotal = m_iNum2DSoundData + m_iNum3DSoundData;
    _SoundData** pp = new _SoundData*[iTotal];
    for (int i = 0; i < m_iNum2DSoundData; ++i)
        pp[i] = m_pp2DSoundData[i];
    for (int i = 0; i < m_iNum3DSoundData; ++i)
        pp[m_iNum2DSoundData + i] = m_pp3DSoundData[i];
    delete[] m_pp2DSoundData;
    delete[] m_pp3DSoundData;
    m_pp2DSoundData = pp;
    m_pp3DSoundData = nullptr;
    // The 3D count stays: Play3DSound maps its numbers into the merged list with it.
    m_iNum2DSoundData = iTotal;
    m_bForce2DSound = TRUE;
}

void MSnAudioCenter::ClearSounds(BOOL bDeleteLists)
{
    for (_2DSoundCacheData& entry : m_a2DSoundCache)
        entry.Reset();
    if (!bDeleteLists)
        return;
    FreeDefinitions(m_pp2DSoundData, m_iNum2DSoundData);
    FreeDefinitions(m_pp3DSoundData, m_iNum3DSoundData);
    m_Static2DSoundList.Clear();
}

void MSnAudioCenter::Set2DVolume(float fVolume)
{
    m_f2DVolume = Clamp01(fVolume);
    for (_2DSoundCacheData& entry : m_a2DSoundCache)
        if (entry.m_iSoundIndex >= 0)
            entry.SetVolume(m_f2DVolume);
    for (GUtListData* p = m_Static2DSoundList.GetFirst(); p; p = m_Static2DSoundList.GetNext())
        static_cast<_Static2DSoundListData*>(p)->m_Audio.SetVolume(m_f2DVolume);
}

int MSnAudioCenter::_Find2DCache(int iSound)
{
    for (int i = 0; i < MX_2DSOUND_CACHE; ++i)
        if (m_a2DSoundCache[i].m_iSoundIndex == iSound)
            return i;
    return -1;
}

_2DSoundCacheData* MSnAudioCenter::Find2DCache(int iSound)
{
    const int i = iSound < 0 ? -1 : _Find2DCache(iSound);
    return i < 0 ? nullptr : &m_a2DSoundCache[i];
}

int MSnAudioCenter::_Load2DCache(int iSound)
{
    _SoundData* pData = _Get2DSoundData(iSound);
    if (!pData)
        return -1;
    int iEntry = -1;
    for (int i = 0; i < MX_2DSOUND_CACHE && iEntry < 0; ++i)
        if (!m_a2DSoundCache[i].HasAudio())
            iEntry = i;
    if (iEntry < 0)
    {
        int iLeast = MX_USE_COUNT;
        for (int i = 0; i < MX_2DSOUND_CACHE; ++i)
        {
            _2DSoundCacheData& entry = m_a2DSoundCache[i];
            if (!entry.IsPlaying() && entry.m_iUseCount < iLeast)
            {
                iLeast = entry.m_iUseCount;
                iEntry = i;
            }
        }
        if (iEntry < 0)
            return -1;
        m_a2DSoundCache[iEntry].Reset();
    }
    _2DSoundCacheData& entry = m_a2DSoundCache[iEntry];
    if (!entry.CreateAudio(_GameWorldIdx(TRUE), pData->m_sFileName.c_str()))
        return -1;
    entry.m_iSoundIndex = iSound;
    entry.SetVolume(m_f2DVolume);
    return iEntry;
}

void MSnAudioCenter::Play2DSound(int iSound, int iMode)
{
    if (iSound < 0)
        return;
    int iEntry = _Find2DCache(iSound);
    if (iEntry < 0)
        iEntry = _Load2DCache(iSound);
    if (iEntry < 0)
        return;
    _2DSoundCacheData& entry = m_a2DSoundCache[iEntry];
    if (entry.m_iUseCount < MX_USE_COUNT)
        ++entry.m_iUseCount;
    if (entry.HasAudio() && !entry.IsPlaying())
        entry.Play(iMode);
}

void MSnAudioCenter::Stop2DSound(int iSound, BOOL bRelease)
{
    _2DSoundCacheData* pEntry = Find2DCache(iSound);
    if (!pEntry)
        return;
    pEntry->Stop();
    if (bRelease)
        pEntry->Reset();
}

void MSnAudioCenter::StopAll2DSounds(BOOL bRelease)
{
    for (_2DSoundCacheData& entry : m_a2DSoundCache)
    {
        entry.Stop();
        if (bRelease)
            entry.Reset();
    }
}

void MSnAudioCenter::Play3DSound(int iSound, const float* pfPos, float fVolume, int iMode)
{
    (void)fVolume;
    if (iSound < 0)
        return;
    if (m_bForce2DSound)
    {
        Play2DSound(iSound + m_iNum2DSoundData - m_iNum3DSoundData, iMode);
        return;
    }
    if (m_pSelfPlayer && pfPos)
    {
        const float* p = m_pSelfPlayer->Position();
        const float dx = p[0] - pfPos[0], dy = p[1] - pfPos[1], dz = p[2] - pfPos[2];
        if (dx * dx + dy * dy + dz * dz > m_fMax3DDistanceSq)
            return;
    }
    else if (!m_pSelfPlayer)
        debug_out.DisplayMsg(1, 1, "MSnAudioCenter::Play3DSound() warning !", "Self Player is NULL !!");
    // 3D sounds play through 3D sound nodes, which are not part of this build yet.
}

void MSnAudioCenter::Play3DSound(int iSound, const float* pfPos, int iMode)
{
    Play3DSound(iSound, pfPos, -1.0f, iMode);
}

void MSnAudioCenter::StopAll3DSounds(BOOL bRelease)
{
    if (m_bForce2DSound)
        StopAll2DSounds(bRelease);
}

MSn3DAudio* MSnAudioCenter::Clone3DSound(int iSound, const float* pfPos, float fVolume)
{
    (void)pfPos;
    (void)fVolume;
    if (m_bForce2DSound || iSound < 0)
        return nullptr;
    if (!m_pSelfPlayer)
        debug_out.DisplayMsg(1, 1, "MSnAudioCenter::Clone3DSound() warning !", "Self Player is NULL !!");
    return nullptr;
}

MSn3DAudio* MSnAudioCenter::Clone3DSound(int iSound, const float* pfPos)
{
    return Clone3DSound(iSound, pfPos, -1.0f);
}

_Static2DSoundListData* MSnAudioCenter::GetStatic2DSound(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_Static2DSoundList.GetCount())
        return nullptr;
    return static_cast<_Static2DSoundListData*>(m_Static2DSoundList.GetAt(iIndex));
}

void MSnAudioCenter::PlayStatic2DSound(int iIndex, int iMode, float fVolume)
{
    _Static2DSoundListData* pItem = GetStatic2DSound(iIndex);
    if (!pItem)
        return;
    if (pItem->m_Audio.HasAudio() && !pItem->m_Audio.IsPlaying())
        pItem->m_Audio.Play(iMode);
    pItem->m_Audio.SetVolume(Clamp01(fVolume));
}

void MSnAudioCenter::PlayStatic2DSound(int iIndex, int iMode)
{
    _Static2DSoundListData* pItem = GetStatic2DSound(iIndex);
    if (pItem && pItem->m_Audio.HasAudio() && !pItem->m_Audio.IsPlaying())
        pItem->m_Audio.Play(iMode);
}

void MSnAudioCenter::StopStatic2DSound(int iIndex)
{
    if (_Static2DSoundListData* pItem = GetStatic2DSound(iIndex))
        pItem->m_Audio.Stop();
}

void MSnAudioCenter::StopAllStatic2DSounds()
{
    for (GUtListData* p = m_Static2DSoundList.GetFirst(); p; p = m_Static2DSoundList.GetNext())
        static_cast<_Static2DSoundListData*>(p)->m_Audio.Stop();
}

void MSnAudioCenter::Update(int iFrames)
{
    if (m_iStepAccumulator <= 10)
    {
        m_iStepAccumulator += iFrames;
        return;
    }
    m_iStepAccumulator = 0;
    // The idle count of a 2D entry is never set back, so an entry idle for three sweeps in all goes.
    for (_2DSoundCacheData& entry : m_a2DSoundCache)
    {
        if (!entry.HasAudio() || entry.IsPlaying())
            continue;
        if (entry.m_iIdleCount < 3)
            entry.m_iIdleCount += iFrames;
        else
            entry.Reset();
    }
}
