#pragma once

#include <optional>
#include <string>

#include "hangar/equipment.h"

// A timed offer, as the preference store has it. Offers 0 to 6 are the sale packs 1 to 7; the last is the coin group.
struct SaleOffer {
    static constexpr int kCoinGroup = 7;

    int index;

    std::optional<Equipment> content() const;  // none for the coin group
    int length() const;                        // seconds

    std::optional<int> elapsed() const;  // seconds since it began; none without a readable stamp
    bool running() const;                // it has begun, and has time left
    void Begin() const;
    void ForgetStamp() const;

    bool listed() const;  // it has a page in the hub's sale panel
    void List() const;
    void Unlist() const;
    void MarkReceived() const;
};

// Takes the next offer of the rotation that the player can use, and starts its clock unless that is running.
std::optional<SaleOffer> TakeNextOffer();

std::string TimeLeftText(int elapsed, int length);  // "71:59:58"
