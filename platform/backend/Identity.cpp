/*
 * Makes random secrets and derives ids from them, both as lowercase hexadecimal text.
 */
#include "backend/Identity.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace backend {
namespace {

using Bits256 = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

std::string hexadecimal(const Bits256& bytes) {
    // Leading zeros are kept, so bytes 10 and 255 give 0aff.
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

} // namespace

std::string newSecret() {
    Bits256 bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the system has no randomness to make a secret from");
    return hexadecimal(bytes);
}

std::string idOfSecret(std::string_view secret) {
    Bits256 hash{};
    // Hashes the characters of the secret as given, not the bytes its digits stand for.
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), hash.data());
    return hexadecimal(hash);
}

} // namespace backend
