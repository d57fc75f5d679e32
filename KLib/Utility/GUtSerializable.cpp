/*
 * Keeps a registry from type id to factory entry and turns a received stream into a message object
 * by reading the id, finding the entry and letting it read the fields. Entries are heap objects
 * owned by the factory that holds them, so registering, replacing, merging and unmerging all
 * decide who deletes what. Objects share one lock flag, which guards an entry's prototype against
 * being refilled while its last message is still in use.
 */
#include "KLib/Utility/GUtSerializable.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtString.h"

GUtSerializable::GUtSerializable() : m_bIsLocked(FALSE), m_bIsRouterMsg(FALSE)
{
}

GUtSerializable::~GUtSerializable() = default;

// The lock is a flag, not a count: a second Lock without an Unlock in between breaks the
// assertion, and so does an Unlock without a Lock.
void GUtSerializable::Lock()
{
    GUT_ASSERT(0 == m_bIsLocked);
    m_bIsLocked = TRUE;
}

void GUtSerializable::Unlock()
{
    GUT_ASSERT(1 == m_bIsLocked);
    m_bIsLocked = FALSE;
}

void GUtSerializable::Dump() const
{
    GUtString line;
    ToString(line);
    debug_out << line.c_str();
}

void GUtSerializable::ToString(GUtString& out) const
{
    out = "{ Obj: ";
    out += GetName();
    out += "(#";
    out.PrintfAppend("%d", GetTypeID());
    out += "),[ ";
    out += GetDesc();
    out += " ], cmdline: ";
    out += GetCmdLine();
    out += "}\n";
}

GUtSerializableFactoryEntry::~GUtSerializableFactoryEntry() = default;

// Refilling a locked prototype would overwrite the message its handler is still reading. The file
// and line come from the caller, so the report points there instead of here.
void GUtSerialFactEntryCheckUnlocked(const GUtSerializable& obj, const char* pFile, int iLine)
{
    if (!(0 == obj.IsLocked()))
        GUtAssertFailed("0 == m_Obj.IsLocked()", pFile, iLine);
}

// Both bounds are inclusive, so the initial range 0..0 covers id 0 until SetRoutedIDRange is
// called.
GUtSerializableFactory::GUtSerializableFactory() : m_iRoutedIDLow(0), m_iRoutedIDHigh(0)
{
}

GUtSerializableFactory::~GUtSerializableFactory()
{
    for (auto& entry : m_Registry)
        delete entry.second;
    m_Registry.clear();
}

void GUtSerializableFactory::Register(GUtSerializableFactoryEntry* pFactory, BOOL bAllowDuplicate)
{
    GUT_ASSERT(pFactory != 0);
    if (!bAllowDuplicate)
        GUT_ASSERT(m_Registry.find(pFactory->GetTypeID()) == m_Registry.end());
    // The factory owns what it is given: an entry refused as a duplicate is deleted, not leaked.
    if (!m_Registry.emplace(pFactory->GetTypeID(), pFactory).second)
        delete pFactory;
}

// The id must already be registered. Deleting the old entry also destroys its prototype, so
// pointers obtained from it earlier become invalid, and pFactory must not be the entry already
// stored.
void GUtSerializableFactory::Replace(GUtSerializableFactoryEntry* pFactory)
{
    GUT_ASSERT(pFactory != 0);
    auto it = m_Registry.find(pFactory->GetTypeID());
    GUT_ASSERT(it != m_Registry.end());
    delete it->second;
    it->second = pFactory;
}

void GUtSerializableFactory::Merge(const GUtSerializableFactory& other, BOOL bAllowDuplicate)
{
    for (const auto& entry : other.m_Registry)
        Register(entry.second->Clone(), bAllowDuplicate);
}

// Entries are matched by id, not by identity, so one that was registered here before a merge goes
// too. other must be a different factory, because erasing from the map being walked would
// invalidate the loop.
void GUtSerializableFactory::Unmerge(const GUtSerializableFactory& other)
{
    for (const auto& entry : other.m_Registry)
    {
        auto itS = m_Registry.find(entry.first);
        GUT_ASSERT(itS != m_Registry.end());
        delete itS->second;
        m_Registry.erase(itS);
    }
}

GUtSerializable* GUtSerializableFactory::Construct(GUtMemoryStream* pStream, BOOL bAllocObjWithNew)
{
    if (!pStream)
    {
        GUtLogPrintf("Fatal, GUtSerializableFactory::ConstructMessage(), pStream is null\n");
        return nullptr;
    }
    int iTypeID = 0;
    // A payload too short for its type id, or one whose id item is framed wrongly, builds nothing.
    if (!pStream->ReadInt(iTypeID, GUtSerializable::TypeIDBits()))
        return nullptr;
    auto it = m_Registry.find(iTypeID);
    if (it == m_Registry.end())
    {
        GUtLogPrintf("Fatal, GUtSerializableFactory::ConstructMessage(), factory %dnot found\n", iTypeID);
        return nullptr;
    }
    GUtSerializableFactoryEntry* pMsgFactory = it->second;
    GUT_ASSERT(pMsgFactory != 0);
    // With bAllocObjWithNew the caller must delete the result. Without it the result is the
    // entry's own prototype, which must not be deleted and is overwritten by the next message of
    // that type.
    GUtSerializable* pObj =
        bAllocObjWithNew ? pMsgFactory->CreateFromStream(pStream) : pMsgFactory->ConstructInPlace(pStream);
    if (!pObj)
        GUtLogPrintf("GUtSerializableFactory::Construct(), msg %d dropped: its fields could not be read\n", iTypeID);
    return pObj;
}

GUtSerializable* GUtSerializableFactory::ConstructByCommand(GUtMemoryStream* pStream, BOOL bAllocObjWithNew)
{
    GUT_ASSERT(bAllocObjWithNew == 0);
    if (!pStream)
        return nullptr;
    GUtString command;
    if (!pStream->ReadString(command))
        return nullptr;
    // The map is keyed by id, so a command needs a linear scan.
    for (const auto& entry : m_Registry)
        if (command == entry.second->GetCmdLine())
            return entry.second->CreateFromStream(pStream);
    return nullptr;
}

void GUtSerializableFactory::ListAll(std::deque<GUtString>& lines) const
{
    for (const auto& entry : m_Registry)
    {
        GUtString line;
        entry.second->GetPrototype()->ToString(line);
        lines.push_back(line);
    }
}

GUtSerializableFactoryEntry* GUtSerializableFactory::FindEntry(int iTypeID) const
{
    auto it = m_Registry.find(iTypeID);
    return it == m_Registry.end() ? nullptr : it->second;
}
