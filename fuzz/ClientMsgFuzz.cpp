// Arbitrary bytes as a payload received from the login server, the gateway or the region server: each
// of the client's three factories, and the gateway stage's, builds its message from them, and the bytes are also read as the
// contents of the server list and of the account-point records. Nothing may read outside the buffer.
#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Login/TEgMsg.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static TGW_CMsgFactory s_GW;
    static TRGN_CMsgFactory s_RGN;
    static TMLS_CMsgFactory s_MLS;
    static GUtSerializableFactory* s_pStage = []
    {
        GUtSerializableFactory* f = new GUtSerializableFactory;
        f->Register(new GUtSerialFactEntryT<TEgMsgCheck>);
        f->Register(new GUtSerialFactEntryT<TEgMsgCheckResult>);
        f->Register(new GUtSerialFactEntryT<TEgMsgPlayerData>);
        f->Register(new GUtSerialFactEntryT<TEgMsgSelectedChar>);
        f->Register(new GUtSerialFactEntryT<TEgMsgChangeRgn>);
        f->Register(new GUtSerialFactEntryT<TEgMsgSelectedCharError>);
        f->Register(new GUtSerialFactEntryT<TEgMsgCreatePlayer>);
        f->Register(new GUtSerialFactEntryT<TEgMsgCreatePlayerRslt>);
        f->Register(new GUtSerialFactEntryT<TEgMsgDeletePlayer>);
        f->Register(new GUtSerialFactEntryT<TEgMsgDeletePlayerRslt>);
        f->Register(new GUtSerialFactEntryT<TEgMsgAskCreatePlayer>);
        f->Register(new GUtSerialFactEntryT<TEgMsgAskCreatePlayerRslt>);
        return f;
    }();
    static bool s_bQuiet = [] {
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        return true;
    }();
    (void)s_bQuiet;
    // A packet always has a buffer; the link never builds a stream on nothing.
    if (uSize == 0 || uSize > 32768)
        return 0;
    GUtSerializableFactory* apFactories[] = {&s_GW, &s_RGN, &s_MLS, s_pStage};
    for (GUtSerializableFactory* pFactory : apFactories)
    {
        // Exactly the payload's bytes, so any read past them is caught.
        std::vector<char> bytes(pData, pData + uSize);
        GUtMemoryStream s(bytes.data(), (int)bytes.size());
        s.SetUTF8(TRUE);
        pFactory->Construct(&s, FALSE);
    }
    {
        std::vector<char> bytes(pData, pData + uSize);
        GUtMemoryStream s(bytes.data(), (int)bytes.size());
        s.DisableTypeCheck();
        std::vector<TCtServerDataEntry> servers;
        TCtReadServerData(&s, servers);
    }
    {
        std::vector<char> bytes(pData, pData + uSize);
        GUtMemoryStream s(bytes.data(), (int)bytes.size());
        s.DisableTypeCheck();
        std::vector<TCtBillingRecord> records;
        TCtReadBillingRecords(&s, records);
    }
    return 0;
}
