/*
 * Plays a media file through one Pf::MediaGraph, with the picture in a child window of the owner.
 * Open renders the file and attaches the window, SetDrawRectangle stores the placement, and Play
 * applies it and runs the graph. m_iState decides what Play, Pause and Stop do, and OnMediaEvent
 * moves it when the graph reports the end of the media. A rectangle of positive size has to be
 * stored before Play, which otherwise returns 0.
 */
#include "engine/device/Kx2KVideoDDK.h"

#include "Platform/PfDebugOutput.h"
#include "engine/objects/KxMath.h"

Kx2KVideoDDK::Kx2KVideoDDK(void* pOwner)
{
    m_pGraph = Pf::CreateMediaGraph();
    m_pOwner = pOwner;
}

Kx2KVideoDDK::~Kx2KVideoDDK()
{
    Stop();
    ReleaseGraph();
}

// Notification is detached and the window hidden before the graph is stopped and destroyed.
// m_pGraph is null afterwards, so a second call returns at once.
void Kx2KVideoDDK::ReleaseGraph()
{
    if (!m_pGraph)
        return;
    m_pGraph->SetNotifyWindow(nullptr, 0, 0);
    m_pGraph->SetVisible(false);
    m_pGraph->Stop();
    m_pGraph.reset();
}

int Kx2KVideoDDK::Open(const char* pFileName)
{
    if (!m_pGraph || !pFileName)
        return 0;
    if (!Pf::MediaSucceeded(m_pGraph->RenderFile(pFileName)))
        return 0;
    // The file counts as audio only when the graph cannot take a message drain; the window calls
    // below are then skipped.
    m_bAudioOnly = Pf::MediaSucceeded(m_pGraph->SetMessageDrain(m_pOwner)) ? 0 : 1;
    m_pGraph->SetNotifyWindow(m_pOwner, kMediaNotifyMessage, 0);
    if (!m_bAudioOnly)
    {
        m_pGraph->SetVisible(false);
        m_pGraph->SetWindowStyle(Pf::kWindowStyleChild | Pf::kWindowStyleClipSiblings);
        m_pGraph->SetOwner(m_pOwner);
        m_pGraph->SetVisible(true);
        m_pGraph->SetWindowForeground(false);
    }
    return 1;
}

int Kx2KVideoDDK::Play(int iMode)
{
    if (!m_pGraph)
        return 0;
    m_bLoop = iMode == kLoopMode ? 1 : 0;
    if (m_iWidth <= 0 || m_iHeight <= 0)
        return 0;
    // An audio-only file has no video window to place.
    if (!m_bAudioOnly)
        m_pGraph->SetWindowPosition(m_iX, m_iY, m_iWidth, m_iHeight);
    m_pGraph->RaiseOwner(m_pOwner);
    // Playing from the stopped state rewinds first; if the seek fails, a stop and a run stand in
    // for it. A paused graph skips this and resumes where it was.
    if (m_iState == kStopped && !Pf::MediaSucceeded(m_pGraph->SetCurrentPosition(0)) &&
        (!Pf::MediaSucceeded(m_pGraph->Stop()) || !Pf::MediaSucceeded(m_pGraph->Run())))
        return 0;
    if (!Pf::MediaSucceeded(m_pGraph->Run()))
        return 0;
    m_pGraph->FocusOwner(m_pOwner);
    m_iState = kPlaying;
    return 1;
}

// Returns 1 when there is nothing to pause; 0 means that the graph refused, and the state then
// stays at playing.
int Kx2KVideoDDK::Pause()
{
    if (m_pGraph && m_iState == kPlaying)
    {
        if (!Pf::MediaSucceeded(m_pGraph->Pause()))
            return 0;
        m_iState = kPaused;
    }
    return 1;
}

int Kx2KVideoDDK::Stop()
{
    if (!m_pGraph || m_iState == kStopped)
        return 1;
    if (m_iState != kPaused && m_iState != kPlaying)
        return 0;
    if (!Pf::MediaSucceeded(m_pGraph->Stop()))
        return 0;
    m_iState = kStopped;
    return 1;
}

int Kx2KVideoDDK::OnMediaEvent()
{
    if (!m_pGraph)
        return 0;
    int iResult = 0;
    uint32_t uCode = 0;
    intptr_t iParam1 = 0, iParam2 = 0;
    // Takes events until GetEvent fails, freeing the parameters of each before acting on its code.
    while (Pf::MediaSucceeded(m_pGraph->GetEvent(uCode, iParam1, iParam2, 0)))
    {
        iResult = m_pGraph->FreeEventParams(uCode, iParam1, iParam2);
        if (uCode != Pf::kMediaEventComplete)
            continue;
        if (m_bLoop)
        {
            iResult = m_pGraph->SetCurrentPosition(0);
            if (!Pf::MediaSucceeded(iResult))
            {
                Stop();
                Play(kLoopMode);
            }
            m_iState = kPlaying;
        }
        else
            m_iState = kStopped;
    }
    return iResult;
}

void Kx2KVideoDDK::SetVolome(float fVolume)
{
    if (!m_pGraph || !m_pGraph->HasAudioControl())
        return;
    int32_t iOld = 0;
    Pf::MediaResult r = m_pGraph->GetVolume(iOld);
    if (r == Pf::kMediaNotImplemented)
        return;
    if (!Pf::MediaSucceeded(r))
    {
        Pf::WriteDebugger("Failed in Kx2KVideoDDK::SetVolome pBA->get_Volume!\n");
        return;
    }
    // Full volume 1.0 has logarithm 0 and gives 0, no attenuation; below 0.1 the value is fixed at
    // -10000, which also keeps zero out of the logarithm.
    int iVolume = fVolume >= 0.1f ? static_cast<int>(KxLog(fVolume) * 10.0f * 100.0f) : -10000;
    if (!Pf::MediaSucceeded(m_pGraph->PutVolume(iVolume)))
        Pf::WriteDebugger("Failed in Kx2KVideoDDK::SetVolome pBA->put_Volume!\n");
    m_iVolume = iVolume;
}

int Kx2KVideoDDK::SetDrawRectangle(int iX, int iY, int iWidth, int iHeight)
{
    m_iX = iX;
    m_iY = iY;
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    return 1;
}

int Kx2KVideoDDK::GetState() const
{
    switch (m_iState)
    {
    case kStopped:
        return 1;
    case kPaused:
        return 2;
    case kPlaying:
        return 3;
    }
    return 0;
}
