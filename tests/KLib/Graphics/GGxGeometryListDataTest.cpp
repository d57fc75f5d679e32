#include "KLib/Graphics/GGxGeometryListData.h"

#include <gtest/gtest.h>

TEST(GGxGeometryListDataTest, DefaultsAndKeyWord)
{
    GGxMaterialListData m;
    EXPECT_EQ(m.id, 0);
    EXPECT_EQ(m.name[0], 0);
    EXPECT_EQ(m.textureName[99], 0);
    EXPECT_EQ(m.ambient[0], 0.0f);
    EXPECT_EQ(m.specular[2], 0.0f);
    EXPECT_EQ(m.m_pName, &m.id);
    GGxVertexListData v;
    EXPECT_EQ(v.normal[0], 1.0f);
    EXPECT_EQ(v.normal[1], 0.0f);
    EXPECT_EQ(v.position[2], 0.0f);
    EXPECT_EQ(v.uv[1], 0.0f);
    GGxFaceListData f;
    EXPECT_EQ(f.count, 0);
    EXPECT_EQ(f.material, -1);
    EXPECT_EQ(f.indices, nullptr);
}

TEST(GGxGeometryListDataTest, CopiesAreDeepAndKeepTheirOwnLinks)
{
    GGxFaceListData f;
    f.SetCount(3);
    f.indices[2] = 9;
    f.material = 4;
    GGxFaceListData g(f);
    f.indices[2] = 1;
    EXPECT_EQ(g.count, 3);
    EXPECT_EQ(g.indices[2], 9);
    EXPECT_EQ(g.material, 4);
    g = g;
    EXPECT_EQ(g.indices[2], 9);

    GGxMaterialListData m;
    m.id = 5;
    m.diffuse[1] = 0.5f;
    GGxMaterialListData n(m);
    EXPECT_EQ(n.id, 5);
    EXPECT_EQ(n.diffuse[1], 0.5f);
    EXPECT_EQ(n.m_pName, &n.id);

    GGxVertexListData a, b;
    a.m_pNext = &b;
    a.uv[0] = 2;
    GGxVertexListData c(a);
    EXPECT_EQ(c.uv[0], 2.0f);
    EXPECT_EQ(c.m_pNext, nullptr);
    a.m_pNext = nullptr;
}

#include "KLib/Graphics/GGxVertex.h"
#include "KLib/Utility/GUtLList.h"
#include "support/LogCapture.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// A temporary file holding the bytes, positioned at their start.
FILE* StreamOf(const std::vector<BYTE>& v)
{
    FILE* p = std::tmpfile();
    if (!v.empty())
        std::fwrite(v.data(), 1, v.size(), p);
    std::rewind(p);
    return p;
}

std::vector<BYTE> FileBytes(GUtListData& item)
{
    FILE* p = std::tmpfile();
    item.Write(p);
    std::vector<BYTE> v(static_cast<size_t>(std::ftell(p)));
    std::rewind(p);
    v.resize(std::fread(v.data(), 1, v.size(), p));
    std::fclose(p);
    return v;
}

int32_t Int32At(const std::vector<BYTE>& v, size_t i)
{
    int32_t x;
    std::memcpy(&x, v.data() + i, 4);
    return x;
}
} // namespace

TEST(GGxGeometryListDataTest, RecordSizesWithAndWithoutBuffer)
{
    GGxMaterialListData m;
    GGxVertexListData v;
    GGxFaceListData f;
    f.SetCount(5);
    GGxVertex p;
    GGxTriangle t;
    EXPECT_EQ(277, m.WriteToBuffer(nullptr));
    EXPECT_EQ(32, v.WriteToBuffer(nullptr));
    EXPECT_EQ(28, f.WriteToBuffer(nullptr));
    EXPECT_EQ(12, p.WriteToBuffer(nullptr));
    EXPECT_EQ(16, t.WriteToBuffer(nullptr));
    EXPECT_EQ(280u, FileBytes(m).size());
    EXPECT_EQ(32u, FileBytes(v).size());
    EXPECT_EQ(28u, FileBytes(f).size());
    GGxFaceListData empty;
    EXPECT_EQ(8u, FileBytes(empty).size());
}

TEST(GGxGeometryListDataTest, MaterialLayoutAndParam2LowByteInBuffers)
{
    GGxMaterialListData m;
    m.id = 7;
    std::strcpy(m.name, "stone");
    std::strcpy(m.textureName, "stone.dds");
    m.diffuse[1] = 0.5f;
    m.colourKey = 1;
    m.keyColour[2] = 9;
    m.textureFrames = 3;
    m.blendMode = 2;
    m.param2 = 300;
    m.emissive[2] = 0.25f;
    std::vector<BYTE> file = FileBytes(m);
    EXPECT_EQ(7, Int32At(file, 0));
    EXPECT_STREQ("stone", reinterpret_cast<const char*>(&file[4]));
    EXPECT_STREQ("stone.dds", reinterpret_cast<const char*>(&file[104]));
    EXPECT_EQ(1, file[240]);
    EXPECT_EQ(9, file[243]);
    EXPECT_EQ(3, Int32At(file, 244));
    EXPECT_EQ(2, Int32At(file, 260));
    EXPECT_EQ(300, Int32At(file, 264));
    float f;
    std::memcpy(&f, &file[276], 4);
    EXPECT_EQ(0.25f, f);
    std::memcpy(&f, &file[220], 4);
    EXPECT_EQ(0.5f, f);

    BYTE ab[277];
    ASSERT_EQ(277, m.WriteToBuffer(ab));
    EXPECT_EQ(44, ab[264]);
    EXPECT_EQ(0, std::memcmp(ab, file.data(), 264));
    EXPECT_EQ(0, std::memcmp(ab + 265, file.data() + 268, 12));
    GGxMaterialListData b;
    EXPECT_EQ(-1, b.ReadFromBuffer(ab, 276));
    ASSERT_EQ(277, b.ReadFromBuffer(ab, 277));
    EXPECT_EQ(44, b.param2);
    EXPECT_EQ(0.25f, b.emissive[2]);
    EXPECT_STREQ("stone.dds", b.textureName);

    FILE* p = StreamOf(file);
    GGxMaterialListData c;
    c.Read(p);
    std::fclose(p);
    EXPECT_EQ(300, c.param2);
    EXPECT_EQ(0.5f, c.diffuse[1]);
}

TEST(GGxGeometryListDataTest, NamesEndAtByte99AfterEveryRead)
{
    std::vector<BYTE> file(280, 'x');
    FILE* p = StreamOf(file);
    GGxMaterialListData m;
    m.Read(p);
    std::fclose(p);
    EXPECT_EQ(99u, std::strlen(m.name));
    EXPECT_EQ(99u, std::strlen(m.textureName));
    GGxMaterialListData b;
    ASSERT_EQ(277, b.ReadFromBuffer(file.data(), 277));
    EXPECT_EQ(99u, std::strlen(b.name));
    EXPECT_EQ(99u, std::strlen(b.textureName));
}

TEST(GGxGeometryListDataTest, VertexIndexIsNeverStored)
{
    GGxVertexListData v;
    v.index = 12;
    v.position[1] = 2;
    v.uv[1] = 0.5f;
    BYTE ab[32];
    ASSERT_EQ(32, v.WriteToBuffer(ab));
    GGxVertexListData w;
    ASSERT_EQ(32, w.ReadFromBuffer(ab, 32));
    EXPECT_EQ(0, w.index);
    EXPECT_EQ(2.0f, w.position[1]);
    EXPECT_EQ(1.0f, w.normal[0]);
    EXPECT_EQ(0.5f, w.uv[1]);
    EXPECT_EQ(-1, w.ReadFromBuffer(ab, 31));
}

TEST(GGxGeometryListDataTest, FaceCountsMustFitTheBytes)
{
    struct Case
    {
        int32_t iCount;
        int iIndexBytes;
        int iResult;
    } aCase[] = {{0, 0, 8}, {3, 12, 20}, {3, 11, -1}, {-1, 16, -1}, {0x40000000, 16, -1}, {0x7FFFFFFF, 4, -1}};
    for (const Case& c : aCase)
    {
        LogCapture log;
        std::vector<BYTE> v(8 + static_cast<size_t>(c.iIndexBytes), 0);
        std::memcpy(v.data(), &c.iCount, 4);
        v[4] = 2;
        GGxFaceListData f;
        EXPECT_EQ(c.iResult, f.ReadFromBuffer(v.data(), static_cast<int>(v.size()))) << c.iCount;
        if (c.iResult > 0)
        {
            EXPECT_EQ(c.iCount, f.count);
            EXPECT_EQ(2, f.material);
        }
        else
            EXPECT_EQ(0, f.count);
    }
}

TEST(GGxGeometryListDataTest, ListsRoundTripThroughFilesAndBuffersAndRefuseShortFiles)
{
    GUtLList list;
    for (int i = 0; i < 3; ++i)
    {
        GGxFaceListData* f = new GGxFaceListData;
        f->SetCount(i + 1);
        f->indices[i] = 10 + i;
        f->material = i;
        list.Add(f);
    }
    FILE* p = std::tmpfile();
    list.Write(p);
    const long lSize = std::ftell(p);
    EXPECT_EQ(4 + 3 * 8 + 4 * (1 + 2 + 3), lSize);
    std::rewind(p);
    GUtLList back;
    ASSERT_TRUE(back.Read(&GGxFaceListData::CreateFromFile, p));
    std::fclose(p);
    ASSERT_EQ(3, back.GetCount());
    EXPECT_EQ(12, static_cast<GGxFaceListData*>(back.GetAt(2))->indices[2]);

    std::vector<BYTE> buffer(static_cast<size_t>(list.WriteToBuffer(nullptr)));
    list.WriteToBuffer(buffer.data());
    GUtLList fromBuffer;
    EXPECT_EQ(static_cast<int>(buffer.size()),
              fromBuffer.ReadFromBuffer(&GGxFaceListData::CreateFromBuffer, buffer.data(),
                                        static_cast<int>(buffer.size())));
    EXPECT_EQ(1, static_cast<GGxFaceListData*>(fromBuffer.GetAt(1))->material);

    // A face whose index count runs past the end of the file fails the whole list.
    std::vector<BYTE> bytes = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0, 1, 0, 0, 0};
    LogCapture log;
    p = StreamOf(bytes);
    GUtLList bad;
    EXPECT_FALSE(bad.Read(&GGxFaceListData::CreateFromFile, p));
    std::fclose(p);
    EXPECT_TRUE(log.Saw("does not fit"));
    EXPECT_EQ(0, static_cast<GGxFaceListData*>(bad.GetAt(0))->count);
}

TEST(GGxGeometryListDataTest, CreatorsAndClonersMakeDeepCopies)
{
    int iUsed = 5;
    BYTE b = 0;
    GUtListData* p = GGxFaceListData::CreateFromBuffer(&b, 1, iUsed);
    EXPECT_EQ(0, iUsed);
    ASSERT_NE(nullptr, p);
    delete p;
    EXPECT_EQ(nullptr, GGxMaterialListData::CreateFromBuffer(nullptr, 0, iUsed));
    GGxFaceListData* f = new GGxFaceListData;
    f->SetCount(2);
    f->indices[1] = 4;
    GUtListData* pCopy = nullptr;
    GGxFaceListData::Clone(pCopy, f);
    delete f;
    ASSERT_NE(nullptr, pCopy);
    EXPECT_EQ(4, static_cast<GGxFaceListData*>(pCopy)->indices[1]);
    delete pCopy;
    GUtListData* pNew = GGxVertexListData::New();
    EXPECT_EQ(1.0f, static_cast<GGxVertexListData*>(pNew)->normal[0]);
    delete pNew;
}

TEST(GGxGeometryListDataTest, PlainPositionAndTriangleRecords)
{
    GGxTriangle t;
    t.attribute = 6;
    t.index[2] = 9;
    BYTE ab[16];
    ASSERT_EQ(16, t.WriteToBuffer(ab));
    EXPECT_EQ(6, ab[0]);
    EXPECT_EQ(9, ab[12]);
    GGxTriangle u;
    EXPECT_EQ(-1, u.ReadFromBuffer(ab, 15));
    ASSERT_EQ(16, u.ReadFromBuffer(ab, 16));
    EXPECT_EQ(9, u.index[2]);
    GGxVertex v;
    v.z = 3;
    ASSERT_EQ(12, v.WriteToBuffer(ab));
    GGxVertex w;
    ASSERT_EQ(12, w.ReadFromBuffer(ab, 12));
    EXPECT_EQ(3.0f, w.z);
    EXPECT_DEATH(w.ReadFromBuffer(nullptr, 12), "pbtBuf");
}
