#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "shell/profile.h"
#include "shell/profile_notice.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
class LoadingTest;
class NotificationBanner;
class TutControl;

// The menu hub: the home screen between battles, and the panels that open from it. Its sources are in menu/.
class MenuControl : public engine::Component, public Profile {
public:
    static inline engine::Instance<MenuControl> _instance;

    void Bind(engine::Binder& bind) override;

    // Wallet and clocks
    void CongCoin(int target);  // adds to the wallet, or spends when negative, and counts the figure along
    void ShowWallet();          // sets the figure at once, after a direct change
    void CatchUpWallet();       // counts the figure up to a payment that was kept out of sight
    void OnlineAndStamina();    // the profile's tick; works on after the hub's scene is gone
    static void DoOnApplicationPause(bool pause);
    static void ResetOnlineRewards();
    void WatchVideo();  // for free coins

    // Panels
    void OpenShop(bool shopCoin);
    void OpenUpgrade(int unused = 0);
    void OpenMinigun(bool checkLeft);
    void OpenSidekick();
    void OpenDailyBonus();
    void OpenLuckySpin();
    void OpenLuckyBox();
    void OpenPopupDailyMission();
    void OpenPopupAchievement();
    void OpenReward7Day();
    void OpenOnlineRewards();
    void OpenPopupSale();
    void OpenSetting();
    void OpenFacebookSettings();
    void OpenShopStamina();
    void OpenGetCoinFree();
    void OpenLeaderboard();
    void OpenStoreRating();
    void ButtonBack();  // closes the top-most panel
    void PlayChangeTab();
    void RefreshBadges();
    void CloseRewardMinigun();  // closes the bonus popup

    // Leaving
    void FightBT();
    void YesToOutGame();
    // After a quit whose save failed: shows the quit prompt with the words of the failure, unless it showed them as
    // the player answered; and answers whether it did.
    bool AskAgainAtQuit();
    void ResetGame();  // starts over at the splash, as a new language needs

    // The equipment on show
    void CheckPlayer();
    void SelectMinigunLeft(int i);
    void SelectMinigunRight(int i);
    void SelectSidekick(int i);

    // The first run and the wing-gun slots
    void Skip();
    void ClickMinigunLock();
    void VideoUnlockMinigunRight();
    engine::Ref<TutControl> _tutorial;

    // Notices
    void CallNotiMission(int i, const std::string& name);
    void ShowNotice(const std::string& text);
    void ComingSoon();
    void OutOfVideo();
    static std::string xxx(float index);  // a large number in short: "1.5K"

    // The view that the upgrade screen opens on; it clears them.
    bool _openMinigunLeft = false;
    bool _openMinigunRight = false;
    bool _openSidekick = false;

    engine::Ref<engine::Object> _panelOutOfCoin, _popupGetCoinFree, _iconAchie;

private:
    using ObjectRef = engine::Ref<engine::Object>;

    // A title of the top bar, in the three languages.
    struct Logo {
        void Bind(engine::Binder& bind, std::string_view attribute);
        engine::Picture english, vietnamese, japanese;
    };

    static constexpr int kOutOfCoinText = 107;

    void BindMainView(engine::Binder& bind);
    void BindPanels(engine::Binder& bind);
    void BindNotices(engine::Binder& bind);
    void BindRewards(engine::Binder& bind);

    void OnCreated() override { _instance = this; }
    void OnFirstFrame() override;
    void OnFrame() override;
    void OpenEntryPopups();
    void ShowEquipment();
    void FollowTilt();
    engine::Routine SparkleFight();
    void ShowClocks();
    void Action1();  // the free-coin video was watched
    static bool AnyPackOnSale(int below);

    bool RequireNetwork();
    void OpenFullScreen(engine::Object& panel, const Logo& logo);
    void OpenOnlineScreen(engine::Object& panel, const Logo& logo);
    void OpenPopup(const ObjectRef& popup);
    void ShowMainView(bool shown);
    bool ClosePopup();
    bool CloseFullScreen();
    void CloseOutOfCoin();
    void SetSlotOfferForm(bool offer);  // the out-of-coin panel doubles as the offer of the right slot
    void OpenRightSlot();

    // The main view
    ObjectRef _main, _playerSpr, _nameSpr, _lockLeft, _lockRight, _effFight, _BG;
    std::vector<ObjectRef> _playerMain, _minigunLeftMain, _minigunRightMain, _sidekickMain;
    engine::Ref<engine::Text> _namePlayer, _coinMainMenu, _staminaMainMenu, _onlineTimeMain;
    engine::Ref<engine::Sprite> _bg;
    std::vector<engine::Picture> _bgSpr;  // behind the main view, behind a panel
    int _coinTextValue = 0;

    // Its entries and their "!" badges
    ObjectRef _iconSale, _icon7Days;
    ObjectRef _chamThanSpin, _chamThanBox, _chamThanOnline, _chamThanBonus, _chamThanMission, _chamThanAchie,
        _chamThanLogin;
    engine::Ref<engine::Animator> _animIconSpin;
    bool _checkIconSale = false;  // the tick leaves the sale entry alone

    // The top bar
    ObjectRef _khungTop, _topIsMenu, _topNotMenu;
    engine::Ref<engine::Image> _imgLogoTop;
    Logo _logoShop, _logoMainShip, _logoMiniShip, _logoSidekick, _logoBonus, _logoSpin, _logoBox, _logoMission,
        _logoAchie;

    // Panels
    ObjectRef _popupShop, _popupUpgrade, _popupDailyBonus, _popupDailyMission, _popupAchievement, _panelLuckySpin,
        _panelLuckyBox;
    ObjectRef _popupShopStamina, _popup7Day, _popupOnlineRewards, _popupSale, _popupSetting, _popupFacebook,
        _panelNotNetwork, _popupOutGame;
    engine::Ref<SavedOrNot> quitWords_;
    ObjectRef _rewardMinigun;  // the bonus popup
    ObjectRef leaderboard_;
    engine::Template storeRatingTemplate_;
    ObjectRef storeRating_;  // the copy that is open
    ObjectRef _btYesOutOfCoin, _btVideoMinigun, _btNoMinigun, slotOfferHeading_;
    std::vector<ObjectRef> outOfCoinHeading_;
    engine::Ref<engine::Text> _editOutOfCoin, _priceOfVideo;
    std::vector<int> _freeCoinValue;  // by the number of videos watched today
    engine::Ref<engine::Animator> _changeTab;
    engine::Ref<LoadingTest> _loadingGame;

    // The notice and the banner
    engine::Ref<engine::Animator> _panelComingSoon;
    engine::Ref<engine::Text> _textComingSoon;
    engine::Ref<NotificationBanner> _notiMission;
};

// The close button of the hub's no-network panel.
class NotNetwork : public engine::Component {
public:
    void Bind(engine::Binder& bind) override { bind.Action("Close", &NotNetwork::Close); }
    void Close() { MenuControl::_instance->ButtonBack(); }
};

struct checkInstall {
    // The desktop cannot be asked about other apps, so the player gets the benefit of the doubt.
    static bool CheckInstallPackage(const std::string& /*bundleID*/) { return true; }
};
