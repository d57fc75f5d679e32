#include "Brookfen/Ui/Hud/SoftwareKeyBorad.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiObject.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <algorithm>

namespace
{
const GUiColor kPurple(255, 0, 255);

void Keyed(GUiView* p)
{
    p->BackgroundColor(kPurple);
    p->SetImageColorKey(kPurple, TRUE);
}
} // namespace

KeyShuffler::KeyShuffler() : m_Generator(std::random_device{}()) {}

std::vector<char> KeyShuffler::ShuffleChars(std::vector<char> list)
{
    std::shuffle(list.begin(), list.end(), m_Generator);
    return list;
}

std::vector<int> KeyShuffler::ShuffleNumbers(std::vector<int> list)
{
    std::shuffle(list.begin(), list.end(), m_Generator);
    return list;
}

TCtUiSoftwareKeyBorad::TCtUiSoftwareKeyBorad(int iX, int iY, int, const GUiColor& colorKey, BOOL bUseColorKey,
                                             BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString(""), colorKey, bUseColorKey, bVisible, pParent, TRUE)
{
    Layer(48);
    WindowMovable(0);
    const int iLayer = GetLayerOffset();

    m_pShade = new GUiView(0, 0, kWidth, kHeight, this);
    m_pShade->SetImage(GUtString("uiSoftwarekey00"));
    Keyed(m_pShade);
    m_pShade->SetImageOpaque(0.3f);
    m_pShade->SetMaxImageOpaque(0.3f);
    m_pShade->SetLayerOffset(iLayer - 1);
    m_pShade->Create();

    m_pFrame = new GUiView(0, 0, kWidth, kHeight, this);
    m_pFrame->SetImage(GUtString("uiSoftwarekey09"));
    Keyed(m_pFrame);
    m_pFrame->SetLayerOffset(iLayer + 1);
    m_pFrame->Create();

    InitKeyPositions();
    const GUiFont font(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_Red, FALSE, FALSE);
    auto MakeKey = [&](int x, int y)
    {
        auto* p = new GUiTouch(x, y, kKeyWidth, kKeyHeight, m_pFrame, GUtString(""), GUiText::ALIGN_CENTER);
        p->Font(font);
        Keyed(p);
        p->CaptionHighLight(1);
        p->SetLayerOffset(iLayer + 1);
        p->Create();
        p->Visible(FALSE, TRUE);
        return p;
    };
    for (int i = 0; i < kLetters; ++i)
        m_pWordKey[i] = MakeKey(m_WordPostion[i][0], m_WordPostion[i][1]);
    for (int i = 0; i < kDigits; ++i)
        m_pNumKey[i] = MakeKey(m_NumPostion[i][0], m_NumPostion[i][1]);

    m_pClear = new GUiTouch(245, 68, 48, 13, m_pFrame);
    Keyed(m_pClear);
    m_pClear->SetImage(GUtString("uiclear"));
    m_pClear->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    m_pClear->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    m_pClear->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    m_pClear->SetLayerOffset(iLayer + 1);
    m_pClear->Create();
    m_pClear->Visible(FALSE, TRUE);

    ShuffleLetterKeys();
    ShuffleNumberKeys();
    Create();
}

TCtUiSoftwareKeyBorad::~TCtUiSoftwareKeyBorad()
{
    for (GUiTouch*& p : m_pWordKey)
    {
        delete p;
        p = nullptr;
    }
    for (GUiTouch*& p : m_pNumKey)
    {
        delete p;
        p = nullptr;
    }
    delete m_pShade;
    delete m_pClear;
    delete m_pFrame;
    m_vecEdit.clear();
}

void TCtUiSoftwareKeyBorad::InitKeyPositions()
{
    for (int i = 0; i < kDigits; ++i)
    {
        m_NumPostion[i][0] = 16 + 27 * i;
        m_NumPostion[i][1] = 10;
    }
    for (int i = 0; i < kLetters; ++i)
    {
        m_WordPostion[i][0] = 16 + 27 * (i % 10);
        m_WordPostion[i][1] = i < 10 ? 30 : i < 20 ? 46 : 62;
    }
    m_vecWord.clear();
    for (char c = 'a'; c <= 'z'; ++c)
        m_vecWord.push_back(c);
    m_vecNum.clear();
    for (int i = 0; i <= 9; ++i)
        m_vecNum.push_back(i);
}

int TCtUiSoftwareKeyBorad::AddTargetEdit(GUiEdit* pEdit)
{
    if (!pEdit)
        return -1;
    m_vecEdit.push_back(pEdit);
    return static_cast<int>(m_vecEdit.size()) - 1;
}

void TCtUiSoftwareKeyBorad::ShuffleKeys()
{
    ShuffleLetterKeys();
    ShuffleNumberKeys();
}

namespace
{
void DealCaption(GUiTouch* p, char c)
{
    const char sz[2] = {c, 0};
    p->Caption(GUtString(sz));
    p->SetImage(GUtString("ui00"));
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
}
} // namespace

void TCtUiSoftwareKeyBorad::ShuffleLetterKeys()
{
    m_vecRandWord = m_Shuffler.ShuffleChars(m_vecWord);
    if (static_cast<int>(m_vecWord.size()) != m_iWordCount)
        return;
    for (int i = 0; i < m_iWordCount; ++i)
        DealCaption(m_pWordKey[i], m_vecRandWord[i]);
}

void TCtUiSoftwareKeyBorad::ShuffleNumberKeys()
{
    m_vecRandNum = m_Shuffler.ShuffleNumbers(m_vecNum);
    if (static_cast<int>(m_vecNum.size()) != m_iNumCount)
        return;
    for (int i = 0; i < m_iNumCount; ++i)
        DealCaption(m_pNumKey[i], static_cast<char>('0' + m_vecRandNum[i]));
}

int TCtUiSoftwareKeyBorad::OnLClick(GUiObject* pChild)
{
    if (pChild && pChild == m_pClear)
    {
        for (GUiEdit* p : m_vecEdit)
            if (p)
                p->Text(GUtString(""));
        return 1;
    }
    for (int i = 0; pChild && i < kLetters; ++i)
        if (pChild == m_pWordKey[i])
            return OnLetterKey(i);
    for (int i = 0; pChild && i < kDigits; ++i)
        if (pChild == m_pNumKey[i])
            return OnNumberKey(i);
    return 0;
}

int TCtUiSoftwareKeyBorad::OnLetterKey(int i)
{
    if (i < 0 || i >= static_cast<int>(m_vecRandWord.size()))
        return 0;
    return _Type(m_vecRandWord[i]);
}

int TCtUiSoftwareKeyBorad::OnNumberKey(int i)
{
    if (i < 0 || i >= static_cast<int>(m_vecRandNum.size()))
        return 0;
    return _Type(static_cast<char>('0' + m_vecRandNum[i]));
}

int TCtUiSoftwareKeyBorad::_Type(char c)
{
    auto it = std::find_if(m_vecEdit.begin(), m_vecEdit.end(), [](GUiEdit* p) { return p && p->IsOnFocus(); });
    if (it == m_vecEdit.end())
        return 0;
    GUiEdit* pEdit = *it;
    if (pEdit->Text().Length() < pEdit->MaxStringByte())
    {
        const char sz[2] = {c, 0};
        pEdit->Text(pEdit->Text() + GUtString(sz));
    }
    return 1;
}
