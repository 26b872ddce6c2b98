#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// The product library's sources, read as text so that tests can check the names they use.
class SourceFiles {
public:
    /// One string literal of a source text: its characters as written (escapes kept) and where
    /// its quotes stand.
    struct Literal {
        std::string text;
        size_t open = 0, close = 0;
    };

    /// The text of every .cpp and .h file under the library's source folders.
    static const std::vector<std::string>& texts();

    /// The string literals of a C++ text in order, outside comments and character literals.
    static std::vector<Literal> literals(const std::string& source);
};
