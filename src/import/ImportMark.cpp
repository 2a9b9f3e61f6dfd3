#include "import/ImportMark.h"

#include <charconv>
#include <random>
#include <string_view>
#include <vector>

#include "common/Messages.h"
#include "common/Resources.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "frmImport.RunTransfer";
constexpr const char kMarkName[] = "DoorsImport";
// How often the writer reads its mark back: after this many writes or this much time.
constexpr int kWritesBetweenChecks = 64;
constexpr std::chrono::seconds kCheckEvery{1};
// How often the writer renews its mark, well within ImportMark::kLeftAfter.
constexpr std::int64_t kRenewAfterSeconds = 60;

std::int64_t SecondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// 128 random bits in hexadecimal: no two imports draw the same.
std::string NewToken() {
    std::random_device device;
    std::string token;
    constexpr char kDigits[] = "0123456789abcdef";
    for (int word = 0; word < 4; ++word)
        for (std::uint32_t bits = device(), digit = 0; digit < 8; ++digit, bits >>= 4) token += kDigits[bits & 0xF];
    return token;
}

std::optional<std::int64_t> ParseSeconds(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, blank - at));
        at = blank + 1;
    }
    return words;
}

// "2027-01-03 07:10 UTC": the same for users on every machine and in every time zone.
std::string UtcText(std::int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds time{std::chrono::seconds(seconds)};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    auto two = [](std::int64_t value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
    return std::to_string(static_cast<int>(date.year())) + "-" + two(static_cast<unsigned>(date.month())) + "-" +
           two(static_cast<unsigned>(date.day())) + " " + two(clock.hours().count()) + ":" +
           two(clock.minutes().count()) + " UTC";
}

}  // namespace

ImportMark::ImportMark(host::PackagePtr package) : package_(std::move(package)), token_(NewToken()) {}

ImportMark::~ImportMark() {
    if (!held_) return;
    try {
        const std::optional<Holder> holder = Read();
        if (!holder || holder->token != token_) return;
        const std::shared_ptr<host::Collection<host::TaggedValue>> values = package_->Element()->TaggedValues();
        for (int k = values->Count() - 1; k >= 0; --k)
            if (values->GetAt(k)->Name() == kMarkName) values->DeleteAt(k, true);
    } catch (const Error&) {
        // Left for dead once kLeftAfter has passed; the import's own outcome is what counts.
    }
}

std::optional<std::string> ImportMark::Take() {
    const std::int64_t now = SecondsNow();
    const std::optional<Holder> holder = Read();
    if (holder && holder->token != token_ && now - holder->renewed < kLeftAfter / std::chrono::seconds(1))
        return UtcText(holder->began);
    began_ = now;
    Write(now);
    held_ = true;
    return std::nullopt;
}

std::optional<std::string> ImportMark::Confirm() {
    const std::optional<Holder> holder = Read();
    if (holder && holder->token != token_) {
        held_ = false;
        return UtcText(holder->began);
    }
    // The mark is gone only when an import that wrote over it has already ended: nobody
    // writes now, and the snapshot is read after this.
    if (!holder) Write(SecondsNow());
    // The writer's first check comes before its first write.
    writesSinceCheck_ = kWritesBetweenChecks;
    return std::nullopt;
}

void ImportMark::CheckBeforeWrite() {
    if (!held_) return;
    const auto now = std::chrono::steady_clock::now();
    if (++writesSinceCheck_ < kWritesBetweenChecks && now - lastCheck_ < kCheckEvery) return;
    writesSinceCheck_ = 0;
    lastCheck_ = now;
    const std::optional<Holder> holder = Read();
    if (!holder || holder->token != token_) {
        held_ = false;
        throw Error(kErrImportTakenOver, kSource, ResString(msg::kImportTakenOver));
    }
    if (const std::int64_t seconds = SecondsNow(); seconds - renewed_ >= kRenewAfterSeconds) Write(seconds);
}

// The value: the holder's token, when it began and when it last renewed the mark. A value of
// any other form is no import's: the next import takes it over.
std::optional<ImportMark::Holder> ImportMark::Read() {
    const std::shared_ptr<host::Collection<host::TaggedValue>> values = package_->Element()->TaggedValues();
    values->Refresh();  // another user's import may have written it since
    const host::TaggedValuePtr mark = values->GetByName(kMarkName);
    if (!mark) return std::nullopt;
    const std::string value = mark->Value();
    const std::vector<std::string_view> words = Words(value);
    if (words.size() != 3 || words[0].empty()) return std::nullopt;
    const std::optional<std::int64_t> began = ParseSeconds(words[1]);
    const std::optional<std::int64_t> renewed = ParseSeconds(words[2]);
    if (!began || !renewed) return std::nullopt;
    return Holder{std::string(words[0]), *began, *renewed};
}

void ImportMark::Write(std::int64_t now) {
    const std::shared_ptr<host::Collection<host::TaggedValue>> values = package_->Element()->TaggedValues();
    host::TaggedValuePtr mark = values->GetByName(kMarkName);
    if (!mark) mark = values->Create(kMarkName, "");
    mark->SetValue(token_ + " " + std::to_string(began_) + " " + std::to_string(now));
    mark->Save();
    renewed_ = now;
}

}  // namespace torvik
