#pragma once

#include <QString>
#include <QStringList>

namespace lw::library_schema {

// The statements that take a library from schema `version - 1` to `version` (1 makes it),
// in the dialect asked for. The tables are the same in both; only column types and the
// name index differ.
QStringList migrationTo(int version, bool postgres);

// The newest schema version there is.
int newestVersion();

} // namespace lw::library_schema
