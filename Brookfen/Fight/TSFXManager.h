#pragma once
// The effect files one owner (a creature, an item, a pet, a combat object) plays on itself, kept under
// integer ids: loaded from the effect folder, shown and hidden, one-shot effects removed once they have
// played, and the whole set switched off and on.
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtString.h"
#include "engine/effects/CChannelManager.h"

#include <string>

class R1Character;

class TSFX : public CChannelManager
{
  public:
    TSFX() = default;
    ~TSFX() override = default;

    // An effect its owner does not want is always hidden, with restart.
    virtual void Show(bool bShow, bool bRestart);
    using CChannelManager::Show;
    void SetShow(bool bShow, bool bRestart);
    bool IsShown() const { return m_uShown != 0 && m_bWanted; }
    // Steps a wanted, shown effect; one that stops running is hidden.
    void Update();

    int GetID() const { return m_iID; }
    void SetID(int iID) { m_iID = iID; }
    bool IsOneShot() const { return m_bOneShot; }
    void SetOneShot(bool bOn) { m_bOneShot = bOn; }
    bool IsPlaying() const { return m_uPlaying != 0; }
    bool IsWanted() const { return m_bWanted; }

  private:
    bool m_bWanted = true;
    bool m_bOneShot = false;
    int m_iID = 0;
};

class TSFXManager
{
  public:
    TSFXManager();
    ~TSFXManager();
    TSFXManager(const TSFXManager&) = delete;
    TSFXManager& operator=(const TSFXManager&) = delete;

    // Null for an empty name, a name that would leave the effect folder, or a file that does not load.
    TSFX* CreateSFx(R1Character* pOwner, const GUtString& sName, BOOL bLoop, BOOL bShow, BOOL bRestart);
    // Id -1 starts a new effect; another id reloads that effect. The effect's id, or -1.
    int AddSFx(int iID, const GUtString& sName, BOOL bLoop, BOOL bShow, BOOL bRestart);
    // The new effect's id; 0 when disabled or the file does not load.
    int PlayOnce(const GUtString& sName);
    void SetOwner(R1Character* pOwner);
    R1Character* GetOwner() const { return m_pOwner; }
    void SetEnable(BOOL bEnable);
    BOOL IsEnable() const { return m_bEnable; }
    // 0, or -1 without such an effect.
    int DeleteSFx(int iID);
    TSFX* GetSFx(int iID) const;
    // -1 for id -1, an unknown id, or showing on a disabled manager; else 0.
    int ShowSFx(int iID, BOOL bShow, BOOL bRestart);
    void Update(int iSteps = 1);
    void RemoveAll();
    int GetCount() const;

    // The folder effect names are relative to (".\data\efficacy" unless the client sets another).
    static void SetEffectFolder(const std::string& sFolder);
    static const std::string& GetEffectFolder();
    // The file of a name: inside the folder, extension "ef"; false for a name that leaves the folder.
    static bool MakeEffectPath(const GUtString& sName, std::string& sPath);

  private:
    int _Register(TSFX* pSFX);

    BOOL m_bEnable;
    R1Character* m_pOwner;
    GUtSafePtrMap<int, TSFX>* m_pEffects;
};
