#pragma once
// What the game's own UI needs to show East Asian text input instead of the system's IME windows: the
// active IME's name, its full-shape and symbol modes, one page of candidates as a displayable string,
// and the composition, reading and result strings with the cursor. Fed by the window's input-language
// and IME messages; strings are in the system's multibyte code page.
#include "Platform/PfIme.h"

#include <cstdint>
#include <memory>
#include <vector>

// This IME numbers its candidates from 0 whatever its properties say; its name begins with these bytes.
inline constexpr char kImeNameNumberedFromZero[] = "\x9A\x7E";
// A composition that begins with the full-width space of Big5 shows nothing.
inline constexpr char kImeBig5FullWidthSpace[] = "\xA1\x40";

class Kx2KImeDDK
{
  public:
    static constexpr int kNameBytes = 64;
    static constexpr int kStringBytes = 256;
    static constexpr int kReadingKeep = 8;
    // A candidate list larger than this from the IME is not taken.
    static constexpr uint32_t kMaxCandidateListBytes = 1u << 16;

    explicit Kx2KImeDDK(void* pWindow);
    ~Kx2KImeDDK();
    Kx2KImeDDK(const Kx2KImeDDK&) = delete;
    Kx2KImeDDK& operator=(const Kx2KImeDDK&) = delete;

    void Enable(int iValue);
    int NextIme();
    void OnImeChange();
    int OnImeComposition(uint16_t uCharacter, uint32_t uFlags);
    int OnImeNotify(uint32_t uCommand, uint32_t uData);
    void BuildCandidateString();

    int IsEnabled() const { return m_iEnabled; }
    int IsSharp() const { return m_iFullShape; }
    int IsSymbol() const { return m_iSymbol; }
    void SetSharp(int i) { m_iFullShape = i; }
    void SetSymbol(int i) { m_iSymbol = i; }
    int IsNumberedFromOne() const { return m_iNumberedFromOne; }
    bool HasCandidateList() const { return m_bHasList; }
    // Null when no IME is active.
    const char* GetImeName() const { return m_sName[0] ? m_sName : nullptr; }
    const char* GetCandidateString() const { return m_sCandidates; }
    const char* GetCompositionString() const { return m_sComposition; }
    const char* GetReadingString() const { return m_sReading; }
    const char* GetResultString() const { return m_sResult; }
    int GetCursor() const { return m_iCursor; }

  private:
    void ClearStrings();
    void ReadConversion(Pf::ImeContext& context);
    void FreeList();

    void* m_pWindow;
    std::unique_ptr<Pf::InputMethods> m_pMethods;
    char m_sName[kNameBytes] = {};
    int m_iFullShape = 0;
    int m_iSymbol = 0;
    int m_iEnabled = 0;
    int m_iNumberedFromOne = 1;
    bool m_bHasList = false;
    std::vector<uint8_t> m_List;
    char m_sCandidates[kStringBytes] = {};
    char m_sComposition[kStringBytes] = {};
    char m_sReading[kStringBytes] = {};
    char m_sResult[kStringBytes] = {};
    int m_iCursor = 0;
};
