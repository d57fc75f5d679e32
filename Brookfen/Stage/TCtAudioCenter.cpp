/*
 * Plays the game's sound effects and a single background music. SetMP3 just notes a music number;
 * SwitchMP3, or SetMusicEnable through it, hands that number to PlayMP3, which finds the file in
 * the music table, opens it in the game world of slot 0 and starts it. The open media sits in one
 * file-wide pointer shared by pausing, resuming, volume changes and media events, which do nothing
 * while it is null. The volumes themselves live in the common data.
 */
#include "Brookfen/Stage/TCtAudioCenter.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnMedia.h"

#include <memory>
#include <string>

TCtAudioCenter* g_pAudioCenter = nullptr;

TCtAudioCenter* GetAudioCenter()
{
    return g_pAudioCenter;
}

namespace
{
enum
{
    BGM_SWITCH = 1, // in the common data's display switches
};

// At most one music plays in the whole program.
std::unique_ptr<LFnMedia> s_pMedia;

// Full volume stands in while there is no common data to read the setting from.
float MusicVolume()
{
    return g_pCommonData ? g_pCommonData->m_fBGMVolume : 1.0f;
}

float EffectVolume()
{
    return g_pCommonData ? g_pCommonData->m_fSEVolume : 1.0f;
}
} // namespace

void TCtMP3TableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sFileName = *ppCells[1];
}

TCtMP3Table& TCtAudioCenter::MP3Table()
{
    // Built on first use and shared by the whole program, so the rows _LoadMP3Table reads are the
    // ones PlayMP3 searches.
    static TCtMP3Table s_Table;
    return s_Table;
}

LFnMedia* TCtAudioCenter::CurrentMedia()
{
    return s_pMedia.get();
}

TCtAudioCenter::TCtAudioCenter() : MSnAudioCenter(0) {}

TCtAudioCenter::~TCtAudioCenter()
{
    s_pMedia.reset();
}

void TCtAudioCenter::Play2DSound(int iSound, int iMode)
{
    if (iSound < 2 ? m_iSecondSound == 1 : m_iEffectSound == 1)
        MSnAudioCenter::Play2DSound(iSound, iMode);
}

MSn3DAudio* TCtAudioCenter::Clone3DSound(int iSound, const float* pfPos)
{
    if (m_iEffectSound != 1)
        return nullptr;
    return MSnAudioCenter::Clone3DSound(iSound, pfPos, EffectVolume());
}

void TCtAudioCenter::Play3DSound(int iSound, const float* pfPos)
{
    if (m_iEffectSound == 1)
        MSnAudioCenter::Play3DSound(iSound, pfPos, EffectVolume(), 1);
}

BOOL TCtAudioCenter::_LoadMP3Table(const GUtString& sPath, int iTableID)
{
    if (!MP3Table().LoadTable(sPath.c_str(), iTableID))
    {
        debug_out.DisplayMsg(1, "ERROR", "TCtAudioCenter::_LoadMP3Table() Couldn't find %s !", sPath.c_str());
        return FALSE;
    }
    return TRUE;
}

void TCtAudioCenter::SetMP3(int iNumber)
{
    m_bMP3Selected = TRUE;
    // Choosing the same number again leaves the changed flag alone, so a music that is already
    // playing is not marked for a restart.
    if (iNumber != m_iSelectedMP3)
    {
        m_iSelectedMP3 = iNumber;
        m_bMP3Changed = TRUE;
    }
}

void TCtAudioCenter::SwitchMP3(BOOL bOn)
{
    // Before the first SetMP3 the selected number is still -1, so there is nothing to start or
    // pause.
    if (!m_bMP3Selected)
        return;
    if (bOn)
        PlayMP3(m_iSelectedMP3, 2);
    else
        PauseMP3();
}

void TCtAudioCenter::PlayMP3(int iNumber, int iMode)
{
    if (m_iMusicSwitch != 1 || !g_pCommonData || g_pCommonData->m_iaDisplaySwitch[BGM_SWITCH] == 0)
        return;
    // Kept for ResumeMP3, which restarts a paused music in the mode it was last played with.
    m_iPlayMode = iMode;
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    if (!pWorld || !pWorld->GetGameWorldID())
    {
        debug_out.DisplayMsg(1, "Error", "%s", "TCtAudioCenter::PlayMP3, No GameWorld");
        return;
    }
    LFnGameWorld& world = pWorld->GetHandle();
    // The old music is closed before the new row is looked up, so an unknown number or a refused
    // file name ends in silence, not in the previous music.
    if (s_pMedia)
    {
        world.CloseMedia(m_uMediaID);
        s_pMedia.reset();
        m_uMediaID = 0;
    }
    TCtMP3TableEntry* pRow = MP3Table().FindMP3(iNumber);
    if (!pRow)
        return;
    const char* pFolder = world.GetAudioPath();
    std::string sPath;
    // The file name is data: it must stay inside the audio folder.
    if (!Pf::JoinInsideFolder(pFolder ? pFolder : "", pRow->m_sFileName.c_str(), sPath))
    {
        debug_out.DisplayMsg(1, "Error",
                             "TCtAudioCenter::PlayMP3, music %d: %s is not a file of the audio folder",
                             iNumber, pRow->m_sFileName.c_str());
        return;
    }
    m_uMediaID = world.OpenMedia(sPath.c_str(), 2000, 2000, 2000, 2000);
    s_pMedia = std::make_unique<LFnMedia>();
    s_pMedia->SetObjectID(m_uMediaID);
    s_pMedia->SetVolume(MusicVolume());
    s_pMedia->Play(iMode);
    // The flag means that the music has to be started; clearing it here makes a following
    // ResumeMP3 do nothing.
    m_bMP3Changed = FALSE;
}

void TCtAudioCenter::PauseMP3()
{
    if (m_iMusicSwitch != 1 || !s_pMedia)
        return;
    s_pMedia->Pause();
    // Marks the music as stopped, which is the condition ResumeMP3 tests before it plays again.
    m_bMP3Changed = TRUE;
}

void TCtAudioCenter::ResumeMP3()
{
    if (m_iMusicSwitch != 1 || !s_pMedia || !m_bMP3Changed)
        return;
    s_pMedia->Play(m_iPlayMode);
    m_bMP3Changed = FALSE;
}

void TCtAudioCenter::SetMusicEnable(BOOL bEnable)
{
    if (bEnable)
    {
        // The switch goes on first because PlayMP3 returns at once while it is not 1.
        m_iMusicSwitch = 1;
        SwitchMP3(TRUE);
    }
    else
    {
        // Here the order is reversed: PauseMP3 also needs the switch at 1, so clearing it first
        // would leave the music running.
        SwitchMP3(FALSE);
        m_iMusicSwitch = 0;
    }
}

void TCtAudioCenter::SetEffectSound(int iOn)
{
    m_iEffectSound = iOn;
    SetEffectSoundSwitch(iOn != 0);
}

void TCtAudioCenter::ApplyMusicVolume()
{
    if (s_pMedia)
        s_pMedia->SetVolume(MusicVolume());
}

void TCtAudioCenter::MusicVolumeUp()
{
    if (!s_pMedia || !g_pCommonData)
        return;
    float& f = g_pCommonData->m_fBGMVolume;
    // Steps by a tenth and stops at full volume: 0.5 becomes 0.6, and 0.95 becomes 1.0 instead of
    // 1.05.
    f = f + 0.1f > 1.0f ? 1.0f : f + 0.1f;
    s_pMedia->SetVolume(f);
}

void TCtAudioCenter::MusicVolumeDown()
{
    if (!s_pMedia || !g_pCommonData)
        return;
    float& f = g_pCommonData->m_fBGMVolume;
    f = f - 0.1f < 0.0f ? 0.0f : f - 0.1f;
    s_pMedia->SetVolume(f);
}

void TCtAudioCenter::OnMediaEvent()
{
    if (s_pMedia)
        s_pMedia->OnMediaEvent();
}
