// The framework's binary archive, as the project files hold it.
//
// - Integers and floating-point values are little-endian of fixed width (float32, float64).
// - Strings carry the framework's length prefix: one byte below 0xFF; else 0xFF and a uint16
//   below 0xFFFE; else 0xFF, 0xFFFF and a uint32 below 0xFFFFFFFF; else 0xFF, 0xFFFF, 0xFFFFFFFF
//   and a uint64 (above 0x7FFFFFFF a format error). The writer stores Windows-1252 bytes (a
//   character the code page lacks becomes '?'); the reader also takes the wide form (0xFF, 0xFFFE,
//   then the length prefix again, counted in UTF-16 units), whose text it brings to Windows-1252
//   as the program did. Text in and out is UTF-8.
// - Counts (of arrays and lists): a uint16 below 0xFFFF, else 0xFFFF and a uint32.
// - Objects: a null object is tag 0x0000; the first object of a class is preceded by the class
//   (0xFFFF, uint16 schema, uint16 name length, name bytes), later ones by 0x8000 | class index;
//   an object already stored is written as its index alone. Classes and objects share one index
//   sequence starting at 1; indexes from 0x7FFF on are written as 0x7FFF plus a uint32 (with
//   0x80000000 set for a class). What an object's body holds is up to its class.
//
// ArchiveReader never reads past its buffer: a read that would throws ArchiveTruncated; tags,
// indexes and names that make no sense throw ArchiveFormatError.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The data ended before what was to be read.
class ArchiveTruncated : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};

// A tag, index, class name or length that cannot be right.
class ArchiveFormatError : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};

// Class identity of archived objects (the framework's runtime class: name and schema).
struct ArchiveClass {
    std::string name; // at most 63 characters of Windows-1252
    std::uint16_t schema = 0;
    bool operator==(const ArchiveClass&) const = default;
};

class ArchiveWriter {
public:
    void writeInt8(std::int8_t v) { putLE(static_cast<std::uint8_t>(v), 1); }
    void writeUInt8(std::uint8_t v) { putLE(v, 1); }
    void writeInt16(std::int16_t v) { putLE(static_cast<std::uint16_t>(v), 2); }
    void writeUInt16(std::uint16_t v) { putLE(v, 2); }
    void writeInt32(std::int32_t v) { putLE(static_cast<std::uint32_t>(v), 4); }
    void writeUInt32(std::uint32_t v) { putLE(v, 4); }
    void writeInt64(std::int64_t v) { putLE(static_cast<std::uint64_t>(v), 8); }
    void writeUInt64(std::uint64_t v) { putLE(v, 8); }
    void writeFloat(float v);
    void writeDouble(double v);
    void writeBytes(const void* data, std::size_t size);
    void writeString(std::string_view utf8);
    void writeCount(std::uint32_t n);

    // Object tags. `identity` tells stored objects apart (usually the object's address).
    // Returns true when the caller must now write the object's body: false for a null object
    // and for one already stored (then only its index was written).
    bool writeObjectTag(const void* identity, const ArchiveClass& cls);
    void writeNullObject() { writeUInt16(0); }

    const std::string& bytes() const { return m_bytes; }
    std::string take() { return std::move(m_bytes); }

private:
    void putLE(std::uint64_t v, int n);
    void writeIndexTag(std::uint32_t index, bool isClass);

    std::string m_bytes;
    std::uint32_t m_mapCount = 1;
    std::map<const void*, std::uint32_t> m_objects;
    std::map<std::string, std::uint32_t> m_classes; // by name
};

// What precedes an object in the archive.
struct ArchiveObjectTag {
    enum class Kind { Null, Reference, New } kind = Kind::Null;
    std::uint32_t index = 0; // Reference: the stored object's index; New: the index it gets
    ArchiveClass cls;        // New: its class; Reference: the class it was registered with
};

class ArchiveReader {
public:
    // The reader keeps a view: `data` must outlive it.
    explicit ArchiveReader(std::string_view data) : m_data(data) {}

    std::int8_t readInt8() { return static_cast<std::int8_t>(getLE(1)); }
    std::uint8_t readUInt8() { return static_cast<std::uint8_t>(getLE(1)); }
    std::int16_t readInt16() { return static_cast<std::int16_t>(getLE(2)); }
    std::uint16_t readUInt16() { return static_cast<std::uint16_t>(getLE(2)); }
    std::int32_t readInt32() { return static_cast<std::int32_t>(getLE(4)); }
    std::uint32_t readUInt32() { return static_cast<std::uint32_t>(getLE(4)); }
    std::int64_t readInt64() { return static_cast<std::int64_t>(getLE(8)); }
    std::uint64_t readUInt64() { return getLE(8); }
    float readFloat();
    double readDouble();
    void readBytes(void* out, std::size_t size);
    std::string_view readView(std::size_t size); // the next bytes, unconverted
    std::string readString();
    std::uint32_t readCount();

    // Reads an object's tag. For Kind::New the object's index is reserved; the caller builds the
    // object, may announce it with setObject (so later references find it) and reads its body.
    ArchiveObjectTag readObjectTag();
    void setObject(std::uint32_t index, void* object);
    void* object(std::uint32_t index) const; // nullptr when never set

    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos == m_data.size(); }

private:
    std::uint64_t getLE(int n);
    void need(std::size_t n) const;
    std::uint64_t readLength(bool& wide);

    struct Slot {
        bool isClass = false;
        ArchiveClass cls; // the class itself, or the class of the object
        void* object = nullptr;
    };
    std::string_view m_data;
    std::size_t m_pos = 0;
    std::vector<Slot> m_slots = std::vector<Slot>(1); // index 0 is the null object
};

} // namespace platform
