#pragma once
// The applicant dialog (screen 96).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiRecruitDialog : public TCtUiBase
{
  public:
    explicit TCtUiRecruitDialog(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Shows the dialog with the applicant's name and the question.
    virtual void ShowApplicant(const GUtString& /*sName*/) {}
    virtual void Close() {}
};
