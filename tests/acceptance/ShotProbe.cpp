// Reads the screenshots of a played session for its checks: for each line "FILE LEFT TOP WIDTH
// HEIGHT" on standard input (pixels, from the top left) it prints the picture's size and the
// mean colour of that rectangle as "WIDTH HEIGHT R G B", or "error REASON".
#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "engine/backend/ImageFile.h"

int main() {
    std::map<std::string, engine::Image> pictures;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string path;
        int left = 0, top = 0, width = 0, height = 0;
        if (!(in >> path >> left >> top >> width >> height)) {
            std::cout << "error bad request" << std::endl;
            continue;
        }
        auto found = pictures.find(path);
        if (found == pictures.end()) {
            engine::Image loaded;
            engine::decodeImageFile(path, loaded);
            found = pictures.emplace(path, std::move(loaded)).first;
        }
        const engine::Image& picture = found->second;
        if (!picture.valid()) {
            std::cout << "error cannot read " << path << std::endl;
            continue;
        }
        double sum[3] = {};
        long count = 0;
        for (int y = std::max(top, 0); y < std::min(top + height, picture.height); ++y) {
            const uint8_t* row = picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4;
            for (int x = std::max(left, 0); x < std::min(left + width, picture.width); ++x, ++count)
                for (int c = 0; c < 3; ++c) sum[c] += row[x * 4 + c];
        }
        std::cout << picture.width << " " << picture.height;
        for (double s : sum) std::cout << " " << (count ? s / count : 0);
        std::cout << std::endl;
    }
    return 0;
}
