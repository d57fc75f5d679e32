#include "KLib/Utility/GUtBTree.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
int g_iAlive = 0;

// Element with an int key; its head is the byte 'E', its body the 4-byte value.
class ValueElement : public GUtBTreeElement
{
  public:
    explicit ValueElement(int iValue = 0) : m_iValue(iValue)
    {
        m_pKey = &m_iValue;
        ++g_iAlive;
    }
    ~ValueElement() override { --g_iAlive; }
    void WriteHead(FILE* pFile) override { std::fputc('E', pFile); }
    void Write(FILE* pFile) override
    {
        unsigned char ab[4] = {(unsigned char)m_iValue, (unsigned char)(m_iValue >> 8),
                               (unsigned char)(m_iValue >> 16), (unsigned char)(m_iValue >> 24)};
        std::fwrite(ab, 1, 4, pFile);
    }
    void Read(FILE* pFile) override
    {
        unsigned char ab[4] = {};
        if (std::fread(ab, 1, 4, pFile) == 4)
            m_iValue = ab[0] | ab[1] << 8 | ab[2] << 16 | ab[3] << 24;
    }
    int m_iValue;
};

int ValueOf(GUtBTreeElement* p)
{
    return p ? static_cast<ValueElement*>(p)->m_iValue : -1;
}

// Builds a full tree from its pre-order shape ('i' inner, 'l' leaf), numbering elements 0, 1, ... in
// pre-order.
void Build(GUtBTree& tree, const std::string& shape)
{
    struct Slot
    {
        GUtBTreeElement* pParent;
        bool bLeft;
    };
    std::vector<Slot> stack{{nullptr, true}};
    int iNext = 0;
    for (char c : shape)
    {
        ASSERT_FALSE(stack.empty());
        Slot s = stack.back();
        stack.pop_back();
        ValueElement* p = new ValueElement(iNext++);
        ASSERT_TRUE(s.bLeft ? tree.AddLeft(s.pParent, p) : tree.AddRight(s.pParent, p));
        if (c == 'i')
        {
            stack.push_back({p, false});
            stack.push_back({p, true});
        }
    }
    ASSERT_TRUE(stack.empty());
}

std::vector<int> WalkValues(GUtBTree& tree, int iOrder)
{
    tree.SetOrder(iOrder);
    std::vector<int> out;
    for (GUtBTreeElement* p = tree.First(); p; p = tree.Next())
        out.push_back(ValueOf(p));
    return out;
}

// Pre-order shape of a tree from the leaf flags, the same alphabet as Build.
std::string Shape(GUtBTree& tree)
{
    std::string s;
    tree.SetOrder(GUtBTree::ORDER_PRE);
    for (GUtBTreeElement* p = tree.First(); p; p = tree.Next())
        s += p->m_bLeaf ? 'l' : 'i';
    return s;
}

class GUtBTreeTest : public testing::Test
{
  protected:
    void SetUp() override { g_iAlive = 0; }
    void TearDown() override { EXPECT_EQ(g_iAlive, 0); }
};

struct WalkCase
{
    const char* pShape;
    std::vector<int> pre, in, post;
};

TEST_F(GUtBTreeTest, WalksVisitInEachOrder)
{
    const WalkCase cases[] = {
        {"l", {0}, {0}, {0}},
        {"ill", {0, 1, 2}, {1, 0, 2}, {1, 2, 0}},
        {"iilll", {0, 1, 2, 3, 4}, {2, 1, 3, 0, 4}, {2, 3, 1, 4, 0}},
        {"ilill", {0, 1, 2, 3, 4}, {1, 0, 3, 2, 4}, {1, 3, 4, 2, 0}},
        {"iiilllill", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {3, 2, 4, 1, 5, 0, 7, 6, 8}, {3, 4, 2, 5, 1, 7, 8, 6, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pShape);
        GUtBTree tree;
        Build(tree, c.pShape);
        EXPECT_EQ(tree.GetCount(), int(c.pre.size()));
        EXPECT_EQ(WalkValues(tree, GUtBTree::ORDER_PRE), c.pre);
        EXPECT_EQ(WalkValues(tree, GUtBTree::ORDER_IN), c.in);
        EXPECT_EQ(WalkValues(tree, GUtBTree::ORDER_POST), c.post);
        EXPECT_EQ(tree.Next(), nullptr); // the walk's end leaves no cursor
    }
}

TEST_F(GUtBTreeTest, EmptyTreeHasNoFirstInAnyOrder)
{
    GUtBTree tree;
    for (int iOrder : {0, 1, 2})
    {
        tree.SetOrder(iOrder);
        EXPECT_EQ(tree.First(), nullptr);
        EXPECT_EQ(tree.Next(), nullptr);
    }
}

TEST_F(GUtBTreeTest, FindAndFindNextFollowTheWalk)
{
    GUtBTree tree;
    Build(tree, "iilll");
    static_cast<ValueElement*>(tree.GetRoot()->m_pRight)->m_iValue = 2; // pre-order values 0 1 2 3 2
    int iKey = 2;
    EXPECT_EQ(tree.Find(&iKey, GUtBTreeCompareInt), nullptr); // no cursor yet
    tree.First();
    GUtBTreeElement* p = tree.Find(&iKey, GUtBTreeCompareInt);
    EXPECT_EQ(p, tree.GetRoot()->m_pLeft->m_pLeft);
    EXPECT_EQ(tree.Find(&iKey, GUtBTreeCompareInt), p); // the cursor element is tested first
    EXPECT_EQ(tree.FindNext(&iKey, GUtBTreeCompareInt), tree.GetRoot()->m_pRight);
    EXPECT_EQ(tree.FindNext(&iKey, GUtBTreeCompareInt), nullptr);
    float f1 = 1.0f, f2 = 2.0f;
    EXPECT_EQ(GUtBTreeCompareFloat(&f2, &f1), 1);
    EXPECT_EQ(GUtBTreeCompareFloat(&f1, &f2), -1);
    EXPECT_EQ(GUtBTreeCompareFloat(&f1, &f1), 0);
}

TEST_F(GUtBTreeTest, AddingOverAnExistingChildOrRootIsRefused)
{
    GUtBTree tree;
    Build(tree, "ill");
    ValueElement extra(9);
    GUtBTreeElement* pRoot = tree.GetRoot();
    EXPECT_FALSE(tree.AddLeft(pRoot, &extra));
    EXPECT_FALSE(tree.AddRight(pRoot, &extra));
    EXPECT_FALSE(tree.SetRoot(&extra));
    EXPECT_FALSE(tree.AttachRoot(&extra));
    EXPECT_FALSE(tree.AttachLeft(pRoot, &extra));
    EXPECT_EQ(tree.GetCount(), 3);
    EXPECT_EQ(extra.m_pParent, nullptr); // the refused element is not half-linked
    EXPECT_EQ(Shape(tree), "ill");
}

TEST_F(GUtBTreeTest, DeleteOfAnInnerElementRemovesItsSubtree)
{
    GUtBTree tree;
    Build(tree, "iilll");
    GUtBTreeElement* pInner = tree.GetRoot()->m_pLeft;
    tree.Delete(pInner);
    EXPECT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(g_iAlive, 2);
    EXPECT_FALSE(tree.GetRoot()->m_bLeaf);
    tree.Delete(tree.GetRoot()->m_pRight);
    EXPECT_EQ(tree.GetCount(), 1);
    EXPECT_TRUE(tree.GetRoot()->m_bLeaf); // no child left
    tree.Delete(tree.GetRoot());
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_EQ(tree.GetRoot(), nullptr);
}

TEST_F(GUtBTreeTest, DeleteOfTheCursorElementEndsTheWalk)
{
    GUtBTree tree;
    Build(tree, "iilll");
    tree.First();
    tree.Next(); // element 1
    tree.Next(); // element 2, inside 1's subtree
    tree.Delete(tree.GetRoot()->m_pLeft);
    EXPECT_EQ(tree.Next(), nullptr);
    EXPECT_EQ(WalkValues(tree, GUtBTree::ORDER_PRE), (std::vector<int>{0, 4}));
}

TEST_F(GUtBTreeTest, DetachOfTheRootHandsTheWholeTreeBack)
{
    GUtBTree tree;
    Build(tree, "ill");
    GUtBTreeElement* pRoot = tree.GetRoot();
    tree.Detach(pRoot);
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_EQ(tree.GetRoot(), nullptr);
    EXPECT_EQ(g_iAlive, 3);
    GUtBTree other;
    EXPECT_TRUE(other.AttachRoot(pRoot));
    EXPECT_EQ(other.GetCount(), 3);
}

TEST_F(GUtBTreeTest, DetachOfASubtreeUnlinksAndRecounts)
{
    GUtBTree tree;
    Build(tree, "iilll");
    GUtBTreeElement* pSub = tree.GetRoot()->m_pLeft;
    tree.Detach(pSub);
    EXPECT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(pSub->m_pParent, nullptr);
    EXPECT_EQ(tree.FindParent(pSub), nullptr);
    EXPECT_TRUE(tree.AttachLeft(tree.GetRoot(), pSub));
    EXPECT_EQ(tree.GetCount(), 5);
    EXPECT_EQ(tree.FindParent(pSub), tree.GetRoot());
    EXPECT_EQ(tree.FindParent(tree.GetRoot()), nullptr);
    EXPECT_EQ(WalkValues(tree, GUtBTree::ORDER_IN), (std::vector<int>{2, 1, 3, 0, 4}));
}

TEST_F(GUtBTreeTest, ReplaceTakesOverChildrenAndDeletesTheOldElement)
{
    GUtBTree tree;
    Build(tree, "iilll");
    tree.ReplaceRoot(new ValueElement(10));
    tree.ReplaceLeft(tree.GetRoot(), new ValueElement(11));
    tree.ReplaceRight(tree.GetRoot(), new ValueElement(14));
    tree.GetRoot()->m_pLeft->ReplaceRight(new ValueElement(13));
    EXPECT_EQ(tree.GetCount(), 5);
    EXPECT_EQ(g_iAlive, 5);
    EXPECT_EQ(Shape(tree), "iilll");
    EXPECT_EQ(WalkValues(tree, GUtBTree::ORDER_POST), (std::vector<int>{2, 13, 11, 14, 10}));
    EXPECT_EQ(tree.GetRoot()->m_pLeft->m_pLeft->m_pParent, tree.GetRoot()->m_pLeft);

    GUtBTree empty;
    empty.ReplaceRoot(new ValueElement(1));
    empty.ReplaceLeft(empty.GetRoot(), new ValueElement(2)); // no left child: added
    EXPECT_EQ(empty.GetCount(), 2);
}

TEST_F(GUtBTreeTest, CopyReproducesTheShapeIntoAnEmptyTree)
{
    GUtBTree source;
    Build(source, "iiilllill");
    GUtBTree copy;
    auto clone = [](GUtBTreeElement*& rpNew, GUtBTreeElement* pSource)
    { rpNew = new ValueElement(ValueOf(pSource) + 100); };
    copy.Copy(source, clone);
    EXPECT_EQ(copy.GetCount(), 9);
    EXPECT_EQ(Shape(copy), "iiilllill");
    EXPECT_EQ(WalkValues(copy, GUtBTree::ORDER_IN),
              (std::vector<int>{103, 102, 104, 101, 105, 100, 107, 106, 108}));
    copy.Copy(source, clone); // not empty: nothing
    EXPECT_EQ(copy.GetCount(), 9);
}

// ---------------------------------------------------------------------------------------------------------
// Tree files.

GUtBTreeElement* Factory(FILE* pFile)
{
    return std::fgetc(pFile) == 'E' ? new ValueElement : nullptr;
}

std::vector<unsigned char> FileBytes(FILE* pFile)
{
    std::vector<unsigned char> out;
    std::rewind(pFile);
    for (int c; (c = std::fgetc(pFile)) != EOF;)
        out.push_back((unsigned char)c);
    return out;
}

FILE* FileWith(const std::vector<unsigned char>& bytes)
{
    FILE* pFile = std::tmpfile();
    if (!bytes.empty()) // an empty vector's data() may be null
        std::fwrite(bytes.data(), 1, bytes.size(), pFile);
    std::rewind(pFile);
    return pFile;
}

// Root 0 (inner) with leaves 1 and 2: heads and flags in pre-order, then the bodies.
const std::vector<unsigned char> kThreeElementFile = {
    'E', 0, 0, 0, 0, 'E', 1, 0, 0, 0, 'E', 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,
};

TEST_F(GUtBTreeTest, WriteStoresHeadsAndFlagsThenBodies)
{
    GUtBTree tree;
    Build(tree, "ill");
    tree.SetOrder(GUtBTree::ORDER_POST);
    tree.First();
    FILE* pFile = std::tmpfile();
    tree.Write(pFile);
    EXPECT_EQ(FileBytes(pFile), kThreeElementFile);
    EXPECT_EQ(tree.GetOrder(), GUtBTree::ORDER_POST); // order and cursor as before
    EXPECT_EQ(ValueOf(tree.Next()), 2);
    std::fclose(pFile);

    GUtBTree single;
    single.SetRoot(new ValueElement(7));
    pFile = std::tmpfile();
    single.Write(pFile);
    EXPECT_EQ(FileBytes(pFile), (std::vector<unsigned char>{'E', 1, 0, 0, 0, 7, 0, 0, 0}));
    std::fclose(pFile);
}

TEST_F(GUtBTreeTest, WrittenTreeReadsBackEqual)
{
    for (const char* pShape : {"l", "ill", "iiilllill", "ilililill"})
    {
        SCOPED_TRACE(pShape);
        GUtBTree tree;
        Build(tree, pShape);
        FILE* pFile = std::tmpfile();
        tree.Write(pFile);
        std::rewind(pFile);
        GUtBTree read;
        EXPECT_TRUE(read.Read(Factory, pFile));
        EXPECT_EQ(read.GetCount(), tree.GetCount());
        EXPECT_EQ(Shape(read), pShape);
        EXPECT_EQ(WalkValues(read, GUtBTree::ORDER_PRE), WalkValues(tree, GUtBTree::ORDER_PRE));
        std::fclose(pFile);
    }
}

TEST_F(GUtBTreeTest, ReadIntoATreeThatIsNotEmptyIsRefused)
{
    GUtBTree tree;
    Build(tree, "l");
    FILE* pFile = FileWith(kThreeElementFile);
    EXPECT_FALSE(tree.Read(Factory, pFile));
    EXPECT_EQ(tree.GetCount(), 1);
    std::fclose(pFile);
}

std::vector<unsigned char> SpineFile(int iInner, bool bClosed)
{
    // A left spine of inner elements; closed, each gets its two subtrees (the next inner and a leaf).
    std::vector<unsigned char> bytes;
    auto head = [&](unsigned char flag)
    {
        bytes.push_back('E');
        bytes.insert(bytes.end(), {flag, 0, 0, 0});
    };
    for (int i = 0; i < iInner; ++i)
        head(0);
    if (bClosed)
    {
        head(1);
        for (int i = 0; i < iInner; ++i)
            head(1);
        bytes.insert(bytes.end(), size_t(2 * iInner + 1) * 4, 0);
    }
    return bytes;
}

TEST_F(GUtBTreeTest, HostileTreeFilesAreRefused)
{
    const struct
    {
        const char* pName;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty file", {}},
        {"head without flag", {'E', 0, 0}},
        {"inner element without children", {'E', 0, 0, 0, 0}},
        {"unknown head", {'E', 0, 0, 0, 0, 'X', 1, 0, 0, 0, 'E', 1, 0, 0, 0}},
        {"short bodies", {'E', 1, 0, 0, 0, 7, 0}},
        {"nesting past the depth limit", SpineFile(GUtBTree::kMaxReadDepth + 1, true)},
        {"endless nesting", SpineFile(200000, false)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        FILE* pFile = FileWith(c.bytes);
        GUtBTree tree;
        LogCapture capture;
        EXPECT_FALSE(tree.Read(Factory, pFile));
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].sTitle, "GUtBTree::Read() error !");
        EXPECT_EQ(tree.GetCount(), 0);
        EXPECT_EQ(tree.GetRoot(), nullptr);
        EXPECT_EQ(g_iAlive, 0);
        std::fclose(pFile);
    }
}

TEST_F(GUtBTreeTest, TreeAtTheDepthLimitIsRead)
{
    FILE* pFile = FileWith(SpineFile(GUtBTree::kMaxReadDepth, true));
    GUtBTree tree;
    EXPECT_TRUE(tree.Read(Factory, pFile));
    EXPECT_EQ(tree.GetCount(), 2 * GUtBTree::kMaxReadDepth + 1);
    std::fclose(pFile);
}

TEST_F(GUtBTreeTest, DeepTreeIsDestroyedWithoutExhaustingTheStack)
{
    GUtBTree tree;
    GUtBTreeElement* p = nullptr;
    for (int i = 0; i < 300000; ++i)
    {
        ValueElement* pNew = new ValueElement(i);
        ASSERT_TRUE(tree.AddLeft(p, pNew));
        if (p)
        {
            ASSERT_TRUE(tree.AddRight(p, new ValueElement(-i)));
        }
        p = pNew;
    }
    EXPECT_GT(tree.Recount(), 300000);
    EXPECT_EQ(tree.FindParent(p), p->m_pParent);
    tree.Clear();
}
} // namespace

TEST_F(GUtBTreeTest, ElementLinksChildrenAndRefusesAnOccupiedSide)
{
    ValueElement parent(0);
    ValueElement* pLeft = new ValueElement(1);
    ValueElement* pRight = new ValueElement(2);
    // A child that arrives with links of its own becomes a single leaf under its new parent.
    ValueElement stray(9);
    pLeft->m_pParent = &stray;
    pLeft->m_bLeaf = FALSE;
    EXPECT_TRUE(parent.SetLeft(pLeft));
    EXPECT_EQ(parent.m_pLeft, pLeft);
    EXPECT_EQ(pLeft->m_pParent, &parent);
    EXPECT_TRUE(pLeft->m_bLeaf);
    EXPECT_FALSE(parent.m_bLeaf);
    EXPECT_TRUE(parent.SetRight(pRight));

    ValueElement other(3);
    EXPECT_FALSE(parent.SetLeft(&other));
    EXPECT_FALSE(parent.SetRight(&other));
    EXPECT_EQ(parent.m_pLeft, pLeft);
    EXPECT_EQ(parent.m_pRight, pRight);
    EXPECT_EQ(other.m_pParent, nullptr);
}

TEST_F(GUtBTreeTest, ElementDetachMakesTheParentALeafOnlyWhenNoChildIsLeft)
{
    ValueElement parent(0);
    ValueElement* pLeft = new ValueElement(1);
    ValueElement* pRight = new ValueElement(2);
    ASSERT_TRUE(parent.SetLeft(pLeft));
    ASSERT_TRUE(parent.SetRight(pRight));

    pRight->Detach();
    EXPECT_EQ(parent.m_pRight, nullptr);
    EXPECT_EQ(pRight->m_pParent, nullptr);
    EXPECT_FALSE(parent.m_bLeaf);
    pLeft->Detach();
    EXPECT_EQ(parent.m_pLeft, nullptr);
    EXPECT_TRUE(parent.m_bLeaf);
    pLeft->Detach(); // no parent: nothing
    delete pLeft;
    delete pRight;
}
