#pragma once

namespace lw {

// The system and archive attributes exist only where the file system keeps DOS attributes
// (FAT, NTFS, SMB shares). Elsewhere they are never set.
struct DosAttributes {
    bool system = false;
    bool archive = false;
};

class DosAttributeReader {
public:
    // Reads are free on a file system (a statfs type) that keeps no DOS attributes.
    explicit DosAttributeReader(long fileSystemType);
    bool available() const { return kind_ != Kind::None; }
    DosAttributes read(int folderDescriptor, const char* name) const;

private:
    enum class Kind { None, Fat, ExtendedAttribute };
    Kind kind_ = Kind::None;
};

} // namespace lw
