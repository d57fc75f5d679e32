#pragma once
// The region's chat side: speech the client sends comes back as the server's chat message under the
// session's own player (whatever sender the client claims), room creations and joins get their results,
// a request for the bad-word list gets one word message per scenario word, and the scenario's timed chat
// lines go out counted from the client-ready notice. Texts are recorded as hexadecimal UTF-8.
#include "TsFlow.h"
#include "TsTimedLines.h"

class GUtMemoryStream;

#include <functional>
#include <string>
#include <vector>

class TsRegionChat
{
  public:
    // The region's player for this session: the one the gateway handed over, 0 before any.
    typedef std::function<int()> TsSessionFn;

    TsRegionChat(const TsScenario& scenario, TsRecordFn record, TsSessionFn session);

    // True when the payload was a chat request answered (and recorded) here. iNowMs is the server's clock.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    // The timed lines that are due.
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    TsSessionFn m_Session;
    TsTimedLines m_Timed;
};

// A payload read with its texts in their wire form (UTF-8), as the chat and IM records keep them.
struct TsRawRead
{
    explicit TsRawRead(const TsPayload& in);
    ~TsRawRead();
    TsRawRead(const TsRawRead&) = delete;
    TsRawRead& operator=(const TsRawRead&) = delete;
    // Fills msg when the payload holds its id and every field.
    bool Read(GUtMsg& msg);
    std::vector<char> bytes;
    GUtMemoryStream* stream;
};
// The message with its id and texts as they stand, at most 32768 bytes.
TsPayload TsWriteRaw(GUtMsg& msg);

// Lower-case hexadecimal of the bytes, two digits each.
std::string TsHex(const std::string& sBytes);
