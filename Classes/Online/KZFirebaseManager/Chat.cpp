// The social side: the two chat rooms, each one value that every sender overwrites; the player's block list; the
// operators' ban and notices; and the one listener through which the watched nodes report, the device marker among
// them. The login ends here, after the notices and the ban have been read.
#include "Online/KZFirebaseManager.h"

#include "Online/GameId.h"
#include "Online/OnlineScreens.h"
#include "State/DataManager.h"
#include "State/Saturating.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <ctime>

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kNoticeColourCount = 7;

/// The version code under which the store's notice shows: it is hidden from that version on.
int versionCodeOf(const std::string& text) {
    int code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    return error == std::errc() && end == text.data() + text.size() ? code : 0;
}

// A notice's text is one colour digit of the ticker's seven, then the words.
bool isNoticeText(const std::string& text) {
    return text.size() >= 2 && text[0] >= '0' && text[0] < '0' + kNoticeColourCount;
}

} // namespace

std::string KZFirebaseManager::chatRoomKey(int room) {
    return fmt::format("J_{}", room);
}

backend::Path KZFirebaseManager::chatRoomPath(int room) {
    return {"Chat", chatRoomKey(room)};
}

void KZFirebaseManager::setChat(int room) {
    data.chatRoom = room;
    data.save(data.chatRoom);
}

void KZFirebaseManager::setCallbackChat() {
    const int room = data.chatRoom;
    if (database == nullptr || room < 1 || room > kChatRoomCount || data.chatListening[room - 1])
        return;
    // A player who may not chat hears nothing, and the flag stays down so that lifting a warning can listen.
    if (data.chatBanned)
        return;
    data.chatListening[room - 1] = true;
    database->addValueListener(chatRoomPath(room), this);
}

void KZFirebaseManager::resetCallbackChat() {
    for (int room = 1; room <= kChatRoomCount; ++room) {
        if (!data.chatListening[room - 1])
            continue;
        data.chatListening[room - 1] = false;
        if (database != nullptr)
            database->removeValueListener(chatRoomPath(room), this);
    }
}

void KZFirebaseManager::OnValueChanged(const backend::Snapshot& snapshot) {
    if (!snapshot.exists())
        return;
    const std::string& key = snapshot.key();
    if (key == "t")
        onDeviceMarkerChanged(snapshot.value().asText());
    else if (key == chatRoomKey(data.chatRoom))
        platform.screens.refreshChat(snapshot.value().asText());
    else if (key == noticeTriggerPath().key())
        checkComment();
}

void KZFirebaseManager::onDeviceMarkerChanged(const std::string& marker) {
    if (marker == signInId || displaced)
        return;
    displaced = true;
    platform.screens.showPopup(marker == kKickMarker ? "POPUP_OK_OTHER_DEVICE_2" : "POPUP_OK_OTHER_DEVICE", {});
}

void KZFirebaseManager::checkComment() {
    read(Read::Notices, {"Comment"}, &KZFirebaseManager::getSnapshotComment);
}

void KZFirebaseManager::getSnapshotComment(const backend::Snapshot& comment) {
    if (!comment.exists())
        return;
    std::vector<Notice> notices;
    for (const backend::Snapshot& item : comment.child("Data").children()) {
        Notice notice{item.key(), item.child("s").value().asText(), item.child("u").value().asText()};
        if (!isNoticeText(notice.text))
            continue; // an operator's slip: nothing that the ticker could show as meant
        if (notice.key == Notice::kStoreKey && data.appVersionCode >= versionCodeOf(notice.link))
            continue;
        notices.push_back(std::move(notice));
    }
    if (data.dataLoaded) {
        platform.screens.showNotices(std::move(notices));
        return;
    }
    data.commentList = std::move(notices);
    checkBlockMe();
}

void KZFirebaseManager::checkBlockMe() {
    read(Read::Ban, {"Block", data.uid}, &KZFirebaseManager::getSnapshotBlockMe);
}

void KZFirebaseManager::getSnapshotBlockMe(const backend::Snapshot& ban) {
    if (ban.exists()) {
        const std::int64_t level = ban.child("n").value().asInteger(BanLevel::None);
        if (level >= BanLevel::Warning && level <= BanLevel::Permanent) {
            data.chatBanLevel = static_cast<int>(level);
            data.chatBanStartTime = ban.child(std::to_string(level)).value().asDouble(kUnsetTime);
            data.chatBanned = level == BanLevel::Permanent || data.chatBanStartTime == kUnsetTime ||
                              data.getBaseTime() - data.chatBanStartTime < static_cast<double>(level * kSecondsPerDay);
        }
    }
    data.dataLoaded = true;
    stage = Stage::Loaded;
}

void KZFirebaseManager::saveBlock(const std::string& id) {
    data.blockIdList.push_back(id);
    // The id comes from another player's chat line: only a real id becomes a key of the record.
    if (isGameId(id)) {
        data.blockCount = addSaturating(data.blockCount, 1);
        data.save(data.blockCount);
        const auto now = static_cast<std::time_t>(std::trunc(data.getBaseTime() + data.timeOffset));
        std::tm local{};
        localtime_r(&now, &local);
        const std::string key =
            fmt::format("{:02}{:02}{:02}_{:02}:{:02}:{:02}_{}", local.tm_year % 100, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour, local.tm_min, local.tm_sec, id);
        setData("B", "CB", key, data.blockTargetName);
    }
    platform.screens.showPopup("POPUP_OK_BLOCK", data.blockTargetName);
}
