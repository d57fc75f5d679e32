// The player's own configuration: emotion hot keys, function-key slots, chat channel switches and screen
// positions, over the shipped default configuration.
#include <string>
#include <vector>

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtChatSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"

namespace
{
// The array index is the anchor number and the file stores the name, so a new anchor goes at the
// end; inserting one earlier would renumber those after it for callers that pass an iAnchor.
const char* const kAnchorNames[] = {
    "NONE",         "TOPLEFT",     "TOPCENTER",  "TOPRIGHT",     "MIDDLELEFT",
    "MIDDLECENTER", "MIDDLERIGHT", "BOTTOMLEFT", "BOTTOMCENTER", "BOTTOMRIGHT",
};
const int kAnchorCount = static_cast<int>(sizeof(kAnchorNames) / sizeof(kAnchorNames[0]));

// Slot 0-9 "ALT-n", slot 10-19 "CTL-n".
GUtString HotKeyLabel(int iSlot)
{
    // Slot 13, for example, gives "CTL-3".
    return GUtString(iSlot < 10 ? "ALT-" : "CTL-") + GUtString(iSlot % 10);
}

// Collects the names first and removes them in a second loop, so RemoveLabel never runs in the
// middle of a GetFirstLabel/GetNextLabel walk.
void RemoveAllLabels(GUtConfiguration& cfg)
{
    std::vector<GUtString> vLabels;
    GUtString sLabel;
    for (auto* p = cfg.GetFirstLabel(sLabel); p; p = cfg.GetNextLabel(sLabel))
        vLabels.push_back(sLabel);
    for (const GUtString& s : vLabels)
        cfg.RemoveLabel(s);
}

// SetParameter takes no label of its own, so FindLabel must select the label before the values are
// written by position.
void SetValues(GUtConfiguration& cfg, const GUtString& sLabel, const std::vector<GUtString>& vValues)
{
    cfg.AddLabel(sLabel);
    cfg.FindLabel(sLabel);
    for (int i = 0; i < static_cast<int>(vValues.size()); ++i)
        cfg.SetParameter(i, vValues[i]);
}

bool IsEscapedByte(unsigned char c, bool bFirst)
{
    // Separators of either system, the drive colon, what the data's home system forbids in names, control
    // bytes, and a leading dot (no ".", "..", or hidden file).
    return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
           c == '<' || c == '>' || c == '|' || c == '%' || (bFirst && c == '.');
}
} // namespace

// Writes each escaped byte as '%' and two hex digits: "a/b" becomes "a%2Fb" and ".x" becomes
// "%2Ex". '%' itself turns into "%25", so two different names never give the same file name.
GUtString TCtSafeFileName(const GUtString& sName)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string sOut;
    const char* p = sName.c_str();
    for (int i = 0; p[i]; ++i)
    {
        // Without the unsigned cast, a byte from 0x80 up could be negative where char is signed;
        // it would then count as a control byte and index kHex below its start.
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (IsEscapedByte(c, i == 0))
        {
            sOut += '%';
            sOut += kHex[c >> 4];
            sOut += kHex[c & 0x0F];
        }
        else
            sOut += static_cast<char>(c);
    }
    return GUtString(sOut.c_str());
}

// Accepts what TCtSafeFileName produces, as long as it is not empty or too long. That is why '%'
// passes here although IsEscapedByte lists it.
BOOL TCtIsSafeFileName(const GUtString& sName)
{
    const char* p = sName.c_str();
    if (!p[0] || sName.Length() > kMaxSafeFileNameLength)
        return FALSE;
    for (int i = 0; p[i]; ++i)
        if (IsEscapedByte(static_cast<unsigned char>(p[i]), i == 0) && p[i] != '%')
            return FALSE;
    return Pf::IsNameInsideFolder(p) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------------------

BOOL TCtCommonData::LoadUserConfig(const GUtString& sPath)
{
    // The file is one name inside the configuration folder, whatever the account or character is called.
    const int iFolder = g_sConfigFolder.Length();
    // The length test comes first, so the SubString calls work on a path with at least one
    // character after the folder.
    if (sPath.Length() <= iFolder || sPath.SubString(0, iFolder) != g_sConfigFolder ||
        !TCtIsSafeFileName(sPath.SubString(iFolder, sPath.Length() - iFolder)))
    {
        debug_out.DisplayMsg(1, 1, "ERROR", "TCtCommonData::LoadUserConfig() refused file name %s",
                             sPath.c_str());
        return FALSE;
    }

    BOOL bDefaults = FALSE;
    // A missing default file does not stop the load; bDefaults stays FALSE and _InitEMHotKey falls
    // back to plain digits.
    if (m_DefaultUserConfig._Parse(g_sConfigFolder + "usercfgdefault"))
    {
        _SetEMHotKey(&m_DefaultUserConfig, &m_EMHotKeyDefault);
        bDefaults = TRUE;
    }
    else
        debug_out.DisplayMsg(
            1, 1, "ERROR", "%s",
            "TCtCommonData::LoadUserConfig() Couldn't read Default user configuration file.");

    // Labels from an earlier load go first, so a configuration filled with defaults below does not
    // inherit another user's entries.
    RemoveAllLabels(m_UserConfig);
    if (!m_UserConfig._Parse(sPath))
    {
        if (!m_UserConfig.Create(sPath))
        {
            debug_out.DisplayMsg(1, 1, "ERROR", "%s",
                                 "TCtCommonData::LoadUserConfig() Couldn't read Shortcut config.");
            return FALSE;
        }
        _InitEMHotKey(bDefaults);
        _InitFunctionKeys();
        // A failed write is only logged: the defaults are already in m_UserConfig and serve this
        // session.
        if (!m_UserConfig.SaveWhatFits())
            debug_out.DisplayMsg(0, "TCtCommonData::LoadUserConfig()", "user configuration not written");
    }
    // Runs after both paths, so m_EMHotKey is filled from m_UserConfig whether that was parsed or
    // just given defaults.
    _SetEMHotKey(&m_UserConfig, &m_EMHotKey);
    LoadChatChannelSwitch();
    return TRUE;
}

// Returns 0 when there is no chat system or neither modifier is down, and 1 otherwise, even for a
// key that is not a digit and sends nothing.
int TCtEMHotKeySet::OnHotKey(int iKey)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtChatSystem* pChat = pStage ? pStage->GetChatSystem() : nullptr;
    if (!pChat)
        return 0;
    const int iDigit = iKey - '0';
    int iSlot = 0;
    // Key 18 selects the ALT slots and wins when both are held; key 17 selects the CTL slots, so
    // '7' with it gives slot 17. The digit range is checked before iSlot is used.
    if (GUiSystem::IsKeyDown(18))
        iSlot = iDigit;
    else if (GUiSystem::IsKeyDown(17))
        iSlot = 10 + iDigit;
    else
        return 0;
    if (iDigit < 0 || iDigit > 9)
        return 1;
    pChat->SendEmotion(GetBubble(iSlot), GetPoseID(iSlot), GetPhrase(iSlot));
    return 1;
}

// Reads pose id, bubble and phrase in that order, the order _InitEMHotKey and SaveEMHotKey write.
// A slot whose label is missing keeps its previous values, and the result is TRUE even then.
BOOL TCtCommonData::_SetEMHotKey(GUtConfiguration* pCfg, TCtEMHotKeySet* pSet)
{
    for (int i = 0; i < TCtEMHotKeySet::KEY_COUNT; ++i)
    {
        if (!pCfg->FindLabel(HotKeyLabel(i)))
        {
            debug_out.DisplayMsg(1, "ERROR", "TCtCommonData::_SetEMHotKey() Couldn't find label \"%s-%d!\"",
                                 i < 10 ? "ALT" : "CTL", i % 10);
            continue;
        }
        const GUtString* p = pCfg->GetFirstParameter();
        pSet->SetPoseID(i, p ? p->ToInteger() : 0);
        // Once a parameter is missing, p stays null and the remaining fields get 0 or the empty
        // text.
        p = p ? pCfg->GetNextParameter() : nullptr;
        pSet->SetBubble(i, p ? p->ToInteger() : 0);
        p = p ? pCfg->GetNextParameter() : nullptr;
        pSet->SetPhrase(i, p ? *p : GUtString());
    }
    return TRUE;
}

// Adds entries to m_UserConfig only; LoadUserConfig saves them and then reads them into
// m_EMHotKey. Without defaults the slot's digit fills all three values, so slot 13 gets "3", "3",
// "3".
BOOL TCtCommonData::_InitEMHotKey(BOOL bUseDefaults)
{
    for (int i = 0; i < TCtEMHotKeySet::KEY_COUNT; ++i)
    {
        const GUtString sLabel = HotKeyLabel(i);
        m_UserConfig.AddLabel(sLabel);
        m_UserConfig.FindLabel(sLabel);
        if (bUseDefaults)
        {
            m_UserConfig.AddParameter(GUtString(m_EMHotKeyDefault.GetPoseID(i)));
            m_UserConfig.AddParameter(GUtString(m_EMHotKeyDefault.GetBubble(i)));
            m_UserConfig.AddParameter(m_EMHotKeyDefault.GetPhrase(i));
        }
        else
        {
            const GUtString sDigit(i % 10);
            for (int k = 0; k < 3; ++k)
                m_UserConfig.AddParameter(sDigit);
        }
    }
    return TRUE;
}

void TCtCommonData::_InitFunctionKeys()
{
    for (int n = 1; n <= 12; ++n)
        SetValues(m_UserConfig, GUtString("F") + GUtString(n), {"0", "0", "0"});
}

void TCtCommonData::SaveEMHotKey()
{
    for (int i = 0; i < TCtEMHotKeySet::KEY_COUNT; ++i)
    {
        // Every slot is saved, also one whose label the file lacks.
        SetValues(m_UserConfig, HotKeyLabel(i),
                  {GUtString(m_EMHotKey.GetPoseID(i)), GUtString(m_EMHotKey.GetBubble(i)), m_EMHotKey.GetPhrase(i)});
    }
    if (!m_UserConfig.SaveWhatFits())
        debug_out.DisplayMsg(0, "TCtCommonData::SaveEMHotKey()", "user configuration not written");
}

// Replaces every slot with the shipped set held in m_EMHotKeyDefault and tries to save at once.
void TCtCommonData::ResetEMHotKey()
{
    m_EMHotKey = m_EMHotKeyDefault;
    SaveEMHotKey();
}

// Changes m_UserConfig in memory only; the position reaches the disk with a later save, such as
// SaveEMHotKey. Labels are upper-cased here and in GetUIPosition so that both find the same entry.
void TCtCommonData::SetUIPosition(const GUtString& sLabel, int iX, int iY)
{
    SetValues(m_UserConfig, sLabel.ToUpper(), {GUtString(iX), GUtString(iY)});
}

// When the label is missing, iX and iY keep the caller's values, unlike GetWindowPosition, which
// zeroes its outputs first.
BOOL TCtCommonData::GetUIPosition(const GUtString& sLabel, int& iX, int& iY)
{
    if (!m_UserConfig.FindLabel(sLabel.ToUpper()))
        return FALSE;
    const GUtString* p = m_UserConfig.GetFirstParameter();
    iX = p ? p->ToInteger() : 0;
    p = p ? m_UserConfig.GetNextParameter() : nullptr;
    iY = p ? p->ToInteger() : 0;
    return TRUE;
}

void TCtCommonData::SetWindowPosition(GUtConfiguration* pCfg, const GUtString& sLabel, int iX, int iY,
                                      int iAnchor)
{
    // Anchor 5 is stored as "MIDDLECENTER". A number outside the table is stored as empty text,
    // which matches no name when read back and so gives 0.
    const GUtString sAnchor =
        (iAnchor >= 0 && iAnchor < kAnchorCount) ? GUtString(kAnchorNames[iAnchor]) : GUtString();
    SetValues(*pCfg, sLabel.ToUpper(), {GUtString(iX), GUtString(iY), sAnchor});
}

BOOL TCtCommonData::GetWindowPosition(GUtConfiguration* pCfg, const GUtString& sLabel, int& iX, int& iY,
                                      int& iAnchor)
{
    iX = iY = iAnchor = 0;
    if (!pCfg->FindLabel(sLabel.ToUpper()))
        return FALSE;
    const GUtString* p = pCfg->GetFirstParameter();
    iX = p ? p->ToInteger() : 0;
    p = p ? pCfg->GetNextParameter() : nullptr;
    iY = p ? p->ToInteger() : 0;
    p = p ? pCfg->GetNextParameter() : nullptr;
    if (p)
    {
        // Upper-casing lets a name in any letter case match; an unknown name leaves iAnchor at 0,
        // "NONE".
        const GUtString sName = p->ToUpper();
        for (int i = 0; i < kAnchorCount; ++i)
            if (sName == kAnchorNames[i])
                iAnchor = i;
    }
    return TRUE;
}

// A non-zero rank gives red whatever the mode; iMode only chooses between white and near-black for
// rank 0.
void TCtCommonData::GetItemNameColor(int iNameRank, int& iR, int& iG, int& iB, int iMode) const
{
    if (iNameRank != 0)
    {
        iR = 255;
        iG = iB = 0;
    }
    else if (iMode == 1)
        iR = iG = iB = 255;
    else
        iR = iG = iB = 15;
}
