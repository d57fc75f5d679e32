#pragma once
// The applicant dialog (screen 96): asks the leader whether to let an applicant into the party. OK or
// Enter accepts, Cancel, the close cross or ESC refuses, each through the recruitment system, which keeps
// whom the question is about. Closing it any other way while the question is open refuses too, so the
// next applicant can be asked.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiFont;
class GUiText;
class GUiTouch;

class TCtUiRecruitDialog : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 262,
        kHeight = 106,
        kLines = 4,
        TUI_DLG_MSG_LENGTH = 234,
    };

    // Centred, 100 pixels above the middle; the image argument is not used.
    TCtUiRecruitDialog(int iScreenWidth, int iScreenHeight, const GUtString& sImage, const GUiColor& colorKey,
                       BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiRecruitDialog() override;

    // The name followed by the question.
    virtual void ShowApplicant(const GUtString& sName);
    // The recruitment system's own closing, when the question ended without an answer from here.
    virtual void Close();
    void SetMessage(const GUtString& sText);

    int OnLClick(GUiObject* pView) override;
    int OnKeyDown(BYTE uKey) override;
    void ResetUI() override;
    void OnUiClose() override;

    GUiText* GetLine(int i) const { return i >= 0 && i < kLines ? m_pLine[i] : nullptr; }
    GUiTouch* GetOK() const { return m_pOK; }
    GUiTouch* GetCancel() const { return m_pCancel; }
    GUiTouch* GetCloseButton() const { return m_pClose; }

  private:
    void Accept();
    void Refuse();
    void _DeleteLines();

    GUiText* m_pLine[kLines] = {};
    GUiFont* m_pFont = nullptr;
    GUiView* m_pBG = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pClose = nullptr;
};
