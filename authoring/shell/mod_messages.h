#pragma once

#include "platform/database/db_error.h"

#include <QString>

#include <optional>

// The check made before the text, picture and map source editors open: every source names a place
// and a period, so both tables must hold a row first.
namespace modMessages {

// Empty when Places and Chronologicals each hold a row of the open database; otherwise a warning of
// four lines, each ended by a carriage return and a line feed, that names the empty table(s) and
// the menu where they are filled. When either count cannot be read, the result is empty and
// `failure` (when given) says why.
QString PlacesAndTimesWarning(std::optional<platform::DbError> *failure = nullptr);

} // namespace modMessages
