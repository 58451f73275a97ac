#pragma once

#include <cstddef>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>

namespace engine {

// Something that the data or the profile made impossible: an unknown template, an index outside a table, a dead handle.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Data that the game cannot go on without: a file that cannot be read, a scene that is not there. It passes every
// guard and ends the program, whose last word it is.
class Unplayable : public std::runtime_error {
public:
    // The fault is "file:line: what", where there is a place to name; the reader's own words may be its what.
    explicit Unplayable(const std::string& fault)
        : std::runtime_error("The game's data is damaged, so it cannot go on (" + fault +
                             "). Build or install the game again.") {}
};

void ReportFailure(const std::exception& failure);
[[noreturn]] void ThrowOutsideTable(long long index, std::size_t size);

// Runs one callback of the game. A failure is logged and ends that callback only, unless the game is unplayable.
template <class Callback>
void Guarded(Callback&& callback) {
    try {
        callback();
    } catch (const Unplayable&) {
        throw;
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
