// How many allocations a piece of processing makes (the program links the allocation counter).
#pragma once
#include "support/Allocation_counter.h"

template <class F>
int allocationsDuring(F&& f) {
    Allocation_counter::allocations = 0;
    Allocation_counter::counting = true;
    f();
    Allocation_counter::counting = false;
    return Allocation_counter::allocations;
}
