// A host collection over the model: its items are read on first use and kept, created items
// join it when they are first saved, and Refresh reads it again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HostError.h"
#include "platform/Host.h"

namespace torvik::sim {

inline std::string ItemName(host::Package& item) { return item.Name(); }
inline std::string ItemName(host::Element& item) { return item.Get(host::ElementField::Name); }
inline std::string ItemName(host::TaggedValue& item) { return item.Name(); }
inline std::string ItemName(host::Connector& item) { return item.Name(); }

template <class T>
class SimCollection : public host::Collection<T>, public std::enable_shared_from_this<SimCollection<T>> {
public:
    using ItemPtr = std::shared_ptr<T>;
    // Called by a created item when its first save succeeded.
    using JoinCollection = std::function<void(const ItemPtr&)>;
    struct Source {
        std::function<std::vector<ItemPtr>()> load;
        std::function<ItemPtr(const std::string& name, const std::string& type, JoinCollection join)> create;
        std::function<void(T& item)> remove;
    };

    explicit SimCollection(Source source) : source_(std::move(source)) {}

    int Count() override { return static_cast<int>(Items().size()); }

    ItemPtr GetAt(int index) override { return Items().at(CheckedIndex(index)); }

    ItemPtr GetByName(const std::string& name) override {
        for (const ItemPtr& item : Items())
            if (ItemName(*item) == name) return item;
        return nullptr;
    }

    ItemPtr Create(const std::string& name, const std::string& type) override {
        std::weak_ptr<SimCollection> self = this->weak_from_this();
        return source_.create(name, type, [self](const ItemPtr& item) {
            if (auto collection = self.lock()) collection->Join(item);
        });
    }

    void DeleteAt(int index, bool /*refresh: the collection is always current*/) override {
        std::vector<ItemPtr>& items = Items();
        const std::size_t at = CheckedIndex(index);
        source_.remove(*items[at]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
    }

    void Refresh() override { items_.reset(); }

private:
    std::vector<ItemPtr>& Items() {
        if (!items_) items_ = source_.load();
        return *items_;
    }

    std::size_t CheckedIndex(int index) {
        const std::size_t count = Items().size();
        if (index < 0 || static_cast<std::size_t>(index) >= count)
            ThrowHostError("Index " + std::to_string(index) + " is out of range: the collection holds " +
                           std::to_string(count) + " items");
        return static_cast<std::size_t>(index);
    }

    // Unread items come from the model on first use, new ones among them.
    void Join(const ItemPtr& item) {
        if (items_) items_->push_back(item);
    }

    Source source_;
    std::optional<std::vector<ItemPtr>> items_;
};

}  // namespace torvik::sim
