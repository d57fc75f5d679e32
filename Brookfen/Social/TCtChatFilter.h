#pragma once
// The chat bad-word list held by the common data: words by id, applied in ascending id order to the text
// a player types before it is sent. Words are bytes of the system code page; matching is byte by byte.
#include "KLib/Utility/GUtString.h"

#include <map>

class TCtChatFilter
{
  public:
    enum
    {
        // Each word costs one scan of every typed line; the list stops growing here.
        kMaxWords = 4096,
    };

    TCtChatFilter() {}
    virtual ~TCtChatFilter() {}
    TCtChatFilter(const TCtChatFilter&) = delete;
    TCtChatFilter& operator=(const TCtChatFilter&) = delete;

    // FALSE (with a log line) for an empty word or a full list, and FALSE when the id is listed already:
    // the first word of an id stays.
    BOOL AddWord(int iID, const GUtString& sWord);
    // A word as it travels (UTF-8): converted to the system code page and dropped, with a log line, when
    // the page cannot hold it unchanged (a lossy word would mask the "?" it turned into).
    BOOL AddWordUTF8(int iID, const GUtString& sUTF8);
    // The text with every listed word replaced by as many '*' as it has bytes; same length as the text.
    GUtString Filter(const GUtString& sText) const;
    static GUtString MakeMask(int n);

    int GetWordCount() const { return (int)m_Words.size(); }
    BOOL IsEmpty() const { return m_Words.empty(); }

  private:
    std::map<int, GUtString> m_Words;
    BOOL m_bFullLogged = FALSE;
};
