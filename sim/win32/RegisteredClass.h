// A class object registered with COM while a RegisteredClass lives, so that callers in this
// process or another create the class's objects by its class id.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <functional>
#include <string>

namespace torvik::sim::win32 {

class RegisteredClass {
public:
    // Makes one object with a reference for the caller; a torvik::Error it throws is the
    // number that CreateInstance answers.
    using Maker = std::function<IDispatch*()>;

    // `contexts` as CoRegisterClassObject takes them; throws torvik::Error naming `className`
    // when COM refuses the class.
    RegisteredClass(const CLSID& classId, DWORD contexts, Maker make, const std::string& className);
    ~RegisteredClass();  // revokes the class object
    RegisteredClass(const RegisteredClass&) = delete;
    RegisteredClass& operator=(const RegisteredClass&) = delete;

private:
    DWORD cookie_ = 0;
};

}  // namespace torvik::sim::win32
