#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// The named fields of every wire record, so that records can be shown and read as JSON.
class RecordSchema {
public:
    /// How a field's bytes are read.
    enum class Kind { U8, I8, U32, I32, F32, F64, String, Record };

    /// One field: count > 1 makes it an array (for String, count is the field's width).
    struct Field {
        std::string name;
        size_t offset;
        Kind kind;
        size_t count;
        const RecordSchema* record;  ///< for Kind::Record
    };

    /// The record's name as in the code, for example "PDATA_POT".
    std::string name;
    /// Wire size in bytes.
    size_t size = 0;
    /// Named fields in wire order; padding is left out.
    std::vector<Field> fields;

    /// The schema of a record by name, or null.
    static const RecordSchema* find(const std::string& name);
};
