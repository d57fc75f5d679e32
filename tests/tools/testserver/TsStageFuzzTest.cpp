// A hostile server and a restless player against a real game stage over the test server, holding every
// screen of the screen table: each round fills one message type of the region factory (the stage's systems'
// types merged in) or of the gateway's factory with hostile field values (a message whose body is a stream of
// records gets a payload of hostile counts, record lengths and record bodies) and dispatches it, feeds a few
// random actions to the screens (openings, clicks and double clicks on child views, drags, the wheel, keys,
// characters, edit texts) and to the stage, and runs one frame. Nothing may crash; under the sanitizers
// nothing may be reported. The seeds and the rounds are fixed, so a run repeats itself; QM_STAGE_FUZZ_ROUNDS
// sets the rounds of each seed (the sanitizer run plays more).
#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/Sync/GScElement.h"
#include "KLib/Sync/GScMsg.h"
#include "KLib/Sync/GScSyncObj.h"
#include "KLib/Sync/GScSyncObjUpdater.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtStream.h"
#include "Platform/PfRecordingDevice.h"
#include "support/ChatFixtures.h"
#include "support/LogCapture.h"
#include "support/PlayerRequestFixtures.h"
#include "support/StageServerFixture.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
const int kOwnID = 5002;

// Answers every read with a value a hostile server may send, typed as the message reads it; after its
// budget of items every read fails, which ends any list however long its count says it is.
class HostileStream : public GUtStream
{
  public:
    // Wide numbers are now and then one of the known values (ids the client holds), so a message can name
    // what exists.
    HostileStream(std::mt19937& rng, int iBudget, std::vector<int> known = {})
        : GUtStream(kStringStream), m_Rng(rng), m_iBudget(iBudget), m_Known(std::move(known))
    {
    }
    void Reset() override {}
    BOOL WriteString(const GUtString&, int) override { return FALSE; }
    BOOL WriteInt(int, int) override { return FALSE; }
    BOOL WriteFloat(float, int) override { return FALSE; }
    BOOL ReadInt(int& iValue, int iBits) override
    {
        if (!Take())
            return FALSE;
        const uint32_t uMask = iBits >= 32 ? 0xFFFFFFFFu : iBits <= 0 ? 0u : (1u << iBits) - 1;
        if (iBits >= 16 && !m_Known.empty() && Below(4) == 0)
        {
            iValue = static_cast<int>(
                static_cast<uint32_t>(m_Known[Below(static_cast<uint32_t>(m_Known.size()))]) & uMask);
            return TRUE;
        }
        const uint32_t aPicks[] = {0u,        1u,          2u,
                                   uMask,     uMask >> 1,  (uMask >> 1) + 1,
                                   Below(16), Below(256),  static_cast<uint32_t>(m_Rng()),
                                   0x7FFFu,   0x8000u,     0xFFFFu,
                                   0x10000u,  0x7FFFFFFFu, 0x80000000u};
        iValue = static_cast<int>(aPicks[Below(sizeof(aPicks) / sizeof(aPicks[0]))] & uMask);
        return TRUE;
    }
    BOOL ReadFloat(float& fValue, int) override
    {
        if (!Take())
            return FALSE;
        const float aPicks[] = {0.0f,
                                -1.0f,
                                1.0f,
                                1e30f,
                                -1e30f,
                                std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                1e-30f,
                                4294967296.0f,
                                -2147483904.0f,
                                static_cast<float>(static_cast<int>(Below(20001)) - 10000)};
        fValue = aPicks[Below(sizeof(aPicks) / sizeof(aPicks[0]))];
        return TRUE;
    }
    BOOL ReadString(GUtString& text, int) override
    {
        if (!Take())
            return FALSE;
        switch (Below(8))
        {
        case 0:
            text = GUtString("");
            break;
        case 6:
            text = GUtString("127.0.0.1");
            break; // an address a region change accepts
        case 1:
            text = GUtString(std::string(1023, 'W').c_str());
            break;
        case 2:
            text = GUtString("%s%n%d%x");
            break;
        case 3:
            text = GUtString("..\\..\\x");
            break;
        case 4:
            text = GUtString("\"A\";B = ,");
            break;
        case 5:
            text = GUtString("\xA4\xA4\xFF");
            break;
        default:
        {
            std::string s(Below(64), ' ');
            for (char& c : s)
                c = static_cast<char>(1 + Below(255));
            text = GUtString(s.c_str());
        }
        }
        return TRUE;
    }
    BOOL ReadStringRaw(GUtString& text, int iIgnored) override { return ReadString(text, iIgnored); }
    BOOL ReadData(char* pBytes, int iCount) override
    {
        if (iCount < 0 || !Take())
            return FALSE;
        for (int i = 0; i < iCount; ++i)
            pBytes[i] = static_cast<char>(m_Rng());
        return TRUE;
    }

    bool HasBudget() const { return m_iBudget > 0; }

  private:
    bool Take() { return m_iBudget-- > 0; }
    uint32_t Below(uint32_t n) { return n ? m_Rng() % n : 0; }

    std::mt19937& m_Rng;
    int m_iBudget;
    std::vector<int> m_Known;
};

// Writes the payload of a message whose body is a stream of records, in the order its handler reads it,
// every value drawn from a hostile stream: counts that promise more records than follow, record lengths
// that now and then lie, and bodies of hostile numbers and texts at their widths. It ends where the
// source runs dry or the message's room is full.
class HostilePayload
{
  public:
    HostilePayload(HostileStream& source, std::mt19937& rng, int iMaxSize)
        : m_Source(source), m_Rng(rng), m_Body(iMaxSize, TRUE)
    {
        m_Body.SetUTF8(TRUE);
        m_Body.SetRefuseOverflow(TRUE);
    }
    // Records without item tags (the synchronisation messages').
    void Plain() { m_Body.DisableTypeCheck(); }
    bool Int(int iBits)
    {
        int i = 0;
        return m_Source.ReadInt(i, iBits) && m_Body.WriteInt(i, iBits);
    }
    // A value the client holds, now and then replaced by a hostile one.
    bool Known(int iValue, int iBits) { return Below(4) ? m_Body.WriteInt(iValue, iBits) : Int(iBits); }
    // A text cut to the room left, so that a long one does not end the payload.
    bool Text()
    {
        GUtString s;
        if (!m_Source.ReadString(s, 0))
            return false;
        const int iRoom = (m_Body.GetBitCapacity() - m_Body.GetBitPosition()) / 8 - 8;
        // Converted to UTF-8 on the wire, a character may take three bytes.
        if (s.Length() > iRoom / 3)
            s = s.SubString(0, std::max(iRoom / 3, 0));
        return m_Body.WriteString(s);
    }
    // A count, then as many records as the source allows.
    void List(int iBits, const std::function<void()>& record)
    {
        int n = 0;
        if (!m_Source.ReadInt(n, iBits) || !m_Body.WriteInt(n, iBits))
            return;
        for (uint32_t i = 0; i < static_cast<uint32_t>(n) && m_Source.HasBudget(); ++i)
            record();
    }
    // A record behind its length in bits, counted from the length's own first bit.
    void Record(int iBits, const std::function<void()>& body)
    {
        const int iStart = m_Body.GetBitPosition();
        if (iStart < 0 || !m_Body.WriteInt(0, iBits))
            return;
        body();
        const int iEnd = m_Body.GetBitPosition();
        int iLength = iEnd - iStart;
        if (Below(4) == 0)
            m_Source.ReadInt(iLength, iBits);
        m_Body.SetBitPosition(iStart, FALSE);
        m_Body.WriteInt(iLength, iBits);
        m_Body.SetBitPosition(iEnd, FALSE);
    }
    uint32_t Below(uint32_t n) { return n ? m_Rng() % n : 0; }

    // The type id, then the body from the next byte, as a link carries the message.
    std::vector<unsigned char> LinkPayload(int iTypeID)
    {
        GUtMemoryStream out(m_Body.GetBitCapacity() / 8 + 16, TRUE);
        out.WriteInt(iTypeID, GUtSerializable::TypeIDBits());
        out.AlignToByte();
        m_Body.CopyTo(&out);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(out.GetBuffer());
        return std::vector<unsigned char>(p, p + (out.GetBitSize() + 7) / 8);
    }

  private:
    HostileStream& m_Source;
    std::mt19937& m_Rng;
    GUtMemoryStream m_Body;
};

// The record layouts of the stream messages, by type id.
using PayloadShape = std::function<void(HostilePayload&, GUtMsg&)>;

// A synchronised object the updater holds (or none, a random id then).
GScSyncObj* SomeSyncObj(HostilePayload& w)
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (!pUpdater || w.Below(8) == 0)
        return nullptr;
    std::vector<GScSyncObj*> objects;
    GUtSafeMapIter<unsigned int, GScSyncObj> it(&pUpdater->Registry());
    for (GScSyncObj* p = it.First(); p; p = it.Next())
        objects.push_back(p);
    return objects.empty() ? nullptr : objects[w.Below(static_cast<uint32_t>(objects.size()))];
}

void SyncID(HostilePayload& w, GScSyncObj* pObj)
{
    pObj ? w.Known(static_cast<int>(pObj->GetID()), 32) : w.Int(32);
}

void SyncKey(HostilePayload& w, GScSyncObj* pObj)
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (pUpdater && pUpdater->IsInnerIDMode())
        pObj ? w.Known(pObj->InnerSyncID(), pUpdater->InnerSyncIDBits()) : w.Int(pUpdater->InnerSyncIDBits());
    else
        SyncID(w, pObj);
}

// The changed elements: their count, then each one's index and value at the element's own width.
void SyncContent(HostilePayload& w, GScSyncObj* pObj)
{
    const int iBits = pObj ? pObj->ElementIndexBits() : 1 + static_cast<int>(w.Below(8));
    const int iCount = pObj ? pObj->GetElementCount() : 0;
    w.List(iBits,
           [&]
           {
               const int i = static_cast<int>(w.Below(static_cast<uint32_t>(iCount) + 1));
               if (!w.Known(i, iBits))
                   return;
               GScElement* pElement = pObj && i < iCount ? pObj->GetElement(i) : nullptr;
               if (pElement && pElement->ElementType() == GScElement::kTypeString)
                   w.Text();
               else
                   w.Int(pElement ? pElement->BitLen() : 1 + static_cast<int>(w.Below(32)));
           });
}

PayloadShape SyncRecords(std::function<void(HostilePayload&, GScSyncObj*)> body)
{
    return [body](HostilePayload& w, GUtMsg& msg)
    {
        auto* pImpl = dynamic_cast<GScMsgImpl*>(&msg);
        const int iLengthBits = pImpl ? pImpl->MsgBufLen() : 14;
        w.Plain();
        w.List(GScMsgImpl::kRecordCountBits,
               [&] { w.Record(iLengthBits, [&] { body(w, SomeSyncObj(w)); }); });
    };
}

const std::map<int, PayloadShape>& PayloadShapes()
{
    static const std::map<int, PayloadShape> shapes = {
        {GScMsgConnect::GetStaticTypeID(),
         SyncRecords([](HostilePayload& w, GScSyncObj* p) { SyncID(w, p), w.Int(1), w.Int(1); })},
        {GScMsgAcceptConnect::GetStaticTypeID(),
         SyncRecords(
             [](HostilePayload& w, GScSyncObj* p)
             {
                 SyncID(w, p);
                 const int iBits = GScSyncObjUpdater::SyncUpdater()
                                       ? GScSyncObjUpdater::SyncUpdater()->InnerSyncIDBits()
                                       : 8;
                 p ? w.Known(p->InnerSyncID() ? p->InnerSyncID() : 1 + static_cast<int>(w.Below(30)), iBits)
                   : w.Int(iBits);
                 w.Int(16);
             })},
        {GScMsgUpdateChanged::GetStaticTypeID(),
         SyncRecords([](HostilePayload& w, GScSyncObj* p) { SyncKey(w, p), SyncContent(w, p); })},
        {GScMsgFirstTimeUpdateAll::GetStaticTypeID(),
         SyncRecords([](HostilePayload& w, GScSyncObj* p) { SyncKey(w, p), SyncContent(w, p), w.Int(1); })},
        {GScMsgDisconnect::GetStaticTypeID(),
         SyncRecords([](HostilePayload& w, GScSyncObj* p) { SyncID(w, p), w.Int(16); })},
        // Chat rooms: each room's id, three values, name, flag and lock; a room's members: key and name.
        {559, [](HostilePayload& w, GUtMsg&)
         { w.List(8, [&] { w.Int(8), w.Int(32), w.Int(32), w.Int(8), w.Text(), w.Int(1), w.Int(1); }); }},
        {560,
         [](HostilePayload& w, GUtMsg&)
         {
             w.Int(8);
             w.List(16, [&] { w.Int(16), w.Text(); });
         }},
        // Mail subjects, friends by group, groups, requests: an owner or first value, then the records.
        {671,
         [](HostilePayload& w, GUtMsg&)
         {
             w.Int(32);
             w.List(8, [&] { w.Int(8), w.Text(), w.Text(), w.Int(1); });
         }},
        {674,
         [](HostilePayload& w, GUtMsg&)
         {
             w.Int(32);
             w.List(8,
                    [&]
                    {
                        w.Int(8);
                        w.List(8, [&] { w.Int(32), w.Text(), w.Int(1); });
                    });
         }},
        {676,
         [](HostilePayload& w, GUtMsg&)
         {
             w.Int(32);
             w.List(8, [&] { w.Int(8), w.Text(); });
         }},
        {683,
         [](HostilePayload& w, GUtMsg&)
         {
             w.Int(32);
             w.List(8, [&] { w.Int(32), w.Text(); });
         }},
    };
    return shapes;
}

struct MessageType
{
    GUtSerializableFactory* pFactory;
    int iTypeID;
};

const bool s_bTrace = std::getenv("QM_STAGE_FUZZ_TRACE") != nullptr;

int RoundsPerSeed()
{
    const char* p = std::getenv("QM_STAGE_FUZZ_ROUNDS");
    const int i = p ? std::atoi(p) : 0;
    return i > 0 ? i : 1500;
}

// The UI system is set up as the client sets it up, so the screens' tips, fonts and layers are there.
class StageFuzzTest : public UiFixture, public testing::WithParamInterface<unsigned>
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pOld = g_pCommonData;
        g_pCommonData = &m_Data;
        const std::string sScenario =
            std::string("duration 600\n") + (qmtest::kHeroScenarioHead + std::string("duration 30\n").size());
        qmtest::StartRegionServer(sScenario.c_str(), m_Tmp.Path(), m_Server, m_Data);
        if (HasFatalFailure())
            return;
        SetGameStageFactory(&m_Factory);
        m_Client.SetRunning(TRUE);
        m_Data.m_iOID = kOwnID;
        g_iResolutionX = m_iWidth;
        g_iResolutionY = m_iHeight;
        {
            LogCapture log; // the stage's loading notices stay out of the test's output
            m_pStage = std::make_unique<TCtGameStage>(m_iWidth, m_iHeight);
        }
        ASSERT_FALSE(m_pStage->IsFailed());
        auto* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
        qmtest::ReadyForRobotSwitch(pMe->GetPersonalAttrObj());
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
        // Its attributes take the server's values as a created own avatar's do once their first values came
        // (the test server sends none), so the synchronisation messages reach them.
        for (std::pair<GScSyncObj*, int> obj :
             {std::pair<GScSyncObj*, int>{pMe->GetAppearanceAttrObj(), TCtPlayerSystem::kAppearanceSyncBit},
              std::pair<GScSyncObj*, int>{pMe->GetPersonalAttrObj(), TCtPlayerSystem::kPersonalSyncBit}})
        {
            obj.first->SetID(static_cast<unsigned int>(kOwnID ^ obj.second));
            obj.first->SetSyncFlags(GSC_SYNC_DEST);
            obj.first->_SetConnectionMode(GSC_CONNECTION_MODE_COMPLETE);
        }
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)m_pStage->IsClientReady(); }));
        for (GUtSerializableFactory* pFactory :
             {static_cast<GUtSerializableFactory*>(&m_Client.GetRegionFactory()),
              static_cast<GUtSerializableFactory*>(&m_Gateway)})
            for (int iID = 0; iID < 65536; ++iID)
                if (GUtSerializableFactoryEntry* pEntry = pFactory->FindEntry(iID))
                {
                    GUtMsg* pMsg = dynamic_cast<GUtMsg*>(pEntry->GetPrototype());
                    if (!pMsg)
                        continue;
                    // Stream messages carry their payload raw, read by their handlers from the packet: each
                    // has its record layout here.
                    if (pMsg->GetMsgFlags() & GUtMsg::kMsgFlagStream)
                    {
                        EXPECT_TRUE(PayloadShapes().count(iID))
                            << "no record layout for stream message " << iID;
                        m_StreamTypes.push_back({pFactory, iID});
                    }
                    else
                        m_Types.push_back({pFactory, iID});
                }
        ASSERT_GT(m_Types.size(), 300u);
        ASSERT_FALSE(m_StreamTypes.empty());
    }
    void TearDown() override
    {
        m_pStage.reset();
        m_Server.Kill();
        m_Server.Wait();
        SetGameStageFactory(nullptr);
        delete m_Data.m_pGameUiSystem;
        m_Data.m_pGameUiSystem = nullptr;
        delete m_Data.TakeUniverse();
        g_pCommonData = m_pOld;
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        UiFixture::TearDown();
    }
    bool RunUntil(TCtGameStage* pStage, const std::function<bool()>& done)
    {
        return qmtest::RunStageUntil(m_Client, pStage, m_Server, m_Clock, m_Seen, done);
    }

    uint32_t Below(uint32_t n) { return n ? m_Rng() % n : 0; }

    // One message of the type, every field hostile, as the link hands a received one over.
    void Dispatch(const MessageType& type)
    {
        GUtSerializableFactoryEntry* pEntry = type.pFactory->FindEntry(type.iTypeID);
        if (!pEntry)
            return;
        GUtMsg* pMsg = static_cast<GUtMsg*>(pEntry->GetPrototype());
        HostileStream stream(m_Rng, 8 + static_cast<int>(Below(400)), {kOwnID, m_Data.m_iOID, 17});
        if (!pMsg->SerializeFrom(&stream))
            return;
        ++m_iRead;
        pMsg->SetReceived(TRUE);
        m_iHandled += m_Client.HandleMsg(pMsg, m_Client.GetCurrentStub());
    }

    // One stream message of the type, its payload written by the type's record layout.
    void DispatchStream(const MessageType& type)
    {
        GUtSerializableFactoryEntry* pEntry = type.pFactory->FindEntry(type.iTypeID);
        auto it = PayloadShapes().find(type.iTypeID);
        if (!pEntry || it == PayloadShapes().end())
            return;
        GUtMsg* pMsg = static_cast<GUtMsg*>(pEntry->GetPrototype());
        HostileStream source(m_Rng, 8 + static_cast<int>(Below(400)), {kOwnID, m_Data.m_iOID, 17});
        HostilePayload payload(source, m_Rng, pMsg->GetMaxSize());
        it->second(payload, *pMsg);
        ++m_iRead;
        const int iHandled =
            DeliverLinkPayload(*type.pFactory, payload.LinkPayload(type.iTypeID),
                               [&](GUtMsg* p) { return m_Client.HandleMsg(p, m_Client.GetCurrentStub()); });
        m_iHandled += std::max(iHandled, 0);
    }

    std::vector<TCtUiBase*> VisibleScreens()
    {
        std::vector<TCtUiBase*> v;
        for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
            if (TCtUiBase* p = m_pStage->GetUISystem()->Get(i))
                if (p->IsVisible())
                    v.push_back(p);
        return v;
    }
    // A view somewhere under the screen (the screen itself when it has none).
    GUiView* SomeView(TCtUiBase* pScreen)
    {
        GUiObject* p = pScreen;
        for (int iDepth = Below(4); iDepth > 0 && p->NumChildren() > 0; --iDepth)
        {
            std::vector<GUiObject*> children = p->Children();
            p = children[Below(static_cast<uint32_t>(children.size()))];
        }
        GUiView* pView = dynamic_cast<GUiView*>(p);
        return pView ? pView : pScreen;
    }
    GUiEdit* SomeEdit(GUiObject* p)
    {
        std::vector<GUiEdit*> edits;
        std::vector<GUiObject*> todo{p};
        while (!todo.empty())
        {
            GUiObject* q = todo.back();
            todo.pop_back();
            if (GUiEdit* e = dynamic_cast<GUiEdit*>(q))
                edits.push_back(e);
            for (GUiObject* c : q->Children())
                todo.push_back(c);
        }
        return edits.empty() ? nullptr : edits[Below(static_cast<uint32_t>(edits.size()))];
    }
    void Route(TCtUiBase* pScreen, GUiEvent e)
    {
        if (pScreen->EventHandler())
            pScreen->EventHandler()->_OnEvent(pScreen, e);
    }
    GUtString HostileText()
    {
        GUtString s;
        HostileStream stream(m_Rng, 1);
        stream.ReadString(s, 0);
        return s;
    }

    // One random action of the player.
    void Act()
    {
        TCtGameUiSystem* pUi = m_pStage->GetUISystem();
        std::vector<TCtUiBase*> screens = VisibleScreens();
        const uint32_t uAction = Below(12);
        if (uAction == 0 || screens.empty())
        {
            if (TCtUiBase* p = pUi->Get(static_cast<int>(Below(TCTGAMEUISYSTEM_UI_NUM))))
                Below(4) == 0 ? p->CloseUi() : p->ShowUi();
            return;
        }
        TCtUiBase* pScreen = screens[Below(static_cast<uint32_t>(screens.size()))];
        GUiView* pView = SomeView(pScreen);
        const GUiPoint at = pView->ScreenPosition();
        const int iX = at.X() + static_cast<int>(Below(static_cast<uint32_t>(std::max(1, pView->Width()))));
        const int iY = at.Y() + static_cast<int>(Below(static_cast<uint32_t>(std::max(1, pView->Height()))));
        switch (uAction)
        {
        case 1:
            Route(pScreen, GUiEvent(GUIEVENT_L_MOUSE_DOWN, iX, iY));
            Route(pScreen, GUiEvent(GUIEVENT_L_MOUSE_UP, iX, iY));
            break;
        case 2:
            pScreen->OnLClick(pView);
            break;
        case 3:
            Below(2) ? pScreen->OnLDBClick(pView) : pScreen->OnRDBClick(pView);
            break;
        case 4:
            Route(pScreen, GUiEvent(GUIEVENT_R_MOUSE_DOWN, iX, iY));
            Route(pScreen, GUiEvent(GUIEVENT_R_MOUSE_UP, iX, iY));
            break;
        case 5:
        {
            Route(pScreen, GUiEvent(GUIEVENT_L_MOUSE_DOWN, iX, iY));
            const int iToX = static_cast<int>(Below(1200)) - 100, iToY = static_cast<int>(Below(900)) - 100;
            Route(pScreen, GUiEvent(GUIEVENT_L_MOUSE_DRAG, iToX, iToY));
            Route(pScreen, GUiEvent(GUIEVENT_L_MOUSE_UP, iToX, iToY));
            break;
        }
        case 6:
            Route(pScreen, GUiEvent(GUIEVENT_MOUSE_WHEEL, iX, iY, 0, (static_cast<int>(Below(7)) - 3) * 120));
            break;
        case 7:
        {
            const BYTE uKey = static_cast<BYTE>(Below(256));
            pScreen->OnKeyDown(uKey);
            Route(pScreen, GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, uKey));
            pScreen->OnKeyUp(uKey);
            break;
        }
        case 8:
            Route(pScreen, GUiEvent(GUIEVENT_CHAR, 0, 0, static_cast<int>(1 + Below(0xFFFF))));
            break;
        case 9:
            if (GUiEdit* pEdit = SomeEdit(pScreen))
            {
                pEdit->Text(HostileText());
                if (pEdit->EventHandler())
                    pEdit->EventHandler()->OnEvent(pEdit, GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, 13));
            }
            break;
        case 10:
        {
            const int iKey = static_cast<int>(Below(256));
            m_pStage->OnKeyDown(iKey);
            m_pStage->OnKeyUp(iKey);
            break;
        }
        default:
        {
            const GUiEvent e(GUIEVENT_MOUSE_MOVE, static_cast<int>(Below(1024)),
                             static_cast<int>(Below(768)));
            m_pStage->OnMouseMove(e);
            Below(2) ? m_pStage->OnLDown(e) : m_pStage->OnRDown(e);
            Below(2) ? m_pStage->OnLUp(e) : m_pStage->OnRUp(e);
        }
        }
    }

    void Frame()
    {
        m_Client.Run(1);
        m_pStage->Update(1);
        m_pStage->LateUpdate(1);
        m_pStage->Render(1);
        // A stage that runs for many frames keeps its render log bounded.
        if (Pf::RecordingSystem* pSystem = Pf::GetLastRecordingSystem())
            pSystem->ClearLog();
        std::string sLine;
        while (m_Server.ReadLine(sLine, 0))
        {
        }
    }

    TempFolder m_Tmp;
    QmChildProcess m_Server;
    TimeZoneGuard m_Zone{"UTC0"};
    TCtCommonData m_Data;
    TCtCommonData* m_pOld = nullptr;
    TCtClient m_Client;
    std::vector<std::string> m_Seen;
    qmtest::PlayersWithoutDataFactory m_Factory;
    TGW_CMsgFactory m_Gateway;
    std::unique_ptr<TCtGameStage> m_pStage;
    std::vector<MessageType> m_Types;
    std::vector<MessageType> m_StreamTypes;
    std::mt19937 m_Rng;
    int m_iRead = 0;
    int m_iHandled = 0;
    int m_iStreamRound = 0;
    int m_iSavedX = g_iResolutionX;
    int m_iSavedY = g_iResolutionY;
};
} // namespace

TEST_P(StageFuzzTest, HostileMessagesAndRandomInputLeaveTheStageRunning)
{
    m_Rng.seed(GetParam());
    const int iRounds = RoundsPerSeed();
    for (int iRound = 0; iRound < iRounds; ++iRound)
    {
        // Every type once in each pass over the list, in an order of the seed's.
        if (iRound % static_cast<int>(m_Types.size()) == 0)
            std::shuffle(m_Types.begin(), m_Types.end(), m_Rng);
        const MessageType& type = m_Types[static_cast<size_t>(iRound) % m_Types.size()];
        // QM_STAGE_FUZZ_TRACE=1 names each round's message before it goes, for a report that ends the run.
        if (s_bTrace)
            std::fprintf(stderr, "stage fuzz: seed %u round %d message %d\n", GetParam(), iRound,
                         type.iTypeID);
        Dispatch(type);
        // A stream message in about one round of four, its type in turn.
        if (Below(4) == 0)
        {
            const MessageType& stream =
                m_StreamTypes[static_cast<size_t>(m_iStreamRound++) % m_StreamTypes.size()];
            if (s_bTrace)
                std::fprintf(stderr, "stage fuzz: seed %u round %d stream message %d\n", GetParam(), iRound,
                             stream.iTypeID);
            DispatchStream(stream);
        }
        for (int i = static_cast<int>(Below(3)); i >= 0; --i)
            Act();
        Frame();
        if (HasFatalFailure())
            return;
    }
    // Most messages are read whole and reach a handler, so the rounds play what they claim to.
    EXPECT_GT(m_iHandled, iRounds / 2) << m_iRead << " read";
}

INSTANTIATE_TEST_SUITE_P(Seeds, StageFuzzTest, testing::Values(1u, 2u, 3u, 4u, 5u),
                         [](const testing::TestParamInfo<unsigned>& info)
                         { return "Seed" + std::to_string(info.param); });
