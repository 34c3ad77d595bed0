#pragma once

/// Empty check of a collection that may be missing.
class CollectionExtensions {
public:
    template <class Collection>
    static bool is_null_or_empty(const Collection* collection) {
        return !collection || collection->size() == 0;
    }
};
