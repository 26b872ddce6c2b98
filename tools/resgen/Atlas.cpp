/*
 * Collects named pictures, packs them into one texture and writes that texture with a property
 * list giving each frame's rectangle. Packing works on a list of placements that borrow names and
 * pictures from the frame map, so the map must not change while such a list is in use. Writing
 * packs first, paints the pictures at the chosen places, then describes the same places in the
 * list. The contact sheet takes a separate path: it ignores the packing and lays the frames out in
 * a labelled grid, in name order.
 */
#include "Atlas.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Transparent pixels between frames so that filtering never bleeds a neighbour in.
constexpr int kPadding = 2;

// Names are written as element text, not as attributes, so quotes can stay as they are.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

Atlas::Atlas(std::string name) : m_name(std::move(name)) {}

// `insert_or_assign` also suits a Canvas that has no default constructor, which `operator[]` would
// need.
void Atlas::add(const std::string& frameName, Canvas&& picture) {
    m_frames.insert_or_assign(frameName, std::move(picture));
}

// The pointer refers to the map's own picture. Adding other frames leaves it valid, since map
// nodes do not move; adding the same name again changes the picture behind it.
const Canvas* Atlas::find(const std::string& frameName) const {
    auto it = m_frames.find(frameName);
    return it == m_frames.end() ? nullptr : &it->second;
}

std::vector<std::string> Atlas::frameNames() const {
    std::vector<std::string> names;
    for (const auto& [name, picture] : m_frames) names.push_back(name);
    return names;
}

// Fills shelves from left to right and retries with doubled widths until the shape is acceptable.
// `width` and `height` are outputs only. Without frames the result is an empty list and a 64 x 64
// texture.
std::vector<Atlas::Placement> Atlas::pack(int& width, int& height) const {
    std::vector<Placement> order;
    for (const auto& [name, picture] : m_frames) order.push_back({&name, &picture, 0, 0});
    // Tallest first keeps the shelves tight; the name breaks ties so the layout never varies.
    std::sort(order.begin(), order.end(), [](const Placement& a, const Placement& b) {
        if (a.picture->height() != b.picture->height()) return a.picture->height() > b.picture->height();
        if (a.picture->width() != b.picture->width()) return a.picture->width() > b.picture->width();
        return *a.name < *b.name;
    });
    int widest = 1;
    for (const auto& p : order) widest = std::max(widest, p.picture->width() + kPadding);
    // The narrowest power-of-two width whose packed height does not exceed it.
    for (width = 64;; width *= 2) {
        // Skipping widths below the widest padded frame ensures that every frame fits on a shelf
        // of its own.
        if (width < widest) continue;
        int x = 0, y = 0, shelf = 0;
        for (auto& p : order) {
            // At width 64, two pictures 30 wide take 32 each and fill the shelf exactly; a third
            // starts the next one, 22 lower if the tallest on the shelf was 20.
            if (x + p.picture->width() + kPadding > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            p.x = x;
            p.y = y;
            x += p.picture->width() + kPadding;
            shelf = std::max(shelf, p.picture->height() + kPadding);
        }
        int used = y + shelf;
        // Rounds up to a power of two from 64: 65 used rows give 128.
        for (height = 64; height < used; height *= 2) {
        }
        // From 8192 on the width is accepted whatever the height, which ends the search. Each
        // retry overwrites all positions, so the list matches the width returned.
        if (height <= width || width >= 8192) return order;
    }
}

bool Atlas::write(const std::string& dir) const {
    int width = 0, height = 0;
    std::vector<Placement> placed = pack(width, height);
    Canvas texture(width, height);
    for (const auto& p : placed) texture.paint(*p.picture, p.x, p.y);
    if (!texture.writePng(dir + "/" + m_name + ".png")) return false;

    // The list is written in name order, independent of the packing order.
    std::sort(placed.begin(), placed.end(),
              [](const Placement& a, const Placement& b) { return *a.name < *b.name; });
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const auto& p : placed) {
        // Pictures are stored untrimmed and unrotated, so the offset is zero and the source size
        // equals the frame size.
        int w = p.picture->width(), h = p.picture->height();
        xml << "\t\t<key>" << xmlEscape(*p.name) << "</key>\n\t\t<dict>\n"
            << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << p.x << "," << p.y << "},{" << w << "," << h
            << "}}</string>\n"
            << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
            << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
            << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0},{" << w << "," << h << "}}</string>\n"
            << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << w << "," << h << "}</string>\n"
            << "\t\t</dict>\n";
    }
    xml << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
        << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
        << "\t\t<key>realTextureFileName</key>\n\t\t<string>" << m_name << ".png</string>\n"
        << "\t\t<key>size</key>\n\t\t<string>{" << width << "," << height << "}</string>\n"
        << "\t\t<key>textureFileName</key>\n\t\t<string>" << m_name << ".png</string>\n"
        << "\t</dict>\n</dict>\n</plist>\n";
    // Binary mode keeps the line ends as plain newlines on every platform.
    std::ofstream out(dir + "/" + m_name + ".plist", std::ios::binary);
    out << xml.str();
    return static_cast<bool>(out);
}

// With cell 128 and maxWidth 1000 the pitch is 136, giving at most 992 / 136 = 7 columns and a
// sheet 960 wide. At least one column is kept, even without frames or when a cell is wider than
// the limit.
bool Atlas::writeContactSheet(const std::string& path, int cell, int maxWidth) const {
    const int label = std::max(12, cell / 8);
    const int pitch = cell + 8;
    const int columns = std::max(1, std::min<int>(static_cast<int>(m_frames.size()), (maxWidth - 8) / pitch));
    const int rows = (static_cast<int>(m_frames.size()) + columns - 1) / columns;
    Canvas sheet(columns * pitch + 8, rows * (pitch + label) + 8);
    sheet.roundRect(0, 0, sheet.width(), sheet.height(), 0);
    sheet.fill(rgb(58, 63, 68));
    int i = 0;
    for (const auto& [name, picture] : m_frames) {
        // The integer division and remainder pick row and column: with 7 columns, frame 9 goes to
        // column 2 of row 1.
        const double x = 8 + (i % columns) * pitch, y = 8 + (i / columns) * (pitch + label);
        sheet.roundRect(x, y, cell, cell, 4);
        sheet.fill(rgb(78, 84, 90));
        // Large pictures shrink to the cell, small ones keep their size. A 256 x 128 picture in a
        // cell of 128 is halved and centred 32 pixels down.
        const double scale =
            std::min(1.0, std::min(double(cell) / picture.width(), double(cell) / picture.height()));
        sheet.paint(picture, x + (cell - picture.width() * scale) / 2,
                    y + (cell - picture.height() * scale) / 2, scale);
        // Long names keep their tail (the part that differs between frames).
        std::string shown = name.size() > 26 ? "\u2026" + name.substr(name.size() - 25) : name;
        sheet.text(shown, x + cell / 2.0, y + cell + label / 2.0 + 1, label * 0.72, rgb(230, 230, 230), cell,
                   false);
        ++i;
    }
    return sheet.writePng(path);
}
