/*
 * Serves sequential reads from two sources: an owned head followed by borrowed bytes, and a file
 * whose pieces pass through a ReturnReferences filter. Both copy through Take, which moves a
 * cursor on by what it copied, so a read may stop anywhere and the next goes on from there. A
 * count below the requested size comes with S_FALSE as the end of the data.
 */
#include "platform/win32/ByteStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/win32/ReturnReferences.h"
#include "platform/win32/com/ComObject.h"

namespace torvik::win32 {
namespace {

// What both streams of this file share: they are read, never written.
class ReadOnlyStream : public ComObject<ISequentialStream> {
public:
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG* written) override {
        if (written != nullptr) *written = 0;
        return STG_E_ACCESSDENIED;
    }

protected:
    static ULONG Take(std::string_view from, std::size_t& at, char* out, ULONG size) {
        // The cursor never passes the end, so the subtraction cannot wrap. With 4 bytes left and a
        // size of 10, 4 are copied.
        const std::size_t count = std::min<std::size_t>(size, from.size() - at);
        std::memcpy(out, from.data() + at, count);
        at += count;
        return static_cast<ULONG>(count);
    }
};

class ByteStream final : public ReadOnlyStream {
public:
    ByteStream(std::string head, std::string_view body) : head_(std::move(head)), body_(body) {}

    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override {
        if (buffer == nullptr) return STG_E_INVALIDPOINTER;
        auto* out = static_cast<char*>(buffer);
        ULONG done = Take(head_, headAt_, out, size);
        // One read may span both parts: with 3 bytes left of the head and a size of 10, up to 7
        // come from the body.
        done += Take(body_, bodyAt_, out + done, size - done);
        if (read != nullptr) *read = done;
        // S_FALSE tells the reader that the end has come.
        return done < size ? S_FALSE : S_OK;
    }

private:
    std::string head_;
    std::string_view body_;
    std::size_t headAt_ = 0;
    std::size_t bodyAt_ = 0;
};

class FilteredFileStream final : public ReadOnlyStream {
public:
    explicit FilteredFileStream(IStream& file) : file_(file) {}

    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override {
        if (buffer == nullptr) return STG_E_INVALIDPOINTER;
        auto* out = static_cast<char*>(buffer);
        ULONG done = 0;
        while (done < size) {
            // A piece may leave the filter empty; Take then copies nothing and the loop asks for
            // another.
            if (at_ == filtered_.size() && !Refill()) break;
            done += Take(filtered_, at_, out + done, size - done);
        }
        if (read != nullptr) *read = done;
        // Bytes copied before the failure are delivered first, with S_FALSE; failure_ stays set,
        // so the next read returns the error.
        if (FAILED(failure_) && done == 0) return failure_;
        return done < size ? S_FALSE : S_OK;
    }

private:
    // The next piece of the file through the filter; false at the end or on a failed read.
    bool Refill() {
        // Runs only when the cursor stands at the end, so no unread bytes are dropped.
        filtered_.clear();
        at_ = 0;
        if (finished_ || FAILED(failure_)) return false;
        char piece[1 << 16];
        ULONG count = 0;
        const HRESULT result = file_.Read(piece, sizeof piece, &count);
        if (FAILED(result)) {
            failure_ = result;
            return false;
        }
        if (count == 0) {
            // Whatever Finish appends must still be served, so this call returns true and
            // finished_ ends the next one.
            filter_.Finish(filtered_);
            finished_ = true;
        } else {
            filter_.Filter(std::string_view(piece, count), filtered_);
        }
        return true;
    }

    IStream& file_;
    ReturnReferences filter_;
    std::string filtered_;
    std::size_t at_ = 0;
    bool finished_ = false;
    HRESULT failure_ = S_OK;
};

}  // namespace

Microsoft::WRL::ComPtr<ISequentialStream> StreamKeepingCarriageReturns(IStream& file) {
    Microsoft::WRL::ComPtr<ISequentialStream> stream;
    stream.Attach(new FilteredFileStream(file));
    return stream;
}

Microsoft::WRL::ComPtr<ISequentialStream> StreamOverBytes(std::string head, std::string_view body) {
    Microsoft::WRL::ComPtr<ISequentialStream> stream;
    stream.Attach(new ByteStream(std::move(head), body));
    return stream;
}

}  // namespace torvik::win32
