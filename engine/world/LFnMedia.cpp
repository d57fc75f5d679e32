/*
 * Forwards script calls on media, audio, input and socket handles to the engine objects behind
 * them. A handle keeps only its id, so each call looks the object up again and falls back to a
 * fixed result when there is none. Input calls go one step further, from the input object to its
 * device part or its IME part. Socket calls that take a name first turn it into an address, and
 * those that report an address write it back as text and port. Beyond that, the work and its
 * result belong to the object called.
 */
#include "engine/world/LFnMedia.h"

#include "engine/device/Kx2KImeDDK.h"
#include "engine/device/Kx2KInputDDK.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyAudio.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyInput.h"
#include "engine/world/iLSyMedia.h"
#include "engine/world/iLSyNetSocket.h"

#include "Platform/PfSocket.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Runs f on the object, or gives the stale value when p is null, so f never needs its own null
// test. R is deduced from the stale value alone and the result of f is converted to it, which is
// why callers write 0u for unsigned results. Methods without a result use a plain if instead.
template <typename T, typename R, typename F> R With(T* p, R stale, F f)
{
    return p ? f(p) : stale;
}

// ---------------------------------------------------------------- input
Kx2KInputDDK* DevicesOf(uint32_t uID)
{
    iLSyInput* p = KxFindInput(uID);
    // Null both for an unknown id and for an input object without devices; callers treat the two
    // alike. The static_cast checks nothing, so GetDevices must really hand out a Kx2KInputDDK.
    return p ? static_cast<Kx2KInputDDK*>(p->GetDevices()) : nullptr;
}

// The same two-step lookup as DevicesOf, for the IME part. An input object can lack one part and
// still serve calls on the other.
Kx2KImeDDK* ImeOf(uint32_t uID)
{
    iLSyInput* p = KxFindInput(uID);
    return p ? static_cast<Kx2KImeDDK*>(p->GetIme()) : nullptr;
}

// ---------------------------------------------------------------- socket addresses
// The address of a dotted text or host name; false (error 11001) for a name that does not resolve, so
// a mistyped name never becomes the broadcast address.
bool MakeAddress(const char* pName, uint16_t uPort, iLSyNetAddress* pOut)
{
    // A std::string must not be built from a null pointer, so null becomes an empty text.
    const std::string sName = pName ? pName : "";
    uint32_t uAddress = Pf::ParseIPv4Text(sName);
    // 0xFFFFFFFF is both the parser's answer for a text that is no address and the true value of
    // 255.255.255.255. Comparing the text tells them apart: the broadcast text keeps its value and
    // skips the resolver, while any other text with this result is resolved as a host name.
    if (uAddress == 0xFFFFFFFFu && sName != "255.255.255.255" && !Pf::ResolveHostIPv4(sName, &uAddress))
    {
        // Set after the resolver has failed, so this code replaces whatever error it left behind.
        // The output address stays untouched on this path.
        Pf::SetSocketLastError(LFnNetSocket::kHostNotFound);
        return false;
    }
    pOut->m_uAddress = uAddress;
    pOut->m_uPort = uPort;
    return true;
}

// Text and port are independent outputs, and either may be null. A text buffer of at least one
// byte always ends up terminated.
void WriteAddress(const iLSyNetAddress& a, char* pText, int iSize, uint16_t* pPort)
{
    if (pText && iSize > 0)
    {
        const std::string s = Pf::IPv4Text(a.m_uAddress);
        // One byte is kept for the terminator: a 13-character address in an 8-byte buffer is cut
        // to 7 characters. The test for iSize > 0 above matters here, since a size of 0 would wrap
        // to a huge unsigned limit.
        const std::size_t n = std::min(s.size(), static_cast<std::size_t>(iSize) - 1);
        std::memcpy(pText, s.data(), n);
        pText[n] = '\0';
    }
    if (pPort)
        *pPort = a.m_uPort;
}
} // namespace

// ---------------------------------------------------------------- LFnMedia

int LFnMedia::Play(int iMode)
{
    return With(KxFindMedia(m_uObjectID), 0, [&](iLSyMedia* p) { return p->Play(iMode); });
}

int LFnMedia::Stop()
{
    return With(KxFindMedia(m_uObjectID), 0, [](iLSyMedia* p) { return p->Stop(); });
}

int LFnMedia::Pause()
{
    return With(KxFindMedia(m_uObjectID), 0, [](iLSyMedia* p) { return p->Pause(); });
}

int LFnMedia::SetDrawRectangle(int iX, int iY, int iWidth, int iHeight)
{
    return With(KxFindMedia(m_uObjectID), 0,
                [&](iLSyMedia* p) { return p->SetDrawRectangle(iX, iY, iWidth, iHeight); });
}

uint32_t LFnMedia::OnMediaEvent()
{
    return With(KxFindMedia(m_uObjectID), 0u,
                [](iLSyMedia* p) { return static_cast<uint32_t>(p->OnMediaEvent()); });
}

uint32_t LFnMedia::GetState()
{
    return With(KxFindMedia(m_uObjectID), 0u,
                [](iLSyMedia* p) { return static_cast<uint32_t>(p->GetState()); });
}

int LFnMedia::SetVolume(float fVolume)
{
    return With(KxFindMedia(m_uObjectID), 0,
                [&](iLSyMedia* p)
                {
                    p->SetVolume(fVolume);
                    // Tells that the media object exists; no result of the volume change itself is
                    // looked at.
                    return 1;
                });
}

// ---------------------------------------------------------------- LFnAudio

int LFnAudio::Load(const char* pFile)
{
    return With(KxFindAudio(m_uObjectID), 0, [&](iLSyAudio* p) { return p->Load(pFile, 0); });
}

void LFnAudio::Play(int iMode)
{
    if (iLSyAudio* p = KxFindAudio(m_uObjectID))
        p->Play(iMode);
}

void LFnAudio::Stop()
{
    if (iLSyAudio* p = KxFindAudio(m_uObjectID))
        p->Stop();
}

void LFnAudio::Pause()
{
    if (iLSyAudio* p = KxFindAudio(m_uObjectID))
        p->Pause();
}

void LFnAudio::SetVolume(float fVolume)
{
    if (iLSyAudio* p = KxFindAudio(m_uObjectID))
        p->SetVolume(fVolume);
}

int LFnAudio::IsPlaying()
{
    return With(KxFindAudio(m_uObjectID), 0, [](iLSyAudio* p) { return p->IsPlaying(); });
}

int LFnAudio::IsLoop()
{
    return With(KxFindAudio(m_uObjectID), 0, [](iLSyAudio* p) { return p->IsLoop(); });
}

AUDIOid LFnAudio::Clone()
{
    return With(KxFindAudio(m_uObjectID), 0u, [](iLSyAudio* p) { return p->Clone(); });
}

// ---------------------------------------------------------------- LFnInput

int LFnInput::Init(uint32_t uDevice)
{
    return With(DevicesOf(m_uObjectID), 0, [&](Kx2KInputDDK* p) { return p->Init(uDevice); });
}

int LFnInput::Close(uint32_t uDevice)
{
    return With(DevicesOf(m_uObjectID), 0, [&](Kx2KInputDDK* p) { return p->Close(uDevice); });
}

int LFnInput::Update(uint32_t uDevice)
{
    return With(DevicesOf(m_uObjectID), 0, [&](Kx2KInputDDK* p) { return p->Update(uDevice); });
}

int LFnInput::GetKeyboardState(uint8_t* pKeys)
{
    Kx2KInputDDK* p = DevicesOf(m_uObjectID);
    // A null buffer is refused here, so 0 can mean a missing buffer as well as missing devices.
    if (!p || !pKeys)
        return 0;
    p->GetKeyboardState(pKeys);
    return 1;
}

int LFnInput::GetMouseState(int32_t* pAxes, uint8_t* pButtons)
{
    Kx2KInputDDK* p = DevicesOf(m_uObjectID);
    if (!p)
        return 0;
    // The device always gets full local buffers, which lets the caller pass null for the half it
    // does not want. The caller's own arrays need room for 3 axes and 8 buttons. Both start at
    // zero, so an entry the device leaves alone reads as 0.
    int32_t axes[3] = {};
    uint8_t buttons[8] = {};
    p->GetMouseState(axes, buttons);
    if (pAxes)
        std::copy(axes, axes + 3, pAxes);
    if (pButtons)
        std::copy(buttons, buttons + 8, pButtons);
    return 1;
}

int LFnInput::GetJoyStickState(int iStick, int32_t* pAxes, int32_t* pRotations, int32_t* pSliders,
                               uint32_t* pHats, uint8_t* pButtons)
{
    Kx2KInputDDK* p = DevicesOf(m_uObjectID);
    if (!p)
        return 0;
    // Unlike the mouse call, this one passes the caller's pointers straight to the device object.
    // The 1 returned below says only that there are devices, not that iStick names a connected
    // stick.
    p->GetJoyStickState(iStick, pAxes, pRotations, pSliders, pHats, pButtons);
    return 1;
}

int LFnInput::GetNumJoySticks()
{
    return With(DevicesOf(m_uObjectID), 0, [](Kx2KInputDDK* p) { return p->GetNumJoySticks(); });
}

int LFnInput::GetNumForceFeedBacks()
{
    return With(DevicesOf(m_uObjectID), 0, [](Kx2KInputDDK* p) { return p->GetNumForceFeedBacks(); });
}

void LFnInput::EnableIme(int bEnable)
{
    // Any non-zero value becomes 1, so 5 and 1 enable alike; the sharp and symbol setters pass
    // their value on as given.
    if (Kx2KImeDDK* p = ImeOf(m_uObjectID))
        p->Enable(bEnable ? 1 : 0);
}

int LFnInput::IsImeEnable()
{
    return With(ImeOf(m_uObjectID), 0, [](Kx2KImeDDK* p) { return p->IsEnabled(); });
}

int LFnInput::NextIme()
{
    return With(ImeOf(m_uObjectID), 0, [](Kx2KImeDDK* p) { return p->NextIme(); });
}

void LFnInput::SetImeSharp(int bSharp)
{
    if (Kx2KImeDDK* p = ImeOf(m_uObjectID))
        p->SetSharp(bSharp);
}

int LFnInput::IsImeSharp()
{
    return With(ImeOf(m_uObjectID), 0, [](Kx2KImeDDK* p) { return p->IsSharp(); });
}

void LFnInput::SetImeSymbol(int bSymbol)
{
    if (Kx2KImeDDK* p = ImeOf(m_uObjectID))
        p->SetSymbol(bSymbol);
}

int LFnInput::IsImeSymbol()
{
    return With(ImeOf(m_uObjectID), 0, [](Kx2KImeDDK* p) { return p->IsSymbol(); });
}

const char* LFnInput::GetImeName()
{
    // The cast gives With the type const char* to deduce. A bare nullptr would make the result
    // type nullptr_t, to which the name could not be converted.
    return With(ImeOf(m_uObjectID), static_cast<const char*>(nullptr),
                [](Kx2KImeDDK* p) { return p->GetImeName(); });
}

void LFnInput::GetIme(const char** ppCandidates, const char** ppComposition, const char** ppReading,
                      const char** ppResult, int* pCaret)
{
    // Without an IME part no output is written, so callers should set their variables beforehand.
    Kx2KImeDDK* p = ImeOf(m_uObjectID);
    if (!p)
        return;
    // Each output is optional and filled separately. The text outputs receive the pointers the IME
    // object returns; no copy is made here.
    if (ppCandidates)
        *ppCandidates = p->GetCandidateString();
    if (ppComposition)
        *ppComposition = p->GetCompositionString();
    if (ppReading)
        *ppReading = p->GetReadingString();
    if (ppResult)
        *ppResult = p->GetResultString();
    if (pCaret)
        *pCaret = p->GetCursor();
}

int LFnInput::OnImeChangeRequest()
{
    // Answers with the enabled state alone and changes nothing in this handle.
    return With(ImeOf(m_uObjectID), 0, [](Kx2KImeDDK* p) { return p->IsEnabled(); });
}

int LFnInput::OnImeChange()
{
    return With(ImeOf(m_uObjectID), 0,
                [](Kx2KImeDDK* p)
                {
                    p->OnImeChange();
                    // 1 means the notice was passed on to an IME part, 0 that there was none.
                    return 1;
                });
}

int LFnInput::OnImeComposition(uint16_t uCharacter, uint32_t uFlags)
{
    return With(ImeOf(m_uObjectID), 0,
                [&](Kx2KImeDDK* p) { return p->OnImeComposition(uCharacter, uFlags); });
}

int LFnInput::OnImeNotify(uint32_t uCommand, uint32_t uData)
{
    return With(ImeOf(m_uObjectID), 0, [&](Kx2KImeDDK* p) { return p->OnImeNotify(uCommand, uData); });
}

// ---------------------------------------------------------------- LFnNetSocket

void LFnNetSocket::Create(int iProtocol)
{
    if (iLSyNetSocket* p = KxFindNetSocket(m_uObjectID))
        p->Create(iProtocol);
}

void LFnNetSocket::Close()
{
    if (iLSyNetSocket* p = KxFindNetSocket(m_uObjectID))
        p->Close();
}

int LFnNetSocket::Bind(const char* pName, uint16_t uPort)
{
    iLSyNetSocket* p = KxFindNetSocket(m_uObjectID);
    iLSyNetAddress a;
    // The order matters: a stale id ends the test before any name is resolved, and the address is
    // used only once MakeAddress has filled it. The 0 therefore covers a stale id and an
    // unresolved name alike.
    return p && MakeAddress(pName, uPort, &a) ? p->Bind(a) : 0;
}

int LFnNetSocket::Listen()
{
    return With(KxFindNetSocket(m_uObjectID), 0, [](iLSyNetSocket* p) { return p->Listen(); });
}

int LFnNetSocket::Connect(const char* pName, uint16_t uPort)
{
    iLSyNetSocket* p = KxFindNetSocket(m_uObjectID);
    iLSyNetAddress a;
    // Same order as in Bind: object first, then name, then the call.
    return p && MakeAddress(pName, uPort, &a) ? p->Connect(a) : 0;
}

// The name and port parameters are ignored. The peer's address is received into a local and
// dropped; the caller gets only the id of the new socket.
NETSOCKETid LFnNetSocket::Accept(const char*, uint16_t)
{
    iLSyNetSocket* p = KxFindNetSocket(m_uObjectID);
    iLSyNetAddress peer;
    iLSyNetSocket* pNew = p ? p->Accept(&peer) : nullptr;
    // 0 when the id is stale or when the socket hands back no new connection.
    return pNew ? KxGetNetSocketID(pNew) : 0u;
}

int LFnNetSocket::Send(const void* pData, int iLength)
{
    // The stale value is -1 here, not 0 as in most calls above, which keeps it apart from a result
    // of 0 bytes.
    return With(KxFindNetSocket(m_uObjectID), -1, [&](iLSyNetSocket* p) { return p->Send(pData, iLength); });
}

int LFnNetSocket::Receive(void* pBuffer, int iSize)
{
    return With(KxFindNetSocket(m_uObjectID), -1,
                [&](iLSyNetSocket* p) { return p->Receive(pBuffer, iSize); });
}

int LFnNetSocket::SendTo(const void* pData, int iLength, const char* pName, uint16_t uPort)
{
    iLSyNetSocket* p = KxFindNetSocket(m_uObjectID);
    iLSyNetAddress a;
    // -1 also stands for a name that does not resolve; in that case nothing is sent.
    return p && MakeAddress(pName, uPort, &a) ? p->SendTo(pData, iLength, a) : -1;
}

int LFnNetSocket::ReceiveFrom(void* pBuffer, int iSize, char* pSender, uint16_t* pPort)
{
    iLSyNetSocket* p = KxFindNetSocket(m_uObjectID);
    if (!p)
        return -1;
    iLSyNetAddress from;
    const int n = p->ReceiveFrom(pBuffer, iSize, &from);
    // The sender is written only after a successful receive, and 0 bytes counts as one. On failure
    // pSender and pPort keep their old contents. No size is passed for pSender, so it must have
    // room for kAddressTextBytes.
    if (n >= 0)
        WriteAddress(from, pSender, kAddressTextBytes, pPort);
    return n;
}

void LFnNetSocket::GetAddress(char* pText, int iSize, uint16_t* pPort)
{
    // A stale id leaves both outputs as they were, with no result to tell; the two address getters
    // below behave the same way.
    if (iLSyNetSocket* p = KxFindNetSocket(m_uObjectID))
    {
        iLSyNetAddress a;
        p->GetAddress(&a);
        WriteAddress(a, pText, iSize, pPort);
    }
}

void LFnNetSocket::GetPeerAddress(char* pText, int iSize, uint16_t* pPort)
{
    if (iLSyNetSocket* p = KxFindNetSocket(m_uObjectID))
    {
        iLSyNetAddress a;
        p->GetPeerAddress(&a);
        WriteAddress(a, pText, iSize, pPort);
    }
}

void LFnNetSocket::GetPrivateAddress(char* pText, int iSize, uint16_t* pPort)
{
    if (iLSyNetSocket* p = KxFindNetSocket(m_uObjectID))
    {
        iLSyNetAddress a;
        p->GetPrivateAddress(&a);
        WriteAddress(a, pText, iSize, pPort);
    }
}

int LFnNetSocket::GetHostName(char* pBuffer, int iSize)
{
    // The host name is asked of the class, not of this socket; the lookup only decides whether the
    // call is allowed.
    return KxFindNetSocket(m_uObjectID) ? iLSyNetSocket::GetHostName(pBuffer, iSize) : 0;
}

void LFnNetSocket::Wait(int iMilliseconds)
{
    if (iLSyNetSocket* p = KxFindNetSocket(m_uObjectID))
        p->Wait(iMilliseconds);
}

void LFnNetSocket::EnableBroadcast(int bOn)
{
    if (iLSyNetSocket* p = KxFindNetSocket(m_uObjectID))
        p->EnableBroadcast(bOn);
}

void LFnNetSocket::EnableReuse(int bOn)
{
    if (iLSyNetSocket* p = KxFindNetSocket(m_uObjectID))
        p->EnableReuse(bOn);
}

const char* LFnNetSocket::GetErrorString()
{
    // The text is fetched without naming a socket, so it is not tied to the one this handle refers
    // to. Read it before making other socket calls.
    return KxFindNetSocket(m_uObjectID) ? KxGetNetErrorString() : nullptr;
}
