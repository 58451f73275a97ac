#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ItemPicker;
class LoadingTest;
class TutControl;

// The level select: the list of maps, the planet strip and the popup that leads into a battle.
class SelectMapControll : public engine::Component {
public:
    static inline engine::Instance<SelectMapControll> _instance;

    void Bind(engine::Binder& bind) override;

    void CongCoin(int target);  // adds to the wallet, or spends when negative, and counts the figure along
    void ShowStamina();         // at once: a clip's point is paid under its card, while no frame runs

    void SelectLv(int i);
    void ClickMap();
    void ClickItem(int item);
    void BuyItem();
    void ClickFight();

    void SetPlanetIndex(int pIndex);

    void Back();
    void GoToShop();
    void Stamina();
    void OpenFreeCoin();
    void WatchVideo();
    void OutOfVideo();
    void Skip();

private:
    using ObjectRef = engine::Ref<engine::Object>;
    using ImageRef = engine::Ref<engine::Image>;
    using TextRef = engine::Ref<engine::Text>;

    static constexpr int kStars = 3;  // of each map

    void OnCreated() override { _instance = this; }
    void OnEnabled() override;
    void OnFrame() override;
    void ReturnToHub();
    void PlayChangeTab();
    void ShowNotice(const std::string& text);
    void Action1();  // the free-coin video was watched

    void BindMapList(engine::Binder& bind);
    void SetUpMapList();
    void DrawMaps();
    void DrawBonusMaps();
    void DrawStars(const std::vector<ImageRef>& stars, int place, int map) const;
    void PlaceMarker();
    engine::Vec3 ContentPositionFor(int map) const;
    static int UnlockingMap(int map);
    bool IsUnlocked(int map) const { return UnlockingMap(map) <= id; }
    static bool HasStar(int map, int star);
    void ClickPlanet(int world);
    int SwipedWorlds() const;
    void FollowSwipe();
    void FollowScroll();
    void FocusPlanet();

    void BindMapPopup(engine::Binder& bind);
    void ShowLockNotice(int map);
    void CloseMapPopup();

    // The map list
    int id = 0;  // the highest unlocked map
    std::vector<ImageRef> _map, _bonusMap, _star, _starBonus;
    std::vector<TextRef> _textMap;
    std::vector<ObjectRef> _iconBonusMap;
    std::vector<engine::Picture> _mapSpr, _starSpr;
    ObjectRef _contentTrans;
    ObjectRef _fightingEff;  // marks the highest unlocked map
    ImageRef _figtingEffImage;

    // The planet strip
    std::vector<ImageRef> _planets;
    std::vector<ObjectRef> _worldNames;
    ObjectRef _parentOfPlanets;
    int index = 0;                           // the world in focus
    float _posMouse = 0;                     // world x of the last press
    engine::Ref<engine::Task> _worldScroll;  // while the list is on its way to the world in focus

    // The map popup
    ObjectRef _popupSelectMap, _popupOutOfCoin;
    TextRef _textMapinPopup;
    std::vector<ImageRef> _starOnPopup;
    std::vector<TextRef> _textStarOnPopup;
    engine::Ref<ItemPicker> _items;

    // Around them
    TextRef _coinText, _staminaText, _priceOfVideo;
    ObjectRef _panelStamina, _freeCoin;
    std::vector<int> _freeCoinValue;  // by the number of videos watched today
    engine::Ref<engine::Animator> _effTab;
    engine::Ref<engine::Animator> _panelNotiSelectmap;  // the short notice
    TextRef _notificionOfSelectmap;
    engine::Ref<LoadingTest> _loadingTest;
    engine::Ref<TutControl> _tutorial;
};
