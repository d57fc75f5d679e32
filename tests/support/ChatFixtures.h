#pragma once
// Fixtures for the chat tests: a talk board and a chat host that record what the chat system does, with
// a table of known creatures, and delivery of a link payload to a system as the receiving link does it.
#include "Brookfen/Social/TCtChatSystem.h"
#include "KLib/GDS/GDsApp.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RecordingMsgBoard : public TCtUiMsgBoard
{
  public:
    struct Line
    {
        std::string sText;
        int iGroup;
    };
    void AddMessage(const GUtString& sText, int iGroup) override
    {
        m_Lines.push_back(Line{std::string(sText.c_str(), (size_t)sText.Length()), iGroup});
    }
    std::vector<Line> m_Lines;
};

class RecordingChatHost : public TCtChatHost
{
  public:
    struct Sent
    {
        int iTypeID;
        std::vector<unsigned char> payload; // as WriteLinkPayload gives it
    };
    struct Shown
    {
        std::string sWhat; // "bubble" or "emotion"
        int iKind;
        int iOID;
        int iMotion;
        int iEmotion;
        std::string sText;
    };

    TCtUiMsgBoard* FindMessageBoard() override { return m_bBoardExists ? &m_Board : nullptr; }
    GUtString GameString(int iID, const char* pDefault) override;
    BOOL GetCreatureName(int iKind, int iOID, GUtString& sName) override;
    void ShowMsgBubble(int iKind, int iOID, const GUtString& sText) override;
    void ShowEmotion(int iKind, int iOID, int iMotion, int iEmotion, const GUtString& sPhrase) override;
    void OnPetChat(const GUtString& sText) override { m_PetLines.push_back(sText.c_str()); }
    BOOL SendToServer(GUtMsg* pMsg) override;

    // Sent payloads of the type, in order.
    std::vector<std::vector<unsigned char>> SentOf(int iTypeID) const;

    RecordingMsgBoard m_Board;
    bool m_bBoardExists = true;
    bool m_bHasStub = true;
    // With a link set, every send also goes through it and its result is kept.
    class GDsTransportLayerLink* m_pLink = nullptr;
    std::vector<BOOL> m_LinkResults;
    // (kind, object id) -> name
    std::map<std::pair<int, int>, std::string> m_Names;
    // Texts the game-string table holds; others give their default.
    std::map<int, std::string> m_Strings;
    std::vector<Sent> m_Sent;
    std::vector<Shown> m_Shown;
    std::vector<std::string> m_PetLines;
};

// An application whose log lines are kept.
class LoggingApp : public GDsApp
{
  public:
    LoggingApp() : GDsApp(FALSE, 30) {}
    void LogLine(const char* pText) override { m_Lines.push_back(pText); }
    std::vector<std::string> m_Lines;
};

// Fills the system's factory prototype from a link payload (type id first) as the receiving link does,
// attaching a stream message's payload from the byte after the type id, and hands it, locked, to the
// system. The HandleMsg result, or -1 when the factory dropped the payload.
int DeliverLinkPayload(GDsSystem& system, const std::vector<unsigned char>& payload);
// The same from any factory, the message handed to handle.
int DeliverLinkPayload(GUtSerializableFactory& factory, const std::vector<unsigned char>& payload,
                       const std::function<int(GUtMsg*)>& handle);
