#pragma once
// The friends system's stream messages: lists of varying length whose payload the sender writes item by
// item (typed framing, UTF-8 strings) and the handler reads item by item from the received packet.
//
//   671 mail subjects: owner id (32), count (8), then per entry: mail id (8), text, text, flag (1)
//   674 friend list:   owner id (32), group count (8), then per group: group id (8), friend count (8),
//                      then per friend: friend id (32), name, online (1)
//   676 group list:    owner id (32), group count (8), then per group: group id (8), name
//   683 request list:  value (32), count (8), then per entry: value (32), text
#include "KLib/Utility/GUtMsg.h"

class SendMailSubjectMsg : public GUtStreamMsgT<SendMailSubjectMsg, 671, 2048>
{
};

class SendFriendListMsg : public GUtStreamMsgT<SendFriendListMsg, 674, 5120>
{
};

class SendGroupListMsg : public GUtStreamMsgT<SendGroupListMsg, 676, 1024>
{
};

class SendRequestResultMsg : public GUtStreamMsgT<SendRequestResultMsg, 683, 1024>
{
};
