#pragma once
// One video or music stream of a game world, played in a rectangle of the world's window through its
// own media device. Every call answers 0 (or does nothing) when the media device could not be made.
#include <cstdint>
#include <memory>

class Kx2KVideoDDK;

class iLSyMedia
{
  public:
    explicit iLSyMedia(void* pWindow);
    virtual ~iLSyMedia();
    iLSyMedia(const iLSyMedia&) = delete;
    iLSyMedia& operator=(const iLSyMedia&) = delete;

    int Open(const char* pPath);
    // Mode 2 loops.
    int Play(int iMode);
    int Pause();
    int Stop();
    // The media device's pending events: at the end of the file it loops or stops.
    int OnMediaEvent();
    // Clamped to 0..1, stored and passed on.
    void SetVolume(float fVolume);
    float GetVolume() const { return m_fVolume; }
    int SetDrawRectangle(int iX, int iY, int iWidth, int iHeight);
    // MEDIA_STATE_STOPPED, _PAUSED or _RUNNING; MEDIA_STATE_UNKNOWN without a media device.
    int GetState() const;
    Kx2KVideoDDK* GetDevice() const { return m_pDevice.get(); }

  private:
    float m_fVolume = 1.0f;
    std::unique_ptr<Kx2KVideoDDK> m_pDevice;
};

// Gives every registered media object its event call.
void KxNotifyAllMedia();
