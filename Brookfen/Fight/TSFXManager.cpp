/*
 * Loads effect files for one owner and shows, steps and deletes them through a map keyed by
 * integer id. AddSFx and PlayOnce build a new effect with CreateSFx, which has MakeEffectPath
 * confine the name to the effect folder, and file it with _Register. An effect's own wanted flag
 * is set by SetShow; the manager's enable flag is laid over it by SetEnable, which leaves the
 * wanted flags alone. Update has to be called regularly, since it also drops the one-shot effects
 * that have finished.
 */
#include "Brookfen/Fight/TSFXManager.h"

#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtR250.h"
#include "Platform/PfFile.h"

#include <vector>

namespace
{
std::string& EffectFolder()
{
    // One folder for all managers. As a local static it is built on first use, so a call during
    // another file's static initialisation still finds it ready.
    static std::string s_sFolder = ".\\data\\efficacy";
    return s_sFolder;
}

// Every effect of the map, taken before a walk that may delete some.
std::vector<TSFX*> Snapshot(GUtSafePtrMap<int, TSFX>& map)
{
    std::vector<TSFX*> effects;
    int iSlot = -1;
    for (TSFX* p = map.BeginIterate(iSlot); p; p = map.IterateNext(iSlot))
        effects.push_back(p);
    map.EndIterate(iSlot);
    return effects;
}
} // namespace

void TSFX::Show(bool bShow, bool bRestart)
{
    // m_bWanted is only read here, so the manager can hide an effect and later bring back just
    // those that are wanted.
    const bool bOn = m_bWanted && bShow;
    CChannelManager::Show(bOn, bOn ? bRestart : true, true, true);
}

void TSFX::SetShow(bool bShow, bool bRestart)
{
    m_bWanted = bShow;
    Show(bShow, bShow ? bRestart : true);
}

void TSFX::Update()
{
    if (!m_bWanted || !m_uShown)
        return;
    if (GetChannelCount() <= 0 || !m_uPlaying)
        return;
    // Going through SetShow clears m_bWanted as well, so an effect that has run out does not
    // reappear when the manager is enabled again.
    if (!CChannelManager::Update(true, false))
        SetShow(false, true);
}

TSFXManager::TSFXManager()
    : m_bEnable(TRUE), m_pOwner(nullptr), m_pEffects(new GUtSafePtrMap<int, TSFX>(TRUE))
{
}

TSFXManager::~TSFXManager()
{
    // Walks the map, so it has to come before the map is deleted.
    RemoveAll();
    delete m_pEffects;
}

void TSFXManager::SetEffectFolder(const std::string& sFolder)
{
    EffectFolder() = sFolder;
}

const std::string& TSFXManager::GetEffectFolder()
{
    return EffectFolder();
}

bool TSFXManager::MakeEffectPath(const GUtString& sName, std::string& sPath)
{
    // Names arrive from the server and from tables: they must stay inside the effect folder.
    std::string sJoined;
    if (!Pf::JoinInsideFolder(EffectFolder(), sName.c_str(), sJoined))
    {
        debug_out.DisplayMsg(1, 2, "TSFXManager::CreateSFx", "effect name %s refused", sName.c_str());
        return false;
    }
    GUtFilePath path(GUtString(sJoined.c_str()));
    path.SetExt("ef");
    sPath = path.GetFullPath().c_str();
    return true;
}

TSFX* TSFXManager::CreateSFx(R1Character* pOwner, const GUtString& sName, BOOL bLoop, BOOL bShow,
                             BOOL bRestart)
{
    if (sName.IsEmpty())
        return nullptr;
    std::string sPath;
    if (!MakeEffectPath(sName, sPath))
        return nullptr;
    TSFX* pSFX = GUtCheckNewPtr(new TSFX, "TSFX", "Brookfen/TSFXManager", __LINE__);
    if (!pSFX)
        return nullptr;
    pSFX->SetCharacter(pOwner);
    pSFX->SetShow(bShow != 0, bRestart != 0);
    pSFX->m_uLoop = bLoop ? 1 : 0;
    if (!pSFX->Load(sPath.c_str(), bShow != 0, bRestart != 0))
    {
        debug_out.DisplayMsg(1, 2, "TSFXManager::CreateSFx", "Load file %s Fail", sPath.c_str());
        delete pSFX;
        return nullptr;
    }
    return pSFX;
}

int TSFXManager::_Register(TSFX* pSFX)
{
    // A fresh generator each time: the first free value of one fixed sequence.
    GUtR250 random(0);
    // The mask clears the sign bit, so an id can never be -1, the value AddSFx and ShowSFx treat
    // as no effect. Since each call starts the same sequence over, the loop steps past ids still
    // in use, and a deleted effect's id can be given out again.
    int iID = static_cast<int>(random.Next() & 0x7FFFFFFF);
    while (m_pEffects->Find(iID))
        iID = static_cast<int>(random.Next() & 0x7FFFFFFF);
    pSFX->SetID(iID);
    m_pEffects->Insert(iID, pSFX);
    return iID;
}

int TSFXManager::AddSFx(int iID, const GUtString& sName, BOOL bLoop, BOOL bShow, BOOL bRestart)
{
    if (sName.IsEmpty())
        return -1;
    if (!m_bEnable)
        bShow = FALSE;
    if (iID == -1)
    {
        TSFX* pSFX = CreateSFx(m_pOwner, sName, bLoop, bShow, bRestart);
        return pSFX ? _Register(pSFX) : -1;
    }
    TSFX* pSFX = m_pEffects->Find(iID);
    if (!pSFX)
        return -1;
    std::string sPath;
    if (!MakeEffectPath(sName, sPath))
        return -1;
    // A failed reload is only logged: the flags below are still set and the caller gets the id,
    // not -1.
    if (!pSFX->Load(sPath.c_str(), bShow != 0, bRestart != 0))
        debug_out.DisplayMsg(1, 2, "TSFXManager::AddSFx", "Load file %s Fail", sPath.c_str());
    pSFX->m_uLoop = bLoop ? 1 : 0;
    pSFX->SetShow(bShow != 0, bRestart != 0);
    return iID;
}

int TSFXManager::PlayOnce(const GUtString& sName)
{
    if (!m_bEnable)
        return 0;
    TSFX* pSFX = CreateSFx(m_pOwner, sName, FALSE, TRUE, TRUE);
    if (!pSFX)
        return 0;
    // This mark lets Update and SetEnable erase the effect by themselves, so the caller must
    // expect the returned id to stop being found.
    pSFX->SetOneShot(true);
    return _Register(pSFX);
}

void TSFXManager::SetOwner(R1Character* pOwner)
{
    m_pOwner = pOwner;
    for (TSFX* p : Snapshot(*m_pEffects))
        p->SetCharacter(pOwner);
}

void TSFXManager::SetEnable(BOOL bEnable)
{
    // Brings any nonzero value to TRUE; otherwise 5 would differ from a stored TRUE and the walk
    // would run again.
    bEnable = bEnable ? TRUE : FALSE;
    if (bEnable == m_bEnable)
        return;
    m_bEnable = bEnable;
    for (TSFX* p : Snapshot(*m_pEffects))
    {
        // Erased rather than hidden, because Update returns early while disabled and would not
        // clear it away.
        if (!bEnable && p->IsOneShot())
            m_pEffects->Erase(p->GetID());
        else
            p->Show(bEnable != 0, true);
    }
}

int TSFXManager::DeleteSFx(int iID)
{
    return m_pEffects->Erase(iID) ? 0 : -1;
}

TSFX* TSFXManager::GetSFx(int iID) const
{
    return m_pEffects->Find(iID);
}

int TSFXManager::ShowSFx(int iID, BOOL bShow, BOOL bRestart)
{
    // Hiding is allowed on a disabled manager: it clears the wanted flag, so the effect stays
    // hidden after the next enable.
    if (iID == -1 || (!m_bEnable && bShow))
        return -1;
    TSFX* pSFX = m_pEffects->Find(iID);
    if (!pSFX)
        return -1;
    pSFX->SetShow(bShow != 0, bRestart != 0);
    return 0;
}

void TSFXManager::Update(int)
{
    if (!m_bEnable)
        return;
    for (TSFX* p : Snapshot(*m_pEffects))
    {
        // After Erase the pointer must not be used again, hence the else.
        if (p->IsOneShot() && !p->IsPlaying())
            m_pEffects->Erase(p->GetID());
        else
            p->Update();
    }
}

void TSFXManager::RemoveAll()
{
    for (TSFX* p : Snapshot(*m_pEffects))
        m_pEffects->Erase(p->GetID());
}

int TSFXManager::GetCount() const
{
    int iSlot = -1;
    int iCount = 0;
    for (TSFX* p = m_pEffects->BeginIterate(iSlot); p; p = m_pEffects->IterateNext(iSlot))
        ++iCount;
    m_pEffects->EndIterate(iSlot);
    return iCount;
}
