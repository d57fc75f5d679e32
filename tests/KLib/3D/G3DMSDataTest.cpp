/*
 * Covers two pieces of the creature code: a holder for one skeleton name, one motion name and an
 * ordered list of skin names, and a static lookup that turns a name into a creature type. The
 * holder tests fill it through its setters, read it back by index or by walking, and check how its
 * upper-casing flag acts on setting and on assignment. The lookup tests first use names whose
 * extension settles the answer, then bare names that are probed on disk in temporary folders.
 */
#include "KLib/3D/G3DMSData.h"

#include "KLib/3D/G3DCreature.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
void Touch(const std::string& sPath)
{
    std::ofstream(sPath, std::ios::binary) << "x";
}

// Collects the skins through the first/next walk, which ends at null, so an empty list gives an
// empty vector. GetNextSkin takes no position, so nothing else may restart the walk on the same
// object inside the loop.
std::vector<std::string> Skins(G3DMSData& d)
{
    std::vector<std::string> out;
    for (const GUtString* p = d.GetFirstSkin(); p; p = d.GetNextSkin())
        out.push_back(p->c_str());
    return out;
}
} // namespace

TEST(G3DMSDataTest, CaseRuleAppliesToEverySetter)
{
    struct Case
    {
        BOOL bCaseSensitive;
        const char* pSkeleton;
        const char* pMotion;
        const char* pSkin;
    };
    // With the flag FALSE names are stored in upper case, so "char\\Hero" becomes "CHAR\\HERO";
    // with TRUE they stay exactly as given.
    const Case cases[] = {{FALSE, "CHAR\\HERO", "CHAR\\HERO_M", "CHAR\\BODY"},
                          {TRUE, "char\\Hero", "char\\hero_m", "char\\body"}};
    for (const Case& c : cases)
    {
        G3DMSData d(c.bCaseSensitive);
        d.SkeletonFile("char\\Hero");
        d.MotionFile("char\\hero_m");
        d.AddSkinFile("char\\body");
        // Only a placeholder at index 1, so that the switch below has an existing entry to
        // overwrite and must apply the case rule itself.
        d.AddSkinFile("x");
        d.SwitchSkinFile(1, "char\\body");
        EXPECT_STREQ(c.pSkeleton, d.SkeletonFile().c_str());
        EXPECT_STREQ(c.pMotion, d.MotionFile().c_str());
        ASSERT_EQ(2, d.SkinSize());
        EXPECT_STREQ(c.pSkin, d.GetSkin(0)->c_str());
        EXPECT_STREQ(c.pSkin, d.GetSkin(1)->c_str());
    }
}

TEST(G3DMSDataTest, SkinsByIndexAndWalk)
{
    G3DMSData d(TRUE);
    EXPECT_EQ(nullptr, d.GetFirstSkin());
    d.AddSkinFile("a");
    d.AddSkinFile("b");
    d.AddSkinFile("c");
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Skins(d));
    EXPECT_EQ(nullptr, d.GetSkin(-1));
    // Three skins occupy indexes 0 to 2, so 3 is the first index past the end.
    EXPECT_EQ(nullptr, d.GetSkin(3));
    // An index equal to the size changes nothing.
    d.SwitchSkinFile(3, "z");
    d.SwitchSkinFile(-1, "z");
    d.SwitchSkinFile(1, "B2");
    EXPECT_EQ((std::vector<std::string>{"a", "B2", "c"}), Skins(d));
    d.ResetSkins();
    EXPECT_EQ(0, d.SkinSize());
}

TEST(G3DMSDataTest, ResetEmptiesNamesAndSkins)
{
    G3DMSData d;
    d.SkeletonFile("s");
    d.MotionFile("m");
    d.AddSkinFile("k");
    d.Reset();
    EXPECT_TRUE(d.SkeletonFile().IsEmpty());
    EXPECT_TRUE(d.MotionFile().IsEmpty());
    EXPECT_EQ(0, d.SkinSize());
}

TEST(G3DMSDataTest, AssignmentKeepsNamesButCopiesSkinsUnderItsOwnRule)
{
    // The two objects have opposite case flags, which makes it visible whose rule applies to each
    // copied value.
    G3DMSData source(TRUE);
    source.SkeletonFile("skel");
    source.MotionFile("mot");
    source.AddSkinFile("body");
    source.AddSkinFile("head");

    G3DMSData target(FALSE);
    // This entry must be gone after the assignment, which replaces the list instead of appending
    // to it.
    target.AddSkinFile("OLD");
    target = source;
    // The skeleton and motion names arrive in lower case even though the target folds its own
    // input, while "body" and "head" are folded to upper case.
    EXPECT_STREQ("skel", target.SkeletonFile().c_str());
    EXPECT_STREQ("mot", target.MotionFile().c_str());
    EXPECT_EQ((std::vector<std::string>{"BODY", "HEAD"}), Skins(target));
    EXPECT_EQ((std::vector<std::string>{"body", "head"}), Skins(source));

    // Self-assignment must not empty the list: clearing the target before copying would also clear
    // the source here.
    target = target;
    EXPECT_EQ(2, target.SkinSize());
}

TEST(G3DCreatureCheckFileType, KnownExtensionsNeedNoFile)
{
    struct Case
    {
        const char* pName;
        int iType;
    };
    // None of these files exists: the extension alone decides.
    const Case cases[] = {
        {"x.Lsk", G3D_CREATURE_TYPE_BONESKIN},   {"x.LSS", G3D_CREATURE_TYPE_BONESKIN},
        {"x.Lbc", G3D_CREATURE_TYPE_KXCREATURE}, {"dir\\x.kxc", G3D_CREATURE_TYPE_KXCREATURE},
        {"x.xo", G3D_CREATURE_TYPE_UNKNOWN},     {"no_such_name", G3D_CREATURE_TYPE_UNKNOWN}};
    TempFolder folder;
    for (const Case& c : cases)
        EXPECT_EQ(c.iType, G3DCreature::ICheckFileType(c.pName, folder.Path().c_str())) << c.pName;
    EXPECT_EQ(G3D_CREATURE_TYPE_UNKNOWN, G3DCreature::ICheckFileType(nullptr, nullptr));
}

TEST(G3DCreatureCheckFileType, ProbesTheFilesInOrder)
{
    struct Case
    {
        std::vector<std::string> files;
        int iType;
    };
    // When two files match, the bone skin extensions win: x.lsk beats x.lbc, and x.lss beats
    // x.kxc. The last case holds only a file with another base name, which must not count for "x".
    const Case cases[] = {
        {{"x.lsk", "x.lbc"}, G3D_CREATURE_TYPE_BONESKIN}, {{"x.kxc", "x.lss"}, G3D_CREATURE_TYPE_BONESKIN},
        {{"x.lbc"}, G3D_CREATURE_TYPE_KXCREATURE},        {{"x.kxc"}, G3D_CREATURE_TYPE_KXCREATURE},
        {{"y.lsk"}, G3D_CREATURE_TYPE_UNKNOWN},
    };
    for (const Case& c : cases)
    {
        // A new folder for each case, so files from an earlier case cannot satisfy a later probe.
        TempFolder folder;
        for (const std::string& s : c.files)
            Touch(folder / s);
        const std::string sFolder = folder.Path();
        EXPECT_EQ(c.iType, G3DCreature::ICheckFileType("x", sFolder.c_str())) << c.files[0];
        // A folder that already ends with a backslash gets no second one.
        EXPECT_EQ(c.iType, G3DCreature::ICheckFileType("x", (sFolder + "\\").c_str())) << c.files[0];
        // Upper-cased names still find the lower-case files.
        EXPECT_EQ(c.iType, G3DCreature::ICheckFileType("X", sFolder.c_str())) << c.files[0];
    }
}

TEST(G3DCreatureCheckFileType, NameBeginningWithDotIgnoresTheFolder)
{
    TempFolder current(true);
    TempFolder other;
    Touch(current / "x.lbc");
    Touch(other / "x.lsk");
    // The other folder holds x.lsk, which would give the bone skin type. Getting the KX type shows
    // that x.lbc in the working directory was found instead.
    EXPECT_EQ(G3D_CREATURE_TYPE_KXCREATURE, G3DCreature::ICheckFileType(".\\x", other.Path().c_str()));
    EXPECT_EQ(G3D_CREATURE_TYPE_BONESKIN, G3DCreature::ICheckFileType("x", other.Path().c_str()));
    // Without a folder the name is taken as it is.
    EXPECT_EQ(G3D_CREATURE_TYPE_KXCREATURE, G3DCreature::ICheckFileType("x", nullptr));
}
