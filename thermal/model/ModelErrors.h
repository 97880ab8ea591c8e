// Typed errors of the thermal model.
#pragma once

#include <stdexcept>
#include <string>

// The invalid-argument error that the framework's arrays raised for a bad index. Getters that
// have a neutral value for a bad index return it instead; see each accessor.
class CInvalidArgException : public std::out_of_range {
public:
    explicit CInvalidArgException(const std::string& what) : std::out_of_range(what) {}
};

// Raises CInvalidArgException naming the operation.
[[noreturn]] void ThrowInvalidArg(const char* operation);
