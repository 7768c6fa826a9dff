// Player names, unique across all players through the index Name/<name>, whose value is the owner's id. A new
// player gets a free guest name; a rename asks whether the wanted name is free.
#include "Online/KZFirebaseManager.h"

#include "Online/GameId.h"
#include "Online/OnlineScreens.h"
#include "State/DataManager.h"

void KZFirebaseManager::requestName(const std::string& name, NameRequest mode) {
    nameRequestMode = mode;
    requestedName = mode == NameRequest::Guest ? randomGuestName(platform.random) : name;
    // A typed name becomes a key of the index, so it must be one whole key.
    if (!backend::isValidKey(requestedName)) {
        if (mode == NameRequest::Rename)
            platform.screens.renameAnswered(false);
        return;
    }
    read(Read::Name, {"Name", requestedName}, &KZFirebaseManager::getSnapshotName);
}

void KZFirebaseManager::getSnapshotName(const backend::Snapshot& owner) {
    if (owner.key() != requestedName)
        return;
    if (!owner.exists()) {
        saveName(requestedName);
    } else if (nameRequestMode == NameRequest::Rename) {
        platform.screens.renameAnswered(false);
    } else {
        requestName({}, NameRequest::Guest); // until a free guest name is found
    }
}

void KZFirebaseManager::saveName(const std::string& name) {
    const bool rename = nameRequestMode == NameRequest::Rename;
    if (rename && backend::isValidKey(data.nickName)) {
        put({"Name", data.nickName}, backend::Value());
        setDatabase("Name_History", data.uid, std::to_string(data.renameCount), data.nickName);
    }
    data.nickName = name;
    setData("B", "C", "n", name);
    setDatabase("Name", name, data.uid);
    data.namePending = false;
    if (rename)
        platform.screens.renameAnswered(true);
}
