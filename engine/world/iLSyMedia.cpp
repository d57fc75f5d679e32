/*
 * Passes playback calls on to the Kx2KVideoDDK device that the constructor makes and the object
 * owns; the volume is the only other state kept here. KxNotifyAllMedia walks the slots of the
 * media object table and calls OnMediaEvent on the objects it finds, which hands the event call to
 * their devices.
 */
#include "engine/world/iLSyMedia.h"

#include "engine/device/Kx2KVideoDDK.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"

#include <algorithm>

iLSyMedia::iLSyMedia(void* pWindow) : m_pDevice(std::make_unique<Kx2KVideoDDK>(pWindow)) {}

// Defined here because unique_ptr needs the complete Kx2KVideoDDK to delete it, and the header
// only declares that class.
iLSyMedia::~iLSyMedia() = default;

int iLSyMedia::Open(const char* pPath)
{
    return m_pDevice && pPath ? m_pDevice->Open(pPath) : 0;
}

int iLSyMedia::Play(int iMode)
{
    return m_pDevice ? m_pDevice->Play(iMode) : 0;
}

int iLSyMedia::Pause()
{
    return m_pDevice ? m_pDevice->Pause() : 0;
}

int iLSyMedia::Stop()
{
    return m_pDevice ? m_pDevice->Stop() : 0;
}

int iLSyMedia::OnMediaEvent()
{
    return m_pDevice ? m_pDevice->OnMediaEvent() : 0;
}

void iLSyMedia::SetVolume(float fVolume)
{
    // Stored before the device is tested, so GetVolume gives the clamped value in either case: 1.5
    // is kept as 1.0.
    m_fVolume = std::clamp(fVolume, 0.0f, 1.0f);
    if (m_pDevice)
        m_pDevice->SetVolome(m_fVolume);
}

int iLSyMedia::SetDrawRectangle(int iX, int iY, int iWidth, int iHeight)
{
    return m_pDevice ? m_pDevice->SetDrawRectangle(iX, iY, iWidth, iHeight) : 0;
}

int iLSyMedia::GetState() const
{
    return m_pDevice ? m_pDevice->GetState() : MEDIA_STATE_UNKNOWN;
}

void KxNotifyAllMedia()
{
    const KxObjectTable* pTable = KxGetObjectTable(KX_OBJECT_MEDIA);
    if (!pTable)
        return;
    // An event call may close media (a script callback); the used count is read at every step.
    for (int i = 0; i < pTable->GetUsedCount(); ++i)
        if (auto* pMedia = static_cast<iLSyMedia*>(pTable->FindBySlot(i)))
            pMedia->OnMediaEvent();
}
