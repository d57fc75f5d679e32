#pragma once
// Messages between the gateway stage and the gateway server (ids 11646-11658; 11651 is not used): the
// check-in, the account's character list, the choice of a character, creation and deletion, and the
// hand-over to a region server. Unlike the connection-level gateway messages these keep the stream's
// typed framing: every field carries its kind tag and end mark.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

// Client to gateway: the check-in.
class TEgMsgCheck : public GUtMsgT<TEgMsgCheck, 11646, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    // The stage sends 2, 4 and 0.
    int m_iFirst = 0;
    int m_iSecond = 0;
    int m_iThird = 0;
    int m_iAccountID = 0;
    int m_iLoginCode = 0;
};

// Gateway to client: 0 accepted, 1 version error, 2 login code not found, 3 login code wrong, 4 character
// already in the gateway, 5 server full, 6 account in use, 7 database failure.
class TEgMsgCheckResult : public GUtMsgT<TEgMsgCheckResult, 11647, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iResult = 0;
};

// Gateway to client: the account's six character slots. A slot holds a character when its id (list
// field 0) is above 0.
class TEgMsgPlayerData : public GUtMsgT<TEgMsgPlayerData, 11648, 8192>
{
  public:
    enum
    {
        kSlots = 6,
        kListFields = 13,
        kEquipSlots = 8,
        kRobotEquipSlots = 9,
    };
    // List fields.
    enum
    {
        kFieldID = 0,
        kFieldSex = 1,
        kFieldAttr5 = 2,
        kFieldAttr1 = 3,
        // Basic attributes 0, 1, 2, 3, 5, 4, 6 in fields 4 to 10.
        kFieldBasicAttr0 = 4,
        kFieldHair = 11,
        kFieldFace = 12,
    };

    TEgMsgPlayerData();
    TEgMsgPlayerData(const TEgMsgPlayerData& other) : TEgMsgPlayerData() { *this = other; }
    TEgMsgPlayerData& operator=(const TEgMsgPlayerData& other);

    TCT_MSG_FIELDS_DECLARED;
    void Clear();
    BOOL HasCharacter(int iSlot) const { return iSlot >= 0 && iSlot < kSlots && m_aiList[kFieldID][iSlot] > 0; }

    // Each table is laid out field by field, six slots per field.
    int m_aiList[kListFields][kSlots];
    int m_aiEquipItem[kEquipSlots][kSlots];
    int m_aiRobotEquipItem[kRobotEquipSlots][kSlots];
    GUtString m_asName[kSlots];
};

// Client to gateway: the chosen slot.
class TEgMsgSelectedChar : public GUtMsgT<TEgMsgSelectedChar, 11649, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iReserved = 0;
    int m_iSlot = 0;
};

// Gateway to client: the region server that takes the chosen character.
class TEgMsgChangeRgn : public GUtMsgT<TEgMsgChangeRgn, 11650, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iOID = 0;
    int m_iLoginCode = 0;
    int m_iRegionID = 0;
    GUtString m_sRgnIP;
    int m_iRgnPort = 0;
};

// Gateway to client: 1 slot error, 2 no character data, 3 character online, 4 character data error,
// 5 region missing, 6 creation failed, 7 address range refused.
class TEgMsgSelectedCharError : public GUtMsgT<TEgMsgSelectedCharError, 11652, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iErrorCode = 0;
};

// Client to gateway.
class TEgMsgCreatePlayer : public GUtMsgT<TEgMsgCreatePlayer, 11653, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    GUtString m_sName;
    int m_iSlot = 0; // 3 bits
    int m_iSex = 0;  // 1 bit
    int m_iHair = 0; // 7 bits
    int m_iFace = 0; // 5 bits
    // 4 bits each, in this order.
    int m_iBasicAttr3 = 0;
    int m_iBasicAttr4 = 0;
    int m_iBasicAttr6 = 0;
    int m_iBasicAttr1 = 0;
    int m_iBasicAttr2 = 0;
    int m_iBasicAttr5 = 0;
};

// Gateway to client: 0 created, 1 attribute error, 2 name in use, 3 illegal name, 4 name too short,
// 5 database failure.
class TEgMsgCreatePlayerRslt : public GUtMsgT<TEgMsgCreatePlayerRslt, 11654, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iResult = 0; // 3 bits
    int m_iPlayerID = 0;
};

// Client to gateway.
class TEgMsgDeletePlayer : public GUtMsgT<TEgMsgDeletePlayer, 11655, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iSlot = 0;
};

// Gateway to client: 0 deleted, 1 failed, 2 character online, 3 database failure.
class TEgMsgDeletePlayerRslt : public GUtMsgT<TEgMsgDeletePlayerRslt, 11656, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iResult = 0; // 3 bits
};

// Client to gateway: may a character be created in this slot.
class TEgMsgAskCreatePlayer : public GUtMsgT<TEgMsgAskCreatePlayer, 11657, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iSlot = 0;
};

// Gateway to client.
class TEgMsgAskCreatePlayerRslt : public GUtMsgT<TEgMsgAskCreatePlayerRslt, 11658, 128>
{
  public:
    TCT_MSG_FIELDS_DECLARED;

    int m_iSlot = 0;    // 3 bits
    int m_iGranted = 0; // 1 bit: 1 granted, 0 refused
};
