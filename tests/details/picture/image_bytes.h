#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lw::test {

// Builds the bytes of small hand-made headers for cases no real tool writes.
class ImageBytes {
public:
    explicit ImageBytes(bool littleEndian = true) : little_(littleEndian) {}

    ImageBytes& u8(unsigned v) { data_.push_back(static_cast<unsigned char>(v)); return *this; }
    ImageBytes& u16(unsigned v) { return little_ ? u8(v).u8(v >> 8) : u8(v >> 8).u8(v); }
    ImageBytes& u32(std::uint32_t v) { return little_ ? u16(v & 0xFFFF).u16(v >> 16) : u16(v >> 16).u16(v & 0xFFFF); }
    ImageBytes& text(std::string_view s)
    {
        for (char c : s)
            u8(static_cast<unsigned char>(c));
        return *this;
    }
    ImageBytes& zeros(std::size_t n) { data_.insert(data_.end(), n, 0); return *this; }
    // Pads with zeros up to `offset`, so that what follows starts there.
    ImageBytes& at(std::size_t offset) { if (data_.size() < offset) data_.resize(offset); return *this; }
    ImageBytes& bytes(const std::vector<unsigned char>& more) { data_.insert(data_.end(), more.begin(), more.end()); return *this; }

    std::size_t size() const { return data_.size(); }
    const std::vector<unsigned char>& data() const { return data_; }

private:
    std::vector<unsigned char> data_;
    bool little_;
};

} // namespace lw::test
