#pragma once
// The housing region's plots, read from its build-area markers (ghosts of kind 2) when the house system
// starts: index, house type, price base, position, facing and state. The index names the plot in every
// house message.
#include <map>

#include "KLib/Utility/GUtTypes.h"

class MSnGhost;
class MSnSpace;

enum
{
    HT_MAX = 4,
};

class THsBuildArea
{
  public:
    THsBuildArea() = default;
    virtual ~THsBuildArea() = default;

    int GetState() const { return m_iState; }
    void SetState(int iState) { m_iState = iState; }
    int GetHouseType() const { return m_iHouseType; }
    void SetHouseType(int iType) { m_iHouseType = iType; }
    int GetParam() const { return m_iParam; }
    void SetParam(int iParam) { m_iParam = iParam; }
    int GetIndex() const { return m_iIndex; }
    void SetIndex(int iIndex) { m_iIndex = iIndex; }
    void SetPosition(const float* pfPos);
    void SetFace(const float* pfFace);
    const float* GetPosition() const { return m_vPosition; }
    const float* GetFace() const { return m_vFace; }
    const float* GetDirection() const { return m_vFace; }

    // 1 empty (no house, can be locked for purchase); other values come from the server.
    int m_iState = 1;
    // 0 to HT_MAX - 1.
    int m_iHouseType = 0;
    // The price base; the cost shown is GetHouseRate() times it.
    int m_iParam = 0;
    float m_vPosition[3] = {0.0f, 0.0f, 0.0f};
    float m_vFace[3] = {0.0f, 1.0f, 0.0f};
    int m_iIndex = -1;
};

class THsBuildAreaSystem
{
  public:
    // Words of a build-area marker.
    enum
    {
        kGhostKindWord = 0,
        kGhostIndexWord = 1,
        kGhostParamWord = 2,
        kGhostHouseTypeWord = 3, // m_iExtParam1
        kBuildAreaKind = 2,
    };
    static int GhostWord(const MSnGhost* pGhost, int iWord);

    static void SetHouseRate(float fRate);
    static float GetHouseRate();

    THsBuildAreaSystem() = default;
    virtual ~THsBuildAreaSystem();
    THsBuildAreaSystem(const THsBuildAreaSystem&) = delete;
    THsBuildAreaSystem& operator=(const THsBuildAreaSystem&) = delete;

    virtual THsBuildArea* CreateBuildArea();
    // Rebuilds the plot list from the region's markers.
    virtual void Init(int iUnused, MSnSpace* pRegion);
    // -1 unknown index (logged), 1 the plot already has the state, 0 changed.
    virtual int SetState(int iIndex, int iState);

    // 0 for an unknown index (logged).
    int GetState(int iIndex) const;
    int GetAreaSize(int iIndex) const;
    // -1 for an unknown index (logged), else 0.
    int SetAreaSize(int iIndex, int iHouseType);
    int GetAreaNum() const { return static_cast<int>(m_mapArea.size()); }
    THsBuildArea* GetBuildArea(int iIndex) const;
    int GetAreaCount(int iHouseType) const;
    const std::map<int, THsBuildArea*>& GetAreas() const { return m_mapArea; }

  protected:
    std::map<int, THsBuildArea*> m_mapArea;
    int m_iAreaCount[HT_MAX] = {};

  private:
    void _Clear();
};
