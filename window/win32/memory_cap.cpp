// Linked into quernel-capped.exe only, the build that the Windows test runs to make memory run out
// for real: the program's C++ allocations (its own, the engine's and Scintilla's) fail with
// std::bad_alloc once the bytes they hold would pass QUERNEL_MEMORY_CAP_MIB mebibytes.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::size_t Cap() {
    static const std::size_t cap = [] {
        const char* mebibytes = std::getenv("QUERNEL_MEMORY_CAP_MIB");
        return mebibytes == nullptr ? static_cast<std::size_t>(-1)
                                    : std::strtoull(mebibytes, nullptr, 10) << 20;
    }();
    return cap;
}

std::atomic<std::size_t> held{0};

}  // namespace

void* operator new(std::size_t size) {
    if (size > Cap() || held.load() > Cap() - size) {
        throw std::bad_alloc();
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    held += _msize(block);
    return block;
}

void operator delete(void* block) noexcept {
    if (block != nullptr) {
        held -= _msize(block);
        std::free(block);
    }
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
