#pragma once
// The house control bar (screen 37): three buttons at the top of the screen while the own player stands
// in a house on which he holds vice-owner rights at least: the member manager, house edit mode and the
// kick-out mode. Each is drawn held down while its function is on; the modes live in the house system,
// which also shows and hides the bar.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiTouch;
class TCtHouseSystem;

class TCtUiHouseMain : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 116,
        kHeight = 58,
    };
    TCtUiHouseMain(GUiView* pParent, int iScreenID);
    ~TCtUiHouseMain() override;

    virtual void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    int OnLClick(GUiObject* pChild) override;
    // Hides the bar; the modes stay as they are.
    void ResetUI() override;

    // Held down (non-zero) or the normal look, shown at once.
    void SetMemberEditButton(int bDown);
    void SetEditModeButton(int bDown);
    void SetKickOutButton(int bDown);

    GUiTouch* GetMemberEditButton() const { return m_pMemberEdit; }
    GUiTouch* GetEditModeButton() const { return m_pEditMode; }
    GUiTouch* GetKickOutButton() const { return m_pKickOut; }
    GUiView* GetFace() const { return m_pFace; }
    int GetScreenID() const { return m_iScreenID; }

  private:
    int m_iScreenID;
    GUiView* m_pFace = nullptr;
    GUiTouch* m_pMemberEdit = nullptr;
    GUiTouch* m_pEditMode = nullptr;
    GUiTouch* m_pKickOut = nullptr;
    TCtHouseSystem* m_pSystem = nullptr;
};
