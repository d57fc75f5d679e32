// Arbitrary bytes as what the region server sends about NPCs and pets. The first byte chooses: 0 a
// message payload for the NPC system's factory and handlers, 1 the same for the pet system, 2 a bare
// pet-info list, 3 a content block of a pet's appearance object (bit 2 marks the first full update).
// Nothing may read outside the bytes, end the program or leak; every synchronised value stays within its
// field's range and no info record holds values past its arrays.
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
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
// Gives the fuzz process an updater with no network behind it: both stub lookups answer null, so
// there is no peer to send to.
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

// Aborts when an integer or float element lies outside its own declared limits, which the fuzzer
// reports as a crash. Elements of other types are passed over.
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
            // Written as a negated "inside the range" test so that NaN fails too: comparisons with
            // NaN are false, so testing for below or above would let it through.
            if (!(p->GetValue() >= p->MinValue() && p->GetValue() <= p->MaxValue()))
                std::abort();
        }
    }
}

// The long-lived state that the inputs run against: one known NPC, one known pet and a separate
// pet object whose appearance attributes receive the content blocks.
struct World
{
    World()
    {
        // Logging is silenced before anything else is set up, so that neither the setup nor the
        // many runs write log files or messages.
        debug_out.SetErrorFileOutput(FALSE);
        debug_out.SetWarningFileOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        debug_out.SetDisplayCallback(IgnoreMessage);
        // Direct writes to stderr are dropped as well; if the null device cannot be opened, stderr
        // stays as it was.
        if (FILE* pNull = std::fopen("/dev/null", "w"))
            stderr = pNull;
        MSnDominator::Initialize();
        pUpdater = new FuzzUpdater;
        pPet = new TMbPet;
        pPet->GetAppAttr()->SetID(0x1A00007u ^ MB_PET_APPEARANCE_SYNC_BIT);
        pPet->GetAppAttr()->SetSyncFlags(GSC_SYNC_DEST);
        pApp = new GDsApp(FALSE, 30);
        pNPCs = new TCtNPCSystem(pApp);
        pNPCs->AddNPC(new TCtNPC(0x1800007, 1, FALSE));
        pPets = new TCtPetSystem(pApp);
        pPets->AddPet(new TCtPet(0x1A00007), FALSE);
    }
    FuzzUpdater* pUpdater;
    TMbPet* pPet;
    GDsApp* pApp;
    TCtNPCSystem* pNPCs;
    TCtPetSystem* pPets;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    // Built on the first run and kept for the life of the process, so changes made by one input
    // are still there for the next.
    static World* s_pWorld = new World;
    if (uSize < 1 || uSize > 8192)
        return 0;
    const uint8_t uControl = pData[0];
    // An exact-size copy, so that any over-read shows.
    std::vector<char> block(pData + 1, pData + uSize);
    // An input of the control byte alone has nothing to parse.
    if (block.empty())
        return 0;
    // The low two bits pick the target and bit 2 matters only to the last one: 0x03 reads a
    // content block as a partial update, 0x07 as a full one, and 0x04 is the NPC system again.
    switch (uControl & 3)
    {
    case 0:
    case 1:
    {
        GUtMemoryStream in(block.data(), (int)block.size());
        in.SetUTF8(TRUE);
        TNwSubSystem* pSystem = (uControl & 3) == 0 ? static_cast<TNwSubSystem*>(s_pWorld->pNPCs)
                                                    : static_cast<TNwSubSystem*>(s_pWorld->pPets);
        GUtSerializable* p = pSystem->GetMsgFactory().Construct(&in, FALSE);
        // The factory made no message from these bytes, so there is nothing to handle.
        if (!p)
            return 0;
        GUtMsg* pMsg = static_cast<GUtMsg*>(p);
        // Handlers are called directly by type id, without the systems' own dispatch. A message
        // with an id not listed here is only parsed.
        switch (pMsg->GetTypeID())
        {
        case 12038: s_pWorld->pNPCs->OnNPCPose(pMsg, nullptr); break;
        case 12039: s_pWorld->pNPCs->OnNPCEffect(pMsg, nullptr); break;
        case 13970: s_pWorld->pPets->_OnPetPosFace(pMsg, nullptr); break;
        case 13972: s_pWorld->pPets->_OnPlayEmotion(pMsg, nullptr); break;
        case 13974: s_pWorld->pPets->_OnLearnPoseSucceed(pMsg, nullptr); break;
        case 13976: s_pWorld->pPets->_OnUpdatePetInfoList(pMsg, nullptr); break;
        default: break;
        }
        return 0;
    }
    case 2:
    {
        GUtMemoryStream in(block.data(), (int)block.size());
        // The bytes are a bare list without type marks, so the stream must not expect them.
        in.DisableTypeCheck();
        TPtMsgUpdatePetInfoList msg;
        msg.SerializeFrom(&in);
        // The sizes are checked after parsing because a count taken from the input must not exceed
        // the fixed arrays it describes; hunger may be 100 at most.
        for (const TMbPetInfo& info : msg.m_vList)
            if (info.GetHungerLevel() > 100 || info.GetLearnPoseSize() > MB_PET_LEARN_POSE_NUM ||
                info.GetExtraAbilitySize() > MB_PET_EXTRA_ABILITY_NUM)
                std::abort();
        return 0;
    }
    default:
    {
        GScSyncObj& obj = *s_pWorld->pPet->GetAppAttr();
        GUtMemoryStream stream(0, FALSE);
        stream.Attach(block.data(), (int)block.size());
        stream.DisableTypeCheck();
        obj.ReadContentFromStream(&stream, (uControl & 4) ? TRUE : FALSE);
        // The bytes belong to the vector, so the stream lets go of them before it is destroyed.
        stream.Detach();
        // Checks the whole object, not just the elements this block changed, so values kept from
        // earlier runs are covered too.
        CheckRanges(obj);
        return 0;
    }
    }
}
