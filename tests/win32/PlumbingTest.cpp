// The Win32 plumbing written once: owned handles, the IUnknown of COM objects, and the match of
// callers' member names.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "platform/win32/com/ComObject.h"
#include "platform/win32/com/MemberName.h"
#include "platform/win32/com/UniqueHandle.h"

namespace torvik::win32 {
namespace {

// Checks the owners of Win32 handles and COM objects from the outside, then the matching of member
// names. The handle tests keep plain copies of the handle values and put them to IsOpen, which
// asks the system whether a value still names an open handle. The COM test follows one Probe
// through its reference count and learns of its deletion from a flag in the test's own frame.
bool IsOpen(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

HANDLE NewEvent() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }

TEST(UniqueHandle, ClosesOnEveryPathAndGivesUpOnlyWhenReleased) {
    // Both events are made before either is closed: Windows may give a closed handle's value to
    // the next object, and IsOpen(first) would then be true.
    HANDLE first = NewEvent();
    HANDLE second = NewEvent();
    {
        UniqueKernelHandle owner(first);
        EXPECT_TRUE(owner);
        UniqueKernelHandle moved(std::move(owner));
        EXPECT_FALSE(owner);
        EXPECT_EQ(moved.Get(), first);
        moved.Reset(second);
        EXPECT_FALSE(IsOpen(first)) << "the replaced handle is closed";
        EXPECT_TRUE(IsOpen(second));
    }
    EXPECT_FALSE(IsOpen(second)) << "the owner closes its handle at the end of its scope";

    HANDLE kept = NewEvent();
    {
        UniqueKernelHandle owner(kept);
        EXPECT_EQ(owner.Release(), kept);
    }
    EXPECT_TRUE(IsOpen(kept)) << "a released handle is the new owner's";
    // After Release the scope's end closes nothing, so the test has to close the event itself.
    CloseHandle(kept);

    try {
        const UniqueKernelHandle owner(NewEvent());
        // The raw value is copied out because the owner is already destroyed when the catch block
        // runs.
        first = owner.Get();
        throw std::runtime_error("a failure on the way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(IsOpen(first)) << "a throw does not leak the handle";
}

TEST(UniqueHandle, AFileThatDidNotOpenIsNoHandle) {
    const UniqueFile file(CreateFileW(L"Z:\\no\\such\\folder\\file.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null, so the owner must count
    // that value as empty too.
    EXPECT_FALSE(file);
}

// An object of two interfaces that counts its deletion.
class Probe final : public ComObject<ISequentialStream, IClassFactory> {
public:
    explicit Probe(bool& deleted) : deleted_(deleted) {}
    // The flag is a reference, so the bool must outlive the object.
    ~Probe() override { deleted_ = true; }

    HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return E_NOTIMPL; }

private:
    bool& deleted_;
};

TEST(ComObject, AnswersItsInterfacesAndDeletesItselfAtTheLastRelease) {
    bool deleted = false;
    auto* probe = new Probe(deleted);
    void* unknown = nullptr;
    ASSERT_EQ(probe->QueryInterface(IID_IUnknown, &unknown), S_OK);
    // Both bases derive from IUnknown, and COM tells objects apart by this pointer, so it must be
    // one fixed choice.
    EXPECT_EQ(unknown, static_cast<ISequentialStream*>(probe)) << "IUnknown is the first interface";
    void* factory = nullptr;
    ASSERT_EQ(probe->QueryInterface(IID_IClassFactory, &factory), S_OK);
    EXPECT_EQ(factory, static_cast<IClassFactory*>(probe));
    // Starting from a value other than null shows that the failed query clears the pointer.
    void* dispatch = reinterpret_cast<void*>(1);
    EXPECT_EQ(probe->QueryInterface(IID_IDispatch, &dispatch), E_NOINTERFACE);
    EXPECT_EQ(dispatch, nullptr);
    EXPECT_EQ(probe->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    // The count is 1 after new and 3 after the two successful queries; the failed ones add
    // nothing. The three releases therefore answer 2, 1 and 0.
    EXPECT_EQ(static_cast<IUnknown*>(unknown)->Release(), 2u);
    EXPECT_EQ(static_cast<IClassFactory*>(factory)->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(probe->Release(), 0u);
    EXPECT_TRUE(deleted);
}

TEST(IsMemberName, AnyLetterCaseButNotAnotherLength) {
    EXPECT_TRUE(IsMemberName(L"ov_connect", L"OV_Connect"));
    EXPECT_TRUE(IsMemberName(L"OV_CONNECT", L"OV_Connect"));
    // One letter too few, one too many and none at all: a match of the common beginning is not
    // enough.
    EXPECT_FALSE(IsMemberName(L"OV_Connec", L"OV_Connect"));
    EXPECT_FALSE(IsMemberName(L"OV_ConnectX", L"OV_Connect"));
    EXPECT_FALSE(IsMemberName(L"", L"OV_Connect"));
}

}  // namespace
}  // namespace torvik::win32
