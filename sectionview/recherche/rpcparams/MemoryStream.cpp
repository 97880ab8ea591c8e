#include "sectionview/recherche/rpcparams/MemoryStream.h"

#include <algorithm>
#include <cstring>

int32_t MemoryStream::Write(const void* buffer, int32_t count) {
    if (count <= 0 || buffer == nullptr)
        return 0;
    const auto end = static_cast<std::size_t>(m_position) + static_cast<std::size_t>(count);
    if (end > m_data.size())
        m_data.resize(end);
    std::memcpy(m_data.data() + m_position, buffer, static_cast<std::size_t>(count));
    m_position = static_cast<int64_t>(end);
    return count;
}

int32_t MemoryStream::Read(void* buffer, int32_t count) {
    if (count <= 0 || buffer == nullptr)
        return 0;
    const auto n = static_cast<int32_t>(std::min<int64_t>(count, Remaining()));
    if (n > 0)
        std::memcpy(buffer, m_data.data() + m_position, static_cast<std::size_t>(n));
    m_position += n;
    return n;
}

void MemoryStream::SetPosition(int64_t position) { m_position = std::clamp<int64_t>(position, 0, GetSize()); }

void MemoryStream::Clear() {
    m_data.clear();
    m_position = 0;
}
