#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end of the
// test. Optionally made the current folder for the test's duration (files that go to "the current
// folder" then land inside it).
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

class TempFolder
{
public:
    explicit TempFolder(bool bMakeCurrent = false)
    {
        static std::atomic<int> s_iCount{0};
        m_Path = std::filesystem::temp_directory_path() /
                 ("qm_test_" + std::to_string(::getpid()) + "_" + std::to_string(s_iCount++));
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
        if (bMakeCurrent)
        {
            m_OldCurrent = std::filesystem::current_path();
            std::filesystem::current_path(m_Path);
        }
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!m_OldCurrent.empty())
            std::filesystem::current_path(m_OldCurrent, ec);
        std::filesystem::remove_all(m_Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return m_Path.string(); }
    // Path of a name inside the folder ('/'-separated).
    std::string operator/(const std::string& sName) const { return (m_Path / sName).string(); }

    // Writes bytes to a file inside the folder, creating the folders on the way.
    std::string Write(const std::string& sName, const std::string& sBytes) const
    {
        std::filesystem::path p = m_Path / sName;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
        return p.string();
    }
    // The whole content of a file inside the folder ("" when it is missing).
    std::string Read(const std::string& sName) const
    {
        std::ifstream in(m_Path / sName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& sName) const { return std::filesystem::exists(m_Path / sName); }

private:
    std::filesystem::path m_Path;
    std::filesystem::path m_OldCurrent;
};
