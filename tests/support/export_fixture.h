#pragma once

#include <string>

#include "support/listing_fixture.h"

namespace lw::test {

// Exports `folder` and returns the file's bytes.
std::string exportListing(const ListingOptions& options, const std::string& folder, ExportFormat format = ExportFormat::Text,
                          RunHost* host = nullptr, const LocaleInfo& locale = usLocale(), const std::string& pageHeader = "",
                          DetailSource details = {});

} // namespace lw::test
