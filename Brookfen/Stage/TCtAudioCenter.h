#pragma once
// The game's sound centre: the scene library's audio centre of universe 0 with the game's effect-sound
// switch and its background music. One global pointer holds it; the common data creates it while loading
// and deletes it when the common data itself is deleted.
#include "WLib/MSnAudioCenter.h"

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

class LFnMedia;

// One row of the music table: the music number is the row id, column 1 the file in the audio folder.
class TCtMP3TableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sFileName;
};

class TCtMP3Table : public GUtTableLoader
{
  public:
    TCtMP3Table() : GUtTableLoader(FALSE) {}
    GUtTableEntry* CreateEntry() override { return new TCtMP3TableEntry; }
    TCtMP3TableEntry* FindMP3(int iNumber) { return static_cast<TCtMP3TableEntry*>(FindEntry(iNumber)); }
};

class TCtAudioCenter : public MSnAudioCenter
{
  public:
    TCtAudioCenter();
    ~TCtAudioCenter() override;

    // Sounds numbered below 2 always play; the others only while effect sounds are on.
    void Play2DSound(int iSound, int iMode) override;
    using MSnAudioCenter::Clone3DSound;
    // At the effect volume; null while effect sounds are off.
    MSn3DAudio* Clone3DSound(int iSound, const float* pfPos) override;
    using MSnAudioCenter::Play3DSound;
    // At the effect volume, played once; nothing while effect sounds are off.
    virtual void Play3DSound(int iSound, const float* pfPos);

    // Table iTableID of the file becomes the music table; logs and gives FALSE when it is missing.
    BOOL _LoadMP3Table(const GUtString& sPath, int iTableID);
    static TCtMP3Table& MP3Table();
    int GetMP3Count() const { return MP3Table().Size(); }

    void SetMP3(int iNumber);
    void SwitchMP3(BOOL bOn);
    void PlayMP3(int iNumber, int iMode);
    void PauseMP3();
    void ResumeMP3();
    void SetMusicEnable(BOOL bEnable);
    void SetEffectSound(int iOn);
    void ApplyMusicVolume();
    void MusicVolumeUp();
    void MusicVolumeDown();
    void OnMediaEvent();

    int GetEffectSound() const { return m_iEffectSound; }
    int GetSelectedMP3() const { return m_iSelectedMP3; }
    BOOL IsMP3Selected() const { return m_bMP3Selected; }
    BOOL IsMP3Changed() const { return m_bMP3Changed; }
    int GetMusicSwitch() const { return m_iMusicSwitch; }
    // The media of the current music, or null.
    static LFnMedia* CurrentMedia();

  private:
    int m_iEffectSound = 1;
    int m_iSecondSound = 1;
    int m_iSelectedMP3 = -1;
    BOOL m_bMP3Selected = FALSE;
    BOOL m_bMP3Changed = FALSE;
    int m_iMusicSwitch = 1;
    int m_iPlayMode = 0;
    uint32_t m_uMediaID = 0;
};

extern TCtAudioCenter* g_pAudioCenter;
TCtAudioCenter* GetAudioCenter();
