#pragma once
// The quest system's text tables as the common data loads them: sentences, progress-line patterns,
// guide points, the list of further quest table files and the list of quests whose dramas stay unloaded;
// and the folders of the quest and event scripts.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"

namespace Quest
{
// Longest sentence or pattern text the quest screens expect; longer ones are kept and logged.
constexpr int kMaxQuestTextLength = 511;

class CSentenceTable : public GUtTableLoader
{
  public:
    class Sentence : public GUtTableEntry
    {
      public:
        void _UpdateByString(const GUtString** ppCells) override;
        const GUtString& GetSentence() const { return m_sText; }
        GUtString m_sText;
    };
    CSentenceTable() : GUtTableLoader(FALSE) { SetCellCount(2); }
    GUtTableEntry* CreateEntry() override;
};

class CPatternTable : public GUtTableLoader
{
  public:
    class Pattern : public GUtTableEntry
    {
      public:
        void _UpdateByString(const GUtString** ppCells) override;
        const GUtString& GetPattern() const { return m_sText; }
        GUtString m_sText;
    };
    CPatternTable() : GUtTableLoader(FALSE) { SetCellCount(2); }
    GUtTableEntry* CreateEntry() override;
};

class CGuideTable : public GUtTableLoader
{
  public:
    class Guide : public GUtTableEntry
    {
      public:
        void _UpdateByString(const GUtString** ppCells) override;
        void GetPosition(float faOut[3]) const;
        int m_iGuideData = 0; // read, used nowhere
        float m_fGuidePos[3] = {};
    };
    CGuideTable() : GUtTableLoader(FALSE) { SetCellCount(5); }
    GUtTableEntry* CreateEntry() override;
};

// Rows numbered by their index.
class CFileTable : public GUtTableLoader
{
  public:
    class FileInfo : public GUtTableEntry
    {
      public:
        void _UpdateByString(const GUtString** ppCells) override;
        const GUtString& GetFileName() const { return m_sFileName; }
        GUtString m_sFileName;
    };
    CFileTable() : GUtTableLoader(TRUE) { SetCellCount(1); }
    GUtTableEntry* CreateEntry() override;
};

// Rows numbered by their index.
class CUnloadQuestTable : public GUtTableLoader
{
  public:
    class UnloadQuestEntry : public GUtTableEntry
    {
      public:
        void _UpdateByString(const GUtString** ppCells) override;
        const GUtString& GetQuestName() const { return m_sQuestID; }
        GUtString m_sQuestID;
    };
    CUnloadQuestTable() : GUtTableLoader(TRUE) { SetCellCount(1); }
    GUtTableEntry* CreateEntry() override;
};
} // namespace Quest

// Each character minus '0' is a decimal digit, most significant first; 0 for a null text. Computed modulo
// 2^32 like the 32-bit sum it stands for, so long or odd names give a number rather than an overflow.
int QuestIDFromText(const char* pText);

// The table folder followed by "quest\".
GUtString GetQuestTableFolder();
const char* GetQuestDramaFolder();
const char* GetEventDramaFolder();
const char* GetEventScriptFolder();
const char* GetEventScriptsFolder();
