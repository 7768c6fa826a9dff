// The gift box: gifts to everybody under Gift/All and typed coupons both name a record under Gift/Coupon, whose items
// are copied into the player's box Data/<uid>/G/S and marked claimed under G/C, once per player. The box holds at
// most kGiftboxCapacity entries; a gift that does not fit is refused whole and stays unclaimed.
#include "Online/KZFirebaseManager.h"

#include "Online/OnlineScreens.h"
#include "State/DataManager.h"
#include "State/Limits.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

constexpr std::string_view kCouponPrefix = "C_";
// An item is "TT_AAAAAA": the type in two digits, then the amount in six.
constexpr std::size_t kItemLength = 9;
constexpr std::size_t kItemAmountAt = 3;

bool isDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int numberOf(std::string_view digits) {
    int number = 0;
    for (char digit : digits)
        number = number * 10 + (digit - '0');
    return number;
}

// The box's entries as stored. What an operator wrote in a shape of its own, or of a kind this game cannot pay, is
// left out of the list and so stays in the box, never taken for nothing.
std::vector<GiftData> entriesOf(const backend::Snapshot& box) {
    std::vector<GiftData> gifts;
    for (const backend::Snapshot& entry : box.children()) {
        auto gift = GiftData::fromBoxEntry(entry.key(), entry.value().asText());
        if (gift && gift->hasKnownType())
            gifts.push_back(std::move(*gift));
    }
    return gifts;
}

} // namespace

std::optional<std::vector<GiftData>> KZFirebaseManager::couponGifts(const backend::Snapshot& coupon) {
    const std::string code = coupon.child("c").value().asText();
    const std::string name = coupon.child("n").value().asText();
    const std::int64_t count = coupon.child("t").value().asInteger(0);
    if (!GiftData::isCode(code) || count < 1 || count > kGiftboxCapacity)
        return std::nullopt;
    std::vector<GiftData> gifts;
    for (std::int64_t i = 1; i <= count; ++i) {
        const std::string item = coupon.child("t" + std::to_string(i)).value().asText();
        if (item.size() != kItemLength || item[2] != '_' || !isDigits(item.substr(0, 2)) ||
            !isDigits(item.substr(kItemAmountAt)))
            return std::nullopt;
        GiftData gift{code, name, numberOf(item.substr(0, 2)), numberOf(item.substr(kItemAmountAt))};
        // A kind this game cannot pay would wait in the box unseen; the coupon is refused and stays unclaimed.
        if (!gift.hasKnownType())
            return std::nullopt;
        // Items of one type share one box key, so their amounts go into one entry, as far as six digits reach.
        auto same =
            std::find_if(gifts.begin(), gifts.end(), [&gift](const GiftData& g) { return g.type == gift.type; });
        if (same != gifts.end()) {
            same->amount = std::min(same->amount + gift.amount, GiftData::kMaxAmount);
            continue;
        }
        if (!backend::isValidKey(gift.boxKey()))
            return std::nullopt;
        gifts.push_back(std::move(gift));
    }
    return gifts;
}

void KZFirebaseManager::readGift(const backend::Path& path, std::function<void(const backend::Snapshot&)> answer) {
    if (database == nullptr || data.uid.empty())
        return;
    database->read(path, [answer = std::move(answer)](backend::Error error, const backend::Snapshot& snapshot) {
        if (error == backend::Error::None)
            answer(snapshot);
    });
}

bool KZFirebaseManager::answerCoupon(const char* popup) {
    if (!data.couponPending)
        return false;
    data.couponPending = false;
    platform.screens.showPopup(popup, {});
    return true;
}

void KZFirebaseManager::checkGiftbox() {
    // The run may not have read the box yet: it is counted first, so that what is picked up fits beside it.
    readGift(playerPath({"G", "S"}), [this](const backend::Snapshot& box) {
        data.giftCount = static_cast<int>(entriesOf(box).size());
        readGift({"Gift", "All"}, [this](const backend::Snapshot& all) { getSnapshotGiftbox(all); });
    });
}

void KZFirebaseManager::getSnapshotGiftbox(const backend::Snapshot& all) {
    globalGiftIds.clear();
    for (const backend::Snapshot& gift : all.children())
        globalGiftIds.push_back(gift.key());
    checkPreGetAllGift();
}

void KZFirebaseManager::checkPreGetAllGift() {
    if (globalGiftIds.empty()) {
        checkMyGiftbox();
        return;
    }
    // From the last key to the first.
    const std::string id = globalGiftIds.back();
    globalGiftIds.pop_back();
    checkPreGetGift(id);
}

void KZFirebaseManager::checkPreGetGift(const std::string& id) {
    giftId = id;
    // A typed code becomes part of a key: one that cannot be a key names no coupon.
    if (id.empty() || !backend::isValidKey(std::string(kCouponPrefix) + id)) {
        if (!answerCoupon("POPUP_OK_NO_GIFT"))
            checkPreGetAllGift();
        return;
    }
    readGift(playerPath({"G", "C", id}),
             [this, id](const backend::Snapshot& claim) { getSnapshotPreGetGift(id, claim); });
}

void KZFirebaseManager::getSnapshotPreGetGift(const std::string& id, const backend::Snapshot& claim) {
    if (id != giftId)
        return; // another code was asked for since
    if (claim.exists()) {
        if (!answerCoupon("POPUP_OK_USE_GIFT"))
            checkPreGetAllGift();
        return;
    }
    checkGiftList(id);
}

void KZFirebaseManager::checkGiftList(const std::string& id) {
    readGift({"Gift", "Coupon", std::string(kCouponPrefix) + id},
             [this, id](const backend::Snapshot& coupon) { getGiftList(id, coupon); });
}

void KZFirebaseManager::getGiftList(const std::string& id, const backend::Snapshot& coupon) {
    if (id != giftId)
        return;
    const auto gifts = coupon.exists() ? couponGifts(coupon) : std::nullopt;
    if (!gifts) {
        // An id without a usable record stands in the way of no other gift.
        if (!answerCoupon("POPUP_OK_NO_GIFT"))
            checkPreGetAllGift();
        return;
    }
    if (data.giftCount + static_cast<int>(gifts->size()) > kGiftboxCapacity) {
        data.couponPending = false;
        platform.screens.showPopup("POPUP_OK_GIFT_FULL", {});
        checkMyGiftbox();
        return;
    }
    data.giftCount += static_cast<int>(gifts->size());
    for (const GiftData& gift : *gifts)
        setData("G", "S", gift.boxKey(), gift.boxValue());
    setData("G", "C", id, gifts->front().code);
    if (data.couponPending) {
        checkMyGiftbox();
        return;
    }
    data.globalGiftReceived = true;
    checkPreGetAllGift();
}

void KZFirebaseManager::checkMyGiftbox() {
    readGift(playerPath({"G", "S"}), [this](const backend::Snapshot& box) { getSnapshotMyGiftbox(box); });
}

void KZFirebaseManager::getSnapshotMyGiftbox(const backend::Snapshot& box) {
    std::vector<GiftData> gifts = entriesOf(box);
    data.giftCount = static_cast<int>(gifts.size());
    data.hasGift = !gifts.empty();
    if (data.hasGift)
        answerCoupon("POPUP_OK_GIFT_SEND_OK");
    if (data.globalGiftReceived) {
        data.globalGiftReceived = false;
        platform.screens.showPopup("POPUP_OK_GIFT_SEND_OK_ALL", {});
    }
    platform.screens.giftBoxRead(std::move(gifts));
}
