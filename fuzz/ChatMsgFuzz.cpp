// Arbitrary bytes as a payload the region server sends to the chat system: the system's factory fills the
// message's prototype (a room list's payload attached from the byte after the type id, as the link does)
// and the chat system handles it with a talk board and every creature known. The bytes are also typed
// text that the bad-word filter masks and the stream sends as UTF-8. Nothing may read outside the buffer,
// loop over a count it cannot back, or treat a text as a format.
#include "Brookfen/Social/TCtChatFilter.h"
#include "Brookfen/Social/TCtChatSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
class Board : public TCtUiMsgBoard
{
  public:
    void AddMessage(const GUtString& sText, int) override { m_uBytes += (size_t)sText.Length(); }
    size_t m_uBytes = 0;
};

class Host : public TCtChatHost
{
  public:
    TCtUiMsgBoard* FindMessageBoard() override { return &m_Board; }
    GUtString GameString(int, const char* pDefault) override { return pDefault; }
    BOOL GetCreatureName(int, int iOID, GUtString& sName) override
    {
        if (iOID & 1)
            return FALSE;
        sName = "%s%n";
        return TRUE;
    }
    void ShowMsgBubble(int, int, const GUtString&) override {}
    void ShowEmotion(int, int, int, int, const GUtString&) override {}
    void OnPetChat(const GUtString&) override {}
    BOOL SendToServer(GUtMsg* pMsg) override
    {
        GUtMemoryStream s(32768, TRUE);
        s.SetRefuseOverflow(TRUE);
        s.SetUTF8(TRUE);
        pMsg->SerializeTo(&s);
        return TRUE;
    }
    Board m_Board;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static bool s_bQuiet = [] {
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        debug_out.SetDisplayCallback([](int, const char*, const char*) {});
        return true;
    }();
    (void)s_bQuiet;
    static GDsApp s_App(FALSE, 30);
    static Host s_Host;
    static TCtChatSystem* s_pChat = [] {
        TCtChatSystem* p = new TCtChatSystem(&s_App, &s_Host);
        p->BindMessageBoard();
        return p;
    }();
    static TCtChatFilter* s_pFilter = [] {
        TCtChatFilter* f = new TCtChatFilter;
        f->AddWord(1, "\x82\xA0");
        f->AddWord(2, "\xA0\x82");
        f->AddWord(3, "a");
        return f;
    }();
    if (uSize == 0 || uSize > 32768)
        return 0;
    {
        // The received stream takes the buffer over, as from a packet.
        char* pBuffer = new char[uSize];
        std::memcpy(pBuffer, pData, uSize);
        GUtMemoryStream in(pBuffer, (int)uSize);
        in.SetUTF8(TRUE);
        GUtMsg* pMsg = static_cast<GUtMsg*>(s_pChat->GetMsgFactory().Construct(&in, FALSE));
        bool bTaken = false;
        if (pMsg)
        {
            pMsg->SetReceived(TRUE);
            if (pMsg->GetMsgFlags() & GUtMsg::kMsgFlagStream)
            {
                GUtMemoryStream* pStream = pMsg->GetRecvStream();
                const int iPos = in.GetBitPosition();
                pStream->ReleaseBuffer();
                pStream->Attach(pBuffer, (int)uSize, nullptr);
                pStream->MarkFull();
                pStream->SetBitPosition(iPos, FALSE);
                pStream->AlignToByte();
                bTaken = true;
            }
        }
        in.Detach();
        if (!bTaken)
            delete[] pBuffer;
        if (pMsg)
        {
            GUtMsgLock lock(pMsg);
            s_pChat->HandleMsg(pMsg, nullptr);
        }
        // Room results start joins; let intervals pass so speech is tried each run.
        s_pChat->UpdateSendTimers(46);
    }
    {
        std::string sText(reinterpret_cast<const char*>(pData), uSize);
        sText.resize(std::strlen(sText.c_str()));
        GUtString sMasked = s_pFilter->Filter(GUtString(sText.c_str()));
        s_pChat->SendChannelMsg(1, sMasked, 0, 1);
        s_pChat->SendEmotion(-1, -1, sMasked);
    }
    return 0;
}
