#pragma once
// Small message classes for tests of the factory, the message maps and the stream fuzzing.
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtStream.h"

#include <vector>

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
