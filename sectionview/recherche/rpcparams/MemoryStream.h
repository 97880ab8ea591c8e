// The byte streams the parameter images travel in: a sink that takes bytes, and a growable memory
// block with a read/write position, as the host's component library offers them.
#pragma once

#include <cstdint>
#include <vector>

class Stream {
public:
    virtual ~Stream() = default;
    // Appends count bytes at the position; returns the count written.
    virtual int32_t Write(const void* buffer, int32_t count) = 0;
};

class MemoryStream : public Stream {
public:
    int32_t Write(const void* buffer, int32_t count) override;
    // Copies up to count bytes from the position onwards; returns how many there were.
    int32_t Read(void* buffer, int32_t count);

    int64_t GetSize() const { return static_cast<int64_t>(m_data.size()); }
    int64_t GetPosition() const { return m_position; }
    // Clamped to 0 .. size.
    void SetPosition(int64_t position);
    int64_t Remaining() const { return GetSize() - m_position; }
    const uint8_t* Memory() const { return m_data.data(); }
    void Clear();

private:
    std::vector<uint8_t> m_data;
    int64_t m_position = 0;
};
