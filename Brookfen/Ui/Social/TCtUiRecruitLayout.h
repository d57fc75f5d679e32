/*
 * Builds the common child controls of a recruitment screen at fixed places. The constructor makes
 * the two fonts, and the helpers then create controls as children of pWindow and hand the pointers
 * back. The struct has no destructor and frees nothing, so it can be a local of the screen's
 * constructor, but the screen must take over and delete every control and both fonts.
 */
#pragma once
// What the recruitment entry editor and the recruitment pop-up share: their fonts, background, row labels,
// value texts, title and the three comment lines, at the same places.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/UI/GUiText.h"

struct RecruitLayout
{
    enum
    {
        kValues = 6,
        kLabels = 8,
        kCommentLines = 3,
    };

    RecruitLayout(TCtUiBase* pScreen, BOOL bVisible)
        : pWindow(pScreen), bShow(bVisible),
          pNormalFont(new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE)),
          pBlackFont(new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Black, GUiColor_Black, FALSE, FALSE))
    {
    }

    // A text shows only if both its own flag and the screen's bShow are set. Without a font it
    // uses the white one.
    GUiText* Text(int x, int y, int w, int h, const GUtString& s, int iLayer, const GUiFont* pFont = nullptr,
                  BOOL bVisible = TRUE) const
    {
        auto* p = new GUiText(x, y, w, h, pWindow, s, GUiText::ALIGN_LEFT, pFont ? *pFont : *pNormalFont, TRUE);
        p->BackgroundColor(GUiColor_Purple);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(pWindow->GetLayerOffset() + iLayer);
        p->Visible(bVisible && bShow, TRUE);
        p->Create();
        return p;
    }
    GUiView* Background() const
    {
        auto* p = new GUiView(0, 0, pWindow->Width(), pWindow->Height(), pWindow);
        p->SetImage("plm_uihobg_ptsearch");
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        // One below the window's own offset, while the texts lie 1 to 3 above it.
        p->SetLayerOffset(pWindow->GetLayerOffset() - 1);
        p->SetOpaque(0.8f);
        p->Visible(bShow, TRUE);
        p->Create();
        return p;
    }
    // The leader label's default differs between the two screens.
    void Labels(GUiText** ppOut, const GUtString& sLeaderDefault) const
    {
        // The row order fixes the index of each label in ppOut, which needs room for kLabels
        // pointers. The null default marks the leader row, whose fallback text comes from the
        // caller.
        static const struct
        {
            int x, y, w, iID;
            const char* pDefault;
        } kRows[kLabels] = {
            {24, 26, 134, 1444, "小隊:"},        {24, 48, 142, 1445, nullptr},
            {24, 70, 142, 1446, "小隊長段位:"},  {24, 92, 142, 1447, "小隊長職業:"},
            {24, 114, 142, 1448, "小隊長現在地:"}, {24, 132, 142, 1449, "募集人数"},
            {64, 148, 142, 1450, "人"},          {24, 164, 142, 1451, "コメント"},
        };
        for (int i = 0; i < kLabels; ++i)
        {
            const GUtString sDefault = kRows[i].pDefault ? SystemText(kRows[i].pDefault) : sLeaderDefault;
            ppOut[i] = Text(kRows[i].x, kRows[i].y, kRows[i].w, 13, GameString(kRows[i].iID, sDefault.c_str()), 1);
        }
    }
    // Party, leader, rank, job, location and the count beside the unit label at x iCountX.
    void Values(GUiText** ppOut, int iCountX) const
    {
        ppOut[0] = Text(54, 26, 232, 13, GUtString(), 2);
        ppOut[1] = Text(67, 48, 168, 13, GUtString(), 2);
        // Follows the label rows 22 pixels apart: index 2 lands at 26 + 44 = 70 and index 3 at 92.
        for (int i = 2; i < 4; ++i)
            ppOut[i] = Text(92, 26 + 22 * i, 168, 13, GUtString(), 2);
        // Row 4 lies at 26 + 88 = 114. It starts 12 pixels further right than the two above, since
        // its default label is one character longer.
        ppOut[4] = Text(104, 26 + 22 * (kValues - 2), 168, 13, GUtString(), 2);
        ppOut[5] = Text(iCountX, 148, 32, 13, GUtString(), 2);
    }
    GUiText* Title(const GUtString& s) const { return Text(20, 3, 120, 14, s, 2, pBlackFont); }
    // Hidden whatever the screen's flag.
    void CommentLines(GUiText** ppOut) const
    {
        // The lines stand at 184, 202 and 220.
        for (int i = 0; i < kCommentLines; ++i)
            ppOut[i] = Text(24, 184 + 18 * i, 220, 13, GUtString(), 3, nullptr, FALSE);
    }

    TCtUiBase* pWindow;
    BOOL bShow;
    // Both fonts pass to the screen, which has to copy these pointers before the struct goes out
    // of scope.
    GUiFont* pNormalFont;
    GUiFont* pBlackFont;
};
