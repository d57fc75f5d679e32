#pragma once
// The messages of the new-player tips between the region server and the client.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

// Server to client: the player's tip state text, level, whether tips are wanted and the mode text.
class TMegSetData : public GUtMsgT<TMegSetData, 14225, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    GUtString m_sState;
    int m_iLevel = 0;
    BOOL m_bEnabled = FALSE;
    GUtString m_sMode;
};

// Client to server: the whole state text after tips became waiting or seen.
class TMegUpdateData : public GUtMsgT<TMegUpdateData, 14227, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iPlayerID = 0;
    GUtString m_sState;
};

// Client to server: the player switched tips on or off.
class TMegUpdateEnable : public GUtMsgT<TMegUpdateEnable, 14228, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    BOOL m_bEnabled = FALSE;
    int m_iPlayerID = 0;
};

// Server to client: a trigger value for the matching; the kind bit is carried but not compared.
class TMegSendMessageFromRegion : public GUtMsgT<TMegUpdateEnable, 14229, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iValue = 0;
    int m_iKind = 0;
};
