#pragma once
// The game's sound centre. One global pointer holds it; the common data creates it while loading and
// deletes it when the common data itself is deleted. The sound lists and playing belong to the scene's
// audio centre; this keeps what the data loading sets up.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class TCtAudioCenter
{
  public:
    TCtAudioCenter() {}
    virtual ~TCtAudioCenter() {}
    TCtAudioCenter(const TCtAudioCenter&) = delete;
    TCtAudioCenter& operator=(const TCtAudioCenter&) = delete;

    // Stores the square; a 3D sound farther than the distance from the listener is not played.
    void SetAudibleDistance(float fDistance) { m_fAudibleRange = fDistance * fDistance; }
    float GetAudibleRange() const { return m_fAudibleRange; }
    // Reads the sound-list table file; FALSE when it cannot be read.
    virtual BOOL LoadSoundList(const GUtString& sPath);
    // Every sound of the centre plays as a 2D sound from now on.
    void Force2DSound() { m_bForce2D = TRUE; }
    BOOL IsForced2D() const { return m_bForce2D; }
    // Background-music table: table iTableID of the file; logs and gives FALSE when it is missing.
    virtual BOOL _LoadMP3Table(const GUtString& sPath, int iTableID);
    int GetMP3Count() const { return m_iMP3Count; }

  private:
    float m_fAudibleRange = 0.0f;
    BOOL m_bForce2D = FALSE;
    int m_iMP3Count = 0;
};

extern TCtAudioCenter* g_pAudioCenter;
TCtAudioCenter* GetAudioCenter();
