/*
 * Forwards play, stop, volume and state calls to one engine sound through a short-lived LFnAudio
 * handle built from the stored id. CreateAudio sets that id; while it is 0, the calls do nothing
 * and IsPlaying gives FALSE.
 */
#include "WLib/GxInterface/GxIMSnAudioCenter.h"

#include "KLib/3D/G3DUniverse.h"

namespace
{
LFnAudio Handle(uint32_t uAudio)
{
    LFnAudio h;
    h.SetObjectID(uAudio);
    return h;
}
} // namespace

BOOL _GxI2DSoundCacheData::CreateAudio(int iGameWorldIdx, const char* pFile)
{
    // Must come before the index changes, as the old sound is deleted through its own world.
    Release();
    m_iGameWorldIdx = iGameWorldIdx;
    m_uAudio = G3DUniverse::GetUniverse(iGameWorldIdx).GetHandle().CreateAudio();
    if (!m_uAudio)
        return FALSE;
    // A file that does not load leaves a silent sound, as the engine gives it.
    Handle(m_uAudio).Load(pFile);
    return TRUE;
}

void _GxI2DSoundCacheData::Release()
{
    if (!m_uAudio)
        return;
    // With the world gone, only the id is cleared.
    if (G3DGameWorld* pWorld = G3DUniverse::FindSlot(m_iGameWorldIdx))
        pWorld->GetHandle().DeleteAudio(m_uAudio);
    m_uAudio = 0;
}

BOOL _GxI2DSoundCacheData::IsPlaying()
{
    return m_uAudio && Handle(m_uAudio).IsPlaying() ? TRUE : FALSE;
}

void _GxI2DSoundCacheData::Play(int iMode)
{
    if (m_uAudio)
        Handle(m_uAudio).Play(iMode);
}

void _GxI2DSoundCacheData::Stop()
{
    if (m_uAudio)
        Handle(m_uAudio).Stop();
}

void _GxI2DSoundCacheData::SetVolume(float fVolume)
{
    if (m_uAudio)
        Handle(m_uAudio).SetVolume(fVolume);
}
