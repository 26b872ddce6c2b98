#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Ref.h"

/// A vector of reference-counted objects that holds one reference to each element: storing an
/// object retains it, removing it (or destroying the vector) releases it. Copies retain again.
template <typename T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    RefVector& operator=(RefVector other) noexcept {
        std::swap(items_, other.items_);
        return *this;
    }
    ~RefVector() { clear(); }

    /// Appends and retains; a null object is ignored.
    void pushBack(T* object) {
        if (!object) return;
        object->retain();
        items_.push_back(object);
    }
    /// Puts `object` at `index` in place of the element there, retaining the new one before the
    /// old one is released (so replacing an element with itself is safe).
    void replace(std::size_t index, T* object) {
        if (!object || index >= items_.size()) return;
        engine::assignRetained(items_[index], object);
    }
    /// Removes and releases the element at `index`.
    void erase(std::size_t index) {
        if (index >= items_.size()) return;
        T* object = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    /// Releases every element.
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* object : old) object->release();
    }

    /// Number of elements.
    std::size_t size() const { return items_.size(); }
    /// True when there is no element.
    bool empty() const { return items_.empty(); }
    /// The element at `index`, or null past the end.
    T* at(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

    /// Iteration over the stored pointers, in order.
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    /// End of the iteration.
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    void retainAll() {
        for (T* object : items_) object->retain();
    }

    std::vector<T*> items_;
};
