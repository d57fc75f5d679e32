#pragma once
// The edit-mode window (screen 45): while the player places items in a house it says so, gives three
// help lines and the points used against the points allowed in the part of the house he stands in, and
// its close button ends edit mode. Its controls exist only while it is open; the control bar's edit-mode
// button is drawn held down meanwhile.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiText;
class GUiTouch;
class TCtHouseSystem;

class TCtUiLeaveHouseEditMode : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 262,
        kHeight = 78,
    };
    TCtUiLeaveHouseEditMode(GUiView* pParent, int iScreenID);
    ~TCtUiLeaveHouseEditMode() override;

    virtual void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    // Nothing while open already: the first numbers stay.
    void Open(int iPlaced, int iLimit);
    void Close();
    // Dropped while closed.
    void SetItemCount(int iPlaced, int iLimit);
    BOOL IsOpened() const { return m_bOpen; }

    int OnLClick(GUiObject* pChild) override;
    // Closes without asking the server anything.
    void ResetUI() override;

    GUiText* GetCountText() const { return m_pCount; }
    GUiText* GetHelpLine(int i) const { return i >= 0 && i < 3 ? m_apHelp[i] : nullptr; }
    GUiText* GetTitle() const { return m_pTitle; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    int GetScreenID() const { return m_iScreenID; }

  private:
    void _CreateControls();
    void _DestroyControls();
    void _SetBarButton(int bDown);

    int m_iScreenID;
    GUiView* m_pFace = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_apHelp[3] = {};
    GUiText* m_pCount = nullptr;
    GUiTouch* m_pClose = nullptr;
    BOOL m_bOpen = FALSE;
    TCtHouseSystem* m_pSystem = nullptr;
};
