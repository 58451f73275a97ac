#pragma once

#include <cstddef>
#include <exception>
#include <iterator>
#include <stdexcept>

namespace engine {

// Something that the data or the profile made impossible: an unknown template, an index outside a table, a dead handle.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void ReportFailure(const std::exception& failure);
[[noreturn]] void ThrowOutsideTable(long long index, std::size_t size);

// Runs one callback of the game. A failure is logged and ends that callback only.
template <class Callback>
void Guarded(Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& failure) {
        ReportFailure(failure);
    }
}

// table[index], or a DataError.
template <class Table>
decltype(auto) At(Table& table, long long index) {
    if (index < 0 || index >= std::ssize(table)) ThrowOutsideTable(index, std::size(table));
    return table[static_cast<std::size_t>(index)];
}

}  // namespace engine
