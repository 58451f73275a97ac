/*
 * Keeps the logging of failures and the building of the table error out of the header's templates.
 */
#include "engine/core/error.h"

#include "engine/core/format.h"
#include "platform/log.h"

namespace engine {

void ReportFailure(const std::exception& failure) { platform::LogError(failure.what()); }

void ThrowOutsideTable(long long index, std::size_t size) {
    throw DataError(Format("index {} is outside a table of {} entries", index, size));
}

}  // namespace engine
