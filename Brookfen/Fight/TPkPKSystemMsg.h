#pragma once
// The PK arena messages (ids 13322-13328). Every body switches the stream's typed framing off and carries
// bare 32-bit integers; names are strings of at most 32 bytes.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

class GUtStream;
class GUtSerializableFactory;

class TPkMsgQueryRegionConcurrentMsg : public GUtMsgT<TPkMsgQueryRegionConcurrentMsg, 13322, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iValue[3] = {};
};

class TPkMsgRegionConcurrentResultMsg : public GUtMsgT<TPkMsgRegionConcurrentResultMsg, 13323, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iUnused = 0;
    int m_iRegionID = 0;
    int m_iArea = -1; // -1: none
    int m_iPlayers = 0;
};

class TPkMsgQueryRankingMsg : public GUtMsgT<TPkMsgQueryRankingMsg, 13324, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iValue[2] = {};
};

class TPkMsgRankingResultMsg : public GUtMsgT<TPkMsgRankingResultMsg, 13325, 4096>
{
  public:
    enum
    {
        kRows = 100,
        kNameBytes = 32,
    };
    struct Row
    {
        GUtString sName;
        int iJob = 0;
        int iFame = 0;
    };
    TCT_MSG_FIELDS_DECLARED;
    // The rows in use: the count kept within 0 .. kRows.
    int GetUsedRows() const;
    int m_iUnused[2] = {};
    int m_iCount = 0; // as the server sent it
    Row m_Rows[kRows];
};

class TPkMsgAskEnterRegionMsg : public GUtMsgT<TPkMsgAskEnterRegionMsg, 13326, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iPlayerOID = 0;
    int m_iRegionID = 0;
    int m_iArea = 0;
};

class TPkMsgEnterRegionResultMsg : public GUtMsgT<TPkMsgEnterRegionResultMsg, 13327, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iUnused[3] = {};
    int m_iResult = 0; // 1: entered
};

class TPkMsgQueryPKSceneMsg : public GUtMsgT<TPkMsgQueryPKSceneMsg, 13328, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;
    int m_iValue = 0;
};

// One factory entry for each of the seven, in id order.
void TPkRegisterPKMsgs(GUtSerializableFactory& factory);
