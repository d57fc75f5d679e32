/*
 * Tests the factory that turns a bit stream into message objects by type id or by command name.
 * Register hands an entry with a prototype to the factory, and Construct reads the id, finds the
 * entry and fills either that prototype or a new object from the rest of the stream. Merge and
 * Unmerge copy entries from another factory and take them out again. Lifetimes are checked through
 * counts of destroyed messages, failures through the text of the debug log, and broken
 * preconditions through death tests.
 */
#include "KLib/Utility/GUtSerializable.h"

#include "KLib/Utility/GUtMsg.h"
#include "support/DebugLogFile.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
// The template argument is the type id, as the lookups by 7, 3 and 5 below show.
typedef TestValueMsg<7> Msg7;
typedef TestValueMsg<3> Msg3;
typedef TestValueMsg<5> Msg5;

// Checked 16-bit type id 7 (tag 0, count 16, value, end mark 5), then 0xABC in 12 plain bits at bit 28.
const unsigned char kPayload7[] = {0x80, 0x0E, 0x00, 0xCA, 0xAB};

// TestMsgLog is shared by the tests, so its clone list and destroyed count are cleared before each
// one.
class GUtSerializableTest : public testing::Test
{
protected:
    void SetUp() override { TestMsgLog::Clear(); }
};
} // namespace

// With FALSE the factory fills its own prototype and returns it. The caller must not delete that
// object, and its contents last only until the next message of the same type.
TEST_F(GUtSerializableTest, ConstructInPlaceRefillsThePrototype)
{
    GUtSerializableFactory f;
    f.Register(new GUtSerialFactEntryT<Msg7>);
    std::vector<char> buf(std::begin(kPayload7), std::end(kPayload7));
    GUtMemoryStream s(buf.data(), (int)buf.size());
    GUtSerializable* p = f.Construct(&s, FALSE);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(f.FindEntry(7)->GetPrototype(), p);
    EXPECT_EQ(0xABC, static_cast<Msg7*>(p)->m_iValue);
    // The framed id takes 3 + 6 + 16 + 3 = 28 bits and the value 12 more.
    EXPECT_EQ(40, s.GetBitPosition());

    // The next message of the type overwrites the same object.
    buf[4] = 0x12;
    // Only the upper eight bits of the value changed. Its low four bits, 0xC, sit in the high half
    // of byte 3, so 0x12 in byte 4 gives 0x12C.
    GUtMemoryStream s2(buf.data(), (int)buf.size());
    EXPECT_EQ(p, f.Construct(&s2, FALSE));
    EXPECT_EQ(0x12C, static_cast<Msg7*>(p)->m_iValue);
}

// With TRUE the factory returns a separate object that the caller owns and deletes, and the
// prototype is not the one returned.
TEST_F(GUtSerializableTest, ConstructWithNewGivesTheCallerAnObject)
{
    GUtSerializableFactory f;
    f.Register(new GUtSerialFactEntryT<Msg7>);
    std::vector<char> buf(std::begin(kPayload7), std::end(kPayload7));
    GUtMemoryStream s(buf.data(), (int)buf.size());
    GUtSerializable* p = f.Construct(&s, TRUE);
    ASSERT_NE(nullptr, p);
    EXPECT_NE(f.FindEntry(7)->GetPrototype(), p);
    EXPECT_EQ(0xABC, static_cast<Msg7*>(p)->m_iValue);
    delete p;
}

// Each payload breaks one step of Construct, which must return null and log why.
TEST_F(GUtSerializableTest, ConstructRefusesBadPayloads)
{
    struct Case
    {
        const char* pName;
        std::vector<unsigned char> bytes;
        BOOL bWithNew;
        const char* pLog;
    };
    // In the first case 0x12 in byte 1 sets bits 0 and 3 of the id, making 9, which has no entry.
    // First bytes 0x82 and 0x40 change the frame to tag 2 and to a count of 8. The cut bodies hold
    // 32 bits, so after the 28-bit id only 4 of the value's 12 are left.
    const Case kCases[] = {
        {"unknown id 9", {0x80, 0x12, 0x00, 0x0A, 0x00}, FALSE, "factory 9not found\n"},
        {"id item with the float tag", {0x82, 0x0E, 0x00, 0xCA, 0xAB}, FALSE, "not of integer"},
        {"id item with a wrong count", {0x40, 0x0E, 0x00, 0xCA, 0xAB}, FALSE, "iBitCnt"},
        {"id cut short", {0x80, 0x0E}, FALSE, "ReadInt overflow"},
        {"body cut short, in place", {0x80, 0x0E, 0x00, 0xCA}, FALSE, "could not be read"},
        {"body cut short, new", {0x80, 0x0E, 0x00, 0xCA}, TRUE, "could not be read"},
        {"empty payload", {}, FALSE, "ReadInt overflow"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        GUtSerializableFactory f;
        f.Register(new GUtSerialFactEntryT<Msg7>);
        std::vector<char> buf(c.bytes.begin(), c.bytes.end());
        // The stream does not own its buffer, since the vector frees the bytes.
        GUtMemoryStream s(0, FALSE);
        s.Attach(buf.data(), (int)buf.size());
        DebugLogFile logFile;
        EXPECT_EQ(nullptr, f.Construct(&s, c.bWithNew));
        std::string log = logFile.Text();
        // Only a fragment is looked for, because one failure may write more than one line.
        EXPECT_NE(std::string::npos, log.find(c.pLog)) << log;
        s.Detach();
    }
}

// The factory is empty and the stream holds nothing but the id, so the lookup is what fails. The
// position shows that the whole item, end mark included, was consumed first.
TEST_F(GUtSerializableTest, UnknownIdIsLoggedAndLeavesPositionAfterTheId)
{
    GUtSerializableFactory f;
    const unsigned char kId7[] = {0x80, 0x0E, 0x00, 0x0A};
    std::vector<char> buf(std::begin(kId7), std::end(kId7));
    GUtMemoryStream s(buf.data(), (int)buf.size());
    DebugLogFile logFile;
    EXPECT_EQ(nullptr, f.Construct(&s, FALSE));
    EXPECT_EQ("Fatal, GUtSerializableFactory::ConstructMessage(), factory 7not found\n", logFile.Text());
    EXPECT_EQ(28, s.GetBitPosition());
}

TEST_F(GUtSerializableTest, NullStreamIsLogged)
{
    GUtSerializableFactory f;
    DebugLogFile logFile;
    EXPECT_EQ(nullptr, f.Construct(nullptr, FALSE));
    EXPECT_EQ("Fatal, GUtSerializableFactory::ConstructMessage(), pStream is null\n", logFile.Text());
}

// The source gets 5 before 3, but its entries are cloned in id order, as the clone log shows.
// Merge leaves the source unchanged, and Unmerge removes from the target the ids that the source
// holds.
TEST_F(GUtSerializableTest, MergeClonesInAscendingIdOrderAndUnmergeRestores)
{
    GUtSerializableFactory source;
    source.Register(new TestEntryT<Msg5>);
    source.Register(new TestEntryT<Msg3>);
    GUtSerializableFactory target;
    target.Register(new GUtSerialFactEntryT<Msg7>);
    // Kept to prove later that the target's own entry is the same object, not one that was
    // rebuilt.
    GUtSerializableFactoryEntry* p7 = target.FindEntry(7);

    target.Merge(source, FALSE);
    EXPECT_EQ((std::vector<int>{3, 5}), TestMsgLog::Clones());
    EXPECT_EQ(3, target.GetEntryCount());
    // Each factory owns its own entries.
    EXPECT_NE(source.FindEntry(3), target.FindEntry(3));
    EXPECT_EQ(2, source.GetEntryCount());

    // Ids 3 and 5 go and 7 stays, as the source has no 7.
    target.Unmerge(source);
    EXPECT_EQ(1, target.GetEntryCount());
    EXPECT_EQ(p7, target.FindEntry(7));
    EXPECT_EQ(nullptr, target.FindEntry(3));
}

TEST_F(GUtSerializableTest, MergeWithDuplicatesAllowedKeepsExistingEntries)
{
    GUtSerializableFactory source;
    source.Register(new TestEntryT<Msg3>);
    source.Register(new TestEntryT<Msg7>);
    GUtSerializableFactory target;
    target.Register(new GUtSerialFactEntryT<Msg7>);
    GUtSerializableFactoryEntry* p7 = target.FindEntry(7);
    // Taken after the setup, so that only what Merge destroys is counted.
    int iDestroyed = TestMsgLog::Destroyed();
    // With TRUE an id present in both factories is no error: the target keeps its entry for 7 and
    // gains 3.
    target.Merge(source, TRUE);
    EXPECT_EQ(p7, target.FindEntry(7));
    EXPECT_NE(nullptr, target.FindEntry(3));
    // The surplus clone for 7 was deleted with its prototype.
    EXPECT_EQ(iDestroyed + 1, TestMsgLog::Destroyed());
}

// Register takes ownership even when it declines the entry: the second one is deleted with its
// prototype, so the caller must not use or delete it after the call.
TEST_F(GUtSerializableTest, RegisterDuplicateAllowedKeepsTheFirstAndDeletesTheSecond)
{
    GUtSerializableFactory f;
    f.Register(new GUtSerialFactEntryT<Msg7>);
    GUtSerializableFactoryEntry* pFirst = f.FindEntry(7);
    int iDestroyed = TestMsgLog::Destroyed();
    f.Register(new GUtSerialFactEntryT<Msg7>, TRUE);
    EXPECT_EQ(pFirst, f.FindEntry(7));
    EXPECT_EQ(1, f.GetEntryCount());
    EXPECT_EQ(iDestroyed + 1, TestMsgLog::Destroyed());
}

// Replace needs an entry with the same id to be present. It deletes that one, which destroys one
// prototype, and keeps the new pointer.
TEST_F(GUtSerializableTest, ReplaceSwapsTheEntry)
{
    GUtSerializableFactory f;
    f.Register(new GUtSerialFactEntryT<Msg7>);
    GUtSerializableFactoryEntry* pNew = new GUtSerialFactEntryT<Msg7>;
    int iDestroyed = TestMsgLog::Destroyed();
    f.Replace(pNew);
    EXPECT_EQ(pNew, f.FindEntry(7));
    EXPECT_EQ(iDestroyed + 1, TestMsgLog::Destroyed());
}

TEST_F(GUtSerializableTest, DestructorDeletesEveryEntry)
{
    {
        GUtSerializableFactory f;
        f.Register(new GUtSerialFactEntryT<Msg3>);
        f.Register(new GUtSerialFactEntryT<Msg5>);
    }
    // One prototype for each of the two entries, counted from the zero set by the fixture.
    EXPECT_EQ(2, TestMsgLog::Destroyed());
}

TEST_F(GUtSerializableTest, DumpWritesTheDescriptionLine)
{
    TestEmptyMsg<7> m;
    DebugLogFile logFile;
    m.Dump();
    EXPECT_EQ("{ Obj: <no-name>(#7),[ <no-desc> ], cmdline: NULL}\n", logFile.Text());
}

// A clone answers with the same id but has its own prototype, so deleting it does not touch the
// original. The 16 bits are the width in which kPayload7 carries its id.
TEST_F(GUtSerializableTest, EntryReportsItsPrototypesIdAndCommand)
{
    GUtSerialFactEntryT<TestEmptyMsg<42>> e;
    EXPECT_EQ(42, e.GetTypeID());
    EXPECT_STREQ("NULL", e.GetCmdLine());
    GUtSerializableFactoryEntry* pClone = e.Clone();
    EXPECT_EQ(42, pClone->GetTypeID());
    EXPECT_NE(e.GetPrototype(), pClone->GetPrototype());
    delete pClone;
    EXPECT_EQ(16, GUtSerializable::TypeIDBits());
}

using GUtSerializableDeathTest = GUtSerializableTest;

// Each block runs in a child process, so the failed assertion ends only the child. The patterns
// are regular expressions, hence the escaped brackets. This first block registers the same id
// twice without allowing duplicates.
TEST_F(GUtSerializableDeathTest, BrokenInvariantsEndTheProgram)
{
    EXPECT_DEATH(
        {
            GUtSerializableFactory f;
            f.Register(new GUtSerialFactEntryT<Msg7>);
            f.Register(new GUtSerialFactEntryT<Msg7>);
        },
        "m_Registry.find\\(pFactory->GetTypeID\\(\\)\\) == m_Registry.end\\(\\)");
    // Replace on a factory with no entry for the id.
    EXPECT_DEATH(
        {
            GUtSerializableFactory f;
            f.Replace(new GUtSerialFactEntryT<Msg7>);
        },
        "it != m_Registry.end\\(\\)");
    // Unmerge of an id that was never merged in.
    EXPECT_DEATH(
        {
            GUtSerializableFactory a;
            GUtSerializableFactory b;
            b.Register(new GUtSerialFactEntryT<Msg7>);
            a.Unmerge(b);
        },
        "itS != m_Registry.end\\(\\)");
    // Merge of an id both sides hold, with duplicates not allowed.
    EXPECT_DEATH(
        {
            GUtSerializableFactory a;
            GUtSerializableFactory b;
            a.Register(new GUtSerialFactEntryT<Msg7>);
            b.Register(new GUtSerialFactEntryT<Msg7>);
            a.Merge(b, FALSE);
        },
        "m_Registry.find");
}

// Filling in place would change an object that someone has locked, so Construct asserts that the
// prototype is unlocked before reading into it.
TEST_F(GUtSerializableDeathTest, LockedPrototypeCannotBeRefilled)
{
    EXPECT_DEATH(
        {
            GUtSerializableFactory f;
            f.Register(new GUtSerialFactEntryT<Msg7>);
            f.FindEntry(7)->GetPrototype()->Lock();
            std::vector<char> buf(std::begin(kPayload7), std::end(kPayload7));
            GUtMemoryStream s(buf.data(), (int)buf.size());
            f.Construct(&s, FALSE);
        },
        "0 == m_Obj.IsLocked\\(\\)");
}

namespace
{
// Differs from its base only in the command name, which gives ConstructByCommand something to
// match; the id is 20.
class PingMsg : public TestValueMsg<20>
{
public:
    const char* GetCmdLine() const override { return "ping"; }
};
} // namespace

TEST_F(GUtSerializableTest, ToStringGivesTheDescriptionLine)
{
    GUtString line;
    TestEmptyMsg<7>().ToString(line);
    EXPECT_EQ(GUtString("{ Obj: <no-name>(#7),[ <no-desc> ], cmdline: NULL}\n"), line);
}

// Type 5 is registered before 2, so the order of the lines must come from the ids.
TEST_F(GUtSerializableTest, ListAllDescribesPrototypesInIdOrder)
{
    GUtSerializableFactory f;
    f.Register(new GUtSerialFactEntryT<Msg5>);
    f.Register(new GUtSerialFactEntryT<TestEmptyMsg<2>>);
    std::deque<GUtString> lines;
    f.ListAll(lines);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(GUtString("{ Obj: <no-name>(#2),[ <no-desc> ], cmdline: NULL}\n"), lines[0]);
    EXPECT_EQ(GUtString("{ Obj: <TestValueMsg>(#5),[ <no-desc> ], cmdline: NULL}\n"), lines[1]);
}

TEST_F(GUtSerializableTest, ConstructByCommandBuildsTheMatchingMessage)
{
    GUtSerializableFactory f;
    f.Register(new GUtSerialFactEntryT<Msg7>);
    f.Register(new GUtSerialFactEntryT<PingMsg>);
    // Checked string "ping" (tag 3, length 5, text from byte 2, end mark at bit 56), then 0x123 in 12 plain
    // bits at bit 59.
    const unsigned char kPing[] = {0x2B, 0x00, 0x70, 0x69, 0x6E, 0x67, 0x00, 0x1D, 0x09};
    std::vector<char> buf(std::begin(kPing), std::end(kPing));
    GUtMemoryStream s(buf.data(), (int)buf.size());
    // Here FALSE still yields an object apart from the prototype, unlike Construct, so the caller
    // deletes it.
    GUtSerializable* p = f.ConstructByCommand(&s, FALSE);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(20, p->GetTypeID());
    EXPECT_EQ(0x123, static_cast<PingMsg*>(p)->m_iValue);
    EXPECT_NE(f.FindEntry(20)->GetPrototype(), p);
    delete p;

    // Turns the command into "qing", which no entry has; the rest of the stream is still well
    // formed, so the failed lookup alone gives null.
    buf[2] = 'q';
    GUtMemoryStream s2(buf.data(), (int)buf.size());
    EXPECT_EQ(nullptr, f.ConstructByCommand(&s2, FALSE));
}
