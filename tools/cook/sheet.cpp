/*
 * Turns an SVG sheet of symbols into one PNG per symbol and variant, plus an XML list of them.
 * Symbols are measured, packed onto pages and written as a temporary SVG; each page is rendered
 * once per variant, and the cells are cut out of the result. Rendering by the page spares starting
 * the renderer for each symbol. Symbols with wording vary by language, the others by palette.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>

#include "recipes.h"

namespace cook {
namespace {

constexpr float kDefaultDensity = 1.5f;  // pixels per canvas pixel
// Every filter and translucent group costs the renderer a layer as large as the page, so pages are kept small.
constexpr int kPageSide = 1024;
constexpr int kGutter = 2;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The node is only a handle into the source document, which must outlive the symbol. ReadSymbol
// sets the cell's size, LayOut its position.
struct Symbol {
    pugi::xml_node node;
    float left, top, width, height;  // its viewBox
    SDL_Rect cell;                   // its pixels on the page
};

struct Page {
    std::vector<Symbol> symbols;
    int width = 0;
    int height = 0;
};

// One way of rendering a symbol.
struct Variant {
    // Follows the symbol's id in the picture's name, so it must differ between the variants of one
    // symbol.
    std::string suffix;
    std::vector<std::string> options;
};

void Load(pugi::xml_document& document, const fs::path& path) {
    const std::string text = ReadFile(path);
    // Text made only of spaces is kept, since it can be a visible gap between two styled words.
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (result) return;
    const auto line = std::count(text.begin(), text.begin() + result.offset, '\n') + 1;
    throw std::runtime_error(fmt::format("{}:{}: {}", path.string(), line, result.description()));
}

Symbol ReadSymbol(pugi::xml_node node, float density) {
    Symbol symbol{node};
    // The numbers must be parted by white space: with commas, sscanf stops after the first one and
    // the symbol is refused.
    const int numbers = std::sscanf(node.attribute("viewBox").value(), "%f %f %f %f", &symbol.left, &symbol.top,
                                    &symbol.width, &symbol.height);
    if (!node.attribute("id") || numbers != 4 || symbol.width <= 0 || symbol.height <= 0) {
        throw std::runtime_error(fmt::format("symbol '{}' needs an id and a viewBox", node.attribute("id").value()));
    }
    // Rounded up to whole pixels: a width of 33 at density 1.5 is 49.5, so the cell gets 50.
    symbol.cell.w = static_cast<int>(std::ceil(symbol.width * density));
    symbol.cell.h = static_cast<int>(std::ceil(symbol.height * density));
    return symbol;
}

bool IsWorded(pugi::xml_node symbol) {
    return symbol.find_node([](pugi::xml_node node) { return node.attribute("systemLanguage"); });
}

std::vector<Variant> Languages() {
    std::vector<Variant> variants;
    for (const std::string code : {"en", "vi", "ja"}) variants.push_back({"@" + code, {"--accept-language", code}});
    return variants;
}

// `wanted` is "all", the name of one palette, or empty for the sheet's own colours.
std::vector<Variant> Palettes(const fs::path& art, const std::string& wanted) {
    // One variant without suffix or options, not an empty list, which would render nothing.
    if (wanted.empty()) return {Variant{}};
    std::vector<Variant> variants;
    // The set sorts the files, as a folder is walked in no particular order and the list's order
    // follows this one.
    for (const fs::path& file : std::set<fs::path>(fs::directory_iterator(art / "palettes"), {})) {
        if (wanted != "all" && wanted != file.stem()) continue;
        variants.push_back({"@" + file.stem().string(), {"--stylesheet", file}});
    }
    if (variants.empty()) throw std::runtime_error("there is no palette " + wanted);
    return variants;
}

// Fills shelves from the left and pages from the top. A symbol larger than a page gets one to itself.
std::vector<Page> LayOut(const std::vector<Symbol>& symbols) {
    std::vector<Page> pages;
    SDL_Point next{};
    for (Symbol symbol : symbols) {
        // A new shelf starts below the tallest cell so far. After a cell of 600 by 100, one 500
        // wide would end at 602 + 500 = 1102, past 1024, so it goes to x 0, y 102.
        if (!pages.empty() && next.x + symbol.cell.w > kPageSide) next = {0, pages.back().height + kGutter};
        // Tested after the shelf may have moved down, so it sees the final y: a cell 200 high at y
        // 900 opens a new page.
        if (pages.empty() || next.y + symbol.cell.h > kPageSide) {
            pages.emplace_back();
            next = {};
        }
        Page& page = pages.back();
        symbol.cell.x = next.x;
        symbol.cell.y = next.y;
        page.symbols.push_back(symbol);
        page.width = std::max(page.width, next.x + symbol.cell.w);
        page.height = std::max(page.height, next.y + symbol.cell.h);
        next.x += symbol.cell.w + kGutter;
    }
    return pages;
}

// Removing first replaces a value copied from the source; appending alone would leave the
// attribute twice, which is not valid XML.
void Put(pugi::xml_node node, const char* name, const auto& value) {
    node.remove_attribute(name);
    node.append_attribute(name) = value;
}

// The symbols are placed as copies, so that one may share its id with a paint.
void WritePage(const Page& page, pugi::xml_node sheet, pugi::xml_node paints, const fs::path& file) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_copy(sheet);
    root.prepend_copy(paints);
    root.remove_attribute("viewBox");
    Put(root, "width", page.width);
    Put(root, "height", page.height);
    Put(root, "font-family", "'M PLUS 2'");
    Put(root, "font-weight", "bold");
    for (const Symbol& symbol : page.symbols) {
        pugi::xml_node placed = root.append_copy(symbol.node);
        // A symbol is drawn only when something refers to it, while a nested svg is drawn where it
        // stands. The original symbols came along with the sheet's copy and stay undrawn.
        placed.set_name("svg");
        placed.remove_attribute("id");
        Put(placed, "x", symbol.cell.x);
        Put(placed, "y", symbol.cell.y);
        Put(placed, "width", symbol.cell.w);
        Put(placed, "height", symbol.cell.h);
        // Stretches the drawing over the rounded-up cell, 49.5 pixels to 50, where keeping its
        // proportions could leave a thin empty margin.
        Put(placed, "preserveAspectRatio", "none");
        // Clips what reaches beyond the viewBox, which would otherwise show up in a neighbour's
        // cell.
        Put(placed, "overflow", "hidden");
    }
    // Raw output adds no indentation, which could show as spaces within text.
    document.save_file(file.c_str(), "", pugi::format_raw);
}

Surface Render(const fs::path& svg, const Variant& variant) {
    // The picture lies beside the page under a fixed name, so each render overwrites the last; it
    // is loaded before this returns.
    const fs::path png = fs::path(svg).replace_extension("png");
    std::vector<std::string> command = {"rsvg-convert", "--output", png, svg};
    command.insert(command.end(), variant.options.begin(), variant.options.end());
    Run(command);
    const Surface loaded(IMG_Load(png.c_str()), SDL_FreeSurface);
    if (!loaded) throw std::runtime_error(SDL_GetError());
    // In this format the bytes lie in the order of SDL_Color's fields, which lets Cut read pixels
    // as that type.
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

// Clear pixels are black, and filtering would mix that into an edge: give them their most solid neighbour's colour.
void BleedEdges(std::vector<SDL_Color>& pixels, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            SDL_Color& pixel = pixels[y * width + x];
            if (pixel.a != 0) continue;
            SDL_Color best = pixel;
            for (int row = std::max(y - 1, 0); row <= std::min(y + 1, height - 1); ++row) {
                for (int column = std::max(x - 1, 0); column <= std::min(x + 1, width - 1); ++column) {
                    // Filled pixels keep alpha 0 and so are never picked as a source. The colour
                    // thus spreads by one pixel only, whatever the scan order, and a pixel with no
                    // visible neighbour stays as it was.
                    if (pixels[row * width + column].a > best.a) best = pixels[row * width + column];
                }
            }
            pixel = {best.r, best.g, best.b, 0};
        }
    }
}

void Cut(const SDL_Surface& page, const SDL_Rect& cell, const fs::path& file) {
    std::vector<SDL_Color> pixels;
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
        // Rows of four-byte pixels have no padding, so the page's width serves as the stride.
        const SDL_Color* row = static_cast<const SDL_Color*>(page.pixels) + y * page.w + cell.x;
        pixels.insert(pixels.end(), row, row + cell.w);
    }
    // Done on the cut-out cell, so that no colour comes in from outside it.
    BleedEdges(pixels, cell.w, cell.h);
    // The surface borrows the vector's memory, so `pixels` must outlive it.
    const Surface picture(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), cell.w, cell.h, 32,
                                                             cell.w * sizeof(SDL_Color), SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (IMG_SavePNG(picture.get(), file.c_str()) != 0) throw std::runtime_error(SDL_GetError());
}

void List(pugi::xml_node list, const std::string& name, const Symbol& symbol) {
    pugi::xml_node entry = list.append_child("picture");
    Put(entry, "name", name.c_str());
    // Sizes and pivot are in viewBox units, not pixels, so changing the density leaves them alone.
    Put(entry, "width", symbol.width);
    Put(entry, "height", symbol.height);
    // Where the viewBox's origin lies from its top left corner: "-16 -20 32 40" gives "16 20".
    // Subtracting from 0 avoids a "-0" when an edge is at 0.
    Put(entry, "pivot", fmt::format("{} {}", 0 - symbol.left, 0 - symbol.top).c_str());
    if (const auto slice = symbol.node.attribute("data-slice")) Put(entry, "slice", slice.value());
}

}  // namespace

void CookSheet(const fs::path& folder, const std::string& name, const fs::path& out) {
    // Left alone, the renderer spends two thirds of its time handing those layers back to the kernel.
    setenv("MALLOC_MMAP_MAX_", "0", 0);
    // The final 0 leaves a value that is already set. Run hands this environment on to the
    // renderer.
    setenv("MALLOC_TRIM_THRESHOLD_", "1000000000", 0);

    pugi::xml_document source, shared, pictures;
    Load(source, folder / (name + ".svg"));
    Load(shared, folder / "defs.svg");
    const pugi::xml_node sheet = source.document_element();
    const pugi::xml_node list = pictures.append_child("pictures");
    fs::create_directories(out / name);

    const ScratchFolder scratch;
    const auto cook = [&](const std::vector<Symbol>& symbols, const std::vector<Variant>& variants) {
        for (const Page& page : LayOut(symbols)) {
            WritePage(page, sheet, shared.document_element().child("defs"), scratch / "page.svg");
            for (const Variant& variant : variants) {
                const Surface rendered = Render(scratch / "page.svg", variant);
                for (const Symbol& symbol : page.symbols) {
                    const std::string picture = name + "/" + symbol.node.attribute("id").value() + variant.suffix;
                    // The program's main passes a fresh folder, so a picture found here was made
                    // in this run, and writing it again would lose the first.
                    if (fs::exists(out / (picture + ".png"))) throw std::runtime_error("two symbols are " + picture);
                    Cut(*rendered, symbol.cell, out / (picture + ".png"));
                    List(list, picture, symbol);
                }
            }
        }
    };

    std::vector<Symbol> worded, plain;
    const float density = sheet.attribute("data-density").as_float(kDefaultDensity);
    for (const pugi::xpath_node& found : sheet.select_nodes(".//symbol")) {
        (IsWorded(found.node()) ? worded : plain).push_back(ReadSymbol(found.node(), density));
    }
    // Worded symbols get no palettes and plain ones no languages, so the two never multiply. Each
    // group has its own pages, as a page is rendered in all its variants.
    cook(worded, Languages());
    cook(plain, Palettes(folder, sheet.attribute("data-palettes").value()));
    if (!pictures.save_file((out / (name + ".xml")).c_str(), "  ")) throw std::runtime_error("cannot write its list");
}

}  // namespace cook
