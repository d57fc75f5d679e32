/*
 * Reads and rewrites the file that lets the login window remember an account. A write starts from
 * a fresh read, changes the remember flag and, depending on its kind, the last name, drops labels
 * named like an account and saves what is left. The stage methods at the end pick the kind of
 * write. They load m_AccountFile separately, so it does not show later writes.
 */
#include "Brookfen/Login/TCtLoginAccountFile.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfSettings.h"

// Printable characters with one carriage return, one tab and one line feed among them.
const char* const g_pAccountFileKey = "qmAccountFileKey#07\r\tBrookfenLogin(remember)\nE!";

namespace
{
const char* const kRememberLabel = "_AUTO_SAVE_ACC_PASS_";
const char* const kLastNameLabel = "LASTNAME";
const int kKeyLength = 47;
} // namespace

GUtString TCtAccountFilePath()
{
    return g_sConfigFolder + "accpass";
}

GUtString TCtAccountFileKey()
{
    const std::string sKey = Pf::GetSetting("ACCOUNT_FILE_KEY", g_pAccountFileKey);
    // The length must match exactly: a setting of 46 or 48 characters is refused, and the built-in
    // key, itself 47 long, takes over.
    if ((int)sKey.size() == kKeyLength)
        return GUtString(sKey.c_str());
    debug_out << "TCtAccountFileKey(), ACCOUNT_FILE_KEY is not 47 characters long; the built-in key is used\n";
    return GUtString(g_pAccountFileKey);
}

BOOL TCtReadAccountFile(GUtConfiguration& cfg)
{
    return cfg._Parse(TCtAccountFilePath(), TCtAccountFileKey().c_str());
}

BOOL TCtWriteAccountFile(TCtAccountFileWrite eWrite, BOOL bRemember, const GUtString& sAccount)
{
    GUtConfiguration cfg(TRUE);
    const BOOL bRead = TCtReadAccountFile(cfg);
    // Forgetting the last name needs a file that reads; the other two kinds go on without one and
    // create it.
    if (eWrite == kAccountFileNoLastName && !bRead)
        return FALSE;
    // Labels named like an account could hold its password: neither the typed nor the remembered one stays.
    if (const GUtString* pLast = cfg.GetParameter(kLastNameLabel); pLast && !pLast->IsEmpty())
        cfg.RemoveLabel(pLast->ToUpper());
    cfg.RemoveLabel(kRememberLabel);
    cfg.SetParameter(kRememberLabel, bRemember ? "YES" : "NO");
    if (eWrite != kAccountFileFlagOnly)
        cfg.RemoveLabel(kLastNameLabel);
    if (eWrite == kAccountFileLastName)
        cfg.SetParameter(kLastNameLabel, sAccount);
    if (!sAccount.IsEmpty())
        cfg.RemoveLabel(sAccount.ToUpper());
    if (const GUtString* pLast = cfg.GetParameter(kLastNameLabel); pLast && !pLast->IsEmpty())
        cfg.RemoveLabel(pLast->ToUpper());
    const GUtString sKey = TCtAccountFileKey();
    return cfg.SaveAs(TCtAccountFilePath() + ".bcf", 1, sKey.c_str());
}

// ---------------------------------------------------------------------------------------------------------

void TCtLoginStage::_LoadAccountFile()
{
    TCtReadAccountFile(m_AccountFile);
}

const GUtString* TCtLoginStage::GetAccountFileValue(const GUtString& sLabel) const
{
    // Labels are kept in upper case, so the query is raised too or it would miss them.
    return m_AccountFile.GetParameter(sLabel.ToUpper());
}

void TCtLoginStage::SetRememberAccount(BOOL bRemember)
{
    m_bRememberAccount = bRemember;
    // Only the flag is written, since m_sAccount may not have been accepted by the server yet.
    _SaveAccountFile(TRUE);
}

void TCtLoginStage::_SaveAccountFile(BOOL bFlagOnly)
{
    TCtWriteAccountFile(bFlagOnly ? kAccountFileFlagOnly : kAccountFileLastName, m_bRememberAccount, m_sAccount);
}

void TCtLoginStage::_RemoveLastAccount()
{
    TCtWriteAccountFile(kAccountFileNoLastName, m_bRememberAccount, m_sAccount);
}
