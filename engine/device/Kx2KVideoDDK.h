#pragma once
// The media device of a game-world media object: one media graph (Platform/PfMedia) whose video window
// is a child of the game window, the play / pause / stop state machine with looping, graph events
// (announced to the game window with kMediaNotifyMessage) and the audio volume.
#include "Platform/PfMedia.h"

#include <cstdint>
#include <memory>

class Kx2KMediaDDK
{
  public:
    static constexpr int kStopped = 0;
    static constexpr int kPaused = 1;
    static constexpr int kPlaying = 2;

    virtual ~Kx2KMediaDDK() = default;
    virtual int Open(const char* pFileName) = 0;
    virtual int Play(int iMode) = 0;
    virtual int Pause() = 0;
    virtual int Stop() = 0;
    virtual int OnMediaEvent() = 0;
    virtual void SetVolome(float fVolume) = 0;

    int IsAudioOnly() const { return m_bAudioOnly; }
    bool HasGraph() const { return m_pGraph != nullptr; }

  protected:
    std::unique_ptr<Pf::MediaGraph> m_pGraph; // null when it could not be built
    int m_iState = kStopped;
    void* m_pOwner = nullptr;
    int m_bAudioOnly = 0;
};

class Kx2KVideoDDK : public Kx2KMediaDDK
{
  public:
    static constexpr uint32_t kMediaNotifyMessage = 0x87D2;
    static constexpr int kLoopMode = 2;

    explicit Kx2KVideoDDK(void* pOwner);
    ~Kx2KVideoDDK() override;
    Kx2KVideoDDK(const Kx2KVideoDDK&) = delete;
    Kx2KVideoDDK& operator=(const Kx2KVideoDDK&) = delete;

    int Open(const char* pFileName) override;
    int Play(int iMode) override;
    int Pause() override;
    int Stop() override;
    int OnMediaEvent() override;
    void SetVolome(float fVolume) override;
    int SetDrawRectangle(int iX, int iY, int iWidth, int iHeight);
    // 1 stopped, 2 paused, 3 playing.
    int GetState() const;

    int IsLooping() const { return m_bLoop; }
    int GetVolume() const { return m_iVolume; }

  private:
    void ReleaseGraph();

    int m_bLoop = 0;
    int m_iX = 0, m_iY = 0, m_iWidth = 0, m_iHeight = 0;
    int m_iVolume = 0; // hundredths of a decibel
};
