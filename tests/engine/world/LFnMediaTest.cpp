/*
 * Runs the media, sound, input and socket handles against scripted devices, a fake clock and real
 * loopback sockets. The world creates each object and returns an id, Handle wraps it, and the
 * tests compare what the handle answers with the object found under that id. The scripts for
 * media, input and the input method are globals shared between tests, so they are replaced around
 * the tests that use them. Sockets are bound to port 0 and then asked for the port they got, so no
 * fixed port has to be free.
 */
#include "engine/world/LFnMedia.h"

#include "engine/device/Kx2KVideoDDK.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/iLSyAudio.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyMedia.h"
#include "engine/world/iLSyNetSocket.h"

#include "Platform/PfNullMedia.h"
#include "Platform/PfScriptedIme.h"
#include "Platform/PfScriptedInput.h"
#include "Platform/PfSocket.h"
#include "support/FakeClock.h"
#include "support/HandleFixtures.h"
#include "support/TempFolder.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// Binds an id to a handle of the wanted type in one expression. The id is not checked, so an id of
// 0 from a failed create gives a handle that names nothing.
template <typename H> H Handle(uint32_t uID)
{
    H h;
    h.SetObjectID(uID);
    return h;
}

class SystemHandleTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        // A fresh script for each test, so that recorded calls and settings do not carry over.
        Pf::NullMediaScriptOf() = std::make_shared<Pf::NullMediaScript>();
        m_World.SetObjectID(m_uWorld);
    }
    void TearDown() override
    {
        // The base tears down while this test's script is still in place; the fresh one afterwards
        // leaves nothing behind for later tests.
        HandleWorldFixture::TearDown();
        Pf::NullMediaScriptOf() = std::make_shared<Pf::NullMediaScript>();
    }
    LFnNetSocket NewSocket(int iProtocol)
    {
        // Two steps: the world makes the socket object and its id, then Create opens a system
        // socket of the protocol for it.
        LFnNetSocket s = Handle<LFnNetSocket>(m_World.CreateNetSocket());
        s.Create(iProtocol);
        return s;
    }
    static uint16_t Port(LFnNetSocket& s)
    {
        char ac[16] = {};
        uint16_t uPort = 0;
        s.GetAddress(ac, sizeof ac, &uPort);
        return uPort;
    }
    // A loopback socket of the protocol bound to a port the system picks.
    LFnNetSocket Bound(int iProtocol)
    {
        LFnNetSocket s = NewSocket(iProtocol);
        // A fatal assertion is not allowed in a function that returns a value, so a failed bind is
        // noted here and the test goes on.
        EXPECT_EQ(1, s.Bind("127.0.0.1", 0));
        return s;
    }

    FakeClock m_Clock;
    TempFolder m_Temp;
    LFnGameWorld m_World;
};
} // namespace

// ---------------------------------------------------------------- media

TEST_F(SystemHandleTest, OpenMediaSearchesTheExtraThenTheMediaFolderByExtension)
{
    m_Temp.Write("media/intro.avi", "x");
    m_Temp.Write("media/theme.mp3", "x");
    m_Temp.Write("extra/theme.mpg", "x");
    m_World.SetMediaPath((m_Temp / "media").c_str());
    m_World.SetExtraPath((m_Temp / "extra").c_str());
    struct Case
    {
        const char* pName;
        const char* pFolder; // where it is found, null: 0
        const char* pFile;
    };
    const Case cases[] = {
        {"intro", "media", "intro.avi"}, // no mpg anywhere: the avi
        {"theme", "extra", "theme.mpg"}, // the extra folder's mpg comes before the media folder's mp3
        {"missing", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // Makes calls[0] below the first call of this case and not one left over from the case
        // before.
        Pf::NullMediaScriptOf()->calls.clear();
        const MEDIAid uMedia = m_World.OpenMedia(c.pName, 1, 2, 30, 40);
        if (!c.pFolder)
        {
            // A name found in neither folder gives the id 0, so there is nothing to look up or
            // close.
            EXPECT_EQ(0u, uMedia);
            continue;
        }
        ASSERT_NE(nullptr, KxFindMedia(uMedia));
        EXPECT_EQ(KX_OBJECT_MEDIA, uMedia >> 24);
        // Guards the calls[0] that follows against an empty list.
        ASSERT_FALSE(Pf::NullMediaScriptOf()->calls.empty());
        // Engine paths join with a backslash; the path layer reads them.
        EXPECT_EQ("RenderFile " + (m_Temp / c.pFolder) + "\\" + c.pFile, Pf::NullMediaScriptOf()->calls[0]);
        m_World.CloseMedia(uMedia);
        EXPECT_EQ(nullptr, KxFindMedia(uMedia));
    }
}

TEST_F(SystemHandleTest, TheMediaHandleDrivesThePlayerAndClampsTheVolume)
{
    m_Temp.Write("media/intro.avi", "x");
    m_World.SetMediaPath((m_Temp / "media").c_str());
    LFnMedia media = Handle<LFnMedia>(m_World.OpenMedia("intro", 0, 0, 64, 48));
    iLSyMedia* p = KxFindMedia(media.GetObjectID());
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(static_cast<uint32_t>(MEDIA_STATE_STOPPED), media.GetState());
    EXPECT_EQ(1, media.Play(ONCE));
    EXPECT_EQ(static_cast<uint32_t>(MEDIA_STATE_RUNNING), media.GetState());
    EXPECT_EQ(1, media.Pause());
    EXPECT_EQ(static_cast<uint32_t>(MEDIA_STATE_PAUSED), media.GetState());
    EXPECT_EQ(1, media.Play(ONCE));

    // Each pair is the volume asked for and the volume kept: 1.5 becomes 1, -1 becomes 0 and 0.25
    // stays. SetVolume answers 1 even when it has to clamp.
    const float cases[][2] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(1, media.SetVolume(c[0]));
        EXPECT_EQ(c[1], p->GetVolume());
    }
    // Past the end of a clip played once: the event call stops it.
    m_Clock.Advance(2.0);
    KxNotifyAllMedia();
    EXPECT_EQ(static_cast<uint32_t>(MEDIA_STATE_STOPPED), media.GetState());

    // The world's end closes its media.
    KxEndGameWorld(m_uWorld);
    EXPECT_EQ(nullptr, KxFindMedia(media.GetObjectID()));
    KxNotifyAllMedia(); // nothing open: nothing happens
}

// ---------------------------------------------------------------- sound and input

TEST_F(SystemHandleTest, TheSoundHandlePlaysAPlainSound)
{
    m_Temp.Write("sfx/hit.wav", qmtest::PcmWave(std::string(800, '\x11')));
    m_World.SetAudioPath((m_Temp / "sfx").c_str());
    LFnAudio audio = Handle<LFnAudio>(m_World.CreateAudio());
    // A failed load leaves the sound usable, as the next call loads into the same one.
    EXPECT_EQ(0, audio.Load("missing"));
    EXPECT_EQ(1, audio.Load("hit"));
    EXPECT_EQ(0, KxFindAudio(audio.GetObjectID())->Is3D());
    // A looping sound does not run out by itself, so IsPlaying does not depend on the length of
    // the clip.
    audio.Play(LOOP);
    EXPECT_EQ(1, audio.IsPlaying());
    EXPECT_EQ(1, audio.IsLoop());
    audio.SetVolume(3.0f);
    EXPECT_EQ(1.0f, KxFindAudio(audio.GetObjectID())->GetVolume());
    LFnAudio clone = Handle<LFnAudio>(audio.Clone());
    ASSERT_NE(nullptr, KxFindAudio(clone.GetObjectID()));
    EXPECT_NE(audio.GetObjectID(), clone.GetObjectID());
    // Stopping ends the loop state as well as the sound.
    audio.Stop();
    EXPECT_EQ(0, audio.IsPlaying());
    EXPECT_EQ(0, audio.IsLoop());
}

TEST_F(SystemHandleTest, TheInputHandleReadsDevicesAndTheInputMethod)
{
    // Both scripts are in place before the input object is created, so that the devices it opens
    // find them.
    Pf::ScriptedInputScript() = std::make_shared<Pf::ScriptedInput>();
    Pf::ScriptedImeScript() = std::make_shared<Pf::ScriptedIme>();
    LFnInput input = Handle<LFnInput>(m_World.CreateInput(nullptr));
    ASSERT_NE(0u, input.GetObjectID());
    EXPECT_EQ(1, input.Init(DF_INPUT_KEYBOARD));
    // The high bit marks a key as down. It is set in the script before Update, which is the call
    // that reads the device.
    Pf::ScriptedInputScript()->aKeyboard[30] = 0x80;
    EXPECT_EQ(1, input.Update(DF_INPUT_KEYBOARD));
    EXPECT_EQ(0, input.Update(5));
    uint8_t keys[256] = {};
    EXPECT_EQ(1, input.GetKeyboardState(keys));
    EXPECT_EQ(0x80, keys[30]);
    EXPECT_EQ(0, input.GetKeyboardState(nullptr));

    input.EnableIme(1);
    EXPECT_EQ(1, input.IsImeEnable());
    EXPECT_EQ(1, input.OnImeChangeRequest());
    input.SetImeSharp(1);
    EXPECT_EQ(1, input.IsImeSharp());
    const char* pText = nullptr;
    // Each output is optional and null skips it. The text comes back as a pointer to the
    // composition buffer itself and not to a copy, which is what lets the test write into it
    // below.
    input.GetIme(nullptr, &pText, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, pText);
    // Something in the composition buffer, then switched off: emptied with the caret.
    std::strcpy(const_cast<char*>(pText), "abc");
    input.EnableIme(0);
    // Starts at -1, so the 0 expected below has to be written by the call.
    int iCaret = -1;
    const char* pAfter = nullptr;
    input.GetIme(nullptr, &pAfter, nullptr, nullptr, &iCaret);
    EXPECT_STREQ("", pAfter);
    EXPECT_EQ(0, iCaret);
    EXPECT_EQ(nullptr, input.GetImeName());
    EXPECT_EQ(0, input.OnImeChangeRequest());
    // TearDown renews the media script but not these two, so the test puts fresh ones back itself.
    Pf::ScriptedInputScript() = std::make_shared<Pf::ScriptedInput>();
    Pf::ScriptedImeScript() = std::make_shared<Pf::ScriptedIme>();
}

// ---------------------------------------------------------------- sockets

TEST_F(SystemHandleTest, LoopbackStreamListenConnectAcceptAndReceive)
{
    LFnNetSocket server = NewSocket(NET_PROTOCOL_TCP);
    // Address reuse has to be asked for before Bind, since it is the bind that it affects.
    server.EnableReuse();
    ASSERT_EQ(1, server.Bind("127.0.0.1", 0));
    ASSERT_EQ(1, server.Listen());
    // Port 0 lets the system choose, so the real number is known only after Bind.
    const uint16_t uPort = Port(server);
    ASSERT_NE(0, uPort);
    // Accept does not block: with no connection waiting it returns the id 0 at once.
    EXPECT_EQ(0u, server.Accept("", 0)); // nothing waiting

    LFnNetSocket client = NewSocket(NET_PROTOCOL_TCP);
    char acName[64] = {};
    ASSERT_EQ(1, client.GetHostName(acName, sizeof acName));
    ASSERT_EQ(1, client.Connect("localhost", uPort)); // a host name, resolved
    // As Accept returns at once, this gives the connection up to five seconds to arrive.
    server.Wait(5000);
    LFnNetSocket accepted = Handle<LFnNetSocket>(server.Accept("0.0.0.0", 0));
    ASSERT_NE(nullptr, KxFindNetSocket(accepted.GetObjectID()));
    EXPECT_EQ(KX_OBJECT_NETSOCKET, accepted.GetObjectID() >> 24);

    // The accepted socket's peer is the client.
    char acPeer[16] = {};
    uint16_t uPeerPort = 0;
    accepted.GetPeerAddress(acPeer, sizeof acPeer, &uPeerPort);
    EXPECT_STREQ("127.0.0.1", acPeer);
    // The peer's port equals the client's own local port, which shows that the accepted socket
    // belongs to this very connection.
    EXPECT_EQ(Port(client), uPeerPort);

    char acBuffer[16] = {};
    EXPECT_EQ(0, accepted.Receive(acBuffer, sizeof acBuffer)); // nothing yet: at once
    EXPECT_EQ(5, client.Send("hello", 5));
    accepted.Wait(5000);
    EXPECT_EQ(5, accepted.Receive(acBuffer, sizeof acBuffer));
    // The bytes arrive without a terminator of their own, so the text is built from the five
    // received and not read as a C string.
    EXPECT_EQ(std::string("hello"), std::string(acBuffer, 5));

    // A cut address text still ends in a terminator.
    char acShort[4] = {'x', 'x', 'x', 'x'};
    // Four characters leave room for "127" and the terminator. The buffer is filled with x
    // beforehand, so a missing terminator would show. A null port pointer is accepted.
    accepted.GetAddress(acShort, sizeof acShort, nullptr);
    EXPECT_STREQ("127", acShort);

    // An accepted socket belongs to no world and is still deleted through one.
    m_World.DeleteNetSocket(accepted.GetObjectID());
    EXPECT_EQ(nullptr, KxFindNetSocket(accepted.GetObjectID()));
}

TEST_F(SystemHandleTest, DatagramsReportTheirSenderAndAnUnresolvableNameSendsNothing)
{
    LFnNetSocket receiver = Bound(NET_PROTOCOL_UDP);
    LFnNetSocket sender = Bound(NET_PROTOCOL_UDP);
    const uint16_t uPort = Port(receiver);

    // Neither a dotted address nor a known host: refused, never sent to the broadcast address.
    for (const char* pName : {"no-such-host.invalid", ""})
    {
        SCOPED_TRACE(pName);
        // The port is a real one with a listening receiver, so the failure can come from the name
        // alone. Such a failure has no named error, hence the text below.
        EXPECT_EQ(-1, sender.SendTo("lost", 4, pName, uPort));
        EXPECT_STREQ("UNKNOWN ERROR", sender.GetErrorString());
    }
    EXPECT_EQ(-1, sender.SendTo("lost", 4, nullptr, uPort));
    EXPECT_EQ(0, sender.Connect("no-such-host.invalid", uPort));

    EXPECT_EQ(3, sender.SendTo("abc", 3, "127.0.0.1", uPort));
    receiver.Wait(5000);
    char acBuffer[8] = {};
    char acFrom[16] = {};
    uint16_t uFrom = 0;
    EXPECT_EQ(3, receiver.ReceiveFrom(acBuffer, sizeof acBuffer, acFrom, &uFrom));
    EXPECT_EQ(std::string("abc"), std::string(acBuffer, 3)); // the unresolved sends never arrived
    EXPECT_STREQ("127.0.0.1", acFrom);
    EXPECT_EQ(Port(sender), uFrom);
    // A second read finds the queue empty, so one datagram arrived in all and no refused one came
    // in late.
    EXPECT_EQ(0, receiver.ReceiveFrom(acBuffer, sizeof acBuffer, acFrom, &uFrom));
}

TEST_F(SystemHandleTest, SocketStatesErrorsAndUserCount)
{
    // A refused connection, then an error number without a name.
    LFnNetSocket closedPort = Bound(NET_PROTOCOL_TCP);
    // The system picks a free port, and closing the socket leaves nobody listening there. That
    // gives the connect below a port that refuses it.
    const uint16_t uPort = Port(closedPort);
    closedPort.Close();
    LFnNetSocket client = NewSocket(NET_PROTOCOL_TCP);
    EXPECT_EQ(0, client.Connect("127.0.0.1", uPort));
    EXPECT_STREQ("WSAECONNREFUSED", client.GetErrorString());
    Pf::SetSocketLastError(10057);
    EXPECT_STREQ("UNKNOWN ERROR", KxGetNetErrorString());

    // Create with an unknown protocol closes and stays closed.
    LFnNetSocket s = NewSocket(NET_PROTOCOL_UDP);
    iLSyNetSocket* p = KxFindNetSocket(s.GetObjectID());
    // The socket must be open to begin with, or the -1 after Create would prove nothing.
    ASSERT_NE(-1, p->GetHandle());
    s.Create(3);
    EXPECT_EQ(-1, p->GetHandle());
    // A closed socket gives -1 for sending and receiving, unlike an open one with nothing waiting,
    // whose receive gives 0. Listen reports failure with 0.
    EXPECT_EQ(-1, s.Send("x", 1));
    EXPECT_EQ(-1, s.Receive(nullptr, 0));
    EXPECT_EQ(0, s.Listen());
    // A closed socket's wait sleeps the whole time on the clock.
    const uint32_t uSlept = m_Clock.GetSleptMilliseconds();
    s.Wait(1500);
    EXPECT_EQ(uSlept + 1500, m_Clock.GetSleptMilliseconds());

    // The user count follows the socket objects; the world's end deletes its sockets.
    const int iUsers = KxGetNetSocketUserCount();
    const NETSOCKETid uFirst = m_World.CreateNetSocket();
    const NETSOCKETid uSecond = m_World.CreateNetSocket();
    EXPECT_EQ(iUsers + 2, KxGetNetSocketUserCount());
    m_World.DeleteNetSocket(uFirst);
    EXPECT_EQ(iUsers + 1, KxGetNetSocketUserCount());
    // Another world's delete leaves it.
    Handle<LFnGameWorld>(NewWorld()).DeleteNetSocket(uSecond);
    EXPECT_NE(nullptr, KxFindNetSocket(uSecond));
    KxEndGameWorld(m_uWorld);
    EXPECT_EQ(nullptr, KxFindNetSocket(uSecond));
    EXPECT_EQ(nullptr, KxFindNetSocket(s.GetObjectID()));
    // The count drops to 0 and not back to iUsers, because the sockets opened earlier in this test
    // belonged to the same world and went with it.
    EXPECT_EQ(0, KxGetNetSocketUserCount());
}
