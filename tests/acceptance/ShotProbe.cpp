// Reads the screenshots of a played session for its checks: for each line "FILE LEFT TOP WIDTH
// HEIGHT" on standard input (pixels, from the top left) it prints the picture's size and the
// mean colour of that rectangle as "WIDTH HEIGHT R G B", or "error REASON".
#include <SDL_image.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface load(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return Surface(nullptr, SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

}  // namespace

int main() {
    std::map<std::string, Surface> pictures;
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
        if (found == pictures.end()) found = pictures.emplace(path, load(path)).first;
        SDL_Surface* picture = found->second.get();
        if (!picture) {
            std::cout << "error cannot read " << path << std::endl;
            continue;
        }
        double sum[3] = {};
        long count = 0;
        for (int y = std::max(top, 0); y < std::min(top + height, picture->h); ++y) {
            const auto* row = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch;
            for (int x = std::max(left, 0); x < std::min(left + width, picture->w); ++x, ++count)
                for (int c = 0; c < 3; ++c) sum[c] += row[x * 4 + c];
        }
        std::cout << picture->w << " " << picture->h;
        for (double s : sum) std::cout << " " << (count ? s / count : 0);
        std::cout << std::endl;
    }
    return 0;
}
