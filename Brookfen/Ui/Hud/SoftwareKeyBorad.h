#pragma once
// The on-screen keyboard: ten digit keys, 26 letter keys and a clear key, with which a player types by
// mouse into whichever registered edit box has the focus. Every shuffle deals the characters to the
// keys in a new random order, so the places clicked do not tell what was typed.
#include "Brookfen/Ui/TCtUiBase.h"

#include <random>
#include <vector>

class GUiEdit;
class GUiTouch;
class GUiView;

// Shuffles the key lists with a generator of its own, seeded once from the system's random source:
// keyboards made at the same moment differ, and the program's other random sequences are untouched.
class KeyShuffler
{
  public:
    KeyShuffler();
    std::vector<char> ShuffleChars(std::vector<char> list);
    std::vector<int> ShuffleNumbers(std::vector<int> list);

  private:
    std::mt19937 m_Generator;
};

class TCtUiSoftwareKeyBorad : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 300,
        kHeight = 86,
        kWordKeys = 36,
        kLetters = 26,
        kDigits = 10,
        kKeyWidth = 26,
        kKeyHeight = 15,
    };
    // The third argument is not used.
    TCtUiSoftwareKeyBorad(int iX, int iY, int iUnused, const GUiColor& colorKey, BOOL bUseColorKey,
                          BOOL bVisible, GUiView* pParent);
    ~TCtUiSoftwareKeyBorad() override;

    // The index of the box in the target list, -1 for a null box. A box may be registered again.
    int AddTargetEdit(GUiEdit* pEdit);
    void ShuffleKeys();
    void ShuffleLetterKeys();
    void ShuffleNumberKeys();

    int OnLClick(GUiObject* pChild) override;
    int OnMouseIn(const GUiObject*) override { return 0; }

    GUiTouch* GetLetterKey(int i) const { return i >= 0 && i < kLetters ? m_pWordKey[i] : nullptr; }
    GUiTouch* GetNumberKey(int i) const { return i >= 0 && i < kDigits ? m_pNumKey[i] : nullptr; }
    GUiTouch* GetClearKey() const { return m_pClear; }
    GUiView* GetShade() const { return m_pShade; }
    GUiView* GetFrame() const { return m_pFrame; }
    const std::vector<char>& GetLetterOrder() const { return m_vecRandWord; }
    const std::vector<int>& GetNumberOrder() const { return m_vecRandNum; }

  private:
    void InitKeyPositions();
    // 1 when the key was taken (typed or the box full), 0 for an index outside the keys or no focused box.
    int OnLetterKey(int i);
    int OnNumberKey(int i);
    int _Type(char c);

    KeyShuffler m_Shuffler;
    GUiView* m_pShade = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiTouch* m_pWordKey[kWordKeys] = {};
    GUiTouch* m_pNumKey[kDigits] = {};
    GUiTouch* m_pClear = nullptr;
    std::vector<GUiEdit*> m_vecEdit;
    std::vector<char> m_vecWord;
    std::vector<int> m_vecNum;
    std::vector<char> m_vecRandWord;
    std::vector<int> m_vecRandNum;
    int m_WordPostion[kLetters][2] = {};
    int m_NumPostion[kDigits][2] = {};
    int m_iWordCount = kLetters;
    int m_iNumCount = kDigits;
};
