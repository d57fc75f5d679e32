#pragma once
// The combat HUD (screen 36): own-player bars, cast and timed bars, fading skill names, the centre
// message, the aim mark, the hovered ground item's label, the target frame and the status icons.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/Utility/GUtTimer.h"

#include <list>

class GUiBar;
class GUiText;
class TIsItemRecord;

class TCtUiFighting : public TCtUiBase
{
  public:
    enum
    {
        BAR_WIDTH = 48,
        kEffectSlots = 25,
        kStatusKinds = 7,
    };
    TCtUiFighting(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
                  BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiFighting() override;

    int OnLClick(GUiObject*) override { return 0; }
    void OnControl(int iSteps) override;
    int OnMouseIn(const GUiObject* pView) override;
    int OnMouseOut(const GUiObject* pView) override;
    void ResetUI() override;

    // Registers the camera flags and shows the own bars, once the world and the 3D control exist.
    virtual void Initialize();
    void ShowOwnBars(BOOL bShow);
    virtual BOOL IsOwnBarsOn() const { return m_bOwnBarsOn; }
    virtual void SetOwnBarsOn(BOOL bOn);
    // The own HP and MP bars' values (0 to 31).
    void SetFirstGauge(int iValue);
    void SetSecondGauge(int iValue);
    BOOL IsTargetShown() const { return m_bTargetShown; }

    virtual void SetTarget(int iShow, int iOID);
    void UpdateTargetFrame();

    virtual void ShowCastBar(int iShow, float fSeconds, int iKind);
    void ShowTimedBar(int iShow, float fSeconds, float fTotal, int iKind);
    BOOL IsCastBarVisible() const;
    virtual BOOL IsTimedBarVisible() const;
    void AddSkillName(int iOID, const GUtString& sText);
    void ShowCenterMessage(const GUtString& sText);

    virtual void SetAimIcon(int iOn, const GUtString& sImage);
    virtual void ShowAimArrow(BOOL bShow);
    // The ground item under the mouse, by its id (0 = none); it is looked up again at every refresh.
    virtual void SetHoverGroundItem(int iItemID);
    GUiText* CreateItemLabel(const TIsItemRecord& record, const float* pfWorld, GUiText* pLabel, BOOL bEnable);

    void RefreshStatusIcons();
    // Position n of the status column: columns of eight from y 162 down, the first 32 pixels from the right.
    void CreateStatusIcon(GUiView*& rpSlot, int n, const GUtString& sImage);
    // The icon of a buff-tip kind and slot, or null.
    GUiView* StatusIcon(int iKind, int iSlot) const;
    // The id a status slot keeps (limitation id or effect skill id), 0 outside the kind's slots.
    int StatusID(int iKind, int iSlot) const;

    GUiBar* OwnHPBar() const { return m_pOwnHPBar; }
    GUiBar* OwnMPBar() const { return m_pOwnMPBar; }
    GUiBar* TargetHPBar() const { return m_pTargetHPBar; }
    GUiBar* TargetMPBar() const { return m_pTargetMPBar; }
    GUiBar* CastBar() const { return m_pCastBar; }
    GUiBar* TimedBar(int i) const { return i == 0 ? m_pTimedBar0 : m_pTimedBar1; }
    GUiText* TargetName() const { return m_pTargetName; }
    GUiText* CenterMessage() const { return m_pCenterMessage; }
    GUiText* GroundItemLabel() const { return m_pItemLabel; }
    GUiView* AimIcon() const { return m_pAimIcon; }
    GUiView* AimArrow() const { return m_pAimArrow; }
    GUiView* TargetIcon() const { return m_pTargetIcon; }
    int GetTargetOID() const { return m_iTargetOID; }
    int GetHoverGroundItem() const { return m_iHoverItem; }
    struct SkillName
    {
        int iOID;
        float fLife;
        GUiText* pText;
    };
    const std::list<SkillName>& SkillNames() const { return m_SkillNames; }

    // Set by the 3D control whenever the camera changes; each reader clears its own.
    static int ms_iLabelFlag;
    static int ms_iTargetFlag;
    static int ms_iBarFlag;

  protected:
    void PlaceOwnBars();
    void UpdateTimerBars();
    void UpdateSkillNames();
    void RefreshGroundItemLabel();
    void RebuildStatusIcons();
    void RegisterCameraFlags();
    void ProjectCached(int* piOut, const float* pfWorld, int iMode);
    void Project(int* piOut, const float* pfWorld);
    // The own character's scene-node position; FALSE without one.
    BOOL _OwnPosition(float* pfOut);

  private:
    void _DeleteSkillNames();
    void _DeleteStatusIcons();

    int m_iTargetOID = 0;
    BOOL m_bOwnBarsOn = TRUE;
    BOOL m_bTargetShown = FALSE;
    int m_iCastKind = 0;
    int m_iHoverItem = 0;
    GUiBar* m_pOwnHPBar = nullptr;
    GUiBar* m_pOwnMPBar = nullptr;
    GUiBar* m_pTargetHPBar = nullptr;
    GUiBar* m_pTargetMPBar = nullptr;
    GUiBar* m_pCastBar = nullptr;
    GUiBar* m_pTimedBar0 = nullptr;
    GUiBar* m_pTimedBar1 = nullptr;
    GUiText* m_pTargetName = nullptr;
    GUiText* m_pItemLabel = nullptr;
    GUiText* m_apPlayerLine[3] = {};
    GUiView* m_pAimIcon = nullptr;
    GUiView* m_pAimArrow = nullptr;
    std::list<SkillName> m_SkillNames;
    int m_iUpdateCount = 0;
    int m_iLastRobotState = -1;
    GUtTimer m_CastTimer{-1.0f};
    GUtTimer m_TimedTimer0{-1.0f};
    GUtTimer m_TimedTimer1{-1.0f};
    GUiFont* m_pFont = nullptr;
    GUiText* m_pCenterMessage = nullptr;
    // Kinds 0-5: limitation ids of the worn time-limited items; kind 6: the effect skill ids.
    int m_aiStatusID[kStatusKinds][kEffectSlots] = {};
    GUiView* m_apStatusIcon[kStatusKinds][kEffectSlots] = {};
    int m_iLastGuildID = 0;
    GUiView* m_pTargetIcon = nullptr;

    static float ms_afCacheWorld[3];
    static float ms_afCacheOwn[3];
    static int ms_aiCacheScreen[2];
};

// Slots per status kind (and buff-tip kind): 8, 4, 9, 9, 4, 9, 25.
int TCtStatusSlotCount(int iKind);
