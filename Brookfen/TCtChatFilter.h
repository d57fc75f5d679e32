#pragma once
// The chat bad-word list held by the common data. The chat system fills and applies it.
class TCtChatFilter
{
  public:
    TCtChatFilter() {}
    virtual ~TCtChatFilter() {}
    TCtChatFilter(const TCtChatFilter&) = delete;
    TCtChatFilter& operator=(const TCtChatFilter&) = delete;
};
