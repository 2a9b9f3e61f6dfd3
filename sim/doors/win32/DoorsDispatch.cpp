/*
 * Puts an IDispatch face on one automation object. A table maps each member name to the functions
 * that read, call or set it, and these forward to the automation object behind.
 */
#include <array>

#include "sim/doors/win32/DoorsServer.h"
#include "sim/win32/DispatchObject.h"

namespace torvik::sim::doors::win32 {

namespace {

using sim::win32::Invocation;
using sim::win32::Member;

class DoorsObject : public sim::win32::DispatchObject<DoorsObject> {
public:
    explicit DoorsObject(std::shared_ptr<torvik::platform::DoorsAutomation> automation)
        : automation_(std::move(automation)) {}

    static std::span<const Member<DoorsObject>> Members() {
        // Static, because the span handed out must stay valid after the function returns.
        static constexpr std::array<Member<DoorsObject>, 2> members{{
            {L"Result", [](DoorsObject& self, const Invocation& call) { call.Return(self.automation_->Result()); },
             [](DoorsObject& self, const Invocation& call) { self.automation_->SetResult(call.PutText()); }},
            {L"RunStr", [](DoorsObject& self, const Invocation& call) {
                 // The count is checked before the text of argument 0 is read.
                 call.ExpectArguments(1);
                 self.automation_->RunStr(call.Text(0));
             }, nullptr},
        }};
        return members;
    }

private:
    // Shared ownership keeps the automation object alive for as long as a COM client holds this
    // one.
    std::shared_ptr<torvik::platform::DoorsAutomation> automation_;
};

}  // namespace

IDispatch* NewDoorsDispatch(std::shared_ptr<torvik::platform::DoorsAutomation> automation) {
    return sim::win32::NewDispatch<DoorsObject>(std::move(automation));
}

}  // namespace torvik::sim::doors::win32
