/*
 * Keeps the timed offers in the preference store, so that they outlast a session. Each offer has a
 * stamp, from which its elapsed time and running state are worked out, and a separate state for
 * its page in the sale panel. TakeNextOffer joins the two and stores where the rotation goes on.
 */
#include "hangar/shop/sale_offers.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/format.h"
#include "engine/services.h"

using namespace engine;

namespace {

constexpr int kHour = 3600;
constexpr int kListed = 1, kReceived = 2;

struct Terms {
    std::optional<Equipment> content;
    int hours;
};

// The position is the offer's index, so the order matters to the stored keys and to the pages.
constexpr std::array<Terms, SaleOffer::kCoinGroup + 1> kOffers = {{
    {Equipment{Gear::ship, 3}, 72},
    {Equipment{Gear::ship, 2}, 72},
    {Equipment{Gear::wingGun, 4}, 24},
    {Equipment{Gear::wingGun, 5}, 24},
    {Equipment{Gear::wingGun, 6}, 24},
    {Equipment{Gear::wingGun, 7}, 24},
    {Equipment{Gear::wingGun, 8}, 24},
    {std::nullopt, 72},
}};

std::string StampKey(int index) { return Format("TimeRemind{}", index); }

// Counts from 1: offer 0 has the key GetPackSale1v1.
std::string StateKey(int index) { return Format("GetPackSale{}v1", index + 1); }

// The coin group's clock is started only by a launch.
bool CanBeOffered(SaleOffer offer) { return offer.content() ? !offer.content()->owned() : offer.running(); }

}  // namespace

std::optional<Equipment> SaleOffer::content() const { return At(kOffers, index).content; }

int SaleOffer::length() const { return At(kOffers, index).hours * kHour; }

std::optional<int> SaleOffer::elapsed() const {
    const std::string stamp = Prefs().GetString(StampKey(index));
    if (!platform::ParseStamp(stamp)) return std::nullopt;
    return std::max(WallClock().SecondsSince(stamp), 0);  // the clock may have been set back
}

// Without a readable stamp the length stands in for the elapsed time, and the test fails. An offer
// of 72 hours runs up to second 259199 and is over at 259200.
bool SaleOffer::running() const { return elapsed().value_or(length()) < length(); }

void SaleOffer::Begin() const { Prefs().SetString(StampKey(index), WallClock().Stamp()); }

void SaleOffer::ForgetStamp() const { Prefs().DeleteKey(StampKey(index)); }

bool SaleOffer::listed() const { return Prefs().GetInt(StateKey(index)) == kListed; }

void SaleOffer::List() const { Prefs().SetInt(StateKey(index), kListed); }

void SaleOffer::Unlist() const { Prefs().DeleteKey(StateKey(index)); }

void SaleOffer::MarkReceived() const { Prefs().SetInt(StateKey(index), kReceived); }

std::optional<SaleOffer> TakeNextOffer() {
    constexpr int kCount = kOffers.size();
    // The stored value can be 8, one past the last offer; the remainder below turns that into 0.
    const int first = std::clamp(Prefs().GetInt("IdRemind"), 0, kCount);
    // Tries each offer once at most. From 6 the order is 6, 7, 0, 1 and on to 5.
    for (int step = 0; step < kCount; ++step) {
        const SaleOffer offer{(first + step) % kCount};
        if (!CanBeOffered(offer)) continue;
        // An offer still running keeps its clock, so showing it again grants no extra time.
        if (!offer.running()) offer.Begin();
        if (offer.content()) offer.List();
        Prefs().SetInt("IdRemind", offer.index + 1);
        return offer;
    }
    return std::nullopt;
}

std::string TimeLeftText(int elapsed, int length) {
    // Callers count up before they ask, so the first text of a new 72-hour offer has elapsed 1:
    // 259200 - 1 - 1 = 259198, shown as 71:59:58. The last call would give -1 and is held at 0.
    const int left = std::max(length - elapsed - 1, 0);
    return Format("{:02}:{:02}:{:02}", left / kHour, left % kHour / 60, left % 60);
}
