#pragma once
// Fixtures for the synchronisation tests: a network stub with a chosen type and id, an updater whose
// stubs are looked up in a table and whose sends are captured instead of going to a link, a way to hand
// a message body to the updater as if it had arrived, and a packer for hand-laid bit fields (fields fill
// each byte from its least significant bit up, values go least significant bit first).
#include "KLib/GDS/GDsStub.h"
#include "KLib/Sync/GScSyncObjUpdater.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TestSyncStub : public GDsStub
{
  public:
    TestSyncStub(int iStubType, int iStubID)
    {
        m_iStubType = iStubType;
        m_iStubID = iStubID;
    }
    GScSyncStubID ID() const { return GScSyncStubID(m_iStubType, m_iStubID); }
};

struct SentSyncMsg
{
    int iTypeID;
    BOOL bGuaranteed;
    GScSyncStubID stub;
    std::vector<uint8_t> body; // the outgoing stream's bytes
    int iBits;                 // the outgoing stream's size in bits
};

class TestSyncUpdater : public GScSyncObjUpdater
{
  public:
    // The client's settings: rate 15, 2 update slots, 4095 inner ids, inner ids and all-guaranteed on.
    explicit TestSyncUpdater(BOOL bClientModes = TRUE, int iRate = 15, int iSlots = 2, int iMaxInner = 4095)
        : GScSyncObjUpdater(nullptr, iRate, iSlots, iMaxInner)
    {
        SetInnerIDMode(bClientModes);
        SetAllGuaranteedMode(bClientModes);
    }

    void AddConnectStub(TestSyncStub* pStub) { m_ConnectTable[pStub->ID()] = pStub; }
    void AddAcceptedStub(TestSyncStub* pStub) { m_AcceptedTable[pStub->ID()] = pStub; }
    void SetModes(BOOL bInnerID, BOOL bAllGuaranteed)
    {
        SetInnerIDMode(bInnerID);
        SetAllGuaranteedMode(bAllGuaranteed);
    }

    GDsStub* GetConnectStub(const GScSyncStubID& id) override;
    GDsStub* GetAcceptedStub(const GScSyncStubID& id) override;
    BOOL _SendToStub(GDsStub* pStub, GUtMsg* pMsg, BOOL bGuaranteed) override;
    BOOL _IsStubCongested(GDsStub*) override { return m_bCongested; }

    // Hands a message body to the updater as the given stub's receipt.
    void Deliver(int iTypeID, const std::vector<uint8_t>& body, TestSyncStub* pStub);
    // Sends and removes every captured message of the type.
    std::vector<SentSyncMsg> Take(int iTypeID);

    std::vector<SentSyncMsg> m_Sent;
    int m_iFailSends = 0;           // this many sends fail ...
    int m_iSendsBeforeFailure = 0; // ... after this many more succeed
    BOOL m_bCongested = FALSE;
    int m_iSendCalls = 0;

  private:
    std::map<GScSyncStubID, TestSyncStub*> m_ConnectTable;
    std::map<GScSyncStubID, TestSyncStub*> m_AcceptedTable;
};

class BitPacker
{
  public:
    BitPacker& Put(uint32_t uValue, int iBits);
    BitPacker& Align();
    // The string form: length with its NUL in 11 bits, alignment, the bytes and the NUL.
    BitPacker& PutString(const char* pText);
    // Typed framing: an integer or float as kind tag (0 or 2, 3 bits), width (6 bits), value and end mark 5
    // (3 bits); a string as tag 3, the string form above and the end mark.
    BitPacker& PutTypedInt(uint32_t uValue, int iBits);
    BitPacker& PutTypedFloat(float fValue);
    BitPacker& PutTypedString(const char* pText);
    // What a link puts before the fields: the type id as a typed 16-bit integer.
    BitPacker& PutTypeID(int iTypeID) { return PutTypedInt((uint32_t)iTypeID, 16); }
    // The bytes up to the last one the bits touch, as WriteLinkPayload gives them.
    std::vector<unsigned char> LinkPayload() const;
    int Bits() const { return m_iBits; }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

  private:
    std::vector<uint8_t> m_Bytes;
    int m_iBits = 0;
};

// The test object both sides build: a full-range integer (32 bits), 0..255 (8 bits) and 0..1 (1 bit);
// element positions take 3 bits. Every notification is recorded as a line of text.
class Obj3 : public GScSyncObj
{
  public:
    Obj3()
    {
        e1.SetRange(0, 255, FALSE);
        e2.SetRange(0, 1, FALSE);
        AddElement(&e0);
        AddElement(&e1);
        AddElement(&e2);
    }
    void OnFirstTimeReceiveCompleteData() override { events.push_back("first"); }
    void OnGroupChanged(int iGroup) override { events.push_back("group " + std::to_string(iGroup)); }
    void OnChanged(int iPos, GScElement*) override { events.push_back("changed " + std::to_string(iPos)); }
    void OnConnectFail() override { events.push_back("connect fail"); }
    void OnDisconnected(int iID) override { events.push_back("disconnected " + std::to_string(iID)); }
    void OnActiveUpdate(BOOL bActive) override { events.push_back("active " + std::to_string(bActive)); }
    void OnSwitchSyncModeDone() override { events.push_back("switch done"); }
    int CanUpdateChanged(GScSyncStub*) override { return iCanUpdate; }

    GScInteger e0;
    GScInteger e1;
    GScInteger e2;
    std::vector<std::string> events;
    int iCanUpdate = 1;
};
