#pragma once
// An independent writer of the scene files' object records and object-list files, laid out from the
// record field table word by word (not through the product's records), so that a layout mistake shared
// with the product's writer still fails. Counts and names can be made hostile on purpose.
#include "XoFixtures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qmtest
{
struct ObjCtlParam
{
    int32_t iA = -1, iB = -1, iC = -1;
    int32_t iV1 = 0, iV2 = 0;
    float fV3 = 0, fV4 = 0;
    int32_t iV5 = 0, iV6 = 0, iV7 = 0;
    float fV8 = 0, fV9 = 0, fV10 = 0;
    int32_t iV11 = 0;
};
// 56 bytes: A, B, C, value 11, values 1 to 10.
void WriteObjCtlParam(XoBytes& out, const ObjCtlParam& c);

struct ObjField
{
    enum Kind
    {
        Int,
        Float,
        Name
    } kind = Int;
    int32_t i = 0;
    float f = 0;
    std::string s;
};
ObjField RecInt(int32_t i);
ObjField RecFloat(float f);
// 100 bytes: the text, then zeros; a longer text is cut at 100 bytes with no terminator.
ObjField RecName(const std::string& s);

struct ObjRecord
{
    ObjCtlParam ctl;
    int32_t iKind = -1;
    float afMatrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::string sFileName;
    int32_t iSolidOffset = 0;
    std::string sNodeName;
    std::vector<int32_t> rooms;
    // Written in place of rooms.size() when not kXoGiven.
    int32_t iRoomCount = kXoGiven;
    float afBound[3] = {20, 20, 20};
    float afBoundOffset[3] = {0, 0, 0};
    int32_t iSpanRooms = 1, iRoomBound = 1, iDynamic = 0, iSolidOffset2 = 0, iFile2Enabled = 0;
    int32_t iSolidFile = -1, iSolidFile2 = -1;
    // The kind's extra fields in table order.
    std::vector<ObjField> extra;

    void Write(XoBytes& out) const;
};

// An object-list file: count, every kind word, every record. iCount kXoGiven: the number of records.
std::vector<uint8_t> ObjectListFile(const std::vector<ObjRecord>& records, int32_t iCount = kXoGiven);
} // namespace qmtest
