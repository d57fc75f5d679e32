// Arbitrary bytes as a payload the region server sends to the party system or the recruitment board:
// each system's factory builds the message from them (a read that fails, a wrong typed tag included,
// refuses the message; a list count is checked before anything is reserved), and a message that reads
// back is written out again. Nothing may read outside the buffer or loop over a count it cannot back.
#include "Brookfen/Social/Qm_GroupMsg.h"
#include "Brookfen/Social/TGpGroupMsg.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
GUtSerializableFactory* Make(void (*pRegister)(GUtSerializableFactory&))
{
    GUtSerializableFactory* f = new GUtSerializableFactory;
    pRegister(*f);
    return f;
}

// The client never registers the full list; it is read here as well so its count check is covered.
void RegisterWithFullList(GUtSerializableFactory& factory)
{
    Qm::RegisterGroupRecruitMsgs(factory);
    factory.Register(new GUtSerialFactEntryT<Qm::SGroupMessageGetAllRecruit>);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static GUtSerializableFactory* s_apFactories[] = {Make(TGpRegisterGroupMsgs), Make(RegisterWithFullList)};
    static bool s_bQuiet = []
    {
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        return true;
    }();
    (void)s_bQuiet;
    if (uSize == 0 || uSize > 8200)
        return 0;
    for (GUtSerializableFactory* pFactory : s_apFactories)
    {
        std::vector<char> bytes(pData, pData + uSize);
        GUtMemoryStream in(bytes.data(), (int)bytes.size());
        in.SetUTF8(TRUE);
        GUtSerializable* p = pFactory->Construct(&in, FALSE);
        if (!p)
            continue;
        GUtMemoryStream out(32768, TRUE);
        out.SetRefuseOverflow(TRUE);
        p->SerializeTo(&out);
    }
    return 0;
}
