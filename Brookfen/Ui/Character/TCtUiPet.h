#pragma once
// The pet window (78): the owner's pets, the summoned pet's bars and its learned poses.
// Until the screen is built it keeps what its callers tell it, so they can be followed.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiPet : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 78,
    };
    explicit TCtUiPet(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // The game stage's pet window, or null.
    static TCtUiPet* StageWindow();

    virtual BOOL IsOpened() { return IsVisible(); }
    // 1: the own pet is out and ready; 0: it left.
    virtual void NotifyCurrentPetEnable(int iEnable) { m_iCurrentPetEnable = iEnable; }
    virtual void UpdateAttrBar() { ++m_iAttrBarUpdates; }
    virtual void UpdateLearnPose() { ++m_iLearnPoseUpdates; }
    virtual void Refresh() { ++m_iRefreshes; }

    int m_iCurrentPetEnable = 0;
    int m_iAttrBarUpdates = 0;
    int m_iLearnPoseUpdates = 0;
    int m_iRefreshes = 0;
};
