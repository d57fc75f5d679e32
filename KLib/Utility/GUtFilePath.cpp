#include "KLib/Utility/GUtFilePath.h"

#include "KLib/Utility/GUtDebug.h"
#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtFileFinder.h"
#include "Platform/PfFile.h"

#include <string>
#include <vector>

namespace
{
void WriteErrorLine(const char* pText)
{
    int iCode = Pf::LastErrorCode();
    std::string sLine = pText;
    sLine += ":: Error, error code: " + std::to_string(iCode) + " error msg: " + Pf::ErrorText(iCode) + "\n";
    gut_out << sLine.c_str();
}

bool Contains(const GUtString& s, const char* pA, const char* pB)
{
    std::string t = s.c_str();
    return t.find(pA) != std::string::npos || t.find(pB) != std::string::npos;
}
} // namespace

GUtFilePath::GUtFilePath(const GUtString& sPath)
{
    std::string s = sPath.c_str();
    size_t uStart = 0;
    size_t uColon = s.find(':');
    if (uColon != std::string::npos)
    {
        m_sDrive = s.substr(0, uColon).c_str();
        uStart = uColon + 1;
    }
    size_t uSep = s.rfind('\\');
    if (uSep == std::string::npos)
        uSep = s.rfind('/');
    std::string sName;
    if (uSep != std::string::npos && uSep >= uStart)
    {
        sName = s.substr(uSep + 1);
        m_sDirectory = s.substr(uStart, uSep - uStart).c_str();
    }
    else
        sName = s.substr(uStart);
    size_t uDot = sName.rfind('.');
    if (uDot != std::string::npos)
    {
        m_sExtension = sName.substr(uDot + 1).c_str();
        sName.erase(uDot);
    }
    m_sName = sName.c_str();
}

GUtString GUtFilePath::GetFileName() const
{
    GUtString s = m_sName;
    if (!m_sExtension.IsEmpty())
    {
        s += '.';
        s += m_sExtension;
    }
    return s;
}

GUtString GUtFilePath::GetFullPath() const
{
    GUtString s;
    if (!m_sDrive.IsEmpty())
    {
        s += m_sDrive;
        s += ':';
    }
    if (!m_sDirectory.IsEmpty())
    {
        s += m_sDirectory;
        s += '\\';
    }
    s += GetFileName();
    return s;
}

GUtString GUtFilePath::GetDirectory() const
{
    GUtString s;
    if (!m_sDrive.IsEmpty())
    {
        s += m_sDrive;
        s += ':';
        s += m_sDirectory;
        s += '\\';
    }
    else if (!m_sDirectory.IsEmpty())
    {
        s += m_sDirectory;
        s += '\\';
    }
    return s;
}

GUtString GUtFilePath::GetPathWithoutExt() const
{
    GUtString s = GetDirectory();
    s += m_sName;
    return s;
}

BOOL GUtFilePath::IsSamePath(const GUtFilePath& other) const
{
    if (m_sDrive != other.m_sDrive || m_sName != other.m_sName || m_sExtension != other.m_sExtension)
        return FALSE;
    if (m_sDirectory == other.m_sDirectory)
        return TRUE;
    bool bParentA = Contains(m_sDirectory, "../", "..\\");
    bool bParentB = Contains(other.m_sDirectory, "../", "..\\");
    bool bCurrentA = Contains(m_sDirectory, "./", ".\\");
    bool bCurrentB = Contains(other.m_sDirectory, "./", ".\\");
    return (bParentA != bParentB) && (bCurrentA != bCurrentB);
}

BOOL GUtSetCurrentDirectory(const GUtString& sPath)
{
    return Pf::SetCurrentFolder(sPath.c_str());
}

GUtString GUtGetCurrentDirectory()
{
    return GUtString(Pf::GetCurrentFolder().c_str());
}

GUtFilePath GUtGetCurrentPath()
{
    GUtString s = GUtGetCurrentDirectory();
    s += '\\';
    return GUtFilePath(s);
}

BOOL GUtCreateFile(const char* pPath, BOOL bTolerant)
{
    if (!pPath)
        return FALSE;
    std::string s = pPath;
    size_t uPos = 0;
    auto isSep = [&](size_t i) { return i < s.size() && (s[i] == '/' || s[i] == '\\'); };
    if (isSep(0))
        uPos = 1;
    else if (!s.empty() && s[0] == '.')
    {
        uPos = 1;
        if (isSep(1))
            uPos = 2;
        else if (s.size() > 1 && s[1] == '.')
        {
            uPos = 2;
            if (isSep(2))
                uPos = 3;
        }
    }
    BOOL bResult = TRUE;
    for (;;)
    {
        size_t uSep = s.find('\\', uPos);
        bool bLast = uSep == std::string::npos;
        std::string sPrefix = bLast ? s : s.substr(0, uSep);
        if (!sPrefix.empty() && !Pf::MakeFolder(sPrefix))
        {
            if (!bTolerant)
                WriteErrorLine("GUtCreateFile");
            else if (!Pf::IsAlreadyExistsError(Pf::LastErrorCode()))
            {
                bResult = FALSE;
                break;
            }
        }
        if (bLast)
            break;
        uPos = uSep + 1;
    }
    return bResult;
}

BOOL GUtDeleteFile(const char* pName, BOOL bQuiet, BOOL bRenameFallback)
{
    if (!pName)
        return FALSE;
    std::string sName = pName;
    Pf::SetWritable(sName, true);
    if (Pf::DeleteFile(sName))
        return TRUE;
    if (bRenameFallback)
    {
        std::string sAside = sName + "_del";
        Pf::SetWritable(sAside, true);
        Pf::DeleteFile(sAside);
        if (Pf::RenameFile(sName, sAside))
            return TRUE;
    }
    if (!bQuiet)
        WriteErrorLine("GUtDeleteFile");
    return FALSE;
}

BOOL GUtFileEx::_DeleteDir(const char* pFolder, BOOL bQuiet, BOOL bRenameFallback)
{
    if (!pFolder)
        return FALSE;
    std::string sFolder = pFolder;
    if (Pf::RemoveFolder(sFolder))
        return TRUE;
    if (bRenameFallback && Pf::RenameFile(sFolder, sFolder + "_del"))
        return TRUE;
    if (!bQuiet)
        WriteErrorLine("GUtFileEx::_DeleteDir");
    return FALSE;
}

BOOL GUtFileEx::DeleteDir(const char* pFolder, BOOL bDeleteFiles, BOOL bDeleteSubFolders, BOOL bQuiet,
                          BOOL bRenameFallback)
{
    if (!pFolder)
        return FALSE;
    if (bDeleteFiles || bDeleteSubFolders)
    {
        GUtFileFinder finder;
        finder.FindAll(pFolder);
        if (bDeleteFiles)
            for (const GUtString* p = finder.GetFirst(); p; p = finder.GetNext())
                GUtDeleteFile(p->c_str(), bQuiet, bRenameFallback);
        if (bDeleteSubFolders)
        {
            int iBound = 99999999;
            for (;;)
            {
                int iLongest = -1;
                for (const GUtString* p = finder.GetFirstFolder(); p; p = finder.GetNextFolder())
                    if (p->Length() < iBound && p->Length() > iLongest)
                        iLongest = p->Length();
                if (iLongest < 0)
                    break;
                for (const GUtString* p = finder.GetFirstFolder(); p; p = finder.GetNextFolder())
                    if (p->Length() == iLongest)
                        _DeleteDir(p->c_str(), FALSE, TRUE);
                iBound = iLongest;
            }
        }
    }
    return _DeleteDir(pFolder, bQuiet, bRenameFallback);
}

BOOL GUtCopyFile(const char* pExisting, const char* pNew, BOOL bMoveAside)
{
    if (!pExisting || !pNew)
        return FALSE;
    std::string sNew = pNew;
    Pf::SetWritable(sNew, true);
    if (Pf::CopyFile(pExisting, sNew))
        return TRUE;
    if (bMoveAside)
    {
        std::string sAside = sNew + "_ren";
        Pf::SetWritable(sAside, true);
        Pf::DeleteFile(sAside);
        Pf::RenameFile(sNew, sAside);
        if (Pf::CopyFile(pExisting, sNew))
            return TRUE;
    }
    std::string sLine = std::string("GUtCopyFile::Unable to copy file ") + pExisting + " to " + sNew + "\n";
    gut_out << sLine.c_str();
    return FALSE;
}

BOOL GUtCopyDirTree(const char* pSource, const char* pDestination, BOOL bTolerant)
{
    if (!pSource || !pDestination)
        return FALSE;
    GUtFileFinder finder;
    finder.Find(pSource, "*.*", TRUE, FALSE);
    std::string sSource = pSource;
    std::string sDest = pDestination;
    if (sDest.empty() || (sDest.back() != '\\' && sDest.back() != '/'))
        sDest += '\\';
    BOOL bResult = TRUE;
    for (const GUtString* p = finder.GetFirstFolder(); p; p = finder.GetNextFolder())
    {
        std::string sFound = p->c_str();
        std::string sTarget = sDest + (sFound.size() > sSource.size() ? sFound.substr(sSource.size()) : "");
        if (!GUtCreateFile(sTarget.c_str(), bTolerant))
            bResult = FALSE;
    }
    return bResult;
}
