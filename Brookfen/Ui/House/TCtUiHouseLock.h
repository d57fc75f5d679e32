#pragma once
// The house lock dialog (screen 105): the owner chooses who may enter his house (nobody's lock, the owner,
// the vice owners or the friends) and sends the choice. The type stays -1 until the server names one; its
// controls are made at the first opening and kept.
#include "Brookfen/Ui/House/TCtUiHouseDialogFrame.h"
#include "Brookfen/Ui/TCtUiBase.h"

class GUiText;
class GUiTouch;
class TCtHouseSystem;

class TCtUiHouseLock : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 256,
        kHeight = 112,
        kTypes = 4,
    };
    TCtUiHouseLock(int iScreenWidth, int iScreenHeight, GUiView* pParent);
    ~TCtUiHouseLock() override;

    void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    void SetHouseID(int iHouse) { m_iHouse = iHouse; }
    int GetHouseID() const { return m_iHouse; }
    int GetLockType() const { return m_iType; }
    // The server's type, held to 0 to 3.
    void SetLockType(int iType);
    // Marks row i (frame 1 of its mark), the others unmarked; -1 marks none.
    void SelectLockType(int iType);
    static GUtString GetLockTypeGameString(int iType);

    void OnUiOpen() override;
    void OnUiClose() override;
    int OnLClick(GUiObject* pChild) override;

    GUiTouch* GetMark(int i) const { return i >= 0 && i < kTypes ? m_apMark[i] : nullptr; }
    GUiText* GetTypeText(int i) const { return i >= 0 && i < kTypes ? m_apText[i] : nullptr; }
    GUiTouch* GetOKButton() const { return m_Frame.pOK; }
    GUiTouch* GetCancelButton() const { return m_Frame.pCancel; }
    GUiTouch* GetCloseButton() const { return m_Frame.pClose; }

  private:
    void _CreateControls();

    TCtUiHouseDialogFrame m_Frame;
    GUiTouch* m_apMark[kTypes] = {};
    GUiText* m_apText[kTypes] = {};
    int m_iHouse = 0;
    int m_iType = -1;
    TCtHouseSystem* m_pSystem = nullptr;
};
