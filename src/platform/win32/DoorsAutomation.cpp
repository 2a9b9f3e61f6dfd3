// The DOORS automation object over the automation server registered under its class name.
// DOORS's failures (a lost or busy server) reach the caller with their own numbers.
#include "platform/Automation.h"
#include "platform/win32/com/ComError.h"
#include "platform/win32/com/Results.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::platform {

namespace {

using win32::VariantValue;

class DoorsDispatch final : public DoorsAutomation {
public:
    explicit DoorsDispatch(win32::ComPtr<IDispatch> doors) : doors_(std::move(doors), "Doors.Application") {}

    void SetResult(const std::string& text) override { doors_.Put("Result", VariantValue(text)); }
    std::string Result() override { return win32::AsText(doors_.Get("Result"), "Result"); }
    void RunStr(const std::string& dxl) override { doors_.Call("RunStr", VariantValue(dxl)); }

private:
    win32::DispatchObject doors_;
};

}  // namespace

std::shared_ptr<DoorsAutomation> CreateAutomationObject(const std::string& className) {
    const std::wstring name = win32::Widen(className);
    CLSID classId{};
    HRESULT result = CLSIDFromProgID(name.c_str(), &classId);
    if (FAILED(result)) throw win32::ErrorFromHResult(result, "CreateAutomationObject");
    win32::ComPtr<IDispatch> object;
    result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_PPV_ARGS(object.GetAddressOf()));
    if (FAILED(result)) throw win32::ErrorFromHResult(result, "CreateAutomationObject");
    return std::make_shared<DoorsDispatch>(std::move(object));
}

}  // namespace torvik::platform
