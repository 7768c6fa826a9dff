/*
 * Keeps a home folder in use by one process at a time and makes or reads the secrets in it. The
 * lock is an flock on the folder itself, held through the descriptor that the destructor closes.
 * Asking for a secret creates its file only when it is missing, then reads it back, so a new one
 * passes the same check as an old one. Every failure leaves through fail().
 */
#include "host/Home.h"

#include "backend/Identity.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSecretDigits = 64;

[[noreturn]] void fail(const fs::path& file, std::string_view reason) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), reason));
}

// The secret appears whole or not at all: half of one would lock the player out of their record.
void createSecret(const fs::path& file) {
    const std::string line = backend::newSecret() + '\n';
    // The draft lies beside the final file because rename replaces in one step only within a file
    // system; mkstemp opens it for the owner alone.
    std::string draft = file.string() + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());
    if (descriptor < 0)
        fail(file, std::strerror(errno));
    const bool saved = write(descriptor, line.data(), line.size()) == std::ssize(line) && fsync(descriptor) == 0 &&
                       rename(draft.c_str(), file.c_str()) == 0;
    // Kept before close and unlink, either of which may change errno.
    const int error = errno;
    close(descriptor);
    if (!saved) {
        unlink(draft.c_str());
        fail(file, std::strerror(error));
    }
}

std::string readSecret(const fs::path& file) {
    std::ifstream stream(file);
    if (!stream)
        fail(file, std::strerror(errno));
    std::string secret;
    // Stops at white space, so the newline that createSecret adds is not counted among the 64
    // digits.
    stream >> secret;
    if (secret.size() != kSecretDigits || secret.find_first_not_of("0123456789abcdef") != std::string::npos)
        fail(file, "this is not a Gloptrix secret; restore it from a copy, or delete it to get a new one");
    return secret;
}

fs::path folderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

} // namespace

fs::path Home::defaultFolder() {
    // An unset, empty or relative XDG_DATA_HOME falls through to HOME: with "data" and
    // /home/player the answer is /home/player/.local/share/gloptrix.
    if (const fs::path data = folderFromEnvironment("XDG_DATA_HOME"); data.is_absolute())
        return data / "gloptrix";
    if (const fs::path user = folderFromEnvironment("HOME"); !user.empty())
        return user / ".local/share/gloptrix";
    throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set: name a folder with --home");
}

Home::Home(fs::path folder) : root(std::move(folder)) {}

Home::~Home() {
    if (lockDescriptor >= 0)
        close(lockDescriptor);
}

void Home::lock() {
    createFolder();
    // A second call reuses the descriptor. O_CLOEXEC keeps a program started by the game from
    // inheriting the lock and holding it on.
    if (lockDescriptor < 0)
        lockDescriptor = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockDescriptor < 0 || flock(lockDescriptor, LOCK_EX | LOCK_NB) != 0)
        fail(root, errno == EWOULDBLOCK ? "another game is already running in this home" : std::strerror(errno));
}

void Home::createFolder() const {
    std::error_code error;
    fs::create_directories(root, error);
    if (error)
        fail(root, "cannot create the home folder: " + error.message());
}

std::string Home::secret(const std::string& name) const {
    createFolder();
    const fs::path file = root / name;
    if (access(file.c_str(), F_OK) != 0 && errno == ENOENT)
        createSecret(file);
    return readSecret(file);
}

} // namespace host
