#pragma once
// The test server's lines that carry a hand-packed message: "send <ms> <hex>" sends it after the delay,
// "reply <request id> <hex>" answers each request of that id with it.
#include "support/HexText.h"
#include "support/TestMessages.h"

#include <string>

namespace qmtest
{
// The message's link payload in the lines' hex form.
inline std::string LinkHex(GUtMsg& msg)
{
    return HexText(WriteLinkPayload(msg));
}

inline std::string SendLine(int iMs, GUtMsg& msg)
{
    return "send " + std::to_string(iMs) + " " + LinkHex(msg) + "\n";
}

inline std::string ReplyLine(int iRequest, GUtMsg& answer)
{
    return "reply " + std::to_string(iRequest) + " " + LinkHex(answer) + "\n";
}

inline std::string ReplyLine(GUtMsg& request, GUtMsg& answer)
{
    return ReplyLine(request.GetTypeID(), answer);
}
} // namespace qmtest
