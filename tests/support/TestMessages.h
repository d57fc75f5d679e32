#pragma once
// Small message classes for tests of the factory, the message maps and the stream fuzzing.
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtStream.h"

#include <vector>

// The payload a link writes for the message: the type id as a checked 16-bit item, then the fields,
// up to the last byte they touch.
std::vector<unsigned char> WriteLinkPayload(GUtMsg& msg);
// Fills target in place from a payload, as a factory's prototype is filled: FALSE when the payload does
// not start with target's id or a field cannot be read. Nothing past the payload is readable.
BOOL ReadLinkPayload(GUtMsg& target, const std::vector<unsigned char>& payload);

// Records construction, destruction and cloning of test entries, in order.
struct TestMsgLog
{
    static std::vector<int>& Clones();
    static int& Destroyed();
    static void Clear();
};

// One 12-bit field in plain framing.
template <int ID> class TestValueMsg : public GUtMsgT<TestValueMsg<ID>, ID>
{
public:
    ~TestValueMsg() override { ++TestMsgLog::Destroyed(); }
    const char* GetName() const override { return "<TestValueMsg>"; }
    void SerializeTo(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        pStream->WriteInt(m_iValue, 12);
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        return pStream->ReadInt(m_iValue, 12);
    }
    int m_iValue = -1;
};

// A message with the template's default texts and no fields.
template <int ID> class TestEmptyMsg : public GUtMsgT<TestEmptyMsg<ID>, ID>
{
public:
    void SerializeTo(GUtStream* pStream) override { pStream->DisableTypeCheck(); }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        return TRUE;
    }
};

template <class T> class TestEntryT : public GUtSerialFactEntryT<T>
{
public:
    GUtSerializableFactoryEntry* Clone() const override
    {
        TestMsgLog::Clones().push_back(this->GetTypeID());
        return new TestEntryT<T>;
    }
};
