#include "Brookfen/Login/TEgMsg.h"

#include "KLib/Utility/GUtStream.h"

void TEgMsgCheck::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iFirst, 32);
    pStream->WriteInt(m_iSecond, 32);
    pStream->WriteInt(m_iThird, 32);
    pStream->WriteInt(m_iAccountID, 32);
    pStream->WriteInt(m_iLoginCode, 32);
}

BOOL TEgMsgCheck::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iFirst, 32) && pStream->ReadInt(m_iSecond, 32) &&
           pStream->ReadInt(m_iThird, 32) && pStream->ReadInt(m_iAccountID, 32) &&
           pStream->ReadInt(m_iLoginCode, 32);
}

void TEgMsgCheckResult::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iResult, 32);
}

BOOL TEgMsgCheckResult::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iResult, 32);
}

// ---------------------------------------------------------------------------------------------------------
// Character list

namespace
{
// Widths of list fields 0 to 12 on the wire.
const int kListBits[TEgMsgPlayerData::kListFields] = {25, 2, 4, 8, 8, 8, 8, 8, 8, 8, 8, 7, 5};
} // namespace

TEgMsgPlayerData::TEgMsgPlayerData()
{
    Clear();
}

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

void TEgMsgPlayerData::SerializeTo(GUtStream* pStream)
{
    for (int i = 0; i < kSlots; ++i)
    {
        pStream->WriteInt(m_aiList[kFieldID][i], kListBits[kFieldID]);
        if (m_aiList[kFieldID][i] == 0)
            continue;
        for (int f = 1; f < kListFields; ++f)
            pStream->WriteInt(m_aiList[f][i], kListBits[f]);
        for (int e = 0; e < kEquipSlots; ++e)
            pStream->WriteInt(m_aiEquipItem[e][i], 32);
        for (int e = 0; e < kRobotEquipSlots; ++e)
            pStream->WriteInt(m_aiRobotEquipItem[e][i], 32);
        pStream->WriteString(m_asName[i], 32);
    }
}

BOOL TEgMsgPlayerData::SerializeFrom(GUtStream* pStream)
{
    // The prototype is filled in place: an empty slot, or one a failed read reached, must not keep the
    // previous list's character.
    Clear();
    for (int i = 0; i < kSlots; ++i)
    {
        if (!pStream->ReadInt(m_aiList[kFieldID][i], kListBits[kFieldID]))
            return FALSE;
        if (m_aiList[kFieldID][i] == 0)
            continue;
        for (int f = 1; f < kListFields; ++f)
            if (!pStream->ReadInt(m_aiList[f][i], kListBits[f]))
                return FALSE;
        for (int e = 0; e < kEquipSlots; ++e)
            if (!pStream->ReadInt(m_aiEquipItem[e][i], 32))
                return FALSE;
        for (int e = 0; e < kRobotEquipSlots; ++e)
            if (!pStream->ReadInt(m_aiRobotEquipItem[e][i], 32))
                return FALSE;
        if (!pStream->ReadString(m_asName[i], 32))
            return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Choice of a character and the region hand-over

void TEgMsgSelectedChar::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iReserved, 32);
    pStream->WriteInt(m_iSlot, 32);
}

BOOL TEgMsgSelectedChar::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iReserved, 32) && pStream->ReadInt(m_iSlot, 32);
}

void TEgMsgChangeRgn::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iOID, 32);
    pStream->WriteInt(m_iLoginCode, 32);
    pStream->WriteInt(m_iRegionID, 32);
    pStream->WriteString(m_sRgnIP, 32);
    pStream->WriteInt(m_iRgnPort, 32);
}

BOOL TEgMsgChangeRgn::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iOID, 32) && pStream->ReadInt(m_iLoginCode, 32) &&
           pStream->ReadInt(m_iRegionID, 32) && pStream->ReadString(m_sRgnIP, 32) &&
           pStream->ReadInt(m_iRgnPort, 32);
}

void TEgMsgSelectedCharError::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iErrorCode, 32);
}

BOOL TEgMsgSelectedCharError::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iErrorCode, 32);
}

// ---------------------------------------------------------------------------------------------------------
// Creation and deletion

void TEgMsgCreatePlayer::SerializeTo(GUtStream* pStream)
{
    pStream->WriteString(m_sName, 32);
    pStream->WriteInt(m_iSlot, 3);
    pStream->WriteInt(m_iSex, 1);
    pStream->WriteInt(m_iHair, 7);
    pStream->WriteInt(m_iFace, 5);
    pStream->WriteInt(m_iBasicAttr3, 4);
    pStream->WriteInt(m_iBasicAttr4, 4);
    pStream->WriteInt(m_iBasicAttr6, 4);
    pStream->WriteInt(m_iBasicAttr1, 4);
    pStream->WriteInt(m_iBasicAttr2, 4);
    pStream->WriteInt(m_iBasicAttr5, 4);
}

BOOL TEgMsgCreatePlayer::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadString(m_sName, 32) && pStream->ReadInt(m_iSlot, 3) && pStream->ReadInt(m_iSex, 1) &&
           pStream->ReadInt(m_iHair, 7) && pStream->ReadInt(m_iFace, 5) && pStream->ReadInt(m_iBasicAttr3, 4) &&
           pStream->ReadInt(m_iBasicAttr4, 4) && pStream->ReadInt(m_iBasicAttr6, 4) &&
           pStream->ReadInt(m_iBasicAttr1, 4) && pStream->ReadInt(m_iBasicAttr2, 4) &&
           pStream->ReadInt(m_iBasicAttr5, 4);
}

void TEgMsgCreatePlayerRslt::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iResult, 3);
    pStream->WriteInt(m_iPlayerID, 32);
}

BOOL TEgMsgCreatePlayerRslt::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iResult, 3) && pStream->ReadInt(m_iPlayerID, 32);
}

void TEgMsgDeletePlayer::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iSlot, 32);
}

BOOL TEgMsgDeletePlayer::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iSlot, 32);
}

void TEgMsgDeletePlayerRslt::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iResult, 3);
}

BOOL TEgMsgDeletePlayerRslt::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iResult, 3);
}

void TEgMsgAskCreatePlayer::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iSlot, 32);
}

BOOL TEgMsgAskCreatePlayer::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iSlot, 32);
}

void TEgMsgAskCreatePlayerRslt::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iSlot, 3);
    pStream->WriteInt(m_iGranted, 1);
}

BOOL TEgMsgAskCreatePlayerRslt::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iSlot, 3) && pStream->ReadInt(m_iGranted, 1);
}
