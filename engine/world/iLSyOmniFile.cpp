#include "engine/world/iLSyOmniFile.h"

iLSyOmniFile::~iLSyOmniFile() = default;

int iLSyOmniFile::OpenFile(const char* /*pPath*/)
{
    CloseFile();
    return 0;
}

int iLSyOmniFile::CloseFile()
{
    return 1;
}

iLSyBatchOmniFile::~iLSyBatchOmniFile() = default;

int iLSyBatchOmniFile::HasFile(const char* /*pPath*/)
{
    return 0;
}

int iLSyOmniFile::GetFileSize()
{
    return 0;
}

int iLSyOmniFile::ReadFile(void*, int)
{
    return 0;
}
