#pragma once

/// A list shown one page at a time (the VIP levels dialog): the page shown and the page count.
class IPagedList {
public:
    virtual ~IPagedList() = default;
    virtual int CurrentIndex() const = 0;
    virtual void set_CurrentIndex(int index) = 0;
    virtual int TotalItemCount() const = 0;
};
