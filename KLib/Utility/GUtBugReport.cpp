/*
 * Stores the facts of one crash in a compressed .er file and reads such a file back into the same
 * kind of object. GUtPlaceFrames first ties raw code addresses to module paths and offsets; Write
 * then saves the result, and Load takes the fields in exactly the order Write put them out, so the
 * two must change together. GUtToLocalAddress reverses the placing: it finds the module by path in
 * the running process and adds the stored offset to its base there.
 */
#include "KLib/Utility/GUtBugReport.h"

#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTrap.h"
#include "KLib/Utility/GUtUtil.h"
#include "Platform/PfCrash.h"
#include "Platform/PfFile.h"

#include <cstdio>
#include <cstring>

namespace
{
const char kLoadTitle[] = "_GUtBugReport::Load error !";

// Six 32-bit fields fill bytes 0 to 23 and two 64-bit ones bytes 24 to 39, which makes the
// FILE_SIZE of 40. DecodeRecord has to mirror any change of this layout.
void EncodeRecord(const GUtExceptionRecord& r, unsigned char* p)
{
    GUtPutLE32(p, r.dwExceptionCode);
    GUtPutLE32(p + 4, r.dwExceptionFlags);
    GUtPutLE32(p + 8, static_cast<uint32_t>(r.iSignal));
    GUtPutLE32(p + 12, static_cast<uint32_t>(r.iSignalCode));
    GUtPutLE32(p + 16, r.dwNumberParameters);
    GUtPutLE32(p + 20, r.dwReserved);
    GUtPutLE64(p + 24, r.auExceptionInformation[0]);
    GUtPutLE64(p + 32, r.auExceptionInformation[1]);
}

void DecodeRecord(const unsigned char* p, GUtExceptionRecord& r)
{
    r.dwExceptionCode = GUtGetLE32(p);
    r.dwExceptionFlags = GUtGetLE32(p + 4);
    r.iSignal = static_cast<int32_t>(GUtGetLE32(p + 8));
    r.iSignalCode = static_cast<int32_t>(GUtGetLE32(p + 12));
    r.dwNumberParameters = GUtGetLE32(p + 16);
    r.dwReserved = GUtGetLE32(p + 20);
    r.auExceptionInformation[0] = GUtGetLE64(p + 24);
    r.auExceptionInformation[1] = GUtGetLE64(p + 32);
}

void EncodeFrame(const GUtStackFrameRecord& f, unsigned char* p)
{
    GUtPutLE64(p, f.uAddress);
    GUtPutLE32(p + 8, f.dwModule);
    GUtPutLE32(p + 12, f.dwReserved);
    GUtPutLE64(p + 16, f.uOffset);
}

void DecodeFrame(const unsigned char* p, GUtStackFrameRecord& f)
{
    f.uAddress = GUtGetLE64(p);
    f.dwModule = GUtGetLE32(p + 8);
    f.dwReserved = GUtGetLE32(p + 12);
    f.uOffset = GUtGetLE64(p + 16);
}

// Loaded modules of this process, read once.
const std::vector<Pf::MappedModule>& OwnModules()
{
    static std::vector<Pf::MappedModule> s_vModules;
    static bool s_bRead = false;
    if (!s_bRead)
    {
        static char s_aMap[256 * 1024];
        size_t n = Pf::ReadOwnMemoryMap(s_aMap, sizeof(s_aMap));
        Pf::ParseMemoryMap(std::string(s_aMap, n), s_vModules);
        // From here on the first result is reused, so a module loaded later is not found by
        // GUtToLocalAddress.
        s_bRead = true;
    }
    return s_vModules;
}
} // namespace

// An address belongs to the first map entry that contains it, uEnd excluded, and its offset counts
// from uBase: with a base of 0x400000, address 0x401234 gets offset 0x1234. An address in no entry
// stays in the list with NO_MODULE, so the frames keep the number and order of the input.
void GUtPlaceFrames(GUtExceptionPointers& pointers, const uint64_t* pAddresses, int iCount)
{
    std::vector<Pf::MappedModule> vMap;
    Pf::ParseMemoryMap(pointers.sMemoryMap, vMap);
    pointers.vFrames.clear();
    pointers.vModules.clear();
    // Maps a position in vMap to one in vModules, -1 meaning not listed yet. A map entry is thus
    // added once, at its first frame, and entries without frames stay out.
    std::vector<int> vIndex(vMap.size(), -1);
    for (int i = 0; i < iCount; ++i)
    {
        GUtStackFrameRecord frame{pAddresses[i], GUtStackFrameRecord::NO_MODULE, 0, 0};
        for (size_t m = 0; m < vMap.size(); ++m)
        {
            if (pAddresses[i] < vMap[m].uBase || pAddresses[i] >= vMap[m].uEnd)
                continue;
            if (vIndex[m] < 0)
            {
                vIndex[m] = static_cast<int>(pointers.vModules.size());
                pointers.vModules.push_back(vMap[m].sPath);
            }
            frame.dwModule = static_cast<uint32_t>(vIndex[m]);
            frame.uOffset = pAddresses[i] - vMap[m].uBase;
            break;
        }
        pointers.vFrames.push_back(frame);
    }
}

uint64_t GUtToLocalAddress(const std::vector<std::string>& vModules, const GUtStackFrameRecord& frame)
{
    // NO_MODULE is 0xFFFFFFFF and fails this test too, as does an index from a file whose module
    // list is missing.
    if (frame.dwModule >= vModules.size())
        return 0;
    // Modules are matched by their path text. The base may differ between runs while the offset
    // stays: 0x1234 on a local base of 0x7f0000000000 gives 0x7f0000001234.
    for (const Pf::MappedModule& own : OwnModules())
        if (own.sPath == vModules[frame.dwModule])
            return own.uBase + frame.uOffset;
    return 0;
}

uint64_t GUtToLocalAddress(const GUtExceptionPointers& pointers, uint64_t uAddress)
{
    for (const GUtStackFrameRecord& frame : pointers.vFrames)
        if (frame.uAddress == uAddress)
            return GUtToLocalAddress(pointers.vModules, frame);
    return 0;
}

GUtString GUtStampedName(const char* pcReportFileName, const GUtString& sStamp, const char* pcExtension)
{
    GUtFilePath path(GUtString(pcReportFileName ? pcReportFileName : ""));
    GUtString s = path.GetName();
    s += "_";
    s += sStamp;
    s += pcExtension;
    return s;
}

_GUtBugReport::_GUtBugReport() : m_bHasException(false), m_Record{}, m_Context{}
{
}

_GUtBugReport::~_GUtBugReport() = default;

const char* _GUtBugReport::GetOwnBuildDate()
{
    // The macro is fixed when this source file is compiled, so the date changes only when this
    // file is compiled again.
    return __DATE__;
}

const char* _GUtBugReport::GetOwnBuildTime()
{
    return __TIME__;
}

namespace
{
// Days counted as year * 512 + month * 32 + day, or -1 when the text is not a date in the compiler's form.
int BuildDateKey(const char* pDate)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char szMonth[4] = {};
    int iDay = 0, iYear = 0, iUsed = 0;
    // %n stores the number of characters read and is not counted in the result, hence the 3. The
    // test at that position refuses trailing text.
    if (!pDate || std::sscanf(pDate, "%3s %d %d%n", szMonth, &iDay, &iYear, &iUsed) != 3 || pDate[iUsed] != '\0')
        return -1;
    if (iDay < 1 || iDay > 31 || iYear < 1 || iYear > 9999)
        return -1;
    // The factors leave enough room: a day stays below 32, and 11 * 32 + 31 = 383 stays below 512.
    // So "Jan 31 2024" gives 1036319 and "Feb 1 2024" gives 1036321, in calendar order.
    for (int iMonth = 0; iMonth < 12; ++iMonth)
        if (std::strcmp(szMonth, kMonths[iMonth]) == 0)
            return iYear * 512 + iMonth * 32 + iDay;
    return -1;
}
} // namespace

int _GUtBugReport::CompareBuildDates(const char* pFirst, const char* pSecond)
{
    const int iFirst = BuildDateKey(pFirst);
    const int iSecond = BuildDateKey(pSecond);
    // One unreadable date is enough to compare both as plain text, with null taken as empty.
    if (iFirst < 0 || iSecond < 0)
        return std::strcmp(pFirst ? pFirst : "", pSecond ? pSecond : "");
    return iFirst < iSecond ? -1 : (iFirst > iSecond ? 1 : 0);
}

GUtString _GUtBugReport::DescribeSystem()
{
    GUtCpuInfo cpu;
    GUtString s = "OS: ";
    s += GUtGetOSDescription();
    s += "\r\n";
    s += GUtGetCPUDescription(cpu, GUtTrap::GetCpuTicksPerSecond());
    s += "\r\n";
    s += GUtGetMemoryDescription();
    s += "\r\n";
    // Two device descriptions that this system does not have.
    s += "\r\n";
    s += "\r\n";
    GUtString sExtra;
    if (GUtTrap::CallSystemInfoCallback(sExtra))
    {
        s += sExtra;
        s += "\r\n";
    }
    return s;
}

// Applies the same limit as Load, so the object holds no more frames after writing than after
// reading. The module list is copied whole because frames refer to it by index.
void _GUtBugReport::_TakeFrames(const GUtExceptionPointers& pointers)
{
    m_vFrames.clear();
    m_vModules = pointers.vModules;
    for (size_t i = 0; i < pointers.vFrames.size() && i < MAX_FRAMES_KEPT; ++i)
        m_vFrames.push_back(pointers.vFrames[i]);
}

// Returns 0 without pointers or an open file, and also when the record or the registers cannot be
// written, which leaves a partial file behind. The fields carry no names in the file, so their
// order is the format.
int _GUtBugReport::Write(const char* pcReportFileName, const char* pcAppendLogFileName,
                         const GUtExceptionPointers* pPointers, const char* pcAssertionText)
{
    if (!pPointers)
        return 0;
    GUtString sName = GUtStampedName(pcReportFileName, GUtTrap::GetDateTimeStamp(), ".er");
    GUtFile file(sName, GUtFile::MODE_BINARY | GUtFile::MODE_WRITE | GUtFile::MODE_COMPRESS);
    if (!file.IsOpen())
        return 0;
    m_sBuildDate = GetOwnBuildDate();
    m_sVersion = GUtTrap::GetVersion();
    m_sSystemInfo = DescribeSystem();
    file << GUtString(GetOwnBuildDate()) << GUtString(GetOwnBuildTime()) << m_sVersion << m_sSystemInfo;

    unsigned char aRecord[GUtExceptionRecord::FILE_SIZE];
    EncodeRecord(pPointers->ExceptionRecord, aRecord);
    unsigned char aContext[GUtThreadContext::FILE_SIZE];
    for (int i = 0; i < GUtThreadContext::REGISTER_COUNT; ++i)
        GUtPutLE64(aContext + 8 * i, pPointers->ContextRecord.auRegisters[i]);
    if (file.Write(aRecord, sizeof(aRecord)) != static_cast<int>(sizeof(aRecord)) ||
        file.Write(aContext, sizeof(aContext)) != static_cast<int>(sizeof(aContext)))
        return 0;
    m_Record = pPointers->ExceptionRecord;
    m_Context = pPointers->ContextRecord;
    m_bHasException = true;

    size_t uCount = pPointers->vFrames.size();
    // Of 1500 frames, 1025 go to the file and _TakeFrames keeps 100 in memory.
    if (uCount > MAX_FRAMES_WRITTEN)
        uCount = MAX_FRAMES_WRITTEN;
    for (size_t i = 0; i < uCount; ++i)
    {
        unsigned char aFrame[GUtStackFrameRecord::FILE_SIZE];
        EncodeFrame(pPointers->vFrames[i], aFrame);
        // A 1 announces a frame and the 0 after the loop ends the list, so no count is needed in
        // front.
        file << static_cast<unsigned char>(1);
        file.Write(aFrame, sizeof(aFrame));
    }
    file << static_cast<unsigned char>(0);
    _TakeFrames(*pPointers);

    m_sAssertionText = pcAssertionText ? pcAssertionText : "";
    file << m_sAssertionText;
    ReadLastLog(file, pcAppendLogFileName);

    // Item 10: the modules that the frames' indexes name.
    unsigned char aCount[4];
    GUtPutLE32(aCount, static_cast<uint32_t>(pPointers->vModules.size()));
    file.Write(aCount, 4);
    for (const std::string& sModule : pPointers->vModules)
        file << GUtString(sModule.c_str());

    GUtString sFolder = GUtGetCurrentDirectory();
    if (sFolder.Length() > 256)
        sFolder = sFolder.SubString(0, 256);
    m_sFilePath = Pf::JoinPath(sFolder.c_str(), sName.c_str()).c_str();
    return 1;
}

// Keeps the last 512 bytes of the log: of 2000 bytes the first 1488 are erased. The result goes
// both to m_sLastLog and into the file, at the place where Write calls this.
int _GUtBugReport::ReadLastLog(GUtFile& file, const char* pcAppendLogFileName)
{
    m_sLastLog.Empty();
    GUtString sName = pcAppendLogFileName ? pcAppendLogFileName : "";
    sName += ".log";
    GUtFile log(sName, GUtFile::MODE_TEXT | GUtFile::MODE_READ);
    if (log.IsOpen())
    {
        std::string sText;
        char c;
        while (log.Read(&c, 1) == 1)
            sText += c;
        if (sText.size() > LAST_LOG_LENGTH)
            sText.erase(0, sText.size() - LAST_LOG_LENGTH);
        m_sLastLog = sText.c_str();
    }
    // Written even when no log could be opened; without the empty text Load would take the module
    // data for the log.
    file << m_sLastLog;
    return 1;
}

// Returns 0 when the file does not open or ends within the record or the registers. Another build
// date or version brings a message, and loading goes on.
int _GUtBugReport::Load(const char* pcFileName)
{
    GUtFile file(GUtString(pcFileName ? pcFileName : ""), GUtFile::MODE_BINARY | GUtFile::MODE_READ | GUtFile::MODE_COMPRESS);
    if (!file.IsOpen())
        return 0;
    file >> m_sBuildDate;
    int iOrder = CompareBuildDates(m_sBuildDate.c_str(), GetOwnBuildDate());
    if (iOrder != 0)
        debug_out.DisplayMsg(2, 1, kLoadTitle,
                             iOrder < 0 ? "the build date of this callstack file - %s is older then EXE file(%s/%s)"
                                        : "the build date of this callstack file - %s is newer then EXE file(%s/%s)",
                             pcFileName, m_sBuildDate.c_str(), GetOwnBuildDate());
    GUtString sTime;
    file >> sTime >> m_sVersion;
    if (std::strcmp(m_sVersion.c_str(), GUtTrap::GetVersion()) != 0)
        debug_out.DisplayMsg(2, 1, kLoadTitle,
                             "the version of this ER file's executable - %s is different then the version of current "
                             "executable(%s/%s)",
                             pcFileName, m_sVersion.c_str(), GUtTrap::GetVersion());
    file >> m_sSystemInfo;

    // Cleared before the reads that can fail, so after a return of 0 below, the getters give null
    // and no frames of an earlier report remain.
    m_bHasException = false;
    m_vFrames.clear();
    m_vModules.clear();
    unsigned char aRecord[GUtExceptionRecord::FILE_SIZE] = {};
    unsigned char aContext[GUtThreadContext::FILE_SIZE] = {};
    if (file.Read(aRecord, sizeof(aRecord)) != static_cast<int>(sizeof(aRecord)) ||
        file.Read(aContext, sizeof(aContext)) != static_cast<int>(sizeof(aContext)))
        return 0;
    DecodeRecord(aRecord, m_Record);
    for (int i = 0; i < GUtThreadContext::REGISTER_COUNT; ++i)
        m_Context.auRegisters[i] = GUtGetLE64(aContext + 8 * i);
    m_bHasException = true;

    // Records past the first 100 are read and dropped; a file that ends early ends the list.
    for (;;)
    {
        unsigned char cFlag = 0;
        if (file.Read(&cFlag, 1) != 1 || cFlag == 0)
            break;
        unsigned char aFrame[GUtStackFrameRecord::FILE_SIZE];
        if (file.Read(aFrame, sizeof(aFrame)) != static_cast<int>(sizeof(aFrame)))
            break;
        // Surplus frames still have to be read, or the assertion text would be taken from the
        // middle of the list.
        if (m_vFrames.size() < MAX_FRAMES_KEPT)
        {
            GUtStackFrameRecord frame;
            DecodeFrame(aFrame, frame);
            m_vFrames.push_back(frame);
        }
    }
    file >> m_sAssertionText >> m_sLastLog;
    unsigned char aCount[4];
    // A file that ends before the count leaves m_vModules empty, so GetLocalAddress gives 0 while
    // the raw addresses stay available.
    if (file.Read(aCount, 4) == 4)
    {
        uint32_t uModules = GUtGetLE32(aCount);
        // Frames name at most as many modules as were written; a larger count is a damaged file.
        if (uModules > MAX_FRAMES_WRITTEN)
            uModules = 0;
        for (uint32_t i = 0; i < uModules; ++i)
        {
            GUtString sModule;
            file >> sModule;
            m_vModules.push_back(sModule.c_str());
        }
    }
    m_sFilePath = pcFileName ? pcFileName : "";
    return 1;
}

GUtString _GUtBugReport::DescribeBuild() const
{
    GUtString s = "\nBuild Date: ";
    s += m_sBuildDate;
    s += ", Ver: ";
    s += m_sVersion;
    return s;
}

// The pointer leads into m_vFrames, so it holds until the next Write or Load changes the list.
const GUtStackFrameRecord* _GUtBugReport::GetFrame(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_vFrames.size()))
        return nullptr;
    return &m_vFrames[static_cast<size_t>(i)];
}

uint64_t _GUtBugReport::GetLocalAddress(int i) const
{
    const GUtStackFrameRecord* pFrame = GetFrame(i);
    return pFrame ? GUtToLocalAddress(m_vModules, *pFrame) : 0;
}

// Searches the kept frames for an exact match, so an address that was dropped by the limit gives
// 0.
uint64_t _GUtBugReport::ToLocalAddress(uint64_t uAddress) const
{
    for (int i = 0; i < GetFrameCount(); ++i)
    {
        const GUtStackFrameRecord* pFrame = GetFrame(i);
        if (pFrame->uAddress == uAddress)
            return GetLocalAddress(i);
    }
    return 0;
}
