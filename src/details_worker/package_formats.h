#pragma once

#include <cstddef>
#include <optional>

#include "details/document_formats/document_facts.h"
#include "zip_package.h"

namespace lw {

// The most any metadata part is inflated to: such parts hold a few kilobytes.
constexpr std::size_t kMetadataPartLimit = std::size_t {8} << 20;

// The core properties of an Office Open XML package (DOCX, XLSX, PPTX), found through the
// package's relationships; nothing for a ZIP that is no such package.
std::optional<DocumentFacts> readOfficeOpenXml(const ZipPackage& package);

// The meta.xml properties of an OpenDocument package (ODT, ODS, ODP ...), known by its
// mimetype member; nothing for a ZIP that is no such package.
std::optional<DocumentFacts> readOpenDocument(const ZipPackage& package);

// The package metadata of an EPUB book, found through its container; nothing for a ZIP that
// is no EPUB.
std::optional<DocumentFacts> readEpub(const ZipPackage& package);

} // namespace lw
