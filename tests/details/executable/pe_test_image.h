#pragma once

// Builders of version resources and of the smallest PE images that carry resources, for tests
// that need a variation no resource compiler writes, or damage at a known place.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lw::test {

using Bytes = std::vector<unsigned char>;

inline void putLe16(Bytes& out, std::size_t at, std::uint32_t value)
{
    out[at] = static_cast<unsigned char>(value);
    out[at + 1] = static_cast<unsigned char>(value >> 8);
}

inline void putLe32(Bytes& out, std::size_t at, std::uint32_t value)
{
    putLe16(out, at, value & 0xFFFF);
    putLe16(out, at + 2, value >> 16);
}

inline void appendUtf16(Bytes& out, std::u16string_view text)
{
    for (char16_t unit : text) {
        out.push_back(static_cast<unsigned char>(unit));
        out.push_back(static_cast<unsigned char>(unit >> 8));
    }
}

// One block of a version resource. By default it is written the way the common resource
// compilers write it; the fields let a test write it the other ways found in the wild.
struct VersionBlock {
    std::u16string key;
    std::uint16_t type = 1;
    Bytes value;
    std::uint16_t valueLength = 0;
    std::vector<VersionBlock> children;
    // When set, written as wLength instead of the real length.
    int lengthOverride = -1;

    Bytes bytes() const
    {
        Bytes out(6, 0);
        appendUtf16(out, key);
        out.insert(out.end(), {0, 0});
        while (out.size() % 4)
            out.push_back(0);
        out.insert(out.end(), value.begin(), value.end());
        for (const VersionBlock& child : children) {
            while (out.size() % 4)
                out.push_back(0);
            const Bytes inner = child.bytes();
            out.insert(out.end(), inner.begin(), inner.end());
        }
        putLe16(out, 0, lengthOverride >= 0 ? std::uint32_t(lengthOverride) : std::uint32_t(out.size()));
        putLe16(out, 2, valueLength);
        putLe16(out, 4, type);
        return out;
    }
};

// A string value as resource compilers write it: wType 1, wValueLength in characters with
// the terminating zero counted.
inline VersionBlock textValue(std::u16string key, std::u16string_view text)
{
    VersionBlock block;
    block.key = std::move(key);
    appendUtf16(block.value, text);
    block.value.insert(block.value.end(), {0, 0});
    block.valueLength = static_cast<std::uint16_t>(text.size() + 1);
    return block;
}

inline VersionBlock container(std::u16string key, std::vector<VersionBlock> children)
{
    VersionBlock block;
    block.key = std::move(key);
    block.children = std::move(children);
    return block;
}

inline VersionBlock translationValue(std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs)
{
    VersionBlock block;
    block.key = u"Translation";
    block.type = 0;
    for (auto [language, codePage] : pairs) {
        const std::size_t at = block.value.size();
        block.value.resize(at + 4);
        putLe16(block.value, at, language);
        putLe16(block.value, at + 2, codePage);
    }
    block.valueLength = static_cast<std::uint16_t>(block.value.size());
    return block;
}

// The outermost block with its fixed file information (signature and structure version only).
inline VersionBlock versionInfo(std::vector<VersionBlock> children)
{
    VersionBlock block;
    block.key = u"VS_VERSION_INFO";
    block.type = 0;
    block.value.assign(52, 0);
    putLe32(block.value, 0, 0xFEEF04BD);
    putLe32(block.value, 4, 0x00010000);
    block.valueLength = 52;
    block.children = std::move(children);
    return block;
}

struct TestResource {
    std::uint32_t type = 16;
    std::uint32_t nameId = 1;
    std::u16string nameString; // when not empty the entry is named instead of numbered
    std::uint16_t language = 0;
    Bytes data;
};

// Where the built image keeps its single section, ".rsrc", which holds the resource tree
// from its first byte: the root directory lies at this file offset.
inline constexpr std::uint32_t kTestResourceFileOffset = 0x200;
inline constexpr std::uint32_t kTestResourceRva = 0x1000;

// A PE32 or PE32+ image whose only section holds a resource directory with the given
// resources, grouped by type, then name, then language, each group in order of first
// appearance.
inline Bytes buildPeImage(bool pe32Plus, const std::vector<TestResource>& resources)
{
    struct Language { std::uint16_t id; std::size_t resource; };
    struct Name { const TestResource* key; std::vector<Language> languages; };
    struct Type { std::uint32_t id; std::vector<Name> names; };
    std::vector<Type> types;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const TestResource& r = resources[i];
        Type* type = nullptr;
        for (Type& t : types)
            if (t.id == r.type)
                type = &t;
        if (!type)
            type = &types.emplace_back(Type {r.type, {}});
        Name* name = nullptr;
        for (Name& n : type->names)
            if (n.key->nameString == r.nameString && (!r.nameString.empty() || n.key->nameId == r.nameId))
                name = &n;
        if (!name)
            name = &type->names.emplace_back(Name {&r, {}});
        name->languages.push_back(Language {r.language, i});
    }

    // Offsets within the section: directories, then data entries, then names, then data.
    auto directorySize = [](std::size_t entries) { return 16 + 8 * entries; };
    std::size_t at = directorySize(types.size());
    std::vector<std::size_t> typeAt, nameAt;
    for (const Type& t : types) {
        typeAt.push_back(at);
        at += directorySize(t.names.size());
    }
    for (const Type& t : types)
        for (const Name& n : t.names) {
            nameAt.push_back(at);
            at += directorySize(n.languages.size());
        }
    std::vector<std::size_t> entryAt(resources.size()), stringAt(resources.size()), dataAt(resources.size());
    for (std::size_t i = 0; i < resources.size(); ++i, at += 16)
        entryAt[i] = at;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        stringAt[i] = at;
        at += 2 + 2 * resources[i].nameString.size();
    }
    for (std::size_t i = 0; i < resources.size(); ++i) {
        at = (at + 7) & ~std::size_t(7);
        dataAt[i] = at;
        at += resources[i].data.size();
    }
    const std::size_t sectionSize = at;

    Bytes section(sectionSize, 0);
    auto writeDirectory = [&](std::size_t offset, std::size_t named, std::size_t numbered) {
        putLe16(section, offset + 12, std::uint32_t(named));
        putLe16(section, offset + 14, std::uint32_t(numbered));
    };
    auto writeEntry = [&](std::size_t offset, std::uint32_t name, std::uint32_t target) {
        putLe32(section, offset, name);
        putLe32(section, offset + 4, target);
    };
    writeDirectory(0, 0, types.size());
    std::size_t nameIndex = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        writeEntry(16 + 8 * t, types[t].id, 0x80000000u | std::uint32_t(typeAt[t]));
        std::size_t named = 0;
        for (const Name& n : types[t].names)
            named += n.key->nameString.empty() ? 0 : 1;
        writeDirectory(typeAt[t], named, types[t].names.size() - named);
        for (std::size_t n = 0; n < types[t].names.size(); ++n, ++nameIndex) {
            const Name& name = types[t].names[n];
            const std::size_t first = name.languages.front().resource;
            const std::uint32_t id = name.key->nameString.empty() ? name.key->nameId : 0x80000000u | std::uint32_t(stringAt[first]);
            writeEntry(typeAt[t] + 16 + 8 * n, id, 0x80000000u | std::uint32_t(nameAt[nameIndex]));
            writeDirectory(nameAt[nameIndex], 0, name.languages.size());
            for (std::size_t l = 0; l < name.languages.size(); ++l)
                writeEntry(nameAt[nameIndex] + 16 + 8 * l, name.languages[l].id, std::uint32_t(entryAt[name.languages[l].resource]));
        }
    }
    for (std::size_t i = 0; i < resources.size(); ++i) {
        putLe32(section, entryAt[i], kTestResourceRva + std::uint32_t(dataAt[i]));
        putLe32(section, entryAt[i] + 4, std::uint32_t(resources[i].data.size()));
        putLe16(section, stringAt[i], std::uint32_t(resources[i].nameString.size()));
        for (std::size_t u = 0; u < resources[i].nameString.size(); ++u)
            putLe16(section, stringAt[i] + 2 + 2 * u, resources[i].nameString[u]);
        std::copy(resources[i].data.begin(), resources[i].data.end(), section.begin() + std::ptrdiff_t(dataAt[i]));
    }

    const std::uint32_t optionalSize = pe32Plus ? 240 : 224;
    const std::uint32_t directoriesAt = pe32Plus ? 112 : 96;
    const std::uint32_t rawSize = (std::uint32_t(sectionSize) + 0x1FF) & ~0x1FFu;
    Bytes image(kTestResourceFileOffset + rawSize, 0);
    image[0] = 'M';
    image[1] = 'Z';
    putLe32(image, 0x3C, 0x40);
    image[0x40] = 'P';
    image[0x41] = 'E';
    const std::size_t coff = 0x44;
    putLe16(image, coff, pe32Plus ? 0x8664 : 0x14C);
    putLe16(image, coff + 2, 1);
    putLe16(image, coff + 16, optionalSize);
    putLe16(image, coff + 18, 0x2102);
    const std::size_t optional = coff + 20;
    putLe16(image, optional, pe32Plus ? 0x20B : 0x10B);
    putLe32(image, optional + 32, 0x1000);                     // SectionAlignment
    putLe32(image, optional + 36, 0x200);                      // FileAlignment
    putLe32(image, optional + 56, kTestResourceRva + rawSize); // SizeOfImage
    putLe32(image, optional + 60, kTestResourceFileOffset);    // SizeOfHeaders
    putLe32(image, optional + directoriesAt - 4, 16);          // NumberOfRvaAndSizes
    putLe32(image, optional + directoriesAt + 8 * 2, kTestResourceRva);
    putLe32(image, optional + directoriesAt + 8 * 2 + 4, std::uint32_t(sectionSize));
    const std::size_t sectionHeader = optional + optionalSize;
    const char name[8] = {'.', 'r', 's', 'r', 'c'};
    std::copy(name, name + 8, image.begin() + std::ptrdiff_t(sectionHeader));
    putLe32(image, sectionHeader + 8, std::uint32_t(sectionSize));
    putLe32(image, sectionHeader + 12, kTestResourceRva);
    putLe32(image, sectionHeader + 16, rawSize);
    putLe32(image, sectionHeader + 20, kTestResourceFileOffset);
    std::copy(section.begin(), section.end(), image.begin() + kTestResourceFileOffset);
    return image;
}

} // namespace lw::test
