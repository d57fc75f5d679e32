#pragma once
// What a room draws: its materials, vertices and faces, stored as one compressed block holding the three
// lists back to back (each a u32 count and the items' buffer forms).
#include "KLib/Utility/GUtLList.h"

#include <cstdio>

class MSnRoomGeometryListData : public GUtListData
{
  public:
    MSnRoomGeometryListData() {}
    ~MSnRoomGeometryListData() override {}

    void Save(FILE* pFile);
    // 1, or 0 with a log line; a refused block leaves the three lists empty.
    int Load(FILE* pFile);
    // The block's inflated bytes; -1 when they do not hold exactly the three lists.
    int ReadFromBuffer(const BYTE* pBuffer, int iSize) override;
    int WriteToBuffer(BYTE* pBuffer) override;

    GUtLList m_MaterialList;
    GUtLList m_VertexList;
    GUtLList m_FaceList;
};
