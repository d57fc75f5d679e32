/*
 * Builds the list of masked words and applies it to a text. AddWordUTF8 converts a word and hands
 * it to AddWord, so both ways in share the checks for empty words, listed ids and the size limit.
 * Filter runs the words over a copy of the text and covers each match with a mask from MakeMask.
 */
#include "Brookfen/Social/TCtChatFilter.h"

#include "KLib/Utility/GUtCodePage.h"
#include "KLib/Utility/GUtLog.h"

BOOL TCtChatFilter::AddWord(int iID, const GUtString& sWord)
{
    if (sWord.IsEmpty())
    {
        debug_out << "TCtChatFilter::AddWord(), empty word " << iID << " dropped\n";
        return FALSE;
    }
    if (m_Words.count(iID))
        return FALSE;
    if ((int)m_Words.size() >= kMaxWords)
    {
        // One line for the first word refused, not one per word of a long list.
        if (!m_bFullLogged)
            debug_out << "TCtChatFilter::AddWord(), list full, word " << iID << " and later words dropped\n";
        m_bFullLogged = TRUE;
        return FALSE;
    }
    m_Words.emplace(iID, sWord);
    return TRUE;
}

BOOL TCtChatFilter::AddWordUTF8(int iID, const GUtString& sUTF8)
{
    GUtString sWord;
    GUtConvertCodePage(sWord, sUTF8, GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
    GUtString sBack;
    GUtConvertCodePage(sBack, sWord, GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
    // Converting back reveals a loss: a character the page lacks does not return as it was.
    if (!(sBack == sUTF8))
    {
        debug_out << "TCtChatFilter::AddWordUTF8(), word " << iID << " does not fit the code page, dropped\n";
        return FALSE;
    }
    return AddWord(iID, sWord);
}

GUtString TCtChatFilter::Filter(const GUtString& sText) const
{
    GUtString sResult(sText);
    // Words with higher ids search text already masked by the lower ones.
    for (const auto& entry : m_Words)
        sResult.ReplaceSubString(entry.second, MakeMask(entry.second.Length()), TRUE);
    return sResult;
}

GUtString TCtChatFilter::MakeMask(int n)
{
    GUtString sMask;
    for (int i = 0; i < n; ++i)
        sMask += '*';
    return sMask;
}
