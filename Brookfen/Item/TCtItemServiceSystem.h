#pragma once
// What the item mall, the pay bank and the fortune boxes reach of the game stage, each behind a hook that
// the tests override: a screen of the stage's UI system, a notice line, a game string, a send to the current
// stub and an item row.
#include "Brookfen/Client/TNwSubSystem.h"

#include <cstddef>

class GUtMsg;
class TCtUiBase;
class TIsItemTableEntry;

class TCtItemServiceSystem : public TNwSubSystem
{
  public:
    TCtItemServiceSystem(GDsApp* pApp, int iFirstMsgID, int iLastMsgID) : TNwSubSystem(pApp, iFirstMsgID, iLastMsgID) {}

    // Each is enabled by its first OnInitialize.
    void OnInitialize() override { Enable(); }

  protected:
    // A result code's game string; a named row formats the service's name into its one "%s".
    struct ResultRow
    {
        int iCode, iString;
        const char* pDefault;
        bool bNamed;
    };
    virtual TCtUiBase* _GetScreen(int iID);
    virtual void _AddMessage(const GUtString& sText, int iKind);
    virtual GUtString _GameString(int iID, const char* pDefault);
    virtual BOOL _Send(GUtMsg* pMsg);
    virtual const TIsItemTableEntry* _ItemRow(int iItemNo);
    // A non-empty result text goes out as a notice line (kind 3); true when it did.
    bool _ShowFailure(const GUtString& sResultText);
    // The text of iResult from the rows, empty for a code they do not list.
    GUtString _ResultText(int iResult, const ResultRow* pRows, size_t uRows, int iNameString, const char* pNameDefault);
    template <size_t N>
    GUtString _ResultText(int iResult, const ResultRow (&aRows)[N], int iNameString, const char* pNameDefault)
    {
        return _ResultText(iResult, aRows, N, iNameString, pNameDefault);
    }
};
