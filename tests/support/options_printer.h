#pragma once

#include <ostream>

#include "listing/option_table.h"

namespace lw {

// GoogleTest prints options that differ as their stored forms, one "key=value" each.
inline void PrintTo(const ListingOptions& options, std::ostream* out)
{
    for (const OptionField& field : kOptionTable) {
        const StoredValue value = storedForm(field, options);
        *out << field.key << '=';
        if (const auto* text = std::get_if<std::string>(&value))
            *out << '"' << *text << "\" ";
        else
            *out << std::get<std::int64_t>(value) << ' ';
    }
}

} // namespace lw
