/*
 * Maps objects to slot numbers and back, so that callers can hold a number instead of a pointer.
 * An id carries a type in its top byte and the slot in the lower 24 bits; materials go by the bare
 * slot. Registering fills the lowest freed slot or appends one, and a lookup checks the range, and
 * for ids the type, before it returns the stored pointer. The tables delete no objects, so an
 * object has to be unregistered before it is freed. Game worlds have a fixed table of their own.
 */
#include "engine/world/KxObjectTable.h"

#include "engine/objects/iL3DNode.h"
#include "engine/world/iL3DMaterial.h"

#include <cstddef>
#include <cstdint>

int KxObjectTable::Register(void* pObject)
{
    // Storage is made at the first registration, and again after the table was emptied, since both
    // unregister methods then release it and set the capacity to 0.
    if (m_iCapacity == 0)
    {
        m_Slots.assign(static_cast<std::size_t>(m_iFirstCapacity), nullptr);
        m_iCapacity = m_iFirstCapacity;
        m_iUsed = 0;
    }
    // Freed slots are reused from the lowest up, so a number handed out before can later name a
    // different object.
    for (int i = 0; i < m_iUsed; ++i)
        if (!m_Slots[static_cast<std::size_t>(i)])
        {
            m_Slots[static_cast<std::size_t>(i)] = pObject;
            return i;
        }
    // Growing one step early keeps a spare slot past the used ones. In the material table with
    // 1023 of 1024 slots used, 1023 + 1 reaches 1024, so the capacity becomes 1280 before slot
    // 1023 is filled.
    if (m_iUsed + 1 >= m_iCapacity)
    {
        m_iCapacity += m_iGrowth;
        m_Slots.resize(static_cast<std::size_t>(m_iCapacity), nullptr);
    }
    int iSlot = m_iUsed++;
    m_Slots[static_cast<std::size_t>(iSlot)] = pObject;
    return iSlot;
}

void KxObjectTable::Unregister(const void* pObject)
{
    // The slot is found by a linear search for the pointer; null or an unknown object changes
    // nothing.
    int iSlot = GetSlot(pObject);
    if (iSlot < 0)
        return;
    m_Slots[static_cast<std::size_t>(iSlot)] = nullptr;
    // While one object is left, the used count stays and the freed slot is a gap for Register to
    // fill. Once none is left, the storage is released and numbering starts again at 0.
    for (int i = 0; i < m_iUsed; ++i)
        if (m_Slots[static_cast<std::size_t>(i)])
            return;
    m_Slots.clear();
    m_Slots.shrink_to_fit();
    m_iUsed = 0;
    m_iCapacity = 0;
}

// Frees a slot by its number, without a search. Unlike Unregister it also lowers the used count
// when the last used slot is freed, passing over empty slots before it: with 4 slots used and only
// 0 and 3 filled, freeing 3 lowers the count to 1.
void KxObjectTable::UnregisterSlot(int iSlot)
{
    if (m_iCapacity == 0 || iSlot < 0 || iSlot >= m_iUsed)
        return;
    m_Slots[static_cast<std::size_t>(iSlot)] = nullptr;
    if (iSlot == m_iUsed - 1)
        while (m_iUsed > 0 && !m_Slots[static_cast<std::size_t>(m_iUsed - 1)])
            --m_iUsed;
    if (m_iUsed == 0)
    {
        m_Slots.clear();
        m_Slots.shrink_to_fit();
        m_iCapacity = 0;
    }
}

void* KxObjectTable::FindBySlot(int iSlot) const
{
    // The bound is the used count, not the capacity. A freed slot inside it gives null as well.
    if (m_iCapacity == 0 || iSlot < 0 || iSlot >= m_iUsed)
        return nullptr;
    return m_Slots[static_cast<std::size_t>(iSlot)];
}

void* KxObjectTable::FindByID(uint32_t uID) const
{
    // The type byte has to match, so an id of another kind is not taken for a slot here:
    // 0x09000005 is slot 5 of the node table and finds nothing in a table of another type.
    if ((uID >> 24) != m_uType)
        return nullptr;
    return FindBySlot(static_cast<int>(uID & 0xFFFFFFu));
}

int KxObjectTable::GetSlot(const void* pObject) const
{
    // Freed slots hold null, so a search for null could return one of them as if it were an
    // object's slot.
    if (!pObject)
        return -1;
    for (int i = 0; i < m_iUsed; ++i)
        if (m_Slots[static_cast<std::size_t>(i)] == pObject)
            return i;
    return -1;
}

namespace
{
KxObjectTable& MaterialTable()
{
    // The arguments are the type, the slots made at first and the slots added at each growth.
    // Materials are found by slot alone, so no id is built from this type 0.
    static KxObjectTable s_Table(0, 1024, 256);
    return s_Table;
}
} // namespace

int KxRegisterMaterial(iL3DMaterial* pMaterial)
{
    if (!pMaterial)
        return -1;
    // The index is kept in the material as well as returned. KxGetMaterialIndex and
    // KxUnregisterMaterial search by pointer and do not read it.
    pMaterial->m_iIndex = MaterialTable().Register(pMaterial);
    return pMaterial->m_iIndex;
}

void KxUnregisterMaterial(iL3DMaterial* pMaterial)
{
    MaterialTable().Unregister(pMaterial);
}

iL3DMaterial* KxFindMaterial(int iIndex)
{
    return static_cast<iL3DMaterial*>(MaterialTable().FindBySlot(iIndex));
}

int KxGetMaterialIndex(const iL3DMaterial* pMaterial)
{
    return MaterialTable().GetSlot(pMaterial);
}

namespace
{
KxObjectTable& NodeTable()
{
    // KxRegisterNode repeats the type 0x09 in the ids it builds; the two must agree, or KxFindNode
    // would refuse every node id.
    static KxObjectTable s_Table(0x09, 2048, 1024);
    return s_Table;
}
} // namespace

uint32_t KxRegisterNode(iL3DNode* pNode)
{
    if (!pNode)
        return 0;
    uint32_t uID = 0x09000000u | static_cast<uint32_t>(NodeTable().Register(pNode));
    // The node keeps its own id, which lets KxUnregisterNode and KxGetNodeID work without
    // searching the table.
    pNode->m_iObjectID = static_cast<int32_t>(uID);
    return uID;
}

void KxUnregisterNode(iL3DNode* pNode)
{
    // An id of -1 marks a node that is not registered, so a second call does nothing.
    if (!pNode || pNode->m_iObjectID == -1)
        return;
    int iSlot = static_cast<int>(static_cast<uint32_t>(pNode->m_iObjectID) & 0xFFFFFFu);
    // The slot is freed only if it still holds this node, so an outdated id cannot unregister
    // another node that has taken the slot.
    if (NodeTable().FindBySlot(iSlot) == pNode)
        NodeTable().UnregisterSlot(iSlot);
    pNode->m_iObjectID = -1;
}

iL3DNode* KxFindNode(uint32_t uID)
{
    return static_cast<iL3DNode*>(NodeTable().FindByID(uID));
}

uint32_t KxGetNodeID(const iL3DNode* pNode)
{
    // With a capacity of 0 the table holds no node, so an id still stored in a node is not
    // reported.
    if (!pNode || pNode->m_iObjectID == -1 || NodeTable().GetCapacity() == 0)
        return 0;
    return static_cast<uint32_t>(pNode->m_iObjectID);
}

// The reference lets a caller change the count as well as read it.
int& KxLiveSpriteCount()
{
    static int s_iLive = 0;
    return s_iLive;
}

int& KxLiveCharacterCount()
{
    static int s_iLive = 0;
    return s_iLive;
}

// Selectors 1 to 10 index kKinds, whose first entry only fills place 0; selector 3, for example,
// counts the lights. The count walks the used slots of the node table and skips the freed ones.
int KxCountNodesByKind(int iSelector)
{
    // Selector to node kind; selector 0 is the live count.
    static const int32_t kKinds[] = {0,
                                     KX_NODE_PLAIN,
                                     KX_NODE_CAMERA,
                                     KX_NODE_LIGHT,
                                     KX_NODE_TERRAIN,
                                     KX_NODE_FORCEFIELD,
                                     KX_NODE_FORCEFIELD2,
                                     KX_NODE_EMITTER,
                                     KX_NODE_EMITTER2,
                                     KX_NODE_PARTICLE,
                                     KX_NODE_AUDIO};
    if (iSelector == 0)
        return KxGetNodeNumber();
    if (iSelector < 1 || iSelector > 10)
        return 0;
    const KxObjectTable& table = NodeTable();
    int iCount = 0;
    for (int i = 0; i < table.GetUsedCount(); ++i)
    {
        const auto* pNode = static_cast<const iL3DNode*>(table.FindBySlot(i));
        if (pNode && pNode->m_iKind == kKinds[iSelector])
            ++iCount;
    }
    return iCount;
}

namespace
{
// A fixed array of world pointers. m_iUsed counts the slots handed out so far and is not lowered
// when a world is unregistered; the slot becomes null and is reused.
struct GameWorldTable
{
    static constexpr int kSlots = 8;
    iLSyGameWorld* m_aSlots[kSlots] = {};
    int m_iUsed = 0;
};

GameWorldTable& Worlds()
{
    static GameWorldTable s_Table;
    return s_Table;
}
} // namespace

uint32_t KxRegisterGameWorld(iLSyGameWorld* pWorld)
{
    if (!pWorld)
        return 0;
    GameWorldTable& t = Worlds();
    if (t.m_iUsed == 0)
        for (iLSyGameWorld*& p : t.m_aSlots)
            p = nullptr;
    int iSlot = -1;
    for (int i = 0; i < t.m_iUsed && iSlot < 0; ++i)
        if (!t.m_aSlots[i])
            iSlot = i;
    if (iSlot < 0)
    {
        // With 7 slots used, 7 + 1 reaches 8 and the world is refused, so slots 0 to 6 can be
        // filled and the last one stays empty.
        if (t.m_iUsed + 1 >= GameWorldTable::kSlots)
            return 0;
        iSlot = t.m_iUsed++;
    }
    t.m_aSlots[iSlot] = pWorld;
    return static_cast<uint32_t>(KX_OBJECT_GAMEWORLD) << 24 | static_cast<uint32_t>(iSlot);
}

uint32_t KxUnregisterGameWorld(iLSyGameWorld* pWorld)
{
    // An id of 0 means the world is not in the table. This relies on a nonzero type byte, since
    // slot 0 adds nothing to the id.
    uint32_t uID = KxGetGameWorldID(pWorld);
    if (uID)
        Worlds().m_aSlots[uID & 0xFFFFFFu] = nullptr;
    return uID;
}

iLSyGameWorld* KxFindGameWorld(uint32_t uID)
{
    if ((uID >> 24) != KX_OBJECT_GAMEWORLD)
        return nullptr;
    uint32_t uIndex = uID & 0xFFFFFFu;
    const GameWorldTable& t = Worlds();
    return uIndex < static_cast<uint32_t>(t.m_iUsed) ? t.m_aSlots[uIndex] : nullptr;
}

uint32_t KxGetGameWorldID(const iLSyGameWorld* pWorld)
{
    if (!pWorld)
        return 0;
    const GameWorldTable& t = Worlds();
    for (int i = 0; i < t.m_iUsed; ++i)
        if (t.m_aSlots[i] == pWorld)
            return static_cast<uint32_t>(KX_OBJECT_GAMEWORLD) << 24 | static_cast<uint32_t>(i);
    return 0;
}

namespace
{
// Each of these getters gives one kind of object its own table, so slot numbers of different kinds
// are independent and only the type byte tells their ids apart.
KxObjectTable& ViewportTable()
{
    static KxObjectTable s_Table(KX_OBJECT_VIEWPORT, 8, 4);
    return s_Table;
}
KxObjectTable& SceneTable()
{
    static KxObjectTable s_Table(KX_OBJECT_SCENE, 4, 2);
    return s_Table;
}
KxObjectTable& Scene2DTable()
{
    static KxObjectTable s_Table(KX_OBJECT_SCENE2D, 8, 4);
    return s_Table;
}
KxObjectTable& ImageTable()
{
    static KxObjectTable s_Table(KX_OBJECT_IMAGE, 16, 8);
    return s_Table;
}
KxObjectTable& InputTable()
{
    static KxObjectTable s_Table(KX_OBJECT_INPUT, 8, 4);
    return s_Table;
}
KxObjectTable& AudioTable()
{
    static KxObjectTable s_Table(KX_OBJECT_AUDIO, 8, 4);
    return s_Table;
}
KxObjectTable& MediaTable()
{
    static KxObjectTable s_Table(KX_OBJECT_MEDIA, 8, 4);
    return s_Table;
}
KxObjectTable& NetSocketTable()
{
    static KxObjectTable s_Table(KX_OBJECT_NETSOCKET, 8, 4);
    return s_Table;
}

// Vertex and pixel shaders share a class but not a table, so the id of one kind is not found as
// the other.
KxObjectTable& VertexShaderTable()
{
    static KxObjectTable s_Table(KX_OBJECT_VERTEXSHADER, 16, 16);
    return s_Table;
}
KxObjectTable& PixelShaderTable()
{
    static KxObjectTable s_Table(KX_OBJECT_PIXELSHADER, 16, 16);
    return s_Table;
}
KxObjectTable& CharacterTable()
{
    static KxObjectTable s_Table(KX_OBJECT_CHARACTER, 256, 128);
    return s_Table;
}
KxObjectTable& PoseSetTable()
{
    static KxObjectTable s_Table(KX_OBJECT_POSESET, 100, 50);
    return s_Table;
}
KxObjectTable& BlendTreeSetTable()
{
    static KxObjectTable s_Table(KX_OBJECT_BLENDTREESET, 100, 50);
    return s_Table;
}
KxObjectTable& BlendNodeTable()
{
    static KxObjectTable s_Table(KX_OBJECT_BLENDNODE, 100, 50);
    return s_Table;
}

// Builds an id from the table's type and a slot. A negative slot, which GetSlot returns for an
// object it does not find, becomes 0; the type must be nonzero so that slot 0 differs from that.
uint32_t IdOf(const KxObjectTable& table, int iSlot)
{
    return iSlot < 0 ? 0 : table.GetType() << 24 | static_cast<uint32_t>(iSlot);
}
} // namespace

// Writes the four functions of one object kind. Table is pasted in as a getter call, so each use
// reaches the same static table. Registering and finding use the same Type, which keeps the cast
// back from void* valid. For null, registering and asking for the id give 0, and unregistering
// does nothing.
#define KX_DEFINE_OBJECT_TABLE(Name, Type, Table)                                                            \
    uint32_t KxRegister##Name(Type* pObject)                                                                 \
    {                                                                                                        \
        return pObject ? IdOf(Table, Table.Register(pObject)) : 0;                                           \
    }                                                                                                        \
    void KxUnregister##Name(Type* pObject)                                                                   \
    {                                                                                                        \
        Table.Unregister(pObject);                                                                           \
    }                                                                                                        \
    Type* KxFind##Name(uint32_t uID)                                                                         \
    {                                                                                                        \
        return static_cast<Type*>(Table.FindByID(uID));                                                      \
    }                                                                                                        \
    uint32_t KxGet##Name##ID(const Type* pObject)                                                            \
    {                                                                                                        \
        return IdOf(Table, Table.GetSlot(pObject));                                                          \
    }

// A new kind needs a getter above, a line here and a case in KxGetObjectTable.
KX_DEFINE_OBJECT_TABLE(Viewport, iLSyViewport, ViewportTable())
KX_DEFINE_OBJECT_TABLE(Scene, iL3DScene, SceneTable())
KX_DEFINE_OBJECT_TABLE(Scene2D, iL2DScene, Scene2DTable())
KX_DEFINE_OBJECT_TABLE(Image, iL2DImage, ImageTable())
KX_DEFINE_OBJECT_TABLE(Input, iLSyInput, InputTable())
KX_DEFINE_OBJECT_TABLE(Audio, iLSyAudio, AudioTable())
KX_DEFINE_OBJECT_TABLE(Media, iLSyMedia, MediaTable())
KX_DEFINE_OBJECT_TABLE(NetSocket, iLSyNetSocket, NetSocketTable())
KX_DEFINE_OBJECT_TABLE(VertexShader, iLSyShader, VertexShaderTable())
KX_DEFINE_OBJECT_TABLE(PixelShader, iLSyShader, PixelShaderTable())
KX_DEFINE_OBJECT_TABLE(Character, iL3DCharacter, CharacterTable())
KX_DEFINE_OBJECT_TABLE(PoseSet, iLSyPoseSet, PoseSetTable())
KX_DEFINE_OBJECT_TABLE(BlendTreeSet, iLSyBlendTreeSet, BlendTreeSetTable())
KX_DEFINE_OBJECT_TABLE(BlendNode, iL3DBlendNode, BlendNodeTable())
#undef KX_DEFINE_OBJECT_TABLE

const KxObjectTable* KxGetObjectTable(uint32_t uType)
{
    // Type 0 selects the materials. Game worlds have no case, as their table is not a
    // KxObjectTable; a type without a case gives null.
    switch (uType)
    {
    case 0:
        return &MaterialTable();
    case KX_OBJECT_VIEWPORT:
        return &ViewportTable();
    case KX_OBJECT_SCENE:
        return &SceneTable();
    case KX_OBJECT_SCENE2D:
        return &Scene2DTable();
    case KX_OBJECT_IMAGE:
        return &ImageTable();
    case KX_OBJECT_NODE:
        return &NodeTable();
    case KX_OBJECT_INPUT:
        return &InputTable();
    case KX_OBJECT_AUDIO:
        return &AudioTable();
    case KX_OBJECT_MEDIA:
        return &MediaTable();
    case KX_OBJECT_NETSOCKET:
        return &NetSocketTable();
    case KX_OBJECT_VERTEXSHADER:
        return &VertexShaderTable();
    case KX_OBJECT_PIXELSHADER:
        return &PixelShaderTable();
    case KX_OBJECT_CHARACTER:
        return &CharacterTable();
    case KX_OBJECT_POSESET:
        return &PoseSetTable();
    case KX_OBJECT_BLENDTREESET:
        return &BlendTreeSetTable();
    case KX_OBJECT_BLENDNODE:
        return &BlendNodeTable();
    default:
        return nullptr;
    }
}
