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
    // Looks at the file system of an open folder once; reads are free where it keeps none.
    explicit DosAttributeReader(int folderDescriptor);
    bool available() const { return kind_ != Kind::None; }
    DosAttributes read(int folderDescriptor, const char* name) const;

private:
    enum class Kind { None, Fat, ExtendedAttribute };
    Kind kind_ = Kind::None;
};

} // namespace lw
