// The language's own built-ins: text, Buffer, Skip, OleAutoArgs, error suppression and halt.
#include <cctype>
#include <charconv>

#include "sim/dxl/Library.h"
#include "sim/dxl/Machine.h"

namespace torvik::sim::dxl {

namespace {

// Turns a handle's number into the thing it names. Fail never returns, so the dereference below it
// is reached only with a live pointer, and the built-ins that go through here need no check of
// their own.
template <typename T>
T& Live(Machine& machine, Slots<T>& slots, const Value& handle, const char* type) {
    T* thing = slots.Find(handle.number);
    if (thing == nullptr) machine.Fail(std::string("a deleted ") + type + " was used");
    return *thing;
}

std::string& BufferOf(Machine& m, const Value& v) { return Live(m, m.buffers, v, "Buffer"); }
std::map<std::int64_t, std::string>& SkipOf(Machine& m, const Value& v) { return Live(m, m.skips, v, "Skip"); }
std::vector<OleArg>& ArgsOf(Machine& m, const Value& v) { return Live(m, m.argumentBlocks, v, "OleAutoArgs"); }

// The handle comes in by reference so that the script's own variable is emptied once the slot is
// gone. Only that variable changes: a copy of the handle held elsewhere keeps the old number.
template <typename T>
Value Delete(Machine& machine, Slots<T>& slots, Value& handle, const char* type) {
    if (!slots.Remove(handle.number)) machine.Fail(std::string("a deleted ") + type + " was deleted again");
    handle = Value{};
    return Value{};
}

// BuiltinFn is a plain function pointer and cannot carry captured data, so the type to store
// beside the value is fixed as a template argument, one instance for each overload of put.
template <Type kType>
Value PutArgument(Machine& m, Args a) {
    ArgsOf(m, *a[0]).push_back(OleArg{kType, *a[1]});
    return Value{};
}

// The whole text must be a decimal number that fits 32 bits. "-5" gives -5; "12a" fails because
// reading stops at the "a", "+5" and " 5" fail because from_chars takes neither a plus sign nor
// leading space, and 2147483648 fails as out of range.
Value IntOf(Machine& m, Args a) {
    const std::string& text = a[0]->text;
    std::int32_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        m.Fail("intOf: \"" + text + "\" is not an integer");
    return Value::Int(n);
}

template <int (*kConvert)(int)>
Value MapCase(Machine&, Args a) {
    std::string text = a[0]->text;
    // The cast to unsigned char is needed because the C case functions are undefined for negative
    // values other than EOF, which a plain char above 127 can be.
    for (char& c : text) c = static_cast<char>(kConvert(static_cast<unsigned char>(c)));
    return Value::Text(std::move(text));
}

// These wrappers give MapCase one unambiguous int(int) function to take as its template argument.
int ToUpper(int c) { return std::toupper(c); }
int ToLower(int c) { return std::tolower(c); }

}  // namespace

void AddCoreBuiltins(Library& library) {
    // The return type is spelled out because the body only throws; a deduced void would not
    // convert to BuiltinFn.
    library.Add("halt", Type::Void, {}, [](Machine&, Args) -> Value { throw HaltSignal{}; });
    library.Add("noError", Type::Void, {}, [](Machine& m, Args) {
        m.SuppressErrors();
        return Value{};
    });
    // Taking the message also ends the suppression that noError began. Record keeps the first
    // message only, so after two failures in between, the script gets the text of the first.
    library.Add("lastError", Type::String, {}, [](Machine& m, Args) { return Value::Text(m.TakeLastError()); });

    library.Add("length", Type::Int, {In(Type::String)},
                [](Machine&, Args a) { return Value::Int(static_cast<std::int64_t>(a[0]->text.size())); });
    library.Add("intOf", Type::Int, {In(Type::String)}, IntOf);
    library.Add("upper", Type::String, {In(Type::String)}, MapCase<ToUpper>);
    library.Add("lower", Type::String, {In(Type::String)}, MapCase<ToLower>);

    // The three create overloads take no parameters and differ only in result type, so a call can
    // be resolved only by the type wanted from it. The value returned is the slot number.
    library.Add("create", Type::Buffer, {}, [](Machine& m, Args) { return Value::Int(m.buffers.Add({})); });
    library.Add("create", Type::Skip, {}, [](Machine& m, Args) { return Value::Int(m.skips.Add({})); });
    library.Add("create", Type::OleAutoArgs, {}, [](Machine& m, Args) { return Value::Int(m.argumentBlocks.Add({})); });
    library.Add("delete", Type::Void, {Param{Type::Buffer, true, false}},
                [](Machine& m, Args a) { return Delete(m, m.buffers, *a[0], "Buffer"); });
    library.Add("delete", Type::Void, {Param{Type::Skip, true, false}},
                [](Machine& m, Args a) { return Delete(m, m.skips, *a[0], "Skip"); });
    library.Add("delete", Type::Void, {Param{Type::OleAutoArgs, true, false}},
                [](Machine& m, Args a) { return Delete(m, m.argumentBlocks, *a[0], "OleAutoArgs"); });

    library.Add("+=", Type::Void, {In(Type::Buffer), In(Type::String)}, [](Machine& m, Args a) {
        BufferOf(m, *a[0]) += a[1]->text;
        return Value{};
    });
    library.Add("+=", Type::Void, {In(Type::Buffer), In(Type::Char)}, [](Machine& m, Args a) {
        BufferOf(m, *a[0]) += static_cast<char>(a[1]->number);
        return Value{};
    });
    library.Add("stringOf", Type::String, {In(Type::Buffer)}, [](Machine& m, Args a) { return Value::Text(BufferOf(m, *a[0])); });
    library.Add("length", Type::Int, {In(Type::Buffer)},
                [](Machine& m, Args a) { return Value::Int(static_cast<std::int64_t>(BufferOf(m, *a[0]).size())); });

    // emplace leaves an existing key alone: putting "a" and then "b" under key 1 answers true,
    // then false, and "a" stays.
    library.Add("put", Type::Bool, {In(Type::Skip), In(Type::Int), In(Type::String)},
                [](Machine& m, Args a) { return Value::Bool(SkipOf(m, *a[0]).emplace(a[1]->number, a[2]->text).second); });
    // The output variable is written only when the key exists; on a miss it keeps its old value.
    library.Add("find", Type::Bool, {In(Type::Skip), In(Type::Int), Out(Type::String)}, [](Machine& m, Args a) {
        const auto& skip = SkipOf(m, *a[0]);
        const auto found = skip.find(a[1]->number);
        if (found == skip.end()) return Value::Bool(false);
        *a[2] = Value::Text(found->second);
        return Value::Bool(true);
    });
    // The map yields its keys in ascending order, whatever the order of insertion: keys put as 3,
    // 1, 2 are visited as 1, 2, 3.
    library.AddIterator(Type::Skip, Type::String, [](Machine& m, const Value& skip, Items& items) {
        for (const auto& [key, text] : SkipOf(m, skip)) items.Add().text = text;
    });

    library.Add("clear", Type::Void, {In(Type::OleAutoArgs)}, [](Machine& m, Args a) {
        ArgsOf(m, *a[0]).clear();
        return Value{};
    });
    library.Add("put", Type::Void, {In(Type::OleAutoArgs), In(Type::String)}, PutArgument<Type::String>);
    library.Add("put", Type::Void, {In(Type::OleAutoArgs), In(Type::Int)}, PutArgument<Type::Int>);
    library.Add("put", Type::Void, {In(Type::OleAutoArgs), In(Type::Bool)}, PutArgument<Type::Bool>);
    library.Add("put", Type::Void, {In(Type::OleAutoArgs), In(Type::OleAutoObj)}, PutArgument<Type::OleAutoObj>);
}

}  // namespace torvik::sim::dxl
