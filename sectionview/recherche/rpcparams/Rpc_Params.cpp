#include "sectionview/recherche/rpcparams/Rpc_Params.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

constexpr int32_t kHeaderLength = 12;
constexpr int32_t kBodyHead = 8;   // user value and count
constexpr int32_t kEntryLength = 12;

[[noreturn]] void failedCondition(const char* condition) {
    std::fprintf(stderr, "RPC_Array: assertion failed: %s\n", condition);
    std::abort();
}

void putU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putI32(uint8_t* p, int32_t v) { putU32(p, static_cast<uint32_t>(v)); }
int32_t getI32(const uint8_t* p) { return static_cast<int32_t>(getU32(p)); }

// The plain values as the image holds them: little-endian whatever the host.
void toLittleEndian(uint8_t* out, const void* value, std::size_t size) {
    std::memcpy(out, value, size);
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(out, out + size);
}

void fromLittleEndian(void* value, const uint8_t* in, std::size_t size) {
    std::memcpy(value, in, size);
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(static_cast<uint8_t*>(value), static_cast<uint8_t*>(value) + size);
}

} // namespace

const CParam g_notFoundParam = [] {
    CParam p;
    p.SetValid(false);
    return p;
}();

// ---- CParam ----

CParam::CParam() { Reset(); }

CParam::~CParam() { Reset(); }

CParam::CParam(const CParam& other) { *this = other; }

CParam& CParam::operator=(const CParam& other) {
    if (this == &other)
        return *this;
    m_iType = other.m_iType;
    m_iId = other.m_iId;
    m_iValue = other.m_iValue;
    m_dValue = other.m_dValue;
    m_byValue = other.m_byValue;
    m_pData.reset();
    m_iLength = 0;
    if (other.m_pData && other.m_iLength > 0)
        storeData(other.m_pData.get(), other.m_iLength);
    return *this;
}

void CParam::Reset() {
    m_iType = None;
    m_iId = 0;
    m_iLength = 0;
    m_iValue = 0;
    m_dValue = 0.0;
    m_byValue = 0;
    m_pData.reset();
    m_bValid = true;
}

void CParam::storeData(const void* bytes, int32_t length) {
    m_pData.reset();
    m_iLength = 0;
    if (length <= 0 || bytes == nullptr)
        return;
    m_pData = std::make_unique<uint8_t[]>(static_cast<std::size_t>(length));
    std::memcpy(m_pData.get(), bytes, static_cast<std::size_t>(length));
    m_iLength = length;
}

void CParam::SetInt(int32_t value, int32_t id) {
    Reset();
    m_iValue = value;
    m_iType = Int;
    m_iId = id;
}

void CParam::SetDouble(double value, int32_t id) {
    Reset();
    m_dValue = value;
    m_iType = Double;
    m_iId = id;
}

void CParam::SetByte(uint8_t value, int32_t id) {
    Reset();
    m_byValue = value;
    m_iType = Byte;
    m_iId = id;
}

void CParam::SetData(int32_t length, const void* bytes, int32_t id) {
    Reset();
    storeData(bytes, length);
    m_iType = Data;
    m_iId = id;
}

void CParam::SetString(std::string_view bytes, int32_t id) {
    std::string withZero(bytes);
    withZero.push_back('\0');
    SetData(static_cast<int32_t>(withZero.size()), withZero.data(), id);
}

void CParam::SetWString(std::u16string_view text, int32_t id) {
    std::vector<uint8_t> bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (char16_t u : text) {
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    SetData(static_cast<int32_t>(bytes.size()), bytes.data(), id);
    m_iType = WString;
}

void CParam::SetTypeAndId(int32_t kind, int32_t id) {
    m_iType = kind;
    m_iId = id;
}

void CParam::SetValue(const void* bytes, int32_t length, int32_t kind) {
    m_iType = kind;
    const auto* in = static_cast<const uint8_t*>(bytes);
    const auto n = [&](std::size_t size) { return std::min<std::size_t>(size, length > 0 ? std::size_t(length) : 0); };
    uint8_t scratch[8] = {};
    switch (kind) {
    case Int:
        if (in)
            std::memcpy(scratch, in, n(4));
        fromLittleEndian(&m_iValue, scratch, 4);
        break;
    case Double:
        if (in)
            std::memcpy(scratch, in, n(8));
        fromLittleEndian(&m_dValue, scratch, 8);
        break;
    case Byte:
        if (in && length > 0)
            m_byValue = in[0];
        break;
    case Data:
    case WString:
        storeData(bytes, length);
        break;
    default:
        break;
    }
}

int32_t CParam::GetData(const uint8_t*& data) const {
    data = m_pData.get();
    return m_pData ? m_iLength : 0;
}

std::string CParam::GetString() const {
    if (!m_pData || m_iLength <= 0)
        return {};
    const auto* begin = reinterpret_cast<const char*>(m_pData.get());
    const auto* end = std::find(begin, begin + m_iLength, '\0');
    return std::string(begin, end);
}

std::u16string CParam::GetWString() const {
    std::u16string out;
    if (!m_pData)
        return out;
    for (int32_t i = 0; i + 1 < m_iLength; i += 2) {
        const auto u = static_cast<char16_t>(m_pData[i] | m_pData[i + 1] << 8);
        if (u == 0)
            break;
        out.push_back(u);
    }
    return out;
}

int32_t CParam::CopyValue(void* buffer, int32_t size) const {
    int32_t count = 0;
    switch (m_iType) {
    case Int: count = 4; break;
    case Double: count = 8; break;
    case Byte: count = 1; break;
    case Data:
    case WString: count = m_pData ? m_iLength : 0; break;
    default: return 0;
    }
    if (buffer == nullptr)
        return count;
    if (size < count)
        return -1;
    auto* out = static_cast<uint8_t*>(buffer);
    switch (m_iType) {
    case Int: toLittleEndian(out, &m_iValue, 4); break;
    case Double: toLittleEndian(out, &m_dValue, 8); break;
    case Byte: out[0] = m_byValue; break;
    default:
        if (count > 0)
            std::memcpy(out, m_pData.get(), static_cast<std::size_t>(count));
        break;
    }
    return count;
}

// ---- RPC_Array ----

RPC_Array::RPC_Array(uint32_t capacity, uint32_t growBy) : m_uiGrowBy(growBy) {
    if (capacity > 0) {
        m_pData = new CParam[capacity];
        m_uiCapacity = capacity;
    }
}

RPC_Array::~RPC_Array() { Clear(); }

CParam& RPC_Array::GetAt(uint32_t uiIndex) {
    if (!(NULL != m_pData && uiIndex < m_uiCount))
        failedCondition("NULL != m_pData && uiIndex < m_uiCount");
    return m_pData[uiIndex];
}

const CParam& RPC_Array::GetAt(uint32_t uiIndex) const { return const_cast<RPC_Array*>(this)->GetAt(uiIndex); }

bool RPC_Array::InsertAt(uint32_t position, const CParam& param) {
    if (!(position <= m_uiCount))
        failedCondition("uiPosition <= m_uiCount");
    if (m_uiCount == m_uiCapacity) {
        const uint32_t capacity = m_uiCapacity + std::max<uint32_t>(m_uiGrowBy, 1);
        auto* grown = new CParam[capacity];
        for (uint32_t i = 0; i < position; ++i)
            grown[i] = m_pData[i];
        grown[position] = param;
        for (uint32_t i = position; i < m_uiCount; ++i)
            grown[i + 1] = m_pData[i];
        delete[] m_pData;
        m_pData = grown;
        m_uiCapacity = capacity;
    } else {
        for (uint32_t i = m_uiCount; i > position; --i)
            m_pData[i] = m_pData[i - 1];
        m_pData[position] = param;
    }
    ++m_uiCount;
    return true;
}

void RPC_Array::Clear() {
    delete[] m_pData;
    m_pData = nullptr;
    m_uiCount = 0;
    m_uiCapacity = 0;
}

// ---- CRpcParams ----

CRpcParams::CRpcParams() = default;

CRpcParams::~CRpcParams() { Clear(); }

void CRpcParams::clearParams() {
    for (uint32_t i = 0; i < m_params.GetCount(); ++i)
        m_params.GetAt(i).Reset();
    m_params.Clear();
    m_iCount = 0;
}

void CRpcParams::Clear() {
    m_iLastError = NoError;
    m_iUserValue = 0;
    clearParams();
    m_pImage.reset();
    m_iImageLength = 0;
}

CParam& CRpcParams::AddParam() {
    m_params.Append(CParam());
    ++m_iCount;
    return m_params.GetAt(m_params.GetCount() - 1);
}

const CParam& CRpcParams::FindParam(int32_t id) const {
    for (uint32_t i = 0; i < m_params.GetCount(); ++i)
        if (m_params.GetAt(i).GetId() == id)
            return m_params.GetAt(i);
    return g_notFoundParam;
}

void CRpcParams::AddObject(const RpcReadWrite& object, int32_t id) {
    MemoryStream stream;
    object.Write(stream);
    AddParam().SetData(static_cast<int32_t>(stream.GetSize()), stream.Memory(), id);
}

int32_t CRpcParams::Serialize(uint8_t* buffer, int32_t size) {
    if (buffer != nullptr) {
        if (size < m_iImageLength) {
            m_iLastError = BufferTooSmall;
            return -1;
        }
        if (!m_pImage) {
            m_iLastError = NoImage;
            return -2;
        }
        const int32_t length = m_iImageLength;
        std::memcpy(buffer, m_pImage.get(), static_cast<std::size_t>(length));
        m_pImage.reset();
        m_iImageLength = 0;
        return length;
    }

    const uint32_t n = m_params.GetCount();
    int64_t values = 0;
    for (uint32_t i = 0; i < n; ++i)
        values += m_params.GetAt(i).CopyValue(nullptr, 0);
    const int64_t total = kHeaderLength + kBodyHead + int64_t(kEntryLength) * n + values;
    m_pImage.reset();
    m_iImageLength = 0;
    if (total > std::numeric_limits<int32_t>::max()) {
        m_iLastError = NoMemory;
        return -4;
    }
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[static_cast<std::size_t>(total)]);
    if (!image) {
        m_iLastError = NoMemory;
        return -4;
    }
    uint8_t* p = image.get();
    putI32(p, static_cast<int32_t>(total));
    const auto version = static_cast<float>(m_iVersion);
    toLittleEndian(p + 4, &version, 4);
    std::memset(p + 8, 0, 4);
    putI32(p + 12, m_iUserValue);
    putI32(p + 16, m_iCount);
    uint8_t* entry = p + 20;
    uint8_t* value = entry + std::size_t(kEntryLength) * n;
    for (uint32_t i = 0; i < n; ++i, entry += kEntryLength) {
        const CParam& param = m_params.GetAt(i);
        const int32_t length = param.CopyValue(nullptr, 0);
        putI32(entry, param.GetType());
        putI32(entry + 4, param.GetId());
        putI32(entry + 8, length);
        param.CopyValue(value, length);
        value += length;
    }
    m_pImage = std::move(image);
    m_iImageLength = static_cast<int32_t>(total);
    return m_iImageLength;
}

bool CRpcParams::Deserialize(MemoryStream& source) {
    clearParams();
    const int64_t start = source.GetPosition();
    const int64_t available = source.Remaining();
    const uint8_t* image = source.Memory() + start;

    auto refuse = [&](int32_t code) {
        m_iLastError = code;
        return false;
    };
    if (available < kHeaderLength)
        return refuse(BadImage);
    const int32_t total = getI32(image);
    if (total < 0)
        return refuse(NegativeLength);
    if (total < kHeaderLength + kBodyHead || total > available)
        return refuse(BadImage);
    float version = 0.0f;
    fromLittleEndian(&version, image + 4, 4);
    if (!std::isfinite(version))
        return refuse(BadImage);
    const double rounded = std::trunc(double(version) + 0.5);
    m_iVersion = rounded >= 2147483647.0 ? std::numeric_limits<int32_t>::max()
                 : rounded <= -2147483648.0 ? std::numeric_limits<int32_t>::min()
                                            : static_cast<int32_t>(rounded);

    m_iUserValue = getI32(image + 12);
    const int32_t count = getI32(image + 16);
    if (count < 0)
        return refuse(NegativeCount);
    const int64_t afterHead = int64_t(total) - kHeaderLength - kBodyHead;
    if (int64_t(count) * kEntryLength > afterHead)
        return refuse(BadImage);
    const uint8_t* directory = image + kHeaderLength + kBodyHead;
    int64_t values = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t length = getI32(directory + std::size_t(i) * kEntryLength + 8);
        if (length < 0)
            return refuse(BadImage);
        values += length;
    }
    if (values != afterHead - int64_t(count) * kEntryLength)
        return refuse(BadImage);

    const uint8_t* value = directory + std::size_t(count) * kEntryLength;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* e = directory + std::size_t(i) * kEntryLength;
        CParam& param = AddParam();
        param.SetTypeAndId(getI32(e), getI32(e + 4));
        const int32_t length = getI32(e + 8);
        param.SetValue(value, length, param.GetType());
        value += length;
    }
    source.SetPosition(start + total);
    return true;
}
