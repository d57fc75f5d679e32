// Arbitrary bytes as a payload the region server sends to the friends system: the system's factory fills
// the message's prototype (a list's payload attached from the byte after the type id, as the link does)
// and the friends system handles it with every screen bound, the friend list shown and a free window.
// Nothing may read outside the buffer, loop over a count it cannot back, keep a row of a record it
// erased, or treat a text as a format.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Social/TCtUiFriendList.h"
#include "Brookfen/Ui/Social/TCtUiIMBasicWin.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"
#include "Brookfen/Ui/Social/TCtUiSMS.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>

namespace
{
class FriendList : public TCtUiFriendList
{
  public:
    FriendList() : TCtUiFriendList(nullptr) {}
    // Every row is read, so a row of an erased record shows up under the address checker.
    void RefreshFriendList(const std::list<FriendInfo*>& rows) override
    {
        for (const FriendInfo* p : rows)
            m_uBytes += (size_t)p->m_sFriendName.Length() + (size_t)p->m_iOnline + (size_t)p->m_iUnread;
    }
    size_t m_uBytes = 0;
};

class Window : public TCtUiIMBasicWin
{
  public:
    Window() : TCtUiIMBasicWin(nullptr) {}
    void AddMessage(const GUtString& sText, int) override { m_uBytes += (size_t)sText.Length(); }
    size_t m_uBytes = 0;
};

class Dialog : public TCtUiCommonDialog
{
  public:
    Dialog() : TCtUiCommonDialog(nullptr) {}
    void ShowDialog(const GUtString&, TCtUiCBInterFace* p, BOOL, BOOL, const GUiColor&) override
    {
        if (m_pHeld)
            m_pHeld->OnCancel();
        m_pHeld = p;
    }
    TCtUiCBInterFace* m_pHeld = nullptr;
};

class Host : public TCtIMHost
{
  public:
    TCtUiBase* FindScreen(int iID) override
    {
        if (iID == 4)
            return &m_Dialog;
        if (iID == 5)
            return &m_Board;
        if (iID == 52)
            return &m_FriendList;
        if (iID >= 53 && iID <= 56)
            return &m_Windows[iID - 53];
        if (iID == 66)
            return &m_Ticker;
        if (iID == 74)
            return &m_SMS;
        return nullptr;
    }
    GUtString GameString(int, const char* pDefault) override { return pDefault; }
    void AddMessage(const GUtString&, int) override {}
    BOOL HasMe() override { return TRUE; }
    int SendToServer(GUtMsg* pMsg) override
    {
        GUtMemoryStream s(32768, TRUE);
        s.SetRefuseOverflow(TRUE);
        s.SetUTF8(TRUE);
        pMsg->SerializeTo(&s);
        return 1;
    }
    TCtUiMsgBoard m_Board;
    FriendList m_FriendList;
    Window m_Windows[4];
    TCtUiRunHorse m_Ticker{nullptr, 400, 30, GUiColor(255, 255, 0)};
    TCtUiSMS m_SMS{nullptr};
    Dialog m_Dialog;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static bool s_bQuiet = []
    {
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        debug_out.SetDisplayCallback([](int, const char*, const char*) {});
        return true;
    }();
    (void)s_bQuiet;
    static TCtCommonData* s_pData = []
    {
        TCtCommonData* p = new TCtCommonData;
        p->m_iOID = 1;
        g_pCommonData = p;
        return p;
    }();
    (void)s_pData;
    static GDsApp s_App(FALSE, 30);
    static Host s_Host;
    static TCtIMSystem* s_pIM = []
    {
        TCtIMSystem* p = new TCtIMSystem(&s_App, &s_Host);
        p->BindScreens();
        s_Host.m_FriendList.ShowUi();
        return p;
    }();
    if (uSize == 0 || uSize > 32768)
        return 0;
    // The received stream takes the buffer over, as from a packet.
    char* pBuffer = new char[uSize];
    std::memcpy(pBuffer, pData, uSize);
    GUtMemoryStream in(pBuffer, (int)uSize);
    in.SetUTF8(TRUE);
    GUtMsg* pMsg = static_cast<GUtMsg*>(s_pIM->GetMsgFactory().Construct(&in, FALSE));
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
        s_pIM->HandleMsg(pMsg, nullptr);
    }
    // Sorting and showing walk every row; windows open and close so lines reach them.
    s_pIM->Update(601);
    s_pIM->OpenIMWindow(pData[0]);
    if (uSize > 1)
        s_pIM->CloseIMWindow(pData[1]);
    return 0;
}
