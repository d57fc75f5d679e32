/*
 * Lays out object records and object-list files field by field in memory, with no file access. The
 * Rec helpers tag a value with its kind, and Write uses that tag to choose the bytes for each
 * extra field.
 */
#include "ObjectRecordFixtures.h"

namespace qmtest
{
namespace
{
void WriteName100(XoBytes& out, const std::string& s)
{
    for (size_t i = 0; i < 100; ++i)
        out.U8(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
}
} // namespace

void WriteObjCtlParam(XoBytes& out, const ObjCtlParam& c)
{
    // Value 11 goes before values 1 to 10, unlike the order in the struct.
    out.I32(c.iA).I32(c.iB).I32(c.iC).I32(c.iV11);
    out.I32(c.iV1).I32(c.iV2).F32(c.fV3).F32(c.fV4).I32(c.iV5).I32(c.iV6).I32(c.iV7);
    out.F32(c.fV8).F32(c.fV9).F32(c.fV10);
}

ObjField RecInt(int32_t i)
{
    ObjField f;
    f.kind = ObjField::Int;
    f.i = i;
    return f;
}

ObjField RecFloat(float fValue)
{
    ObjField f;
    f.kind = ObjField::Float;
    f.f = fValue;
    return f;
}

ObjField RecName(const std::string& s)
{
    ObjField f;
    f.kind = ObjField::Name;
    f.s = s;
    return f;
}

// The fixed fields take 368 bytes. Each room adds 4, and each extra field adds 4 for a number or
// 100 for a name, so a record with two rooms and one extra name is 476 bytes long.
void ObjRecord::Write(XoBytes& out) const
{
    WriteObjCtlParam(out, ctl);
    out.I32(iKind);
    for (float f : afMatrix)
        out.F32(f);
    WriteName100(out, sFileName);
    out.I32(iSolidOffset);
    WriteName100(out, sNodeName);
    // Only the number changes when a count is given; the room words that follow are still those in
    // rooms.
    out.I32(iRoomCount != kXoGiven ? iRoomCount : static_cast<int32_t>(rooms.size()));
    for (int32_t r : rooms)
        out.I32(r);
    for (float f : afBound)
        out.F32(f);
    for (float f : afBoundOffset)
        out.F32(f);
    out.I32(iSpanRooms).I32(iRoomBound).I32(iDynamic).I32(iSolidOffset2).I32(iFile2Enabled);
    out.I32(iSolidFile).I32(iSolidFile2);
    for (const ObjField& f : extra)
    {
        if (f.kind == ObjField::Int)
            out.I32(f.i);
        else if (f.kind == ObjField::Float)
            out.F32(f.f);
        else
            WriteName100(out, f.s);
    }
}

std::vector<uint8_t> ObjectListFile(const std::vector<ObjRecord>& records, int32_t iCount)
{
    XoBytes out;
    out.I32(iCount != kXoGiven ? iCount : static_cast<int32_t>(records.size()));
    // All kind words come before the first record, and each record then repeats its own kind.
    for (const ObjRecord& r : records)
        out.I32(r.iKind);
    for (const ObjRecord& r : records)
        r.Write(out);
    return out.m_Bytes;
}
} // namespace qmtest
