/*
 * Writes small text files into a temporary folder and checks how they are read, first as lines and
 * then as geometry. Open must succeed before Parse, which fills separate lists of materials,
 * vertices and faces in file order. The flag given to Parse chooses whether polygons stay whole or
 * are split into triangles. The helpers turn the untyped list items back into their real types for
 * comparison.
 */
#include "KLib/Utility/GUtTextGeometryFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Copies each face's indices into a vector so that whole lists can be compared at once, order
// included. The cast is unchecked and relies on the list holding nothing but face data.
std::vector<std::vector<int>> Faces(GUtLList& list)
{
    std::vector<std::vector<int>> out;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        GGxFaceListData* f = static_cast<GGxFaceListData*>(list.GetAt(i));
        out.emplace_back(f->indices, f->indices + f->count);
    }
    return out;
}

GGxMaterialListData* Material(GUtTextGeometryFile& g, int i)
{
    return static_cast<GGxMaterialListData*>(g.GetMaterials().GetAt(i));
}

GGxVertexListData* Vertex(GUtTextGeometryFile& g, int i)
{
    return static_cast<GGxVertexListData*>(g.GetVertices().GetAt(i));
}
} // namespace

// ReadLine returns the length of the line, or -1 at the end of the file and before Open, so the
// loop runs while the result is not negative. An empty line would give 0, but line ends at the
// start of a read are skipped.
TEST(GUtTextLineFileTest, LinesEndAtEitherLineEndCharacter)
{
    TempFolder dir;
    std::string sPath = dir.Write("a.txt", "one\r\ntwo\rthree\n\nfour");
    GUtTextLineFile f;
    EXPECT_EQ(f.ReadLine(), -1) << "before Open";
    ASSERT_TRUE(f.Open(sPath.c_str()));
    EXPECT_STREQ(f.GetFileName(), sPath.c_str());
    std::vector<std::string> lines;
    for (int n; (n = f.ReadLine()) >= 0;)
        lines.push_back(std::string(f.GetLine(), n));
    // "\n\n": the first ends "three", the second is skipped as the line end at the start.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four"}));

    GUtTextLineFile g;
    EXPECT_FALSE(g.Open((dir / "missing.txt").c_str()));
    std::string sLong(300, 'x');
    GUtTextLineFile h;
    ASSERT_TRUE(h.Open(dir.Write("long.txt", sLong + "\nnext\n").c_str()));
    // An overlong line is cut to 199 characters and its rest is dropped: the next read returns
    // "next", not the remaining 101.
    EXPECT_EQ(h.ReadLine(), 199);
    EXPECT_EQ(h.ReadLine(), 4);
    EXPECT_STREQ(h.GetLine(), "next");
}

// The three texts describe the same material. Its colour groups may follow on later lines, even
// after a blank one, keywords ignore case, and backslashes and tabs separate words like spaces.
TEST(GUtTextGeometryFileTest, ReadsMaterialsVerticesAndFaces)
{
    struct Case
    {
        const char* pName;
        const char* pText;
    } cases[] = {
        {"one line", "Material 3 stone amb 0.1 0.1 0.1 dif 0.5 0.5 0.5 spc 1 1 1\n"},
        {"groups on lines of their own", "MATERIAL 3 stone\namb 0.1 0.1 0.1\n\ndif 0.5 0.5 0.5\r\nspc 1 1 1\n"},
        {"backslashes and tabs", "material\\3\tstone amb 0.1 0.1 0.1 dif 0.5 0.5 0.5 spc 1 1 1"},
    };
    for (const Case& c : cases)
    {
        TempFolder dir;
        GUtTextGeometryFile g;
        ASSERT_TRUE(g.Open(dir.Write("m.txt", c.pText).c_str()));
        g.Parse(FALSE);
        ASSERT_EQ(g.GetMaterials().GetCount(), 1) << c.pName;
        GGxMaterialListData* m = Material(g, 0);
        EXPECT_EQ(m->id, 3) << c.pName;
        EXPECT_STREQ(m->textureName, "stone") << c.pName;
        // The item's name pointer holds the address of its own id, so it is not a text to print.
        EXPECT_EQ(m->m_pName, &m->id);
        EXPECT_FLOAT_EQ(m->ambient[2], 0.1f) << c.pName;
        EXPECT_FLOAT_EQ(m->diffuse[0], 0.5f) << c.pName;
        EXPECT_FLOAT_EQ(m->specular[1], 1.0f) << c.pName;
    }

    TempFolder dir;
    GUtTextGeometryFile g;
    // Three spellings, "v", "V" and "vertex", give three vertices, while "Matrix" adds no material
    // despite its first letter. In a face line the corner count comes first, then the material,
    // then the indices.
    ASSERT_TRUE(g.Open(dir.Write("g.txt", "v 1 2 3 vn 0 0 1 vt 0.5 0.25\n"
                                          "Matrix 1 2 3\n"
                                          "V 1 2 3 VT 0 1\n"
                                          "vertex 4 x\n"
                                          "F 4 2 0 1 2 3 BOTH\n"
                                          "f 3 1 5 6 7\n"
                                          "Material 9 cut amb 1 1 1 dif 1 1 1\n")
                               .c_str()));
    g.Parse(FALSE);
    ASSERT_EQ(g.GetVertices().GetCount(), 3);
    EXPECT_EQ(Vertex(g, 0)->position[1], 2.0f);
    EXPECT_EQ(Vertex(g, 0)->normal[0], 0.0f);
    EXPECT_EQ(Vertex(g, 0)->normal[2], 1.0f);
    EXPECT_EQ(Vertex(g, 0)->uv[1], 0.25f);
    EXPECT_EQ(Vertex(g, 1)->normal[0], 1.0f) << "default normal kept";
    EXPECT_EQ(Vertex(g, 1)->uv[1], 1.0f);
    EXPECT_EQ(Vertex(g, 2)->position[0], 4.0f);
    EXPECT_EQ(Vertex(g, 2)->position[1], 0.0f) << "malformed number reads as 0";
    // BOTH adds a second face with the indices reversed, directly after the first and with the
    // same material.
    EXPECT_EQ(Faces(g.GetFaces()), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {3, 2, 1, 0}, {5, 6, 7}}));
    EXPECT_EQ(static_cast<GGxFaceListData*>(g.GetFaces().GetAt(1))->material, 2);
    EXPECT_EQ(g.GetMaterials().GetCount(), 0) << "the file ends inside the material";
}

// Each polygon becomes a fan around its first index: 0 1 2 3 gives 0 1 2 and 0 2 3, and the
// reversed copy gives 3 2 1 and 3 1 0. The triangles take the polygon's place in the list, ahead
// of 7 8 9, and keep its material, 2.
TEST(GUtTextGeometryFileTest, TriangulationSplitsEachPolygonAtItsPlace)
{
    TempFolder dir;
    GUtTextGeometryFile g;
    ASSERT_TRUE(g.Open(dir.Write("t.txt", "F 4 2 0 1 2 3 BOTH\nF 3 1 7 8 9\n").c_str()));
    g.Parse(TRUE);
    EXPECT_EQ(Faces(g.GetFaces()),
              (std::vector<std::vector<int>>{{0, 1, 2}, {0, 2, 3}, {3, 2, 1}, {3, 1, 0}, {7, 8, 9}}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<GGxFaceListData*>(g.GetFaces().GetAt(i))->material, 2);
}

// Negative, huge and zero counts are refused, and so is 5 with three indices after the material.
// The last line fits: count 3, material 0, indices 1 2 3. A refused line does not stop the parse.
TEST(GUtTextGeometryFileTest, FaceCountsThatDoNotFitTheLineAreRefused)
{
    TempFolder dir;
    GUtTextGeometryFile g;
    ASSERT_TRUE(g.Open(dir.Write("bad.txt", "F -1 0\nF 2000000000 0 1 2 3\nF 0 1\nF 5 0 1 2 3\nF 3 0 1 2 3\n")
                           .c_str()));
    g.Parse(TRUE);
    EXPECT_EQ(Faces(g.GetFaces()), (std::vector<std::vector<int>>{{1, 2, 3}}));
}
