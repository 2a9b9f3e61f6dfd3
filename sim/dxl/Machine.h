// The state of one run of a script: variables, the calls in progress, the execution-cycle
// count against the run limit, DXL's error suppression (noError/lastError), the dynamic
// things the script created, and the host the built-ins work on.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/dxl/Items.h"
#include "sim/dxl/Slots.h"
#include "sim/dxl/Types.h"
#include "sim/dxl/Value.h"

namespace torvik::sim::dxl {

// What a host's built-ins keep for the length of a run (the simulated DOORS's database, its
// OLE objects); the machine only carries it.
class HostContext {
public:
    virtual ~HostContext() = default;
};

// A run-time error raised by a built-in or an operator; the run turns it into a RuntimeError
// with the line and the backtrace, unless noError() is in force around a built-in call.
struct Fault {
    std::string message;
    int line = 0;
    std::vector<int> callLines;  // innermost first
};

// A user function's call in progress: the line it was called from, and the call that made it.
// The calls live on the interpreter's own stack, so a call costs no allocation; an error walks
// them for its backtrace.
struct CallRecord {
    int line = 0;
    const CallRecord* caller = nullptr;
};

// A halt: the run ends here, without an error.
struct HaltSignal {};

struct OleArg {
    Type type = Type::Void;
    Value value;
};

class Machine {
public:
    Machine(HostContext& host, std::size_t globalCount, std::int64_t runLimit)
        : globals(globalCount),
          runLimit_(runLimit),
          stackBase_(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))),
          host_(host) {
        stack_.reserve(kStackValues);
    }

    // True once the calls in progress hold more of the thread's stack than a run may take, so
    // that a deep recursion stops with DXL's error before the process's own stack runs out,
    // whatever a build's frames cost (an instrumented build's are several times larger, and a
    // Windows thread has 2 MB).
    bool StackSpent() const {
        const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        return (here < stackBase_ ? stackBase_ - here : here - stackBase_) > kStackBytes;
    }

    // Room for `count` fresh values on the stack of call frames and arguments, which never
    // moves: what a call finds there stays put while deeper calls run. Pop(Depth()) frees them.
    // A freed value stays constructed, so that the next frame at that depth reuses its text's
    // memory instead of allocating again.
    Value* Push(std::size_t count) {
        if (top_ + count > kStackValues) Fail("stack overflow");
        if (top_ + count > stack_.size()) stack_.resize(top_ + count);
        Value* frame = stack_.data() + top_;
        top_ += count;
        return frame;
    }
    std::size_t Depth() const { return top_; }

    // The item lists of `for ... in` loops, kept for the next loop: a fresh list per run of the
    // loop over an object's attributes would cost a large allocation per object.
    Items TakeList() {
        if (spareLists_.empty()) return {};
        Items list = std::move(spareLists_.back());
        spareLists_.pop_back();
        return list;
    }
    void GiveBack(Items list) {
        list.Clear();
        spareLists_.push_back(std::move(list));
    }
    void Pop(std::size_t depth) {
        for (std::size_t i = depth; i < top_; ++i) stack_[i].Reset();
        top_ = depth;
    }

    HostContext& Host() { return host_; }
    // Out of line, as every failure: the hot paths that may fail stay small.
    [[noreturn]] void Fail(std::string message) const;

    // One execution cycle: a statement. Raises the run-limit error once the limit is passed.
    void Cycle(int atLine) {
        line = atLine;
        if (runLimit_ > 0 && ++cycles_ > runLimit_) RunLimitReached();
    }

    // noError()/lastError(): while suppressed, a failing built-in records its message and
    // answers its result type's empty value.
    void SuppressErrors() {
        suppressed_ = true;
        lastError_.clear();
    }
    std::string TakeLastError() {
        suppressed_ = false;
        return std::move(lastError_);
    }
    bool Suppressed() const { return suppressed_; }
    void Record(std::string message) {
        if (lastError_.empty()) lastError_ = std::move(message);
    }

    std::vector<Value> globals;
    Value* locals = nullptr;  // the frame of the function that runs
    const CallRecord* calls = nullptr;  // the innermost call in progress
    std::size_t callDepth = 0;
    int line = 0;                // the statement that runs
    Value returned;              // the value of the last `return expr`

    Slots<std::string> buffers;
    Slots<std::map<std::int64_t, std::string>> skips;
    Slots<std::vector<OleArg>> argumentBlocks;

private:
    [[noreturn]] void RunLimitReached() const;

    static constexpr std::size_t kStackValues = 1 << 18;
    static constexpr std::uintptr_t kStackBytes = 1 << 20;
    std::vector<Value> stack_;  // constructed up to its high-water mark; in use up to top_
    std::size_t top_ = 0;
    std::vector<Items> spareLists_;
    std::int64_t runLimit_ = 0;  // 0: none
    std::int64_t cycles_ = 0;
    std::uintptr_t stackBase_;  // where the run's frames begin
    bool suppressed_ = false;
    std::string lastError_;
    HostContext& host_;
};

}  // namespace torvik::sim::dxl
