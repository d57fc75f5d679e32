/*
 * Keeps configuration entries in a map from label to ordered value list, loads them from text or
 * enciphered files and writes them back. Text runs through a tokenizer and a small parser, while
 * the enciphered form is a sequence of separate strings read in the order they were written.
 * Loading adds to the map without clearing it, and the first entry of a label wins. Loading a file
 * or calling Create records the file name and mode that Save uses later. Two independent cursors
 * run over the map: the current label with its value position, and a plain label walk; RemoveLabel
 * keeps both valid.
 */
#include "KLib/Utility/GUtConfiguration.h"

#include <cstring>
#include <memory>
#include <string>

#include "KLib/Utility/GUtCryptFile.h"
#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"
#include "KLib/Utility/GUtTokenizer.h"
#include "Platform/PfFile.h"
#include "Platform/PfSettings.h"

namespace
{
FILE* OpenStream(const GUtString& sPath, const char* pMode)
{
    return Pf::OpenStream(std::string(sPath.c_str(), sPath.Length()), pMode);
}

// The parser tests for these characters as tokens of their own, and IsWritableLabel refuses them
// in labels, so a change here alters both what loads and what can be saved.
const char* const CONFIG_DELIMITERS = "=;#\",\t";
const char* const PARSE_ERROR = "GUtConfiguration::__Parse() error !";

// Files written with one key read back only with the same key; 60 characters over three lines.
const char* const BUILT_IN_KEY = "kLibConfigKeyLine01!\n2ndLineOfTheKey#%&*\nThirdLine=@Key(end)";

// A byte from 0x80 up counts as the first half of a two-byte character.
bool IsLeadByte(char c)
{
    return (static_cast<unsigned char>(c) & 0x80) != 0;
}

// Takes the newline off the input too. The end of the input also stops it, so a comment may end
// the last line without a newline.
void SkipLine(GUtTokenizer& tok)
{
    char c = 0;
    while (tok.GetChar(&c) && c != '\n')
    {
    }
}

// A label reads back only as one unquoted token.
bool IsWritableLabel(const GUtString& s)
{
    if (s.IsEmpty())
        return false;
    const char* p = s.c_str();
    for (int i = 0; i < s.Length(); ++i)
    {
        if (IsLeadByte(p[i]) && i + 1 >= s.Length())
            return false; // a cut two-byte character would take the blank after it
        // The second byte of a pair is skipped unseen: in B0 3D the 3D is not taken for '='. For
        // single bytes strchr also matches its own terminator, so a label holding a zero byte is
        // refused.
        if (IsLeadByte(p[i]))
            ++i;
        else if (std::strchr(CONFIG_DELIMITERS, p[i]) || p[i] == ' ' || p[i] == '\n' || p[i] == '\r')
            return false;
    }
    return true;
}

// A value reads back from the text form only when it holds no double quote and none of the bytes
// Windows text reading changes (0x1A ends the file, CR LF becomes LF).
bool IsWritableTextValue(const GUtString& s)
{
    const char* p = s.c_str();
    const int n = s.Length();
    // A CR alone passes; only the pair CR LF is refused, and i + 1 < n keeps the look ahead inside
    // the text.
    for (int i = 0; i < n; ++i)
        if (p[i] == '"' || p[i] == 0x1A || (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n'))
            return false;
    return true;
}

const char* const SAVE_ERROR = "GUtConfiguration::SaveAs() error !";

// A save is written into a new file beside the old one, which takes the old one's place only once it is
// whole on disk: a failed save (a full disk, a refused write) answers FALSE and keeps the old file.
FILE* OpenBeside(const GUtString& sPath, const char* pMode, std::string& sTemp)
{
    // sTemp receives the new file's name, which PutInPlace later needs to rename or delete it.
    FILE* pStream = Pf::CreateStreamBeside(sPath.c_str(), pMode, sTemp);
    if (!pStream)
        debug_out.DisplayMsg(1, SAVE_ERROR, "can't create a file beside %s !", sPath.c_str());
    return pStream;
}

BOOL PutInPlace(GUtFile& file, const std::string& sTemp, const GUtString& sPath)
{
    // Finish has to come first: when it fails, && skips the rename and the old file stays where it
    // is.
    if (file.Finish() && Pf::RenameFile(sTemp, sPath.c_str()))
        return TRUE;
    debug_out.DisplayMsg(1, SAVE_ERROR, "%s not written whole, old file kept !", sPath.c_str());
    Pf::DeleteFile(sTemp);
    return FALSE;
}
} // namespace

GUtConfiguration::GUtConfiguration(BOOL bUpperCaseLabels)
    : m_bUpperCaseLabels(bUpperCaseLabels), m_sPlainExt("cfg"), m_sCryptExt("bcf"), m_iMode(0), m_iValuePos(0),
      m_iValueIndex(-1)
{
    // The map is built after the cursors; they point at its end once it exists.
    m_itCurrent = m_mapLabels.end();
    m_itWalk = m_mapLabels.end();
}

GUtConfiguration::~GUtConfiguration() {}

GUtString GUtConfiguration::GetDefaultKey()
{
    // Reading and writing both come here when no key is passed, so a file saved under one setting
    // needs the same setting to load again.
    return GUtString(Pf::GetSetting("CONFIG_KEY", BUILT_IN_KEY).c_str());
}

// ---------------------------------------------------------------------------------------------------------
// Loading

BOOL GUtConfiguration::_ParseTextFile(const GUtString& sPath)
{
    FILE* pFile = OpenStream(sPath, "r");
    if (!pFile)
        return FALSE;
    // Set before parsing because the duplicate-label report prints it. It stays set when the parse
    // fails, as do the entries stored up to the error.
    m_sFileName = sPath;
    BOOL bResult = ParseFile(pFile);
    std::fclose(pFile);
    m_iMode = 0;
    if (!bResult)
        debug_out.DisplayMsg(1, "GUtConfiguration::_Parse() error !", "load file - %s fail !", sPath.c_str());
    return bResult;
}

// Chooses the form by extension, ignoring case: the plain one is read as text, the crypt one is
// deciphered, and another extension is read as text. Without an extension, "options" is tried as
// options.bcf, then options.cfg, then as a text file named options.
BOOL GUtConfiguration::_Parse(const GUtString& sPath, const char* pKey)
{
    if (sPath.IsEmpty())
        return FALSE;
    GUtFilePath path(sPath);
    GUtString sExt = path.GetExtension().ToUpper();
    if (sExt == m_sPlainExt.ToUpper())
        return _ParseTextFile(sPath);
    if (sExt == m_sCryptExt.ToUpper())
    {
        // Opened only to see whether the file is there, so a missing one returns before
        // _ReadEnciphered changes the stored name and mode.
        FILE* pFile = OpenStream(sPath, "rb");
        if (!pFile)
            return FALSE;
        std::fclose(pFile);
        return _ReadEnciphered(sPath, pKey);
    }
    if (!sExt.IsEmpty())
        return _Parse(sPath, 0, nullptr);

    GUtString sCrypt = sPath + GUtString(".") + m_sCryptExt;
    // When both forms exist beside each other, the enciphered one is loaded.
    if (FILE* pFile = OpenStream(sCrypt, "rb"))
    {
        std::fclose(pFile);
        return _ReadEnciphered(sCrypt, pKey);
    }
    GUtString sPlain = sPath + GUtString(".") + m_sPlainExt;
    if (FILE* pFile = OpenStream(sPlain, "r"))
    {
        std::fclose(pFile);
        return _ParseTextFile(sPlain);
    }
    return _Parse(sPath, 0, nullptr);
}

// Here the mode decides and the extension is not looked at. The key matters only for mode 1; modes
// other than 0 and 1 give FALSE.
BOOL GUtConfiguration::_Parse(const GUtString& sPath, int iMode, const char* pKey)
{
    if (iMode == 0)
        return _ParseTextFile(sPath);
    if (iMode != 1)
        return FALSE;
    FILE* pFile = OpenStream(sPath, "r");
    if (!pFile)
        return FALSE;
    std::fclose(pFile);
    return _ReadEnciphered(sPath, pKey);
}

// Reads strings in exactly the order _WriteEnciphered puts them out: the label, " = ", then for
// each value a quote, the value, a quote and a separator. The separator is "," between values and
// ";\n" after the last. The fixed strings go to sIgnored and are not checked.
BOOL GUtConfiguration::_ReadEnciphered(const GUtString& sPath, const char* pKey)
{
    m_sFileName = sPath;
    m_iMode = 1;
    GUtString sKey = pKey ? GUtString(pKey) : GetDefaultKey();
    GUtCryptFile file(sKey, sPath, GUtFile::MODE_READ);
    BOOL bResult = file.IsOpen();
    while (bResult)
    {
        GUtString sLabel, sIgnored, sValue, sSeparator;
        file >> sLabel;
        // Running out of data where a label would start is the normal end, so bResult stays TRUE.
        if (file.IsEOF())
            break;
        file >> sIgnored;
        ValueList values;
        for (;;)
        {
            file >> sIgnored >> sValue >> sIgnored >> sSeparator;
            // Data that ends inside an entry is damaged: the entry is dropped and the load fails.
            if (file.IsEOF() && sSeparator != ";\n")
            {
                bResult = FALSE;
                break;
            }
            values.push_back(sValue);
            if (sSeparator == ";\n")
                break;
        }
        if (!bResult)
            break;
        if (m_bUpperCaseLabels)
            sLabel = sLabel.ToUpper();
        // emplace does nothing for a label already in the map, so the first entry wins as in the
        // text form, but without a log line.
        m_mapLabels.emplace(sLabel, std::move(values));
    }
    if (!bResult)
        debug_out.DisplayMsg(1, "GUtConfiguration::_Parse() error !", "load file - %s fail !", sPath.c_str());
    return bResult;
}

// Leaves the stream open; _ParseTextFile closes the one it passes in.
BOOL GUtConfiguration::ParseFile(FILE* pFile)
{
    GUtTokenizer tok(pFile, CONFIG_DELIMITERS);
    return __Parse(tok);
}

// Adds to the entries already loaded and leaves the stored file name and mode alone.
BOOL GUtConfiguration::ParseString(const GUtString& sText)
{
    GUtTokenizer tok(sText, CONFIG_DELIMITERS);
    return __Parse(tok);
}

BOOL GUtConfiguration::ParseTable(GUtTableListData* pTable)
{
    if (!pTable || pTable->GetDimensionCount() == 0)
        return FALSE;
    const GUtTableListData* pCells = pTable;
    // Each cell is parsed as a complete text, so an entry can't continue in the next cell. The
    // first bad cell stops the loop, and entries from earlier cells stay.
    for (int k = 0; k < pCells->GetCellCount(); ++k)
        if (!ParseString(*pCells->GetCell(k)))
            return FALSE;
    return TRUE;
}

void GUtConfiguration::_StoreEntry(GUtString sLabel, ValueList& values, int iLine)
{
    // Upper-casing comes before the lookup, so with the flag set "Name" and "NAME" are duplicates.
    if (m_bUpperCaseLabels)
        sLabel = sLabel.ToUpper();
    if (m_mapLabels.count(sLabel))
    {
        debug_out << "\n************************************ ERROR *************************************\n";
        debug_out << "****** " << m_sFileName.c_str() << " , line :" << iLine << " ******\n";
        debug_out << "****** Duplicate label: " << sLabel.c_str() << "****** Memory leak is expected ******\n";
        return; // the first entry of a label wins; the new values are freed with the caller's list
    }
    m_mapLabels.emplace(sLabel, std::move(values));
}

// Reads entries of the form label = value, value; until the input ends. SIZE = 10,"a b"; takes
// SIZE and '=', pushes 10, skips the comma, reads a b between the quotes and stores both values at
// the ';'. A syntax error returns FALSE at once and keeps the entries stored before it.
BOOL GUtConfiguration::__Parse(GUtTokenizer& tok)
{
    GUtString sToken;
    for (;;)
    {
        // The input may end only here, between entries, or after an unquoted value below;
        // elsewhere the end is an error.
        if (!tok.GetToken(sToken))
            return TRUE;
        if (sToken == '#')
        {
            SkipLine(tok);
            continue;
        }
        if (sToken == '\t')
            continue;

        GUtString sLabel;
        bool bHasLabel = true;
        // An entry without a label is still parsed to its end so that the next one starts in the
        // right place; its values are then dropped.
        if (sToken == '=')
            bHasLabel = false;
        else
        {
            sLabel = sToken;
            if (!tok.GetToken(sToken) || sToken != "=")
            {
                debug_out << "GUtConfiguration::__Parse(), parse error," << "missing '=' after label "
                          << sLabel.c_str() << "\n";
                return FALSE;
            }
        }

        ValueList values;
        if (!tok.GetToken(sToken))
        {
            debug_out << "GUtConfiguration::__Parse(), parse error," << "cannot find parameter after "
                      << sLabel.c_str() << " = \n";
            return FALSE;
        }
        // "LABEL = ;" stores one empty value, not an empty list, so GetParameter finds an empty
        // string instead of returning null.
        if (sToken == ';')
            values.push_back(GUtString());
        else
        {
            bool bHaveToken = true;
            // The loop also ends when the tokens run out, so a final "A = 1" without ';' is
            // stored. After a quoted value a further token is required, and the same text with "1"
            // in quotes fails.
            while (bHaveToken)
            {
                if (sToken == ';')
                    break;
                if (sToken == '\t')
                {
                    if (!tok.GetToken(sToken))
                    {
                        debug_out << "GUtConfiguration::__Parse(), parse error," << "cannot find parameter after "
                                  << sLabel.c_str() << " = \n";
                        return FALSE;
                    }
                    continue;
                }
                if (sToken == '"')
                {
                    // The text up to the closing quote is taken whole, delimiters included.
                    // GetChar then removes the quote itself, and GetToken fetches what follows it.
                    GUtString sValue;
                    char cQuote = 0;
                    // An unclosed quote runs to the end of the input.
                    if (!tok.ReadUntil(sValue, '"') || !tok.GetChar(&cQuote) || !tok.GetToken(sToken))
                    {
                        debug_out.DisplayMsg(1, PARSE_ERROR, "can't retrieve token after '\"'(Label:%s)",
                                             sLabel.c_str());
                        return FALSE;
                    }
                    values.push_back(sValue);
                    if (sToken != '\t' && sToken != ',' && sToken != ';')
                    {
                        debug_out.DisplayMsg(1, PARSE_ERROR,
                                             "the parameter content can't have the symbol - '\"'(Label:%s)",
                                             sLabel.c_str());
                        return FALSE;
                    }
                    // sToken already holds the separator; running on to the fetch at the loop's
                    // end would lose it, and a ';' lost that way would join two entries.
                    continue;
                }
                // A comment inside a list skips only the rest of its line, so "A = 1, # note"
                // followed by "2;" gives 1 and 2. Commas add nothing themselves: 1,,2 gives two
                // values, and an empty one has to be written as "".
                if (sToken == '#')
                    SkipLine(tok);
                else if (sToken != ',')
                    values.push_back(sToken);
                bHaveToken = tok.GetToken(sToken);
            }
        }
        if (bHasLabel)
            _StoreEntry(sLabel, values, tok.GetLineCount());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Writing

BOOL GUtConfiguration::Create(const GUtString& sPath)
{
    if (sPath.IsEmpty())
        return FALSE;
    GUtFilePath path(sPath);
    GUtString sExt = path.GetExtension().ToUpper();
    GUtString sName = sPath;
    const char* pOpen = "w";
    int iMode = 0;
    if (sExt == m_sCryptExt.ToUpper())
    {
        pOpen = "wb";
        iMode = 1;
    }
    else if (sExt.IsEmpty())
        sName = sPath + GUtString(".") + m_sPlainExt;
    // Opening for writing empties an existing file. The entries in the map are not written until a
    // save.
    FILE* pFile = OpenStream(sName, pOpen);
    if (!pFile)
        return FALSE;
    std::fclose(pFile);
    // Changed only once the file could be created, so a failure leaves the earlier name and mode
    // for Save.
    m_sFileName = sName;
    m_iMode = iMode;
    return TRUE;
}

BOOL GUtConfiguration::Save(const char* pKey)
{
    // Before a file was loaded or created the name is empty, and _SaveAs answers FALSE.
    return SaveAs(m_sFileName, m_iMode, pKey);
}

// Checks the whole map before a file is created and stops at the first entry that would not read
// back. The counter only serves the log line.
BOOL GUtConfiguration::_CanWrite() const
{
    for (const auto& entry : m_mapLabels)
    {
        if (!IsWritableLabel(entry.first))
        {
            debug_out.DisplayMsg(1, SAVE_ERROR, "label %s can't be written !", entry.first.c_str());
            return FALSE;
        }
        int i = 0;
        for (const GUtString& sValue : entry.second)
        {
            if (!IsWritableTextValue(sValue))
            {
                debug_out.DisplayMsg(1, SAVE_ERROR, "label %s value %d can't be written !", entry.first.c_str(),
                                     i);
                return FALSE;
            }
            ++i;
        }
    }
    return TRUE;
}

// Does not take over the path or mode, so a later Save still goes to the file loaded or created
// before.
BOOL GUtConfiguration::SaveAs(const GUtString& sPath, int iMode, const char* pKey)
{
    return _SaveAs(sPath, iMode, pKey, FALSE);
}

BOOL GUtConfiguration::SaveWhatFits(const char* pKey)
{
    return _SaveAs(m_sFileName, m_iMode, pKey, TRUE);
}

BOOL GUtConfiguration::_SaveAs(const GUtString& sPath, int iMode, const char* pKey, BOOL bLeaveOut)
{
    if (sPath.IsEmpty() || (iMode != 0 && iMode != 1))
        return FALSE;
    // Mode 1 replaces the path's extension, so "a.cfg" is saved as "a.bcf"; mode 0 writes to the
    // path exactly as given.
    if (iMode == 1)
    {
        // The enciphered form carries any bytes.
        GUtFilePath path(sPath);
        return _WriteEnciphered(path.GetPathWithoutExt() + GUtString(".") + m_sCryptExt, pKey);
    }
    // In the text form, values with a double quote, 0x1A or CR LF and labels that are not one plain token
    // would not read back.
    if (!bLeaveOut && !_CanWrite())
        return FALSE;
    return _WriteText(sPath, bLeaveOut);
}

// Writes label A with the values 1 and 2 as A = "1","2"; on one line. The quotes let a value hold
// commas, semicolons or '#' and still load as one value.
BOOL GUtConfiguration::_WriteText(const GUtString& sPath, BOOL bLeaveOut)
{
    std::string sTemp;
    FILE* pStream = OpenBeside(sPath, "w", sTemp);
    if (!pStream)
        return FALSE;
    std::unique_ptr<GUtFile> pFile(new GUtFile(pStream, GUtFile::MODE_WRITE, TRUE));
    for (const auto& entry : m_mapLabels)
    {
        if (bLeaveOut && !IsWritableLabel(entry.first))
        {
            debug_out.DisplayMsg(1, SAVE_ERROR, "label %s can't be written, left out !", entry.first.c_str());
            continue;
        }
        *pFile << entry.first.c_str() << " = ";
        int i = 0;
        for (const GUtString& sValue : entry.second)
        {
            if (i > 0)
                *pFile << ",";
            if (bLeaveOut && !IsWritableTextValue(sValue))
            {
                // The value's place stays, empty, so the values after it keep their positions.
                debug_out.DisplayMsg(1, SAVE_ERROR, "label %s value %d can't be written, saved empty !",
                                     entry.first.c_str(), i);
                *pFile << "\"\"";
            }
            else
            {
                *pFile << "\"" << sValue.c_str() << "\"";
            }
            ++i;
        }
        *pFile << ";\n";
    }
    return PutInPlace(*pFile, sTemp, sPath);
}

// Each string is sent with its own <<, because _ReadEnciphered takes them back one >> at a time.
// Joining two of them, or changing ";\n", would put the reader out of step.
BOOL GUtConfiguration::_WriteEnciphered(const GUtString& sPath, const char* pKey)
{
    GUtString sKey = pKey ? GUtString(pKey) : GetDefaultKey();
    std::string sTemp;
    FILE* pStream = OpenBeside(sPath, "wb", sTemp);
    if (!pStream)
        return FALSE;
    std::unique_ptr<GUtCryptFile> pFile(new GUtCryptFile(sKey, pStream, GUtFile::MODE_WRITE, TRUE));
    // A named object lets both branches of the ?: below yield a reference, so the value is not
    // copied.
    static const GUtString sEmpty;
    for (const auto& entry : m_mapLabels)
    {
        *pFile << entry.first << GUtString(" = ");
        // An empty list is written as one empty value, as the text form reads "LABEL = ;".
        const size_t n = entry.second.empty() ? 1 : entry.second.size();
        for (size_t i = 0; i < n; ++i)
        {
            const GUtString& sValue = entry.second.empty() ? sEmpty : entry.second[i];
            *pFile << GUtString("\"") << sValue << GUtString("\"") << GUtString(i + 1 < n ? "," : ";\n");
        }
    }
    return PutInPlace(*pFile, sTemp, sPath);
}

// ---------------------------------------------------------------------------------------------------------
// Labels and values

const GUtString* GUtConfiguration::GetParameter(const GUtString& sLabel) const
{
    auto it = m_mapLabels.find(sLabel);
    // Null stands for an unknown label as well as for one whose list is empty.
    if (it == m_mapLabels.end() || it->second.empty())
        return nullptr;
    // Points into the map's own list: removing the label, or inserting into its values, can leave
    // the pointer dangling.
    return &it->second.front();
}

BOOL GUtConfiguration::GetParameter(const GUtString& sLabel, GUtString& sValue) const
{
    const GUtString* p = GetParameter(sLabel);
    if (!p)
        return FALSE;
    // Assigned only on success, so a caller may preset sValue with a default.
    sValue = *p;
    return TRUE;
}

// Creates a missing label, and replaces only the first value of an existing one. Labels are
// upper-cased only while loading, so with that flag set callers must pass upper case here and in
// the other label calls.
void GUtConfiguration::SetParameter(const GUtString& sLabel, const GUtString& sValue)
{
    ValueList& values = m_mapLabels[sLabel];
    if (values.empty())
        values.push_back(sValue);
    else
        values.front() = sValue;
}

void GUtConfiguration::AddLabel(const GUtString& sLabel)
{
    // An existing label keeps its values, and the current label does not change.
    m_mapLabels.emplace(sLabel, ValueList());
}

void GUtConfiguration::RemoveLabel(const GUtString& sLabel)
{
    auto it = m_mapLabels.find(sLabel);
    if (it == m_mapLabels.end())
        return;
    // The current label becomes none; the label walk moves on to the next label.
    if (m_itCurrent == it)
        _SetCurrent(m_mapLabels.end());
    if (m_itWalk == it)
        ++m_itWalk;
    // Erased last, because that invalidates iterators to this entry and both cursors had to leave
    // it first.
    m_mapLabels.erase(it);
}

// Moving to another label restarts the value walk, since the old position belongs to another list.
void GUtConfiguration::_SetCurrent(LabelMap::iterator it)
{
    m_itCurrent = it;
    m_iValuePos = 0;
    m_iValueIndex = -1;
}

BOOL GUtConfiguration::FindLabel(const GUtString& sLabel)
{
    // A failed search leaves no current label, so a following AddParameter does nothing.
    _SetCurrent(m_mapLabels.find(sLabel));
    return m_itCurrent != m_mapLabels.end();
}

const GUtString* GUtConfiguration::GetFirstParameter()
{
    m_iValuePos = 0;
    m_iValueIndex = -1;
    return GetNextParameter();
}

const GUtString* GUtConfiguration::GetNextParameter()
{
    if (m_itCurrent == m_mapLabels.end())
        return nullptr;
    ValueList& values = m_itCurrent->second;
    if (m_iValuePos < 0 || m_iValuePos >= static_cast<int>(values.size()))
        return nullptr;
    // The index names the value being returned while the position moves past it: after the first
    // call they are 0 and 1. At the end of the list the index stays on the last value returned.
    m_iValueIndex = m_iValuePos;
    return &values[m_iValuePos++];
}

void GUtConfiguration::AddParameter(const GUtString& sValue)
{
    if (m_itCurrent != m_mapLabels.end())
        m_itCurrent->second.push_back(sValue);
}

void GUtConfiguration::SetParameter(int iIndex, const GUtString& sValue)
{
    if (m_itCurrent == m_mapLabels.end() || iIndex < 0)
        return;
    ValueList& values = m_itCurrent->second;
    // An index past the end appends without filling a gap: with two values, index 7 stores the new
    // one at 2.
    if (iIndex >= static_cast<int>(values.size()))
        values.push_back(sValue);
    else
        values[iIndex] = sValue;
}

// Later values move up by one, but the value walk keeps its position. After value 0 was returned,
// an insertion at 0 makes GetNextParameter return that same value again.
void GUtConfiguration::InsertParameter(int iIndex, const GUtString& sValue)
{
    if (m_itCurrent == m_mapLabels.end() || iIndex < 0)
        return;
    ValueList& values = m_itCurrent->second;
    if (iIndex >= static_cast<int>(values.size()))
        values.push_back(sValue);
    else
        values.insert(values.begin() + iIndex, sValue);
}

int GUtConfiguration::GetParameterCount() const
{
    // -1 means no current label; a label with an empty list gives 0.
    if (m_itCurrent == m_mapLabels.end())
        return -1;
    return static_cast<int>(m_itCurrent->second.size());
}

int GUtConfiguration::GetParameterIndex() const
{
    if (m_itCurrent == m_mapLabels.end())
        return -1;
    return m_iValueIndex;
}

namespace
{
// Joins without quotes, so the values "a,b" and "c" give a,b,c and can't be split again reliably.
GUtString JoinValues(const GUtConfiguration::ValueList& values)
{
    GUtString s;
    int i = 0;
    for (const GUtString& v : values)
    {
        if (i++ > 0)
            s += ",";
        s += v;
    }
    return s;
}
} // namespace

// Walks with the same cursor as FindLabel, so the parameter calls work on the entry just returned,
// and a FindLabel in between moves the walk.
BOOL GUtConfiguration::GetFirstEntry(GUtString& sLabel, GUtString& sValues)
{
    _SetCurrent(m_mapLabels.begin());
    if (m_itCurrent == m_mapLabels.end())
        return FALSE;
    sLabel = m_itCurrent->first;
    sValues = JoinValues(m_itCurrent->second);
    return TRUE;
}

BOOL GUtConfiguration::GetNextEntry(GUtString& sLabel, GUtString& sValues)
{
    // Tested before std::next, which must not step past the end. Removing the current label during
    // the walk also ends it here.
    if (m_itCurrent == m_mapLabels.end())
        return FALSE;
    _SetCurrent(std::next(m_itCurrent));
    if (m_itCurrent == m_mapLabels.end())
        return FALSE;
    sLabel = m_itCurrent->first;
    sValues = JoinValues(m_itCurrent->second);
    return TRUE;
}

BOOL GUtConfiguration::GetCurrentEntryText(GUtString& sText) const
{
    if (m_itCurrent == m_mapLabels.end())
        return FALSE;
    // The values carry no quotes, unlike in a saved file.
    sText = m_itCurrent->first + GUtString(" = ") + JoinValues(m_itCurrent->second) + GUtString(";");
    return TRUE;
}

// Uses its own cursor and so leaves the current label alone. The list returned belongs to the map,
// and changes to it change the entry.
GUtConfiguration::ValueList* GUtConfiguration::GetFirstLabel(GUtString& sLabel)
{
    m_itWalk = m_mapLabels.begin();
    return GetNextLabel(sLabel);
}

GUtConfiguration::ValueList* GUtConfiguration::GetNextLabel(GUtString& sLabel)
{
    if (m_itWalk == m_mapLabels.end())
        return nullptr;
    sLabel = m_itWalk->first;
    // The cursor moves on before the list is handed out, so the caller may remove the label just
    // returned and continue the walk.
    return &(m_itWalk++)->second;
}
