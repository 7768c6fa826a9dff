#include "engine/SettingsStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kParseFlags = rapidjson::kParseFullPrecisionFlag;

[[noreturn]] void fail(const fs::path& file, std::string_view reason) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), reason));
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The first of "settings.json.damaged", "settings.json.damaged-2", ... that is free.
fs::path asideName(const fs::path& file) {
    fs::path aside = file.string() + ".damaged";
    for (int n = 2; fs::exists(aside); ++n)
        aside = fmt::format("{}.damaged-{}", file.string(), n);
    return aside;
}

// A store that could not keep its changes would lose them silently, so a folder that refuses a file is found now.
void checkWritable(const fs::path& file) {
    const fs::path folder = folderOf(file);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        fail(folder, error.message());
    std::string probe = (folder / ".settings-probe.XXXXXX").string();
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0)
        fail(folder, fmt::format("cannot write here: {}", std::strerror(errno)));
    close(descriptor);
    unlink(probe.c_str());
}

bool writeAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is what makes the new contents appear, and fsync of the folder is what makes the rename last.
void replaceFile(const fs::path& file, const std::string& text) {
    std::string draft = file.string() + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());
    if (descriptor < 0)
        fail(file, std::strerror(errno));
    const bool saved = writeAll(descriptor, text) && fsync(descriptor) == 0;
    const int error = errno;
    close(descriptor);
    if (!saved || rename(draft.c_str(), file.c_str()) != 0) {
        const int renameError = saved ? errno : error;
        unlink(draft.c_str());
        fail(file, std::strerror(renameError));
    }
    const int folder = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

std::string serialise(const rapidjson::Document& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    values.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize()) + '\n';
}

rapidjson::Value textValue(std::string_view text, rapidjson::Document::AllocatorType& allocator) {
    return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

} // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore() {
    values.SetObject();
}

void SettingsStore::open(const fs::path& file) {
    const std::lock_guard lock(mutex);
    checkWritable(file);
    path = file;
    lastSaveFailed = false;
    values.SetObject();
    if (!fs::exists(file))
        return;

    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        fail(file, std::strerror(errno));
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        fail(file, std::strerror(errno));

    rapidjson::Document parsed;
    parsed.Parse<kParseFlags>(text.data(), text.size());
    if (!parsed.HasParseError() && parsed.IsObject()) {
        values.Swap(parsed);
        return;
    }
    const std::string reason =
        parsed.HasParseError()
            ? fmt::format("{} at byte {}", rapidjson::GetParseError_En(parsed.GetParseError()), parsed.GetErrorOffset())
            : std::string("not a JSON object");
    const fs::path aside = asideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error)
        fail(file, fmt::format("damaged ({}) and cannot be set aside: {}", reason, error.message()));
    std::fprintf(stderr, "gloptrix: %s: damaged (%s); kept as %s, starting with default settings\n", file.c_str(),
                 reason.c_str(), aside.c_str());
}

const rapidjson::Value* SettingsStore::find(std::string_view key) const {
    const rapidjson::Value name(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    const auto member = values.FindMember(name);
    return member == values.MemberEnd() ? nullptr : &member->value;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const std::lock_guard lock(mutex);
    const rapidjson::Value* value = find(key);
    return value && value->IsInt() ? value->GetInt() : fallback;
}

bool SettingsStore::getBool(std::string_view key, bool fallback) const {
    const std::lock_guard lock(mutex);
    const rapidjson::Value* value = find(key);
    return value && value->IsBool() ? value->GetBool() : fallback;
}

double SettingsStore::getDouble(std::string_view key, double fallback) const {
    const std::lock_guard lock(mutex);
    const rapidjson::Value* value = find(key);
    return value && value->IsNumber() ? value->GetDouble() : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const std::lock_guard lock(mutex);
    const rapidjson::Value* value = find(key);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                      : std::string(fallback);
}

void SettingsStore::setInt(std::string_view key, int value) {
    const std::lock_guard lock(mutex);
    put(key, rapidjson::Value(value));
}

void SettingsStore::setBool(std::string_view key, bool value) {
    const std::lock_guard lock(mutex);
    put(key, rapidjson::Value(value));
}

void SettingsStore::setDouble(std::string_view key, double value) {
    if (!std::isfinite(value)) {
        std::fprintf(stderr, "gloptrix: settings: %.*s not changed: %f cannot be stored\n",
                     static_cast<int>(key.size()), key.data(), value);
        return;
    }
    const std::lock_guard lock(mutex);
    put(key, rapidjson::Value(value));
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    const std::lock_guard lock(mutex);
    put(key, textValue(value, values.GetAllocator()));
}

void SettingsStore::put(std::string_view key, rapidjson::Value value) {
    const rapidjson::Value name(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    const auto member = values.FindMember(name);
    if (member != values.MemberEnd())
        member->value = std::move(value);
    else
        values.AddMember(textValue(key, values.GetAllocator()), std::move(value), values.GetAllocator());
    save();
}

void SettingsStore::save() {
    if (path.empty())
        return;
    try {
        replaceFile(path, serialise(values));
        lastSaveFailed = false;
    } catch (const std::runtime_error& error) {
        // Said once per run of failures: a full disk would otherwise fill the terminal as well.
        if (!lastSaveFailed)
            std::fprintf(stderr, "gloptrix: settings not saved: %s\n", error.what());
        lastSaveFailed = true;
    }
}

} // namespace engine
