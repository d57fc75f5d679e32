#pragma once
// A fresh private folder under the system's temporary folder, removed with everything in it at the end.
#include <string>

class QmTempFolder
{
public:
    QmTempFolder();
    ~QmTempFolder();
    QmTempFolder(const QmTempFolder&) = delete;
    QmTempFolder& operator=(const QmTempFolder&) = delete;

    const std::string& Path() const { return m_sPath; }
    // Path of a name inside the folder.
    std::string operator/(const std::string& sName) const { return m_sPath + "/" + sName; }

private:
    std::string m_sPath;
};
