/*
 * Grows the table and writes its cells. Set finds the slot through Locate, has Store place the
 * bytes of a text or double, and writes the slot last, so that its offset and length match what
 * the store holds; an integer sits in the slot itself. Bytes that a cell gives up stay in the
 * store, whose size never goes down.
 */
#include "common/CellTable.h"

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "common/Errors.h"
#include "platform/Error.h"

namespace torvik {
namespace {

// A slot keeps an offset in 32 bits, so no store may grow past what such an offset reaches.
constexpr std::size_t kMaxStoreSize = 0xFFFFFFFFu;

std::uint32_t KindBits(CellView::Kind kind) { return static_cast<std::uint32_t>(kind); }

[[noreturn]] void RefuseSize(const std::string& what) {
    throw Error(kErrOutOfMemory, kErrorSource, "A cell table cannot hold " + what);
}

}  // namespace

CellTable::CellTable(int rows, int columns) {
    if (rows < 0 || columns < 0)
        throw Error(kErrSubscript, kErrorSource,
                    "A cell table cannot have " + std::to_string(rows) + " x " + std::to_string(columns) + " cells");
    // AddRow takes the row's width from here, so this comes before the first row.
    columns_ = columns;
    for (int row = 0; row < rows; ++row) AddRow();
}

int CellTable::AddRow() {
    const auto rowCells = static_cast<std::size_t>(columns_);
    // Row 1024 opens the second block, as 1024 % 1024 is 0; with 15 columns that block reserves
    // 15,360 slots.
    if (static_cast<std::size_t>(rows_) % kRowsPerBlock == 0) {
        // The first block grows as rows come, so that a small table stays small; the others
        // are made whole at once, their texts given the room that the block before took.
        std::size_t storeSize = 0;
        if (!blocks_.empty()) {
            blocks_.back().store.shrink_to_fit();
            storeSize = blocks_.back().store.size();
        }
        Block& block = blocks_.emplace_back();
        if (blocks_.size() > 1) {
            block.slots.reserve(kRowsPerBlock * rowCells);
            block.store.reserve(storeSize);
        }
    }
    std::vector<Slot>& slots = blocks_.back().slots;
    // A new slot is all zero, and kind 0 is kEmpty, so the row needs no filling.
    slots.resize(slots.size() + rowCells);
    return rows_++;
}

void CellTable::RefuseIndex(int row, int column) const {
    throw Error(kErrSubscript, kErrorSource,
                "Subscript out of range: cell (" + std::to_string(row) + ", " + std::to_string(column) + ") of a " +
                    std::to_string(rows_) + " x " + std::to_string(columns_) + " table");
}

void CellTable::Set(int row, int column, CellView value) {
    const auto [block, index] = Locate(row, column);
    Block& held = blocks_[block];
    Slot& slot = held.slots[index];
    // Built aside because Store still reads the old slot to learn its room; if Store throws, the
    // cell keeps its old value.
    Slot set;
    set.meta = KindBits(value.GetKind());
    switch (value.GetKind()) {
        case CellView::Kind::kText: {
            const std::string_view text = value.TextView();
            if (text.size() > kMaxTextSize) RefuseSize("a text of " + std::to_string(text.size()) + " bytes");
            set.payload = Store(held, text.data(), text.size(), slot);
            // The text "abc" gives 3 << 2 | 1 = 13.
            set.meta |= static_cast<std::uint32_t>(text.size()) << kKindBits;
            break;
        }
        case CellView::Kind::kInt32: set.payload = static_cast<std::uint32_t>(value.Int32()); break;
        case CellView::Kind::kDouble: {
            const double number = value.Double();
            set.payload = Store(held, reinterpret_cast<const char*>(&number), sizeof number, slot);
            break;
        }
        case CellView::Kind::kEmpty: break;
    }
    slot = set;
}

std::uint32_t CellTable::Store(Block& block, const char* bytes, std::size_t size, const Slot& reuse) {
    if (size == 0) return 0;
    std::vector<char>& store = block.store;
    const auto reusedKind = static_cast<CellView::Kind>(reuse.meta & kKindMask);
    // The room is the length of the present text, not of an earlier one: after "abc" replaces
    // "abcdef", "abcd" no longer fits and goes to the end.
    const std::size_t room = reusedKind == CellView::Kind::kText     ? reuse.meta >> kKindBits
                             : reusedKind == CellView::Kind::kDouble ? sizeof(double)
                                                                     : 0;
    if (size <= room) {
        std::memmove(store.data() + reuse.payload, bytes, size);  // the value may be this text
        return reuse.payload;
    }
    const std::size_t offset = store.size();
    if (offset + size > kMaxStoreSize) RefuseSize("more than 4 GiB of texts in 1024 rows");
    // The value may lie in this store, which growing moves.
    const bool inStore = std::less_equal<const char*>()(store.data(), bytes) &&
                         std::less<const char*>()(bytes, store.data() + offset);
    // An index still finds the bytes after the store has moved; a pointer would not.
    const std::size_t from = inStore ? static_cast<std::size_t>(bytes - store.data()) : 0;
    // Spare room of an eighth plus 4096 bytes keeps reallocations rare: at offset 80,000, a text
    // of 100 bytes reserves 94,196.
    if (offset + size > store.capacity()) store.reserve(offset + size + offset / 8 + 4096);
    store.resize(offset + size);
    std::memcpy(store.data() + offset, inStore ? store.data() + from : bytes, size);
    return static_cast<std::uint32_t>(offset);
}

}  // namespace torvik
