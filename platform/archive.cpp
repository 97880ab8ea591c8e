/*
 * Encodes values into a growing byte string and decodes them again from a view of such bytes. The
 * writer appends through putLE; the reader takes its bytes through need, which throws before the
 * position moves. For objects, both sides hand out numbers from one sequence shared by classes and
 * objects: the writer in two maps with m_mapCount, the reader as positions in m_slots. Both must
 * take a number at the same points and in the same order, or later index tags lead to the wrong
 * slot. Calls on the reader therefore have to mirror those made on the writer.
 */
#include "platform/archive.h"

#include "platform/codepage.h"

#include <bit>
#include <cstring>

namespace platform {
namespace {

constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
constexpr std::size_t kMaxClassName = 63; // the framework reads names into a 64-byte buffer

} // namespace

// ---- writer ----

void ArchiveWriter::putLE(std::uint64_t v, int n) {
    // Shifting instead of copying memory gives the same bytes on a host of any byte order: 0x1234
    // with n = 2 becomes 34 12.
    for (int i = 0; i < n; ++i) m_bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void ArchiveWriter::writeFloat(float v) { writeUInt32(std::bit_cast<std::uint32_t>(v)); }
void ArchiveWriter::writeDouble(double v) { writeUInt64(std::bit_cast<std::uint64_t>(v)); }

void ArchiveWriter::writeBytes(const void* data, std::size_t size) {
    if (size) m_bytes.append(static_cast<const char*>(data), size);
}

// The length counts bytes after conversion, not those of the UTF-8 input. A converted text of 300
// bytes starts with FF 2C 01, one of 5 bytes with just 05.
void ArchiveWriter::writeString(std::string_view utf8) {
    const std::string bytes = utf8ToCp1252(utf8);
    const std::size_t n = bytes.size();
    if (n < 0xFF) {
        writeUInt8(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) { // 0xFFFE would read as the wide-string mark
        writeUInt8(0xFF);
        writeUInt16(static_cast<std::uint16_t>(n));
    } else {
        if (n > 0xFFFFFFFEu) throw ArchiveFormatError("string too long for the archive");
        writeUInt8(0xFF);
        writeUInt16(0xFFFF);
        writeUInt32(static_cast<std::uint32_t>(n));
    }
    m_bytes += bytes;
}

// 0xFFFF itself takes the long form, since as a short count it would read as the escape: 65535 is
// written as FF FF FF FF 00 00.
void ArchiveWriter::writeCount(std::uint32_t n) {
    if (n < 0xFFFF) {
        writeUInt16(static_cast<std::uint16_t>(n));
    } else {
        writeUInt16(0xFFFF);
        writeUInt32(n);
    }
}

// Indexes stop short of 0x7FFF in the short form, so the largest class tag is 0x8000 | 0x7FFE =
// 0xFFFE and cannot be mistaken for the new-class tag 0xFFFF.
void ArchiveWriter::writeIndexTag(std::uint32_t index, bool isClass) {
    if (index < kBigObjectTag) {
        writeUInt16(static_cast<std::uint16_t>(isClass ? (kClassTag | index) : index));
    } else {
        writeUInt16(kBigObjectTag);
        writeUInt32(isClass ? (kBigClassTag | index) : index);
    }
}

// For the first object of the first class, the class takes index 1 and the object 2. A second
// object of that class is written as 0x8001 and takes 3; storing the first one again writes just
// 0x0002. An identity must stay unique for as long as the writer is used: an address reused for
// another object would count as already stored.
bool ArchiveWriter::writeObjectTag(const void* identity, const ArchiveClass& cls) {
    if (!identity) {
        writeUInt16(kNullTag);
        return false;
    }
    if (const auto it = m_objects.find(identity); it != m_objects.end()) {
        writeIndexTag(it->second, false);
        return false;
    }
    if (const auto it = m_classes.find(cls.name); it != m_classes.end()) {
        writeIndexTag(it->second, true);
    } else {
        const std::string name = utf8ToCp1252(cls.name);
        // Checked before anything is appended, so a refused name leaves neither a partial tag nor
        // a used-up index.
        if (name.size() > kMaxClassName) throw ArchiveFormatError("class name too long: " + cls.name);
        writeUInt16(kNewClassTag);
        writeUInt16(cls.schema);
        writeUInt16(static_cast<std::uint16_t>(name.size()));
        m_bytes += name;
        m_classes[cls.name] = m_mapCount++;
    }
    // Registered before the caller writes the body, so an object that refers back to itself from
    // within its body comes out as an index and does not recurse.
    m_objects[identity] = m_mapCount++;
    return true;
}

// ---- reader ----

void ArchiveReader::need(std::size_t n) const {
    // Compares with what is left instead of adding n to m_pos, so a huge n from damaged data
    // cannot wrap around and pass.
    if (n > remaining())
        throw ArchiveTruncated("archive ends at byte " + std::to_string(m_data.size()) + ", " + std::to_string(n) +
                               " more needed at byte " + std::to_string(m_pos));
}

std::uint64_t ArchiveReader::getLE(int n) {
    need(static_cast<std::size_t>(n));
    std::uint64_t v = 0;
    // The step through unsigned char keeps bytes from 0x80 up from being sign-extended over the
    // higher bits of v.
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_data[m_pos + i])) << (8 * i);
    m_pos += static_cast<std::size_t>(n);
    return v;
}

float ArchiveReader::readFloat() { return std::bit_cast<float>(readUInt32()); }
double ArchiveReader::readDouble() { return std::bit_cast<double>(readUInt64()); }

// The result points into the reader's buffer and is valid only as long as that data is.
std::string_view ArchiveReader::readView(std::size_t size) {
    need(size);
    const std::string_view v = m_data.substr(m_pos, size);
    m_pos += size;
    return v;
}

// If too few bytes are left, readView throws before out is touched. With size 0, out may be null,
// as memcpy is not called.
void ArchiveReader::readBytes(void* out, std::size_t size) {
    const std::string_view v = readView(size);
    if (size) std::memcpy(out, v.data(), size);
}

// Returns the count in units: bytes, or UTF-16 units when wide is set. FF FE FF 05 reads as 0xFF,
// the mark 0xFFFE, then 5, so 10 bytes of text follow. The mark counts only once: after it, 0xFFFE
// is an ordinary length.
std::uint64_t ArchiveReader::readLength(bool& wide) {
    wide = false;
    std::uint8_t b = readUInt8();
    if (b < 0xFF) return b;
    std::uint16_t w = readUInt16();
    if (w == 0xFFFE) {
        wide = true;
        b = readUInt8();
        if (b < 0xFF) return b;
        w = readUInt16();
    }
    if (w < 0xFFFF) return w;
    const std::uint32_t d = readUInt32();
    if (d < 0xFFFFFFFFu) return d;
    const std::uint64_t q = readUInt64();
    // The position is already past the eight bytes of the length, so m_pos - 8 names where they
    // begin.
    if (q > 0x7FFFFFFFu) throw ArchiveFormatError("string length " + std::to_string(q) + " at byte " + std::to_string(m_pos - 8));
    return q;
}

std::string ArchiveReader::readString() {
    bool wide = false;
    const std::uint64_t n = readLength(wide);
    if (!wide) return cp1252ToUtf8(readView(n));
    // the program holds strings in the ANSI code page: what it lacks is lost here as it was there
    return cp1252ToUtf8(utf8ToCp1252(utf16leBytesToUtf8(readView(n * 2))));
}

std::uint32_t ArchiveReader::readCount() {
    const std::uint16_t w = readUInt16();
    return w != 0xFFFF ? w : readUInt32();
}

ArchiveObjectTag ArchiveReader::readObjectTag() {
    // Kept because the reads below move m_pos, while errors should name the start of the tag.
    const std::size_t at = m_pos;
    const std::uint16_t tag = readUInt16();
    std::uint32_t obTag;
    if (tag == kBigObjectTag) {
        obTag = readUInt32();
    } else {
        // Brings the short form to the layout of the long one by moving the class bit from bit 15
        // to bit 31: 0x8003 becomes 0x80000003. The checks below then serve both forms.
        obTag = (static_cast<std::uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag & 0xFFFF);
    }
    auto bad = [at](const std::string& what) {
        return ArchiveFormatError(what + " at byte " + std::to_string(at));
    };
    ArchiveObjectTag result;
    if (!(obTag & kBigClassTag)) {
        // m_slots starts with the null entry, so index 0 passes this check and returns as
        // Kind::Null on the next line.
        if (obTag >= m_slots.size()) throw bad("object index " + std::to_string(obTag) + " not yet stored");
        if (obTag == 0) return result;
        if (m_slots[obTag].isClass) throw bad("index " + std::to_string(obTag) + " names a class, not an object");
        result.kind = ArchiveObjectTag::Kind::Reference;
        result.index = obTag;
        result.cls = m_slots[obTag].cls;
        return result;
    }
    ArchiveClass cls;
    if (tag == kNewClassTag) {
        cls.schema = readUInt16();
        const std::uint16_t len = readUInt16();
        if (len > kMaxClassName) throw bad("class name of " + std::to_string(len) + " bytes");
        cls.name = cp1252ToUtf8(readView(len));
        // The class gets its slot before the object does, as in writeObjectTag. If the name is cut
        // short, readView has thrown by now and no slot is added.
        m_slots.push_back(Slot{true, cls, nullptr});
    } else {
        const std::uint32_t classIndex = obTag & ~kBigClassTag;
        if (classIndex == 0 || classIndex >= m_slots.size() || !m_slots[classIndex].isClass)
            throw bad("class index " + std::to_string(classIndex) + " not stored");
        cls = m_slots[classIndex].cls;
    }
    result.kind = ArchiveObjectTag::Kind::New;
    // The size before the push is the index the new slot will have.
    result.index = static_cast<std::uint32_t>(m_slots.size());
    result.cls = cls;
    m_slots.push_back(Slot{false, std::move(cls), nullptr});
    return result;
}

// Slot 0 and class slots are refused, so the null object stays null and a class never carries an
// object pointer.
void ArchiveReader::setObject(std::uint32_t index, void* object) {
    if (index == 0 || index >= m_slots.size() || m_slots[index].isClass)
        throw ArchiveFormatError("no object slot " + std::to_string(index));
    m_slots[index].object = object;
}

// Also gives nullptr for class slots and for indexes out of range, so a caller cannot tell these
// from an object not yet announced.
void* ArchiveReader::object(std::uint32_t index) const {
    return index < m_slots.size() && !m_slots[index].isClass ? m_slots[index].object : nullptr;
}

} // namespace platform
