#pragma once
// A whole city as a small model seen from above: the player points at its buildings and a click asks
// the server to move the player into the chosen building's region. Buildings are the city's model
// nodes whose names hold one of twelve kind keys; kind 0 is the houses.
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

class TCtGameStage;
class MSnSpace;
class MSnNodeEx;
class MSnCamera;

class TCtCityViewer
{
  public:
    enum
    {
        KIND_COUNT = 12,
        MAX_PICKABLE = 10000,
        HOVER_TICKS = 5,
    };

    TCtCityViewer(TCtGameStage* pStage, const GUtString& sSceneFile, const GUtString& sCityName, int iHouseRgnID,
                  int iNonHouseRgnID, int iScreenWidth, int iScreenHeight);
    TCtCityViewer(const TCtCityViewer&) = delete;
    TCtCityViewer& operator=(const TCtCityViewer&) = delete;
    virtual ~TCtCityViewer();

    virtual BOOL IsShown() { return m_bShown; }
    virtual void Show(BOOL bShow);
    virtual int OnLMouseDown(int iX, int iY);
    virtual int OnLMouseUp(int iX, int iY);
    virtual void OnTick(int iSteps);
    int SelectKind(int iKind);
    void UpdateKindCentres();
    int GetKindCentre(int iKind, float& fX, float& fY, int& bValid) const;
    int IsKindValid(int iKind) const;

    // The kind of a node name: the first kind whose key it holds (case-sensitive), -1 for none.
    static int KindOfName(const GUtString& sName);
    static const char* KindKey(int iKind);
    MSnSpace* GetSpace() const { return m_pSpace; }
    MSnCamera* GetCamera() const { return m_pCamera; }
    int GetPickableCount() const { return m_iPickableCount; }
    int IsKindHighlighted(int iKind) const { return iKind >= 0 && iKind < KIND_COUNT ? m_baHighlight[iKind] : 0; }
    const GUtString& GetCityName() const { return m_sCityName; }

  protected:
    // An empty viewer for stand-ins of the whole city.
    TCtCityViewer();
    // The name of the building node under the screen point; FALSE for none.
    BOOL _Pick(int iX, int iY, GUtString& sName);
    void _CollectPickable();
    void _Highlight(int iKind);
    void _ClearHighlight();
    void _SendChangeRgn(int iRgnID, int iEntry);

  private:
    GUtSafePtrMap<uint32_t, GUtString> m_HouseNames{TRUE};
    GUtSafePtrMap<uint32_t, GUtString> m_BuildingNames{TRUE};
    MSnSpace* m_pSpace = nullptr;
    uint32_t m_auPickable[MAX_PICKABLE] = {};
    int m_iPickableCount = 0;
    GUtString m_sSpare;
    GUtString m_sCityName;
    int m_iHouseRgnID = 0;
    int m_iNonHouseRgnID = 0;
    MSnNodeEx* m_pCameraTarget = nullptr;
    MSnCamera* m_pCamera = nullptr;
    int m_iScreenWidth = 0;
    int m_iScreenHeight = 0;
    int m_iHoverCountdown = HOVER_TICKS;
    int m_baHighlight[KIND_COUNT] = {};
    float m_faKindCentreX[KIND_COUNT] = {};
    float m_faKindCentreY[KIND_COUNT] = {};
    int m_baKindValid[KIND_COUNT] = {};
    int m_bShown = 0;
};
