#pragma once

namespace lw::status_text {

// The texts a run shows in the status bar. Each begins with a blank, which keeps it off the
// panel's sunken edge.
inline constexpr const char* kCancel = " Cancel";
inline constexpr const char* kProcessingDirectory = " Processing directory ";
inline constexpr const char* kRetrievingDirectoryNames = " Retrieving directory names: ";
inline constexpr const char* kExportCanceled = " Export canceled";
inline constexpr const char* kCompareCanceled = " Compare canceled";
inline constexpr const char* kPrintingCanceled = " Printing canceled";
inline constexpr const char* kPreviewCanceled = " Preview canceled";

} // namespace lw::status_text
