// The GAEB 2000 tender file as the library builds it: keyword blocks "#begin[Name]" ... "#end[Name]"
// with values "[Key]value[end]" in Windows-1252, collected per instance and written at closing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gaeb2000 {

enum : int32_t {
    kOk = 0,
    kRefused = -1,      // record out of order or with a bad value
    kNoRecord = -2,
    kTextUnreadable = -3,
    kWriteFailed = -10,
};

struct Block {
    struct Entry {
        std::string key, value;       // a value entry
        std::unique_ptr<Block> block; // or a nested block
    };
    std::string name;
    std::vector<Entry> entries;
    Block* add(const std::string& blockName);
    void set(const std::string& key, const std::string& value);
};

class Export {
public:
    explicit Export(std::string path);
    // Passes one record of the given kind (see gaeb2.h); the record's texts are Windows-1252.
    int32_t data(int32_t kind, const void* record);
    // Writes the file.
    int32_t close();
    // The file text as it stands (Windows-1252, CR LF), with the trailer of block and value counts.
    std::string fileText() const;

private:
    int32_t gaebInfo(const char* const* t);
    int32_t projInfo(const char* const* t);
    int32_t vergabe(const char* dp);
    int32_t lv();
    int32_t lvInfo(const char* const* t);
    int32_t lvGlied(const char* const* t);
    int32_t hinweis(const void* block);
    int32_t lvBereich(int32_t level, const char* part, const char* title);
    int32_t position(const void* record);
    int32_t extDat(int32_t more, const char* file, const char* description);
    int32_t description(Block* owner, const void* block, bool needShort);
    Block* currentParent();

    std::string path_;
    Block root_;
    Block *info_ = nullptr, *prj_ = nullptr, *vergabe_ = nullptr, *lv_ = nullptr, *lvInfo_ = nullptr;
    std::string currency_, currencyName_;
    std::vector<int> levelWidths_;
    int positionWidth_ = 0;
    bool indexSeen_ = false;
    struct Section {
        Block* block;
        std::string oz;
    };
    std::vector<Section> sections_;
    Block* attachTo_ = nullptr; // item whose attachment records are expected
};

} // namespace gaeb2000
