#pragma once

#include <string>
#include <vector>

/// The product library's sources, read as text so that tests can check the names they use.
class SourceFiles {
public:
    /// The text of every .cpp and .h file under the library's source folders.
    static const std::vector<std::string>& texts();
};
