#pragma once

#include <memory>
#include <vector>

#include "engine/render/output/device.h"

namespace engine {

// Where a bitmap lies on a texture. Without a texture there is nothing to draw.
struct Region {
    Texture* texture = nullptr;
    glm::vec2 origin{0}, extent{0};  // texture coordinates
};

// Packs bitmaps onto a few large textures, so that many different pictures share one draw call.
class Atlas {
public:
    explicit Atlas(Device& device);
    ~Atlas();

    Region Add(const Bitmap& bitmap);
    // A white patch, on `preferred` if that is a shared page: plain colour then breaks no batch.
    Region White(const Texture* preferred);
    // Ends the life of every region. The pages are written over, not made anew: drivers are slow to make textures and
    // slower to free them.
    void Clear();

private:
    struct Page;
    Page& AddPage();

    Device& device_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::unique_ptr<Texture>> blanks_;
    std::vector<std::unique_ptr<Texture>> singles_;  // bitmaps too large to share a page
};

}  // namespace engine
