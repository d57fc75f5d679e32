#pragma once
// The game's sound centre. One global pointer holds it; the common data creates it while loading and
// deletes it when the common data itself is deleted.
class TCtAudioCenter
{
  public:
    TCtAudioCenter() {}
    virtual ~TCtAudioCenter() {}
    TCtAudioCenter(const TCtAudioCenter&) = delete;
    TCtAudioCenter& operator=(const TCtAudioCenter&) = delete;
};

extern TCtAudioCenter* g_pAudioCenter;
TCtAudioCenter* GetAudioCenter();
