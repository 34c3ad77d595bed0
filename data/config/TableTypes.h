#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

/// A configuration row is shared by every container that holds it: a row read into a list and a map, or
/// into two maps, is one object, so state that a row caches (a chest reward's rolled amount) is the same
/// wherever the row is reached.
template <class T>
using RowPtr = std::shared_ptr<T>;

template <class T>
using RowList = std::vector<RowPtr<T>>;

/// Key -> row; each key once (the first row with a key wins).
template <class K, class T>
using KeyedRows = std::map<K, RowPtr<T>>;

/// Key -> rows with that key in table order; groups iterate in the order of their first row.
template <class K, class T>
class GroupedRows {
public:
    using Group = std::pair<K, RowList<T>>;

    void Append(const K& key, RowPtr<T> row) {
        auto found = m_index.find(key);
        if (found == m_index.end()) {
            found = m_index.emplace(key, m_groups.size()).first;
            m_groups.emplace_back(key, RowList<T>{});
        }
        m_groups[found->second].second.push_back(std::move(row));
    }
    /// The group under `key`, or null.
    const RowList<T>* Find(const K& key) const {
        auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &m_groups[found->second].second;
    }
    bool empty() const { return m_groups.empty(); }
    std::size_t size() const { return m_groups.size(); }
    auto begin() const { return m_groups.begin(); }
    auto end() const { return m_groups.end(); }
    void clear() {
        m_groups.clear();
        m_index.clear();
    }

private:
    std::vector<Group> m_groups;
    std::map<K, std::size_t> m_index;
};
