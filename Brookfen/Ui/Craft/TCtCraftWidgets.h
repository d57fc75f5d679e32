#pragma once
// What the synthesis kiln and the word-spirit screen build alike: a hidden picture covering the window
// on layer 1, keyed out on purple.
#include "KLib/UI/GUiView.h"

namespace TCtCraftWidgets
{
inline GUiView* Background(GUiView* pWindow, const char* pImage)
{
    auto* p = new GUiView(0, 0, pWindow->Width(), pWindow->Height(), pWindow);
    p->SetImage(GUtString(pImage));
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayer(1);
    p->Create();
    p->Visible(FALSE, TRUE);
    return p;
}
} // namespace TCtCraftWidgets
