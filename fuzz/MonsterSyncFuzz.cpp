// Arbitrary bytes as what the region server sends about monsters: the first byte chooses a pose or
// effect message payload for the monster system's factory and handlers (bit 0 clear) or a content block
// of a monster's appearance object (bit 0 set; bit 1 marks the first full update). Nothing may read
// outside the bytes, end the program or leak; every synchronised value stays within its field's range.
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TMbMonster.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/Sync/GScSyncObjUpdater.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "WLib/MSnDominator.h"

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

struct World
{
    World()
    {
        debug_out.SetErrorFileOutput(FALSE);
        debug_out.SetWarningFileOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        debug_out.SetDisplayCallback(IgnoreMessage);
        if (FILE* pNull = std::fopen("/dev/null", "w"))
            stderr = pNull;
        MSnDominator::Initialize();
        pUpdater = new FuzzUpdater;
        pMonster = new TMbMonster;
        pMonster->GetAppearanceAttrObj()->SetID(0x1000007u ^ 0x4000000u);
        pMonster->GetAppearanceAttrObj()->SetSyncFlags(GSC_SYNC_DEST);
        pApp = new GDsApp(FALSE, 30);
        pSystem = new TCtMonsterSystem(pApp);
        pSystem->AddMonster(new TCtMonster(0x1000007));
    }
    FuzzUpdater* pUpdater;
    TMbMonster* pMonster;
    GDsApp* pApp;
    TCtMonsterSystem* pSystem;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static World* s_pWorld = new World;
    if (uSize < 1 || uSize > 4096)
        return 0;
    const uint8_t uControl = pData[0];
    // An exact-size copy, so that any over-read shows.
    std::vector<char> block(pData + 1, pData + uSize);
    if (uControl & 1)
    {
        GScSyncObj& obj = *s_pWorld->pMonster->GetAppearanceAttrObj();
        GUtMemoryStream stream(0, FALSE);
        stream.Attach(block.empty() ? nullptr : block.data(), (int)block.size());
        stream.DisableTypeCheck();
        obj.ReadContentFromStream(&stream, (uControl & 2) ? TRUE : FALSE);
        stream.Detach();
        CheckRanges(obj);
        return 0;
    }
    if (block.empty())
        return 0;
    GUtMemoryStream in(block.data(), (int)block.size());
    in.SetUTF8(TRUE);
    GUtSerializable* p = s_pWorld->pSystem->GetMsgFactory().Construct(&in, FALSE);
    if (!p)
        return 0;
    GUtMsg* pMsg = static_cast<GUtMsg*>(p);
    if (pMsg->GetTypeID() == 11909)
        s_pWorld->pSystem->OnMonsterPose(pMsg, nullptr);
    else if (pMsg->GetTypeID() == 11910)
        s_pWorld->pSystem->OnMonsterEffect(pMsg, nullptr);
    return 0;
}
