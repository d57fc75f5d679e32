#pragma once
// The dressing-room figure of the mall and the treasure box: a copy of the own player in a universe of its
// own over the screen's 3D view, dressed as the player, undressed or trying items on, with a camera that
// steps back for the robot form and the slow swing left and right. Each screen gives its universe, focus
// and robot-form offset; the screen keeps the view, this keeps the universe, the figure and the camera.
#include "KLib/Utility/GUtTypes.h"

class GUi3DView;
class MSnCamera;
class MSnUniverse;
class TCtPlayer;
class TPrPlayer;

class TCtUiDressPreview
{
  public:
    struct Setup
    {
        int iUniverse;
        float fFocus;
        // How far the camera goes back (and 30 up) for the robot form.
        float fRobotOffset;
        // Update periods before the first swing step; 10 between the later ones.
        int iFirstSwing;
        // In normal mode the figure's fashion slot 0 takes equipment slot 0 (else the player's fashion slot 0).
        BOOL bFirstFromEquipment;
    };

    TCtUiDressPreview(GUi3DView& view, const Setup& setup);
    virtual ~TCtUiDressPreview();
    TCtUiDressPreview(const TCtUiDressPreview&) = delete;
    TCtUiDressPreview& operator=(const TCtUiDressPreview&) = delete;

    // The view's 3D scene over the rectangle, then the universe, the figure, its camera (60 in front, 10 up,
    // looking at a point 25 above the figure) and one light. Whatever cannot be made is logged and leaves
    // the preview off: every later call then does nothing to the figure. FALSE when off.
    BOOL Create(int iX, int iY, int iWidth, int iHeight);
    BOOL IsOn() const { return m_pAvatar && m_pCamera ? TRUE : FALSE; }

    // The own player's look on the figure, the held items shown or hidden; FALSE without the own player,
    // the view's scene or the figure.
    BOOL DressAsMe(BOOL bShowItems);
    // Every equipment and fashion slot of the figure's current form emptied (a human keeps the player's hair,
    // face and sex); FALSE without the own player or the figure.
    BOOL ClothOff();
    // The held items rebuilt, the figure posed and the camera placed for the form.
    void Refresh(BOOL bRobot, BOOL bShowItems);
    // Moves the camera to or from its robot-form place; nothing when it is there already.
    void SetPreviewCameraForm(BOOL bRobot);
    // One update of the swing; TRUE on the periods it took a step.
    BOOL Swing(int iSteps);

    // The player's slots as the figure wears them: it always runs in fashion mode, so in normal mode its
    // fashion slots 2 to 8 take equipment 1 to 7, slot 1 is kept and slot 0 is as the flag says.
    static void CopyOutfit(TPrPlayer& copy, const TPrPlayer& me, BOOL bFirstFromEquipment);

    TCtPlayer* Avatar() const { return m_pAvatar; }
    MSnCamera* Camera() const { return m_pCamera; }
    MSnUniverse* Universe() const { return m_pUniverse; }
    BOOL IsRobotCamera() const { return m_bRobotCamera ? TRUE : FALSE; }
    int GetSwingCount() const { return m_iSwingCount; }
    int GetSwingAngle() const { return m_iSwingAngle; }
    int GetSwingStep() const { return m_iSwingStep; }

  protected:
    // Where the three parts come from; null is a failed allocation.
    virtual MSnUniverse* _NewUniverse();
    virtual TCtPlayer* _NewAvatar(int iUniverseIdx);
    virtual MSnCamera* _NewCamera();

  private:
    void _Off(const char* pWhat);

    GUi3DView& m_View;
    const Setup m_Setup;
    MSnUniverse* m_pUniverse = nullptr;
    TCtPlayer* m_pAvatar = nullptr;
    MSnCamera* m_pCamera = nullptr;
    bool m_bRobotCamera = false;
    int m_iSwingCount;
    int m_iSwingAngle = 0;
    int m_iSwingStep = 3;
};
