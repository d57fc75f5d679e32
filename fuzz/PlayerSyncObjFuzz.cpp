// Arbitrary bytes as a received content block of a player's appearance or personal object, read by a
// destination owned by a player record. The first byte chooses the object (bit 0) and whether the block is
// the first full update (bit 1). Nothing may read outside the block, end the program or leak; every value
// stays within its element's range. The record is built once (its objects are slow to build), so each
// block lands on what the blocks before it left, as on a live connection.
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Sync/GScSyncObjUpdater.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
class FuzzUpdater : public GScSyncObjUpdater
{
  public:
    FuzzUpdater() : GScSyncObjUpdater(nullptr, 15, 2, 4095)
    {
        SetInnerIDMode(TRUE);
        SetAllGuaranteedMode(TRUE);
    }
    GDsStub* GetConnectStub(const GScSyncStubID&) override { return nullptr; }
    GDsStub* GetAcceptedStub(const GScSyncStubID&) override { return nullptr; }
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

void CheckRanges(GScSyncObj& obj)
{
    for (int i = 0; i < obj.GetElementCount(); ++i)
    {
        GScElement* e = obj.GetElement(i);
        if (e->ElementType() == GScElement::kTypeInteger)
        {
            GScInteger* p = static_cast<GScInteger*>(e);
            if (p->GetValue() < p->MinValue() || p->GetValue() > p->MaxValue())
                std::abort();
        }
        else if (e->ElementType() == GScElement::kTypeFloat)
        {
            GScFloat* p = static_cast<GScFloat*>(e);
            if (!(p->GetValue() >= p->MinValue() && p->GetValue() <= p->MaxValue()))
                std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static QuietLog s_Quiet;
    static FuzzUpdater* s_pUpdater = new FuzzUpdater;
    static TPrPlayer* s_pPlayer = []
    {
        TPrPlayer* p = new TPrPlayer;
        p->GetAppearanceAttrObj()->SetID(0x1000000u ^ 7u);
        p->GetAppearanceAttrObj()->SetSyncFlags(GSC_SYNC_DEST);
        p->GetPersonalAttrObj()->SetID(0x2000000u ^ 7u);
        p->GetPersonalAttrObj()->SetSyncFlags(GSC_SYNC_DEST);
        return p;
    }();
    (void)s_pUpdater;
    if (uSize < 1 || uSize > 20000)
        return 0;
    const uint8_t uControl = pData[0];
    GScSyncObj& obj = (uControl & 1) ? (GScSyncObj&)*s_pPlayer->GetPersonalAttrObj()
                                     : (GScSyncObj&)*s_pPlayer->GetAppearanceAttrObj();
    // An exact-size copy, so that any over-read shows.
    std::vector<char> block(pData + 1, pData + uSize);
    GUtMemoryStream stream(0, FALSE);
    stream.Attach(block.empty() ? nullptr : block.data(), (int)block.size());
    stream.DisableTypeCheck();
    obj.ReadContentFromStream(&stream, (uControl & 2) ? TRUE : FALSE);
    stream.Detach();
    CheckRanges(obj);
    return 0;
}
