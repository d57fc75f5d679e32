#pragma once
// The client's creature: every living thing of the 3D world (players, monsters, NPCs, pets) is one. It
// joins the fighting side and the scene creature and keeps the pose state, the body size that selects
// path-find data, the path-find group its walks use and the current move order.
#include "Brookfen/TCtHitTestObj.h"
#include "Brookfen/TFsCreature.h"
#include "WLib/MSnCreature.h"

#include <memory>

class SPathFindDataGroup;

class TCtCreature : public TFsCreature, public MSnCreature
{
  public:
    enum
    {
        // GetBoundSizeID values.
        kBoundSizeSmall = 0,
        kBoundSizeMedium = 1,
        kBoundSizeLarge = 2,
    };

    TCtCreature();
    ~TCtCreature() override;

    virtual void ChangePoseState(int iPoseState, int iMode, BOOL bForce, BOOL bResetTime);
    int GetPoseState() const { return m_iPoseState; }
    // 1 while the weapon is drawn; storing it changes no pose until the next switch.
    int AttackMode() const { return m_bWeaponDrawn; }
    void AttackMode(int bDrawn) { m_bWeaponDrawn = bDrawn; }
    int GetBoundSizeID() const { return m_iBoundSizeID; }
    void SetBoundSizeID(int iID) { m_iBoundSizeID = iID; }

    // Squared distance from the creature's position (its global one, brought up to date on demand).
    float ComputeSquareDistance(const GMhVector& point);
    float ComputeSquareDistance(MSnCreature& other)
    {
        return ComputeSquareDistance(GMhVector(other.Position()));
    }

    // 0 when the walk is ordered, negative when refused.
    virtual int MoveThere(const GMhVector& destination, float fStopRange, int iFlags);
    virtual void StopMove(int iMode);
    virtual void StopWalkSound() {}
    BOOL IsStopped() const { return m_bStopped; }
    BOOL CheckPauseMove() const { return m_bPauseMove; }
    const GMhVector& GetDestination() const { return m_Destination; }

    // Not owned; null allowed.
    void SetPathFindData(SPathFindDataGroup* pData) { m_pPathFindData = pData; }
    SPathFindDataGroup* GetPathFindData() const { return m_pPathFindData; }

    // Null until SetHitTestBound builds it.
    TCtHitTestObj* GetHitTestObj() const { return m_pHitTestObj.get(); }
    void SetHitTestBound(const GMhVector& halfSize);

  private:
    int m_iPoseState;
    int m_bWeaponDrawn;
    int m_iBoundSizeID;
    BOOL m_bStopped;
    BOOL m_bPauseMove;
    GMhVector m_Destination;
    SPathFindDataGroup* m_pPathFindData;
    std::unique_ptr<TCtHitTestObj> m_pHitTestObj;
};
