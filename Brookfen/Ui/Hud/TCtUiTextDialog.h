#pragma once
// The text-entry dialog (screen 60): OK answers the requester's OnTextOK with the text, Cancel its
// OnTextFail.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiCBInterFace;

class TCtUiTextDialog : public TCtUiBase
{
  public:
    explicit TCtUiTextDialog(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // pDefault null: an empty field. iMaxLength caps the text in bytes.
    virtual void ShowDialog(const GUtString& /*sLabel*/, TCtUiCBInterFace* /*pRequester*/, BOOL /*bModal*/,
                            const char* /*pDefault*/, int /*iMaxLength*/)
    {
    }
};
