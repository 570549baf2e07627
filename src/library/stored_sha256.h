#pragma once

#include <QByteArray>
#include <QVariant>
#include <string>

namespace lw {

// A SHA-256 as the library keeps it: its first bytes in `sha256_head`, which is indexed,
// and the rest in `sha256_tail`.
struct StoredSha256 {
    QByteArray head;
    QByteArray tail;
};

// 64 hexadecimal digits as the two columns hold them.
StoredSha256 storedSha256(const std::string& hex);

// The hash read back from the two columns as 64 lowercase hexadecimal digits; empty where
// the entry was not hashed.
std::string sha256Text(const QVariant& head, const QVariant& tail);

} // namespace lw
