#include "platform/win32/ByteStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/win32/com/ComObject.h"

namespace torvik::win32 {
namespace {

class ByteStream final : public ComObject<ISequentialStream> {
public:
    ByteStream(std::string head, std::string_view body) : head_(std::move(head)), body_(body) {}

    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override {
        if (buffer == nullptr) return STG_E_INVALIDPOINTER;
        auto* out = static_cast<char*>(buffer);
        ULONG done = Take(head_, headAt_, out, size);
        done += Take(body_, bodyAt_, out + done, size - done);
        if (read != nullptr) *read = done;
        // S_FALSE tells the reader that the end has come.
        return done < size ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG* written) override {
        if (written != nullptr) *written = 0;
        return STG_E_ACCESSDENIED;
    }

private:
    static ULONG Take(std::string_view from, std::size_t& at, char* out, ULONG size) {
        const std::size_t count = std::min<std::size_t>(size, from.size() - at);
        std::memcpy(out, from.data() + at, count);
        at += count;
        return static_cast<ULONG>(count);
    }

    std::string head_;
    std::string_view body_;
    std::size_t headAt_ = 0;
    std::size_t bodyAt_ = 0;
};

}  // namespace

Microsoft::WRL::ComPtr<ISequentialStream> StreamOverBytes(std::string head, std::string_view body) {
    Microsoft::WRL::ComPtr<ISequentialStream> stream;
    stream.Attach(new ByteStream(std::move(head), body));
    return stream;
}

}  // namespace torvik::win32
