#include "playtest/layout.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ranges>
#include <vector>

#include "engine/core/format.h"
#include "engine/data/parse.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/animator.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/overlay.h"
#include "engine/ui/widget.h"
#include "platform/log.h"
#include "shell/first_run/overlay.h"
#include "shell/profile_notice.h"

namespace playtest {
namespace {

using namespace engine;

constexpr float kSlack = 2;            // canvas pixels that a measure may be off by
constexpr float kFaded = 0.1f;         // less opaque than this, a thing is not seen
constexpr float kSolidPicture = 0.3f;  // a picture at least this opaque covers what is behind it
constexpr float kSolidColour = 0.9f;   // a plain colour less opaque than this is a shade
constexpr float kEdge = 4;             // canvas pixels: a text nearer the edge than this runs into it
constexpr std::string_view kKit = "templates/kit/";

// Canvas pixels from the bottom left, y up.
Vec2 OnCanvas(const Object& object, Vec2 local) {
    return Vec2(object.pose().Apply({local, 0})) * kPixelsPerUnit + kCanvasSize / 2.f;
}

Rect OnCanvas(const Object& object, const Rect& local) {
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2 corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        bounds.min = glm::min(bounds.min, OnCanvas(object, corner));
        bounds.max = glm::max(bounds.max, OnCanvas(object, corner));
    }
    return bounds;
}

Rect Intersection(const Rect& a, const Rect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

bool Overlap(const Rect& a, const Rect& b) {
    const Vec2 common = Intersection(a, b).size();
    return common.x > kSlack && common.y > kSlack;
}

bool Within(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool IsWithin(const Object* inner, const Object& outer) {
    while (inner != nullptr && inner != &outer) inner = inner->parent();
    return inner != nullptr;
}

bool IsOverlay(const Object& object) {
    for (const Object* above = &object; above != nullptr; above = above->parent())
        if (above->TryGet<Overlay>() != nullptr) return true;
    return false;
}

// The kit's templates serve every screen, so a fault is the screen's that uses them.
const Location& PlaceInData(const Object& object) {
    const Object* placed = &object;
    while (placed->parent() != nullptr && placed->placedAt.file.str().find(kKit) != std::string::npos)
        placed = placed->parent();
    return placed->placedAt;
}

// A full screen of shade that takes the presses: a popup's or a dimmer's, or an ad's card, whose picture hides all
// behind it. What lies behind it is not being read.
bool IsShade(const DrawItem& item) {
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    const Object& object = item.graphic->object();
    if (image == nullptr || object.TryGet<Blocker>() == nullptr) return false;
    if (image->picture() && item.opacity * image->color.a < kSolidColour) return false;
    return Within({Vec2(0), kCanvasSize}, OnCanvas(object, object.rect()));
}

struct Reading {
    Text* text;
    std::size_t order;   // in the drawing order
    const Object* clip;  // what it scrolls with, if anything
    std::string words;   // without markup
    Rect box;            // canvas pixels; a side of length 0 sets no limit
    std::vector<Rect> lines;
    Rect ink;
};

struct Cover {
    const Object* object;
    std::size_t order;
    Rect area;
    bool solid;          // opaque enough to hide a text whole
    const Object* clip;  // what it scrolls with, if anything
};

std::optional<Rect> ClipOf(const DrawItem& item) {
    if (item.clip == nullptr) return std::nullopt;
    return OnCanvas(*item.clip, item.clip->rect());
}

std::optional<Reading> Read(const DrawItem& item, std::size_t order) {
    auto* text = dynamic_cast<Text*>(item.graphic);
    if (text == nullptr || item.opacity * text->color.a < kFaded) return std::nullopt;
    Reading reading{text, order, item.clip, text->plainText()};
    if (reading.words.find_first_not_of(" \n\t") == std::string::npos) return std::nullopt;
    const Object& object = text->object();
    reading.box = OnCanvas(object, object.rect());
    reading.ink = {Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec4& line : text->layout().lineBoxes) {
        if (line.z <= line.x) continue;
        const Rect local{object.rect().min + Vec2(line.x, line.y), object.rect().min + Vec2(line.z, line.w)};
        reading.lines.push_back(OnCanvas(object, local));
        reading.ink.min = glm::min(reading.ink.min, reading.lines.back().min);
        reading.ink.max = glm::max(reading.ink.max, reading.lines.back().max);
    }
    // What lies wholly off the canvas, as a pager's other pages do, is not shown.
    if (reading.lines.empty() || !Overlap(reading.ink, {Vec2(0), kCanvasSize})) return std::nullopt;
    // What a scroll view holds may be scrolled out of sight at any time.
    if (const auto clip = ClipOf(item); clip && !Within(reading.ink, *clip)) return std::nullopt;
    return reading;
}

std::optional<Cover> CoverOf(const DrawItem& item, std::size_t order) {
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    if (image == nullptr || image->additive || IsOverlay(image->object())) return std::nullopt;
    const float opacity = item.opacity * image->color.a;
    if (opacity < (image->picture() ? kSolidPicture : kSolidColour)) return std::nullopt;
    Cover cover{&image->object(), order, OnCanvas(image->object(), image->area()), opacity >= kSolidColour, item.clip};
    if (const auto clip = ClipOf(item)) cover.area = Intersection(cover.area, *clip);
    return cover;
}

bool Overlaps(const Reading& reading, const Rect& area) {
    return std::ranges::any_of(reading.lines, [&](const Rect& line) { return Overlap(line, area); });
}

std::string Quoted(const Reading& reading) {
    std::string words;
    for (const std::string_view word : Words(reading.words)) words += Format("{}{}", words.empty() ? "" : " ", word);
    return Format("\"{}\"", words);
}

// The faults of one text, each without its place.
std::vector<std::string> FaultsOf(const Reading& reading, const std::vector<Reading>& readings,
                                  const std::vector<Cover>& covers, bool scrolled) {
    std::vector<std::string> faults;
    const std::string quoted = Quoted(reading);
    if (reading.words.find("  ") != std::string::npos)
        faults.push_back(Format("\"{}\" has two blanks in a row", reading.words));

    const Vec2 room = reading.box.size();
    const bool wide = reading.ink.min.x < reading.box.min.x - kSlack || reading.ink.max.x > reading.box.max.x + kSlack;
    const bool tall = reading.ink.min.y < reading.box.min.y - kSlack || reading.ink.max.y > reading.box.max.y + kSlack;
    if ((room.x > 0 && wide) || (room.y > 0 && tall)) faults.push_back(quoted + " leaves its box");
    if (!Within(reading.ink, {Vec2(kEdge + kSlack), kCanvasSize - kEdge - kSlack}))
        faults.push_back(quoted + " runs into the canvas's edge");

    const Object& object = reading.text->object();
    if (IsOverlay(object)) return faults;
    for (const Reading& other : readings) {
        if (other.order >= reading.order || IsOverlay(other.text->object())) continue;
        const bool touch = std::ranges::any_of(reading.lines, [&](const Rect& line) { return Overlaps(other, line); });
        const Location& where = PlaceInData(other.text->object());
        if (touch)
            faults.push_back(Format("{} overlaps {}, of {}:{}", quoted, Quoted(other), where.file.str(), where.line));
    }
    for (const Cover& cover : covers) {
        if (cover.order <= reading.order || IsWithin(cover.object, object) || !Overlaps(reading, cover.area)) continue;
        // A list that is scrolled by hand passes under what stands still around it.
        if (scrolled && reading.clip != nullptr && cover.clip != reading.clip) continue;
        faults.push_back(Format("{} is covered by {}", quoted, cover.object->path()));
    }
    return faults;
}

// The notice of the saved progress stands over every screen, so it may cover nothing that a screen shows.
const ProfileNotice* NoticeIn(World& world) {
    for (const auto& child : world.root().children())
        if (const auto* notice = child->TryGet<ProfileNotice>(); notice != nullptr && child->active()) return notice;
    return nullptr;
}

std::vector<std::string> WhatTheNoticeCovers(const std::vector<DrawItem>& order, std::size_t front,
                                             const std::vector<Reading>& readings, const std::vector<Cover>& covers,
                                             const Object& notice, bool scrolled) {
    std::vector<std::string> faults;
    for (const Cover& cover : covers) {
        if (!IsWithin(cover.object, notice)) continue;
        for (const Reading& reading : readings) {
            if (reading.order > cover.order || IsWithin(&reading.text->object(), notice)) continue;
            // A list that is scrolled by hand passes under what stands still around it.
            if (!Overlaps(reading, cover.area) || (scrolled && reading.clip != nullptr)) continue;
            const Location& where = PlaceInData(reading.text->object());
            faults.push_back(
                Format("the profile's notice covers {}, of {}:{}", Quoted(reading), where.file.str(), where.line));
        }
        for (std::size_t i = front; i < cover.order; ++i) {
            const Object& object = order[i].graphic->object();
            if (object.TryGet<Button>() == nullptr || IsWithin(&object, notice) || order[i].opacity < kFaded) continue;
            if (scrolled && order[i].clip != nullptr) continue;
            // A press anywhere on the screen, as the ready pause takes it, still reaches it around the notice.
            const Rect area = OnCanvas(object, object.rect());
            if (!Overlap(area, cover.area) || Within({Vec2(0), kCanvasSize}, area)) continue;
            faults.push_back(Format("the profile's notice covers the button {}", object.path()));
        }
    }
    return faults;
}

// A picture as it is drawn, turned: its corners in canvas pixels.
using Quad = std::array<Vec2, 4>;

Quad QuadOnCanvas(const Object& object, const Rect& local) {
    return {OnCanvas(object, local.min), OnCanvas(object, Vec2(local.max.x, local.min.y)), OnCanvas(object, local.max),
            OnCanvas(object, Vec2(local.min.x, local.max.y))};
}

// Apart when they lie apart along an axis of either.
bool Overlap(const Quad& quad, const Rect& rect) {
    const Quad box = {rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)};
    for (const Vec2 axis :
         {Vec2(1, 0), Vec2(0, 1), glm::normalize(quad[1] - quad[0]), glm::normalize(quad[3] - quad[0])}) {
        const auto [quadLow, quadHigh] =
            std::ranges::minmax(quad | std::views::transform([&](Vec2 p) { return glm::dot(p, axis); }));
        const auto [boxLow, boxHigh] =
            std::ranges::minmax(box | std::views::transform([&](Vec2 p) { return glm::dot(p, axis); }));
        if (std::min(quadHigh, boxHigh) - std::max(quadLow, boxLow) <= kSlack) return false;
    }
    return true;
}

const TutControl* LessonIn(const Object& object) {
    if (!object.active()) return nullptr;
    if (const auto* lesson = object.TryGet<TutControl>(); lesson != nullptr && lesson->shown()) return lesson;
    for (const auto& child : object.children())
        if (const TutControl* lesson = LessonIn(*child)) return lesson;
    return nullptr;
}

// A button that the first run's arrow might be taken to point at: what the lesson's own overlay and what lies under
// an `Overlay` are not, nor is a press anywhere on the screen, nor what holds the target.
std::vector<std::pair<const Object*, Rect>> OtherTargets(const std::vector<DrawItem>& order, std::size_t front,
                                                         const Object& lesson, const Object& target) {
    std::vector<std::pair<const Object*, Rect>> targets;
    for (std::size_t i = front; i < order.size(); ++i) {
        const Object& object = order[i].graphic->object();
        if (object.TryGet<Button>() == nullptr || order[i].opacity < kFaded || IsWithin(&object, lesson) ||
            IsWithin(&target, object) || IsWithin(&object, target) || IsOverlay(object))
            continue;
        const Rect area = OnCanvas(object, object.rect());
        if (!Within({Vec2(0), kCanvasSize}, area)) targets.emplace_back(&object, area);
    }
    return targets;
}

// The first run's frame must ring its target without cutting through a text, and its arrow, at either end of its
// nudge, must stay on the canvas, clear of every text and of every button but its target, and in front of every
// picture.
std::vector<std::string> WhatTheLessonCrosses(const TutControl::Pointing& pointing, const Object& lesson,
                                              const std::vector<DrawItem>& order, std::size_t front,
                                              const std::vector<Reading>& readings, const std::vector<Cover>& covers) {
    std::vector<std::string> faults;
    const auto add = [&](std::string fault) {
        if (std::ranges::find(faults, fault) == faults.end()) faults.push_back(std::move(fault));
    };
    const Rect frame = OnCanvas(pointing.ring, pointing.ring.rect());
    for (const Reading& reading : readings)
        if (!IsWithin(&reading.text->object(), lesson) && Overlaps(reading, frame) && !Within(reading.ink, frame))
            add(Format("the first run's frame cuts through {}", Quoted(reading)));

    const auto targets = OtherTargets(order, front, lesson, pointing.target);
    const auto look = [&] {
        for (std::size_t i = front; i < order.size(); ++i) {
            const auto* image = dynamic_cast<const Image*>(order[i].graphic);
            if (image == nullptr || !IsWithin(&image->object(), pointing.arrow)) continue;
            const Quad area = QuadOnCanvas(image->object(), image->area());
            for (const Cover& cover : covers)
                if (cover.order > i && !IsWithin(cover.object, lesson) && Overlap(area, cover.area))
                    add(Format("the first run's arrow is covered by {}", cover.object->path()));
            if (!std::ranges::all_of(area, [](Vec2 p) { return Within({p, p}, {Vec2(0), kCanvasSize}); }))
                add("the first run's arrow leaves the canvas");
            for (const Reading& reading : readings) {
                const Object& text = reading.text->object();
                const bool over =
                    std::ranges::any_of(reading.lines, [&](const Rect& line) { return Overlap(area, line); });
                if (!IsWithin(&text, pointing.target) && !IsWithin(&text, pointing.arrow) && over)
                    add(Format("the first run's arrow lies over {}", Quoted(reading)));
            }
            for (const auto& [button, place] : targets)
                if (std::ranges::none_of(pointing.over, [&](const auto& over) { return IsWithin(button, *over); }) &&
                    Overlap(area, place))
                    add(Format("the first run's arrow lies over the button {}", button->path()));
        }
    };
    if (auto* nudge = pointing.arrow.TryGet<Animator>(); nudge != nullptr && nudge->playing())
        nudge->AtEachKey(look);
    else
        look();
    return faults;
}

// Counters and clocks change from one look to the next, and are still the same fault.
std::string WithoutFigures(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c >= '0' && c <= '9'; }, '#');
    return text;
}

}  // namespace

int LayoutCheck::Look(World& world, std::string_view screen, bool scrolled) {
    const std::vector<DrawItem>& order = world.DrawOrder();
    std::size_t front = 0;  // the first item that is being read, past the last shade
    for (std::size_t i = 0; i < order.size(); ++i)
        if (IsShade(order[i])) front = i;

    std::vector<Reading> readings;
    std::vector<Cover> covers;
    for (std::size_t i = front; i < order.size(); ++i) {
        if (auto reading = Read(order[i], i)) readings.push_back(std::move(*reading));
        if (auto cover = CoverOf(order[i], i)) covers.push_back(*cover);
    }
    const ProfileNotice* notice = NoticeIn(world);
    const auto inNotice = [&](const Object* object) { return notice != nullptr && IsWithin(object, notice->object()); };
    const TutControl* lesson = LessonIn(world.root());
    const auto pointing = lesson != nullptr ? lesson->pointing() : std::nullopt;
    // What the notice and the lesson's arrow cover is told at their own places.
    const auto toldApart = [&](const Object* object) {
        return inNotice(object) || (pointing && IsWithin(object, pointing->arrow));
    };
    // A text that a picture in front hides whole is not shown at all; unless the notice or the arrow hides it, which
    // they must not.
    std::erase_if(readings, [&](const Reading& reading) {
        return std::ranges::any_of(covers, [&](const Cover& cover) {
            return cover.solid && cover.order > reading.order && Within(reading.ink, cover.area) &&
                   !toldApart(cover.object);
        });
    });

    int found = 0;
    // The figures in what a lesson crosses tell its steps apart, which may stand on one line of the data.
    const auto report = [&](const Location& where, const std::string& fault, bool byFigures = false) {
        const std::string described = where.Describe(fault);
        if (!seen_.insert(byFigures ? described : WithoutFigures(described)).second) return;
        platform::LogError(Format("{} ({})", described, screen));
        ++found;
    };
    std::vector<Cover> behind;
    std::ranges::copy_if(covers, std::back_inserter(behind),
                         [&](const Cover& cover) { return !toldApart(cover.object); });
    // What the notice does wrong is the fault of the place that it was given.
    if (notice != nullptr) {
        const Location& where = PlaceInData(notice->placedBy());
        for (const std::string& fault : WhatTheNoticeCovers(order, front, readings, covers, notice->object(), scrolled))
            report(where, fault);
    }
    if (pointing)
        for (const std::string& fault :
             WhatTheLessonCrosses(*pointing, lesson->object(), order, front, readings, covers))
            report(pointing->step, fault, true);
    // What befalls the lesson's card is the fault of the step that places it.
    const Location* step = lesson != nullptr ? lesson->stepShown() : nullptr;
    const auto placeOf = [&](const Object& text) -> const Location& {
        if (step != nullptr && IsWithin(&text, lesson->card())) return *step;
        return PlaceInData(text);
    };
    for (const Reading& reading : readings) {
        const bool told = inNotice(&reading.text->object());
        const Location& where = told ? PlaceInData(notice->placedBy()) : placeOf(reading.text->object());
        for (const std::string& fault : FaultsOf(reading, told ? std::vector<Reading>{} : readings, behind, scrolled))
            report(where, fault);
    }
    return found;
}

}  // namespace playtest
