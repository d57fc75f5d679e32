/*
 * Creates a uniquely named folder with mkdtemp and deletes it in the destructor, unless creation
 * failed and left the path empty.
 */
#include "QmTempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

QmTempFolder::QmTempFolder()
{
    std::string sPattern = (std::filesystem::temp_directory_path() / "qm-test-XXXXXX").string();
    if (::mkdtemp(sPattern.data()))
        m_sPath = sPattern;
}

QmTempFolder::~QmTempFolder()
{
    if (!m_sPath.empty())
    {
        // The error code keeps a failed removal from throwing here.
        std::error_code ec;
        std::filesystem::remove_all(m_sPath, ec);
    }
}
