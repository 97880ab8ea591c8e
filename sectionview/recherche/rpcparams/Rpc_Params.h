// Typed, numbered values with a binary image, shared with the host modules: a record puts its
// fields into a CRpcParams under fixed ids, writes the image, and the reader takes them back by id.
//
// Image (little-endian): int32 total length, float32 version, byte 0, 3 padding bytes, int32 user
// value, int32 count n, n directory entries (int32 kind, id, value length), then the values.
#pragma once

#include "sectionview/recherche/rpcparams/MemoryStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Records that write themselves as an image and read themselves back.
class RpcReadWrite {
public:
    virtual ~RpcReadWrite() = default;
    virtual void Write(Stream& sink) const = 0;
    virtual bool Read(MemoryStream& source) = 0;
};

class CParam {
public:
    enum Kind : int32_t { None = 0, Int = 1, Double = 2, Byte = 3, Data = 4, WString = 5 };

    CParam();
    ~CParam();
    CParam(const CParam& other);
    // Copies kind, id, length, the plain values and the data; m_bValid stays the target's.
    CParam& operator=(const CParam& other);

    void Reset();
    void SetInt(int32_t value, int32_t id);
    void SetDouble(double value, int32_t id);
    void SetByte(uint8_t value, int32_t id);
    void SetData(int32_t length, const void* bytes, int32_t id);
    // The bytes and a terminating zero byte.
    void SetString(std::string_view bytes, int32_t id);
    // The code units (little-endian) and a terminating zero unit.
    void SetWString(std::u16string_view text, int32_t id);
    void SetTypeAndId(int32_t kind, int32_t id);
    // The reader's setter: kind, then the value from at most length bytes.
    void SetValue(const void* bytes, int32_t length, int32_t kind);

    int32_t GetInt() const { return m_iValue; }
    double GetDouble() const { return m_dValue; }
    uint8_t GetByte() const { return m_byValue; }
    int32_t GetData(const uint8_t*& data) const;
    std::string GetString() const;
    std::u16string GetWString() const;
    // The value's byte count by kind; with a null buffer just the count, with a smaller buffer -1.
    int32_t CopyValue(void* buffer, int32_t size) const;

    int32_t GetType() const { return m_iType; }
    int32_t GetId() const { return m_iId; }
    int32_t GetLength() const { return m_iLength; }
    bool IsValid() const { return m_bValid; }
    void SetValid(bool valid) { m_bValid = valid; }

private:
    void storeData(const void* bytes, int32_t length);

    int32_t m_iType = None;
    int32_t m_iId = 0;
    bool m_bValid = true;
    std::unique_ptr<uint8_t[]> m_pData;
    int32_t m_iLength = 0;
    int32_t m_iValue = 0;
    double m_dValue = 0.0;
    uint8_t m_byValue = 0;
};

// The parameter that FindParam answers when no parameter has the id: kind 0, values 0, not valid.
extern const CParam g_notFoundParam;

// Growable array of parameters; index and position faults stop the program.
class RPC_Array {
public:
    RPC_Array(uint32_t capacity, uint32_t growBy);
    ~RPC_Array();
    RPC_Array(const RPC_Array&) = delete;
    RPC_Array& operator=(const RPC_Array&) = delete;

    CParam& GetAt(uint32_t uiIndex);
    const CParam& GetAt(uint32_t uiIndex) const;
    bool InsertAt(uint32_t position, const CParam& param);
    bool Append(const CParam& param) { return InsertAt(m_uiCount, param); }
    void Clear();

    uint32_t GetCount() const { return m_uiCount; }
    uint32_t GetCapacity() const { return m_uiCapacity; }

private:
    CParam* m_pData = nullptr;
    uint32_t m_uiCount = 0;
    uint32_t m_uiCapacity = 0;
    uint32_t m_uiGrowBy = 0;
};

class CRpcParams {
public:
    // Codes left in m_iLastError.
    enum Error : int32_t {
        NoError = 0,
        NoMemory = 5,        // image could not be built
        BufferTooSmall = 6,
        NoImage = 7,         // copy without a size query
        NegativeLength = 8,
        NegativeCount = 9,
        BadImage = 10,       // lengths that do not fit each other or the bytes available
    };

    CRpcParams();
    ~CRpcParams();
    CRpcParams(const CRpcParams&) = delete;
    CRpcParams& operator=(const CRpcParams&) = delete;

    void Clear();
    CParam& AddParam();
    const CParam& FindParam(int32_t id) const;
    void AddObject(const RpcReadWrite& object, int32_t id);
    // Null buffer: builds and holds the image, returns its length (-4 without memory).
    // With a buffer: copies the held image out and releases it (-1 too small, -2 none held).
    int32_t Serialize(uint8_t* buffer, int32_t size);
    // Reads one image at the stream's position into the list. A refused image leaves the list
    // without parameters and the stream where it was; a read one moves the stream past it.
    bool Deserialize(MemoryStream& source);

    int32_t GetVersion() const { return m_iVersion; }
    void SetVersion(int32_t version) { m_iVersion = version; }
    int32_t GetUserValue() const { return m_iUserValue; }
    void SetUserValue(int32_t value) { m_iUserValue = value; }
    int32_t GetCount() const { return m_iCount; }
    const CParam& GetAt(uint32_t index) const { return m_params.GetAt(index); }
    int32_t GetLastError() const { return m_iLastError; }
    uint32_t GetCapacity() const { return m_params.GetCapacity(); }

private:
    void clearParams();

    RPC_Array m_params{0, 128};
    int32_t m_iLastError = 0;
    int32_t m_iUserValue = 0;
    int32_t m_iVersion = 0;
    int32_t m_iCount = 0;
    std::unique_ptr<uint8_t[]> m_pImage;
    int32_t m_iImageLength = 0;
};
