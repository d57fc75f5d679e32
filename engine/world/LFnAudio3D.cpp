/*
 * Forwards each sound call to the iL3DAudio behind the handle's id. The id is looked up afresh in
 * every method and no pointer is kept between calls, so nothing here dangles when the node goes.
 * Most methods are one guarded call; the two cone methods also convert between the script's signed
 * values and the node's unsigned ones.
 */
#include "engine/world/LFnAudio3D.h"

#include "engine/objects/iL3DAudio.h"

namespace
{
iL3DAudio* Sound(uint32_t uID, iL3DNode* (*find)(uint32_t, int))
{
    // The downcast holds only because the lookup is asked for KX_NODE_AUDIO; asking for another
    // kind here would make it invalid.
    return static_cast<iL3DAudio*>(find(uID, KX_NODE_AUDIO));
}
} // namespace

// Declares the local p, so it works both as a plain statement and as the first part of an if,
// where p lives only inside that if.
#define LFN_AUDIO3D(p) iL3DAudio* p = Sound(m_uObjectID, &LFnNode::FindNodeOfKind)

int LFnAudio3D::LoadAudio(const char* pFile)
{
    LFN_AUDIO3D(p);
    return p ? p->LoadAudio(pFile) : 0;
}

void LFnAudio3D::Play(int iMode)
{
    if (LFN_AUDIO3D(p); p)
        p->Play(iMode);
}

void LFnAudio3D::Stop()
{
    if (LFN_AUDIO3D(p); p)
        p->Stop();
}

void LFnAudio3D::Pause()
{
    if (LFN_AUDIO3D(p); p)
        p->Pause();
}

void LFnAudio3D::SetVolume(float fVolume)
{
    if (LFN_AUDIO3D(p); p)
        p->SetVolume(fVolume);
}

void LFnAudio3D::SetRange(float fMin, float fMax)
{
    if (LFN_AUDIO3D(p); p)
        p->SetRange(fMin, fMax);
}

void LFnAudio3D::Update3D(NODEid uListener)
{
    if (LFN_AUDIO3D(p); p)
        p->Update3D(uListener);
}

int LFnAudio3D::IsPlaying()
{
    LFN_AUDIO3D(p);
    return p ? p->IsPlaying() : 0;
}

int LFnAudio3D::IsLoop()
{
    LFN_AUDIO3D(p);
    return p ? p->IsLoop() : 0;
}

void LFnAudio3D::SetSoundCone(int iInside, int iOutside, float fOutsideVolume)
{
    LFN_AUDIO3D(p);
    if (!p)
        return;
    float facing[3];
    // Only the facing is wanted, so position and up are passed as null. The cone keeps this
    // direction until it is set again; turning the node later does not pass through here.
    p->GetPosition(nullptr, facing, nullptr);
    p->SetSoundCone(static_cast<uint32_t>(iInside), static_cast<uint32_t>(iOutside), facing, fOutsideVolume);
}

void LFnAudio3D::GetSoundCone(int* pInside, int* pOutside, float* pOrientation, float* pOutsideVolume)
{
    LFN_AUDIO3D(p);
    if (!p)
        return;
    // The caller's numbers are copied in first, so a value the node leaves unwritten comes back
    // unchanged. The node gets the addresses of these locals even when the caller passed null.
    uint32_t uInside = 0, uOutside = 0;
    const bool bInside = pInside != nullptr, bOutside = pOutside != nullptr;
    if (bInside)
        uInside = static_cast<uint32_t>(*pInside);
    if (bOutside)
        uOutside = static_cast<uint32_t>(*pOutside);
    p->GetSoundCone(&uInside, &uOutside, pOrientation, pOutsideVolume);
    if (bInside)
        *pInside = static_cast<int>(uInside);
    if (bOutside)
        *pOutside = static_cast<int>(uOutside);
}
#undef LFN_AUDIO3D
