#include "Brookfen/TCtUiEnterGWStage.h"

#include "Brookfen/TCtCommonData.h"
#include "Brookfen/TCtLoginUISystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

#define SELECT_NEW(expr, text) GUtCheckNewPtr(new expr, text, "Brookfen/TCtUiEnterGWStage", __LINE__)

const int TCtSelectCharUiSystem::m_iUICoordinate[kRows][4][4] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{50, 60, 0, 24}, {50, 60, 0, 24}, {50, 60, 0, 24}, {50, 60, 0, 24}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
};

TCtSelectCharUiSystem::TCtSelectCharUiSystem(TCtEnterGWStage* pStage, int iWidth, int iHeight)
    : TCtUiSystem(iWidth, iHeight), m_pStage(pStage)
{
    m_pBandView = SELECT_NEW(GUiView(0, kBandY, g_iResolutionX, kBandHeight, this),
                             "GUiView( 0, 117, g_iResolutionX, 16, this )");
    if (m_pBandView)
    {
        m_pBandView->SetImage("uili0200");
        m_pBandView->BackgroundColor(GUiColor_Purple);
        m_pBandView->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pBandView->SetOpaque(0.8f);
        m_pBandView->SetMaxImageOpaque(0.8f);
        m_pBandView->SetLayerOffset(GetLayerOffset() + 1);
        m_pBandView->Create();
    }

    const int r = ResIndex();
    const int* pNotice = m_iUICoordinate[3][r];
    m_pNoticeText = SELECT_NEW(GUiText(pNotice[0], pNotice[1], g_iResolutionX - 100, pNotice[3], nullptr,
                                       GUtString(), GUiText::ALIGN_CENTER),
                               "GUiText( 50, 60, g_iResolutionX - 100, 24, NULL, GUtString::BLANK, "
                               "GUiText::ALIGN_CENTER )");
    if (m_pNoticeText)
    {
        m_pNoticeText->BackgroundColor(GUiColor_Purple);
        m_pNoticeText->SetImageColorKey(GUiColor_Purple, TRUE);
        GUiFont font(g_sStandardFont1, 20, 20, 0, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
        m_pNoticeText->Font(font);
        m_pNoticeText->Layer(kNoticeLayer);
        m_pNoticeText->Create();
    }
    LayerSort();
}

TCtSelectCharUiSystem::~TCtSelectCharUiSystem()
{
    delete m_pNoticeText;
    m_pNoticeText = nullptr;
    delete m_pBandView;
    m_pBandView = nullptr;
}

void TCtSelectCharUiSystem::OnControl(int)
{
    // Only the selection screen takes the ticks; it is not part of this root yet.
}

void TCtSelectCharUiSystem::ShowMessage(const GUtString& sText)
{
    if (!m_pNoticeText)
        return;
    m_pNoticeText->Visible(TRUE, TRUE);
    m_pNoticeText->Text(sText);
    m_pNoticeText->FadeOut(3.0f, 4.0f, TRUE);
}

void TCtSelectCharUiSystem::Refresh(int, int)
{
}
