#pragma once
// What the login stage's tests share: a login scene without the scene layer (a bare universe, the other
// calls recorded), game strings that show their number, and received login-server messages built from the
// payload a link would hand over.
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "KLib/Utility/GUtStream.h"
#include "WLib/MSnUniverse.h"

#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
inline std::vector<std::string>& LoginSceneCalls()
{
    static std::vector<std::string> s_Calls;
    return s_Calls;
}

class RecordingLoginScene : public TCtLoginScene
{
  public:
    void Create(int iWidth, int iHeight) override
    {
        m_pUniverse = new MSnUniverse(0, 0, 0, 0, 10);
        LoginSceneCalls().push_back("create " + std::to_string(iWidth) + "x" + std::to_string(iHeight));
    }
    void ControlProcess(int) override {}
    void AnimationProcess(int) override {}
    void CameraFadeIn(int a, int b) override
    {
        LoginSceneCalls().push_back("fade in " + std::to_string(a) + "," + std::to_string(b));
    }
    void CameraFadeOut(int a, int b) override
    {
        LoginSceneCalls().push_back("fade out " + std::to_string(a) + "," + std::to_string(b));
    }
    void HideCamera() override { LoginSceneCalls().push_back("hide camera"); }
    void Render3D() override { LoginSceneCalls().push_back("render 3d"); }
    void Render2D() override { LoginSceneCalls().push_back("render 2d"); }
    void SwapBuffers() override { LoginSceneCalls().push_back("swap"); }
    void DeleteCamera() override { LoginSceneCalls().push_back("delete camera"); }
};

inline TCtLoginScene* MakeRecordingLoginScene()
{
    return new RecordingLoginScene();
}

// Game strings show their number, so a test can tell a looked-up text from a literal one.
class NumberedStrings : public TCtClientStageHooks
{
  public:
    GUtString GetGameString(int iID, const char* pDefault) override
    {
        GUtString s;
        s.Printf("[%d]%s", iID, pDefault);
        return s;
    }
};

// A received message of the login server's factory; a stream message's body is the payload itself, as the
// link hands it over.
struct ReceivedLoginMsg
{
    explicit ReceivedLoginMsg(GUtMemoryStream& written)
        : bytes(written.GetBuffer(), written.GetBuffer() + written.GetByteSize())
    {
        bytes.resize(bytes.size() + 8, 0);
        pStream = std::make_unique<GUtMemoryStream>(bytes.data(), written.GetByteSize());
        pStream->SetUTF8(TRUE);
        pMsg = factory.Construct(pStream.get(), FALSE);
        if (GUtMsg* p = dynamic_cast<GUtMsg*>(pMsg); p && (p->GetMsgFlags() & GUtMsg::kMsgFlagStream))
        {
            GUtMemoryStream* pBody = p->GetRecvStream();
            const int iPos = pStream->GetBitPosition();
            pBody->Attach(bytes.data(), written.GetByteSize(), nullptr);
            pBody->MarkFull();
            pBody->SetBitPosition(iPos, FALSE);
            pBody->AlignToByte();
        }
    }
    ~ReceivedLoginMsg()
    {
        if (GUtMsg* p = dynamic_cast<GUtMsg*>(pMsg); p && (p->GetMsgFlags() & GUtMsg::kMsgFlagStream))
            p->GetRecvStream()->Detach();
    }
    ReceivedLoginMsg(const ReceivedLoginMsg&) = delete;
    ReceivedLoginMsg& operator=(const ReceivedLoginMsg&) = delete;
    template <class T> T* As() { return dynamic_cast<T*>(pMsg); }

    std::vector<char> bytes;
    std::unique_ptr<GUtMemoryStream> pStream;
    TMLS_CMsgFactory factory;
    GUtSerializable* pMsg = nullptr;
};
} // namespace qmtest
