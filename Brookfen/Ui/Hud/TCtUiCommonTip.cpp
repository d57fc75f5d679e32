/*
 * Draws a hover tip as two overlapping texts of equal size: one carries the words on a
 * colour-keyed background, the other holds blanks and supplies the dark box. Calls for creation,
 * visibility, scene, size and position go to both so that they stay together. Both texts are owned
 * here and deleted with the tip.
 */
#include "Brookfen/Ui/Hud/TCtUiCommonTip.h"

GUtString MakeBlankString(int n)
{
    return n > 0 ? GUtString(std::string(static_cast<size_t>(n), ' ').c_str()) : GUtString();
}

TCtUiCommonTip::TCtUiCommonTip(int iX, int iY, int iW, int iH, GUiView* pParent, const GUtString& sText,
                               int iAlign)
    : m_pText(new GUiText(iX, iY, iW, iH, pParent, sText, iAlign)),
      m_pShadow(new GUiText(iX, iY, iW, iH, pParent, GUtString::BLANK, GUiText::ALIGN_CENTER))
{
    // The background has the colour of the key, so only the letters are drawn and the box shows
    // between them.
    m_pText->BackgroundColor(GUiColor_Purple);
    m_pText->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pShadow->BackgroundColor(GUiColor_Black);
    m_pShadow->SetOpaque(0.8f);
}

TCtUiCommonTip::~TCtUiCommonTip()
{
    delete m_pText;
    delete m_pShadow;
}

void TCtUiCommonTip::Create()
{
    m_pText->Create();
    m_pShadow->Create();
}

void TCtUiCommonTip::SetBorderHeight(int n)
{
    m_pText->BorderHeight(n);
    m_pShadow->BorderHeight(n);
}

void TCtUiCommonTip::Show(BOOL bShow, BOOL bSecond)
{
    m_pText->Visible(bShow, bSecond);
    m_pShadow->Visible(bShow, bSecond);
}

void TCtUiCommonTip::SetFont(const GUiFont& font)
{
    m_pText->Font(font);
}

void TCtUiCommonTip::SetLayer(int iLayer)
{
    // The offset goes first: the view layer adds it.
    m_pText->SetLayerOffset(0);
    m_pText->SetViewLayer(iLayer);
    m_pShadow->SetLayerOffset(0);
    // One layer below the text, or the box would cover the words: layer 100 puts the shadow at 99.
    m_pShadow->SetViewLayer(iLayer - 1);
}

void TCtUiCommonTip::ChangeScene(uint32_t uScene)
{
    m_pText->LFnSprite::ChangeScene(uScene);
    m_pShadow->LFnSprite::ChangeScene(uScene);
}

void TCtUiCommonTip::SetText(const GUtString& sText)
{
    m_pText->Text(sText);
    m_pShadow->Text(MakeBlankString(sText.Length()));
}

void TCtUiCommonTip::SetPosition(const GUiPoint& p)
{
    m_pText->MoveTo(p);
    m_pShadow->MoveTo(GUiPoint(p.X() - 1, p.Y()));
}

void TCtUiCommonTip::SetWidth(int i)
{
    m_pText->Width(i);
    m_pShadow->Width(i);
}

void TCtUiCommonTip::SetHeight(int i)
{
    m_pText->Height(i);
    m_pShadow->Height(i);
}
