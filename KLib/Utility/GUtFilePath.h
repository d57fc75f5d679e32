#pragma once
// Windows-style paths split into drive, folder, name and extension, and the folder functions: creating
// folder chains, deleting files and folders, copying a file or a folder structure. Names are game paths;
// the platform layer maps separators and letter case when a file is touched.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class GUtFilePath
{
public:
    GUtFilePath() = default;
    GUtFilePath(const GUtString& sPath);
    GUtFilePath(const GUtFilePath& other) = default;
    GUtFilePath& operator=(const GUtFilePath& other) = default;
    ~GUtFilePath() = default;

    GUtString& GetDrive() { return m_sDrive; }
    GUtString& GetDir() { return m_sDirectory; }
    GUtString& GetName() { return m_sName; }
    GUtString& GetExtension() { return m_sExtension; }
    const GUtString& GetDrive() const { return m_sDrive; }
    const GUtString& GetDir() const { return m_sDirectory; }
    const GUtString& GetName() const { return m_sName; }
    const GUtString& GetExtension() const { return m_sExtension; }

    // name + "." + extension (no dot without an extension).
    GUtString GetFileName() const;
    GUtString GetFullPath() const;
    // Drive, folder and a trailing backslash ("C:\" for a drive alone; "" with neither).
    GUtString GetDirectory() const;
    GUtString GetPathWithoutExt() const;
    void SetExt(const GUtString& sExtension) { m_sExtension = sExtension; }
    BOOL IsSamePath(const GUtFilePath& other) const;

private:
    GUtString m_sDrive;
    GUtString m_sDirectory;
    GUtString m_sName;
    GUtString m_sExtension;
};

BOOL GUtSetCurrentDirectory(const GUtString& sPath);
GUtString GUtGetCurrentDirectory();
GUtFilePath GUtGetCurrentPath();

// Creates every folder along the path, the last component included; components are split at '\'.
// Not tolerant: each failure (an existing folder too) is reported and the result stays TRUE. Tolerant:
// existing folders are fine and any other failure gives FALSE.
BOOL GUtCreateFile(const char* pPath, BOOL bTolerant);
// Deletes the file; with the fallback a file that cannot be deleted is moved aside to name + "_del".
BOOL GUtDeleteFile(const char* pName, BOOL bQuiet, BOOL bRenameFallback);
// Copies over the target; with bMoveAside a target that cannot be overwritten is moved to new + "_ren".
BOOL GUtCopyFile(const char* pExisting, const char* pNew, BOOL bMoveAside);
// Creates below the destination every sub-folder that the source folder has.
BOOL GUtCopyDirTree(const char* pSource, const char* pDestination, BOOL bTolerant);
