#pragma once
// The number dialog (screen 59): a digits-only field with down, up, "1" and "maximum" keys, OK and
// Cancel, always modal. A request may carry the drag it came from; the dialog keeps its own copy and
// hands it back with the answer (OnNumOK), so the requester knows which item was meant. Cancel, the
// cross, ESC and any other close answer OnNumFail; a request replaced by a new one hears OnCancel.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiDragInfo;
class GUiEdit;
class GUiTouch;
class GUiView;
class TCtUiCBInterFace;

class TCtUiNumberDialog : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 156,
        kHeight = 58,
        kMaxDigits = 8,
        kNoMaximum = 0xFFFFFF,
    };

    // Centred on the UI system's screen width; the width and height arguments are not used.
    TCtUiNumberDialog(int iWidth, int iHeight, GUiView* pParent);
    ~TCtUiNumberDialog() override;

    // Always modal, whatever bModal says. The range is 0 to 16777215 until SetRange.
    virtual void ShowDialog(int iInitial, BOOL bModal, TCtUiCBInterFace* pRequester, const GUiDragInfo* pInfo);
    virtual void SetRange(int iMin, int iMax);

    int OnLClick(GUiObject* pView) override;
    int OnKeyDown(BYTE uKey) override;
    void OnUiClose() override;

    int GetMinNum() const { return m_iMinNum; }
    int GetMaxNum() const { return m_iMaxNum; }
    TCtUiCBInterFace* GetCallBack() const { return m_pCallBack; }
    const GUiDragInfo* GetDragInfo() const { return m_pDragInfo; }
    GUiEdit* GetEdit() const { return m_pEdit; }
    GUiTouch* GetOK() const { return m_pOK; }
    GUiTouch* GetCancel() const { return m_pCancel; }
    GUiTouch* GetOne() const { return m_pOne; }
    GUiTouch* GetMax() const { return m_pMax; }
    GUiTouch* GetUp() const { return m_pUp; }
    GUiTouch* GetDown() const { return m_pDown; }
    GUiTouch* GetClose() const { return m_pClose; }
    GUiView* GetBG() const { return m_pBG; }

  private:
    int _Value() const;
    void _SetValue(int iValue);
    // Forgets the requester, closes, then answers: a requester may ask again from its answer.
    void _Answer(int iValue, bool bFail);
    void _Hide();
    void _Message(const GUtString& sText);

    int m_iMaxNum = kNoMaximum;
    int m_iMinNum = 0;
    GUiDragInfo* m_pDragInfo = nullptr;
    TCtUiCBInterFace* m_pCallBack = nullptr;
    GUiEdit* m_pEdit = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pOne = nullptr;
    GUiTouch* m_pMax = nullptr;
    GUiTouch* m_pUp = nullptr;
    GUiTouch* m_pDown = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiView* m_pBG = nullptr;
};
