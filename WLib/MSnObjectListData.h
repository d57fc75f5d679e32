#pragma once
// The object records of the scene files: one record per placed object, a common base and eleven kind
// classes, written and read as fixed-width fields. Also the element of the two partition trees with
// which a space finds the room and the block room of a point.
#include "KLib/Utility/GUtBTree.h"
#include "KLib/Utility/GUtLList.h"
#include "WLib/MSnDominator.h"

#include <cstdio>
#include <functional>

enum
{
    MX_OBJ_NAME_LENGTH = 100,
};

enum
{
    MX_OBJTYPE_GHOST = 0,
    MX_OBJTYPE_TRIGGER = 1,
    MX_OBJTYPE_MODEL = 2,
    MX_OBJTYPE_CREATURE = 3,
    MX_OBJTYPE_GATE = 4,
    MX_OBJTYPE_SPACE = 5,
    MX_OBJTYPE_DIRECTION_LIGHT = 6,
    MX_OBJTYPE_SPOT_LIGHT = 7,
    MX_OBJTYPE_POINT_LIGHT = 8,
    MX_OBJTYPE_3DAUDIO = 9,
    MX_OBJTYPE_SFX = 11,
};

class MSnObjectListData : public GUtListData
{
  public:
    MSnObjectListData();
    ~MSnObjectListData() override;
    MSnObjectListData(const MSnObjectListData&) = delete;
    MSnObjectListData& operator=(const MSnObjectListData&) = delete;

    // The kind word alone: what the reading side's factory needs.
    void WriteKey(FILE* pFile);
    void WriteHead(FILE* pFile) override { WriteKey(pFile); }
    // Reduces the file name to its base name in place before writing it.
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;
    virtual const char* GetFileName();

    // Reads one kind word and makes the empty record of that kind; null for a kind without a record
    // (the rest of the file is then skipped, so the list load fails).
    static GUtListData* CreateFromFile(FILE* pFile);
    // Empties pList, then reads a list file of records into it. FALSE, with an empty list, when a kind is
    // refused, a record is broken or the file ends early.
    static BOOL ReadObjectList(GUtLList* pList, FILE* pFile);
    // Each output may be null; each must hold strlen(pPath) + 1 bytes. The extension starts at the first
    // dot of the last path component. An output may be the path itself.
    static void SplitPath(const char* pPath, char* pFolder, char* pBaseName, char* pExtension);

    // Room membership: n rooms (n <= 0: none).
    void SetBelongRoom(const int* piRooms, int iCount);
    int BelongRoomCount() const { return piBelongRoom ? piBelongRoom[0] : 0; }
    // FALSE after a Read that met a record it refused.
    BOOL IsReadOK() const { return m_bReadOK; }

    MSnCtlParam m_CtlParam;
    int m_iObjectType;
    float m_fMatrix[12];
    int m_iSolidObjOffset;
    int m_iSolidObjFileNumber;
    char m_szFileName[MX_OBJ_NAME_LENGTH];
    char m_szNodeName[MX_OBJ_NAME_LENGTH];
    float m_fBoundSizeX;
    float m_fBoundSizeY;
    float m_fBoundSizeZ;
    float m_fBoundOffset[3];
    int* piBelongRoom;
    int m_bSpanRooms;
    int m_bRoomBound;
    int m_bDynamic;
    int m_iSolidObjFileNumber2;
    int m_iSolidObjOffset2;
    int m_bSolidObjFile2Enabled;

  protected:
    BOOL m_bReadOK;
};

class MSnGhostListData : public MSnObjectListData
{
  public:
    MSnGhostListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;

    int m_iGhostType; // -3 marks a sky object
    int m_iParam[10];
};

class MSnTriggerListData : public MSnObjectListData
{
  public:
    MSnTriggerListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;

    int m_iTriggerType;
    int m_iParam1;
    int m_iParam2;
    float m_fParam3;
    float m_fParam4;
    int m_iParam5;
    int m_iParam6;
    int m_iParam7;
    float m_fParam8;
    float m_fParam9;
    float m_fParam10;
    float m_fConeAngle1;
    float m_fConeAngle2;
};

class MSnModelListData : public MSnObjectListData
{
  public:
    MSnModelListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;

    int m_iModelType;
    int m_bUVAnimation;
    int m_bTextureAnimation;
    int m_bXOAnimation;
};

class MSnCreatureListData : public MSnObjectListData
{
  public:
    MSnCreatureListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;

    int m_iStartPose;
    int m_iReserved;
};

class MSnGateListData : public MSnObjectListData
{
  public:
    MSnGateListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;

    int m_bGateShow;
};

class MSnSpaceListData : public MSnObjectListData
{
  public:
    MSnSpaceListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;
    const char* GetFileName() override { return m_szSceneName; }

    char m_szSceneName[MX_OBJ_NAME_LENGTH];
};

// Light values shared by the three light records.
struct MSnLightRecordValues
{
    float m_fColor[3] = {1.0f, 1.0f, 1.0f};
    float m_fIntensity = 1.0f;
    float m_fRange = 500.0f;
    int m_iFlickerPeriod = 0;
    float m_fFlickerMin = 0.0f;
    float m_fFlickerMax = 1.0f;
};

class MSnDirectionLightListData : public MSnModelListData
{
  public:
    MSnDirectionLightListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;

    MSnLightRecordValues m_Light;
};

class MSnPointLightListData : public MSnModelListData
{
  public:
    MSnPointLightListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;

    MSnLightRecordValues m_Light;
};

class MSnSpotLightListData : public MSnModelListData
{
  public:
    MSnSpotLightListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;

    MSnLightRecordValues m_Light;
    float m_fSpotCone[3];
};

class MSn3DAudioListData : public MSnModelListData
{
  public:
    MSn3DAudioListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;
    const char* GetFileName() override { return m_szSoundFile; }

    float m_fConeInnerAngle;
    float m_fConeOuterAngle;
    float m_fMinDistance;
    float m_fMaxDistance;
    float m_fConeOutsideVolume;
    char m_szSoundFile[MX_OBJ_NAME_LENGTH];
};

class MSnSFXListData : public MSnObjectListData
{
  public:
    MSnSFXListData();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;
    const char* GetFileName() override { return m_szEffectFile; }

    char m_szEffectFile[MX_OBJ_NAME_LENGTH];
};

// Split kinds: 0 leaf, 1 x, 2 y, 3 z. A split holds the coordinate, a leaf the room or block-room index.
class MSnPartitionElement : public GUtBTreeElement
{
  public:
    MSnPartitionElement();
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;
    float SplitValue() const;
    int LeafIndex() const;
    void SetSplit(int iKind, float fValue);
    void SetLeaf(int iIndex);

    static GUtBTreeElement* CreateFromFile(FILE* pFile);
    // The index of the leaf whose box (min x, y, z, max x, y, z, faces included) holds the point, or -1.
    // pfnBox fills the box of a leaf index and answers FALSE for an index that names nothing.
    static int Descend(const GUtBTree& tree, const float* pfPoint,
                       const std::function<BOOL(int iIndex, float* pfBox)>& pfnBox);

    int m_iSplitKind;
    unsigned char m_abValue[4];
};
