/*
 * Turns messages into link payload bytes and back through a bit stream, and holds the clone list
 * and destruction count that the test classes report to.
 */
#include "TestMessages.h"

#include "KLib/Utility/GUtSerializable.h"

std::vector<unsigned char> WriteLinkPayload(GUtMsg& msg)
{
    GUtMemoryStream s(32768, TRUE);
    s.WriteInt(msg.GetTypeID(), GUtSerializable::TypeIDBits());
    msg.SerializeTo(&s);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.GetBuffer());
    // Bits are rounded up to whole bytes: 28 bits give (28 + 7) / 8 = 4.
    return std::vector<unsigned char>(p, p + (s.GetBitSize() + 7) / 8);
}

BOOL ReadLinkPayload(GUtMsg& target, const std::vector<unsigned char>& payload)
{
    std::vector<char> keep(payload.begin(), payload.end());
    // The spare zero bytes stay outside the size told to the stream.
    keep.resize(keep.size() + 8, 0);
    GUtMemoryStream s(keep.data(), (int)payload.size());
    int iID = 0;
    if (!s.ReadInt(iID, GUtSerializable::TypeIDBits()) || iID != target.GetTypeID())
        return FALSE;
    return target.SerializeFrom(&s);
}

std::vector<int>& TestMsgLog::Clones()
{
    static std::vector<int> s_Clones;
    return s_Clones;
}

int& TestMsgLog::Destroyed()
{
    static int s_iDestroyed = 0;
    return s_iDestroyed;
}

void TestMsgLog::Clear()
{
    Clones().clear();
    Destroyed() = 0;
}
