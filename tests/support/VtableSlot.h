#pragma once
// The slot of a virtual operation in its class's table, for tests of table layouts.

#include <cstddef>
#include <cstdint>
#include <cstring>

// Both targets follow the Itanium C++ ABI: a pointer to a virtual member holds one more than
// the byte offset of the member's slot in the table.
template <class M> size_t slotOf(M member) {
    struct {
        uintptr_t ptr;
        ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(member) == sizeof(raw));
    std::memcpy(&raw, &member, sizeof raw);
    return (raw.ptr - 1) / sizeof(void*);
}
