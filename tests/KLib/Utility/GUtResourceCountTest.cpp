/*
 * Checks a manager that keeps named, nested sections and writes them as CSV. BeginSection finds or
 * creates a section, makes it current and stores its id in the caller's variable; a section first
 * opened inside another becomes its child, and EndSection must close them in reverse order. The
 * same sections are reached by id, by name and by walking the tree. The registry tests share one
 * process-wide manager, so they use section names of their own and tolerate sections left by other
 * tests.
 */
#include "KLib/Utility/GUtResourceCount.h"

#include "KLib/Memory/CSystem.h"
#include "KLib/Utility/GUtString.h"

#include <gtest/gtest.h>

#include <string>

using KLib::Memory::CAllocatedInfo;
using KLib::Memory::CMemoryCountInfo;

namespace
{
typedef GUtResourceCountManagerT<CMemoryCountInfo> MemoryManager;

// Section rows start with an empty file name and carry s; detail rows start with file(line) and
// carry f. The depth comes second in both.
const std::string kCsvHead = ",deep,s,name,size with new,size bytes\nfilename,deep,f,name,allocate bytes\n";

struct ManagerFixture : ::testing::Test
{
    // Key 7, and true makes the manager own its sections. A manager starts disabled, hence the
    // switch.
    ManagerFixture() : manager(7, true) { manager.SetEnabled(true); }
    MemoryManager manager;
};
} // namespace

TEST_F(ManagerFixture, NestedSectionBecomesChildAndBothCountOneOpening)
{
    int iA = -1, iB = -1;
    manager.BeginSection(iA, "A", 0);
    manager.BeginSection(iB, "B", 0);
    manager.EndSection(iB);
    manager.EndSection(iA);
    GUtResourceCountSection* pA = manager.GetSection(iA);
    GUtResourceCountSection* pB = manager.GetSection(iB);
    ASSERT_NE(nullptr, pA);
    ASSERT_NE(nullptr, pB);
    EXPECT_EQ(pA, pB->GetParent());
    EXPECT_EQ(1, pA->m_iOpenings);
    EXPECT_EQ(1, pB->m_iOpenings);
    EXPECT_EQ(nullptr, manager.GetCurrentSection());
}

TEST_F(ManagerFixture, ClosingTheOuterSectionFirstEndsTheProgram)
{
    int iA = -1, iB = -1;
    manager.BeginSection(iA, "A", 0);
    manager.BeginSection(iB, "B", 0);
    // EndSection takes only the current section, here B. The death runs in a child process, so
    // both stay open in this one.
    EXPECT_DEATH(manager.EndSection(iA), "exp: \"0\"");
}

// Opening the section again adds no further opening; its depth goes 1, 2, 1, 0 and it closes only
// at 0.
TEST_F(ManagerFixture, RecursiveOpeningOnlyRaisesTheDepth)
{
    int iA = -1;
    manager.BeginSection(iA, "A", 0);
    manager.BeginSection(iA, "A", 0);
    GUtResourceCountSection* pA = manager.GetSection(iA);
    EXPECT_EQ(2, pA->m_iDepth);
    EXPECT_EQ(1, pA->m_iOpenings);
    manager.EndSection(iA);
    EXPECT_TRUE(manager.IsOpen(pA));
    manager.EndSection(iA);
    EXPECT_FALSE(manager.IsOpen(pA));
    EXPECT_EQ(0, pA->m_bOpen);
}

TEST_F(ManagerFixture, CsvGivesEachSectionItsDepth)
{
    int iA = -1, iB = -1;
    manager.BeginSection(iA, "A", 0);
    manager.BeginSection(iB, "B", 0);
    manager.EndSection(iB);
    manager.EndSection(iA);
    GUtString sText;
    manager.WriteCsv(sText, false);
    EXPECT_EQ(kCsvHead + ",0,s,A,0,0\n,1,s,B,0,0\n", sText.c_str());
}

TEST_F(ManagerFixture, DetailsFollowTheCurrentSection)
{
    int iA = -1;
    manager.BeginSection(iA, "A", 0);
    manager.SetDetailSwitches(true, false);
    CAllocatedInfo info;
    // The address serves as the key by which RemoveDetail finds the entry; the test puts no memory
    // behind it.
    info.m_pBlock = reinterpret_cast<void*>(0x40);
    info.m_apcFiles[0] = "a.cpp";
    info.m_aiLines[0] = 9;
    info.m_iBlockSize = 24;
    manager.AddDetail(info);
    // Adding needs the first switch, removing needs both, so this call changes nothing and the row
    // with size 24 is still in the text below.
    manager.RemoveDetail(info.m_pBlock); // needs both switches
    GUtString sText;
    manager.WriteCsv(sText, true);
    EXPECT_EQ(kCsvHead + ",0,s,A,0,0\na.cpp(9),0,f,A,24\n", sText.c_str());
    manager.SetDetailSwitches(true, true);
    manager.RemoveDetail(info.m_pBlock);
    EXPECT_TRUE(manager.GetSection(iA)->m_vDetails.empty());
    manager.EndSection(iA);
}

TEST_F(ManagerFixture, KnownNameIsNotAddedTwice)
{
    int iA = manager.FindOrCreateSection("A");
    // AddSection refuses a second section of the same name, leaves iId at 99 and does not take the
    // section over, so the test has to delete it.
    GUtResourceCountSection* pOther = GUtResouceCountManagerBase::NewSection();
    pOther->m_sName.assign(1, 'A');
    int iId = 99;
    EXPECT_FALSE(manager.AddSection("A", iId, pOther));
    EXPECT_EQ(99, iId);
    EXPECT_EQ(1, manager.GetSectionCount());
    EXPECT_EQ(iA, manager.GetSectionID("A"));
    GUtResouceCountManagerBase::DeleteSection(pOther);
}

// C hangs under B and B under A, so one removal clears all three from the id lookup and, as
// checked for B, from the name lookup. D was created apart from them, stays, and becomes the first
// section.
TEST_F(ManagerFixture, RemovingASectionDropsItsWholeSubtree)
{
    int iA = -1, iB = -1, iC = -1;
    manager.BeginSection(iA, "A", 0);
    manager.BeginSection(iB, "B", 0);
    manager.BeginSection(iC, "C", 0);
    manager.EndSection(iC);
    manager.EndSection(iB);
    manager.EndSection(iA);
    int iD = manager.FindOrCreateSection("D");
    EXPECT_TRUE(manager.RemoveSection("A"));
    EXPECT_EQ(nullptr, manager.GetSection(iA));
    EXPECT_EQ(nullptr, manager.GetSection(iB));
    EXPECT_EQ(nullptr, manager.GetSection(iC));
    EXPECT_EQ(-1, manager.GetSectionID("B"));
    EXPECT_NE(nullptr, manager.GetSection(iD));
    EXPECT_EQ(manager.GetSection(iD), manager.GetFirstSection());
    EXPECT_FALSE(manager.RemoveSection("A"));
}

TEST(GUtResourceCount, DisabledManagerAnswersMinusOne)
{
    MemoryManager manager(8, true);
    int iId = -1;
    EXPECT_EQ(-1, manager.BeginSection(iId, "A", 0));
    EXPECT_EQ(-1, manager.FindOrCreateSection("A"));
    EXPECT_EQ(0, manager.GetSectionCount());
}

TEST(GUtResourceCount, MemoryManagerIsRegisteredUnderKeyZeroAndStartsDisabled)
{
    MemoryManager* pManager = MemoryManager::Instance();
    ASSERT_NE(nullptr, pManager);
    EXPECT_EQ(pManager, MemoryManager::Instance());
    EXPECT_EQ(pManager, GUtResourceCountRegistry::FindManager(0));
    EXPECT_FALSE(pManager->IsEnabled());
}

TEST(GUtResourceCount, SummaryPutsEverySectionAtDepthZero)
{
    MemoryManager* pManager = MemoryManager::Instance();
    pManager->SetEnabled(true);
    int iOuter = -1, iInner = -1;
    pManager->BeginSection(iOuter, "SummaryOuter", 0);
    pManager->BeginSection(iInner, "SummaryInner", 0);
    pManager->EndSection(iInner);
    pManager->EndSection(iOuter);
    // The instance lives on after this test, and the test above expects it disabled, so it is
    // switched off again.
    pManager->SetEnabled(false);
    EXPECT_GE(GUtResourceCountRegistry::CountSections(), 2);
    GUtString sText;
    GUtResourceCountRegistry::WriteSummaryCsv(sText, true);
    std::string s = sText.c_str();
    EXPECT_EQ(0u, s.find(kCsvHead));
    // WriteCsv would give the outer section first and the inner one at depth 1; the summary lists
    // the inner first and both at depth 0. A search, not a full comparison, because other tests
    // may add rows.
    EXPECT_NE(std::string::npos, s.find(",0,s,SummaryInner,0,0\n,0,s,SummaryOuter,0,0\n"));
}

// A section has one parent at most: adding c to b takes it from a. Adding b to itself changes
// nothing, so b still has one child and index 1 gives null.
TEST(GUtResourceCountSection, AddChildMovesTheChildFromItsFormerParent)
{
    GUtResourceCountSection a, b, c;
    a.AddChild(&c);
    b.AddChild(&c);
    EXPECT_EQ(0, a.GetChildCount());
    EXPECT_EQ(&b, c.GetParent());
    b.AddChild(&b);
    EXPECT_EQ(1, b.GetChildCount());
    EXPECT_EQ(nullptr, b.GetChild(1));
}

// C has neither child nor sibling and B has no sibling, so the walk climbs to A and goes on with
// D, the depth falling from 2 to 0.
TEST_F(ManagerFixture, TreeWalkClimbsBackToTheNextSiblingOfAnAncestor)
{
    int iA = -1, iB = -1, iC = -1, iD = -1;
    manager.BeginSection(iA, "A", 0);
    manager.BeginSection(iB, "B", 0);
    manager.BeginSection(iC, "C", 0);
    manager.EndSection(iC);
    manager.EndSection(iB);
    manager.EndSection(iA);
    manager.BeginSection(iD, "D", 0);
    manager.EndSection(iD);
    GUtString sText;
    manager.WriteCsv(sText, false);
    EXPECT_EQ(kCsvHead + ",0,s,A,0,0\n,1,s,B,0,0\n,2,s,C,0,0\n,0,s,D,0,0\n", sText.c_str());
    int iDepth = 2;
    EXPECT_EQ(nullptr, manager.GetNextSection(manager.GetSection(iD), iDepth));
    EXPECT_TRUE(manager.ValidateTree(manager.GetSection(iC)));
}

TEST(GUtResourceCountSection, ResetKeepsOpeningsAndSecondStartValue)
{
    GUtResourceCountSection s;
    // Each field gets a non-zero value, so one that Reset skips still shows it.
    s.m_llStartValue = s.m_llEndValue = s.m_llTotal = s.m_llTotalBytes = 5;
    s.m_iStartValue2 = 6;
    s.m_iTotal2 = 7;
    s.m_iOpenings = 3;
    s.m_iDepth = 2;
    s.m_bOpen = s.m_bFlag = 1;
    s.Reset();
    EXPECT_EQ(0, s.m_llStartValue);
    EXPECT_EQ(0, s.m_llEndValue);
    EXPECT_EQ(0, s.m_llTotal);
    EXPECT_EQ(0, s.m_llTotalBytes);
    EXPECT_EQ(0, s.m_iTotal2);
    EXPECT_EQ(0, s.m_iDepth);
    EXPECT_EQ(0, s.m_bOpen);
    EXPECT_EQ(0, s.m_bFlag);
    EXPECT_EQ(3, s.m_iOpenings);
    EXPECT_EQ(6, s.m_iStartValue2);
}

TEST(GUtResourceCountSection, LaterChildIsLinkedAsTheNextSiblingOfTheLastOne)
{
    GUtResourceCountSection a, b, c;
    a.AddChild(&b);
    a.AddChild(&c);
    EXPECT_EQ(&c, b.GetNext());
    // SetNext returns the link it replaces. Clearing it leaves c in a's child list, so removing b
    // takes the count from 2 to 1.
    EXPECT_EQ(&c, b.SetNext(nullptr));
    a.RemoveChild(&b);
    EXPECT_EQ(1, a.GetChildCount());
    EXPECT_EQ(nullptr, b.GetParent());
}

TEST(GUtResourceCountDeathTest, SectionTwiceInOneTreeEndsTheProgram)
{
    MemoryManager manager(9, false);
    GUtResourceCountSection a, b;
    a.AddChild(&b);
    // A second parent link to b without the first being dropped.
    a.m_vChildren.push_back(&b);
    // The check starts at b, a leaf, so it has to climb to a to meet b twice.
    EXPECT_DEATH(manager.ValidateTree(&b), "duplicate item");
}

TEST(GUtResourceCount, SummaryAddsTheOpeningsOfEachRegisteredName)
{
    MemoryManager* pManager = MemoryManager::Instance();
    pManager->SetEnabled(true);
    for (int i = 0; i < 3; ++i)
    {
        // A fresh -1 each time means the section is found by its name, so the three openings land
        // on one section.
        int iId = -1;
        pManager->BeginSection(iId, "SummaryTwice", 0);
        pManager->EndSection(iId);
    }
    pManager->SetEnabled(false);
    GUtDirectVector<GUtResourceCountSection> sections;
    GUtResourceCountRegistry::BuildSummary(sections);
    int iFound = 0;
    for (const GUtResourceCountSection& s : sections)
        if (std::string(s.m_sName.c_str()) == "SummaryTwice")
        {
            ++iFound;
            EXPECT_EQ(3, s.m_iOpenings);
            EXPECT_EQ(0, s.m_llTotal);
        }
    EXPECT_EQ(1, iFound);
}

namespace
{
int g_iSectionsEnded = 0;

// Same size as a plain section, so the manager's release fits it; counts its own end.
struct CountedSection : GUtResourceCountSection
{
    ~CountedSection() override { ++g_iSectionsEnded; }
};

struct CountingManager : MemoryManager
{
    CountingManager() : MemoryManager(7, true) { SetEnabled(true); }
    GUtResourceCountSection* CreateSection() override
    {
        return new (KLib::Memory::CSystem::SysAllocate(sizeof(GUtResourceCountSection))) CountedSection();
    }
};
} // namespace

TEST(GUtResourceCount, OwningManagerFreesItsSectionsWhenItEnds)
{
    // CreateSection allocates only the base size, so a field added to CountedSection would no
    // longer fit the block.
    static_assert(sizeof(CountedSection) == sizeof(GUtResourceCountSection));
    g_iSectionsEnded = 0;
    {
        CountingManager owner;
        int iA = -1, iB = -1;
        owner.BeginSection(iA, "A", 0);
        owner.BeginSection(iB, "B", 0);
        owner.EndSection(iB);
        owner.EndSection(iA);
        // Closing a section does not free it; that happens when the owner leaves this scope.
        ASSERT_EQ(0, g_iSectionsEnded);
    }
    EXPECT_EQ(2, g_iSectionsEnded);
}

TEST(GUtResourceCount, ManagerThatDoesNotOwnLeavesSectionsToTheirOwner)
{
    GUtResourceCountSection* pKept = GUtResouceCountManagerBase::NewSection();
    pKept->m_sName.assign(1, 'K');
    {
        MemoryManager user(7, false);
        int iId = -1;
        ASSERT_TRUE(user.AddSection("K", iId, pKept));
    }
    // Reading the name after the manager has ended shows that the section is still alive.
    EXPECT_EQ(std::string("K"), pKept->m_sName.c_str());
    GUtResouceCountManagerBase::DeleteSection(pKept);
}

// Both managers reach the same section object by id, but each has a root of its own. The end of
// the copy must not free A, which is looked up again afterwards.
TEST_F(ManagerFixture, CopySharesTheSectionsStartsDisabledAndLeavesThemToTheOriginal)
{
    int iA = manager.FindOrCreateSection("A");
    {
        MemoryManager copy(manager);
        EXPECT_FALSE(copy.IsEnabled());
        EXPECT_EQ(7, copy.GetKey());
        EXPECT_NE(manager.GetRoot(), copy.GetRoot());
        EXPECT_EQ(manager.GetSection(iA), copy.GetSection(iA));
        EXPECT_EQ(-1, copy.GetSectionID("A")) << "the name map starts empty";
    }
    ASSERT_NE(nullptr, manager.GetSection(iA));
    EXPECT_EQ(iA, manager.GetSectionID("A"));
}
