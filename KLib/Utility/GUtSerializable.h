#pragma once
// Serialisable objects and the factory that builds received messages from their 16-bit type ids. Each
// entry holds one prototype object of its class, refilled in place for every arriving message of the type.
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtTypes.h"

#include <deque>
#include <map>

class GUtString;

class GUtSerializable
{
public:
    GUtSerializable();
    virtual ~GUtSerializable();

    // Clears the lock set while a received prototype is being handled.
    virtual void Unlock();
    virtual int GetTypeID() const = 0;
    virtual const char* GetDesc() const = 0;
    virtual const char* GetName() const = 0;
    virtual const char* GetCmdLine() const = 0;
    virtual void SerializeTo(GUtStream* pStream) = 0;
    // FALSE when a field could not be read; the factory then drops the message.
    virtual BOOL SerializeFrom(GUtStream* pStream) = 0;

    void Lock();
    BOOL IsLocked() const { return m_bIsLocked; }
    BOOL IsRouterMsg() const { return m_bIsRouterMsg; }

    // Width of a type id on the wire, and of a route word.
    static int TypeIDBits() { return 16; }
    static int RouteWordBits() { return 32; }

    // "{ Obj: name(#id),[ desc ], cmdline: cmd}\n" to the program log.
    void Dump() const;
    // The same line into out.
    void ToString(GUtString& out) const;

protected:
    BOOL m_bIsLocked;
    BOOL m_bIsRouterMsg;
};

class GUtSerializableFactoryEntry
{
public:
    virtual ~GUtSerializableFactoryEntry();
    // A new object read from the stream (the caller owns it), or null when the read failed.
    virtual GUtSerializable* CreateFromStream(GUtMemoryStream* pStream) = 0;
    // The prototype refilled from the stream, or null when the read failed. It must not be locked.
    virtual GUtSerializable* ConstructInPlace(GUtMemoryStream* pStream) = 0;
    virtual int GetTypeID() const = 0;
    virtual const char* GetCmdLine() const = 0;
    virtual GUtSerializableFactoryEntry* Clone() const = 0;
    virtual GUtSerializable* GetPrototype() = 0;
};

// Out of line so that the header need not include the assertion macros.
void GUtSerialFactEntryCheckUnlocked(const GUtSerializable& obj, const char* pFile, int iLine);

template <class T> class GUtSerialFactEntryT : public GUtSerializableFactoryEntry
{
public:
    GUtSerializable* CreateFromStream(GUtMemoryStream* pStream) override
    {
        T* pObj = new T;
        if (!pObj->SerializeFrom(pStream))
        {
            delete pObj;
            return nullptr;
        }
        return pObj;
    }
    GUtSerializable* ConstructInPlace(GUtMemoryStream* pStream) override
    {
        GUtSerialFactEntryCheckUnlocked(m_Obj, __FILE__, __LINE__);
        if (!m_Obj.SerializeFrom(pStream))
            return nullptr;
        return &m_Obj;
    }
    int GetTypeID() const override { return m_Obj.GetTypeID(); }
    const char* GetCmdLine() const override { return m_Obj.GetCmdLine(); }
    GUtSerializableFactoryEntry* Clone() const override { return new GUtSerialFactEntryT<T>; }
    GUtSerializable* GetPrototype() override { return &m_Obj; }

private:
    T m_Obj;
};

class GUtSerializableFactory
{
public:
    GUtSerializableFactory();
    virtual ~GUtSerializableFactory();
    GUtSerializableFactory(const GUtSerializableFactory&) = delete;
    GUtSerializableFactory& operator=(const GUtSerializableFactory&) = delete;

    // Takes ownership. A duplicate id is a broken invariant unless bAllowDuplicate is set; then the entry
    // registered first stays.
    void Register(GUtSerializableFactoryEntry* pFactory, BOOL bAllowDuplicate = FALSE);
    void Replace(GUtSerializableFactoryEntry* pFactory);
    // Registers a clone of every entry of other, in ascending id order.
    void Merge(const GUtSerializableFactory& other, BOOL bAllowDuplicate);
    void Unmerge(const GUtSerializableFactory& other);

    // Reads a type id and builds the message; null when it cannot.
    GUtSerializable* Construct(GUtMemoryStream* pStream, BOOL bAllocObjWithNew);
    // Reads a command text and builds a new object of the first entry whose command matches; null when none.
    GUtSerializable* ConstructByCommand(GUtMemoryStream* pStream, BOOL bAllocObjWithNew);
    // Appends the description line of every prototype, in ascending id order.
    void ListAll(std::deque<GUtString>& lines) const;

    GUtSerializableFactoryEntry* FindEntry(int iTypeID) const;
    // Ids without an entry in this inclusive range are passed on raw instead of being dropped.
    BOOL IsRoutedID(int iTypeID) const { return m_iRoutedIDLow <= iTypeID && iTypeID <= m_iRoutedIDHigh; }
    void SetRoutedIDRange(int iLow, int iHigh)
    {
        m_iRoutedIDLow = iLow;
        m_iRoutedIDHigh = iHigh;
    }
    int GetEntryCount() const { return (int)m_Registry.size(); }

protected:
    std::map<int, GUtSerializableFactoryEntry*> m_Registry;
    // Inclusive range of routed type ids; the network framework uses it.
    int m_iRoutedIDLow;
    int m_iRoutedIDHigh;
};
