#pragma once
// An invisible marker with eleven parameter words (word 0 its kind) and an optional bound of its own.
#include "WLib/MSnNodeEx.h"

class MSnBound;
class MSnGhostListData;

enum : uint32_t
{
    MCLSID_GHOST = 0x04010001,
};

class MSnGhost : public MSnNodeEx
{
  public:
    static const int kWords = 11;

    MSnGhost(MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp, BOOL bFloor,
             int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_GHOST);
    ~MSnGhost() override;

    uint32_t ClassID() const override { return MCLSID_GHOST; }

    // The record's kind and its ten parameters.
    void SetGhostWords(const MSnGhostListData* pRecord);
    const int* GhostWords() const { return m_iGhostWords; }
    // Takes ownership; null removes the current bound.
    void SetGhostBound(MSnBound* pBound);
    MSnBound* GhostBound() const { return m_pGhostBound; }
    // Kinds are bound class ids; a half size not above 0 removes the bound. 0 without a bound afterwards.
    int ResizeGhostBound(int iKind, float fX, float fY, float fZ, float fOffset);

  protected:
    int m_iGhostWords[kWords];
    MSnBound* m_pGhostBound;
};
