/*
 * Builds an effect from file bytes, or by copying one already loaded, and plays it as a list of
 * channels owned here. Loading maps type names to codes and codes to factories, then links,
 * creates and sorts the channels before Show starts them. An Update call moves the clock,
 * refreshes the frame taken from the character and updates the channels in list order. Hiding can
 * leave visible particles to FadeStep, which dims them before the final hide. The factory table,
 * naming counter and registry of loaded effects are shared between managers.
 */
#include "engine/effects/CChannelManager.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "engine/effects/CAudioChannel.h"
#include "engine/effects/CEffectEngine.h"
#include "engine/effects/CParticleChannel.h"
#include "engine/effects/CPathChannel.h"
#include "engine/effects/CShapeChannel.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/effects/KXCharacterChannel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

// Eleven characters with no terminating zero, so it is measured with sizeof and compared with
// memcmp, not with string functions.
const char EFFECT_FILE_MAGIC[11] = {'V', 'e', 'k', 'E', 'F', ' ', 'V', '1', '.', '0', '0'};

namespace
{
template <class T> CBaseChannel* MakeKind(CChannelManager* pOwner, CChannelData* pShared)
{
    return new T(pOwner, pShared);
}

// The kinds the effect files name, by code; 0 and 1 name none.
const std::array<EffectChannelFactory, EFFECT_SPHERE + 1> s_aBuiltIn = {
    nullptr,
    nullptr,
    MakeKind<CAudioChannel>,
    MakeKind<CBoxChannel>,
    MakeKind<CBoardChannel>,
    MakeKind<CCylinderChannel>,
    MakeKind<CDragChannel>,
    MakeKind<CDonutChannel>,
    MakeKind<CModelChannel>,
    MakeKind<CParticleChannel>,
    MakeKind<CPathChannel>,
    MakeKind<CPlaneChannel>,
    MakeKind<CSphereChannel>,
};

// The working copy, indexed directly by code. A replacement affects later loads and copies in
// every manager; channels already built keep their class.
std::array<EffectChannelFactory, EFFECT_SPHERE + 1> s_aFactories = s_aBuiltIn;

const char* EFFECT_FAIL_TITLE = "Effect Fail !";

// Wraps at most this many times by subtraction before taking the remainder, so a tiny duration and a
// long stall cannot stall the frame.
const int EFFECT_MAX_WRAPS = 64;

bool IsParticle(const CBaseChannel* p) { return p->GetKind() == EFFECT_PARTICLE; }

// Null for every other kind.
CParticleChannel* AsParticle(CBaseChannel* p) { return IsParticle(p) ? dynamic_cast<CParticleChannel*>(p) : nullptr; }
} // namespace

void SetEffectChannelFactory(int iCode, EffectChannelFactory pFactory)
{
    if (iCode >= EFFECT_AUDIO && iCode <= EFFECT_SPHERE)
        s_aFactories[iCode] = pFactory;
}
void ResetEffectChannelFactories()
{
    s_aFactories = s_aBuiltIn;
}
EffectChannelFactory GetEffectChannelFactory(int iCode)
{
    if (iCode < EFFECT_AUDIO || iCode > EFFECT_SPHERE)
        return nullptr;
    return s_aFactories[iCode];
}

// The character channel lives beside m_Channels, so it is not counted, sorted or saved. Its
// constructor receives this before m_Lock, declared later in the class, is constructed, and so
// must not take the lock.
CChannelManager::CChannelManager() : m_pCharacterChannel(new KXCharacterChannel(this, nullptr)) {}

CChannelManager::~CChannelManager()
{
    delete m_pCharacterChannel;
    // Methods here test this pointer before use, so it is nulled in case a channel asks the
    // manager something while Clear drops its links.
    m_pCharacterChannel = nullptr;
    Clear();
    RemoveFadingEffect(this);
}

void CChannelManager::SetCharacter(R1Character* pCharacter)
{
    if (m_pCharacterChannel)
        m_pCharacterChannel->SetCharacter(pCharacter);
}

void CChannelManager::LogUnsupported(const char* pPath)
{
    debug_out.DisplayMsg(1, EFFECT_FAIL_TITLE, "effect channel not support(file:%s)", pPath ? pPath : "");
}

// Used when the wanted file is already the one held: the channels stay and only the clock, speed,
// intensity, volume and visibility are reset.
void CChannelManager::RestartTiming(bool bShow, bool bRestart)
{
    m_fCurrentTime = m_fStart;
    m_fFrameStep = 0.0f;
    m_fSpeed = m_fIntensity = m_fVolume = 1.0f;
    Show(bShow, bRestart, false, true);
}

// Takes the cheapest source first: the channels already held, then a copy of a loaded effect of
// that name, and only then the file. A missing file leaves the present channels as they are.
bool CChannelManager::Load(const char* pPath, bool bShow, bool bRestart)
{
    if (!pPath || !*pPath)
        return false;
    if (!m_sFileName.empty() && m_sFileName == pPath)
    {
        RestartTiming(bShow, bRestart);
        return true;
    }
    if (CChannelManager* pMaster = FindLoadedEffect(pPath))
        return CopyFrom(*pMaster, bShow, bRestart, false);
    // The name must fit the effect's 256-byte file name field.
    if (std::strlen(pPath) >= EFFECT_FILE_NAME_SIZE)
    {
        debug_out.DisplayMsg(1, EFFECT_FAIL_TITLE, "effect file name too long(file:%.64s...)", pPath);
        return false;
    }
    FILE* pFile = Pf::OpenStream(pPath, "rb");
    if (!pFile)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t aBlock[65536];
    size_t uRead;
    while ((uRead = std::fread(aBlock, 1, sizeof aBlock, pFile)) > 0)
        bytes.insert(bytes.end(), aBlock, aBlock + uRead);
    std::fclose(pFile);
    return LoadFromMemory(pPath, bytes.data(), bytes.size(), bShow, bRestart);
}

// A wrong magic returns before Clear and keeps the old effect; a later failure leaves the manager
// empty and unnamed. The size test stands before memcmp, so an empty buffer is not read.
bool CChannelManager::LoadFromMemory(const char* pPath, const uint8_t* pData, size_t uSize, bool bShow, bool bRestart)
{
    if (!pPath || uSize < sizeof EFFECT_FILE_MAGIC || std::memcmp(pData, EFFECT_FILE_MAGIC, sizeof EFFECT_FILE_MAGIC))
        return false;
    CEffectReader in(pData + sizeof EFFECT_FILE_MAGIC, uSize - sizeof EFFECT_FILE_MAGIC);
    Clear();
    int32_t iCount = 0;
    in.ReadInt(iCount);
    SetEffectNamingCounter(0);
    // Every record begins with its 16-byte type name.
    if (iCount < 0 || static_cast<size_t>(iCount) > in.Left() / EFFECT_TYPE_NAME_SIZE)
    {
        debug_out.DisplayMsg(1, EFFECT_FAIL_TITLE, "effect channel count %d out of range(file:%s)", iCount, pPath);
        return false;
    }
    for (int32_t i = 0; i < iCount; ++i)
    {
        // One byte longer than the field, so a type name that fills all 16 bytes still ends in
        // zero.
        char acType[EFFECT_TYPE_NAME_SIZE + 1] = {};
        in.ReadBytes(acType, EFFECT_TYPE_NAME_SIZE);
        int iCode = GetChannelTypeCode(acType);
        EffectChannelFactory pFactory = GetEffectChannelFactory(iCode);
        if (!pFactory)
        {
            LogUnsupported(pPath);
            Clear();
            return false;
        }
        CBaseChannel* pChannel = pFactory(this, nullptr);
        if (!pChannel->Load(in))
        {
            debug_out.DisplayMsg(1, EFFECT_FAIL_TITLE, "effect channel %d refused: %s(file:%s)", i, in.Fault(), pPath);
            // The channel is not in m_Channels yet, so Clear would not delete it.
            delete pChannel;
            Clear();
            return false;
        }
        AddChannel(pChannel);
    }
    m_sFileName = pPath;
    // Order matters: creation follows link resolving, and SortChannels reads the links, so it too
    // must run after them. Show comes last because a restart seeks to m_fStart, which
    // UpdateTimeRange has to set first.
    ResolveLinks();
    CreateChannels(nullptr);
    RegisterLoadedEffect(pPath, *this);
    RefreshKeyFrames();
    UpdateTimeRange();
    SortChannels();
    Show(bShow, bRestart, false, true);
    return true;
}

// Rebuilds the source's channels one by one in the same order. There is no sort here:
// CreateChannels pairs both lists by index, and the order is taken over from the source as it
// stands.
bool CChannelManager::CopyFrom(const CChannelManager& source, bool bShow, bool bRestart, bool bNoRegister)
{
    if (&source == this)
        return false;
    if (!m_sFileName.empty() && m_sFileName == source.m_sFileName)
    {
        RestartTiming(bShow, bRestart);
        return true;
    }
    Clear();
    SetEffectNamingCounter(0);
    for (CBaseChannel* pSource : source.m_Channels)
    {
        int iCode = pSource->GetKind();
        EffectChannelFactory pFactory = GetEffectChannelFactory(iCode);
        if (!pFactory)
        {
            LogUnsupported(source.GetFileName());
            Clear();
            return false;
        }
        // Billboard and drag channels start with data of their own; the other kinds are given the
        // source's data object, so a change made through one of them is seen by both effects.
        bool bOwnData = iCode == EFFECT_BILLBOARD || iCode == EFFECT_DRAG;
        CBaseChannel* pChannel = pFactory(this, bOwnData ? nullptr : pSource->GetData());
        pChannel->CopyFrom(*pSource);
        AddChannel(pChannel);
    }
    m_sFileName = source.m_sFileName;
    ResolveLinks();
    CreateChannels(&source);
    if (!bNoRegister)
        RegisterLoadedEffect(m_sFileName.c_str(), *this);
    RefreshKeyFrames();
    UpdateTimeRange();
    Show(bShow, bRestart, false, true);
    return true;
}

// Writes what LoadFromMemory reads: magic, channel count, then a 16-byte type name and a record
// per channel. Sorting reorders the live list, so indices obtained earlier may point to other
// channels afterwards.
std::vector<uint8_t> CChannelManager::SaveToMemory()
{
    CEffectWriter out;
    out.WriteBytes(EFFECT_FILE_MAGIC, sizeof EFFECT_FILE_MAGIC);
    SortChannels();
    out.WriteInt(m_iChannelCount);
    for (CBaseChannel* p : m_Channels)
    {
        out.WriteBytes(p->GetTypeName(), EFFECT_TYPE_NAME_SIZE); // the zero-filled field as stored
        p->Save(out);
    }
    return out.Bytes();
}

bool CChannelManager::Save(const char* pPath)
{
    if (!pPath)
        return false;
    FILE* pFile = Pf::OpenStream(pPath, "wb");
    if (!pFile)
        return false;
    std::vector<uint8_t> bytes = SaveToMemory();
    bool bOk = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    // fclose stands first so the file is closed even after a short write, and its result counts
    // because buffered bytes may fail only at that point.
    bOk = std::fclose(pFile) == 0 && bOk;
    return bOk;
}

// Takes ownership: Clear and RemoveChannelAt delete the channel, so it must be allocated with new
// and added only once. The naming counter rises here and is not lowered when a single channel is
// removed.
void CChannelManager::AddChannel(CBaseChannel* pChannel)
{
    if (!pChannel)
        return;
    SetEffectNamingCounter(GetEffectNamingCounter() + 1);
    pChannel->SetOwner(this);
    m_Channels.push_back(pChannel);
    m_iChannelCount = static_cast<int32_t>(m_Channels.size());
    UpdateTimeRange();
}

bool CChannelManager::RemoveChannel(CBaseChannel* pChannel)
{
    int i = GetChannelIndex(pChannel, false);
    return i >= 0 && RemoveChannelAt(i);
}

bool CChannelManager::RemoveChannelAt(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_iChannelCount)
        return false;
    CBaseChannel* pGone = m_Channels[static_cast<size_t>(iIndex)];
    // The others let go of the channel before it is deleted; otherwise their links would point at
    // freed memory. ResolveLinks runs after the erase so that the lookup no longer finds it.
    for (CBaseChannel* p : m_Channels)
        if (p != pGone)
            p->ForgetLink(pGone);
    pGone->DropLinks();
    delete pGone;
    m_Channels.erase(m_Channels.begin() + iIndex);
    m_iChannelCount = static_cast<int32_t>(m_Channels.size());
    UpdateTimeRange();
    ResolveLinks();
    return true;
}

void CChannelManager::Clear()
{
    // Links first, while every target still exists.
    for (CBaseChannel* p : m_Channels)
        p->DropLinks();
    for (CBaseChannel* p : m_Channels)
        delete p;
    m_Channels.clear();
    m_iChannelCount = 0;
    SetEffectNamingCounter(0);
    m_uShown = m_uPlaying = 0;
    if (!m_sFileName.empty())
    {
        // The name is copied and the member emptied before the release, so a second Clear has
        // nothing to release.
        std::string sName = m_sFileName;
        m_sFileName.clear();
        ReleaseLoadedEffect(sName.c_str());
    }
}

// Both ends begin at 0, so the range always includes time 0. A single channel from 1 to 3 gives
// start 0, end 3 and duration 3, and an empty list gives 0 throughout.
void CChannelManager::UpdateTimeRange()
{
    m_fStart = m_fEnd = 0.0f;
    for (CBaseChannel* p : m_Channels)
    {
        m_fStart = std::min(m_fStart, p->GetData()->m_fStart);
        m_fEnd = std::max(m_fEnd, p->GetData()->m_fEnd);
    }
    m_fDuration = m_fEnd - m_fStart;
}

void CChannelManager::RefreshKeyFrames()
{
    for (CBaseChannel* p : m_Channels)
        p->RefreshKeyFrames();
}
void CChannelManager::ResolveLinks()
{
    for (CBaseChannel* p : m_Channels)
        p->ResolveLinks();
}
void CChannelManager::DestroyNodes()
{
    for (CBaseChannel* p : m_Channels)
        p->DestroyNode();
    if (m_pCharacterChannel)
        m_pCharacterChannel->DestroyNode();
}

// Channel i is created from source channel i, so both lists must have the same order; without a
// counterpart it is created from null.
void CChannelManager::CreateChannels(const CChannelManager* pSource)
{
    for (size_t i = 0; i < m_Channels.size(); ++i)
    {
        const CBaseChannel* pFrom =
            pSource && i < pSource->m_Channels.size() ? pSource->m_Channels[i] : nullptr;
        m_Channels[i]->Create(pFrom, true);
    }
}

// With bPathOnly the index counts path channels alone: in a list of model, path A, path B, index 1
// gives path B, while without it index 1 gives path A.
CBaseChannel* CChannelManager::GetChannel(int iIndex, bool bPathOnly) const
{
    if (iIndex < 0 || iIndex >= m_iChannelCount)
        return nullptr;
    if (!bPathOnly)
        return m_Channels[static_cast<size_t>(iIndex)];
    int n = 0;
    for (CBaseChannel* p : m_Channels)
        if (p->GetKind() == EFFECT_PATH && n++ == iIndex)
            return p;
    return nullptr;
}

// The inverse of GetChannel under the same bPathOnly: path B in that list is 1 among the paths and
// 2 overall. A channel not found gives -1.
int CChannelManager::GetChannelIndex(const CBaseChannel* pChannel, bool bPathOnly) const
{
    int n = 0;
    for (CBaseChannel* p : m_Channels)
    {
        if (bPathOnly && p->GetKind() != EFFECT_PATH)
            continue;
        if (p == pChannel)
            return n;
        ++n;
    }
    return -1;
}

// Names are tried in a fixed order: character, bones, weapon points, then channels, the first
// match winning. A bone or weapon point yields the character channel itself. Null means either the
// root or an unknown name, so callers cannot tell these apart.
CBaseChannel* CChannelManager::FindChannel(const char* pName) const
{
    if (!pName || std::strcmp(pName, "ROOT") == 0)
        return nullptr;
    bool bBound = m_pCharacterChannel && m_pCharacterChannel->IsBound();
    if (std::strcmp(pName, "Character") == 0)
        return bBound ? m_pCharacterChannel : nullptr;
    if (bBound)
    {
        if (m_pCharacterChannel->FindBone(pName) != -1)
            return m_pCharacterChannel;
        for (int i = 0; i < m_pCharacterChannel->GetNumWeapons(); ++i)
            if (m_pCharacterChannel->GetWeaponPointEnd(i, pName) != -1)
                return m_pCharacterChannel;
    }
    for (CBaseChannel* p : m_Channels)
        if (std::strcmp(p->GetName(), pName) == 0)
            return p;
    return nullptr;
}

// Follows FindChannel's name order but delivers a matrix. Kind 1 is the effect frame, a bone or a
// weapon point; kind 2 is the character or another channel. An unbound character falls back to the
// effect frame. On failure pOutKind is left untouched.
bool CChannelManager::GetLinkFrame(const char* pName, const CBaseChannel* pRequester, EffectMatrix* pOut,
                                   int* pOutKind) const
{
    int iKind = 0;
    if (!pName || !*pName || std::strcmp(pName, "ROOT") == 0)
    {
        *pOut = m_EffectFrame;
        iKind = 1;
    }
    else if (std::strcmp(pName, "Character") == 0 && m_pCharacterChannel)
    {
        *pOut = m_pCharacterChannel->IsBound() ? m_pCharacterChannel->GetMatrix() : m_EffectFrame;
        iKind = 2;
    }
    else if (m_pCharacterChannel && m_pCharacterChannel->GetBoneMatrix(m_pCharacterChannel->FindBone(pName), pOut))
        iKind = 1;
    else
    {
        if (m_pCharacterChannel)
            for (int i = 0; i < m_pCharacterChannel->GetNumWeapons() && !iKind; ++i)
                for (int j = 0; j < 2 && !iKind; ++j)
                {
                    char acPoint[EFFECT_CHANNEL_NAME_SIZE] = {};
                    m_pCharacterChannel->GetWeaponPointName(i, j, acPoint);
                    if (acPoint[0] && std::strcmp(acPoint, pName) == 0 &&
                        m_pCharacterChannel->GetWeaponPointMatrix(i, j, pOut))
                        iKind = 1;
                }
        if (!iKind)
            for (CBaseChannel* p : m_Channels)
                if (p != pRequester && std::strcmp(p->GetName(), pName) == 0)
                {
                    *pOut = p->GetMatrix();
                    iKind = 2;
                    break;
                }
    }
    if (!iKind)
        return false;
    if (pOutKind)
        *pOutKind = iKind;
    return true;
}

// A channel comes after the channels it is linked to, and particle channels after the others where the
// links allow. Built as a placement walk rather than a comparison sort: the pairwise rule is not a strict
// ordering, and a walk stays well defined whatever links a file makes.
void CChannelManager::SortChannels()
{
    std::vector<CBaseChannel*> left = m_Channels, placed;
    placed.reserve(left.size());
    auto IsLeft = [&](const CBaseChannel* p) { return p && std::find(left.begin(), left.end(), p) != left.end(); };
    // Each round places one channel, so the walk ends for any links. With particle A, B linked to
    // C, and free C, the rounds place C, B, A; if B were linked to A instead, they would give C,
    // A, B.
    while (!left.empty())
    {
        size_t uPick = left.size();
        for (int iPass = 0; iPass < 2 && uPick == left.size(); ++iPass)
            for (size_t i = 0; i < left.size(); ++i)
            {
                CBaseChannel* p = left[i];
                if (IsParticle(p) != (iPass == 1))
                    continue;
                // A link that is null or already placed does not block, and neither does one to
                // the character channel, which is not in this list.
                if (IsLeft(p->GetPositionLink()) || IsLeft(p->GetOrientationLink()))
                    continue;
                uPick = i;
                break;
            }
        if (uPick == left.size())
            uPick = 0; // links that close a loop between the two chains: take them as they come
        placed.push_back(left[uPick]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(uPick));
    }
    m_Channels = placed;
}

bool CChannelManager::HasParticleChannel() const
{
    return std::any_of(m_Channels.begin(), m_Channels.end(), IsParticle);
}

// m_uShown holds what was last asked for and m_uPlaying whether the effect runs. With
// bOnlyIfChanged a repeated request returns before it can restart or fade anything.
void CChannelManager::Show(bool bShow, bool bRestart, bool bOnlyIfChanged, bool bFadeOut)
{
    if (bOnlyIfChanged && (m_uShown != 0) == bShow)
        return;
    m_uShown = bShow ? 1 : 0;
    SetPlaying(bShow, bRestart, bFadeOut);
}

void CChannelManager::SetPlaying(bool bShow, bool bRestart, bool bFadeOut)
{
    if (bShow)
    {
        // An effect shown again must leave the fading list, or a later FadeStep would dim its
        // particles and finally hide it. Only effects with particles are ever put there.
        if (HasParticleChannel())
            RemoveFadingEffect(this);
        if (bRestart)
            Seek(m_fStart, false);
        m_uPlaying = 1;
        return;
    }
    // Fading needs a visible particle channel. The other kinds are hidden at once, while particles
    // stay visible until FadeStep finishes; without a fade everything is hidden now.
    bool bFade = bFadeOut && std::any_of(m_Channels.begin(), m_Channels.end(),
                                         [](const CBaseChannel* p) { return IsParticle(p) && p->IsVisible(); });
    for (CBaseChannel* p : m_Channels)
        if (!bFade || !IsParticle(p))
            p->SetVisible(false);
    if (bFade)
        AddFadingEffect(this);
    m_uPlaying = 0;
}

// Returns false only when a non-looping effect has passed its end, with the time held at m_fEnd.
// Looping from 0 to 2, a time of 2.5 wraps to 0.5.
bool CChannelManager::AdvanceTime()
{
    float fStep = GetEffectFrameStep();
    if (fStep < 0.0f)
        fStep = 0.0f;
    m_fFrameStep = fStep * m_fSpeed;
    m_fCurrentTime += m_fFrameStep;
    if (m_fCurrentTime <= m_fEnd)
        return true;
    if (!m_uLoop)
    {
        m_fCurrentTime = m_fEnd;
        return false;
    }
    // A looping effect of no duration stays at its start.
    if (!(m_fDuration > 0.0f))
    {
        m_fCurrentTime = m_fStart;
        return true;
    }
    for (int i = 0; i < EFFECT_MAX_WRAPS && m_fCurrentTime > m_fEnd; ++i)
        m_fCurrentTime -= m_fDuration;
    // Reached when 64 subtractions were not enough, or the time is infinite or not a number. The
    // remainder gives the place within the loop, and a result that is not finite restarts at
    // m_fStart.
    if (m_fCurrentTime > m_fEnd || !std::isfinite(m_fCurrentTime))
    {
        float f = std::fmod(m_fCurrentTime - m_fStart, m_fDuration);
        m_fCurrentTime = std::isfinite(f) ? m_fStart + f : m_fStart;
    }
    if (m_fCurrentTime < m_fStart)
        m_fCurrentTime = m_fStart;
    return true;
}

// With bAdvance false the channels are refreshed at the present time. When the effect ends it is
// hidden or begins to fade, and the channels get no update for the end time.
bool CChannelManager::Update(bool bAdvance, bool bSkipVisibility)
{
    if (bAdvance && !AdvanceTime())
    {
        SetPlaying(false, true, true);
        return false;
    }
    UpdateChannels(m_fCurrentTime, bSkipVisibility);
    return true;
}

// Particles are restarted before the update, so none left from the former time carry over. The
// time is used as given, without clamping to the range.
void CChannelManager::Seek(float fTime, bool bSkipVisibility)
{
    m_fCurrentTime = fTime;
    ResolveLinks();
    for (CBaseChannel* p : m_Channels)
        if (CParticleChannel* q = AsParticle(p))
            q->Restart();
    Update(false, bSkipVisibility);
}

bool CChannelManager::UpdateChannels(float fTime, bool bSkipVisibility)
{
    Lock();
    if (m_pCharacterChannel)
    {
        // The character goes first, so m_EffectFrame is current when channels ask for it. Unbound,
        // the frame keeps its last value. List order then lets a linked channel find its target
        // already updated for this time.
        m_pCharacterChannel->Update(fTime);
        if (m_pCharacterChannel->IsBound())
            m_EffectFrame = m_pCharacterChannel->GetMatrix();
    }
    for (CBaseChannel* p : m_Channels)
    {
        p->Update(fTime);
        p->UpdateVisibility(bSkipVisibility);
    }
    Unlock();
    return true;
}

// Returns false once the fade is over. Steps of at least 0.033 bound its length: from a fade time
// of 0, thirty steps reach 0.99 and the next one ends it. m_fCurrentTime stands still meanwhile.
bool CChannelManager::FadeStep()
{
    m_fFrameStep = std::max(m_fFrameStep, 0.033f);
    m_fFadeTime += m_fFrameStep;
    if (m_fFadeTime > 1.0f)
    {
        Seek(m_fStart, true);
        // Hides without bFadeOut; with it, visible particles would put the effect straight back on
        // the fading list.
        Show(false, true, false, false);
        return false;
    }
    Lock();
    for (CBaseChannel* p : m_Channels)
    {
        if (!IsParticle(p))
            continue;
        // A replaced factory can build another class that still reports the particle kind; the
        // cast then gives null and the channel is left alone.
        CParticleChannel* pParticle = AsParticle(p);
        if (!pParticle)
            continue;
        pParticle->SetFading(true);
        p->Update(m_fCurrentTime);
        // The first step of 0.033 would give 0.967 and is held at 0.95; the second gives 0.934 and
        // passes unchanged.
        float fOpacity = 1.0f - m_fFadeTime;
        if (fOpacity >= 0.95f)
            fOpacity = 0.95f;
        if (fOpacity < 0.0f)
            fOpacity = 0.0f;
        GetEffectEngine().SetNodeOpaque(p->GetNode(), fOpacity);
        p->UpdateVisibility(false);
        pParticle->SetFading(false);
    }
    Unlock();
    return true;
}

// The value is kept and also pushed to the particle channels present now; a channel added later
// does not receive it here.
void CChannelManager::SetIntensity(float f)
{
    m_fIntensity = f;
    for (CBaseChannel* p : m_Channels)
        if (CParticleChannel* q = AsParticle(p))
            q->SetIntensity(f);
}

// Only stored; no channel is told of the change here.
void CChannelManager::SetVolume(float f) { m_fVolume = f; }

// This and the particle setters below pass values straight to the present particle channels and
// keep no copy, so they must be called again after a load replaces the channels.
void CChannelManager::SetParticleSeparateHeight(bool bOn)
{
    for (CBaseChannel* p : m_Channels)
        if (CParticleChannel* q = AsParticle(p))
            q->SetSeparateHeight(bOn);
}
void CChannelManager::SetParticleWidthRange(float fMin, float fMax)
{
    for (CBaseChannel* p : m_Channels)
        if (CParticleChannel* q = AsParticle(p))
            q->SetWidthRange(fMin, fMax);
}
void CChannelManager::SetParticleHeightRange(float fMin, float fMax)
{
    for (CBaseChannel* p : m_Channels)
        if (CParticleChannel* q = AsParticle(p))
            q->SetHeightRange(fMin, fMax);
}
void CChannelManager::SetParticleBillboardMode(int iMode)
{
    for (CBaseChannel* p : m_Channels)
        if (CParticleChannel* q = AsParticle(p))
            q->SetBillboardMode(iMode);
}
void CChannelManager::AddParticleDirectionOffset(const EffectVector& v)
{
    for (CBaseChannel* p : m_Channels)
        if (CParticleChannel* q = AsParticle(p))
            q->AddDirectionOffset(v);
}
