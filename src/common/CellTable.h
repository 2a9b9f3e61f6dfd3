// A rows x columns table of cells, kept compact: a module's table of 100,000 rows and 15
// columns is held twice in an import (the module's values and the snapshot's records).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Cell.h"

namespace torvik {

// Row-major, every cell empty at first. The rows are kept in blocks of a fixed count, so that a
// table grown row by row never moves the cells it holds. A cell is 8 bytes: its kind and either
// its integer or the place of its text (or double) in its block's text store, where the texts
// of a block lie one after the other. A text that replaces one at least as long takes its place;
// a longer one is added at the end.
class CellTable {
public:
    CellTable() = default;
    CellTable(int rows, int columns);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Adds a row of empty cells at the end; answers its index.
    int AddRow();
    // Throws torvik::Error for an index outside the table. The view holds until a cell of its
    // block of rows is set or the table ends. Inline: an import reads every cell of two tables
    // of 100,000 rows several times.
    CellView At(int row, int column) const {
        const auto [block, index] = Locate(row, column);
        const Block& held = blocks_[block];
        return ViewOf(held, held.slots[index]);
    }
    // Throws torvik::Error for an index outside the table, and for a text of 1 GiB or more or
    // beyond 4 GiB of texts in one block of rows. The value may be a view of this table.
    void Set(int row, int column, CellView value);

private:
    static constexpr std::size_t kRowsPerBlock = 1024;
    static constexpr std::uint32_t kKindBits = 2;
    static constexpr std::uint32_t kKindMask = (1u << kKindBits) - 1;
    static constexpr std::size_t kMaxTextSize = (std::size_t{1} << (32 - kKindBits)) - 1;  // above the kind
    struct Slot {
        std::uint32_t payload = 0;  // the integer, or the offset of the text or double in the store
        std::uint32_t meta = 0;     // the kind in the low bits, a text's length above them
    };
    struct Block {
        std::vector<Slot> slots;
        std::vector<char> store;  // the block's texts and doubles
    };
    // The cell's block and its index within it; throws for an index outside the table.
    std::pair<std::size_t, std::size_t> Locate(int row, int column) const {
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_) RefuseIndex(row, column);
        const auto at = static_cast<std::size_t>(row);
        return {at / kRowsPerBlock,
                at % kRowsPerBlock * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)};
    }
    [[noreturn]] void RefuseIndex(int row, int column) const;
    static CellView ViewOf(const Block& block, const Slot& slot) {
        switch (static_cast<CellView::Kind>(slot.meta & kKindMask)) {
            case CellView::Kind::kText:
                return CellView(std::string_view(block.store.data() + slot.payload, slot.meta >> kKindBits));
            case CellView::Kind::kInt32: return CellView(static_cast<std::int32_t>(slot.payload));
            case CellView::Kind::kDouble: {
                double number = 0;
                std::memcpy(&number, block.store.data() + slot.payload, sizeof number);
                return CellView(number);
            }
            case CellView::Kind::kEmpty: break;
        }
        return {};
    }
    // Copies the bytes into the block's store, at `reuse` when it offers room enough; answers
    // their offset.
    static std::uint32_t Store(Block& block, const char* bytes, std::size_t size, const Slot& reuse);
    int rows_ = 0;
    int columns_ = 0;
    std::vector<Block> blocks_;
};

}  // namespace torvik
