/*
 * Checks the tables that turn objects into ids and back. An id is the type code in the top byte
 * and the slot in the low 24 bits; registering takes the lowest free slot, and lookup returns null
 * for a wrong type or an empty slot. The tests cover the bare table, then the typed tables and the
 * game world table built for the engine, and last the node counts. Those engine tables are shared
 * by the whole process, so each test unregisters what it added, or later slot numbers would shift.
 */
#include "engine/world/KxObjectTable.h"

#include "engine/objects/iL3DNode.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include "engine/world/iL3DMaterial.h"

#include <vector>

#include <gtest/gtest.h>

TEST(KxObjectTableTest, SlotsAreReusedLowestFirstAndTheTableGrowsBeforeItIsFull)
{
    KxObjectTable table(0x02, 8, 4);
    EXPECT_EQ(0, table.GetCapacity());
    // Only the addresses matter; the table stores pointers and the values are never read.
    int objects[9];
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(i, table.Register(&objects[i]));
    EXPECT_EQ(8, table.GetCapacity());
    // Seven objects fit in the first capacity of 8. The eighth still gets slot 7, but as it would
    // fill the table, four slots are added: 8 + 4 = 12.
    EXPECT_EQ(7, table.Register(&objects[7]));
    EXPECT_EQ(12, table.GetCapacity());

    EXPECT_EQ(&objects[0], table.FindByID(0x02000000u));
    EXPECT_EQ(nullptr, table.FindByID(0x09000000u));
    // Slot 8 lies within the capacity of 12 but holds no object, so it must read as null.
    EXPECT_EQ(nullptr, table.FindByID(0x02000008u));
    EXPECT_EQ(nullptr, table.FindByID(0xFF000001u));

    table.Unregister(&objects[1]);
    EXPECT_EQ(nullptr, table.FindByID(0x02000001u));
    // Slot 1 is the lowest free one, so it is taken before the unused slot 8. An id kept from the
    // old object now finds the new one.
    EXPECT_EQ(1, table.Register(&objects[8]));
    EXPECT_EQ(1, table.GetSlot(&objects[8]));
    EXPECT_EQ(-1, table.GetSlot(&objects[1]));

    // objects[1] is already gone, and unregistering it again is harmless. When the last object
    // leaves, the storage goes too, and the next registration starts again at slot 0.
    for (int i = 0; i < 9; ++i)
        table.Unregister(&objects[i]);
    EXPECT_EQ(0, table.GetCapacity());
    EXPECT_EQ(0, table.GetUsedCount());
    EXPECT_EQ(0, table.Register(&objects[5]));
    table.Unregister(&objects[5]);
}

TEST(KxObjectTableTest, MaterialsAreFoundByPlainIndex)
{
    iL3DMaterial first, second;
    // Material handles carry no type byte, so index 0 is a valid material and -1 is the value for
    // none. The index is also written into the object.
    EXPECT_EQ(0, KxRegisterMaterial(&first));
    EXPECT_EQ(1, KxRegisterMaterial(&second));
    EXPECT_EQ(1, second.m_iIndex);
    EXPECT_EQ(&first, KxFindMaterial(0));
    EXPECT_EQ(&second, KxFindMaterial(1));
    EXPECT_EQ(nullptr, KxFindMaterial(-1));
    EXPECT_EQ(nullptr, KxFindMaterial(2));
    EXPECT_EQ(1, KxGetMaterialIndex(&second));
    KxUnregisterMaterial(&first);
    EXPECT_EQ(nullptr, KxFindMaterial(0));
    EXPECT_EQ(-1, KxGetMaterialIndex(&first));
    KxUnregisterMaterial(&second);
    EXPECT_EQ(nullptr, KxFindMaterial(1));
}

TEST(KxObjectTableTest, FreeingTheHighestSlotLowersTheUsedCountPastFreeSlots)
{
    KxObjectTable table(0x09, 8, 4);
    int objects[4];
    for (int& o : objects)
        table.Register(&o);
    table.UnregisterSlot(1);
    table.UnregisterSlot(2);
    // The used count is one past the highest occupied slot, not the number of objects: slots 0 and
    // 3 are taken, so it stays 4.
    EXPECT_EQ(4, table.GetUsedCount());
    table.UnregisterSlot(3);
    // Freeing slot 3 moves the count down past the empty slots 2 and 1 to just above slot 0.
    EXPECT_EQ(1, table.GetUsedCount());
    EXPECT_EQ(nullptr, table.FindByID(0x09000002u));
    EXPECT_EQ(&objects[0], table.FindByID(0x09000000u));
    table.UnregisterSlot(7); // past the used count: nothing
    table.UnregisterSlot(0);
    EXPECT_EQ(0, table.GetCapacity());
}

namespace
{
// One typed table reached through its four operations; the objects are stand-ins that are never used.
struct TypedTable
{
    const char* pName;
    uint32_t uType;
    // The capacity after the first registration; iGrowth is the number of slots added when it
    // grows.
    int iFirst;
    int iGrowth;
    // The lambdas in the macro capture nothing, so they convert to these plain function pointers
    // and one loop can drive tables of different types.
    uint32_t (*Register)(void*);
    void (*Unregister)(void*);
    void* (*Find)(uint32_t);
    uint32_t (*GetID)(const void*);
};

// Name is pasted into the four function names and also becomes the label in failure messages, so
// it must match the spelling of the KxRegister, KxUnregister, KxFind and KxGet...ID functions.
#define KX_TYPED_TABLE(Name, Type, Code, First, Growth)                                                      \
    TypedTable                                                                                               \
    {                                                                                                        \
#Name, Code, First, Growth,                                                                          \
            [](void* p) { return KxRegister##Name(static_cast<Type*>(p)); }, [](void* p)                     \
        { KxUnregister##Name(static_cast<Type*>(p)); }, [](uint32_t u) -> void*                              \
        { return KxFind##Name(u); },                                                                         \
                                  [](const void* p) { return KxGet##Name##ID(static_cast<const Type*>(p)); } \
    }

const TypedTable kTypedTables[] = {
    KX_TYPED_TABLE(Viewport, iLSyViewport, 0x02, 8, 4),
    KX_TYPED_TABLE(Scene, iL3DScene, 0x03, 4, 2),
    KX_TYPED_TABLE(Scene2D, iL2DScene, 0x04, 8, 4),
    KX_TYPED_TABLE(Image, iL2DImage, 0x08, 16, 8),
    KX_TYPED_TABLE(Input, iLSyInput, 0x0b, 8, 4),
    KX_TYPED_TABLE(Audio, iLSyAudio, 0x0c, 8, 4),
    KX_TYPED_TABLE(Media, iLSyMedia, 0x0d, 8, 4),
    KX_TYPED_TABLE(NetSocket, iLSyNetSocket, 0x0e, 8, 4),
    KX_TYPED_TABLE(Character, iL3DCharacter, 0x05, 256, 128),
    KX_TYPED_TABLE(PoseSet, iLSyPoseSet, 0x07, 100, 50),
    KX_TYPED_TABLE(BlendTreeSet, iLSyBlendTreeSet, 0x10, 100, 50),
    KX_TYPED_TABLE(BlendNode, iL3DBlendNode, 0x11, 100, 50),
    KX_TYPED_TABLE(VertexShader, iLSyShader, 0x12, 16, 16),
    KX_TYPED_TABLE(PixelShader, iLSyShader, 0x13, 16, 16),
};
#undef KX_TYPED_TABLE
} // namespace

TEST(KxObjectTableTest, TypedTablesHandOutIdsGrowReuseAndRefuseOtherTypes)
{
    for (const TypedTable& t : kTypedTables)
    {
        SCOPED_TRACE(t.pName);
        const KxObjectTable* pTable = KxGetObjectTable(t.uType);
        ASSERT_NE(nullptr, pTable);
        // Fails if something registered earlier was left behind, as the exact ids below need an
        // empty table.
        ASSERT_EQ(0, pTable->GetCapacity());
        // One object more than the first capacity: the spare starts out unregistered and later
        // takes over a freed slot.
        std::vector<int> objects(static_cast<size_t>(t.iFirst) + 1);
        uint32_t uBase = t.uType << 24;
        for (int i = 0; i < t.iFirst; ++i)
            EXPECT_EQ(uBase | static_cast<uint32_t>(i), t.Register(&objects[static_cast<size_t>(i)]));
        // Growth happens one slot before the table is full: the last of the first capacity grows it.
        EXPECT_EQ(t.iFirst + t.iGrowth, pTable->GetCapacity());
        EXPECT_EQ(&objects[0], t.Find(uBase));
        EXPECT_EQ(uBase | 2u, t.GetID(&objects[2]));
        EXPECT_EQ(0u, t.GetID(&objects.back()));
        for (uint32_t uOther : {0x01u, 0x05u, 0x09u, 0x0au, 0x0fu, 0x12u, 0x13u, 0x7fu, 0xffu})
        {
            // The list contains some of the tested codes, so a table's own code is skipped. Slot 0
            // is occupied at this point, so a lookup that ignored the type byte would find an
            // object.
            if (uOther != t.uType)
            {
                EXPECT_EQ(nullptr, t.Find(uOther << 24)) << uOther;
            }
        }
        EXPECT_EQ(nullptr, t.Find(0));
        // The table has just grown, so this slot exists but is empty; the next id is far past the
        // capacity.
        EXPECT_EQ(nullptr, t.Find(uBase | static_cast<uint32_t>(t.iFirst)));
        EXPECT_EQ(nullptr, t.Find(uBase | 0xFFFFFFu));

        t.Unregister(&objects[1]);
        t.Unregister(&objects.back()); // never registered: nothing
        EXPECT_EQ(nullptr, t.Find(uBase | 1u));
        // The spare gets slot 1, the one just freed, and not the next unused slot.
        EXPECT_EQ(uBase | 1u, t.Register(&objects.back()));
        for (int& o : objects)
            t.Unregister(&o);
        EXPECT_EQ(0, pTable->GetCapacity());
        EXPECT_EQ(nullptr, t.Find(uBase));
        EXPECT_EQ(uBase, t.Register(&objects[3]));
        t.Unregister(&objects[3]);
    }
}

TEST(KxObjectTableTest, ThreeViewportsLoseTheSecondAndTheFourthTakesItsId)
{
    int v[4];
    // The ints are only passed off as viewports to get distinct addresses. This works as long as
    // registering and finding don't dereference the pointer.
    auto p = [](int& o) { return reinterpret_cast<iLSyViewport*>(&o); };
    uint32_t a = KxRegisterViewport(p(v[0])), b = KxRegisterViewport(p(v[1])),
             c = KxRegisterViewport(p(v[2]));
    EXPECT_EQ(0x02000001u, b);
    KxUnregisterViewport(p(v[1]));
    EXPECT_EQ(b, KxRegisterViewport(p(v[3])));
    EXPECT_EQ(p(v[3]), KxFindViewport(b));
    EXPECT_EQ(p(v[2]), KxFindViewport(c));
    for (int& o : v)
        KxUnregisterViewport(p(o));
    EXPECT_EQ(nullptr, KxFindViewport(a));
}

TEST(KxObjectTableTest, SevenGameWorldsFitAndTheEighthIsRefused)
{
    int w[9];
    auto p = [](int& o) { return reinterpret_cast<iLSyGameWorld*>(&o); };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(0x01000000u | static_cast<uint32_t>(i), KxRegisterGameWorld(p(w[i])));
    // This table doesn't grow. 0 can stand for failure because even slot 0 has a nonzero id,
    // 0x01000000.
    EXPECT_EQ(0u, KxRegisterGameWorld(p(w[7])));
    EXPECT_EQ(p(w[6]), KxFindGameWorld(0x01000006u));
    EXPECT_EQ(nullptr, KxFindGameWorld(0x02000006u));
    EXPECT_EQ(nullptr, KxFindGameWorld(0x01000007u));
    EXPECT_EQ(nullptr, KxFindGameWorld(0));

    // Unregistering returns the id that was released, or 0 when the object isn't in the table.
    EXPECT_EQ(0x01000003u, KxUnregisterGameWorld(p(w[3])));
    EXPECT_EQ(0u, KxUnregisterGameWorld(p(w[3])));
    EXPECT_EQ(nullptr, KxFindGameWorld(0x01000003u));
    EXPECT_EQ(0x01000003u, KxRegisterGameWorld(p(w[8])));
    EXPECT_EQ(0x01000003u, KxGetGameWorldID(p(w[8])));
    for (int& o : w)
        KxUnregisterGameWorld(p(o));
    // The used count stays where it was: the freed slots are reused lowest first.
    EXPECT_EQ(0x01000000u, KxRegisterGameWorld(p(w[0])));
    KxUnregisterGameWorld(p(w[0]));
}

TEST(KxObjectTableTest, NodeCountsByKindCountRegisteredNodesAndTheLiveCount)
{
    iLSyGameWorld world;
    iL3DScene scene(&world, 1);
    // The live count may not start at zero, so the check below uses the difference.
    int iLiveBefore = KxGetNodeNumber();
    uint32_t uFirst = scene.CreateNode(0);
    EXPECT_EQ(0x09000000u, uFirst);
    EXPECT_EQ(nullptr, KxFindNode(0x08000000u));
    scene.CreateNode(uFirst);
    scene.CreateForceField(0);
    scene.CreateEmitter2(0);
    scene.CreateForceField2(0);
    iL3DNode loose(&scene); // constructed, never registered
    // Kind 0 asks for the live count: five created nodes plus the loose one make 6. The loose node
    // was constructed but has no slot, so the counts by kind below add up to 5.
    EXPECT_EQ(iLiveBefore + 6, KxCountNodesByKind(0));
    // Indexed by kind, with element 0 as filler because the loop starts at 1. The two plain nodes
    // are kind 1; the two force fields and the emitter account for kinds 5, 6 and 8.
    const int kExpected[] = {0, 2, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0};
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(kExpected[i], KxCountNodesByKind(i)) << i;
    EXPECT_EQ(0, KxCountNodesByKind(-1));
}
