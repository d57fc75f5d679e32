#pragma once
// The widgets the three quest screens share: fonts of the UI's default face at 12 x 12, views, buttons,
// texts and message boards with a scroll bar, every one keyed on Purple.
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiView.h"

#include <initializer_list>
#include <utility>

namespace QuestUi
{
inline const GUiColor kPurple(255, 0, 255);
inline const GUiColor kWhite(255, 255, 255);
inline const GUiColor kBlack(15, 15, 15);
inline const GUiColor kRed(255, 0, 0);
inline const GUiColor kGreen(0, 255, 0);
inline const GUiColor kBlue(0, 0, 255);
inline const GUiColor kCyan(0, 255, 255);
inline const GUiColor kLightYellow(250, 240, 130);

// A game string through the quest system's text service when there is one.
inline GUtString GameText(Quest::TCtQuestSystem* pSystem, int iID, const char* pDefault)
{
    if (!pSystem)
        return GameString(iID, pDefault);
    GUtString s;
    pSystem->GetGameString(iID, pDefault, s);
    return s;
}

inline GUiFont Font(const GUiColor& color, const GUiColor& highlight)
{
    return GUiFont(GUtString(), 12, 12, 1, 0, color, highlight, FALSE, FALSE);
}

inline GUiView* View(int x, int y, int w, int h, GUiView* pParent, const char* pImage, int iLayer)
{
    auto* p = new GUiView(x, y, w, h, pParent);
    if (pImage)
        p->SetImage(pImage);
    p->SetImageColorKey(kPurple, TRUE);
    p->SetLayerOffset(iLayer);
    return p;
}

// Image sequences: idle 0, mouse-in 1, mouse-in-check 2, and left-down 2 when asked.
inline void Sequences(GUiView* p, bool bLeftDown)
{
    p->SetImageSequence(0, 0, 0, 0.0f);
    p->SetImageSequence(2, 0, 1, 0.0f);
    p->SetImageSequence(3, 0, 2, 0.0f);
    if (bLeftDown)
        p->SetImageSequence(4, 0, 2, 0.0f);
}

inline GUiTouch* Button(int x, int y, int w, int h, GUiView* pParent, const char* pImage, const GUtString& sCaption,
                        int iLayer, bool bLeftDown, int iAlign = GUiText::ALIGN_CENTER)
{
    auto* p = new GUiTouch(x, y, w, h, pParent, sCaption, iAlign);
    if (pImage)
        p->SetImage(pImage);
    p->SetImageColorKey(kPurple, TRUE);
    p->BackgroundColor(kPurple);
    p->BorderHeight(3);
    p->Font(Font(kWhite, kWhite));
    Sequences(p, bLeftDown);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

inline GUiText* Text(int x, int y, int w, int h, GUiView* pParent, const GUtString& s, int iAlign,
                     const GUiColor& color, const GUiColor& highlight, int iLayer)
{
    auto* p = new GUiText(x, y, w, h, pParent, s, iAlign, Font(color, highlight), FALSE);
    p->BackgroundColor(kPurple);
    p->SetImageColorKey(kPurple, TRUE);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

// A board with its fonts in order and a vertical scroll bar of the quest screens' images.
inline GUiMessageBoardEx* Board(int x, int y, int w, int h, int iLineHeight, GUiView* pParent,
                                std::initializer_list<std::pair<GUiColor, GUiColor>> fonts, int sx, int sy, int sw,
                                int sh, int iLayer)
{
    auto* p = new GUiMessageBoardEx(x, y, w, h, iLineHeight, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, pParent);
    for (const auto& f : fonts)
        p->AddFont(Font(f.first, f.second));
    p->LockBoardAtEnd(FALSE);
    p->BackgroundColor(kPurple);
    p->SetImageColorKey(kPurple, TRUE);
    p->SetLayerOffset(iLayer);
    p->ScrollBar(sx, sy, sw, sh, TRUE, pParent);
    if (GUiScrollBar* pBar = p->ScrollBar())
    {
        pBar->BarImage(12, 20, "uiitsc01", 0, FALSE, kPurple);
        pBar->ButtonImage(12, 16, "uifls01", 0, FALSE, 12, 16, "uifls02", 0, FALSE, kPurple);
    }
    p->Create();
    return p;
}
} // namespace QuestUi
