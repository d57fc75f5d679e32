/*
 * Turns calls on the player host's screen interface into text lines that a test can compare in
 * order. The overrides that act on a screen choose an operation name and its numbers and hand them
 * to Record, some by way of RefreshOrMark, which picks the name by visibility. A test fills
 * `screens` and `visible` itself before the calls it checks, since showing or hiding a screen here
 * changes neither set.
 */
#pragma once
// A player host whose screen operations are written to `calls` as "screen name arguments "text"", only
// for the screens in `screens`; `visible` answers which of them show.
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

class ScreenCallHost : public TCtPlayerHost
{
  public:
    BOOL ScreenExists(int iScreen) override { return screens.count(iScreen) != 0; }
    BOOL ScreenVisible(int iScreen) override { return visible.count(iScreen) != 0; }

    void ShowScreen(int iScreen, BOOL bShow) override { Record(iScreen, bShow ? "ShowUi" : "Hide"); }
    void RefreshStatusWindow() override { RefreshOrMark(TCTGAMEUISYSTEM_STATUSWINDOW); }
    void MarkStatusWindow() override { Record(TCTGAMEUISYSTEM_STATUSWINDOW, "MarkRefresh"); }
    // While the window is hidden this leaves the same "MarkRefresh" line as MarkStatusWindow, so a
    // check cannot tell the two apart.
    void UpdateStatusGuildInfo() override
    {
        Record(TCTGAMEUISYSTEM_STATUSWINDOW,
               ScreenVisible(TCTGAMEUISYSTEM_STATUSWINDOW) ? "UpdateGuildInfo" : "MarkRefresh");
    }
    void ShowStatusPair(int iPair, int iValue, int iMax) override
    {
        // iPair counts from 0 but the recorded name from 1: pair 0 with 30 of 50 ends in "SetPair1
        // 30 50".
        Record(TCTGAMEUISYSTEM_STATUSWINDOW, ("SetPair" + std::to_string(iPair + 1)).c_str(),
               {float(iValue), float(iMax)});
    }
    void ShowStatusExp(BOOL bRobot, int iHundredths) override
    {
        Record(TCTGAMEUISYSTEM_STATUSWINDOW, bRobot ? "ShowPercent2" : "ShowPercent1", {float(iHundredths)});
    }
    void ShowStatusLevel(BOOL bRobot, int iLevel) override
    {
        Record(TCTGAMEUISYSTEM_STATUSWINDOW, bRobot ? "SetRobotLevel" : "SetPlayerLevel", {float(iLevel)});
    }
    void ShowStatusMoney(int iMoney) override { Record(TCTGAMEUISYSTEM_STATUSWINDOW, "ShowMoney", {float(iMoney)}); }
    void ShowStatusBValue(int iValue) override { Record(TCTGAMEUISYSTEM_STATUSWINDOW, "ShowBValue", {float(iValue)}); }
    void RefreshFashion() override { RefreshOrMark(TCTGAMEUISYSTEM_FASHION); }
    void RefreshFashionRobotPage() override { Record(TCTGAMEUISYSTEM_FASHION, "RefreshRobotPage"); }
    void UpdateFashionMarkedSlot() override { Record(TCTGAMEUISYSTEM_FASHION, "SetMarkedSlot"); }
    void RefreshMapMarks() override { Record(TCTGAMEUISYSTEM_MAP, "Refresh"); }
    void RefreshSkillPage(BOOL bReset) override { Record(TCTGAMEUISYSTEM_SKILL, "RefreshSkillPage", {float(bReset)}); }
    void ShowSkillPoints(int iPoints) override { Record(TCTGAMEUISYSTEM_SKILL, "ShowPoints", {float(iPoints)}); }
    void ShowOwnHP(int iPercent) override { Record(TCTGAMEUISYSTEM_FIGHTING, "ShowHP", {float(iPercent)}); }
    void ShowOwnMP(int iPercent) override { Record(TCTGAMEUISYSTEM_FIGHTING, "ShowMP", {float(iPercent)}); }
    // Hiding is recorded as a ShowCastBar with three zeros, so a check looks for "ShowCastBar 0 0
    // 0".
    void HideCastBar() override { Record(TCTGAMEUISYSTEM_FIGHTING, "ShowCastBar", {0.0f, 0.0f, 0.0f}); }
    void RefreshTarget(int iOID) override { Record(TCTGAMEUISYSTEM_FIGHTING, "RefreshTarget", {float(iOID)}); }
    void RefreshStatusIcons() override { Record(TCTGAMEUISYSTEM_FIGHTING, "Refresh"); }
    void ShowShopSign(int iOID, int iKind, const GUtString& sName) override
    {
        Record(TCTGAMEUISYSTEM_DESKVIEW, "ShowShopBoard", {float(iOID), float(iKind)}, sName);
    }
    void ShowPlayerMessage(int iOID, const GUtString& sText, const float* pfPos, BOOL bRobot) override
    {
        // pfPos must point at three floats even when the screen is absent, because they are read
        // before Record tests for it.
        Record(TCTGAMEUISYSTEM_DESKVIEW, "ShowMessageBoard", {float(iOID), pfPos[0], pfPos[1], pfPos[2], float(bRobot)},
               sText);
    }
    void RemovePlayerMessage(int iOID) override { Record(TCTGAMEUISYSTEM_DESKVIEW, "RemoveMessageBoard", {float(iOID)}); }
    void AttachDeskView() override { Record(TCTGAMEUISYSTEM_DESKVIEW, "AttachToControl"); }

    void Record(int iScreen, const char* pOp, const std::vector<float>& args = {}, const GUtString& sText = GUtString())
    {
        // Only `screens` counts here: a screen listed in `visible` alone leaves no line.
        if (!ScreenExists(iScreen))
            return;
        std::string s = std::to_string(iScreen) + " " + pOp;
        for (float f : args)
        {
            char sz[32];
            // %g keeps six significant digits, so 100 is written "100" but 1234567 becomes
            // "1.23457e+06"; expected lines with large money values need that form.
            std::snprintf(sz, sizeof sz, " %g", f);
            s += sz;
        }
        // Empty text adds nothing, not even quotes, so a shop sign without a name ends at its
        // numbers.
        if (!sText.IsEmpty())
            s += std::string(" \"") + sText.c_str() + "\"";
        calls.push_back(s);
    }
    void RefreshOrMark(int iScreen) { Record(iScreen, ScreenVisible(iScreen) ? "Refresh" : "MarkRefresh"); }

    std::set<int> screens;
    std::set<int> visible;
    std::vector<std::string> calls;
};
