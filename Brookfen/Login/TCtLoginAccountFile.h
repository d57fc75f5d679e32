#pragma once
// The remembered account file "accpass" of the configuration folder: whether "Remember account" is
// ticked and the last account that logged in with it ticked. It is read as "accpass.bcf" (enciphered) or
// "accpass.cfg", and always written enciphered as "accpass.bcf" with the account-file key. The cipher
// only obscures the file; it holds no password, and a label that would hold one is never written.
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtString.h"

// The file name without its extension.
GUtString TCtAccountFilePath();
// The setting ACCOUNT_FILE_KEY when it has 47 characters, else the built-in key.
GUtString TCtAccountFileKey();
// Reads the file into cfg (built with upper-case labels); FALSE when there is none or it does not read.
BOOL TCtReadAccountFile(GUtConfiguration& cfg);

enum TCtAccountFileWrite
{
    kAccountFileFlagOnly = 0, // "_AUTO_SAVE_ACC_PASS_" only
    kAccountFileLastName = 1, // and "LASTNAME" = the account
    kAccountFileNoLastName = 2, // and no "LASTNAME"; nothing is written when the file does not read
};
// Rewrites the file keeping its other labels, except the label named like the account, which could hold
// a password. FALSE when nothing was written.
BOOL TCtWriteAccountFile(TCtAccountFileWrite eWrite, BOOL bRemember, const GUtString& sAccount);
