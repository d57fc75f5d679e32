#pragma once
// The pet table: names, model, bounds, up to five poses with their effects, ability and satiation numbers
// of each pet kind. Ids come from the first column. Field names are also the script attribute names.
#include <cstdint>
#include <vector>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"

class TPtPoseInfo
{
  public:
    int32_t m_iID = 0;
    int32_t m_iPoseType = 0;
    int32_t m_iContinuePoseID = 0; // the pose that follows; kept only for pose type 2
    GUtString m_sName;
    GUtString m_sSFX;
    float m_fSucceedRate = 0.0f;
};

class TPtPetTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        POSE_GROUP_NUM = 5,
        // Six columns per pose group from column 9.
        POSE_FIRST_COLUMN = 9,
        POSE_GROUP_WIDTH = 6,
        CELL_COUNT = 43,
    };

    TPtPetTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    int GetPoseDataSize() const { return static_cast<int>(m_PoseData.size()); }
    // Null outside 0 .. size - 1.
    TPtPoseInfo* GetPoseData(int iIndex);

    GUtString m_sName;
    GUtString m_sIconName;
    GUtString m_sModelName;
    GUtString m_sEnvTexture;
    float fBounds[4];
    std::vector<TPtPoseInfo> m_PoseData; // in group order, 0 to 5 records
    int32_t m_iSpAbility;
    int32_t m_iMaxAbilityNum;
    int32_t m_iSatiationReduce;
    int32_t m_iSatiation2Happiness;
};

class TPtPetTable : public GUtTableLoader
{
  public:
    TPtPetTable();
    GUtTableEntry* CreateEntry() override;
};

// The common data's pet-table row of that pet type, or null.
TPtPetTableEntry* GetTPtPetTableEntry(int iTypeID);
