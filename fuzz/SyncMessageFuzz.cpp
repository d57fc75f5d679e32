// Arbitrary bytes as the body of a received synchronisation message, read by a destination whose object
// waits for the accept, for its full update, or is complete. The first byte chooses the message (low
// three bits: 202 to 206), whether the updater names objects by inner id (bit 3) and how far the object
// has connected (bits 4 and 5). Nothing may read outside the body, end the program or leak.
#include "KLib/GDS/GDsStub.h"
#include "KLib/Sync/GScSyncObj.h"
#include "KLib/Sync/GScSyncObjUpdater.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
class FuzzStub : public GDsStub
{
  public:
    FuzzStub()
    {
        m_iStubType = 8;
        m_iStubID = 0;
    }
};

class FuzzUpdater : public GScSyncObjUpdater
{
  public:
    FuzzUpdater() : GScSyncObjUpdater(nullptr, 15, 2, 4095) { SetAllGuaranteedMode(TRUE); }
    void SetInnerID(BOOL bOn) { SetInnerIDMode(bOn); }
    GDsStub* GetConnectStub(const GScSyncStubID& id) override
    {
        return id == StubIDOf(&m_Stub) ? &m_Stub : nullptr;
    }
    GDsStub* GetAcceptedStub(const GScSyncStubID& id) override { return GetConnectStub(id); }
    BOOL _SendToStub(GDsStub*, GUtMsg*, BOOL) override { return TRUE; }
    BOOL _IsStubCongested(GDsStub*) override { return FALSE; }

    // The body handed over as the stub's receipt, in an exact-size copy so that any over-read shows.
    void Deliver(int iTypeID, const uint8_t* pData, size_t uSize)
    {
        GUtMsg* pMsg = static_cast<GUtMsg*>(GetMsgFactory().FindEntry(iTypeID)->GetPrototype());
        std::vector<char> body(pData, pData + uSize);
        GUtMemoryStream* pStream = pMsg->GetRecvStream();
        pStream->Attach(body.empty() ? nullptr : body.data(), (int)body.size());
        HandleMsg(pMsg, &m_Stub);
        pStream->Detach();
    }

    FuzzStub m_Stub;
};

class FuzzObj : public GScSyncObj
{
  public:
    FuzzObj() : m_Name("", 16)
    {
        m_Level.SetRange(0, 255, FALSE);
        m_Pos.SetRange(-9000.0f, 9000.0f, FALSE);
        m_Time.SetRange(-4, 86400, FALSE);
        m_Time.SetGroup(3);
        AddElement(&m_Any);
        AddElement(&m_Level);
        AddElement(&m_Pos);
        AddElement(&m_Name);
        AddElement(&m_Time);
    }
    GScInteger m_Any;
    GScInteger m_Level;
    GScFloat m_Pos;
    GScString m_Name;
    GScInteger m_Time;
};

void IgnoreMessage(int, const char*, const char*) {}

struct QuietLog
{
    QuietLog()
    {
        debug_out.SetErrorFileOutput(FALSE);
        debug_out.SetWarningFileOutput(FALSE);
        debug_out.SetDisplayCallback(IgnoreMessage);
        if (FILE* pNull = std::fopen("/dev/null", "w"))
            stderr = pNull;
    }
};

// 203 for object 100 with inner id 2 and key 7, and a 205 with no entries, in both key forms.
const uint8_t k203[] = {0x41, 0x09, 0x20, 0x03, 0x00, 0x00, 0x10, 0x80, 0x03, 0x00};
const uint8_t k205Inner[] = {0x41, 0x04, 0x00, 0x01, 0x00};
const uint8_t k205ID[] = {0xC1, 0x06, 0x00, 0x32, 0x00, 0x00, 0x00, 0x00};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static QuietLog s_Quiet;
    static FuzzUpdater* s_pUpdater = new FuzzUpdater;
    if (uSize < 1 || uSize > 20000)
        return 0;
    const uint8_t uControl = pData[0];
    const int iTypeID = 202 + (uControl & 7) % 5;
    s_pUpdater->SetInnerID((uControl & 8) != 0);
    const int iStage = (uControl >> 4) & 3;
    {
        FuzzObj dest;
        dest.SetID(100);
        dest.SetSyncFlags(GSC_SYNC_DEST);
        dest.ConnectStubID(GScSyncStubID(8, 0));
        dest.BeginSync(FALSE);
        FuzzObj src;
        src.SetID(101);
        src.SetSyncFlags(GSC_SYNC_SRC);
        s_pUpdater->UpdateChanged(1);
        if (iStage >= 1)
            s_pUpdater->Deliver(203, k203, sizeof k203);
        if (iStage >= 2)
        {
            if (uControl & 8)
                s_pUpdater->Deliver(205, k205Inner, sizeof k205Inner);
            else
                s_pUpdater->Deliver(205, k205ID, sizeof k205ID);
        }
        s_pUpdater->Deliver(iTypeID, pData + 1, uSize - 1);
        s_pUpdater->UpdateChanged(1);
    }
    // The records of the objects just gone leave at their stubs' next turns.
    for (int i = 0; i < 4; ++i)
        s_pUpdater->UpdateChanged(1);
    return 0;
}
