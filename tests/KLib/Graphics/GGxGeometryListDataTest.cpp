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
