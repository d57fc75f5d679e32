/*
 * Lays out the gateway login messages on the wire. Each message has one Fields template that
 * serves both reading and writing, so the order of its calls is the wire order and both directions
 * share the same widths. The simple messages are a fixed run of fields; the character list instead
 * decides slot by slot, from the id just handled, whether more fields follow. Moving a field or
 * changing its width alters the protocol, so both ends of the connection have to change together.
 */
#include "Brookfen/Login/TEgMsg.h"

#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtStream.h"

template <class A>
void TEgMsgCheck::Fields(A& a)
{
    a.Int(m_iFirst, 32);
    a.Int(m_iSecond, 32);
    a.Int(m_iThird, 32);
    a.Int(m_iAccountID, 32);
    a.Int(m_iLoginCode, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgCheck, FALSE)

template <class A>
void TEgMsgCheckResult::Fields(A& a)
{
    a.Int(m_iResult, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgCheckResult, FALSE)

// ---------------------------------------------------------------------------------------------------------
// Character list

namespace
{
// Widths of list fields 0 to 12 on the wire.
const int kListBits[TEgMsgPlayerData::kListFields] = {25, 2, 4, 8, 8, 8, 8, 8, 8, 8, 8, 7, 5};
} // namespace

// The tables have no initialisers in the class, so they are zeroed here. The copy constructor also
// passes through here before it assigns.
TEgMsgPlayerData::TEgMsgPlayerData()
{
    Clear();
}

// A zero id is what HasCharacter and Fields take for an empty slot, so clearing empties all six
// slots.
void TEgMsgPlayerData::Clear()
{
    for (auto& row : m_aiList)
        for (int& v : row)
            v = 0;
    for (auto& row : m_aiEquipItem)
        for (int& v : row)
            v = 0;
    for (auto& row : m_aiRobotEquipItem)
        for (int& v : row)
            v = 0;
    for (GUtString& s : m_asName)
        s = "";
}

// Copies the three tables and the names. The message base is not assigned, so the target keeps its
// own base part.
TEgMsgPlayerData& TEgMsgPlayerData::operator=(const TEgMsgPlayerData& other)
{
    if (this == &other)
        return *this;
    for (int f = 0; f < kListFields; ++f)
        for (int i = 0; i < kSlots; ++i)
            m_aiList[f][i] = other.m_aiList[f][i];
    for (int f = 0; f < kEquipSlots; ++f)
        for (int i = 0; i < kSlots; ++i)
            m_aiEquipItem[f][i] = other.m_aiEquipItem[f][i];
    for (int f = 0; f < kRobotEquipSlots; ++f)
        for (int i = 0; i < kSlots; ++i)
            m_aiRobotEquipItem[f][i] = other.m_aiRobotEquipItem[f][i];
    for (int i = 0; i < kSlots; ++i)
        m_asName[i] = other.m_asName[i];
    return *this;
}

template <class A>
void TEgMsgPlayerData::Fields(A& a)
{
    // An empty slot carries only its zero id. A read fills the prototype in place, so it starts clean:
    // an empty slot, or one a failed read reached, must not keep the previous list's character.
    if constexpr (A::kReading)
        Clear();
    // A stream that goes bad ends the loop, and on a read the slots not yet reached stay cleared.
    for (int i = 0; i < kSlots && a.Good(); ++i)
    {
        a.Int(m_aiList[kFieldID][i], kListBits[kFieldID]);
        // Reader and writer test the same id, so they skip the same fields and stay in step. A
        // used slot goes on with 12 more list values, 8 + 9 = 17 equipment values and the name.
        if (m_aiList[kFieldID][i] == 0)
            continue;
        for (int f = 1; f < kListFields; ++f)
            a.Int(m_aiList[f][i], kListBits[f]);
        for (auto& item : m_aiEquipItem)
            a.Int(item[i], 32);
        for (auto& item : m_aiRobotEquipItem)
            a.Int(item[i], 32);
        a.Str(m_asName[i]);
    }
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgPlayerData, FALSE)

// ---------------------------------------------------------------------------------------------------------
// Choice of a character and the region hand-over

template <class A>
void TEgMsgSelectedChar::Fields(A& a)
{
    a.Int(m_iReserved, 32);
    a.Int(m_iSlot, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgSelectedChar, FALSE)

template <class A>
void TEgMsgChangeRgn::Fields(A& a)
{
    a.Int(m_iOID, 32);
    a.Int(m_iLoginCode, 32);
    a.Int(m_iRegionID, 32);
    a.Str(m_sRgnIP);
    a.Int(m_iRgnPort, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgChangeRgn, FALSE)

template <class A>
void TEgMsgSelectedCharError::Fields(A& a)
{
    a.Int(m_iErrorCode, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgSelectedCharError, FALSE)

// ---------------------------------------------------------------------------------------------------------
// Creation and deletion

template <class A>
void TEgMsgCreatePlayer::Fields(A& a)
{
    a.Str(m_sName);
    // Three bits give eight values, enough for the slots 0 to 5. The attributes further down have
    // four bits each, so 16 values.
    a.Int(m_iSlot, 3);
    a.Int(m_iSex, 1);
    a.Int(m_iHair, 7);
    a.Int(m_iFace, 5);
    a.Int(m_iBasicAttr3, 4);
    a.Int(m_iBasicAttr4, 4);
    a.Int(m_iBasicAttr6, 4);
    a.Int(m_iBasicAttr1, 4);
    a.Int(m_iBasicAttr2, 4);
    a.Int(m_iBasicAttr5, 4);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgCreatePlayer, FALSE)

template <class A>
void TEgMsgCreatePlayerRslt::Fields(A& a)
{
    a.Int(m_iResult, 3);
    a.Int(m_iPlayerID, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgCreatePlayerRslt, FALSE)

template <class A>
void TEgMsgDeletePlayer::Fields(A& a)
{
    a.Int(m_iSlot, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgDeletePlayer, FALSE)

template <class A>
void TEgMsgDeletePlayerRslt::Fields(A& a)
{
    a.Int(m_iResult, 3);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgDeletePlayerRslt, FALSE)

template <class A>
void TEgMsgAskCreatePlayer::Fields(A& a)
{
    a.Int(m_iSlot, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgAskCreatePlayer, FALSE)

template <class A>
void TEgMsgAskCreatePlayerRslt::Fields(A& a)
{
    a.Int(m_iSlot, 3);
    // Sent with the slot, so the answer itself tells which slot it is for.
    a.Int(m_iGranted, 1);
}
TCT_MSG_FIELDS_SERIALIZE(TEgMsgAskCreatePlayerRslt, FALSE)
