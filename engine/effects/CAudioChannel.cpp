/*
 * Drives one engine audio node from an effect channel. Create makes the node from the stored
 * sound's base name. In UpdateVisibility the base class decides whether the channel shows, and
 * that answer comes back through the virtual SetVisible, which starts or stops the sound; the node
 * then gets the channel's matrix and the effect volume. While m_iNode is 0, the playing, moving
 * and volume steps do nothing.
 */
#include "engine/effects/CAudioChannel.h"

#include "engine/effects/CChannelManager.h"
#include "engine/effects/CEffectEngine.h"
#include "engine/effects/EffectRuntime.h"

#include <cstring>

CAudioChannel::CAudioChannel(CChannelManager* pOwner, CChannelData* pShared) : CBaseChannel(pOwner, pShared)
{
    SetKind(EFFECT_AUDIO);
    SetName("Audio");
}

// Runs before the base destructor and zeroes m_iNode, so CBaseChannel::DestroyNode does not also
// pass the audio node to DeleteNode.
CAudioChannel::~CAudioChannel() { CAudioChannel::DestroyNode(); }

bool CAudioChannel::Save(CEffectWriter& out)
{
    bool bOk = CBaseChannel::Save(out);
    WriteEffectString(m_acSound, out);
    out.WriteInt(m_iLoop);
    return bOk;
}

bool CAudioChannel::Load(CEffectReader& in)
{
    if (!CBaseChannel::Load(in))
        return false;
    // A body cut off before the sound keeps its defaults.
    if (in.Left() == 0)
        return true;
    switch (ReadEffectString(m_acSound, sizeof m_acSound, in))
    {
    case EFFECT_STRING_OK:
        break;
    case EFFECT_STRING_BAD_LENGTH:
        in.Refuse("a string length passes the end of the file");
        return false;
    default:
        in.Refuse("sound name too long");
        return false;
    }
    in.ReadInt(m_iLoop);
    return true;
}

void CAudioChannel::CopyFrom(const CBaseChannel& source)
{
    CBaseChannel::CopyFrom(source);
    // A source of another kind gives only its base part; sound and loop flag stay as they were.
    if (const CAudioChannel* p = dynamic_cast<const CAudioChannel*>(&source))
    {
        std::memcpy(m_acSound, p->m_acSound, sizeof m_acSound);
        m_iLoop = p->m_iLoop;
    }
}

void CAudioChannel::Create(const CBaseChannel* pSource, bool bCreateMaterial)
{
    CBaseChannel::Create(pSource, bCreateMaterial);
    if (m_acSound[0] == '\0')
        return;
    m_iNode = GetEffectEngine().CreateAudioNode(GetFileBaseName(m_acSound), true);
    if (m_pOwner && m_pOwner->m_fVolume != 1.0f)
        SetVolume(m_pOwner->m_fVolume);
}

void CAudioChannel::DestroyNode()
{
    // The release passes the same base name Create used, so m_acSound must not change while the
    // node exists.
    if (m_iNode)
        GetEffectEngine().ReleaseAudioNode(m_iNode, GetFileBaseName(m_acSound));
    m_iNode = 0;
    m_iPlaying = 0;
}

void CAudioChannel::SetVolume(float f)
{
    if (!m_iNode)
        return;
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    GetEffectEngine().SetAudioVolume(m_iNode, f);
}

void CAudioChannel::SetVisible(bool bVisible)
{
    CBaseChannel::SetVisible(bVisible);
    if (!m_iNode)
        return;
    // m_iPlaying limits engine calls to real changes: showing twice in a row plays once.
    if (bVisible && !m_iPlaying)
    {
        GetEffectEngine().PlayAudio(m_iNode, m_iLoop != 0);
        m_iPlaying = 1;
    }
    else if (!bVisible && m_iPlaying)
    {
        GetEffectEngine().StopAudio(m_iNode);
        m_iPlaying = 0;
    }
}

void CAudioChannel::UpdateVisibility(bool bSkip)
{
    if (!GetEffectSoundSwitch())
        return;
    CBaseChannel::UpdateVisibility(bSkip);
    if (bSkip || !m_iNode)
        return;
    float afRows[12];
    MatrixToRows(GetMatrix(), afRows);
    CEffectEngine& e = GetEffectEngine();
    e.SetNodeMatrix(m_iNode, afRows);
    // Replaces the owner's volume that Create may have set.
    SetVolume(GetEffectSoundVolume());
    if (int iListener = GetEffectListener())
        e.UpdateAudio3D(m_iNode, iListener);
    SetEffect3DAudioPending();
}
