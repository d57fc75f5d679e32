/*
 * Saves and loads binary records of scene objects, one class per object kind, and the elements of
 * a partition tree that leads a point to a leaf index. Each kind handles its base's fields first
 * and then its own, and Read must follow the order of Write exactly, because nothing written here
 * marks where a field begins. When a list is loaded, CreateFromFile reads a type word and gets a
 * matching element from MSnDominator, whose Read then fills it. A record that cannot be used sends
 * the stream to its end, and ReadObjectList drops the whole list if one element is marked bad.
 */
#include "WLib/MSnObjectListData.h"

#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnStreamWords.h"

#include <cstring>
#include <new>
#include <string>

using namespace msn_stream;

namespace
{
// Bytes from the stream's position to its end, or -1 when it cannot seek.
long BytesLeft(FILE* pFile)
{
    long lPos = std::ftell(pFile);
    if (lPos < 0 || std::fseek(pFile, 0, SEEK_END) != 0)
        return -1;
    long lEnd = std::ftell(pFile);
    // The position is put back so that the caller reads on where it was: at byte 100 of a 500-byte
    // file the result is 400 and the next read still starts at 100.
    std::fseek(pFile, lPos, SEEK_SET);
    return lEnd < lPos ? -1 : lEnd - lPos;
}

// Leaves the stream at its end with the end-of-file mark set, so that the list loader stops.
void SkipToEnd(FILE* pFile)
{
    // A seek clears the end-of-file mark, so it takes the failed read after it to set the mark.
    std::fseek(pFile, 0, SEEK_END);
    (void)std::fgetc(pFile);
}

// A non-null pfSpotCone puts three more floats between the range and the flicker period. ReadLight
// must be called with the same choice, or the cone values would be taken for flicker values.
void WriteLight(FILE* pFile, const MSnLightRecordValues& l, const float* pfSpotCone)
{
    for (float f : l.m_fColor)
        WriteFloat(pFile, f);
    WriteFloat(pFile, l.m_fIntensity);
    WriteFloat(pFile, l.m_fRange);
    if (pfSpotCone)
        for (int i = 0; i < 3; ++i)
            WriteFloat(pFile, pfSpotCone[i]);
    WriteInt(pFile, l.m_iFlickerPeriod);
    WriteFloat(pFile, l.m_fFlickerMin);
    WriteFloat(pFile, l.m_fFlickerMax);
}

void ReadLight(FILE* pFile, MSnLightRecordValues& l, float* pfSpotCone)
{
    for (float& f : l.m_fColor)
        f = ReadFloat(pFile);
    l.m_fIntensity = ReadFloat(pFile);
    l.m_fRange = ReadFloat(pFile);
    if (pfSpotCone)
        for (int i = 0; i < 3; ++i)
            pfSpotCone[i] = ReadFloat(pFile);
    l.m_iFlickerPeriod = ReadInt(pFile);
    l.m_fFlickerMin = ReadFloat(pFile);
    l.m_fFlickerMax = ReadFloat(pFile);
}
} // namespace

MSnObjectListData::MSnObjectListData()
    : m_iObjectType(-1), m_fMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, m_iSolidObjOffset(0),
      m_iSolidObjFileNumber(-1), m_szFileName{}, m_szNodeName{}, m_fBoundSizeX(20.0f), m_fBoundSizeY(20.0f),
      m_fBoundSizeZ(20.0f), m_fBoundOffset{}, piBelongRoom(nullptr), m_bSpanRooms(1), m_bRoomBound(1), m_bDynamic(0),
      m_iSolidObjFileNumber2(-1), m_iSolidObjOffset2(0), m_bSolidObjFile2Enabled(0), m_bReadOK(TRUE)
{
    // The key is the address of the field, so the type set later by a derived constructor or by
    // Read is seen without updating the key.
    m_pName = &m_iObjectType;
}

MSnObjectListData::~MSnObjectListData()
{
    delete[] piBelongRoom;
}

// Slot 0 holds the count and the indices follow: rooms 4 and 7 are kept as {2, 4, 7}. Having no
// rooms is a null pointer, not an array with a zero count. The old array is freed first, so
// piRooms must not point into it.
void MSnObjectListData::SetBelongRoom(const int* piRooms, int iCount)
{
    delete[] piBelongRoom;
    piBelongRoom = nullptr;
    if (iCount <= 0)
        return;
    piBelongRoom = new int[static_cast<size_t>(iCount) + 1];
    piBelongRoom[0] = iCount;
    for (int i = 0; i < iCount; ++i)
        piBelongRoom[i + 1] = piRooms[i];
}

const char* MSnObjectListData::GetFileName()
{
    return m_szFileName;
}

void MSnObjectListData::WriteKey(FILE* pFile)
{
    WriteInt(pFile, m_iObjectType);
}

void MSnObjectListData::Write(FILE* pFile)
{
    m_CtlParam.Write(pFile);
    WriteInt(pFile, m_iObjectType);
    for (float f : m_fMatrix)
        WriteFloat(pFile, f);
    // Saving changes the element too: the stored name loses its folder and extension, so
    // "maps/tree.mdl" stays "tree" afterwards.
    SplitPath(m_szFileName, nullptr, m_szFileName, nullptr);
    WriteName(pFile, m_szFileName);
    WriteInt(pFile, m_iSolidObjOffset);
    WriteName(pFile, m_szNodeName);
    // The loop runs up to and including the count, because slot 0 is the count itself: {2, 4, 7}
    // writes three ints. A null array writes a single 0, which Read turns back into null.
    if (piBelongRoom)
        for (int i = 0; i <= piBelongRoom[0]; ++i)
            WriteInt(pFile, piBelongRoom[i]);
    else
        WriteInt(pFile, 0);
    WriteFloat(pFile, m_fBoundSizeX);
    WriteFloat(pFile, m_fBoundSizeY);
    WriteFloat(pFile, m_fBoundSizeZ);
    for (float f : m_fBoundOffset)
        WriteFloat(pFile, f);
    WriteInt(pFile, m_bSpanRooms);
    WriteInt(pFile, m_bRoomBound);
    WriteInt(pFile, m_bDynamic);
    WriteInt(pFile, m_iSolidObjOffset2);
    WriteInt(pFile, m_bSolidObjFile2Enabled);
    WriteInt(pFile, m_iSolidObjFileNumber);
    WriteInt(pFile, m_iSolidObjFileNumber2);
}

void MSnObjectListData::Read(FILE* pFile)
{
    m_CtlParam.Read(pFile);
    m_iObjectType = ReadInt(pFile);
    for (float& f : m_fMatrix)
        f = ReadFloat(pFile);
    ReadName(pFile, m_szFileName);
    m_iSolidObjOffset = ReadInt(pFile);
    SplitPath(m_szFileName, nullptr, m_szFileName, nullptr);
    ReadName(pFile, m_szNodeName);
    // An element can be read again over old contents. Setting the pointer to null also matters for
    // the early return below, after which the destructor still deletes it.
    delete[] piBelongRoom;
    piBelongRoom = nullptr;
    const int iCount = ReadInt(pFile);
    if (iCount > 0)
    {
        // The indices must be in the file before anything is allocated for them.
        const long lLeft = BytesLeft(pFile);
        // Each index takes 4 bytes, so a count of 3 with 10 bytes left is refused. The product is
        // formed in 64 bits because a large count times 4 would overflow an int. The -1 for a
        // stream that cannot seek is refused as well.
        if (lLeft < 0 || static_cast<int64_t>(iCount) * 4 > lLeft)
        {
            debug_out.DisplayMsg(1, 1, "MSnObjectListData::Read() error !", "bad room count (%d)", iCount);
            // A derived Read carries on after this return and reads at the end of the stream, so
            // the flag is what lets ReadObjectList recognise the element as bad.
            m_bReadOK = FALSE;
            SkipToEnd(pFile);
            return;
        }
        piBelongRoom = new int[static_cast<size_t>(iCount) + 1];
        piBelongRoom[0] = iCount;
        for (int i = 1; i <= iCount; ++i)
            piBelongRoom[i] = ReadInt(pFile);
    }
    m_fBoundSizeX = ReadFloat(pFile);
    m_fBoundSizeY = ReadFloat(pFile);
    m_fBoundSizeZ = ReadFloat(pFile);
    for (float& f : m_fBoundOffset)
        f = ReadFloat(pFile);
    m_bSpanRooms = ReadInt(pFile);
    m_bRoomBound = ReadInt(pFile);
    m_bDynamic = ReadInt(pFile);
    m_iSolidObjOffset2 = ReadInt(pFile);
    m_bSolidObjFile2Enabled = ReadInt(pFile);
    m_iSolidObjFileNumber = ReadInt(pFile);
    m_iSolidObjFileNumber2 = ReadInt(pFile);
}

// Splits at the last separator and at the first dot of the name after it: "maps/old/tree.a.mdl"
// gives folder "maps/old/", base name "tree" and extension "a.mdl". The folder keeps its separator
// and the extension comes without its dot. Each output may be null if not wanted; otherwise it
// needs room for its part and the closing zero.
void MSnObjectListData::SplitPath(const char* pPath, char* pFolder, char* pBaseName, char* pExtension)
{
    // Working on a copy lets an output be the input buffer itself, as Write and Read do with
    // m_szFileName. A null path counts as empty.
    const std::string sPath(pPath ? pPath : "");
    const size_t nLength = sPath.size();
    size_t nNameStart = 0;
    size_t nDot = std::string::npos;
    for (size_t i = nLength; i > 0; --i)
    {
        const char c = sPath[i - 1];
        if (c == '\\' || c == '/')
        {
            nNameStart = i;
            break;
        }
        // There is no break here, so a dot further left replaces the one found before. Dots in
        // folder names are not reached, because the scan ends at the separator.
        if (c == '.')
            nDot = i - 1;
    }
    const size_t nNameEnd = nDot == std::string::npos ? nLength : nDot;
    if (pFolder)
        std::strcpy(pFolder, sPath.substr(0, nNameStart).c_str());
    if (pBaseName)
        std::strcpy(pBaseName, sPath.substr(nNameStart, nNameEnd - nNameStart).c_str());
    if (pExtension)
        std::strcpy(pExtension, nDot == std::string::npos ? "" : sPath.substr(nDot + 1).c_str());
}

GUtListData* MSnObjectListData::CreateFromFile(FILE* pFile)
{
    unsigned char ab[4];
    // Fewer than four bytes means that no further element follows, and null is returned without
    // moving the stream.
    if (std::fread(ab, 1, 4, pFile) != 4)
        return nullptr;
    // The type is put together from little-endian bytes, so it does not depend on the byte order
    // of the machine.
    MSnObjectListData* pData = MSnDominator::NewObjectListData(static_cast<int>(GUtGetLE32(ab)));
    if (!pData)
        SkipToEnd(pFile);
    return pData;
}

BOOL MSnObjectListData::ReadObjectList(GUtLList* pList, FILE* pFile)
{
    if (!pList || !pFile)
        return FALSE;
    pList->Clear();
    BOOL bOK = pList->Read(CreateFromFile, pFile);
    // Read on an element returns nothing, so refusals are collected from the flags after loading.
    // The test of bOK ends the walk at the first bad element, or before it starts if loading
    // failed.
    for (GUtListData* p = pList->GetFirst(); bOK && p; p = pList->GetNext())
        if (!static_cast<MSnObjectListData*>(p)->IsReadOK())
            bOK = FALSE;
    if (!bOK)
    {
        debug_out.DisplayMsg(1, 1, "MSnObjectListData::ReadObjectList() error !", "object list refused");
        // All or nothing: the caller gets either the complete list or an empty one, never the
        // elements read before the failure.
        pList->Clear();
    }
    return bOK;
}

// Kinds.

MSnGhostListData::MSnGhostListData() : m_iGhostType(0), m_iParam{}
{
    // Replaces the -1 from the base constructor, which has already run.
    m_iObjectType = MX_OBJTYPE_GHOST;
}

void MSnGhostListData::Write(FILE* pFile)
{
    MSnObjectListData::Write(pFile);
    WriteInt(pFile, m_iGhostType);
    for (int i : m_iParam)
        WriteInt(pFile, i);
}

void MSnGhostListData::Read(FILE* pFile)
{
    MSnObjectListData::Read(pFile);
    m_iGhostType = ReadInt(pFile);
    for (int& i : m_iParam)
        i = ReadInt(pFile);
}

MSnTriggerListData::MSnTriggerListData()
    : m_iTriggerType(0), m_iParam1(0), m_iParam2(0), m_fParam3(0.0f), m_fParam4(0.0f), m_iParam5(0), m_iParam6(0),
      m_iParam7(0), m_fParam8(0.0f), m_fParam9(0.0f), m_fParam10(0.0f), m_fConeAngle1(0.0f), m_fConeAngle2(0.0f)
{
    m_iObjectType = MX_OBJTYPE_TRIGGER;
}

// Parameters 3, 4 and 8 to 10 are floats and the others ints. Read must keep the same type in each
// place, since the bytes of a float read as an int give a different number.
void MSnTriggerListData::Write(FILE* pFile)
{
    MSnObjectListData::Write(pFile);
    WriteInt(pFile, m_iTriggerType);
    WriteInt(pFile, m_iParam1);
    WriteInt(pFile, m_iParam2);
    WriteFloat(pFile, m_fParam3);
    WriteFloat(pFile, m_fParam4);
    WriteInt(pFile, m_iParam5);
    WriteInt(pFile, m_iParam6);
    WriteInt(pFile, m_iParam7);
    WriteFloat(pFile, m_fParam8);
    WriteFloat(pFile, m_fParam9);
    WriteFloat(pFile, m_fParam10);
    WriteFloat(pFile, m_fConeAngle1);
    WriteFloat(pFile, m_fConeAngle2);
}

void MSnTriggerListData::Read(FILE* pFile)
{
    MSnObjectListData::Read(pFile);
    m_iTriggerType = ReadInt(pFile);
    m_iParam1 = ReadInt(pFile);
    m_iParam2 = ReadInt(pFile);
    m_fParam3 = ReadFloat(pFile);
    m_fParam4 = ReadFloat(pFile);
    m_iParam5 = ReadInt(pFile);
    m_iParam6 = ReadInt(pFile);
    m_iParam7 = ReadInt(pFile);
    m_fParam8 = ReadFloat(pFile);
    m_fParam9 = ReadFloat(pFile);
    m_fParam10 = ReadFloat(pFile);
    m_fConeAngle1 = ReadFloat(pFile);
    m_fConeAngle2 = ReadFloat(pFile);
}

MSnModelListData::MSnModelListData() : m_iModelType(0), m_bUVAnimation(0), m_bTextureAnimation(0), m_bXOAnimation(0)
{
    // Holds for plain models only: the light and audio constructors run after this one and put in
    // their own type.
    m_iObjectType = MX_OBJTYPE_MODEL;
}

// The light and audio records begin with these fields, so a change here shifts the layout of those
// records as well.
void MSnModelListData::Write(FILE* pFile)
{
    MSnObjectListData::Write(pFile);
    WriteInt(pFile, m_iModelType);
    WriteInt(pFile, m_bUVAnimation);
    WriteInt(pFile, m_bTextureAnimation);
    WriteInt(pFile, m_bXOAnimation);
}

void MSnModelListData::Read(FILE* pFile)
{
    MSnObjectListData::Read(pFile);
    m_iModelType = ReadInt(pFile);
    m_bUVAnimation = ReadInt(pFile);
    m_bTextureAnimation = ReadInt(pFile);
    m_bXOAnimation = ReadInt(pFile);
}

MSnCreatureListData::MSnCreatureListData() : m_iStartPose(0), m_iReserved(0)
{
    m_iObjectType = MX_OBJTYPE_CREATURE;
}

void MSnCreatureListData::Write(FILE* pFile)
{
    MSnObjectListData::Write(pFile);
    WriteInt(pFile, m_iStartPose);
    WriteInt(pFile, m_iReserved);
}

void MSnCreatureListData::Read(FILE* pFile)
{
    MSnObjectListData::Read(pFile);
    m_iStartPose = ReadInt(pFile);
    // Nothing here uses the value, but it must be read so that the stream stands at the end of the
    // record.
    m_iReserved = ReadInt(pFile);
}

MSnGateListData::MSnGateListData() : m_bGateShow(0)
{
    m_iObjectType = MX_OBJTYPE_GATE;
}

void MSnGateListData::Write(FILE* pFile)
{
    MSnObjectListData::Write(pFile);
    WriteInt(pFile, m_bGateShow);
}

void MSnGateListData::Read(FILE* pFile)
{
    MSnObjectListData::Read(pFile);
    m_bGateShow = ReadInt(pFile);
}

MSnSpaceListData::MSnSpaceListData() : m_szSceneName{}
{
    m_iObjectType = MX_OBJTYPE_SPACE;
}

void MSnSpaceListData::Write(FILE* pFile)
{
    MSnObjectListData::Write(pFile);
    WriteName(pFile, m_szSceneName);
}

void MSnSpaceListData::Read(FILE* pFile)
{
    MSnObjectListData::Read(pFile);
    ReadName(pFile, m_szSceneName);
}

MSnDirectionLightListData::MSnDirectionLightListData()
{
    m_iObjectType = MX_OBJTYPE_DIRECTION_LIGHT;
}

void MSnDirectionLightListData::Write(FILE* pFile)
{
    MSnModelListData::Write(pFile);
    // Without a cone this record has the same layout as a point light's, and the type word tells
    // them apart.
    WriteLight(pFile, m_Light, nullptr);
}

void MSnDirectionLightListData::Read(FILE* pFile)
{
    MSnModelListData::Read(pFile);
    ReadLight(pFile, m_Light, nullptr);
}

MSnPointLightListData::MSnPointLightListData()
{
    m_iObjectType = MX_OBJTYPE_POINT_LIGHT;
}

void MSnPointLightListData::Write(FILE* pFile)
{
    MSnModelListData::Write(pFile);
    WriteLight(pFile, m_Light, nullptr);
}

void MSnPointLightListData::Read(FILE* pFile)
{
    MSnModelListData::Read(pFile);
    ReadLight(pFile, m_Light, nullptr);
}

MSnSpotLightListData::MSnSpotLightListData() : m_fSpotCone{60.0f, 120.0f, 0.5f}
{
    m_iObjectType = MX_OBJTYPE_SPOT_LIGHT;
}

void MSnSpotLightListData::Write(FILE* pFile)
{
    MSnModelListData::Write(pFile);
    // The cone goes into the middle of the light values rather than after them, which is why it is
    // handed to WriteLight instead of being written here.
    WriteLight(pFile, m_Light, m_fSpotCone);
}

void MSnSpotLightListData::Read(FILE* pFile)
{
    MSnModelListData::Read(pFile);
    ReadLight(pFile, m_Light, m_fSpotCone);
}

MSn3DAudioListData::MSn3DAudioListData()
    : m_fConeInnerAngle(360.0f), m_fConeOuterAngle(360.0f), m_fMinDistance(100.0f), m_fMaxDistance(1000.0f),
      m_fConeOutsideVolume(0.5f), m_szSoundFile{}
{
    m_iObjectType = MX_OBJTYPE_3DAUDIO;
}

void MSn3DAudioListData::Write(FILE* pFile)
{
    MSnModelListData::Write(pFile);
    WriteFloat(pFile, m_fConeInnerAngle);
    WriteFloat(pFile, m_fConeOuterAngle);
    WriteFloat(pFile, m_fMinDistance);
    WriteFloat(pFile, m_fMaxDistance);
    WriteFloat(pFile, m_fConeOutsideVolume);
    WriteName(pFile, m_szSoundFile);
}

void MSn3DAudioListData::Read(FILE* pFile)
{
    MSnModelListData::Read(pFile);
    m_fConeInnerAngle = ReadFloat(pFile);
    m_fConeOuterAngle = ReadFloat(pFile);
    m_fMinDistance = ReadFloat(pFile);
    m_fMaxDistance = ReadFloat(pFile);
    m_fConeOutsideVolume = ReadFloat(pFile);
    ReadName(pFile, m_szSoundFile);
}

MSnSFXListData::MSnSFXListData() : m_szEffectFile{}
{
    m_iObjectType = MX_OBJTYPE_SFX;
}

void MSnSFXListData::Write(FILE* pFile)
{
    // Built directly on the object record, so no model fields come before the effect name, unlike
    // in the audio record.
    MSnObjectListData::Write(pFile);
    WriteName(pFile, m_szEffectFile);
}

void MSnSFXListData::Read(FILE* pFile)
{
    MSnObjectListData::Read(pFile);
    ReadName(pFile, m_szEffectFile);
}

// Partition elements.

MSnPartitionElement::MSnPartitionElement() : m_iSplitKind(0), m_abValue{}
{
    // The four bytes hold either a split value or a leaf index, and m_iSplitKind tells which: 0
    // marks a leaf, 1 to 3 a split on that axis.
    m_pKey = m_abValue;
}

void MSnPartitionElement::Write(FILE* pFile)
{
    GUtBTreeElement::Write(pFile);
    WriteInt(pFile, m_iSplitKind);
    // The bytes are already little-endian, so they go out as they are, whichever meaning they
    // have.
    std::fwrite(m_abValue, 1, 4, pFile);
}

void MSnPartitionElement::Read(FILE* pFile)
{
    GUtBTreeElement::Read(pFile);
    m_iSplitKind = ReadInt(pFile);
    // A short read may have filled some of the bytes; clearing all four avoids a value mixed from
    // old and new ones.
    if (std::fread(m_abValue, 1, 4, pFile) != 4)
        std::memset(m_abValue, 0, 4);
}

// Meaningful only for a split element; on a leaf it would read the index bits as a float.
float MSnPartitionElement::SplitValue() const
{
    return GUtGetLEFloat(m_abValue);
}

int MSnPartitionElement::LeafIndex() const
{
    return static_cast<int>(GUtGetLE32(m_abValue));
}

// iKind has to be 1 to 3. With 0 the element would count as a leaf and the float bits as its
// index: 1.0 would become leaf 1065353216.
void MSnPartitionElement::SetSplit(int iKind, float fValue)
{
    m_iSplitKind = iKind;
    GUtPutLEFloat(m_abValue, fValue);
}

void MSnPartitionElement::SetLeaf(int iIndex)
{
    m_iSplitKind = 0;
    GUtPutLE32(m_abValue, static_cast<uint32_t>(iIndex));
}

GUtBTreeElement* MSnPartitionElement::CreateFromFile(FILE*)
{
    // The stream is left alone, since Read fills the element afterwards. Descend casts the tree's
    // elements to this class, so its trees must be built from this type.
    return new MSnPartitionElement;
}

// Follows a single path from the root to a leaf and returns its index, or -1 if the tree is empty,
// a child is missing or the point lies outside the leaf's box. It does not go back to try another
// branch.
int MSnPartitionElement::Descend(const GUtBTree& tree, const float* pfPoint,
                                 const std::function<BOOL(int iIndex, float* pfBox)>& pfnBox)
{
    const GUtBTreeElement* p = tree.GetRoot();
    while (p)
    {
        const MSnPartitionElement* e = static_cast<const MSnPartitionElement*>(p);
        if (e->m_iSplitKind == 0)
        {
            float afBox[6];
            const int iIndex = e->LeafIndex();
            // The callback must fill all six floats when it returns TRUE, as afBox starts
            // uninitialised: the three minimums first, then the three maximums.
            if (!pfnBox(iIndex, afBox))
                return -1;
            for (int i = 0; i < 3; ++i)
                if (pfPoint[i] < afBox[i] || pfPoint[i] > afBox[3 + i])
                    return -1;
            return iIndex;
        }
        // A split kind outside the three axes names no coordinate: nothing is found.
        if (e->m_iSplitKind < 1 || e->m_iSplitKind > 3)
            return -1;
        // A point exactly on the split goes left: with kind 1 and value 10, x = 10 takes the left
        // child and x = 10.5 the right. Kinds count from 1 and coordinates from 0, hence the - 1.
        p = e->SplitValue() >= pfPoint[e->m_iSplitKind - 1] ? p->m_pLeft : p->m_pRight;
    }
    return -1;
}
