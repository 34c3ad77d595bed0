#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/framework/values/RandomHelper.h"

/// List access that answers the element type's empty value (T{}) instead of failing. A missing list
/// is a null pointer.
class ListExtensions {
public:
    template <class T>
    static T first(const std::vector<T>* list) {
        return list && !list->empty() ? list->front() : T{};
    }
    template <class T>
    static T last(const std::vector<T>* list) {
        return list && !list->empty() ? list->back() : T{};
    }
    /// Removes and returns the last element.
    template <class T>
    static T pop(std::vector<T>* list) {
        if (!list || list->empty())
            return T{};
        T value = std::move(list->back());
        list->pop_back();
        return value;
    }
    template <class T>
    static bool is_index_valid(const std::vector<T>* list, int index) {
        return list && index >= 0 && static_cast<size_t>(index) < list->size();
    }
    template <class T>
    static T value_or_default(const std::vector<T>* list, int index) {
        return is_index_valid(list, index) ? (*list)[static_cast<size_t>(index)] : T{};
    }
    /// -1 for a missing or empty list; else an index drawn from the stream.
    template <class T>
    static int get_random_index(const std::vector<T>* list, const std::string& stream = {}) {
        if (!list || list->empty())
            return -1;
        return RandomHelper::random(0, static_cast<int>(list->size()), stream);
    }
    template <class T>
    static T get_random_entry(const std::vector<T>* list) {
        return value_or_default(list, get_random_index(list, ""));
    }
    /// Fisher-Yates over [start, start + count), drawing from the stream; fewer than two elements
    /// make no draw. A range outside the list is clipped to it.
    template <class T>
    static void shuffle(std::vector<T>* list, int start, int count, const std::string& stream = {}) {
        if (!list || start < 0 || count < 0)
            return;
        const int size = static_cast<int>(list->size());
        int end = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(start) + count, size));
        while (end > start + 1) {
            const int k = RandomHelper::random(start, end, stream);
            --end;
            std::swap((*list)[static_cast<size_t>(k)], (*list)[static_cast<size_t>(end)]);
        }
    }
    template <class T>
    static void shuffle(std::vector<T>* list, const std::string& stream = {}) {
        if (list)
            shuffle(list, 0, static_cast<int>(list->size()), stream);
    }
    /// Appends the item unless the list is missing, already holds it, or the item is a null pointer
    /// (raw, smart or handle) and null items are not allowed. Plain values (0, "") are never null.
    template <class T>
    static bool add_unique(std::vector<T>* list, const T& item, bool is_null_allowed) {
        if (!list || (!is_null_allowed && is_null(item)))
            return false;
        if (std::find(list->begin(), list->end(), item) != list->end())
            return false;
        list->push_back(item);
        return true;
    }

private:
    template <class T>
    static bool is_null(const T& item) {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            return item == nullptr;
        else if constexpr (std::is_class_v<T> && std::is_constructible_v<bool, const T&>)
            return !static_cast<bool>(item);
        else
            return false;
    }
};
