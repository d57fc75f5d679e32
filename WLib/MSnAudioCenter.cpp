/*
 * Plays sounds by their number in lists loaded from a table file, keeping recently used ones in
 * fixed caches so that repeated plays need no loading. A play request looks in the cache, loads on
 * a miss by taking a free entry or replacing the least used idle one, and then starts the sound. A
 * 3D sound that is already playing is cloned, and the clones go round a ring of buffers. After
 * Force2DSound, 3D numbers are played as 2D sounds from a merged list. Update must be called
 * regularly, since it frees idle entries and finished clones.
 */
#include "WLib/MSnAudioCenter.h"

#include "KLib/3D/G3DNode.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSn3DAudio.h"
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

// Deletes the entries and the array, then clears the caller's pointer and count, so the list can
// be freed again or refilled.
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
    // The count comes from the table's dimension while names are read by cell number, so a
    // dimension larger than the cell count would read past the cells.
    if (iCount < 0 || iCount > pTable->GetCellCount())
    {
        debug_out.DisplayMsg(1, 1, "MSnAudioCenter::LoadSoundList() error !",
                             "table %d: %d entries for %d cells", pTable->GetTableID(), iCount,
                             pTable->GetCellCount());
        return FALSE;
    }
    // An empty table is accepted and gives a null list with count 0.
    _SoundData** pp = iCount ? new (std::nothrow) _SoundData*[iCount] : nullptr;
    if (iCount && !pp)
        return FALSE;
    for (int i = 0; i < iCount; ++i)
        pp[i] = new _SoundData(*pTable->GetCell(i));
    // The old list is freed only once the new one is complete, so a rejected table leaves the
    // earlier definitions in use.
    FreeDefinitions(rpp, riCount);
    rpp = pp;
    riCount = iCount;
    return TRUE;
}
} // namespace

// Index -1 marks the entry as free, so a search for a real sound number no longer finds it.
void _2DSoundCacheData::Reset()
{
    m_iSoundIndex = -1;
    m_iUseCount = 0;
    Release();
}

void _3DSoundCacheData::Reset()
{
    m_iSoundIndex = -1;
    m_iUseCount = 0;
    m_iIdleCount = 0;
    delete m_pa3DSoundCache;
    m_pa3DSoundCache = nullptr;
}

// Takes ownership of the sound, and the entry must be empty. Both cone angles are 360 degrees, so
// the sound is equally loud in every direction and only distance matters.
void _3DSoundCacheData::Set(int iSound, MSn3DAudio* pAudio, float fMinDistance, float fMaxDistance)
{
    GUT_ASSERT(m_pa3DSoundCache == 0);
    m_iSoundIndex = iSound;
    m_pa3DSoundCache = pAudio;
    pAudio->SetSoundParams(360.0f, 360.0f, 1.0f, fMinDistance, fMaxDistance);
}

void _3DSoundBuffer::Clear()
{
    // A sound is deleted only if the buffer owns it; otherwise the pointer is merely forgotten.
    if (m_bOwns)
        delete m_pAudio;
    m_pAudio = nullptr;
}

MSnAudioCenter::MSnAudioCenter(int iUniverseIdx) : m_iBelongUniverseIndex(iUniverseIdx)
{
    MSnDominator::SetAudioCenter(iUniverseIdx, this);
}

// Clears everything while the centre is still registered with the dominator, and unregisters last.
MSnAudioCenter::~MSnAudioCenter()
{
    ClearSounds(TRUE);
    MSnDominator::RemoveAudioCenter(m_iBelongUniverseIndex);
}

// Falls back to game world 0 when the universe does not exist.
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

// Tables 2 and 3 replace the 2D and 3D definitions, table 0 adds to the static sounds, and other
// tables are skipped. Returns 0 at the first table that fails; what earlier tables loaded stays in
// place.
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
            // Unlike the definition lists, an empty static table ends the loading with 0.
            if (iCount <= 0 || iCount > pTable->GetCellCount())
                return 0;
            const int iWorld = _GameWorldIdx(FALSE);
            for (int i = 0; i < iCount; ++i)
            {
                _Static2DSoundListData* pItem = new _Static2DSoundListData;
                // Static sounds are created here and not on first play. They stay outside the
                // caches, so Update does not free them; ClearSounds(TRUE) does.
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

// Appends the 3D definitions to the 2D list and switches 3D requests to 2D playback. With 10 2D
// and 4 3D sounds the merged list has 14 entries, and 3D sound 1 sits at 11. Without both lists
// nothing changes.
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
    // Only the pointer arrays are deleted; the definitions themselves now belong to the merged
    // list.
    delete[] m_pp2DSoundData;
    delete[] m_pp3DSoundData;
    m_pp2DSoundData = pp;
    m_pp3DSoundData = nullptr;
    // The 3D count stays: Play3DSound maps its numbers into the merged list with it.
    m_iNum2DSoundData = iTotal;
    m_bForce2DSound = TRUE;
}

// Empties the caches and the clone buffers, and with bDeleteLists also the definitions and static
// sounds. Sounds handed out by Clone3DSound are not tracked here and stay with their callers.
void MSnAudioCenter::ClearSounds(BOOL bDeleteLists)
{
    for (_2DSoundCacheData& entry : m_a2DSoundCache)
        entry.Reset();
    for (_3DSoundCacheData& entry : m_a3DSoundCache)
        entry.Reset();
    for (_3DSoundBuffer& buffer : m_a3DSoundBuffer)
        buffer.Clear();
    m_iNext3DBuffer = 0;
    if (!bDeleteLists)
        return;
    FreeDefinitions(m_pp2DSoundData, m_iNum2DSoundData);
    FreeDefinitions(m_pp3DSoundData, m_iNum3DSoundData);
    m_Static2DSoundList.Clear();
}

void MSnAudioCenter::Set2DVolume(float fVolume)
{
    m_f2DVolume = Clamp01(fVolume);
    // Free entries are skipped; they get the volume from _Load2DCache when they are filled.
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
    // Free entries carry index -1, so a search for -1 would return an empty entry as if it were a
    // sound.
    const int i = iSound < 0 ? -1 : _Find2DCache(iSound);
    return i < 0 ? nullptr : &m_a2DSoundCache[i];
}

// Returns the entry now holding the sound, or -1 when the number is unknown, the file cannot be
// created or no entry can be given up.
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
        // Replaces the idle entry with the lowest use count, the first one on a tie. With counts 5
        // (playing), 3 and 7 the one with 3 goes. An entry whose count has reached MX_USE_COUNT is
        // not below the starting value and is kept.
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
    // The number is written only after the audio exists, so a failed load is not found later as a
    // cached sound.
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
    // Each request counts, even when the sound is already playing, and the cap keeps the count
    // from growing without end.
    if (entry.m_iUseCount < MX_USE_COUNT)
        ++entry.m_iUseCount;
    // A 2D sound that is still playing is neither restarted nor doubled.
    if (entry.HasAudio() && !entry.IsPlaying())
        entry.Play(iMode);
}

// A stopped sound stays cached for the next play unless bRelease is set, which also frees its
// entry and use count.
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

int MSnAudioCenter::_Find3DCache(int iSound)
{
    for (int i = 0; i < MX_3DSOUND_CACHE; ++i)
        if (m_a3DSoundCache[i].m_iSoundIndex == iSound)
            return i;
    return -1;
}

_3DSoundCacheData* MSnAudioCenter::Find3DCache(int iSound)
{
    const int i = iSound < 0 ? -1 : _Find3DCache(iSound);
    return i < 0 ? nullptr : &m_a3DSoundCache[i];
}

int MSnAudioCenter::_Load3DCache(int iSound)
{
    _SoundData* pData = _Get3DSoundData(iSound);
    if (!pData)
        return -1;
    int iEntry = -1;
    for (int i = 0; i < MX_3DSOUND_CACHE && iEntry < 0; ++i)
        if (!m_a3DSoundCache[i].m_pa3DSoundCache)
            iEntry = i;
    if (iEntry < 0)
    {
        int iLeast = MX_USE_COUNT;
        for (int i = 0; i < MX_3DSOUND_CACHE; ++i)
        {
            _3DSoundCacheData& entry = m_a3DSoundCache[i];
            // No null check is needed, because this loop runs only after the search above found
            // every entry filled.
            if (!entry.m_pa3DSoundCache->IsPlaying() && entry.m_iUseCount < iLeast)
            {
                iLeast = entry.m_iUseCount;
                iEntry = i;
            }
        }
        if (iEntry < 0)
            return -1;
        m_a3DSoundCache[iEntry].Reset();
    }
    // Mode 0 makes the sound stopped, and the TRUE for bCreateNow has its audio created now. It
    // has no space, position or parent yet; _Play3D places and starts it.
    MSn3DAudio* pAudio = new MSn3DAudio(pData->m_sFileName.c_str(), 0, nullptr, nullptr, nullptr, nullptr,
                                        FALSE, TRUE, m_iBelongUniverseIndex, MCLSNUM_3DAUDIO);
    pAudio->SetSoundParams(360.0f, 360.0f, 1.0f, m_f3DMinDistance, m_f3DMaxDistance);
    m_a3DSoundCache[iEntry].Set(iSound, pAudio, m_f3DMinDistance, m_f3DMaxDistance);
    return iEntry;
}

// Without a listening player or a position there is nothing to measure, so the sound counts as
// audible.
BOOL MSnAudioCenter::_Audible(const float* pfPos, const char* pTitle)
{
    if (!m_pSelfPlayer)
    {
        debug_out.DisplayMsg(1, 1, pTitle, "Self Player is NULL !!");
        return TRUE;
    }
    if (!pfPos)
        return TRUE;
    const float* p = m_pSelfPlayer->Position();
    const float dx = p[0] - pfPos[0], dy = p[1] - pfPos[1], dz = p[2] - pfPos[2];
    // Squared distances are compared to avoid a square root: offsets 3, 4, 0 give 25, which is
    // still audible at a limit of 25 and not at 24.
    return dx * dx + dy * dy + dz * dz > m_fMax3DDistanceSq ? FALSE : TRUE;
}

// Makes a second, stopped sound from a cached one, owned by the caller. The use marks the cached
// original as recently wanted even if the engine returns no clone, which keeps it from being
// evicted while it serves as a source.
MSn3DAudio* MSnAudioCenter::_Clone(_3DSoundCacheData& entry)
{
    G3DNode* pClone = entry.m_pa3DSoundCache->Object()->IClone();
    entry.m_iIdleCount = 0;
    if (entry.m_iUseCount < MX_USE_COUNT)
        ++entry.m_iUseCount;
    if (!pClone)
        return nullptr;
    MSn3DAudio* pAudio = new MSn3DAudio(pClone, 0, nullptr, nullptr, nullptr, nullptr, FALSE,
                                        m_iBelongUniverseIndex, MCLSNUM_3DAUDIO);
    // The clone's engine object goes with the node.
    pAudio->SetAutoDeleteFlag(true);
    return pAudio;
}

void MSnAudioCenter::Play3DSound(int iSound, const float* pfPos, float fVolume, int iMode)
{
    _Play3D(iSound, pfPos, true, fVolume, iMode);
}

void MSnAudioCenter::_Play3D(int iSound, const float* pfPos, bool bVolume, float fVolume, int iMode)
{
    if (iSound < 0)
        return;
    if (m_bForce2DSound)
    {
        // The 2D count is now the merged total, so subtracting the 3D count gives the start of the
        // 3D part: with 14 in all and 4 of them 3D, sound 1 becomes 1 + 14 - 4 = 11. Position,
        // volume and the distance test are not used on this path.
        Play2DSound(iSound + m_iNum2DSoundData - m_iNum3DSoundData, iMode);
        return;
    }
    if (!_Audible(pfPos, "MSnAudioCenter::Play3DSound() warning !"))
        return;
    int iEntry = _Find3DCache(iSound);
    if (iEntry < 0)
        iEntry = _Load3DCache(iSound);
    if (iEntry < 0)
        return;
    _3DSoundCacheData& entry = m_a3DSoundCache[iEntry];
    GUT_ASSERT(entry.m_pa3DSoundCache);
    MSn3DAudio* pAudio = entry.m_pa3DSoundCache;
    // The cached node can play only once at a time, so an overlapping play gets a clone.
    if (pAudio->IsPlaying())
    {
        pAudio = _Clone(entry);
        if (!pAudio)
            return;
        _3DSoundBuffer& buffer = m_a3DSoundBuffer[m_iNext3DBuffer];
        // The ring's next slot is taken even if its clone is still playing, so under heavy use the
        // oldest clone is cut off.
        buffer.Clear();
        buffer.m_pAudio = pAudio;
        buffer.m_bOwns = TRUE;
        // A new clone object starts with its constructor's own ranges, so it needs the centre's
        // distances before it plays.
        pAudio->SetSoundParams(360.0f, 360.0f, 1.0f, m_f3DMinDistance, m_f3DMaxDistance);
        m_iNext3DBuffer = (m_iNext3DBuffer + 1) % MX_3DSOUND_BUFFER;
    }
    else
        entry.m_iIdleCount = 0;
    // Without a volume the sound keeps its last one, which for a cached node may come from an
    // earlier play.
    if (bVolume)
        pAudio->SetVolume(fVolume);
    if (pfPos)
        pAudio->GMoveTo(pfPos);
    // A one-shot that has ended still counts as shown, and Show ignores a request for the state it
    // already has. Hiding it first makes the next call really start the sound.
    pAudio->Show(FALSE, -1, 2);
    pAudio->Show(TRUE, -1, iMode);
}

void MSnAudioCenter::Play3DSound(int iSound, const float* pfPos, int iMode)
{
    _Play3D(iSound, pfPos, false, 0.0f, iMode);
}

void MSnAudioCenter::StopAll3DSounds(BOOL bRelease)
{
    if (m_bForce2DSound)
    {
        StopAll2DSounds(bRelease);
        return;
    }
    for (_3DSoundCacheData& entry : m_a3DSoundCache)
    {
        if (entry.m_pa3DSoundCache)
            entry.m_pa3DSoundCache->Show(FALSE, -1, 2);
        if (bRelease)
            entry.Reset();
    }
    // Clones are deleted whatever bRelease says; it only decides whether the cached originals stay
    // loaded.
    for (_3DSoundBuffer& buffer : m_a3DSoundBuffer)
        buffer.Clear();
}

MSn3DAudio* MSnAudioCenter::Clone3DSound(int iSound, const float* pfPos, float fVolume)
{
    return _Clone3D(iSound, pfPos, true, fVolume);
}

// Returns a stopped sound that the caller owns and must place and show itself; pfPos serves only
// for the distance test. Null is returned in forced 2D mode, when out of range, when the sound
// cannot be loaded or cloned, or when the looped-sound slots are full.
MSn3DAudio* MSnAudioCenter::_Clone3D(int iSound, const float* pfPos, bool bVolume, float fVolume)
{
    if (m_bForce2DSound || iSound < 0)
        return nullptr;
    if (!_Audible(pfPos, "MSnAudioCenter::Clone3DSound() warning !"))
        return nullptr;
    // Refused here because starting another loop with all slots taken would silence one that is
    // already playing.
    if (MSnDominator::Num3DAudio(m_iBelongUniverseIndex) >= MSnDominator::Max3DAudio(m_iBelongUniverseIndex))
        return nullptr;
    int iEntry = _Find3DCache(iSound);
    if (iEntry < 0)
        iEntry = _Load3DCache(iSound);
    if (iEntry < 0)
        return nullptr;
    MSn3DAudio* pAudio = _Clone(m_a3DSoundCache[iEntry]);
    if (pAudio && bVolume)
        pAudio->SetVolume(fVolume);
    return pAudio;
}

MSn3DAudio* MSnAudioCenter::Clone3DSound(int iSound, const float* pfPos)
{
    return _Clone3D(iSound, pfPos, false, 0.0f);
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
    // Set even when the sound was already playing, so this call can also change the volume of a
    // running sound. It replaces the general 2D volume until Set2DVolume is called again.
    pItem->m_Audio.SetVolume(Clamp01(fVolume));
}

// Leaves the volume as it was last set.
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

// Sweeps the caches now and then instead of on each call. With iFrames 1, eleven calls bring the
// accumulator to 11 and the twelfth does the sweep.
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
    // Clones are not kept for reuse, so a finished one goes at the first sweep that finds it
    // silent.
    for (_3DSoundBuffer& buffer : m_a3DSoundBuffer)
        if (buffer.m_pAudio && !buffer.m_pAudio->IsPlaying())
            buffer.Clear();
    for (_3DSoundCacheData& entry : m_a3DSoundCache)
    {
        if (!entry.m_pa3DSoundCache || entry.m_pa3DSoundCache->IsPlaying())
            continue;
        // The count grows by the iFrames of the sweeping call. With 1 per call, five idle sweeps
        // raise it to 5 and the sixth frees the entry. Playing or cloning the sound sets it back
        // to 0, so sounds in regular use stay loaded.
        if (entry.m_iIdleCount < 5)
            entry.m_iIdleCount += iFrames;
        else
            entry.Reset();
    }
}
