#pragma once
// Configuration files: labels with ordered value lists, as plain text ("cfg") or enciphered ("bcf").
#include <cstdio>
#include <deque>
#include <map>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class GUtTokenizer;
class GUtTableListData;

class GUtConfiguration
{
public:
    typedef std::deque<GUtString> ValueList;

    explicit GUtConfiguration(BOOL bUpperCaseLabels = FALSE);
    ~GUtConfiguration();
    GUtConfiguration(const GUtConfiguration&) = delete;
    GUtConfiguration& operator=(const GUtConfiguration&) = delete;

    // The key for enciphered files when the caller passes none (the setting "CONFIG_KEY").
    static GUtString GetDefaultKey();

    BOOL _Parse(const GUtString& sPath, const char* pKey = nullptr);
    BOOL _Parse(const GUtString& sPath, int iMode, const char* pKey);
    BOOL ParseFile(FILE* pFile);
    BOOL ParseString(const GUtString& sText);
    BOOL ParseTable(GUtTableListData* pTable);

    BOOL Create(const GUtString& sPath);
    BOOL Save(const char* pKey = nullptr);
    BOOL SaveAs(const GUtString& sPath, int iMode, const char* pKey = nullptr);
    // Save, except that what the text form cannot carry is left out instead of failing the whole file:
    // such a value is written empty and such a label is not written, each with a log line.
    BOOL SaveWhatFits(const char* pKey = nullptr);

    const GUtString* GetParameter(const GUtString& sLabel) const;
    BOOL GetParameter(const GUtString& sLabel, GUtString& sValue) const;
    void SetParameter(const GUtString& sLabel, const GUtString& sValue);
    void AddLabel(const GUtString& sLabel);
    void RemoveLabel(const GUtString& sLabel);

    BOOL FindLabel(const GUtString& sLabel);
    const GUtString* GetFirstParameter();
    const GUtString* GetNextParameter();
    void AddParameter(const GUtString& sValue);
    void SetParameter(int iIndex, const GUtString& sValue);
    void InsertParameter(int iIndex, const GUtString& sValue);
    int GetParameterCount() const;
    int GetParameterIndex() const;

    BOOL GetFirstEntry(GUtString& sLabel, GUtString& sValues);
    BOOL GetNextEntry(GUtString& sLabel, GUtString& sValues);
    BOOL GetCurrentEntryText(GUtString& sText) const;
    ValueList* GetFirstLabel(GUtString& sLabel);
    ValueList* GetNextLabel(GUtString& sLabel);

    const GUtString& GetFileName() const { return m_sFileName; }
    int GetMode() const { return m_iMode; }
    int GetLabelCount() const { return static_cast<int>(m_mapLabels.size()); }

private:
    typedef std::map<GUtString, ValueList> LabelMap;

    BOOL __Parse(GUtTokenizer& tok);
    BOOL _ReadEnciphered(const GUtString& sPath, const char* pKey);
    BOOL _ParseTextFile(const GUtString& sPath);
    void _StoreEntry(GUtString sLabel, ValueList& values, int iLine);
    BOOL _CanWrite() const;
    BOOL _SaveAs(const GUtString& sPath, int iMode, const char* pKey, BOOL bLeaveOut);
    BOOL _WriteText(const GUtString& sPath, BOOL bLeaveOut);
    BOOL _WriteEnciphered(const GUtString& sPath, const char* pKey);
    void _SetCurrent(LabelMap::iterator it);

    BOOL m_bUpperCaseLabels;
    GUtString m_sFileName;
    GUtString m_sPlainExt;
    GUtString m_sCryptExt;
    int m_iMode;
    LabelMap::iterator m_itCurrent; // end: no current label
    int m_iValuePos;   // value that GetNextParameter returns next
    int m_iValueIndex; // value last returned, -1 for none
    LabelMap m_mapLabels;
    LabelMap::iterator m_itWalk;
};
