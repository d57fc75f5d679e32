#pragma once
// What the recording backend's system and device halves share: the log, the machine and the objects
// alive. Not for use outside the backend.
#include "Platform/PfRecordingDevice.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Pf
{
namespace RecordingImpl
{
class RecObject;
class RecDevice;
std::string Format(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));
} // namespace RecordingImpl

struct RecordingCore
{
    RecordingMachine machine;
    std::vector<RecordedCall> calls;
    std::vector<std::string> errors;
    std::set<RecordingImpl::RecObject*> live;
    std::vector<RecordingImpl::RecDevice*> devices;
    uint32_t uNextSerial = 1;
    size_t uLogLimit = kDefaultRecordingLogLimit;
    size_t uDroppedCalls = 0;

    void Log(const std::string& sName, uint32_t uObject, RenderResult r, std::string sArgs)
    {
        uDroppedCalls += Bound(calls);
        calls.push_back(RecordedCall{sName, std::move(sArgs), r, uObject});
    }
    void Error(std::string s)
    {
        Bound(errors);
        errors.push_back(std::move(s));
    }
    template <class T> size_t Bound(std::vector<T>& v) { return BoundRecordingLog(v, uLogLimit); }
    // Clears every binding of the object on every device (it is being destroyed).
    void Unbind(RecordingImpl::RecObject* p);
};

namespace RecordingImpl
{
RecordingDevice* NewDevice(std::shared_ptr<RecordingCore> core, uint32_t uAdapter, RenderDeviceType type,
                           void* pWindow, uint32_t uBehaviour, const PresentParameters& params,
                           const RenderCaps& caps);
bool IsLiveDevice(const RecordingCore& core, const RecordingDevice* pDevice);
} // namespace RecordingImpl
} // namespace Pf
