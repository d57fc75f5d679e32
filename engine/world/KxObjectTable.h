#pragma once
// The process-wide tables that map engine object ids to objects. An id is type << 24 | slot (slot 0 is
// valid); the value 0 names nothing. A table is made at the first registration with its first capacity,
// hands out the lowest free slot, grows by its step one slot before it is full, and is freed when its
// last object goes. Materials are named by the plain slot index instead, -1 naming none.
#include <cstdint>
#include <vector>

struct iL3DMaterial;
class iL3DNode;
class iLSyGameWorld;
class iLSyViewport;
class iL3DScene;
class iL2DScene;
class iL2DImage;
class iLSyInput;
class iLSyAudio;
class iLSyMedia;
class iLSyNetSocket;
class iLSyShader;
class iL3DCharacter;
class iLSyPoseSet;
class iLSyBlendTreeSet;
class iL3DBlendNode;

// Type bytes of the engine object ids (0x06 and 0x0f are not used).
enum KxObjectTypeCode : uint32_t
{
    KX_OBJECT_GAMEWORLD = 0x01,
    KX_OBJECT_VIEWPORT = 0x02,
    KX_OBJECT_SCENE = 0x03,
    KX_OBJECT_SCENE2D = 0x04,
    KX_OBJECT_CHARACTER = 0x05,
    KX_OBJECT_POSESET = 0x07,
    KX_OBJECT_IMAGE = 0x08,
    KX_OBJECT_NODE = 0x09,
    KX_OBJECT_SPRITE = 0x0a,
    KX_OBJECT_INPUT = 0x0b,
    KX_OBJECT_AUDIO = 0x0c,
    KX_OBJECT_MEDIA = 0x0d,
    KX_OBJECT_NETSOCKET = 0x0e,
    KX_OBJECT_BLENDTREESET = 0x10,
    KX_OBJECT_BLENDNODE = 0x11,
    KX_OBJECT_VERTEXSHADER = 0x12,
    KX_OBJECT_PIXELSHADER = 0x13,
};

class KxObjectTable
{
  public:
    KxObjectTable(uint32_t uType, int iFirstCapacity, int iGrowth)
        : m_uType(uType), m_iFirstCapacity(iFirstCapacity), m_iGrowth(iGrowth)
    {
    }

    // The slot the object was given.
    int Register(void* pObject);
    // Frees the object's slot (nothing when it has none); the table goes with its last object.
    void Unregister(const void* pObject);
    // Frees a slot as Unregister does; freeing the highest used slot also lowers the used count to one
    // past the highest slot still occupied.
    void UnregisterSlot(int iSlot);
    // The object in the slot, null for a free slot or one at or past the used count.
    void* FindBySlot(int iSlot) const;
    // The object of the id (type byte checked), or null.
    void* FindByID(uint32_t uID) const;
    // The object's slot, or -1.
    int GetSlot(const void* pObject) const;

    uint32_t GetType() const { return m_uType; }
    int GetUsedCount() const { return m_iUsed; }
    int GetCapacity() const { return m_iCapacity; }

  private:
    uint32_t m_uType;
    int m_iFirstCapacity;
    int m_iGrowth;
    int m_iUsed = 0;
    int m_iCapacity = 0; // 0: the table does not exist
    std::vector<void*> m_Slots;
};

// The material table (first capacity 1024, growth 256). Registration stores the index in the material.
int KxRegisterMaterial(iL3DMaterial* pMaterial);
void KxUnregisterMaterial(iL3DMaterial* pMaterial);
// Null for a negative index, one at or past the used count, or no table.
iL3DMaterial* KxFindMaterial(int iIndex);
int KxGetMaterialIndex(const iL3DMaterial* pMaterial);

// The node table (type 0x09, first capacity 2048, growth 1024). Nodes keep their id; registration
// writes it, release sets it to -1.
uint32_t KxRegisterNode(iL3DNode* pNode);
void KxUnregisterNode(iL3DNode* pNode);
// Null unless the type byte is 0x09 and the slot is below the used count.
iL3DNode* KxFindNode(uint32_t uID);
// 0 for null or an unregistered node.
uint32_t KxGetNodeID(const iL3DNode* pNode);

// Live counts of sprites and characters, kept by their constructors and destructors (independent of
// the tables' used counts).
int& KxLiveSpriteCount();
int& KxLiveCharacterCount();

// Node counts: 0 the live node count; 1-10 the registered nodes of one kind (plain, camera, light,
// terrain, force field, force field 2, emitter, emitter 2, particle, 3D sound); any other selector 0.
int KxCountNodesByKind(int iSelector);

// The game-world table: a fixed array of 8 slots of which 7 can be used. Registration takes the first
// free slot below the used count, else appends while used count + 1 < 8, else gives 0. Release clears
// the slot and gives the id the world had (0 when none); it never lowers the used count.
uint32_t KxRegisterGameWorld(iLSyGameWorld* pWorld);
uint32_t KxUnregisterGameWorld(iLSyGameWorld* pWorld);
iLSyGameWorld* KxFindGameWorld(uint32_t uID);
uint32_t KxGetGameWorldID(const iLSyGameWorld* pWorld);

// The tables that keep nothing in their objects: registration gives the id, release frees the slot
// (nothing when the object is not there), lookup is null for another type, a freed slot or one at or
// past the used count, and the reverse lookup searches the slots (0 when absent).
#define KX_DECLARE_OBJECT_TABLE(Name, Type)                                                                  \
    uint32_t KxRegister##Name(Type* pObject);                                                                \
    void KxUnregister##Name(Type* pObject);                                                                  \
    Type* KxFind##Name(uint32_t uID);                                                                        \
    uint32_t KxGet##Name##ID(const Type* pObject);

KX_DECLARE_OBJECT_TABLE(Viewport, iLSyViewport)   // 0x02, first capacity 8, growth 4
KX_DECLARE_OBJECT_TABLE(Scene, iL3DScene)         // 0x03, 4, 2
KX_DECLARE_OBJECT_TABLE(Scene2D, iL2DScene)       // 0x04, 8, 4
KX_DECLARE_OBJECT_TABLE(Image, iL2DImage)         // 0x08, 16, 8
KX_DECLARE_OBJECT_TABLE(Input, iLSyInput)         // 0x0b, 8, 4
KX_DECLARE_OBJECT_TABLE(Audio, iLSyAudio)         // 0x0c, 8, 4
KX_DECLARE_OBJECT_TABLE(Media, iLSyMedia)         // 0x0d, 8, 4
KX_DECLARE_OBJECT_TABLE(NetSocket, iLSyNetSocket) // 0x0e, 8, 4
KX_DECLARE_OBJECT_TABLE(VertexShader, iLSyShader) // 0x12, 16, 16
KX_DECLARE_OBJECT_TABLE(PixelShader, iLSyShader)  // 0x13, 16, 16
KX_DECLARE_OBJECT_TABLE(Character, iL3DCharacter) // 0x05, 256, 128
KX_DECLARE_OBJECT_TABLE(PoseSet, iLSyPoseSet) // 0x07, 100, 50
KX_DECLARE_OBJECT_TABLE(BlendTreeSet, iLSyBlendTreeSet) // 0x10, 100, 50
KX_DECLARE_OBJECT_TABLE(BlendNode, iL3DBlendNode) // 0x11, 100, 50
#undef KX_DECLARE_OBJECT_TABLE

// The growable table of a type byte (the node table included; materials under type 0), null for a type
// without one here. For inspection; objects go in and out only through the operations above.
const KxObjectTable* KxGetObjectTable(uint32_t uType);
