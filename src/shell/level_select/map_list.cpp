// The list of maps and the planet strip that pages through it.

#include "battle/game_manager.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "engine/ui/input.h"
#include "shell/level_select/level_select.h"

using namespace engine;

namespace {

constexpr int kWorlds = 10;
constexpr int kMaps = kWorlds * GameManager::kMapsPerWorld;

enum MapPicture { kBonusMap, kPlainMap, kLockedMap, kMiniBossMap, kBossMap, kMapPictures };

MapPicture PictureOf(int map) {
    const int level = map % GameManager::kMapsPerWorld;
    if (level == GameManager::kBossLevel || map >= GameManager::kLastMap) return kBossMap;
    return level == GameManager::kMiniBossLevel ? kMiniBossMap : kPlainMap;
}

// The list shows a world while its content's y is above that world's bound; the last world has none.
constexpr std::array<float, kWorlds - 1> kWorldBounds = {16793, 14986, 13172, 11372, 9202, 7344, 5437, 3751, 1959};

int WorldInView(float contentY) {
    return static_cast<int>(std::ranges::count_if(kWorldBounds, [&](float bound) { return contentY <= bound; }));
}

struct PlanetLook {
    float y;
    float scale;
    Color color;
};
constexpr PlanetLook kInFocus{-140, 0.9f, kWhite};
constexpr PlanetLook kAside{-250, 0.5f, {0.5f, 0.5f, 0.5f, 1}};
constexpr float kPlanetSpacing = 250;
constexpr float kFocusSeconds = 0.2f;
constexpr float kScrollSeconds = 0.25f;

// In world units.
constexpr float kStripTop = -3;
constexpr float kSwipeLength = 1.5f;

}  // namespace

void SelectMapControll::BindMapList(Binder& bind) {
    bind.Required("_map", _map, kMaps);
    bind.Required("_textMap", _textMap, kMaps);
    bind.Required("_star", _star, kMaps * kStars);
    bind.Required("_bonusMap", _bonusMap);
    bind.Required("_iconBonusMap", _iconBonusMap, _bonusMap.size());
    bind.Required("_starBonus", _starBonus, _bonusMap.size() * kStars);
    bind.Required("_mapSpr", _mapSpr, kMapPictures);
    bind.Required("_starSpr", _starSpr, 2);
    bind.Required("_contentTrans", _contentTrans);
    bind.Required("_fightingEff", _fightingEff);
    bind.Required("_figtingEffImage", _figtingEffImage);
    bind.Required("_planets", _planets, kWorlds);
    bind.Required("_parentOfPlanets", _parentOfPlanets);
    bind.Required("_worldNames", _worldNames, kWorlds);
    bind.Action("SetPlanetIndex", &SelectMapControll::ClickPlanet);
}

void SelectMapControll::SetUpMapList() {
    id = std::clamp(Prefs().GetInt("IdMap"), 0, GameManager::kLastMap);
    DrawMaps();
    DrawBonusMaps();
    PlaceMarker();
    _contentTrans->SetLocalPosition(ContentPositionFor(id));
    index = id / GameManager::kMapsPerWorld;
    FocusPlanet();
}

// The place of the list's content that brings a map to the middle of the view.
Vec3 SelectMapControll::ContentPositionFor(int map) const {
    const Vec3 inContent = _contentTrans->pose().Unapply(_map[map]->object().position());
    return {0, -inContent.y, 0};
}

// The map that has to be reached for this one to open: itself, or for the bonus maps every fifth from map 4 on.
int SelectMapControll::UnlockingMap(int map) {
    return map < GameManager::kFirstBonusMap ? map : 4 + 5 * (map - GameManager::kFirstBonusMap);
}

bool SelectMapControll::HasStar(int map, int star) {
    return Prefs().GetInt("Star" + std::to_string(map * kStars + star)) == 1;
}

void SelectMapControll::DrawMaps() {
    for (int map = 0; map < kMaps; ++map) {
        _map[map]->SetPicture(_mapSpr[IsUnlocked(map) ? PictureOf(map) : kLockedMap]);
        _textMap[map]->object().SetActive(IsUnlocked(map));
        DrawStars(_star, map, map);
    }
}

void SelectMapControll::DrawBonusMaps() {
    for (int bonus = 0; bonus < std::ssize(_bonusMap); ++bonus) {
        const int map = GameManager::kFirstBonusMap + bonus;
        _bonusMap[bonus]->SetPicture(_mapSpr[IsUnlocked(map) ? kBonusMap : kLockedMap]);
        _iconBonusMap[bonus]->SetActive(IsUnlocked(map));
        DrawStars(_starBonus, bonus, map);
    }
}

void SelectMapControll::DrawStars(const std::vector<ImageRef>& stars, int place, int map) const {
    for (int star = 0; star < kStars; ++star) {
        Image& image = *stars[place * kStars + star];
        image.object().SetActive(IsUnlocked(map));
        image.SetPicture(_starSpr[HasStar(map, star)]);
    }
}

// The marker lies in the list, and so scrolls with its map.
void SelectMapControll::PlaceMarker() {
    const bool boss = PictureOf(id) == kBossMap;
    const float scale = id == GameManager::kLastMap ? 2.25f : boss ? 1.1f : 1;
    _figtingEffImage->color = boss ? Rgba(255, 0, 0) : Rgba(24, 216, 255);
    _fightingEff->SetLocalScale({scale, scale, 1});
    _fightingEff->SetPosition(_map[id]->object().position());
}

// A short swipe can begin and end on one planet, and is no tap on it.
void SelectMapControll::ClickPlanet(int world) {
    if (SwipedWorlds() == 0) SetPlanetIndex(world);
}

// How far a release would page the strip: -1, 0 or 1.
int SelectMapControll::SwipedWorlds() const {
    const Vec2 pointer = Input::pointer();
    const float travel = pointer.x - _posMouse;
    if (pointer.y >= kStripTop || std::abs(travel) <= kSwipeLength) return 0;
    return travel > 0 ? -1 : 1;
}

void SelectMapControll::FollowSwipe() {
    if (Input::pointerWentDown()) _posMouse = Input::pointer().x;
    if (Input::pointerWentUp() && SwipedWorlds() != 0) SetPlanetIndex(index + SwipedWorlds());
}

void SelectMapControll::FollowScroll() {
    const int inView = WorldInView(_contentTrans->localPosition().y);
    if (_worldScroll || inView == index) return;
    index = inView;
    FocusPlanet();
}

// The list has to come along: left where it is, it would take the focus straight back.
void SelectMapControll::SetPlanetIndex(int pIndex) {
    if (pIndex < 0 || pIndex >= kWorlds) return;
    index = pIndex;
    FocusPlanet();
    _contentTrans->CancelTweens();
    _worldScroll =
        TweenLocalPosition(*_contentTrans, ContentPositionFor(index * GameManager::kMapsPerWorld), kScrollSeconds);
}

void SelectMapControll::FocusPlanet() {
    _parentOfPlanets->CancelTweens();
    TweenLocalPosition(*_parentOfPlanets,
                       {kPlanetSpacing * static_cast<float>(1 - index), _parentOfPlanets->localPosition().y, 0},
                       kFocusSeconds);
    for (int world = 0; world < kWorlds; ++world) {
        const PlanetLook look = world == index ? kInFocus : kAside;
        Image& image = *_planets[world];
        Object& planet = image.object();
        planet.CancelTweens();
        TweenLocalPosition(planet, {planet.localPosition().x, look.y, 0}, kFocusSeconds);
        TweenScale(planet, Vec3(look.scale), kFocusSeconds);
        image.TweenValue(0, 1, kFocusSeconds,
                         [&image, from = image.color, look](float t) { image.color = Lerp(from, look.color, t); });
        _worldNames[world]->SetActive(world == index);
    }
}
