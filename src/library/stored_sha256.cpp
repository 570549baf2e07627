/*
 * Converts a SHA-256 between hexadecimal text and its two stored columns: 64 digits give 32 bytes,
 * split into a head of 8 and a tail of 24.
 */
#include "library/stored_sha256.h"

#include "library/library_schema.h"

namespace lw {

StoredSha256 storedSha256(const std::string& hex)
{
    const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(hex));
    return {bytes.first(library_schema::kSha256HeadBytes), bytes.sliced(library_schema::kSha256HeadBytes)};
}

std::string sha256Text(const QVariant& head, const QVariant& tail)
{
    if (head.isNull())
        return {};
    return (head.toByteArray() + tail.toByteArray()).toHex().toStdString();
}

} // namespace lw
